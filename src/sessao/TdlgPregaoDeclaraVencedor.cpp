/*
 * Builds the qualification dialog and mirrors the rows of a DeclaraVencedor object into a
 * checkable table. The dialog keeps no data of its own: filtering, ticking all, saving and
 * awarding are handed to m_declaracao, and after each action mostraLista rebuilds every cell from
 * m_declaracao.linhas(). A tick in the Habilitar column goes back through marca(row, checked), and
 * m_mostrando keeps the rebuild itself from echoing marks back. The progress bar is driven by
 * three callbacks the declaration object calls during its long operations.
 */
#include "sessao/TdlgPregaoDeclaraVencedor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"

namespace {
// Column order of grdLances. kColunas is the count and must stay last, because it sizes the table;
// the header label list must match these entries one to one.
enum Coluna {
  kFornecedor,
  kCnpjCpf,
  kPregao,
  kItem,
  kQuantidade,
  kUnidade,
  kNomeBasico,
  kValorLance,
  kPrecoFinal,
  kHabilitar,
  kColunas
};

// Bold label, used for the title and the "Filtrar por:" caption.
QLabel* negrito(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Read-only cell: enabled and selectable but not editable. Numbers are right-aligned.
QTableWidgetItem* celula(const QString& texto, bool numero = false) {
  auto* c = new QTableWidgetItem(texto);
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return c;
}
}  // namespace

TdlgPregaoDeclaraVencedor::TdlgPregaoDeclaraVencedor(TmodVESTRA& dm, int codigoPregao,
                                                     QWidget* parent)
    : QDialog(parent), m_dm(dm), m_declaracao(dm) {
  setObjectName(QStringLiteral("dlgPregaoDeclaraVencedor"));
  setWindowTitle(QStringLiteral("Declaração de Fornecedores Habilitados"));

  auto* lblTitulo = negrito(
      QStringLiteral("Marque os fornecedores habilitados para que possam ser adjudicados"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));

  edtPregao = new QLineEdit(this);
  edtPregao->setObjectName(QStringLiteral("edtPregao"));
  edtCodigoFornecedor = new QLineEdit(this);
  edtCodigoFornecedor->setObjectName(QStringLiteral("edtCodigoFornecedor"));
  edtCodigoFornecedor->setReadOnly(true);
  edtCodigoFornecedor->setMaximumWidth(80);
  edtNomeFornecedor = new QLineEdit(this);
  edtNomeFornecedor->setObjectName(QStringLiteral("edtNomeFornecedor"));
  edtNomeFornecedor->setReadOnly(true);
  btnPesquisaFornecedor = new QPushButton(QStringLiteral("..."), this);
  btnPesquisaFornecedor->setObjectName(QStringLiteral("btnPesquisaFornecedor"));
  btnPesquisaFornecedor->setToolTip(QStringLiteral("Pesquisa de Fornecedor"));
  btnFiltrar = new QPushButton(QStringLiteral("Fil&trar"), this);
  btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
  auto* lblPregao = new QLabel(QStringLiteral("&Pregão"), this);
  lblPregao->setBuddy(edtPregao);
  auto* lblFornecedor = new QLabel(QStringLiteral("Fo&rnecedor"), this);
  // The Fornecedor mnemonic goes to the search button, because both supplier boxes are read-only.
  lblFornecedor->setBuddy(btnPesquisaFornecedor);

  auto* filtros = new QHBoxLayout;
  filtros->addWidget(negrito(QStringLiteral("Filtrar por:"), this));
  filtros->addWidget(lblPregao);
  filtros->addWidget(edtPregao);
  filtros->addWidget(lblFornecedor);
  filtros->addWidget(edtCodigoFornecedor);
  filtros->addWidget(edtNomeFornecedor, 1);
  filtros->addWidget(btnPesquisaFornecedor);
  filtros->addWidget(btnFiltrar);

  grdLances = new QTableWidget(0, kColunas, this);
  grdLances->setObjectName(QStringLiteral("grdLances"));
  grdLances->setHorizontalHeaderLabels(
      {QStringLiteral("Fornecedor"), QStringLiteral("CNPJ / CPF\nFornec."),
       QStringLiteral("Pregão"), QStringLiteral("Item"), QStringLiteral("Quantidade"),
       QStringLiteral("Unidade"), QStringLiteral("Nome Básico"), QStringLiteral("R$ Lance"),
       QStringLiteral("R$ Estimado"), QStringLiteral("Habilitar")});
  grdLances->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdLances->setSelectionMode(QAbstractItemView::SingleSelection);
  grdLances->setTabKeyNavigation(false);
  grdLances->verticalHeader()->hide();
  grdLances->verticalHeader()->setDefaultSectionSize(
      2 * grdLances->verticalHeader()->defaultSectionSize());
  // Every column fits its content except Nome Básico, which takes the remaining width.
  grdLances->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grdLances->horizontalHeader()->setSectionResizeMode(kNomeBasico, QHeaderView::Stretch);

  btnHabilitarTodos = new QPushButton(QStringLiteral("&Habilitar em Todos"), this);
  btnHabilitarTodos->setObjectName(QStringLiteral("btnHabilitarTodos"));
  btnSalvar = new QPushButton(QStringLiteral("&Salvar Habilitados"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnSalvar->setToolTip(QStringLiteral("Grava o registro de habilitação no cadastro de cada pregão"));
  btnAdjudicar = new QPushButton(QStringLiteral("A&djudicar Habilitados"), this);
  btnAdjudicar->setObjectName(QStringLiteral("btnAdjudicar"));
  btnAdjudicar->setToolTip(
      QStringLiteral("Grava a adjudicação de todos os lances dos fornecedores habilitados"));
  btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  // Auto-default is off on every button, so Enter in a line edit does not press one of them.
  for (QPushButton* b : {btnPesquisaFornecedor, btnFiltrar, btnHabilitarTodos, btnSalvar,
                         btnAdjudicar, btnFechar})
    b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnHabilitarTodos);
  botoes->addStretch();
  botoes->addWidget(btnSalvar);
  botoes->addWidget(btnAdjudicar);
  botoes->addWidget(btnFechar);

  pbProgresso = new QProgressBar(this);
  pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
  pbProgresso->setTextVisible(false);
  pbProgresso->setValue(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitulo);
  layout->addLayout(filtros);
  layout->addWidget(grdLances, 1);
  layout->addLayout(botoes);
  layout->addWidget(pbProgresso);
  resize(900, 500);

  setTabOrder(edtPregao, edtCodigoFornecedor);
  setTabOrder(edtCodigoFornecedor, edtNomeFornecedor);
  setTabOrder(edtNomeFornecedor, btnPesquisaFornecedor);
  setTabOrder(btnPesquisaFornecedor, btnFiltrar);
  setTabOrder(btnFiltrar, grdLances);
  setTabOrder(grdLances, btnHabilitarTodos);
  setTabOrder(btnHabilitarTodos, btnSalvar);
  setTabOrder(btnSalvar, btnAdjudicar);
  setTabOrder(btnAdjudicar, btnFechar);

  // The filter lets Delete clear the read-only supplier boxes (see eventFilter).
  edtCodigoFornecedor->installEventFilter(this);
  edtNomeFornecedor->installEventFilter(this);

  // The declaration object calls this before a long run. A total of 0 is raised to 1, because a Qt
  // progress bar whose minimum and maximum are both 0 shows a busy indicator instead of a value.
  m_declaracao.iniciaProgresso = [this](int total) {
    pbProgresso->setMaximum(qMax(total, 1));
    pbProgresso->setValue(0);
  };
  // Each step adds one to the bar; the end of the run sets it back to 0.
  m_declaracao.passo = [this] { pbProgresso->setValue(pbProgresso->value() + 1); };
  m_declaracao.terminaProgresso = [this] { pbProgresso->setValue(0); };

  // Each action goes through executa, so the list is redrawn after it whether it succeeded or not.
  connect(btnFiltrar, &QPushButton::clicked, this, [this] { executa([this] { filtrar(); }); });
  connect(btnPesquisaFornecedor, &QPushButton::clicked, this,
          &TdlgPregaoDeclaraVencedor::pesquisaFornecedor);
  connect(btnHabilitarTodos, &QPushButton::clicked, this,
          [this] { executa([this] { m_declaracao.habilitaTodos(); }); });
  connect(btnSalvar, &QPushButton::clicked, this,
          [this] { executa([this] { m_declaracao.salvaHabilitados(); }); });
  connect(btnAdjudicar, &QPushButton::clicked, this,
          [this] { executa([this] { m_declaracao.adjudicaHabilitados(); }); });
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  // itemChanged also fires for every setItem and setCheckState inside mostraLista; m_mostrando
  // filters those out. Only the Habilitar column is reported, and the row index matches the index
  // into linhas() because row i is filled from linhas.at(i).
  connect(grdLances, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* c) {
    if (m_mostrando || c->column() != kHabilitar) return;
    m_declaracao.marca(c->row(), c->checkState() == Qt::Checked);
  });

  // A pregão given at construction fixes the filter at once. Without one, every row is loaded
  // through le() and shown.
  if (codigoPregao > 0) {
    edtPregao->setText(QString::number(codigoPregao));
    edtPregao->setReadOnly(true);
    // Failures are reported through the data module's prompt instead of escaping the constructor.
    runGuarded(m_dm.prompt(), [this] { filtrar(); });
  } else {
    runGuarded(m_dm.prompt(), [this] {
      m_declaracao.le();
      mostraLista();
    });
  }
  edtPregao->setFocus();
}

// The wait cursor is pushed and popped around runGuarded, which reports refusals and database
// errors itself. The list is then redrawn from whatever state m_declaracao holds, even after a
// failure.
void TdlgPregaoDeclaraVencedor::executa(const std::function<void()>& acao) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  runGuarded(m_dm.prompt(), acao);
  QApplication::restoreOverrideCursor();
  mostraLista();
}

