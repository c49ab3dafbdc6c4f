/*
 * A modal dialog that loads one pregão's data, its credentialed suppliers, items, proposals and
 * bids from the database once, and lays them out on six stacked pages picked from the list on the
 * left. The per-item proposal and bid grids are filled by filtering the loaded lists in memory
 * each time the current row of their item grid changes. The seven memos are the texts of the
 * minutes: textos() and mostraTextos() map them to TextosAta by the order in which the memos were
 * created. m_gravados keeps the texts as last stored; Visualizar and Gerar PDF store them first,
 * and reject() compares against it. Every button action except Fechar runs through runGuarded with
 * the data module's prompt.
 */
#include "pregao/TdlgPregaoAtaAssistente.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/ReportPreview.h"
#include "core/ui/Formats.h"
#include "core/ui/TabOrder.h"
#include "pregao/ComandosRelatorio.h"
#include "pregao/TrelPregaoAta.h"
#include "registers/RegisterHooks.h"

using AtaAssistente::TextosAta;
using RelatoriosDados::Linhas;

namespace {
// Page titles in stack order. mostraPagina indexes this list by page number, so it needs one entry
// per page added in the constructor, in the order of the Pagina enum.
const QStringList kCategorias = {QStringLiteral("Dados do Pregão"),
                                 QStringLiteral("Introdução"),
                                 QStringLiteral("Credenciamento"),
                                 QStringLiteral("Propostas Escritas"),
                                 QStringLiteral("Lances do Pregão"),
                                 QStringLiteral("Encerramento")};

const QString kDescartar = QStringLiteral(
    "Os textos da ata foram alterados e só são gravados ao Visualizar ou Gerar PDF.\r"
    "Deseja fechar o assistente e descartar as alterações?");

// A column of a grid: the field, its heading, its width and, for money, the pattern.
struct Coluna {
  // Key of the value in each row map, read as Latin-1.
  const char* campo;
  QString titulo;
  int largura;
  // Empty shows the value as it is, left-aligned; any pattern also right-aligns the cell.
  QString formato = {};
};

// Clears the model, headers included, then builds one row per map and one cell per column in
// column order, none editable. The columns are recreated, so callers apply larguras after each
// fill.
void preenche(QStandardItemModel* modelo, const Linhas& linhas, const QList<Coluna>& colunas) {
  modelo->clear();
  QStringList titulos;
  for (const Coluna& c : colunas) titulos << c.titulo;
  modelo->setHorizontalHeaderLabels(titulos);
  for (const QVariantMap& r : linhas) {
    QList<QStandardItem*> linha;
    for (const Coluna& c : colunas) {
      const QVariant v = r.value(QString::fromLatin1(c.campo));
      auto* item = new QStandardItem(Formats::display(v, c.formato));
      if (!c.formato.isEmpty()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setEditable(false);
      linha << item;
    }
    modelo->appendRow(linha);
  }
}

// Widths go by position, so this takes the same column list as the preenche call it follows.
void larguras(QTableView* grade, const QList<Coluna>& colunas) {
  for (int i = 0; i < colunas.size(); ++i) grade->setColumnWidth(i, colunas.at(i).largura);
}

// Each list is built once, on the first call, and shared by reference afterwards.
const QList<Coluna>& colunasCredenciados() {
  static const QList<Coluna> c = {{"RAZAOSOCIAL", QStringLiteral("Fornecedor"), 380},
                                  {"NOMEREPRESENTANTE", QStringLiteral("Representante"), 260}};
  return c;
}
const QList<Coluna>& colunasItens() {
  // The item code stays in column 0, because doItem reads the current item's code from that
  // column.
  static const QList<Coluna> c = {{"CODIGOITEM", QStringLiteral("Item"), 36},
                                  {"NOMEBASICO", QStringLiteral("Nome Básico"), 150},
                                  {"NOMESITUACAOITEM", QStringLiteral("Situação"), 78},
                                  {"NOMETIPOCOTACAO", QStringLiteral("Cotação"), 130}};
  return c;
}
const QList<Coluna>& colunasPropostas() {
  static const QList<Coluna> c = {{"RAZAOSOCIAL", QStringLiteral("Fornecedor"), 160},
                                  {"NOMEREPRESENTANTE", QStringLiteral("Representante"), 110},
                                  {"VALORPROPOSTA", QStringLiteral("Proposta"), 85,
                                   QStringLiteral("#,##0.00")},
                                  {"NOMESITUACAO", QStringLiteral("Situação"), 100}};
  return c;
}
const QList<Coluna>& colunasLances() {
  static const QList<Coluna> c = {{"CODIGORODADA", QStringLiteral("Rodada"), 55},
                                  {"RAZAOSOCIAL", QStringLiteral("Fornecedor"), 200},
                                  {"VALORLANCE", QStringLiteral("Lance"), 85,
                                   QStringLiteral("#,##0.00")},
                                  {"NOMESITUACAO", QStringLiteral("Situação"), 110}};
  return c;
}

// Shows in the grid the rows of the item current in the item grid.
void doItem(const QTableView* itens, const Linhas& todas, QStandardItemModel* modelo,
            QTableView* grade, const QList<Coluna>& colunas) {
  // Both item grids show m_modeloItens, so the cast holds. With no current row the item is empty,
  // and the filter below keeps no rows, leaving the grid with its headings only.
  const auto* lista = static_cast<const QStandardItemModel*>(itens->model());
  const QModelIndex atual = itens->currentIndex();
  const QString item = atual.isValid() ? lista->index(atual.row(), 0).data().toString() : QString();
  Linhas linhas;
  for (const QVariantMap& r : todas)
    if (!item.isEmpty() && r.value(QStringLiteral("CODIGOITEM")).toString() == item) linhas << r;
  preenche(modelo, linhas, colunas);
  larguras(grade, colunas);
}

// A caption over the control it names; its Alt letter gives that control the focus.
QLabel* rotulo(const QString& texto, QWidget* para) {
  // The "&" letter in the text becomes the Alt shortcut that moves the focus to the buddy.
  auto* l = new QLabel(texto);
  l->setBuddy(para);
  return l;
}
}  // namespace

TdlgPregaoAtaAssistente::TdlgPregaoAtaAssistente(TmodVESTRA& dm, int codigoOrgao,
                                                 int codigoPregao, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_orgao(codigoOrgao), m_pregao(codigoPregao) {
  setObjectName(QStringLiteral("TdlgPregaoAtaAssistente"));
  setWindowTitle(QStringLiteral("Assistente de Ata"));
  setModal(true);

  auto* faixa = new QLabel(QStringLiteral("Assistente de Ata"), this);
  faixa->setObjectName(QStringLiteral("lblTitulo"));
  QFont grande = faixa->font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.4);
  faixa->setFont(grande);
  faixa->setStyleSheet(QStringLiteral("background-color: #1f4e79; color: white; padding: 6px;"));

  m_categorias = new QListWidget(this);
  m_categorias->setObjectName(QStringLiteral("lstCategorias"));
  m_categorias->addItems(kCategorias);
  // Sized to fit the caption "Propostas Escritas" plus 40 pixels for the frame and margins.
  m_categorias->setFixedWidth(m_categorias->fontMetrics().horizontalAdvance(
                                  QStringLiteral("Propostas Escritas")) +
                              40);
  auto* lblCategorias = rotulo(QStringLiteral("Pá&ginas"), m_categorias);

  m_tituloPagina = new QLabel(this);
  m_tituloPagina->setObjectName(QStringLiteral("lblPagina"));
  QFont negrito = m_tituloPagina->font();
  negrito.setBold(true);
  negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
  m_tituloPagina->setFont(negrito);
  m_tituloPagina->setStyleSheet(QStringLiteral("background-color: #dce6f1; padding: 3px;"));

  m_paginas = new QStackedWidget(this);
  m_paginas->setObjectName(QStringLiteral("pgcAta"));
  // The models exist before the pages because montaCredenciamento and novaGrade attach grids to
  // them.
  m_modeloCredenciados = new QStandardItemModel(this);
  m_modeloItens = new QStandardItemModel(this);
  m_modeloPropostas = new QStandardItemModel(this);
  m_modeloLances = new QStandardItemModel(this);
  // The pages are added in Pagina and kCategorias order. Inside them the memos are created title,
  // introduction, credentialing, proposals, bids, summary, closing, which is the order textos()
  // relies on.
  m_paginas->addWidget(montaDados());
  m_paginas->addWidget(montaIntroducao());
  m_paginas->addWidget(montaCredenciamento());
  // Both item grids share m_modeloItens, so one fill shows in both, but each has its own
  // selection, so the proposal and bid pages choose their items separately.
  m_itensPropostas = novaGrade("grdItensPropostas", m_modeloItens);
  m_propostas = novaGrade("grdPropostas", m_modeloPropostas);
  m_paginas->addWidget(montaPaginaItens("memPROPOSTAS", QStringLiteral("Texto das p&ropostas"),
                                        m_itensPropostas, QStringLiteral("Ite&ns"), m_propostas,
                                        QStringLiteral("Pr&opostas do item")));
  m_itensLances = novaGrade("grdItensLances", m_modeloItens);
  m_lances = novaGrade("grdLances", m_modeloLances);
  m_paginas->addWidget(montaPaginaItens("memLANCES", QStringLiteral("Texto dos &lances"),
                                        m_itensLances, QStringLiteral("&Itens"), m_lances,
                                        QStringLiteral("L&ances do item")));
  m_paginas->addWidget(montaEncerramento());

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(lblCategorias);
  esquerda->addWidget(m_categorias, 1);
  auto* direita = new QVBoxLayout;
  direita->addWidget(m_tituloPagina);
  direita->addWidget(m_paginas, 1);
  auto* corpo = new QHBoxLayout;
  corpo->setContentsMargins(8, 8, 8, 0);
  corpo->addLayout(esquerda);
  corpo->addLayout(direita, 1);

  // autoDefault is off so that a button does not become the dialog's default just by having the
  // focus.
  auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* importa = botao("btnImportaModelo", QStringLiteral("Importa &Modelo"),
                               QStringLiteral("Lê os textos de um arquivo de modelo (.ata)"));
  QPushButton* padroes = botao("btnTextosPadroes", QStringLiteral("&Textos Padrões"),
                               QStringLiteral("Substitui os textos pelos textos padrões do sistema"));
  QPushButton* visualizar = botao("btnVisualizar", QStringLiteral("&Visualizar"),
                                  QStringLiteral("Grava os textos e mostra a ata na tela"));
  QPushButton* pdf = botao("btnGerarPDF", QStringLiteral("Gerar &PDF"),
                           QStringLiteral("Grava os textos e gera a ata em PDF na pasta docs"));
  QPushButton* fechar = botao("btnFechar", QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha o assistente"));
  auto* botoes = new QHBoxLayout;
  botoes->setContentsMargins(8, 8, 8, 8);
  botoes->addWidget(importa);
  botoes->addWidget(padroes);
  botoes->addStretch();
  botoes->addWidget(visualizar);
  botoes->addWidget(pdf);
  botoes->addWidget(fechar);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(faixa);
  principal->addLayout(corpo, 1);
  principal->addLayout(botoes);

  // Turns a member action into a slot that runs it through runGuarded with the data module's
  // prompt.
  const auto guardado = [this](void (TdlgPregaoAtaAssistente::*acao)()) {
    return [this, acao] { runGuarded(m_dm.prompt(), [this, acao] { (this->*acao)(); }); };
  };
  connect(importa, &QPushButton::clicked, this,
          guardado(&TdlgPregaoAtaAssistente::btnImportaModeloClick));
  connect(padroes, &QPushButton::clicked, this,
          guardado(&TdlgPregaoAtaAssistente::btnTextosPadroesClick));
  connect(visualizar, &QPushButton::clicked, this,
          guardado(&TdlgPregaoAtaAssistente::btnVisualizarClick));
  connect(pdf, &QPushButton::clicked, this, guardado(&TdlgPregaoAtaAssistente::btnGerarPdfClick));
  // Fechar goes through reject(), the same path as Esc and closing the window, so every way out
  // passes the discard check.
  connect(fechar, &QPushButton::clicked, this, &TdlgPregaoAtaAssistente::reject);
  // Picking an entry in the list shows its page. mostraPagina sets the row back only when it
  // differs, so this does not loop.
  connect(m_categorias, &QListWidget::currentRowChanged, this,
          &TdlgPregaoAtaAssistente::mostraPagina);
  auto* proxima = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
  // vaiPara clamps the index, so Ctrl+PgDown on the last page and Ctrl+PgUp on the first stay
  // where they are.
  connect(proxima, &QShortcut::activated, this, [this] { vaiPara(m_paginas->currentIndex() + 1); });
  auto* anterior = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
  connect(anterior, &QShortcut::activated, this, [this] { vaiPara(m_paginas->currentIndex() - 1); });

  // Loads before the first page is shown. showEvent may later shrink the 1090×680 size to fit the
  // work area.
  carrega();
  mostraPagina(pgDados);
  resize(1090, 680);
}

TdlgPregaoAtaAssistente::~TdlgPregaoAtaAssistente() = default;

// Each memo is appended to m_memos, so the order of these calls decides which TextosAta field the
// memo holds.
QPlainTextEdit* TdlgPregaoAtaAssistente::novoMemo(const char* nome) {
  auto* m = new QPlainTextEdit(this);
  m->setObjectName(QString::fromLatin1(nome));
  m->setTabChangesFocus(true);  // Tab goes on to the next control; the texts hold no tabs
  m_memos << m;
  return m;
}

// A read-only grid that selects one whole row at a time and has no row numbers.
QTableView* TdlgPregaoAtaAssistente::novaGrade(const char* nome, QStandardItemModel* modelo) {
  auto* g = new QTableView(this);
  g->setObjectName(QString::fromLatin1(nome));
  g->setModel(modelo);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  g->verticalHeader()->hide();
  // Rows are the font height plus 6 pixels.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Read-only fields named "edt" plus the field name, which is how carrega finds them. The lambda
// captures linha by reference and moves to the next grid row on each call.
QWidget* TdlgPregaoAtaAssistente::montaDados() {
  auto* pagina = new QWidget;
  auto* grade = new QGridLayout(pagina);
  int linha = 0;
  auto campo = [&](const QString& rotulo, const QString& nome) {
    auto* e = new QLineEdit(pagina);
    e->setObjectName(nome);
    e->setReadOnly(true);
    if (!rotulo.isEmpty()) grade->addWidget(new QLabel(rotulo, pagina), linha, 0);
    grade->addWidget(e, linha++, 1);
  };
  campo(QStringLiteral("Pregão Número:"), QStringLiteral("edtNUMEROPREGAO"));
  campo(QStringLiteral("Processo: "), QStringLiteral("edtNUMEROPROCESSO"));
  auto* objeto = new QPlainTextEdit(pagina);
  objeto->setObjectName(QStringLiteral("edtOBJETO"));
  objeto->setReadOnly(true);
  objeto->setTabChangesFocus(true);
  // The object box grows to at most five text lines.
  objeto->setMaximumHeight(objeto->fontMetrics().height() * 5);
  grade->addWidget(new QLabel(QStringLiteral("Objeto:"), pagina), linha, 0, Qt::AlignTop);
  grade->addWidget(objeto, linha++, 1);
  campo(QStringLiteral("Data Pregão:"), QStringLiteral("edtDATAPREGAO"));
  campo(QStringLiteral("Hora Pregão:"), QStringLiteral("edtHORAPREGAO"));
  campo(QStringLiteral("Situação:"), QStringLiteral("edtNOMESITUACAOPREGAO"));
  campo(QStringLiteral("Orgão:"), QStringLiteral("edtNOMEORGAO"));
  // No caption, so the secretariat sits on the row under the organ.
  campo(QString(), QStringLiteral("edtNOMESECRETARIA"));
  campo(QStringLiteral("Pregoeiro:"), QStringLiteral("edtNOMEEQUIPEAPOIO"));
  campo(QStringLiteral("Local:"), QStringLiteral("edtLOCAL"));
  // The stretch on the row after the last field keeps the fields at the top of the page.
  grade->setRowStretch(linha, 1);
  return pagina;
}

QWidget* TdlgPregaoAtaAssistente::montaIntroducao() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  QPlainTextEdit* titulo = novoMemo("memTITULO");
  // The title memo grows to at most four lines; the introduction takes the rest of the page.
  titulo->setMaximumHeight(titulo->fontMetrics().height() * 4);
  QPlainTextEdit* introducao = novoMemo("memINTRODUCAO");
  v->addWidget(rotulo(QStringLiteral("Tít&ulo"), titulo));
  v->addWidget(titulo);
  v->addWidget(rotulo(QStringLiteral("Te&xto inicial"), introducao));
  v->addWidget(introducao, 1);
  return pagina;
}

QWidget* TdlgPregaoAtaAssistente::montaCredenciamento() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  QPlainTextEdit* memo = novoMemo("memCREDENCIAMENTO");
  m_credenciados = novaGrade("grdCredenciados", m_modeloCredenciados);
  v->addWidget(rotulo(QStringLiteral("Texto do &credenciamento"), memo));
  v->addWidget(memo, 1);
  v->addWidget(rotulo(QStringLiteral("Fornecedores cre&denciados"), m_credenciados));
  v->addWidget(m_credenciados, 1);
  return pagina;
}

QWidget* TdlgPregaoAtaAssistente::montaPaginaItens(const char* memo, const QString& rotuloMemo,
                                                  QTableView* itens, const QString& rotuloItens,
                                                  QTableView* linhas,
                                                  const QString& rotuloLinhas) {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  QPlainTextEdit* texto = novoMemo(memo);
  v->addWidget(rotulo(rotuloMemo, texto));
  v->addWidget(texto, 1);
  auto* grades = new QGridLayout;
  grades->addWidget(rotulo(rotuloItens, itens), 0, 0);
  grades->addWidget(rotulo(rotuloLinhas, linhas), 0, 1);
  grades->addWidget(itens, 1, 0);
  grades->addWidget(linhas, 1, 1);
  // Columns split 45 to 55 between the item grid and the rows of the current item.
  grades->setColumnStretch(0, 45);
  grades->setColumnStretch(1, 55);
  // The grids get twice the vertical share of the text above them.
  v->addLayout(grades, 2);
  return pagina;
}

QWidget* TdlgPregaoAtaAssistente::montaEncerramento() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  QPlainTextEdit* sumario = novoMemo("memSUMARIO");
  QPlainTextEdit* encerramento = novoMemo("memENCERRAMENTO");
  v->addWidget(rotulo(QStringLiteral("&Sumário"), sumario));
  v->addWidget(sumario, 1);
  v->addWidget(rotulo(QStringLiteral("Texto de &encerramento"), encerramento));
  // The closing text gets twice the summary's share of the height.
  v->addWidget(encerramento, 2);
  return pagina;
}

