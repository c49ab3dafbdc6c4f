/*
 * Lets the user find a product by code or name, optionally limited to the class chosen in the tree
 * on the left, and returns the confirmed product's code and name. Every trigger goes through
 * leEscolhas, which copies all choices into the ProdutoQuery; executa or pesquisa then runs it and
 * refreshes the count. The grid shows the query's result record set, and its current row drives
 * the detail labels. Choosing a class re-runs the query while the class filter is on. "&Novo"
 * opens the product register on a new row; after a saved product, it moves the tree to that
 * product's class and the grid to its row.
 */
#include "registers/TdlgPesquisaProduto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/CollapsibleSplitter.h"
#include "core/ui/RecordSetModel.h"
#include "registers/ProdutoQuery.h"
#include "registers/TdlgPesquisaClasse.h"
#include "registers/TdlgProduto.h"

namespace {
// A captioned box of two radio buttons; the button with id `checked` starts chosen.
QButtonGroup* escolha(QWidget* parent, const char* boxName, const QString& caption,
                      const char* first, const QString& firstCaption, const char* second,
                      const QString& secondCaption, int checked) {
  // The group is owned by the box, and only the group is returned, so the caller reaches the box
  // for layout through a button's parentWidget.
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(boxName));
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  const QList<QPair<const char*, QString>> buttons = {{first, firstCaption},
                                                      {second, secondCaption}};
  // Ids are 0 and 1 in the order given; leEscolhas maps id 0 to the first enum value and any other
  // id to the second.
  for (int i = 0; i < buttons.size(); ++i) {
    auto* b = new QRadioButton(buttons[i].second, box);
    b->setObjectName(QString::fromLatin1(buttons[i].first));
    // Only the button whose index equals checked starts chosen; a value outside 0..1 leaves both
    // unchecked.
    b->setChecked(i == checked);
    layout->addWidget(b);
    group->addButton(b, i);
  }
  return group;
}

