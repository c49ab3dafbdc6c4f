#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/db/RecordSet.h"

class QWidget;
class TdlgCadastro;
class TmodVESTRA;

// How a search on the list's first chooser entry (the key) compares the expression.
enum class KeyTest {
  Equality,        // KEY = number (a typed non-number is refused)
  QuotedEquality,  // KEY = text
  Prefix           // UPPER(KEY) LIKE text%
};

// One entry of the field chooser.
struct ChooserEntry {
  QString caption;
  QString column;     // column of the list's table
  QStringList order;  // lines after "ORDER BY"; empty = "  TABLE.COLUMN"
};

struct GridColumn {
  QString field;
  QString caption;
  int width = 0;
};

// A count that must stay above one for a row to be deleted.
struct DeleteGuard {
  QString countSql;
  QString message;
};

// A check box of the top panel that adds one line to the base condition while ticked.
struct ConditionCheck {
  QString objectName;
  QString caption;
  bool checkedAtStart = true;
  QString condition;  // "  AND ..."
};

// A button of the list's own (e.g. "Obter Classes" on the class list).
struct ListButton {
  QString objectName;
  QString caption;
  std::function<void(TmodVESTRA& dm, QWidget* list)> action;
};

using DialogFactory = std::function<TdlgCadastro*(QWidget* parent)>;

// A statement with its bound values.
struct Statement {
  QString sql;
  QVariantMap params;
};

// Everything a browse list needs to know about its register; one TbrwSelecao serves all.
struct RegisterList {
  QString className;  // TbrwFornecedor: the list's objectName
  QString caption;
  QString table;
  QString key;
  KeyTest keyTest = KeyTest::Equality;
  QString baseCondition;        // the line after "WHERE", indented
  QVariantMap baseParams;       // values of parameters the base condition names
  QStringList selectColumns;    // lines after "SELECT"; empty = "  TABLE.*"
  QStringList joins;            // lines after "  TABLE"
  QList<ChooserEntry> chooser;  // the first is the key
  int preselected = 1;
  QList<GridColumn> grid;
  QString recordSet;  // cdsFornecedor
  DialogFactory dialog;
  QString deleteSql;  // with :P_<KEY>
  QList<DeleteGuard> guards;
  QStringList refreshed;  // columns copied back after "&Editar"
  QString waitMessage;
  QList<ConditionCheck> checks;
  QList<ListButton> buttons;
  bool maintenance = true;  // "&Incluir", "&Editar" and "E&xcluir" are there
  bool emPartes = true;     // "Em partes" is there

  // A read-only list over a statement of its own rather than one register's rows: no record
  // set of the data module behind it, the fields of its rows given here, and its search
  // statement made from the chosen entry and the typed expression (refusing what it cannot
  // search).
  QList<FieldDef> fields;
  std::function<Statement(int entry, const QString& expression)> statement;
};
