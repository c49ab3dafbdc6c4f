/*
 * A configuration dialog that edits a ConfiguraEdit loaded at construction. A category list
 * switches a stack of four pages. The page builders create the member widgets; loadControls copies
 * the edit's values into them, and Salvar copies them back with collectControls before the edit
 * saves into the data module's config. The builders must run before the signal connections and
 * loadControls, since both use the widgets the builders create. The server address is typed into
 * four digit-only octet boxes filtered by eventFilter, and a read-only box shows the connection
 * string, recomposed on each change.
 */
#include "app/TdlgConfigura.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"

namespace {
const QString kHintLance = QStringLiteral(
    "Se o melhor lance somado ao percentual mínimo for inferior ao lance atual \r\nfara com que "
    "o lance seja ignorado.");

// Builds a named spin box of type Spin over the range [minimum, maximum]. It serves both QSpinBox
// and QDoubleSpinBox, whose setRange takes the ints as doubles.
template <typename Spin>
Spin* spin(const QString& name, int minimum, int maximum) {
  auto* s = new Spin;
  s->setObjectName(name);
  s->setRange(minimum, maximum);
  // Out-of-range typing is pulled to the nearest limit, not back to the old value.
  s->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  return s;
}

// With a buddy set, a mnemonic in the label's text moves focus to that box.
QLabel* label(const QString& text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(text);
  if (buddy) l->setBuddy(buddy);
  return l;
}

QLineEdit* lineEdit(const QString& name) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  return e;
}

// Rebuilds the grid from scratch with one row per key, in the given order.
void fillCells(QTableWidget* grid, const PropostaIni::Cells& cells) {
  grid->setRowCount(0);
  for (const auto& [key, cell] : cells) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    // No ItemIsEditable flag, so the key cannot be changed and readCells returns the same keys it
    // was given.
    keyItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, 0, keyItem);
    grid->setItem(row, 1, new QTableWidgetItem(cell));
  }
}

// Reads the rows back in order. A row without a value item yields an empty cell.
PropostaIni::Cells readCells(const QTableWidget* grid) {
  PropostaIni::Cells cells;
  for (int row = 0; row < grid->rowCount(); ++row) {
    const QTableWidgetItem* value = grid->item(row, 1);
    cells.append({grid->item(row, 0)->text(), value ? value->text() : QString()});
  }
  return cells;
}
}  // namespace