QPushButton* botao(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // With auto-default off, the buttons made here do not become the default button when they get
  // focus.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TdlgPesquisaProduto::TdlgPesquisaProduto(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_query(std::make_unique<ProdutoQuery>(dm)) {
  setObjectName(QStringLiteral("dlgPesquisaProduto"));
  setWindowTitle(QStringLiteral("Pesquisa de Produtos"));
  setModal(true);
  resize(900, 600);

  // Left: the classification, which the splitter can hide.
  auto* splClasse = new CollapsibleSplitter(this);
  splClasse->setObjectName(QStringLiteral("splClasse"));
  auto* grpClassificacao = new QGroupBox(QStringLiteral("Classificação"), splClasse);
  grpClassificacao->setObjectName(QStringLiteral("grpClassificacao"));
  tvClasse = new QTreeWidget(grpClassificacao);
  tvClasse->setObjectName(QStringLiteral("tvClasse"));
  tvClasse->setHeaderHidden(true);
  (new QVBoxLayout(grpClassificacao))->addWidget(tvClasse);

  auto* direita = new QWidget(splClasse);
  // The classification pane, at index 0, may be collapsed to nothing; the right side takes any
  // extra width.
  splClasse->setCollapsible(0, true);
  splClasse->setStretchFactor(1, 1);
  splClasse->setSizes({220, 680});
  // A click on the handle hides or shows the classification, as in the main window.
  splClasse->setHint(QStringLiteral("Clique para ter mais espaço na área de trabalho"));

  // Parameters.
  auto* grpParametros = new QGroupBox(QStringLiteral("Parâmetros"), direita);
  grpParametros->setObjectName(QStringLiteral("grpParametros"));
  auto* parametros = new QGridLayout(grpParametros);
  // All three boxes start on their second option, id 1: anywhere in the text, by name, and filter.
  m_procurar = escolha(grpParametros, "rgpProcurar", QStringLiteral("Procurar"), "rdbInicio",
                       QStringLiteral("A Partir do Ínicio"), "rdbQualquerParte",
                       QStringLiteral("Em Qualquer Parte"), 1);
  m_campo = escolha(grpParametros, "rgpCampo", QStringLiteral("Campo"), "rdbCodigoProduto",
                    QStringLiteral("Código do Produto"), "rdbNomeProduto",
                    QStringLiteral("Nome do Produto"), 1);
  m_tipo = escolha(grpParametros, "rgpTipo", QStringLiteral("Tipo"), "rdbPesquisarExpressao",
                   QStringLiteral("Pesquisar Expressão"), "rdbFiltrarExpressao",
                   QStringLiteral("Filtrar Expressão"), 1);
  auto* lblExpressao = new QLabel(QStringLiteral("Expressão"), grpParametros);
  lblExpressao->setObjectName(QStringLiteral("lblExpressao"));
  edtExpressao = new QLineEdit(grpParametros);
  edtExpressao->setObjectName(QStringLiteral("edtExpressao"));
  edtExpressao->setMaxLength(100);  // a product name is never longer
  lblExpressao->setBuddy(edtExpressao);
  btnPesquisar = botao(grpParametros, "btnPesquisar", QStringLiteral("Pesquisar"));
  // Disabled until the expression holds a non-blank character; the textChanged handler below keeps
  // it in step.
  btnPesquisar->setEnabled(false);
  chkFiltrarClasse = new QCheckBox(QStringLiteral("Filtrar pela Classe"), grpParametros);
  chkFiltrarClasse->setObjectName(QStringLiteral("chkFiltrarClasse"));
  // Starts checked, so the first class selected already limits the rows.
  chkFiltrarClasse->setChecked(true);
  chkSomenteAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), grpParametros);
  chkSomenteAtivos->setObjectName(QStringLiteral("chkSomenteAtivos"));
  // Each radio box sits two rows high, on the left and far right of the expression line.
  parametros->addWidget(m_procurar->button(0)->parentWidget(), 0, 0, 2, 1);
  parametros->addWidget(lblExpressao, 0, 1);
  parametros->addWidget(edtExpressao, 0, 2);
  parametros->addWidget(btnPesquisar, 0, 3);
  parametros->addWidget(chkFiltrarClasse, 1, 1);
  parametros->addWidget(chkSomenteAtivos, 1, 2);
  parametros->addWidget(m_campo->button(0)->parentWidget(), 0, 4, 2, 1);
  parametros->addWidget(m_tipo->button(0)->parentWidget(), 0, 5, 2, 1);

  // The band with the class being filtered.
  pnlFiltrando = new QWidget(direita);
  pnlFiltrando->setObjectName(QStringLiteral("pnlFiltrando"));
  pnlFiltrando->setStyleSheet(QStringLiteral("background-color: #dce6f1; font-weight: bold;"));
  auto* lblFiltrando = new QLabel(QStringLiteral("Filtrando"), pnlFiltrando);
  lblFiltrando->setObjectName(QStringLiteral("lblFiltrando"));
  lblCaminhoClasse = new QLabel(pnlFiltrando);
  lblCaminhoClasse->setObjectName(QStringLiteral("lblCaminhoClasse"));
  auto* filtrando = new QHBoxLayout(pnlFiltrando);
  filtrando->setContentsMargins(4, 2, 4, 2);
  filtrando->addWidget(lblFiltrando);
  filtrando->addWidget(lblCaminhoClasse, 1);

  // The products found.
  grdProduto = new QTableView(direita);
  grdProduto->setObjectName(QStringLiteral("grdProduto"));
  grdProduto->setAlternatingRowColors(true);
  // Each column is given as a field name, a header and a width in pixels; the model reads the
  // query's result record set.
  auto* model =
      new RecordSetModel(m_query->resultado(),
                         {{QStringLiteral("CODIGOPRODUTO"), QStringLiteral("Produto"), 70},
                          {QStringLiteral("NOMEPRODUTO"), QStringLiteral("Nome do Produto"), 330},
                          {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("Unidade"), 70},
                          {QStringLiteral("NOMECLASSE"), QStringLiteral("Classe"), 200}},
                         grdProduto);
  bindGrid(grdProduto, model);
  lblNomeProduto = new QLabel(direita);
  lblNomeProduto->setObjectName(QStringLiteral("lblNomeProduto"));
  lblNomeClasse = new QLabel(direita);
  lblNomeClasse->setObjectName(QStringLiteral("lblNomeClasse"));
  auto* lblEspecificacao = new QLabel(QStringLiteral("Especificação"), direita);
  memEspecificacao = new QPlainTextEdit(direita);
  memEspecificacao->setObjectName(QStringLiteral("memEspecificacao"));
  memEspecificacao->setReadOnly(true);
  memEspecificacao->setMaximumHeight(80);

  auto* lblRegistros = new QLabel(QStringLiteral("Registros"), direita);
  lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
  // Starts with whatever count the query reports before any run.
  lblContador = new QLabel(m_query->contador(), direita);
  lblContador->setObjectName(QStringLiteral("lblContador"));
  auto* btnConfirmar = botao(direita, "btnConfirmar", QStringLiteral("&Confirmar"));
  auto* btnFechar = botao(direita, "btnFechar", QStringLiteral("&Fechar"));
  auto* btnNovo = botao(direita, "btnNovo", QStringLiteral("&Novo"));
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblRegistros);
  rodape->addWidget(lblContador);
  rodape->addStretch();
  rodape->addWidget(btnNovo);
  rodape->addWidget(btnConfirmar);
  rodape->addWidget(btnFechar);

  auto* coluna = new QVBoxLayout(direita);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->addWidget(grpParametros);
  coluna->addWidget(pnlFiltrando);
  coluna->addWidget(grdProduto, 1);
  coluna->addWidget(lblNomeProduto);
  coluna->addWidget(lblNomeClasse);
  coluna->addWidget(lblEspecificacao);
  coluna->addWidget(memEspecificacao);
  coluna->addLayout(rodape);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splClasse);

  // Triggers.
  connect(tvClasse, &QTreeWidget::currentItemChanged, this,
          &TdlgPesquisaProduto::classeSelecionada);
  // Switching between code and name re-runs the query at once with the current expression.
  connect(m_campo, &QButtonGroup::idClicked, this, &TdlgPesquisaProduto::executa);
  connect(chkSomenteAtivos, &QCheckBox::clicked, this, &TdlgPesquisaProduto::executa);
  connect(chkFiltrarClasse, &QCheckBox::clicked, this, [this] {
    // The band with the class path is shown only while the class filter is on; the path is
    // refreshed and the rows re-read on each toggle.
    pnlFiltrando->setVisible(chkFiltrarClasse->isChecked());
    mostraCaminho();
    executa();
  });
  // textChanged also fires on changes made from code, so the button's state follows every change
  // of the text.
  connect(edtExpressao, &QLineEdit::textChanged, this,
          [this](const QString& text) { btnPesquisar->setEnabled(!text.trimmed().isEmpty()); });
  // textEdited fires only on user typing. The choices are read first so that digitacaoPesquisa
  // judges the current text; the query decides whether typing alone starts a search.
  connect(edtExpressao, &QLineEdit::textEdited, this, [this] {
    leEscolhas();
    if (m_query->digitacaoPesquisa()) pesquisa();
  });
  connect(edtExpressao, &QLineEdit::returnPressed, this, [this] {
    // Enter searches only when the button would, that is, with a non-blank expression.
    if (btnPesquisar->isEnabled()) pesquisa();
  });
  connect(btnPesquisar, &QPushButton::clicked, this, &TdlgPesquisaProduto::pesquisa);
  connect(btnConfirmar, &QPushButton::clicked, this, &TdlgPesquisaProduto::btnConfirmarClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNovo, &QPushButton::clicked, this, &TdlgPesquisaProduto::btnNovoClick);
  // Both a move to another row and a reload of the result refresh the detail below the grid.
  connect(&m_query->resultado(), &RecordSet::currentChanged, this,
          &TdlgPesquisaProduto::mostraDetalhe);
  connect(&m_query->resultado(), &RecordSet::dataReset, this, &TdlgPesquisaProduto::mostraDetalhe);

  // Opening selects the first class, which runs the first search.
  runGuarded(dm.prompt(), [this] {
    // Signals are blocked while the tree fills, because montaArvore selects the first node before
    // m_arvore is assigned. classeSelecionada would otherwise run against the previous, empty
    // tree. The explicit call below runs the first search once the tree is stored.
    const QSignalBlocker quiet(tvClasse);
    m_arvore = TdlgPesquisaClasse::montaArvore(m_dm, tvClasse);
  });
  classeSelecionada();
}