// Everything is read once here. The item filters only work on m_listaPropostas and m_listaLances
// and never query again.
void TdlgPregaoAtaAssistente::carrega() {
  Database& db = m_dm.db();
  m_dadosPregao = RelatoriosDados::pregao(db, m_orgao, m_pregao);
  const QVariantMap& p = m_dadosPregao;
  auto mostra = [this](const char* campo, const QString& texto) {
    // A field that is not found is skipped.
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("edt") + QString::fromLatin1(campo)))
      e->setText(texto);
  };
  for (const char* c : {"NUMEROPREGAO", "NUMEROPROCESSO", "NOMESITUACAOPREGAO", "NOMEORGAO",
                        "NOMESECRETARIA", "NOMEEQUIPEAPOIO", "LOCAL"})
    mostra(c, p.value(QString::fromLatin1(c)).toString());
  // The date goes through Formats::date; an invalid time shows an empty field, otherwise hours and
  // minutes as HH:mm.
  mostra("DATAPREGAO", Formats::date(p.value(QStringLiteral("DATAPREGAO")).toDate()));
  const QTime hora = p.value(QStringLiteral("HORAPREGAO")).toTime();
  mostra("HORAPREGAO", hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString());
  // edtOBJETO is created by montaDados, so findChild finds it.
  findChild<QPlainTextEdit*>(QStringLiteral("edtOBJETO"))
      ->setPlainText(p.value(QStringLiteral("OBJETO")).toString());

  preenche(m_modeloCredenciados, RelatoriosDados::credenciados(db, m_orgao, m_pregao),
           colunasCredenciados());
  larguras(m_credenciados, colunasCredenciados());
  m_listaItens = AtaAssistente::Itens(db, m_orgao, m_pregao);
  m_listaPropostas = AtaAssistente::Propostas(db, m_orgao, m_pregao);
  m_listaLances = AtaAssistente::Lances(db, m_orgao, m_pregao);
  preenche(m_modeloItens, m_listaItens, colunasItens());
  for (QTableView* g : {m_itensPropostas, m_itensLances}) larguras(g, colunasItens());
  // Connected after the grids got their model, which is when their selection models exist, and
  // after the first fill of the items.
  connect(m_itensPropostas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TdlgPregaoAtaAssistente::filtraPropostas);
  connect(m_itensLances->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TdlgPregaoAtaAssistente::filtraLances);
  // Setting the first item current emits currentRowChanged, which already filters. The explicit
  // calls below cover an empty item list, where no row changes, so the grids still get their
  // headings and widths.
  if (!m_listaItens.isEmpty()) {
    m_itensPropostas->setCurrentIndex(m_modeloItens->index(0, 0));
    m_itensLances->setCurrentIndex(m_modeloItens->index(0, 0));
  }
  filtraPropostas();
  filtraLances();

  // What is stored, as the memos hold it (their own line ends), to tell later changes.
  mostraTextos(AtaAssistente::LeTextos(m_dm));
  // Read back from the memos after normalising, so reject() finds no difference until the user
  // edits something.
  m_gravados = textos();
}