TdlgConfigura::TdlgConfigura(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_edit(ConfiguraEdit::load()) {
  setObjectName(QStringLiteral("dlgConfigura"));
  setWindowTitle(QStringLiteral("Configure o  VESTRA"));
  setProperty("helpContext", kHelpContext);

  auto* lblTitulo = new QLabel(QStringLiteral("Configurações"));
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont titleFont = lblTitulo->font();
  titleFont.setBold(true);
  // The title is 1.5 times the default point size; for example, 9 pt becomes 13.5 pt.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitulo->setFont(titleFont);
  lblTitulo->setAutoFillBackground(true);
  lblTitulo->setBackgroundRole(QPalette::Base);
  lblTitulo->setMargin(8);

  lstCategorias = new QListWidget;
  lstCategorias->setObjectName(QStringLiteral("lstCategorias"));
  lstCategorias->addItems({QStringLiteral("Ambiente"), QStringLiteral("Validação"),
                           QStringLiteral("Base de Dados"), QStringLiteral("Proposta XLS")});
  lstCategorias->setFixedWidth(140);

  lblCategoria = new QLabel;
  lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
  QFont headFont = lblCategoria->font();
  headFont.setBold(true);
  lblCategoria->setFont(headFont);

  stkCategorias = new QStackedWidget;
  stkCategorias->setObjectName(QStringLiteral("stkCategorias"));
  // Pages are added in the list's order, so a list row is also the stack index used below.
  stkCategorias->addWidget(buildAmbiente());
  stkCategorias->addWidget(buildValidacao());
  stkCategorias->addWidget(buildBaseDados());
  stkCategorias->addWidget(buildPropostaXls());

  btnSalvar = new QPushButton(QStringLiteral("&Salvar"));
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnFechar = new QPushButton(QStringLiteral("&Fechar"));
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  // Enter moves between boxes here; it must never save or close by accident.
  for (QPushButton* b : {btnSalvar, btnFechar, btnTestar, btnModelo}) b->setAutoDefault(false);

  auto* panel = new QVBoxLayout;
  panel->addWidget(lblCategoria);
  panel->addWidget(stkCategorias, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(lstCategorias);
  body->addLayout(panel, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSalvar);
  buttons->addWidget(btnFechar);
  auto* root = new QVBoxLayout(this);
  root->addWidget(lblTitulo);
  root->addLayout(body, 1);
  root->addLayout(buttons);

  // currentRowChanged passes -1 when the list loses its current item; that case is ignored so the
  // current page stays.
  connect(lstCategorias, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    stkCategorias->setCurrentIndex(row);
    lblCategoria->setText(lstCategorias->item(row)->text());
  });
  // Each decimals spin rewrites its example label as its value changes.
  connect(spnDecimais, &QSpinBox::valueChanged, this, [this](int d) {
    lblExemploValor->setText(ConfiguraEdit::exemplo(ConfiguraEdit::kExemploValor, d));
  });
  connect(spnDecimaisQtd, &QSpinBox::valueChanged, this, [this](int d) {
    lblExemploQuantidade->setText(ConfiguraEdit::exemplo(ConfiguraEdit::kExemploQuantidade, d));
  });
  // Each box that feeds the connection refreshes the read-only connection string as it is typed.
  for (QLineEdit* e :
       {edtIP[0], edtIP[1], edtIP[2], edtIP[3], edtBase, edtUsuario, edtSenha, edtPorta})
    connect(e, &QLineEdit::textChanged, this, &TdlgConfigura::recomposeConexao);
  connect(btnTestar, &QPushButton::clicked, this, &TdlgConfigura::btnTestarClick);
  connect(btnModelo, &QPushButton::clicked, this, &TdlgConfigura::btnModeloClick);
  connect(btnSalvar, &QPushButton::clicked, this, &TdlgConfigura::btnSalvarClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

  // Values are loaded only once all pages and connections exist. Row 0 then opens the first page
  // and sets its heading.
  loadControls();
  lstCategorias->setCurrentRow(0);
  resize(720, 520);
}

QWidget* TdlgConfigura::buildAmbiente() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("pnlAmbiente"));

  // Both decimal spins share the same allowed range from ConfiguraEdit.
  spnDecimais = spin<QSpinBox>(QStringLiteral("spnDecimais"), ConfiguraEdit::kDecimaisMin,
                               ConfiguraEdit::kDecimaisMax);
  lblExemploValor = new QLabel;
  lblExemploValor->setObjectName(QStringLiteral("lblExemploValor"));
  spnDecimaisQtd = spin<QSpinBox>(QStringLiteral("spnDecimaisQtd"), ConfiguraEdit::kDecimaisMin,
                                  ConfiguraEdit::kDecimaisMax);
  lblExemploQuantidade = new QLabel;
  lblExemploQuantidade->setObjectName(QStringLiteral("lblExemploQuantidade"));

  auto* grpCasasDecimais = new QGroupBox(QStringLiteral("Casas decimais"));
  grpCasasDecimais->setObjectName(QStringLiteral("grpCasasDecimais"));
  auto* decimals = new QGridLayout(grpCasasDecimais);
  decimals->addWidget(label(QStringLiteral("Para Valores (R$):"), spnDecimais), 0, 0);
  decimals->addWidget(spnDecimais, 0, 1);
  decimals->addWidget(lblExemploValor, 0, 2);
  decimals->addWidget(label(QStringLiteral("Para Quantidade:"), spnDecimaisQtd), 1, 0);
  decimals->addWidget(spnDecimaisQtd, 1, 1);
  decimals->addWidget(lblExemploQuantidade, 1, 2);
  decimals->setColumnStretch(2, 1);

  // The percentage spins share one range; only the proposal limit also allows two decimals.
  const int pMin = ConfiguraEdit::kPercentualMin;
  const int pMax = ConfiguraEdit::kPercentualMax;
  spnLimiteProposta = spin<QDoubleSpinBox>(QStringLiteral("spnLimiteProposta"), pMin, pMax);
  spnLimiteProposta->setDecimals(2);
  // The interval is shown in seconds but stored in milliseconds. The maximum is capped at
  // INT_MAX/1000 (2147483 s) so that the ×1000 in collectControls cannot overflow int.
  spnIntervaloRodada = spin<QSpinBox>(QStringLiteral("spnIntervaloRodada"), 0,
                                      std::numeric_limits<int>::max() / 1000);
  spnLanceMinimo = spin<QSpinBox>(QStringLiteral("spnLanceMinimo"), pMin, pMax);
  spnLanceMinimo->setToolTip(kHintLance);
  spnLanceMaximo = spin<QSpinBox>(QStringLiteral("spnLanceMaximo"), pMin, pMax);
  spnLanceMaximo->setToolTip(kHintLance);
  spnLimiteMEEPP = spin<QSpinBox>(QStringLiteral("spnLimiteMEEPP"), pMin, pMax);
  spnLimiteMEEPP->setToolTip(QStringLiteral("Limite para propostas de empresas ME e EPP"));

  auto* others = new QGridLayout;
  others->addWidget(label(QStringLiteral("(%) Limite de Proposta:"), spnLimiteProposta), 0, 0);
  others->addWidget(spnLimiteProposta, 0, 1);
  others->addWidget(label(QStringLiteral("Intervalo de Rodada:"), spnIntervaloRodada), 1, 0);
  others->addWidget(spnIntervaloRodada, 1, 1);
  others->addWidget(new QLabel(QStringLiteral("Segundos")), 1, 2);
  others->addWidget(label(QStringLiteral("(%) Lance Mínimo"), spnLanceMinimo), 2, 0);
  others->addWidget(spnLanceMinimo, 2, 1);
  others->addWidget(label(QStringLiteral("(%) Lance Máximo"), spnLanceMaximo), 3, 0);
  others->addWidget(spnLanceMaximo, 3, 1);
  others->addWidget(label(QStringLiteral("(%) Limite de ME/EPP:"), spnLimiteMEEPP), 4, 0);
  others->addWidget(spnLimiteMEEPP, 4, 1);
  // Column 3 stretches, so the labels and spins keep their natural width on the left.
  others->setColumnStretch(3, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(grpCasasDecimais);
  layout->addLayout(others);
  layout->addStretch();
  return page;
}

QWidget* TdlgConfigura::buildValidacao() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("pnlValidacao"));
  const auto check = [](const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
  };
  chkValidaCNPJCPF = check(QStringLiteral("chkValidaCNPJCPF"), QStringLiteral("Validar CNPJ/CPF"));
  chkPrazoExecucao =
      check(QStringLiteral("chkPrazoExecucao"),
            QStringLiteral("Obrigar PRAZO DE EXECUÇÃO ao encerrar sessão de lances de um item"));
  chkLC12306 = check(QStringLiteral("chkLC12306"), QStringLiteral("Aplicar a LC 123/06"));
  chkSuplente = check(QStringLiteral("chkSuplente"),
                      QStringLiteral("Carregar suplentes em propostas com número de participantes "
                                     "inferior a 3 (três)"));
  auto* layout = new QVBoxLayout(page);
  for (QCheckBox* c : {chkValidaCNPJCPF, chkPrazoExecucao, chkLC12306, chkSuplente})
    layout->addWidget(c);
  layout->addStretch();
  return page;
}