TdlgPesquisaProduto::~TdlgPesquisaProduto() = default;

// Copies every choice afresh on each run, so the query does not keep the state of an earlier
// widget setting.
void TdlgPesquisaProduto::leEscolhas() {
  ProdutoQuery& q = *m_query;
  q.expressao = edtExpressao->text();
  q.procurar = m_procurar->checkedId() == 0 ? ProdutoQuery::Procurar::APartirDoInicio
                                            : ProdutoQuery::Procurar::EmQualquerParte;
  q.campo = m_campo->checkedId() == 0 ? ProdutoQuery::Campo::CodigoDoProduto
                                      : ProdutoQuery::Campo::NomeDoProduto;
  q.tipo = m_tipo->checkedId() == 0 ? ProdutoQuery::Tipo::PesquisarExpressao
                                    : ProdutoQuery::Tipo::FiltrarExpressao;
  q.somenteAtivos = chkSomenteAtivos->isChecked();
  q.filtrarPelaClasse = chkFiltrarClasse->isChecked();
  const int i = TdlgPesquisaClasse::indiceNo(tvClasse->currentItem());
  // The class is set only when the current item maps to a loaded node. Otherwise temClasse is
  // false and q.classe keeps its previous value.
  q.temClasse = i >= 0 && i < m_arvore.count();
  if (q.temClasse) q.classe = {m_arvore.no(i).codigo, m_arvore.no(i).nivel};
}

void TdlgPesquisaProduto::executa() {
  // executa runs the query as built and pesquisa runs its search; both re-read the choices first
  // and update the count after the guarded block.
  runGuarded(m_dm.prompt(), [this] {
    leEscolhas();
    m_query->executa();
  });
  lblContador->setText(m_query->contador());
}

