/*
 * A panel that lists the suppliers credentialed for one pregão, from the data module's
 * cdsPregaoFornecedor record set, and edits one link at a time. It has two modes. Browsing shows
 * the current record in read-only boxes. Editing swaps each stacked widget to a pair of look-up
 * combos, filled from active suppliers and then from the chosen supplier's representatives.
 * m_preenchendo silences the combos' handlers while the code sets them itself, and
 * m_fornecedorAtual remembers whose representatives are loaded. recarrega sets the órgão and
 * pregão and opens the list; salvar writes PREGAOFORNECEDOR with SQL and reopens the list.
 */
#include "pregao/PainelCredenciamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/access/ComboTabela.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "registers/TdlgFornecedor.h"
#include "registers/TdlgRepresentante.h"

namespace {
const QString kSemSelecao = QStringLiteral("Não existem registros selecionados!");
const QString kListaFechada = QStringLiteral("Não existem itens para manutenção de registros!");
const QString kHintFornecedor = QStringLiteral(
    "Utilize os controles ao lado para vincular um existente ou o botão ao lado para criar um "
    "novo cadastro");

// The read-only boxes of browsing mode, all carrying the same hint.
QLineEdit* caixa(QWidget* parent, const char* nome, const QString& hint) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setToolTip(hint);
  return e;
}

// autoDefault off keeps a focused button from becoming the dialog's default.
QPushButton* botao(QWidget* parent, const char* nome, const QString& texto, const QString& hint) {
  auto* b = new QPushButton(texto, parent);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setAutoDefault(false);
  return b;
}

ComboTabela* lookup(QWidget* parent, const char* nome, const QStringList& titulos) {
  auto* c = new ComboTabela(titulos, true, parent);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

// Two boxes side by side: the number and the name.
QWidget* par(QWidget* parent, QWidget* numero, QWidget* nome) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  numero->setParent(w);
  nome->setParent(w);
  numero->setMinimumWidth(150);
  l->addWidget(numero);
  l->addWidget(nome, 1);
  return w;
}
}  // namespace