// A digit-only box of up to maxDigits digits. The validator bounds typed and pasted text; for
// example, with maxDigits 3 it accepts "255" but not "2555" or "25a".
QLineEdit* TdlgConfigura::digitBox(const QString& name, int maxDigits) {
  QLineEdit* e = lineEdit(name);
  // Typed and pasted text is held to digits; a longer value from a hand-edited INI is shown
  // whole (no maxLength), so saving never cuts it. Keys are sorted in eventFilter.
  e->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), e));
  e->installEventFilter(this);
  return e;
}

QWidget* TdlgConfigura::buildBaseDados() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("pnlBaseDados"));

  lblIPMaquina = new QLabel;
  lblIPMaquina->setObjectName(QStringLiteral("lblIPMaquina"));
  auto* octets = new QHBoxLayout;
  // Four octet boxes of three digits each, named edtIP1 to edtIP4, with a dot label between
  // neighbours.
  for (int i = 0; i < 4; ++i) {
    edtIP[i] = digitBox(QStringLiteral("edtIP%1").arg(i + 1), 3);
    edtIP[i]->setMaximumWidth(48);
    if (i > 0) octets->addWidget(new QLabel(QStringLiteral(".")));
    octets->addWidget(edtIP[i]);
  }
  octets->addStretch();
  edtBase = lineEdit(QStringLiteral("edtBase"));
  edtUsuario = lineEdit(QStringLiteral("edtUsuario"));
  edtSenha = lineEdit(QStringLiteral("edtSenha"));
  edtSenha->setEchoMode(QLineEdit::Password);
  edtPorta = digitBox(QStringLiteral("edtPorta"), 5);
  edtPorta->setMaximumWidth(80);
  edtConexao = lineEdit(QStringLiteral("edtConexao"));
  // Read-only: its text comes only from recomposeConexao, and Testar uses it as the connection
  // string.
  edtConexao->setReadOnly(true);
  btnTestar = new QPushButton(QStringLiteral("Testar"));
  btnTestar->setObjectName(QStringLiteral("btnTestar"));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("IP desta Máquina:")), 0, 0);
  grid->addWidget(lblIPMaquina, 0, 1);
  grid->addWidget(label(QStringLiteral("IP Servidor:"), edtIP[0]), 1, 0);
  grid->addLayout(octets, 1, 1);
  grid->addWidget(label(QStringLiteral("Base de Dados:"), edtBase), 2, 0);
  grid->addWidget(edtBase, 2, 1);
  grid->addWidget(label(QStringLiteral("Usuário:"), edtUsuario), 3, 0);
  grid->addWidget(edtUsuario, 3, 1);
  grid->addWidget(label(QStringLiteral("Senha:"), edtSenha), 4, 0);
  grid->addWidget(edtSenha, 4, 1);
  grid->addWidget(label(QStringLiteral("Porta:"), edtPorta), 5, 0);
  grid->addWidget(edtPorta, 5, 1);
  grid->addWidget(label(QStringLiteral("Conexao:"), edtConexao), 6, 0);
  grid->addWidget(edtConexao, 6, 1);
  auto* test = new QHBoxLayout;
  test->addStretch();
  test->addWidget(btnTestar);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addLayout(test);
  layout->addStretch();
  return page;
}

