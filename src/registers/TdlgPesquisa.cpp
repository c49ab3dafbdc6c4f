/*
 * Runs a modal search over a table's columns and returns the chosen row's values. The constructor
 * builds a read-only RecordSet typed from the schema and runs an initial query ordered by the
 * "Nome" column when there is one. The user either moves to the first row starting with the typed
 * text, or, with "Filtrar" checked, requeries with a filter that later reorderings keep.
 * Confirming copies every column of the current row, which resultado and resultadoTexto hand back;
 * before a confirmation both return empty values.
 */
#include "registers/TdlgPesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/ui/RecordSetModel.h"
#include "registers/RegisterHooks.h"

namespace {
// Drops the table prefix and spaces, so " C.NOMECLIENTE" becomes "NOMECLIENTE".
QString bareName(const QString& column) { return column.section(QLatin1Char('.'), -1).trimmed(); }

// Read-only fields typed by the table's definition (text when the column is not known).
QList<FieldDef> searchFields(const QString& table, const QStringList& columns) {
  // Types come from the schema, with VARCHAR(200) when the table or column is unknown. No field
  // takes part in a key, a where or an update, so the set is only read.
  QList<FieldDef> fields;
  const TableDef* t = Schema::table(table);
  for (const QString& c : columns) {
    const ColumnDef* def = t ? t->column(bareName(c)) : nullptr;
    FieldDef f = fieldFromSqlType(bareName(c), def ? def->type : QStringLiteral("VARCHAR(200)"));
    f.inKey = f.inWhere = f.inUpdate = false;
    f.joined = true;
    fields << f;
  }
  return fields;
}
}  // namespace

