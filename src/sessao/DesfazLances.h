#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "sessao/MotorLances.h"

class Database;
class TmodVESTRA;

// Runs writes as one unit: in a transaction of its own, or, inside one already open, behind a
// savepoint, so that a failure takes back all of them and nothing is left out.
void EmTransacao(Database& db, const std::function<void()>& escritas);

// The undo record of the closing actions of one session ("1º Colocado" with the small-business
// call and cover, "Habilitar", "Vencedor", "Inaceitável", "Inabilitar"), so that "Voltar" puts
// back exactly what such an action changed, also after the program was closed.
//
// An action keeps the session's bids as they were when it started; every transaction of the
// action records, before its commit, the kept bids together with a digest of the bids it
// leaves. "Voltar" undoes the most recent recorded action whose digest is the session's
// current state: a bid given after it, a failed commit or a change made elsewhere leaves the
// record unused. The records are a file of the program directory (desfazer/), one per
// session.
class DesfazLances {
 public:
  DesfazLances(TmodVESTRA& dm, const SessaoDeLances& sessao);

  // An action begins: the bids as they are now are kept. Nested calls keep the first.
  void inicia();
  // Inside the action's transaction, after its writes and before its commit. Throws Refusal
  // when the record cannot be written (the action is then not committed).
  void registra();
  // The action ended.
  void termina();
  bool ativa() const { return m_ativa; }

  // Undoes the most recent recorded action whose result is the session's current state, in
  // one transaction; false when none is.
  bool desfaz();

  QString arquivo() const;

 private:
  QList<QVariantMap> leLances();
  static QByteArray resumo(const QList<QVariantMap>& lances);
  QList<QVariantMap> leRegistros() const;
  void gravaRegistros(const QList<QVariantMap>& registros) const;

  TmodVESTRA& m_dm;
  SessaoDeLances m_s;
  bool m_ativa = false;
  bool m_registrada = false;
  QList<QVariantMap> m_antes;
};

// Keeps an action open for the undo record while in scope.
class AcaoDesfazivel {
 public:
  explicit AcaoDesfazivel(DesfazLances& d) : m_d(d), m_propria(!d.ativa()) {
    if (m_propria) m_d.inicia();
  }
  ~AcaoDesfazivel() {
    if (m_propria) m_d.termina();
  }
  AcaoDesfazivel(const AcaoDesfazivel&) = delete;
  AcaoDesfazivel& operator=(const AcaoDesfazivel&) = delete;

 private:
  DesfazLances& m_d;
  bool m_propria;
};