QWidget* TdlgConfigura::buildPropostaXls() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("pnlPropostaXLS"));

  auto* lblNota = new QLabel(
      QStringLiteral("Informe a célula com a posição do dado correspondente na Proposta XLS"));
  lblNota->setObjectName(QStringLiteral("lblNota"));
  lblNota->setWordWrap(true);
  edtModelo = lineEdit(QStringLiteral("edtModelo"));
  btnModelo = new QPushButton(QStringLiteral("..."));
  btnModelo->setObjectName(QStringLiteral("btnModelo"));
  auto* model = new QHBoxLayout;
  model->addWidget(label(QStringLiteral("Modelo:"), edtModelo));
  model->addWidget(edtModelo, 1);
  model->addWidget(btnModelo);

  pgcProposta = new QTabWidget;
  pgcProposta->setObjectName(QStringLiteral("pgcProposta"));
  // The tab order must match PropostaIni::sections(), because loadControls and collectControls
  // pair vleCelulas[i] with sections()[i].
  const QStringList tabs = {QStringLiteral("Proposta"), QStringLiteral("Itens"),
                            QStringLiteral("Fornecedor"), QStringLiteral("Representante")};
  for (int i = 0; i < tabs.size(); ++i) {
    // Two columns, key then cell, as fillCells writes them and readCells reads them.
    auto* grid = new QTableWidget(0, 2);
    grid->setObjectName(QStringLiteral("vle") + tabs[i]);
    grid->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Célula")});
    // The key names are shown whole; the cell takes the rest of the width.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Row numbers are hidden; each row is identified by its key column.
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    vleCelulas[i] = grid;
    pgcProposta->addTab(grid, tabs[i]);
  }

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lblNota);
  layout->addLayout(model);
  layout->addWidget(pgcProposta, 1);
  return page;
}