void TdlgPregaoDeclaraVencedor::filtrar() {
  // The raw texts of the pregão box and of the supplier code box are passed as they are, so an
  // empty box reaches filtra as an empty string.
  m_declaracao.filtra(edtPregao->text(), edtCodigoFornecedor->text());
  mostraLista();
}

void TdlgPregaoDeclaraVencedor::pesquisaFornecedor() {
  // Does nothing when no text search is set on the data module.
  if (!m_dm.pesquisaTexto) return;
  const PesquisaTextoResultado escolha = m_dm.pesquisaTexto(
      QStringLiteral("Pesquisa de Fornecedor"),
      {QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"),
       QStringLiteral("CODIGOFORNECEDOR")},
      QString(), QStringLiteral("FORNECEDOR"),
      {QStringLiteral("CNPJ/CPF"), QStringLiteral("Nome"), QStringLiteral("Código")});
  // Values come in the order of the field list, so index 2 is CODIGOFORNECEDOR and index 1 is
  // RAZAOSOCIAL. An empty key (search cancelled or nothing chosen) clears both boxes, which
  // removes the supplier filter.
  if (!escolha.chave.isEmpty()) {
    edtCodigoFornecedor->setText(escolha.valores.value(2).toString());
    edtNomeFornecedor->setText(escolha.valores.value(1).toString());
  } else {
    edtCodigoFornecedor->clear();
    edtNomeFornecedor->clear();
  }
}