void TdlgPregaoAtaAssistente::filtraPropostas() {
  doItem(m_itensPropostas, m_listaPropostas, m_modeloPropostas, m_propostas, colunasPropostas());
}

void TdlgPregaoAtaAssistente::filtraLances() {
  doItem(m_itensLances, m_listaLances, m_modeloLances, m_lances, colunasLances());
}

// Memo i fills field i. There are seven memos and seven fields, in the same order.
TextosAta TdlgPregaoAtaAssistente::textos() const {
  TextosAta t;
  QString* campos[] = {&t.titulo,  &t.introducao, &t.credenciamento, &t.propostas,
                       &t.lances,  &t.sumario,    &t.encerramento};
  for (int i = 0; i < m_memos.size(); ++i) *campos[i] = m_memos.at(i)->toPlainText();
  return t;
}

void TdlgPregaoAtaAssistente::mostraTextos(const TextosAta& t) {
  const QString* campos[] = {&t.titulo, &t.introducao, &t.credenciamento, &t.propostas,
                             &t.lances, &t.sumario,    &t.encerramento};
  for (int i = 0; i < m_memos.size(); ++i) {
    // Line ends as the memo keeps them, so an unchanged text compares equal.
    QString texto = *campos[i];
    // For example "a\r\nb" becomes "a\nb" and a lone "\r" becomes "\n". The pairs are replaced
    // before the single "\r", so "\r\n" does not turn into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_memos.at(i)->setPlainText(texto);
  }
}