void TdlgConfigura::loadControls() {
  const Configura& c = m_edit.config;
  // QSpinBox::setValue clamps to the range, so an INI value outside it is shown at the nearest
  // limit.
  spnDecimais->setValue(c.DECIMAIS);
  spnDecimaisQtd->setValue(c.DECIMAIS_QTD);
  // The examples follow the spins even when loading leaves a value unchanged.
  lblExemploValor->setText(
      ConfiguraEdit::exemplo(ConfiguraEdit::kExemploValor, spnDecimais->value()));
  lblExemploQuantidade->setText(
      ConfiguraEdit::exemplo(ConfiguraEdit::kExemploQuantidade, spnDecimaisQtd->value()));
  spnLimiteProposta->setValue(c.LIMITEPROPOSTA);
  // Stored in milliseconds and shown in whole seconds: 2500 shows as 2, and saving then writes
  // 2000.
  spnIntervaloRodada->setValue(c.INTERVALORODADA / 1000);
  spnLanceMinimo->setValue(c.PERCENTUALLANCEMINIMO);
  spnLanceMaximo->setValue(c.PERCENTUALLANCEMAXIMO);
  spnLimiteMEEPP->setValue(c.PERCENTUALLIMITEMEEPP);

  chkValidaCNPJCPF->setChecked(c.VALIDACNPJCPF);
  chkPrazoExecucao->setChecked(c.PRAZOEXECUCAO);
  chkLC12306->setChecked(c.LC12306);
  chkSuplente->setChecked(c.SUPLENTE);

  lblIPMaquina->setText(ConfiguraEdit::localIPv4());
  const ConnectionSettings& conn = m_edit.connection;
  // Indexed 0 to 3, so splitAddress must return at least four parts, even for an empty SERVER.
  const QStringList boxes = Settings::splitAddress(conn.SERVER);
  for (int i = 0; i < 4; ++i) edtIP[i]->setText(boxes[i]);
  edtBase->setText(conn.Base);
  edtUsuario->setText(conn.User_Name);
  edtSenha->setText(conn.Password);
  edtPorta->setText(conn.Port);
  // Recomposed after all the parts are set, so the string reflects the final values whichever
  // textChanged signals fired.
  recomposeConexao();

  edtModelo->setText(m_edit.proposta.arquivo());
  for (int i = 0; i < 4; ++i)
    fillCells(vleCelulas[i], m_edit.proposta.cells(PropostaIni::sections()[i]));
}

