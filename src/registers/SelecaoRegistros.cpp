/*
 * Runs a register list's searches into a record set of its own and maintains the rows it shows.
 * search picks a statement, and run reopens the result under the wait window and remembers the
 * statement for rerun. deleteCurrent and copyRefreshed change the database or the shown row.
 * Unless the list supplies its own fields, the fields come from the data module's record set with
 * validation removed.
 */
#include "registers/SelecaoRegistros.h"

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "registers/RegisterHooks.h"

namespace {
// The list shows the register's own fields (joined ones included), read-only.
QList<FieldDef> listFields(const RecordSet& rs) {
  QList<FieldDef> fields = rs.fields();
  // Validation is dropped because rows here are only shown, never edited.
  for (FieldDef& f : fields) f.validate = nullptr;
  return fields;
}
}  // namespace

SelecaoRegistros::SelecaoRegistros(TmodVESTRA& dm, RegisterList list)
    : m_dm(dm), m_list(std::move(list)) {
  m_result = std::make_unique<RecordSet>(
      dm.db(), m_list.className, m_list.table, QString(),
      m_list.fields.isEmpty() ? listFields(recordSet()) : m_list.fields);
}

SelecaoRegistros::~SelecaoRegistros() = default;

RecordSet& SelecaoRegistros::recordSet() { return m_dm.cds(m_list.recordSet); }

void SelecaoRegistros::search(int entry, const QString& expression, bool emPartes,
                              const QStringList& extraConditions, const QVariantMap& extraParams) {
  // The entry is checked first, so an out-of-range index is refused even for lists that have their
  // own statement.
  if (entry < 0 || entry >= m_list.chooser.size())
    throw Refusal(QStringLiteral("Selecione o campo a ser filtrado!"));
  if (m_list.statement) {
    run(m_list.statement(entry, expression));
    return;
  }
  run(BrowseQuery::search(m_list, entry, expression, emPartes, extraConditions, extraParams));
}

void SelecaoRegistros::rerun() {
  if (m_searched) run(m_last);
}

void SelecaoRegistros::run(const Statement& st) {
  WaitScope wait(m_list.waitMessage);
  BrowseQuery::reopen(*m_result, st);
  // The statement is stored only after reopen returns, so a throwing search leaves the previous
  // statement for rerun.
  m_last = st;
  m_searched = true;
}

void SelecaoRegistros::requireRows() const {
  if (!m_searched)
    throw Refusal(QStringLiteral("Não existe pesquisa selecionada para manutenção de registros!"));
  if (m_result->isEmpty()) throw Refusal(QStringLiteral("Não existem registros selecionados!"));
}

QVariant SelecaoRegistros::currentKey() const {
  // Returns a null QVariant when no row is current, which locateKey treats as not found.
  return m_result->recNo() < 0 ? QVariant() : m_result->value(m_list.key);
}

bool SelecaoRegistros::locateKey(const QVariant& key) {
  if (key.isNull() || !key.isValid()) return false;
  return m_result->locate({m_list.key}, {key});
}

void SelecaoRegistros::checkGuards() {
  for (const DeleteGuard& g : m_list.guards)
    if (m_dm.db().scalar(g.countSql).toInt() <= 1) throw Refusal(g.message);
}

// The order is rows required, then guards, then confirmation, so a guarded delete is refused
// before the user is asked.
bool SelecaoRegistros::deleteCurrent() {
  requireRows();
  checkGuards();
  if (!m_dm.prompt().confirm(QStringLiteral("Excluir o registro corrente?"))) return false;
  // The row is taken before the delete so that the local removal hits the row that was current
  // when the user confirmed.
  const int row = m_result->recNo();
  try {
    m_dm.freeQuery(m_list.deleteSql, {{QStringLiteral("P_") + m_list.key, currentKey()}});
  } catch (const DatabaseError&) {
    m_dm.prompt().error(
        QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    return false;
  }
  // The row is removed only locally, without running the search again.
  m_result->removeRowLocal(row);
  return true;
}

void SelecaoRegistros::copyRefreshed(RecordSet& from) {
  // Does nothing unless both record sets have a current row.
  const int row = m_result->recNo();
  if (row < 0 || from.recNo() < 0) return;
  for (const QString& column : m_list.refreshed)
    m_result->setRowValueLocal(row, column, from.value(column));
}