void TdlgPregaoAtaAssistente::mostraPagina(int pagina) {
  // Out-of-range numbers are ignored, including the -1 the list emits when it has no current row.
  if (pagina < 0 || pagina >= m_paginas->count()) return;
  m_paginas->setCurrentIndex(pagina);
  m_tituloPagina->setText(kCategorias.at(pagina));
  if (m_categorias->currentRow() != pagina) m_categorias->setCurrentRow(pagina);
}

void TdlgPregaoAtaAssistente::vaiPara(int pagina) {
  // Clamped to the pages present: with six pages, going past index 5 stays at 5 and going below 0
  // stays at 0.
  pagina = qBound(0, pagina, int(m_paginas->count()) - 1);
  // Read before the page changes, while the focus is still where the shortcut was pressed.
  const bool naLista = m_categorias->hasFocus();
  mostraPagina(pagina);
  if (naLista) return;
  // From inside a page the keyboard goes on to the first field of the page turned to.
  QWidget* primeiro = TabOrder::firstEditable(m_paginas->currentWidget());
  (primeiro ? primeiro : m_categorias)->setFocus(Qt::ShortcutFocusReason);
}

void TdlgPregaoAtaAssistente::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Sizing, placement, tab order and the offer of the standard texts happen on the first show
  // only.
  if (m_posicionada) return;
  m_posicionada = true;
  // Centred on the main window's work area, 13 pixels below its centre.
  const QRect area = RegisterHooks::clientArea ? RegisterHooks::clientArea() : QRect();
  if (area.isValid()) {
    // Shrinks to the area first, so the centring below keeps the dialog inside the area.
    resize(qMin(width(), area.width()), qMin(height(), area.height()));
    move(area.center() - QPoint(width() / 2, height() / 2) + QPoint(0, 13));
  }
  // The tab order follows the layouts built above.
  TabOrder::followLayout(this);
  m_categorias->setFocus(Qt::OtherFocusReason);
  // On the first use the standard texts are offered, over the window already shown.
  if (m_gravados.introducao.trimmed().isEmpty())
    QTimer::singleShot(0, this, [this] {
      runGuarded(m_dm.prompt(), [this] { btnTextosPadroesClick(); });
    });
}

