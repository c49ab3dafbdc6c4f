/*
 * Shows a register's browse list as a widget built wholly from its RegisterList: a search bar, a
 * grid over the rows of the last search, a row counter and the bottom buttons. The list's rules
 * live in a SelecaoRegistros owned by the widget, and the grid's model reads its result record
 * set. Each button hands its work to runGuarded with the data module's prompt. Maintenance opens
 * the register's dialog over the data module's record set, parameterised by the current row's key,
 * and afterwards either runs the search again (insert) or copies the edited columns into the
 * current row (edit).
 */
#include "registers/TbrwSelecao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "registers/SearchIndexes.h"
#include "registers/TdlgCadastro.h"

namespace {
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Closes the data module's record set when the maintenance ends, also on failure.
struct CloseOnExit {
  RecordSet& rs;
  ~CloseOnExit() { rs.close(); }
};
}  // namespace

TbrwSelecao::TbrwSelecao(TmodVESTRA& dm, const RegisterList& list, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
  // The object name falls back to "brwSelecao" when the register names no class, as the caption
  // falls back below.
  setObjectName(list.className.isEmpty() ? QStringLiteral("brwSelecao") : list.className);
  setAttribute(Qt::WA_DeleteOnClose);
  const QString caption =
      list.caption.isEmpty() ? QStringLiteral("Seleção de Registros") : list.caption;
  setWindowTitle(caption);

  m_selecao = std::make_unique<SelecaoRegistros>(dm, list);
  // The register's table is brought up to date before it is searched (placeholder row,
  // missing columns); the search itself waits for the user.
  if (!list.recordSet.isEmpty()) {
    m_dm.AntesdeAbrir(m_selecao->recordSet());
    SearchIndexes::ensure(dm.db(), list.table);
  }

  m_lblTitulo = new QLabel(caption, this);
  m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  m_lblTitulo->setStyleSheet(
      QStringLiteral("background-color: #1f4e79; color: white; padding: 6px; font-weight: bold;"));

  QList<RecordSetModel::Column> columns;
  for (const GridColumn& c : list.grid)
    columns << RecordSetModel::Column{c.field, c.caption, c.width};
  // The model reads SelecaoRegistros::result(), which stays closed until the first search, so the
  // grid starts empty.
  m_model = new RecordSetModel(m_selecao->result(), columns, this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("grdRegistros"));
  bindGrid(m_grid, m_model);
  m_grid->setAlternatingRowColors(true);
  QPalette pal = m_grid->palette();
  pal.setColor(QPalette::Base, QColor(255, 255, 225));
  pal.setColor(QPalette::AlternateBase, QColor(245, 245, 205));
  m_grid->setPalette(pal);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  // Index -1 shows no sort mark on any column until the user clicks a heading.
  m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  m_grid->setSortingEnabled(true);
  // A column is never narrower than its heading (with room for the sort mark).
  for (int i = 0; i < columns.size(); ++i)
    m_grid->setColumnWidth(
        i, qMax(m_grid->columnWidth(i), m_grid->horizontalHeader()->sectionSizeHint(i)));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_lblTitulo);
  layout->addWidget(buildTop());
  layout->addWidget(m_grid, 1);
  layout->addWidget(buildBottom());

  // Tab follows the layout: the search bar, the grid (which Tab leaves; the arrows move in it),
  // the buttons below.
  m_grid->setTabKeyNavigation(false);
  QList<QWidget*> ordem{m_cbxCampo, m_edtExpressao, m_chkEmPartes};
  for (QCheckBox* c : m_checks) ordem << c;
  ordem << m_btnPesquisar << m_grid;
  for (QPushButton* b : m_botoes) ordem << b;
  // Each widget is chained to the one before it, from the field chooser to the last bottom button,
  // "&Fechar".
  for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem.at(i - 1), ordem.at(i));

  // The preselected entry is clamped into the chooser: with three entries a preselection of 7
  // selects index 2 and -4 selects 0; an empty chooser stays at -1, no entry.
  m_cbxCampo->setCurrentIndex(
      list.chooser.isEmpty() ? -1 : qBound(0, list.preselected, int(list.chooser.size()) - 1));
  // Run once by hand, because the connection made in buildTop() fires only on later changes of the
  // chooser.
  updateEmPartes();
  updateCounter();
}