PainelCredenciamento::PainelCredenciamento(TmodVESTRA& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_credenciais(dm.cds(QStringLiteral("cdsPregaoFornecedor"))) {
  setObjectName(QStringLiteral("pnlCredenciamento"));
  auto* titulo = new QLabel(QStringLiteral("Cadastro de Credenciamendo de Fornecedores"), this);
  titulo->setObjectName(QStringLiteral("lblTituloCredenciamento"));
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);

  edtCnpjFornecedor = caixa(this, "edtCnpjFornecedor", kHintFornecedor);
  edtRazaoSocial = caixa(this, "edtRazaoSocial", kHintFornecedor);
  cmbFornecedorCnpj =
      lookup(this, "cmbFornecedorCnpj",
             {QStringLiteral("CNPJ / CPF"), QStringLiteral("Fornecedor"), QStringLiteral("ME")});
  cmbFornecedorNome =
      lookup(this, "cmbFornecedorNome",
             {QStringLiteral("Fornecedor"), QStringLiteral("CNPJ / CPF"), QStringLiteral("ME")});
  // Page 0 holds the read-only pair and page 1 the look-ups; setEdicao switches pages by these
  // indices.
  m_pilhaFornecedor = new QStackedWidget(this);
  m_pilhaFornecedor->addWidget(par(m_pilhaFornecedor, edtCnpjFornecedor, edtRazaoSocial));
  m_pilhaFornecedor->addWidget(par(m_pilhaFornecedor, cmbFornecedorCnpj, cmbFornecedorNome));

  edtCnpjRepresentante = caixa(this, "edtCnpjRepresentante", kHintFornecedor);
  edtNomeRepresentante = caixa(this, "edtNomeRepresentante", kHintFornecedor);
  cmbRepresentanteCnpj =
      lookup(this, "cmbRepresentanteCnpj",
             {QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome Representante")});
  cmbRepresentanteNome =
      lookup(this, "cmbRepresentanteNome",
             {QStringLiteral("Nome Representante"), QStringLiteral("CNPJ / CPF")});
  m_pilhaRepresentante = new QStackedWidget(this);
  m_pilhaRepresentante->addWidget(
      par(m_pilhaRepresentante, edtCnpjRepresentante, edtNomeRepresentante));
  m_pilhaRepresentante->addWidget(
      par(m_pilhaRepresentante, cmbRepresentanteCnpj, cmbRepresentanteNome));

  btnNovoFornecedor = botao(this, "btnNovoFornecedor", QStringLiteral("+"),
                            QStringLiteral("Insere um novo registro de fornecedor"));
  btnNovoRepresentante = botao(this, "btnNovoRepresentante", QStringLiteral("+"),
                               QStringLiteral("Insere um novo registro de representante"));
  edtDocumentoCredencial = new QLineEdit(this);
  edtDocumentoCredencial->setObjectName(QStringLiteral("edtDocumentoCredencial"));
  edtDocumentoCredencial->setMaxLength(50);
  edtDocumentoCredencial->setMinimumWidth(300);
  chkRepresentado = new QCheckBox(QStringLiteral("Representante"), this);
  chkRepresentado->setObjectName(QStringLiteral("chkRepresentado"));

  auto* lblFornecedor = new QLabel(QStringLiteral("For&necedor"), this);
  // The label mnemonics point at the CNPJ combos of the editing page.
  lblFornecedor->setBuddy(cmbFornecedorCnpj);
  auto* lblRepresentante = new QLabel(QStringLiteral("&Representante"), this);
  lblRepresentante->setBuddy(cmbRepresentanteCnpj);
  auto* lblDocumento = new QLabel(QStringLiteral("Doc&to. Cred."), this);
  lblDocumento->setBuddy(edtDocumentoCredencial);

  auto* campos = new QGridLayout;
  campos->addWidget(lblFornecedor, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  campos->addWidget(m_pilhaFornecedor, 0, 1, 1, 3);
  campos->addWidget(btnNovoFornecedor, 0, 4);
  campos->addWidget(lblRepresentante, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
  campos->addWidget(m_pilhaRepresentante, 1, 1, 1, 3);
  campos->addWidget(btnNovoRepresentante, 1, 4);
  campos->addWidget(lblDocumento, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
  campos->addWidget(edtDocumentoCredencial, 2, 1);
  campos->addWidget(chkRepresentado, 2, 2);
  campos->setColumnStretch(3, 1);

  auto* grpBotoes = new QGroupBox(QStringLiteral("Vincular / Credenciar"), this);
  grpBotoes->setObjectName(QStringLiteral("grpVincular"));
  btnIncluir = botao(grpBotoes, "btnIncluir", QStringLiteral("Inc&luir"),
                     QStringLiteral("Insere um novo vínculo de Fornecedor com o Pregão"));
  btnExcluir = botao(grpBotoes, "btnExcluir", QStringLiteral("Excl&uir"),
                     QStringLiteral("Exclui o vínculo do Fornecedor com o Pregão"));
  btnEditar = botao(grpBotoes, "btnEditar", QStringLiteral("E&ditar"),
                    QStringLiteral("Editar o vínculo de Fornecedor selecionado abaixo"));
  btnSalvar = botao(grpBotoes, "btnSalvar", QStringLiteral("Sal&var"),
                    QStringLiteral("Salva as alterações ou inclusão de vínculo do Fornecedor"));
  btnCancelar = botao(grpBotoes, "btnCancelar", QStringLiteral("Cancel&ar"),
                      QStringLiteral("Cancela as alterações ou inclusão de vínculo de Fornecedor"));
  auto* botoes = new QHBoxLayout(grpBotoes);
  for (QPushButton* b : {btnIncluir, btnExcluir, btnEditar, btnSalvar, btnCancelar})
    botoes->addWidget(b);
  botoes->addStretch();

  grdCredenciados = new QTableView(this);
  grdCredenciados->setObjectName(QStringLiteral("grdCredenciados"));
  auto* modelo = new RecordSetModel(
      m_credenciais,
      {{QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Fornecedor"), 320},
       {QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("Representante"), 260},
       {QStringLiteral("MEEPP"), QStringLiteral("ME"), 40, true}},
      this);
  bindGrid(grdCredenciados, modelo);
  grdCredenciados->verticalHeader()->hide();
  grdCredenciados->horizontalHeader()->setStretchLastSection(true);
  grdCredenciados->setTabKeyNavigation(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(titulo);
  layout->addLayout(campos);
  layout->addWidget(grpBotoes);
  layout->addWidget(grdCredenciados, 1);

  // The chain runs through both pages of each stack. Qt skips widgets that are hidden, so tabbing
  // follows whichever page is showing.
  QWidget::setTabOrder(edtCnpjFornecedor, edtRazaoSocial);
  QWidget::setTabOrder(edtRazaoSocial, cmbFornecedorCnpj);
  QWidget::setTabOrder(cmbFornecedorCnpj, cmbFornecedorNome);
  QWidget::setTabOrder(cmbFornecedorNome, btnNovoFornecedor);
  QWidget::setTabOrder(btnNovoFornecedor, edtCnpjRepresentante);
  QWidget::setTabOrder(edtCnpjRepresentante, edtNomeRepresentante);
  QWidget::setTabOrder(edtNomeRepresentante, cmbRepresentanteCnpj);
  QWidget::setTabOrder(cmbRepresentanteCnpj, cmbRepresentanteNome);
  QWidget::setTabOrder(cmbRepresentanteNome, btnNovoRepresentante);
  QWidget::setTabOrder(btnNovoRepresentante, edtDocumentoCredencial);
  QWidget::setTabOrder(edtDocumentoCredencial, chkRepresentado);
  QWidget::setTabOrder(chkRepresentado, btnIncluir);
  QWidget::setTabOrder(btnIncluir, btnExcluir);
  QWidget::setTabOrder(btnExcluir, btnEditar);
  QWidget::setTabOrder(btnEditar, btnSalvar);
  QWidget::setTabOrder(btnSalvar, btnCancelar);
  QWidget::setTabOrder(btnCancelar, grdCredenciados);

  connect(btnIncluir, &QPushButton::clicked, this, &PainelCredenciamento::incluir);
  connect(btnExcluir, &QPushButton::clicked, this, &PainelCredenciamento::excluir);
  connect(btnEditar, &QPushButton::clicked, this, &PainelCredenciamento::editar);
  connect(btnSalvar, &QPushButton::clicked, this, &PainelCredenciamento::salvar);
  connect(btnCancelar, &QPushButton::clicked, this, &PainelCredenciamento::cancelar);
  // modo 1 creates a new register and modo 2 alters the selected one. A double-click on the grid
  // alters the selected credential's supplier.
  connect(btnNovoFornecedor, &QPushButton::clicked, this, [this] { abreFornecedor(1); });
  connect(btnNovoRepresentante, &QPushButton::clicked, this, [this] { abreRepresentante(1); });
  connect(grdCredenciados, &QTableView::doubleClicked, this, [this] { abreFornecedor(2); });
  for (ComboTabela* c : {cmbFornecedorCnpj, cmbFornecedorNome}) {
    // Both signals resolve the combo's text into a supplier. escolheFornecedor ignores them
    // outside editing and while m_preenchendo is set.
    connect(c, &ComboTabela::activated, this, [this, c] { escolheFornecedor(c); });
    connect(c, &ComboTabela::saiu, this, [this, c] { escolheFornecedor(c); });
  }
  for (ComboTabela* c : {cmbRepresentanteCnpj, cmbRepresentanteNome}) {
    connect(c, &ComboTabela::activated, this, [this, c] { escolheRepresentante(c); });
    connect(c, &ComboTabela::saiu, this, [this, c] { escolheRepresentante(c); });
    // The filter refuses focus to the representative combos until a supplier is chosen.
    c->installEventFilter(this);
  }
  // Escape anywhere in the panel cancels, but only while editing.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (m_edicao) cancelar();
  });
  // Outside editing only: the document box and the check box are shown while editing, and
  // refreshing them would overwrite what the user typed.
  connect(&m_credenciais, &RecordSet::currentChanged, this, [this] {
    if (!m_edicao) mostraCredencial();
  });
  connect(&m_credenciais, &RecordSet::dataReset, this, [this] {
    if (!m_edicao) mostraCredencial();
  });
  // The panel starts in browsing mode.
  setEdicao(false);
}

PainelCredenciamento::~PainelCredenciamento() = default;

// Editing is left before the list is reopened. A failure to reopen is shown by runGuarded, and
// mostraCredencial then blanks the boxes.
void PainelCredenciamento::recarrega(int codigoOrgao, int codigoPregao) {
  m_codigoOrgao = codigoOrgao;
  m_codigoPregao = codigoPregao;
  setEdicao(false);
  runGuarded(m_dm.prompt(), [this] { reabreLista(); });
  mostraCredencial();
}

void PainelCredenciamento::reabreLista() {
  // A pending edit of the record set is dropped before it is closed.
  if (m_credenciais.isEditing()) m_credenciais.cancel();
  m_credenciais.close();
  m_credenciais.setParam(QStringLiteral("P_CODIGOORGAO"), m_codigoOrgao);
  m_credenciais.setParam(QStringLiteral("P_CODIGOPREGAO"), m_codigoPregao);
  m_credenciais.open();
}

void PainelCredenciamento::setEditavel(bool editavel) {
  // A panel is taken out of editing before it is disabled, so a disabled panel is never left in
  // editing mode.
  if (!editavel && m_edicao) setEdicao(false);
  setEnabled(editavel);
}

void PainelCredenciamento::setEdicao(bool edicao) {
  // Focus is read before the pages change, because hiding the focused combo moves the focus away.
  const bool focoAqui = isAncestorOf(QApplication::focusWidget());
  m_edicao = edicao;
  m_pilhaFornecedor->setCurrentIndex(edicao ? 1 : 0);
  m_pilhaRepresentante->setCurrentIndex(edicao ? 1 : 0);
  edtDocumentoCredencial->setEnabled(edicao);
  chkRepresentado->setEnabled(edicao);
  btnIncluir->setEnabled(!edicao);
  btnExcluir->setEnabled(!edicao);
  btnEditar->setEnabled(!edicao);
  btnSalvar->setEnabled(edicao);
  btnCancelar->setEnabled(edicao);
  if (edicao) {
    // Clearing the representative lists when browsing makes escolheFornecedor see no loaded list.
    // On the next edit, the first supplier chosen then reloads its representatives.
    m_fornecedores.clear();  // read again for the look-ups
    m_fornecedoresNome.clear();
    // The focus goes to the supplier look-up when it was inside the panel or when the panel is on
    // screen.
    if (focoAqui || isVisible()) cmbFornecedorCnpj->setFocus();
  } else {
    m_representantes.clear();
    m_representantesNome.clear();
    if (focoAqui) edtCnpjFornecedor->setFocus();
  }
}

void PainelCredenciamento::mostraCredencial() {
  // Without an open list and a current record every box is blanked. REPRESENTADO checks the box
  // only when it equals "S".
  const bool ha = m_credenciais.isOpen() && m_credenciais.recNo() >= 0;
  auto texto = [&](const char* campo) {
    return ha ? m_credenciais.asString(QLatin1String(campo)) : QString();
  };
  edtCnpjFornecedor->setText(texto("CNPJCPF_FORNEC"));
  edtRazaoSocial->setText(texto("RAZAOSOCIAL"));
  edtCnpjRepresentante->setText(texto("CNPJCPF_REPRES"));
  edtNomeRepresentante->setText(texto("NOMEREPRESENTANTE"));
  edtDocumentoCredencial->setText(texto("DOCUMENTOCREDENCIAL"));
  chkRepresentado->setChecked(texto("REPRESENTADO") == QLatin1String("S"));
}

// Two queries read the active suppliers, one ordered by CNPJCPF and one by RAZAOSOCIAL. Each combo
// gets the order of its first column, with rows laid out like its titles.
void PainelCredenciamento::leFornecedores() {
  auto le = [this](const QString& ordem) {
    QList<Entrada> lista;
    QSqlQuery q =
        m_dm.db().exec(QStringLiteral("SELECT\n  FORNECEDOR.*\nFROM\n  FORNECEDOR\nWHERE\n"
                                      "  FORNECEDOR.ATIVO = 'S'\nORDER BY\n  FORNECEDOR.") +
                       ordem);
    while (q.next())
      lista << Entrada{q.value(QStringLiteral("CODIGOFORNECEDOR")).toInt(),
                       q.value(QStringLiteral("CNPJCPF")).toString(),
                       q.value(QStringLiteral("RAZAOSOCIAL")).toString(),
                       q.value(QStringLiteral("MEEPP")).toString()};
    return lista;
  };
  // The texts already typed are saved here and put back after loading, with the handlers silenced.
  const QString cnpj = cmbFornecedorCnpj->currentText();
  const QString nome = cmbFornecedorNome->currentText();
  m_fornecedores = le(QStringLiteral("CNPJCPF"));
  m_fornecedoresNome = le(QStringLiteral("RAZAOSOCIAL"));
  m_preenchendo = true;
  QList<QStringList> linhas;
  for (const Entrada& e : m_fornecedores) linhas << QStringList{e.cnpj, e.nome, e.me};
  cmbFornecedorCnpj->carrega(linhas);
  linhas.clear();
  for (const Entrada& e : m_fornecedoresNome) linhas << QStringList{e.nome, e.cnpj, e.me};
  cmbFornecedorNome->carrega(linhas);
  cmbFornecedorCnpj->setEditText(cnpj);
  cmbFornecedorNome->setEditText(nome);
  m_preenchendo = false;
}

// Representatives come from the supplier's CANALREPRESENTACAO rows. The query runs twice, once per
// combo order.
void PainelCredenciamento::leRepresentantes(int codigoFornecedor) {
  auto le = [this, codigoFornecedor](const QString& ordem) {
    QList<Entrada> lista;
    QSqlQuery q = m_dm.db().exec(
        QStringLiteral("SELECT DISTINCT\n  REPRESENTANTE.*\nFROM\n  CANALREPRESENTACAO\n"
                       "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
                       "CANALREPRESENTACAO.CODIGOREPRESENTANTE\nWHERE\n"
                       "  CANALREPRESENTACAO.CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR  \n"
                       "ORDER BY\n  REPRESENTANTE.") +
            ordem,
        {{QStringLiteral("P_CODIGOFORNECEDOR"), codigoFornecedor}});
    bool temZero = false;
    while (q.next()) {
      // The LEFT JOIN gives a null code for a channel without a matching representative; such rows
      // are skipped.
      if (q.value(QStringLiteral("CODIGOREPRESENTANTE")).isNull()) continue;
      const int codigo = q.value(QStringLiteral("CODIGOREPRESENTANTE")).toInt();
      // temZero records whether the database already has a representative with code 0, in which
      // case no extra entry is added.
      temZero = temZero || codigo == 0;
      lista << Entrada{codigo, q.value(QStringLiteral("CNPJCPF")).toString(),
                       q.value(QStringLiteral("NOMEREPRESENTANTE")).toString(), QString()};
    }
    // "No representative" is always offered; it lives only in this list.
    if (!temZero)
      lista << Entrada{0, QStringLiteral("<< Não Inf. >>"),
                       QStringLiteral("<< Sem Representante >>"), QString()};
    return lista;
  };
  // Example: for a supplier with representatives 5 and 7, both lists hold three entries, with the
  // code-0 entry last in each.
  m_representantes = le(QStringLiteral("CNPJCPF"));
  m_representantesNome = le(QStringLiteral("NOMEREPRESENTANTE"));
  m_preenchendo = true;
  QList<QStringList> linhas;
  for (const Entrada& e : m_representantes) linhas << QStringList{e.cnpj, e.nome};
  cmbRepresentanteCnpj->carrega(linhas);
  linhas.clear();
  for (const Entrada& e : m_representantesNome) linhas << QStringList{e.nome, e.cnpj};
  cmbRepresentanteNome->carrega(linhas);
  m_preenchendo = false;
}

// The CNPJ wins. The name is tried only when the CNPJ is blank or only spaces, and both must match
// exactly. The first match's index is returned; it is -1 when nothing matches or both are blank.
int PainelCredenciamento::procura(const QList<Entrada>& lista, const QString& cnpj,
                                  const QString& nome) {
  if (!cnpj.trimmed().isEmpty()) {
    for (int i = 0; i < lista.size(); ++i)
      if (lista[i].cnpj == cnpj) return i;
  } else if (!nome.trimmed().isEmpty()) {
    for (int i = 0; i < lista.size(); ++i)
      if (lista[i].nome == nome) return i;
  }
  return -1;
}

void PainelCredenciamento::preencheFornecedor(int indice) {
  m_preenchendo = true;
  // indice refers to the CNPJ-ordered list. The name combo is positioned by matching codigo, since
  // its index differs in name order.
  const Entrada& e = m_fornecedores[indice];
  cmbFornecedorCnpj->setCurrentIndex(indice);
  for (int i = 0; i < m_fornecedoresNome.size(); ++i)
    if (m_fornecedoresNome[i].codigo == e.codigo) cmbFornecedorNome->setCurrentIndex(i);
  m_preenchendo = false;
}

void PainelCredenciamento::preencheRepresentante(int indice) {
  m_preenchendo = true;
  const Entrada& e = m_representantes[indice];
  cmbRepresentanteCnpj->setCurrentIndex(indice);
  for (int i = 0; i < m_representantesNome.size(); ++i)
    if (m_representantesNome[i].codigo == e.codigo) cmbRepresentanteNome->setCurrentIndex(i);
  m_preenchendo = false;
}

// The supplier code that the combos' texts resolve to, or -1.
int PainelCredenciamento::fornecedorEscolhido() const {
  const int i =
      procura(m_fornecedores, cmbFornecedorCnpj->currentText(), cmbFornecedorNome->currentText());
  return i < 0 ? -1 : m_fornecedores[i].codigo;
}

int PainelCredenciamento::representanteEscolhido() const {
  const int i = procura(m_representantes, cmbRepresentanteCnpj->currentText(),
                        cmbRepresentanteNome->currentText());
  return i < 0 ? -1 : m_representantes[i].codigo;
}

void PainelCredenciamento::escolheFornecedor(ComboTabela* origem) {
  if (m_preenchendo || !m_edicao) return;
  // -2 matches no supplier, so any choice reloads when no representative list is loaded, even the
  // same supplier as before.
  const int antes = m_representantes.isEmpty() ? -2 : m_fornecedorAtual;
  int indice = -1;
  if (origem == cmbFornecedorCnpj) {
    indice = procura(m_fornecedores, origem->currentText(), QString());
  } else {
    // A name match is mapped back to the CNPJ-ordered index through the supplier code.
    const int porNome = procura(m_fornecedoresNome, QString(), origem->currentText());
    if (porNome >= 0)
      for (int i = 0; i < m_fornecedores.size(); ++i)
        if (m_fornecedores[i].codigo == m_fornecedoresNome[porNome].codigo) indice = i;
  }
  if (indice < 0) return;
  preencheFornecedor(indice);
  const int codigo = m_fornecedores[indice].codigo;
  // The same supplier with its representatives loaded keeps the list and the representative
  // already chosen.
  if (codigo == antes) return;
  // Another supplier: the representative chosen before is not his.
  m_fornecedorAtual = codigo;
  runGuarded(m_dm.prompt(), [this, codigo] { leRepresentantes(codigo); });
}

// Resolves the text like escolheFornecedor does, but never reloads anything.
void PainelCredenciamento::escolheRepresentante(ComboTabela* origem) {
  if (m_preenchendo || !m_edicao) return;
  int indice = -1;
  if (origem == cmbRepresentanteCnpj) {
    indice = procura(m_representantes, origem->currentText(), QString());
  } else {
    const int porNome = procura(m_representantesNome, QString(), origem->currentText());
    if (porNome >= 0)
      for (int i = 0; i < m_representantes.size(); ++i)
        if (m_representantes[i].codigo == m_representantesNome[porNome].codigo) indice = i;
  }
  if (indice >= 0) preencheRepresentante(indice);
}

bool PainelCredenciamento::eventFilter(QObject* watched, QEvent* event) {
  // The check ignores focus coming back from a combo's own popup and applies only while editing.
  if (event->type() == QEvent::FocusIn && m_edicao &&
      (watched == cmbRepresentanteCnpj || watched == cmbRepresentanteNome) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // With no valid supplier, the focus goes back to the supplier look-up, an error is shown and
    // the focus event is consumed.
    if (fornecedorEscolhido() < 0) {
      cmbFornecedorCnpj->setFocus();
      m_dm.prompt().error(QStringLiteral("Selecione o fornecedor!"));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PainelCredenciamento::incluir() {
  if (m_edicao) return;
  // Editing mode is entered first, so the look-ups can be filled. If reading the suppliers fails,
  // the panel goes back to browsing.
  setEdicao(true);
  if (!runGuarded(m_dm.prompt(), [this] { leFornecedores(); })) return setEdicao(false);
  m_preenchendo = true;
  for (ComboTabela* c :
       {cmbFornecedorCnpj, cmbFornecedorNome, cmbRepresentanteCnpj, cmbRepresentanteNome}) {
    c->setCurrentIndex(-1);
    c->clearEditText();
  }
  m_preenchendo = false;
  // With empty lists and m_fornecedorAtual at -1, the first supplier chosen loads its
  // representatives.
  m_representantes.clear();
  m_representantesNome.clear();
  m_fornecedorAtual = -1;
  // A new credential starts without a document and unrepresented; the selected credential's
  // values come back on "Cancelar".
  edtDocumentoCredencial->clear();
  chkRepresentado->setChecked(false);
}

void PainelCredenciamento::editar() {
  if (m_edicao) return;
  runGuarded(m_dm.prompt(), [this] {
    if (!m_credenciais.isOpen() || m_credenciais.recNo() < 0) throw Refusal(kSemSelecao);
    // The codes are read before setEdicao, while the record set is still positioned on the
    // selected credential.
    const int fornecedor = m_credenciais.asInt(QStringLiteral("CODIGOFORNECEDOR"));
    const int representante = m_credenciais.asInt(QStringLiteral("CODIGOREPRESENTANTE"));
    setEdicao(true);
    m_preenchendo = true;
    // The texts are cleared before leFornecedores, so the texts it saves and puts back are empty.
    for (ComboTabela* c : {cmbFornecedorCnpj, cmbFornecedorNome}) c->clearEditText();
    m_preenchendo = false;
    leFornecedores();
    int f = -1;
    for (int i = 0; i < m_fornecedores.size(); ++i)
      if (m_fornecedores[i].codigo == fornecedor) f = i;
    int r = -1;
    if (f >= 0) {
      preencheFornecedor(f);
      m_fornecedorAtual = fornecedor;
      leRepresentantes(fornecedor);
      for (int i = 0; i < m_representantes.size(); ++i)
        if (m_representantes[i].codigo == representante) r = i;
    }
    // This is also reached when the supplier is not among the active ones (f < 0). The panel
    // returns to browsing and shows the stored values again.
    if (r < 0) {
      setEdicao(false);
      mostraCredencial();
      m_dm.prompt().inform(QStringLiteral(
          "Não foi possível posicionar no fornecedor ou representante para credenciamento.\r"
          "Tente desvincular e inserir novamente!"));
      return;
    }
    preencheRepresentante(r);
  });
}

void PainelCredenciamento::cancelar() {
  if (!m_edicao) return;
  setEdicao(false);
  mostraCredencial();
}

void PainelCredenciamento::salvar() {
  if (!m_edicao) return;
  Prompt& prompt = m_dm.prompt();
  int fornecedor = -1;
  int representante = -1;
  const bool aceito = runGuarded(prompt, [&] {
    // The CNPJ text must be non-blank and must resolve to a code. On a refusal runGuarded shows
    // the message and the panel stays in editing.
    if (cmbFornecedorCnpj->currentText().trimmed().isEmpty() ||
        (fornecedor = fornecedorEscolhido()) < 0) {
      cmbFornecedorCnpj->setFocus();
      throw Refusal(QStringLiteral("Informe o Fornecedor!"));
    }
    // The "no representative" entry has a non-blank CNPJ text and code 0, so it passes this check.
    if (cmbRepresentanteCnpj->currentText().trimmed().isEmpty() ||
        (representante = representanteEscolhido()) < 0) {
      cmbRepresentanteCnpj->setFocus();
      throw Refusal(QStringLiteral("Informe o Representante!"));
    }
  });
  if (!aceito) return;  // still editing: the user completes the choice
  const QString documento = edtDocumentoCredencial->text();
  const QString representado =
      chkRepresentado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  const QVariantMap p{{QStringLiteral("CODIGOORGAO"), m_codigoOrgao},
                      {QStringLiteral("CODIGOPREGAO"), m_codigoPregao},
                      {QStringLiteral("CODIGOFORNECEDOR"), fornecedor},
                      {QStringLiteral("CODIGOREPRESENTANTE"), representante},
                      {QStringLiteral("DOCUMENTOCREDENCIAL"), documento},
                      {QStringLiteral("REPRESENTADO"), representado}};
  try {
    Database& db = m_dm.db();
    // The existence check is keyed on pregão and supplier. A match is updated; otherwise a new
    // link is inserted with CREDENCIADO set to 'S'.
    QSqlQuery existe = db.exec(QStringLiteral("SELECT * FROM PREGAOFORNECEDOR WHERE \n"
                                              "     CODIGOPREGAO = :CODIGOPREGAO\n"
                                              " AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
                               p);
    if (existe.next()) {
      db.exec(QStringLiteral("UPDATE\n  PREGAOFORNECEDOR\nSET\n"
                             "  CODIGOREPRESENTANTE = :CODIGOREPRESENTANTE,\n"
                             "  DOCUMENTOCREDENCIAL = :DOCUMENTOCREDENCIAL,\n"
                             "  REPRESENTADO = :REPRESENTADO\nWHERE\n"
                             "  CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                             "  AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
              p);
    } else {
      db.exec(QStringLiteral("INSERT INTO\nPREGAOFORNECEDOR(\nCODIGOORGAO,\nCODIGOPREGAO,\n"
                             "CODIGOFORNECEDOR,\nCODIGOREPRESENTANTE,\nDOCUMENTOCREDENCIAL,\n"
                             "REPRESENTADO,\nCREDENCIADO)\nVALUES(\n:CODIGOORGAO,\n"
                             ":CODIGOPREGAO,\n:CODIGOFORNECEDOR,\n:CODIGOREPRESENTANTE,\n"
                             ":DOCUMENTOCREDENCIAL,\n:REPRESENTADO,\n'S')"),
              p);
    }
    // After writing, the list is reopened and positioned on the saved supplier.
    setEdicao(false);
    reabreLista();
    selecionaFornecedor(fornecedor);
    mostraCredencial();
  } catch (const DatabaseError&) {
    setEdicao(false);
    mostraCredencial();
    prompt.error(QStringLiteral(
        "Não foi possível incluir o Fornecedor e seu Representante, verifique duplicidades!"));
  }
}

void PainelCredenciamento::excluir() {
  if (m_edicao) return;
  runGuarded(m_dm.prompt(), [this] {
    // A failed removal is reported, and the boxes are refreshed either way.
    if (!m_credenciais.isOpen() || m_credenciais.recNo() < 0) throw Refusal(kSemSelecao);
    try {
      m_credenciais.remove();
    } catch (const DatabaseError&) {
      m_dm.prompt().inform(
          QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    }
    mostraCredencial();
  });
}

void PainelCredenciamento::selecionaFornecedor(int codigoFornecedor) {
  // Codes 0 and below are not searched; locate runs on CODIGOFORNECEDOR.
  if (codigoFornecedor > 0 && m_credenciais.isOpen())
    m_credenciais.locate({QStringLiteral("CODIGOFORNECEDOR")}, {codigoFornecedor});
}

void PainelCredenciamento::incluirFornecedor() { abreFornecedor(1); }

void PainelCredenciamento::alterarFornecedor() { abreFornecedor(2); }

void PainelCredenciamento::alterarRepresentante() { abreRepresentante(2); }

void PainelCredenciamento::abreFornecedor(int modo) {
  runGuarded(m_dm.prompt(), [this, modo] {
    if (modo == 2 && !m_credenciais.isOpen()) throw Refusal(kListaFechada);
    if (modo == 2 && m_credenciais.isEmpty()) throw Refusal(kSemSelecao);
    // lembrado is the selected credential's supplier, or 0 when nothing is selected.
    const int lembrado = m_credenciais.isOpen() && m_credenciais.recNo() >= 0
                             ? m_credenciais.asInt(QStringLiteral("CODIGOFORNECEDOR"))
                             : 0;
    RecordSet& fornecedor = m_dm.cds(QStringLiteral("cdsFornecedor"));
    fornecedor.close();
    // modo 2 opens the remembered supplier. modo 1 binds a null code and appends a new record for
    // the dialog.
    fornecedor.setParam(QStringLiteral("P_CODIGOFORNECEDOR"),
                        modo == 2 ? QVariant(lembrado) : QVariant());
    fornecedor.open();
    if (modo == 1) fornecedor.append();
    {
      TdlgFornecedor dialogo(m_dm, this);
      m_dm.ui().exec(dialogo);
    }
    // After the dialog, a pending edit is dropped and cdsFornecedor closed. The list is then
    // reopened on the same supplier, and the supplier look-ups are reread when editing so a new
    // register shows up.
    if (fornecedor.isEditing()) fornecedor.cancel();
    fornecedor.close();
    reabreLista();
    selecionaFornecedor(lembrado);
    if (m_edicao) leFornecedores();
  });
}

void PainelCredenciamento::abreRepresentante(int modo) {
  runGuarded(m_dm.prompt(), [this, modo] {
    if (modo == 2 && !m_credenciais.isOpen()) throw Refusal(kListaFechada);
    if (modo == 2 && m_credenciais.isEmpty()) throw Refusal(kSemSelecao);
    const bool ha = m_credenciais.isOpen() && m_credenciais.recNo() >= 0;
    const int lembrado = ha ? m_credenciais.asInt(QStringLiteral("CODIGOFORNECEDOR")) : 0;
    const int codigo = ha ? m_credenciais.asInt(QStringLiteral("CODIGOREPRESENTANTE")) : 0;
    // The placeholder "no representative" is not a register to edit.
    if (modo == 2 && codigo == 0)
      throw Refusal(QStringLiteral(
          "Este fornecedor está credenciado sem representante: não há representante para "
          "alterar."));
    RecordSet& representante = m_dm.cds(QStringLiteral("cdsRepresentante"));
    representante.close();
    representante.setParam(QStringLiteral("P_CODIGOREPRESENTANTE"),
                           modo == 2 ? QVariant(codigo) : QVariant());
    representante.open();
    if (modo == 1) representante.append();
    {
      TdlgRepresentante dialogo(m_dm, this);
      m_dm.ui().exec(dialogo);
    }
    // After the dialog, the representative record set is closed and the list reopened on the same
    // supplier. While editing, the loaded supplier's representatives are reread so new or renamed
    // ones show up.
    if (representante.isEditing()) representante.cancel();
    representante.close();
    reabreLista();
    selecionaFornecedor(lembrado);
    if (m_edicao && m_fornecedorAtual >= 0) leRepresentantes(m_fornecedorAtual);
  });
}