TdlgPesquisa::TdlgPesquisa(TmodVESTRA& dm, const QString& caption, const QStringList& columns,
                           const QString& where, const QString& table, const QStringList& captions,
                           QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_caption(caption),
      m_columns(columns),
      m_where(where),
      m_table(table) {
  setObjectName(QStringLiteral("dlgPesquisa"));
  setWindowTitle(caption);
  setModal(true);
  m_rows = std::make_unique<RecordSet>(dm.db(), QStringLiteral("cdsPesquisa"), table, QString(),
                                       searchFields(table, columns));

  auto* lblCampo = new QLabel(QStringLiteral("Pesquisar o Campo"), this);
  m_cbxCampo = new QComboBox(this);
  m_cbxCampo->setObjectName(QStringLiteral("cbxCampo"));
  // A column with no caption of its own shows its column text, both here and in the grid header.
  for (int i = 0; i < columns.size(); ++i) m_cbxCampo->addItem(captions.value(i, columns[i]));
  lblCampo->setBuddy(m_cbxCampo);
  auto* lblExpressao = new QLabel(QStringLiteral("Expressão:"), this);
  m_edtExpressao = new QLineEdit(this);
  m_edtExpressao->setObjectName(QStringLiteral("edtExpressao"));
  // The typed expression is capped at BrowseQuery::kMaxTyped characters.
  m_edtExpressao->setMaxLength(BrowseQuery::kMaxTyped);
  m_edtExpressao->installEventFilter(this);
  lblExpressao->setBuddy(m_edtExpressao);
  m_btnProcurar = new QPushButton(QStringLiteral("Procurar"), this);
  m_btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
  // Procurar never takes the Enter; the event filter handles Enter in the expression, and
  // Confirmar is the default button.
  m_btnProcurar->setAutoDefault(false);
  m_btnProcurar->setEnabled(false);
  m_chkFiltrar = new QCheckBox(QStringLiteral("Filtrar"), this);
  m_chkFiltrar->setObjectName(QStringLiteral("chkFiltrar"));
  auto* grpProcurar = new QGroupBox(QStringLiteral("Procurar"), this);
  grpProcurar->setObjectName(QStringLiteral("rgpProcurar"));
  m_rbtInicio = new QRadioButton(QStringLiteral("A Partir do Ínicio"), grpProcurar);
  m_rbtInicio->setObjectName(QStringLiteral("rbtInicio"));
  m_rbtQualquerParte = new QRadioButton(QStringLiteral("Em Qualquer Parte"), grpProcurar);
  m_rbtQualquerParte->setObjectName(QStringLiteral("rbtQualquerParte"));
  m_rbtQualquerParte->setChecked(true);
  auto* procurar = new QHBoxLayout(grpProcurar);
  procurar->addWidget(m_rbtInicio);
  procurar->addWidget(m_rbtQualquerParte);

  m_model = new RecordSetModel(*m_rows, {}, this);
  QList<RecordSetModel::Column> gridColumns;
  for (int i = 0; i < columns.size(); ++i)
    gridColumns << RecordSetModel::Column{bareName(columns[i]), captions.value(i, columns[i]), 0};
  m_model->setColumns(gridColumns);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("grdPesquisa"));
  bindGrid(m_grid, m_model);
  m_grid->setAlternatingRowColors(true);
  m_grid->verticalHeader()->hide();
  // Codes and CNPJ/CPF as wide as their values; the name takes the rest of the width (the
  // last column when none is captioned "Nome").
  int nomeColumn = gridColumns.size() - 1;
  for (int i = 0; i < gridColumns.size(); ++i)
    if (gridColumns[i].caption == QStringLiteral("Nome")) nomeColumn = i;
  for (int i = 0; i < gridColumns.size(); ++i)
    m_grid->horizontalHeader()->setSectionResizeMode(
        i, i == nomeColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);

  m_btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  m_btnConfirmar->setDefault(true);
  m_btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
  m_btnFechar->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(lblCampo);
  top->addWidget(m_cbxCampo);
  top->addWidget(lblExpressao);
  top->addWidget(m_edtExpressao, 1);
  top->addWidget(m_btnProcurar);
  auto* options = new QHBoxLayout;
  options->addWidget(m_chkFiltrar);
  options->addWidget(grpProcurar);
  options->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(m_btnConfirmar);
  bottom->addWidget(m_btnFechar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(options);
  layout->addWidget(m_grid, 1);
  layout->addLayout(bottom);
  resize(640, 420);

  // Every caller captions its second column "Nome"; that is where the search starts.
  const int nome = m_cbxCampo->findText(QStringLiteral("Nome"));
  // The index is set before the signals are connected, so this does not run fieldChosen; the first
  // query below is ordered by the same column.
  m_cbxCampo->setCurrentIndex(nome >= 0 ? nome : 0);

  connect(m_cbxCampo, &QComboBox::currentIndexChanged, this, &TdlgPesquisa::fieldChosen);
  connect(m_edtExpressao, &QLineEdit::textChanged, this, &TdlgPesquisa::expressionChanged);
  connect(m_btnProcurar, &QPushButton::clicked, this, &TdlgPesquisa::Pesquisar);
  connect(m_btnConfirmar, &QPushButton::clicked, this, &TdlgPesquisa::btnConfirmarClick);
  connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_grid, &QTableView::doubleClicked, this, &TdlgPesquisa::btnConfirmarClick);

  // The initial query has no filter; an error from it is reported through the prompt and leaves
  // the grid empty.
  runGuarded(m_dm.prompt(),
             [this] { run(BrowseQuery::pesquisa(m_columns, m_table, m_where, chosenColumn())); });
}

TdlgPesquisa::~TdlgPesquisa() = default;

QString TdlgPesquisa::chosenColumn() const { return m_columns.value(m_cbxCampo->currentIndex()); }

bool TdlgPesquisa::isNumeric(const QString& column) const {
  const FieldDef* f = m_rows->findField(bareName(column));
  return f && f->isNumeric();
}

bool TdlgPesquisa::chosenIsNumeric() const { return isNumeric(chosenColumn()); }

void TdlgPesquisa::run(const Statement& st) {
  // m_last is set only when reopen returns, so a failed query leaves the previous statement
  // recorded.
  WaitScope wait(m_caption);
  BrowseQuery::reopen(*m_rows, st);
  m_last = st;
}

void TdlgPesquisa::fieldChosen() {
  // The same rows again, in the order of the chosen field.
  runGuarded(m_dm.prompt(), [this] {
    // The current filter, null or not, is passed again, so changing the field reorders without
    // dropping the filtered rows.
    run(BrowseQuery::pesquisa(m_columns, m_table, m_where, chosenColumn(), m_filtro.get(),
                              isNumeric(m_columns.value(0))));
  });
}

