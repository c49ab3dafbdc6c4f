#pragma once
#include <QVariant>
#include <memory>

#include "registers/BrowseQuery.h"
#include "registers/RegisterList.h"

class RecordSet;
class TmodVESTRA;

// The rules of a browse list without its screen: the search, the checks before maintenance,
// the delete guards and statement, and the local refresh of a row after an edit.
class SelecaoRegistros {
 public:
  SelecaoRegistros(TmodVESTRA& dm, RegisterList list);
  ~SelecaoRegistros();

  const RegisterList& list() const { return m_list; }
  TmodVESTRA& dm() { return m_dm; }
  // The rows of the last search; closed until the first one.
  RecordSet& result() { return *m_result; }
  bool searched() const { return m_searched; }
  // The data module's record set of the register.
  RecordSet& recordSet();

  // Runs the search with the wait window and makes its first row current.
  void search(int entry, const QString& expression, bool emPartes,
              const QStringList& extraConditions = {}, const QVariantMap& extraParams = {});
  // The last search again (after a new record was saved).
  void rerun();
  const Statement& lastStatement() const { return m_last; }

  // "&Editar" and "E&xcluir" need a search with rows.
  void requireRows() const;
  QVariant currentKey() const;
  bool locateKey(const QVariant& key);

  // The guards of the register; refuses with the guard's message.
  void checkGuards();
  // Asks, runs the delete statement for the current row and removes the row from the list.
  // A refusal of the database is told and the list stays as it was. False when nothing was
  // deleted.
  bool deleteCurrent();
  // Copies the refreshed columns of the record set's current record into the current row.
  void copyRefreshed(RecordSet& from);

 private:
  void run(const Statement& st);

  TmodVESTRA& m_dm;
  RegisterList m_list;
  std::unique_ptr<RecordSet> m_result;
  Statement m_last;
  bool m_searched = false;
};