void TdlgConfigura::collectControls() {
  // Writes only into m_edit; nothing is saved until btnSalvarClick calls m_edit.save.
  Configura& c = m_edit.config;
  c.DECIMAIS = spnDecimais->value();
  c.DECIMAIS_QTD = spnDecimaisQtd->value();
  c.LIMITEPROPOSTA = spnLimiteProposta->value();
  c.INTERVALORODADA = spnIntervaloRodada->value() * 1000;
  c.PERCENTUALLANCEMINIMO = spnLanceMinimo->value();
  c.PERCENTUALLANCEMAXIMO = spnLanceMaximo->value();
  c.PERCENTUALLIMITEMEEPP = spnLimiteMEEPP->value();
  c.VALIDACNPJCPF = chkValidaCNPJCPF->isChecked();
  c.PRAZOEXECUCAO = chkPrazoExecucao->isChecked();
  c.LC12306 = chkLC12306->isChecked();
  c.SUPLENTE = chkSuplente->isChecked();

  ConnectionSettings& conn = m_edit.connection;
  conn.SERVER = addressFromBoxes();
  conn.Base = edtBase->text();
  conn.User_Name = edtUsuario->text();
  conn.Password = edtSenha->text();
  conn.Port = edtPorta->text();

  m_edit.proposta.setArquivo(edtModelo->text());
  for (int i = 0; i < 4; ++i)
    m_edit.proposta.setCells(PropostaIni::sections()[i], readCells(vleCelulas[i]));
}

QString TdlgConfigura::addressFromBoxes() const {
  return Settings::joinAddress(edtIP[0]->text(), edtIP[1]->text(), edtIP[2]->text(),
                               edtIP[3]->text());
}

void TdlgConfigura::recomposeConexao() {
  // Guards against a call made before buildBaseDados has created the box.
  if (!edtConexao) return;
  edtConexao->setText(
      Settings::composeConnectionString(addressFromBoxes(), edtPorta->text(), edtBase->text()));
}

bool TdlgConfigura::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are filtered, and only digitBox installs this filter, so only the octet and
  // port boxes pass through here.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool moveOn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                      key->text() == QStringLiteral(".");
  if (moveOn) {
    // The key is consumed, so the dot is never inserted and Enter never reaches the dialog's
    // buttons.
    focusNextChild();
    return true;
  }
  // Editing and movement keys pass; of the typed characters only digits do.
  const QString text = key->text();
  // Keys with empty or non-printable text pass through: arrows, Backspace, Delete and Ctrl
  // shortcuts such as paste, whose result the validator still checks.
  const bool typed = !text.isEmpty() && text.at(0).isPrint();
  // A printable key other than a single digit is swallowed, such as "a" or a space. A digit goes
  // on to the box, whose validator still caps the length.
  if (typed && !(text.size() == 1 && text.at(0).isDigit())) return true;
  return QDialog::eventFilter(watched, event);
}

void TdlgConfigura::btnTestarClick() {
  QString message;
  // Tests the composed string with the typed user and password rather than the saved settings, so
  // a change can be tried before Salvar.
  if (ConfiguraEdit::testConnection(edtConexao->text(), edtUsuario->text(), edtSenha->text(),
                                    &message))
    m_dm.prompt().inform(message);
  else
    m_dm.prompt().error(message);
}

void TdlgConfigura::btnModeloClick() {
  // Opens in the program folder with Excel files listed first; only an existing file can be
  // chosen.
  QFileDialog dialog(this, QString(), ProgramDir::path(),
                     QStringLiteral("Arquivos do Excel (*.xls *.xlsx);;Todos os arquivos (*)"));
  dialog.setObjectName(QStringLiteral("dlgModelo"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Cancelling leaves the model path unchanged.
  if (m_dm.ui().exec(dialog) != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (!chosen.isEmpty()) edtModelo->setText(chosen.first());
}

void TdlgConfigura::btnSalvarClick() {
  // The controls go into m_edit first; the connection string box is then refreshed from the same
  // boxes that were just collected.
  collectControls();
  recomposeConexao();
  // The save runs under runGuarded with the data module's prompt. When it returns false the
  // success message is skipped. Either way the dialog stays open.
  if (!runGuarded(m_dm.prompt(), [this] { m_edit.save(m_dm.config); })) return;
  m_dm.prompt().inform(QStringLiteral("As informações foram salvas com sucesso!"));
}