void TdlgPesquisa::expressionChanged(const QString& text) {
  // A blank expression keeps Procurar disabled.
  m_btnProcurar->setEnabled(!text.trimmed().isEmpty());
  // From the third character on, each change searches, so typing "abc" searches once and "abcd"
  // twice.
  if (text.size() >= 3) Pesquisar();
}

void TdlgPesquisa::positionOnPrefix(const QString& expression) {
  // The match is a linear scan from the top that stops at the first row whose value starts with
  // the expression, ignoring case. An empty expression matches the first row. An unknown column or
  // no match only informs the user, and the current row stays where it was.
  const int column = m_rows->fieldIndex(bareName(chosenColumn()));
  if (column >= 0) {
    const QString name = m_rows->fields()[column].name;
    for (int r = 0; r < m_rows->rowCount(); ++r) {
      if (m_rows->value(r, name).toString().startsWith(expression, Qt::CaseInsensitive)) {
        m_rows->moveTo(r);
        return;
      }
    }
  }
  m_dm.prompt().inform(QStringLiteral("Registro não encontrado!"));
}

void TdlgPesquisa::Pesquisar() {
  runGuarded(m_dm.prompt(), [this] {
    const QString expression = m_edtExpressao->text();
    // With "Filtrar" unchecked the rows are not requeried; the search only moves the current row.
    if (!m_chkFiltrar->isChecked()) {
      positionOnPrefix(expression);
      return;
    }
    const QString typed = expression.trimmed();
    // Only the trimmed text counts, so "  ab " is refused.
    if (typed.size() <= 2) {
      m_dm.prompt().warn(QStringLiteral("É necessário informar mais de 3 (três) caracteres!"));
      return;
    }
    auto filtro = std::make_unique<BrowseQuery::Filtro>();
    filtro->column = chosenColumn();
    filtro->expression = typed;
    filtro->numeric = chosenIsNumeric();
    filtro->anywhere = m_rbtQualquerParte->isChecked();
    run(BrowseQuery::pesquisa(m_columns, m_table, m_where, chosenColumn(), filtro.get(),
                              isNumeric(m_columns.value(0))));
    // The new filter replaces the kept one only after its query succeeded; on failure the previous
    // filter remains for fieldChosen.
    m_filtro = std::move(filtro);
  });
}

void TdlgPesquisa::btnConfirmarClick() {
  // Without a current row the dialog stays open and nothing is recorded.
  if (m_rows->isEmpty() || m_rows->recNo() < 0) return;
  m_chosen.clear();
  // Values are copied in column order, so index 0 is the first column and index 1 the second.
  for (const QString& c : m_columns) m_chosen << m_rows->value(bareName(c));
  m_confirmed = true;
  accept();
}

PesquisaResultado TdlgPesquisa::resultado() const {
  if (!m_confirmed) return {};
  // The first value is converted to int and the second to string; unconfirmed gives a default
  // result.
  return {m_chosen.value(0).toInt(), m_chosen.value(1).toString()};
}

PesquisaTextoResultado TdlgPesquisa::resultadoTexto() const {
  PesquisaTextoResultado r;
  if (!m_confirmed) {
    // Unconfirmed still yields one null value per column, so callers can index valores by column.
    for (int i = 0; i < m_columns.size(); ++i) r.valores << QVariant();
    return r;
  }
  r.chave = m_chosen.value(0).toString();
  r.texto = m_chosen.value(1).toString();
  r.valores = m_chosen;
  return r;
}

bool TdlgPesquisa::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_edtExpressao || event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    Pesquisar();
    // The focus moves to Confirmar, and the Enter is consumed so it does not also trigger the
    // default button.
    m_btnConfirmar->setFocus();
    return true;  // this Enter does not confirm as well
  }
  // A numeric column takes digits and backspace only.
  const QString text = key->text();
  // Keys with no text, such as arrows, always pass; keys with text pass only as a single digit or
  // backspace.
  if (chosenIsNumeric() && !text.isEmpty() && key->key() != Qt::Key_Backspace &&
      !(text.size() == 1 && text[0].isDigit()))
    return true;
  return QDialog::eventFilter(watched, event);
}
