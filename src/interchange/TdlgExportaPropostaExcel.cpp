/*
 * Shows a pregão and its items read-only and writes the pregão's proposal workbook into the
 * program's Proposta folder. The constructor reads the pregão and, only when its code came back
 * positive, its items. It fills the grid and keeps each item's specification and observation in
 * two lists that run parallel to the grid rows; mostraItem shows them when the current row
 * changes. Gerar builds the target path from the folder and the typed name, asks before
 * overwriting, and moves the progress bar through the Andamento callbacks while
 * PropostaExcel::Exporta writes. Abrir opens the file at that same path, and both run their work
 * through runGuarded with the data module's prompt.
 */
#include "interchange/TdlgExportaPropostaExcel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/AbreArquivo.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/TabOrder.h"
#include "interchange/PropostaExcel.h"
#include "pregao/CamposItens.h"

namespace {
// Used for display fields only: no editing, no focus. Cursor position 0 keeps the start of a long
// text in view instead of its end.
QLineEdit* somenteLeitura(QWidget* pai, const QString& nome, const QString& texto) {
  auto* e = new QLineEdit(texto, pai);
  e->setObjectName(nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setCursorPosition(0);
  return e;
}

// Tab moves focus instead of inserting a tab character, so the tab order can pass through these
// memos.
QPlainTextEdit* memoLeitura(QWidget* pai, const QString& nome) {
  auto* m = new QPlainTextEdit(pai);
  m->setObjectName(nome);
  m->setReadOnly(true);
  m->setTabChangesFocus(true);
  return m;
}
}  // namespace

// The result of LePregao is not checked. Items are read only when pg.codigo is positive, so a
// pregão with no positive code leaves every field and the grid empty.
TdlgExportaPropostaExcel::TdlgExportaPropostaExcel(TmodVESTRA& dm, int codigoPregao,
                                                   QWidget* parent)
    : QDialog(parent), m_dm(dm), m_codigoPregao(codigoPregao), m_pasta(PropostaExcel::Pasta()) {
  setObjectName(QStringLiteral("TdlgExportaPropostaExcel"));
  setWindowTitle(QStringLiteral("Exporta Proposta para o Excel"));
  PregaoDaProposta pg;
  PropostaExcel::LePregao(dm, codigoPregao, &pg);
  const QList<ItemDaPlanilha> itens =
      pg.codigo > 0 ? PropostaExcel::LeItens(dm, codigoPregao) : QList<ItemDaPlanilha>();

  auto* layout = new QVBoxLayout(this);
  auto* grpPregao = new QGroupBox(QStringLiteral("Pregão"), this);
  auto* g = new QGridLayout(grpPregao);
  // Puts the label at (linha, coluna) and its field one row below, spanning vao columns, so each
  // pair of grid rows is one band. Each band fills columns 0–4: for example Orgão spans 3 columns
  // and Secretaria starts at column 3 and spans 2.
  const auto campo = [&](int linha, int coluna, const QString& rotulo, const QString& nome,
                         const QString& valor, int vao = 1) {
    g->addWidget(new QLabel(rotulo, grpPregao), linha, coluna);
    g->addWidget(somenteLeitura(grpPregao, nome, valor), linha + 1, coluna, 1, vao);
  };
  // Brazilian formatting with a decimal comma and dot grouping. A quantity of 1234.5 with
  // DECIMAIS_QTD 2 is shown as "1.234,50".
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // A code that is not positive shows as an empty field rather than "0".
  campo(0, 0, QStringLiteral("Código"), QStringLiteral("edtCodigo"),
        pg.codigo > 0 ? QString::number(pg.codigo) : QString());
  campo(0, 1, QStringLiteral("Nº Licitação"), QStringLiteral("edtNumero"), pg.numero);
  campo(0, 2, QStringLiteral("Nº Processo"), QStringLiteral("edtProcesso"), pg.processo);
  // An invalid date or time from a missing pregão formats to an empty string.
  campo(0, 3, QStringLiteral("Data"), QStringLiteral("edtData"),
        pg.data.toString(QStringLiteral("dd/MM/yyyy")));
  campo(0, 4, QStringLiteral("Hora"), QStringLiteral("edtHora"),
        pg.hora.toString(QStringLiteral("hh:mm")));
  campo(2, 0, QStringLiteral("Orgão"), QStringLiteral("edtOrgao"), pg.orgao, 3);
  campo(2, 3, QStringLiteral("Secret./Dpto"), QStringLiteral("edtSecretaria"), pg.secretaria, 2);
  campo(4, 0, QStringLiteral("Modalidade"), QStringLiteral("edtModalidade"), pg.modalidade, 2);
  campo(4, 2, QStringLiteral("Local"), QStringLiteral("edtLocal"), pg.local, 3);
  g->addWidget(new QLabel(QStringLiteral("Objeto"), grpPregao), 6, 0);
  auto* objeto = memoLeitura(grpPregao, QStringLiteral("memObjeto"));
  objeto->setPlainText(pg.objeto);
  objeto->setFocusPolicy(Qt::NoFocus);
  // Caps the object memo at two text lines plus a 12-pixel margin; longer text scrolls.
  objeto->setMaximumHeight(objeto->fontMetrics().lineSpacing() * 2 + 12);
  g->addWidget(objeto, 7, 0, 1, 5);
  layout->addWidget(grpPregao);

  auto* paginas = new QTabWidget(this);
  paginas->setObjectName(QStringLiteral("pgcPaginas"));
  auto* pagItens = new QWidget(paginas);
  auto* li = new QVBoxLayout(pagItens);
  // Row r of the grid matches index r of m_especificacoes and m_observacoes, because the loop
  // below appends to both lists in row order.
  m_grdItens = new QTableWidget(int(itens.size()), 8, pagItens);
  m_grdItens->setObjectName(QStringLiteral("grdItens"));
  m_grdItens->setHorizontalHeaderLabels(
      {QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Unidade"),
       QStringLiteral("Nome"), QStringLiteral("Composto"), QStringLiteral("Situação"),
       QStringLiteral("Cotação"), QStringLiteral("Preço Mínimo")});
  m_grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grdItens->setTabKeyNavigation(false);
  m_grdItens->verticalHeader()->hide();
  m_grdItens->horizontalHeader()->setStretchLastSection(false);
  // Numeric cells are right-aligned; text cells keep the default alignment.
  const auto celula = [](const QString& t, bool numero = false) {
    auto* i = new QTableWidgetItem(t);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
  };
  for (int r = 0; r < itens.size(); ++r) {
    const ItemDaPlanilha& i = itens.at(r);
    m_grdItens->setItem(r, 0, celula(QString::number(i.codigo), true));
    m_grdItens->setItem(r, 1, celula(br.toString(i.quantidade, 'f', dm.config.DECIMAIS_QTD), true));
    m_grdItens->setItem(r, 2, celula(i.unidade));
    m_grdItens->setItem(r, 3, celula(i.nome));
    // Only the exact value "S" shows as Sim; anything else, an empty value included, shows as Não.
    m_grdItens->setItem(r, 4, celula(i.composto == QLatin1String("S") ? QStringLiteral("Sim")
                                                                       : QStringLiteral("Não")));
    m_grdItens->setItem(r, 5, celula(NomeSituacaoItem(i.situacao)));
    // A quote type above 1 is shown as highest discount; 1 or less is shown as lowest price.
    m_grdItens->setItem(r, 6, celula(i.tipoCotacao > 1 ? QStringLiteral("Maior desconto")
                                                       : QStringLiteral("Menor preço")));
    m_grdItens->setItem(r, 7, celula(br.toString(i.precoMinimo, 'f', dm.config.DECIMAIS), true));
    m_especificacoes << i.especificacao;
    m_observacoes << i.observacao;
  }
  m_grdItens->resizeColumnsToContents();
  // After fitting to contents, the Nome column is kept at least 320 pixels wide.
  m_grdItens->setColumnWidth(3, qMax(m_grdItens->columnWidth(3), 320));
  li->addWidget(m_grdItens, 1);
  auto* textos = new QHBoxLayout;
  auto* colEsp = new QVBoxLayout;
  m_memEspecificacao = memoLeitura(pagItens, QStringLiteral("memEspecificacao"));
  auto* lblEsp = new QLabel(QStringLiteral("E&specificação"), pagItens);
  lblEsp->setBuddy(m_memEspecificacao);
  colEsp->addWidget(lblEsp);
  colEsp->addWidget(m_memEspecificacao);
  auto* colObs = new QVBoxLayout;
  m_memObservacao = memoLeitura(pagItens, QStringLiteral("memObservacao"));
  auto* lblObs = new QLabel(QStringLiteral("O&bservação"), pagItens);
  lblObs->setBuddy(m_memObservacao);
  colObs->addWidget(lblObs);
  colObs->addWidget(m_memObservacao);
  textos->addLayout(colEsp);
  textos->addLayout(colObs);
  li->addLayout(textos);
  for (QPlainTextEdit* m : {m_memEspecificacao, m_memObservacao})
    m->setMaximumHeight(m->fontMetrics().lineSpacing() * 3 + 12);
  paginas->addTab(pagItens, QStringLiteral("&Itens"));
  layout->addWidget(paginas, 1);
  // The signal's row and column arguments are dropped; mostraItem reads the current row itself.
  connect(m_grdItens, &QTableWidget::currentCellChanged, this,
          &TdlgExportaPropostaExcel::mostraItem);

  auto* grpArquivo = new QGroupBox(QStringLiteral("Arquivo"), this);
  auto* ga = new QGridLayout(grpArquivo);
  ga->addWidget(new QLabel(QStringLiteral("Pasta"), grpArquivo), 0, 0);
  ga->addWidget(somenteLeitura(grpArquivo, QStringLiteral("edtPasta"),
                               QDir::toNativeSeparators(m_pasta)),
                0, 1, 1, 3);
  // Starts with the standard name; the ".xlsx" label beside it reflects that CaminhoExportacao
  // adds the extension.
  m_edtNome = new QLineEdit(PropostaExcel::NomePadrao(codigoPregao), grpArquivo);
  m_edtNome->setObjectName(QStringLiteral("edtNomeArquivo"));
  m_edtNome->setToolTip(QStringLiteral("O arquivo é gravado com a extensão .xlsx"));
  auto* lblNome = new QLabel(QStringLiteral("&Nome do arquivo"), grpArquivo);
  lblNome->setBuddy(m_edtNome);
  ga->addWidget(lblNome, 1, 0);
  ga->addWidget(m_edtNome, 1, 1);
  ga->addWidget(new QLabel(QStringLiteral(".xlsx"), grpArquivo), 1, 2);
  auto* btnAbrir = new QPushButton(QStringLiteral("&Abrir"), grpArquivo);
  btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
  btnAbrir->setToolTip(QStringLiteral("Abre o arquivo já gerado na planilha eletrônica"));
  auto* btnGerar = new QPushButton(QStringLiteral("&Gerar"), grpArquivo);
  btnGerar->setObjectName(QStringLiteral("btnGerar"));
  btnGerar->setToolTip(QStringLiteral("Grava a planilha de proposta do pregão"));
  auto* botoesArquivo = new QHBoxLayout;
  botoesArquivo->addWidget(btnGerar);
  botoesArquivo->addWidget(btnAbrir);
  ga->addLayout(botoesArquivo, 1, 3);
  ga->setColumnStretch(1, 1);
  layout->addWidget(grpArquivo);

  auto* rodape = new QHBoxLayout;
  m_progresso = new QProgressBar(this);
  m_progresso->setObjectName(QStringLiteral("pbProgresso"));
  m_progresso->setValue(0);
  m_progresso->setTextVisible(false);
  rodape->addWidget(m_progresso, 1);
  auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  rodape->addWidget(btnFechar);
  layout->addLayout(rodape);

  // With auto-default off, giving focus to Abrir or Fechar does not take the default role away
  // from Gerar.
  for (QPushButton* b : {btnAbrir, btnFechar}) b->setAutoDefault(false);
  btnGerar->setDefault(true);  // Enter in the file name generates
  connect(btnGerar, &QPushButton::clicked, this, &TdlgExportaPropostaExcel::btnGerarClick);
  connect(btnAbrir, &QPushButton::clicked, this, &TdlgExportaPropostaExcel::btnAbrirClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

  // Setting the first cell fires currentCellChanged, so the memos show the first item's texts as
  // the dialog opens. With no items they stay empty.
  if (!itens.isEmpty()) m_grdItens->setCurrentCell(0, 0);
  resize(940, 680);
  TabOrder::followLayout(this);
  // The standard name is selected, so typing replaces it outright.
  m_edtNome->setFocus();
  m_edtNome->selectAll();
}

// QStringList::value returns an empty string for row -1 or any row past the end, so with no
// current row both memos are cleared.
void TdlgExportaPropostaExcel::mostraItem() {
  const int r = m_grdItens->currentRow();
  m_memEspecificacao->setPlainText(m_especificacoes.value(r));
  m_memObservacao->setPlainText(m_observacoes.value(r));
}

// CaminhoExportacao throws for an empty name or a name containing a folder before anything is
// asked or written. Declining the overwrite question returns with the existing file untouched.
void TdlgExportaPropostaExcel::btnGerarClick() {
  runGuarded(m_dm.prompt(), [this] {
    const QString destino = PropostaExcel::CaminhoExportacao(m_pasta, m_edtNome->text());
    if (QFileInfo::exists(destino) &&
        !m_dm.prompt().confirm(QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?")
                                   .arg(QDir::toNativeSeparators(destino))))
      return;
    PropostaExcel::Andamento andamento;
    andamento.inicio = [this](int maximo) {
      // At least 1, because a QProgressBar whose range is 0..0 shows a busy indicator instead of a
      // fill; a pregão with no items would otherwise get one.
      m_progresso->setMaximum(qMax(1, maximo));
      m_progresso->setValue(0);
    };
    andamento.passo = [this] {
      m_progresso->setValue(m_progresso->value() + 1);
      // Repaints the bar during the write while excluding user input, so clicks cannot re-enter
      // the dialog mid-export.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so every path must restore once. On a failure the bar is reset and
    // the exception is rethrown to runGuarded.
    try {
      // Set only when Exporta returns, so ultimoArquivo() keeps the previous path after a failed
      // or cancelled attempt.
      m_ultimo = PropostaExcel::Exporta(m_dm, m_codigoPregao, m_pasta, m_edtNome->text(),
                                        andamento);
    } catch (...) {
      QApplication::restoreOverrideCursor();
      m_progresso->setValue(0);
      throw;
    }
    QApplication::restoreOverrideCursor();
    // Filled to the maximum even if fewer steps were reported.
    m_progresso->setValue(m_progresso->maximum());
    m_dm.prompt().inform(QStringLiteral("A exportação do arquivo de proposta foi concluída!"));
  });
}

void TdlgExportaPropostaExcel::btnAbrirClick() {
  runGuarded(m_dm.prompt(), [this] {
    // Uses the same path rule as Gerar, built from the name as currently typed, so it opens that
    // file and not necessarily m_ultimo.
    const QString caminho = PropostaExcel::CaminhoExportacao(m_pasta, m_edtNome->text());
    if (!QFileInfo::exists(caminho))
      throw Refusal(QStringLiteral("O arquivo não existe no local informado!"));
    // A false result from AbreArquivo becomes a Refusal naming the file in native separators.
    if (!AbreArquivo(caminho))
      throw Refusal(QStringLiteral("Nenhum programa do computador abriu a planilha \"%1\".")
                        .arg(QDir::toNativeSeparators(caminho)));
  });
}

// The dialog lives on the stack for the call and is run through the data module's ui().exec; its
// result is not used.
void TdlgExportaPropostaExcel::Executa(TmodVESTRA& dm, int codigoPregao, QWidget* parent) {
  TdlgExportaPropostaExcel dlg(dm, codigoPregao, parent);
  dm.ui().exec(dlg);
}
