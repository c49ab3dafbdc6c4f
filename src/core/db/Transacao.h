#pragma once
#include "core/db/Database.h"

// One transaction for a block of statements: committed by commit(), rolled back when the block
// is left without it (an exception included). Inside a transaction already open it joins that
// one and leaves commit and rollback to its owner.
class Transacao {
 public:
  explicit Transacao(Database& db) : m_db(db), m_propria(!db.inTransaction()) {
    if (m_propria) m_db.begin();
  }
  ~Transacao() {
    if (m_propria && !m_fim) m_db.rollback();
  }
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;

  void commit() {
    m_fim = true;
    if (m_propria) m_db.commit();
  }

 private:
  Database& m_db;
  bool m_propria;
  bool m_fim = false;
};