// Nothing changes unless the user confirms. The standard texts depend on the login's sexo and on
// OrgaoTelum of the organ name. The current title is kept and every other memo is replaced;
// nothing is stored until preview or PDF.
void TdlgPregaoAtaAssistente::btnTextosPadroesClick() {
  if (!m_dm.prompt().confirm(AtaAssistente::kPerguntaTextosPadroes)) return;
  TextosAta t = AtaAssistente::TextosPadroes(
      m_dm.login.sexo,
      AtaAssistente::OrgaoTelum(m_dadosPregao.value(QStringLiteral("NOMEORGAO")).toString()));
  t.titulo = textos().titulo;
  mostraTextos(t);
}

void TdlgPregaoAtaAssistente::btnImportaModeloClick() {
  // Opens in the program folder and accepts one existing .ata file.
  QFileDialog dialogo(this, QStringLiteral("Arquivos de Ata do Vestra"), ProgramDir::path(),
                      QStringLiteral("Atas do Vestra (*.ata)"));
  dialogo.setObjectName(QStringLiteral("dlgImportaModelo"));
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  // Cancelling, or a dialog that returns no file, leaves the texts as they are.
  if (m_dm.ui().exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
  // A file that cannot be read is refused before any text is touched.
  const QStringList linhas = AtaAssistente::LeModelo(dialogo.selectedFiles().first());
  // The import starts from the current texts, so whatever ImportaModelo leaves untouched keeps
  // what was typed.
  TextosAta t = textos();
  AtaAssistente::ImportaModelo(linhas, t);
  mostraTextos(t);
}

// Stores the memos and records them as stored, so closing right afterwards does not ask.
void TdlgPregaoAtaAssistente::gravaTextos() {
  const TextosAta t = textos();
  AtaAssistente::GravaTextos(m_dm, t);
  m_gravados = t;
}

void TdlgPregaoAtaAssistente::btnVisualizarClick() {
  gravaTextos();
  // The texts are stored before the report object is created for the same organ and pregão.
  TrelPregaoAta rel(m_dm, m_orgao, m_pregao);
  ReportPreview::exec(rel, this);
}

void TdlgPregaoAtaAssistente::btnGerarPdfClick() {
  gravaTextos();
  // The PDF's path comes from the pregão code.
  const QString caminho = AtaPdf::Caminho(m_pregao);
  QString erro;
  bool gravado = false;
  // The wait cursor is restored both when generation throws and when it returns. The rethrow lets
  // the exception reach runGuarded through the guardado wrapper.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    gravado = AtaPdf::Gera(m_dm, m_orgao, m_pregao, caminho, &erro);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // On failure the error text is shown and the PDF is not opened.
  if (!gravado) {
    m_dm.prompt().error(erro);
    return;
  }
  ComandosRelatorio::abrePdf(m_dm, caminho);
}

void TdlgPregaoAtaAssistente::reject() {
  // Closes at once when the texts match the stored ones; otherwise only after the user confirms
  // kDescartar.
  if (textos() != m_gravados && !m_dm.prompt().confirm(kDescartar)) return;
  QDialog::reject();
}