TbrwSelecao::~TbrwSelecao() = default;

QWidget* TbrwSelecao::buildTop() {
  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("pnlPesquisa"));
  auto* row = new QHBoxLayout(top);
  auto* lblCampo = new QLabel(QStringLiteral("Pesquisar"), top);
  m_cbxCampo = new QComboBox(top);
  m_cbxCampo->setObjectName(QStringLiteral("cbxCampo"));
  for (const ChooserEntry& e : m_selecao->list().chooser) m_cbxCampo->addItem(e.caption);
  lblCampo->setBuddy(m_cbxCampo);
  auto* lblExpressao = new QLabel(QStringLiteral("Expressão"), top);
  m_edtExpressao = new QLineEdit(top);
  m_edtExpressao->setObjectName(QStringLiteral("edtExpressao"));
  m_edtExpressao->setMaxLength(BrowseQuery::kMaxTyped);
  lblExpressao->setBuddy(m_edtExpressao);
  m_chkEmPartes = new QCheckBox(QStringLiteral("Em partes"), top);
  m_chkEmPartes->setObjectName(QStringLiteral("chkEmPartes"));
  m_chkEmPartes->setVisible(m_selecao->list().emPartes);
  m_btnPesquisar = button(top, QStringLiteral("btnPesquisar"), QStringLiteral("&Pesquisar"));

  row->addWidget(lblCampo);
  row->addWidget(m_cbxCampo);
  row->addWidget(lblExpressao);
  row->addWidget(m_edtExpressao, 1);
  row->addWidget(m_chkEmPartes);
  // One check box per condition check, appended to m_checks in the list's order;
  // checkedConditions() relies on that order to pair each box with its condition.
  for (const ConditionCheck& c : m_selecao->list().checks) {
    auto* chk = new QCheckBox(c.caption, top);
    chk->setObjectName(c.objectName);
    chk->setChecked(c.checkedAtStart);
    m_checks << chk;
    row->addWidget(chk);
  }
  row->addWidget(m_btnPesquisar);

  connect(m_cbxCampo, &QComboBox::currentIndexChanged, this, &TbrwSelecao::updateEmPartes);
  connect(m_btnPesquisar, &QPushButton::clicked, this, &TbrwSelecao::btnPesquisarClick);
  // Enter in an empty expression does nothing, while the button still searches with an empty
  // expression.
  connect(m_edtExpressao, &QLineEdit::returnPressed, this, [this] {
    if (!m_edtExpressao->text().isEmpty()) btnPesquisarClick();
  });
  return top;
}