void TdlgPesquisaProduto::pesquisa() {
  runGuarded(m_dm.prompt(), [this] {
    leEscolhas();
    m_query->pesquisa();
  });
  lblContador->setText(m_query->contador());
}

void TdlgPesquisaProduto::classeSelecionada() {
  // A change to no item, for example while the tree is cleared, is ignored.
  if (TdlgPesquisaClasse::indiceNo(tvClasse->currentItem()) < 0) return;
  // With the class filter off, a new class changes neither the band nor the rows.
  if (!chkFiltrarClasse->isChecked()) return;
  mostraCaminho();
  executa();
}

void TdlgPesquisaProduto::mostraCaminho() {
  const int i = TdlgPesquisaClasse::indiceNo(tvClasse->currentItem());
  // Blank when no valid node is current.
  lblCaminhoClasse->setText(i >= 0 && i < m_arvore.count() ? m_arvore.caminho(i) : QString());
}

void TdlgPesquisaProduto::mostraDetalhe() {
  RecordSet& rs = m_query->resultado();
  // Without an open result or a current row (recNo below 0), the name, class and specification are
  // cleared.
  const bool row = rs.isOpen() && rs.recNo() >= 0;
  lblNomeProduto->setText(row ? rs.asString(QStringLiteral("NOMEPRODUTO")) : QString());
  lblNomeClasse->setText(row ? rs.asString(QStringLiteral("NOMECLASSE")) : QString());
  memEspecificacao->setPlainText(row ? rs.asString(QStringLiteral("ESPECIFICACAO")) : QString());
}

void TdlgPesquisaProduto::btnConfirmarClick() {
  RecordSet& rs = m_query->resultado();
  // Without a current row nothing is confirmed and the dialog stays open.
  if (!rs.isOpen() || rs.recNo() < 0) return;
  m_codigo = rs.asInt(QStringLiteral("CODIGOPRODUTO"));
  m_nome = rs.asString(QStringLiteral("NOMEPRODUTO"));
  accept();
}

void TdlgPesquisaProduto::btnNovoClick() {
  // Works on the data module's shared cdsProduto, which the product register edits. It is closed
  // again before the result is re-read.
  RecordSet& produto = m_dm.cds(QStringLiteral("cdsProduto"));
  bool tocado = false;
  runGuarded(m_dm.prompt(), [&] {
    produto.close();
    // A null code parameter opens the set with no row, so the register starts on the appended
    // record alone.
    produto.setParam(QStringLiteral("P_CODIGOPRODUTO"), QVariant());  // selects no row
    produto.open();
    // The dialog is built after the set is open and before append, so it is already attached to
    // cdsProduto when the new record starts.
    TdlgProduto dialog(m_dm, this);
    produto.append();
    m_dm.ui().exec(dialog);
    tocado = dialog.tocado();
  });
  RecordSet& rs = m_query->resultado();
  // Falls back to the row that was current before "&Novo", or 0 when there was none.
  int codigo = rs.isOpen() && rs.recNo() >= 0 ? rs.asInt(QStringLiteral("CODIGOPRODUTO")) : 0;
  // A new product counts only if the register was touched and left cdsProduto on a row with a
  // positive code. For example, a saved product 57 of class "00105002" makes codigo 57 and looks
  // up the first node whose code starts with "001".
  if (tocado && produto.isOpen() && produto.recNo() >= 0 &&
      produto.asInt(QStringLiteral("CODIGOPRODUTO")) > 0) {
    codigo = produto.asInt(QStringLiteral("CODIGOPRODUTO"));
    const int no =
        m_arvore.primeiroComPrefixo(produto.asString(QStringLiteral("CODIGOCLASSE")).left(3));
    // If no node has that prefix, the tree and band stay as they were.
    if (no >= 0) {
      const QSignalBlocker quiet(tvClasse);  // the search below runs once for the new class
      TdlgPesquisaClasse::selecionaNo(tvClasse, no);
      // The band shows the new path only while it is visible, matching classeSelecionada.
      if (chkFiltrarClasse->isChecked()) mostraCaminho();
    }
  }
  produto.close();
  // Re-runs with the tree's current class, so the new product can appear among the rows.
  executa();
  // Positions the result on codigo: the new product, or the row that was current before.
  runGuarded(m_dm.prompt(), [&] { rs.locate({QStringLiteral("CODIGOPRODUTO")}, {codigo}); });
}

void TdlgPesquisaProduto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show moves the dialog; later shows leave it where it is.
  if (m_posicionado) return;
  m_posicionado = true;
  // On a small screen the dialog starts at the top-left corner.
  if (const QScreen* s = screen(); s && s->geometry().width() <= 800)
    move(s->availableGeometry().topLeft());
}