bool TdlgPregaoDeclaraVencedor::eventFilter(QObject* objeto, QEvent* evento) {
  // Delete on either read-only supplier box clears both and is consumed, so the supplier filter
  // can be dropped without another search. Every other event goes on to QDialog.
  if ((objeto == edtCodigoFornecedor || objeto == edtNomeFornecedor) &&
      evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
    edtCodigoFornecedor->clear();
    edtNomeFornecedor->clear();
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void TdlgPregaoDeclaraVencedor::mostraLista() {
  // Stays set for the whole rebuild, so the itemChanged handler ignores the cells created here.
  m_mostrando = true;
  const int atual = grdLances->currentRow();
  const QList<LinhaHabilitacao>& linhas = m_declaracao.linhas();
  const int dec = m_dm.config.DECIMAIS;
  const int decQtd = m_dm.config.DECIMAIS_QTD;
  // Every cell is recreated on each call; QTableWidget::setItem takes ownership of the new items
  // and deletes the ones it replaces.
  grdLances->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaHabilitacao& l = linhas.at(i);
    grdLances->setItem(i, kFornecedor, celula(l.razaoSocial));
    grdLances->setItem(i, kCnpjCpf, celula(l.cnpjCpf));
    grdLances->setItem(i, kPregao, celula(QString::number(l.pregao), true));
    grdLances->setItem(i, kItem, celula(QString::number(l.item), true));
    grdLances->setItem(i, kQuantidade, celula(Formats::number(l.quantidade, decQtd), true));
    grdLances->setItem(i, kUnidade, celula(l.unidade));
    grdLances->setItem(i, kNomeBasico, celula(l.nomeBasico));
    grdLances->setItem(i, kValorLance, celula(Formats::number(l.valorLance, dec), true));
    grdLances->setItem(i, kPrecoFinal, celula(Formats::number(l.precoFinal, dec), true));
    auto* marca = new QTableWidgetItem;
    marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The mark shows habilitada() of the row as the declaration object has it now, not the
    // previous tick on screen.
    marca->setCheckState(l.habilitada() ? Qt::Checked : Qt::Unchecked);
    grdLances->setItem(i, kHabilitar, marca);
  }
  // The previous current row is kept, clamped into the new range. With 3 rows and a previous row
  // of 4 the cursor goes to row 2; with no previous row (-1) it goes to row 0.
  if (!linhas.isEmpty())
    grdLances->setCurrentCell(qBound(0, atual, int(linhas.size()) - 1), kHabilitar);
  m_mostrando = false;
  atualizaBotoes();
}

void TdlgPregaoDeclaraVencedor::atualizaBotoes() {
  // Adjudicar is enabled only while the declaration object is not empty.
  btnAdjudicar->setEnabled(!m_declaracao.vazia());
}