QWidget* TbrwSelecao::buildBottom() {
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("pnlBotoes"));
  auto* row = new QHBoxLayout(bottom);
  row->addWidget(new QLabel(QStringLiteral("Registros"), bottom));
  m_lblRegistros = new QLabel(bottom);
  m_lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
  row->addWidget(m_lblRegistros);
  for (const ListButton& b : m_selecao->list().buttons) {
    auto* btn = button(bottom, b.objectName, b.caption);
    row->addWidget(btn);
    m_botoes << btn;
    // The action is copied into the lambda, so the lambda does not depend on the loop's reference
    // to the list entry.
    const auto action = b.action;
    connect(btn, &QPushButton::clicked, this,
            [this, action] { runGuarded(m_dm.prompt(), [&] { action(m_dm, this); }); });
  }
  row->addStretch();
  if (m_selecao->list().maintenance) {
    auto* btnIncluir = button(bottom, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
    auto* btnEditar = button(bottom, QStringLiteral("btnEditar"), QStringLiteral("&Editar"));
    auto* btnExcluir = button(bottom, QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir"));
    for (QPushButton* b : {btnIncluir, btnEditar, btnExcluir}) {
      row->addWidget(b);
      m_botoes << b;
    }
    connect(btnIncluir, &QPushButton::clicked, this, &TbrwSelecao::btnIncluirClick);
    connect(btnEditar, &QPushButton::clicked, this, &TbrwSelecao::btnEditarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TbrwSelecao::btnExcluirClick);
  }
  auto* btnFechar = button(bottom, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
  row->addWidget(btnFechar);
  m_botoes << btnFechar;
  connect(btnFechar, &QPushButton::clicked, this, &TbrwSelecao::btnFecharClick);
  return bottom;
}

QString TbrwSelecao::counterText() const { return m_lblRegistros->text(); }

void TbrwSelecao::updateCounter() {
  const int rows = m_selecao->searched() ? m_selecao->result().rowCount() : 0;
  // The count is padded with zeros to five digits: 42 rows show as "00042", and before any search
  // "00000" is shown.
  m_lblRegistros->setText(QStringLiteral("%1").arg(rows, 5, 10, QLatin1Char('0')));
}

// Only entries after the first can search "Em partes"; with no entry (-1) or the first one (0) the
// box is disabled, and btnPesquisarClick() then passes false whatever the box shows.
void TbrwSelecao::updateEmPartes() { m_chkEmPartes->setEnabled(m_cbxCampo->currentIndex() > 0); }

QStringList TbrwSelecao::checkedConditions() const {
  QStringList lines;
  const QList<ConditionCheck>& checks = m_selecao->list().checks;
  for (int i = 0; i < checks.size(); ++i)
    if (m_checks[i]->isChecked()) lines << checks[i].condition;
  return lines;
}

void TbrwSelecao::btnPesquisarClick() {
  const int entry = m_cbxCampo->currentIndex();
  // runGuarded returns false when the search was refused, which the focus step below uses.
  const bool done = runGuarded(m_dm.prompt(), [&] {
    m_selecao->search(entry, m_edtExpressao->text(),
                      m_chkEmPartes->isEnabled() && m_chkEmPartes->isChecked(),
                      checkedConditions());
  });
  // A refused search goes back to what is to be fixed: the field, or else the expression.
  if (!done) (entry < 0 ? static_cast<QWidget*>(m_cbxCampo) : m_edtExpressao)->setFocus();
  // Also after a failed search: the counter never speaks of rows the grid no longer shows.
  updateCounter();
}

void TbrwSelecao::Manutencao(int botao) {
  if (!m_selecao->list().maintenance) return;
  runGuarded(m_dm.prompt(), [this, botao] {
    // Editing and deleting need a current row; requireRows() refuses inside runGuarded, so the
    // refusal is shown and nothing else runs.
    if (botao != 1) m_selecao->requireRows();
    if (botao == 3) {
      m_selecao->deleteCurrent();
      return;
    }
    editInDialog(botao);
  });
}

void TbrwSelecao::editInDialog(int botao) {
  const RegisterList& list = m_selecao->list();
  if (!list.dialog) return;  // the register's dialog is not connected
  std::unique_ptr<TdlgCadastro> dialog(list.dialog(this));
  // The factory may also return no dialog, which ends the maintenance without a message.
  if (!dialog) return;
  RecordSet& rs = m_selecao->recordSet();
  // From here the record set is closed when this method leaves, by return or by exception.
  CloseOnExit closing{rs};
  rs.close();
  // The parameter is named "P_" plus the key field, for key CODIGO "P_CODIGO"; it gets the current
  // row's key when editing and a null value when inserting.
  rs.setParam(QStringLiteral("P_") + list.key, botao == 2 ? m_selecao->currentKey() : QVariant());
  rs.open();
  if (botao == 1) rs.append();
  m_dm.ui().exec(*dialog);
  // TdlgCadastro clears the flag when it is built and sets it on any edit or insert, so it reports
  // only this dialog's work.
  if (m_dm.changed) {
    if (botao == 1) {
      // The new record's key is read before the search runs again, so its row can be made current
      // in the fresh result; with no current record the key is null.
      const QVariant key = rs.recNo() >= 0 ? rs.value(list.key) : QVariant();
      m_selecao->rerun();
      m_selecao->locateKey(key);
      updateCounter();
    } else {
      m_selecao->copyRefreshed(rs);
    }
  }
  // Destroying the dialog here, before CloseOnExit runs, lets its destructor hand the record set
  // back its previous caption lookup while the record set is still open.
  dialog.reset();
}

void TbrwSelecao::btnFecharClick() {
  // Inside an MDI child the frame is closed, which closes this widget with it; standing alone, the
  // widget closes itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}
