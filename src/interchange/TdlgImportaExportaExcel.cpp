/*
 * Reads registers from workbooks into in-memory tables and inserts them through ImportaCadastros,
 * one import page per Pagina value, plus an export tab that is empty. Each page owns one Controles
 * entry. That entry holds a Tabela filled by LePlanilha using the heading mapping edited in the
 * page's grid, a TabelaImportacaoModel that shows the table by reference, a footer with the
 * current row and the total, and a button that passes the table to Importa. The Itens page adds a
 * ComboTabela of pregões, filled once by carregaPregoes after every page exists. Its index picks
 * the codigo used when reading, importing and calling DefinePregao. Any change to a table must be
 * wrapped in the model's reset calls so the grid and footer follow it.
 */
#include "interchange/TdlgImportaExportaExcel.h"

#include <QAbstractTableModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Texto.h"
#include "core/access/ComboTabela.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"

using namespace ImportaCadastros;

// The grid of an in-memory table, read only.
class TabelaImportacaoModel : public QAbstractTableModel {
 public:
  // The model keeps a reference to the Tabela, not its own copy. montaPagina creates that Tabela
  // first and stores it in m_controles, so it lives as long as the dialog.
  TabelaImportacaoModel(const Tabela& tabela, QObject* parent)
      : QAbstractTableModel(parent), m_tabela(tabela) {}
  int rowCount(const QModelIndex& pai = {}) const override {
    // The table is flat, so a valid parent index has no rows or columns under it.
    return pai.isValid() ? 0 : m_tabela.linhas();
  }
  int columnCount(const QModelIndex& pai = {}) const override {
    return pai.isValid() ? 0 : int(m_tabela.def().colunas.size());
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    const Coluna& c = m_tabela.def().colunas.at(i.column());
    const QVariant v = m_tabela.linha(i.row()).at(i.column());
    // Alignment is answered for every cell, including empty ones, before the display checks.
    // Integer and Real columns are right-aligned and all other columns are left-aligned.
    if (papel == Qt::TextAlignmentRole)
      return c.tipo == Tipo::Inteiro || c.tipo == Tipo::Real
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Null or invalid values show as blank, and roles other than alignment and display get
    // nothing.
    if (papel != Qt::DisplayRole || v.isNull() || !v.isValid()) return {};
    // On pages other than Itens, a real number shows up to six optional decimals. On Itens,
    // QUANTIDADE is padded to exactly four decimals and every other real column to six. For
    // example, 1234.5 in QUANTIDADE gets the pattern #,##0.0000.
    if (c.tipo == Tipo::Real) {
      const bool quantidade = c.nome == QLatin1String("QUANTIDADE");
      const bool itens = m_tabela.def().pagina == Pagina::Itens;
      return Formats::number(v.toDouble(), !itens ? QStringLiteral("#,##0.######")
                                           : quantidade ? QStringLiteral("#,##0.0000")
                                                        : QStringLiteral("#,##0.000000"));
    }
    // Memo text is cut to 200 characters and its line breaks become spaces, so each row stays one
    // line high.
    if (c.tipo == Tipo::Memo) return v.toString().left(200).replace(QLatin1Char('\n'), u' ');
    return v.toString();
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (papel != Qt::DisplayRole) return {};
    // The vertical header numbers rows from 1, not from the 0-based model row.
    if (o == Qt::Vertical) return secao + 1;
    const Coluna& c = m_tabela.def().colunas.at(secao);
    // A column without a titulo falls back to its nome.
    return c.titulo.isEmpty() ? c.nome : c.titulo;
  }
  // While the table is being replaced, the grid shows nothing and is not refreshed.
  void comecaCarga() { beginResetModel(); }
  // Must follow comecaCarga once the table has been refilled, because it ends the reset that call
  // began.
  void terminaCarga() { endResetModel(); }
  // Used when the table has already been changed in place, with no comecaCarga before the change.
  // The empty reset makes every view reread all cells and emits modelReset, which refreshes the
  // footer.
  void recarrega() {
    beginResetModel();
    endResetModel();
  }

 private:
  const Tabela& m_tabela;
};

namespace {
// Indexed by the Pagina value, so the order must match the enum and the tab captions. Each name is
// appended to the object names of the page and its widgets.
const char* const kNomes[] = {"Fornecedores", "Grupo", "SubGrupo", "Produto", "Itens"};
}

TdlgImportaExportaExcel::TdlgImportaExportaExcel(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("TdlgImportaExportaExcel"));
  setWindowTitle(QStringLiteral("Importação / Exportação"));
  auto* layout = new QVBoxLayout(this);
  m_paginas = new QTabWidget(this);
  m_paginas->setObjectName(QStringLiteral("pgcPrincipal"));
  m_importacao = new QTabWidget(m_paginas);
  m_importacao->setObjectName(QStringLiteral("pgcImportacao"));
  m_importacao->setTabPosition(QTabWidget::South);
  const QStringList abas = {QStringLiteral("&Fornecedores"), QStringLiteral("&Grupo"),
                            QStringLiteral("&SubGrupo"), QStringLiteral("&Produto"),
                            QStringLiteral("I&tens")};
  // Pages are built in Pagina order, so tab index i, Pagina(i) and m_controles[i] always refer to
  // the same page. The currentChanged handler below depends on this.
  for (int i = 0; i < kPaginas; ++i)
    m_importacao->addTab(montaPagina(Pagina(i)), abas.at(i));
  m_paginas->addTab(m_importacao, QStringLiteral("I&mportação"));
  auto* exportacao = new QWidget(m_paginas);
  exportacao->setObjectName(QStringLiteral("tabExportacao"));
  m_paginas->addTab(exportacao, QStringLiteral("E&xportação"));
  layout->addWidget(m_paginas);

  auto* botoes = new QHBoxLayout;
  auto* fechar = new QPushButton(QStringLiteral("Fe&char"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  fechar->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(fechar);
  layout->addLayout(botoes);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

  // The page shown hands the keyboard to its file button.
  connect(m_importacao, &QTabWidget::currentChanged, this, [this](int i) {
    // Rejects -1, which means no tab is current. It also ignores changes made while the dialog is
    // hidden, such as those caused by addTab during construction.
    if (i >= 0 && i < kPaginas && isVisible()) m_controles[i].abrir->setFocus();
  });
  // Must run after the page loop, because m_licitacao only exists once the Itens page has been
  // built.
  runGuarded(m_dm.prompt(), [this] { carregaPregoes(); });
  resize(1000, 640);
  m_controles[0].abrir->setFocus();
}

TdlgImportaExportaExcel::~TdlgImportaExportaExcel() = default;

// Runs the dialog modally through the data module's ui(); the result is not used.
void TdlgImportaExportaExcel::Executa(TmodVESTRA& dm, QWidget* parent) {
  TdlgImportaExportaExcel dlg(dm, parent);
  dm.ui().exec(dlg);
}

QWidget* TdlgImportaExportaExcel::montaPagina(Pagina p) {
  const int n = int(p);
  const Definicao& def = definicao(p);
  Controles& c = m_controles[n];
  c.tabela = std::make_unique<Tabela>(p);
  const QString sufixo = QString::fromLatin1(kNomes[n]);

  auto* pagina = new QWidget(m_importacao);
  pagina->setObjectName(QStringLiteral("tab") + sufixo);
  auto* layout = new QVBoxLayout(pagina);

  auto* linhaArquivo = new QGridLayout;
  auto* lblArquivo = new QLabel(QStringLiteral("Arquivo:"), pagina);
  c.arquivo = new QLineEdit(pagina);
  c.arquivo->setObjectName(QStringLiteral("edtArquivo") + sufixo);
  c.arquivo->setReadOnly(true);
  // ClickFocus keeps the read-only path out of the Tab order.
  c.arquivo->setFocusPolicy(Qt::ClickFocus);
  lblArquivo->setBuddy(c.arquivo);
  c.abrir = new QToolButton(pagina);
  c.abrir->setObjectName(QStringLiteral("btnArquivo") + sufixo);
  c.abrir->setText(QStringLiteral("A&brir planilha..."));
  c.abrir->setToolTip(QStringLiteral("Escolher a planilha (.xls ou .xlsx) e lê-la"));
  c.abrir->setFocusPolicy(Qt::StrongFocus);
  linhaArquivo->addWidget(lblArquivo, 0, 0);
  linhaArquivo->addWidget(c.arquivo, 0, 1);
  linhaArquivo->addWidget(c.abrir, 0, 2);
  // Only the Itens page creates m_licitacao. Since Itens is the last page built, m_licitacao is
  // still null while the earlier pages are set up.
  if (p == Pagina::Itens) {
    auto* lblLicitacao = new QLabel(QStringLiteral("&Licitação:"), pagina);
    m_licitacao = new ComboTabela({QStringLiteral("Objeto"), QStringLiteral("Modal."),
                                   QStringLiteral("Número"), QStringLiteral("Abertura"),
                                   QStringLiteral("Pregão")},
                                  false, pagina);
    m_licitacao->setObjectName(QStringLiteral("cmbLicitacao"));
    m_licitacao->setMinimumContentsLength(40);
    m_licitacao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblLicitacao->setBuddy(m_licitacao);
    linhaArquivo->addWidget(lblLicitacao, 1, 0);
    linhaArquivo->addWidget(m_licitacao, 1, 1, 1, 2);
    // Choosing another pregão reapplies it to the Itens table through pregaoMudou.
    connect(m_licitacao, &QComboBox::currentIndexChanged, this, [this] { pregaoMudou(); });
  }
  linhaArquivo->setColumnStretch(1, 1);
  layout->addLayout(linhaArquivo);

  auto* corpo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  auto* lblMapa = new QLabel(QStringLiteral("Colunas da pla&nilha:"), pagina);
  // One row per mapping pair: column 0 holds the VESTRA field and column 1 the workbook heading to
  // look for.
  c.mapa = new QTableWidget(int(def.mapeamento.size()), 2, pagina);
  c.mapa->setObjectName(QStringLiteral("grdMapa") + sufixo);
  c.mapa->setHorizontalHeaderLabels({QStringLiteral("Campo VESTRA"), QStringLiteral("Referencia")});
  c.mapa->verticalHeader()->hide();
  c.mapa->setSelectionMode(QAbstractItemView::SingleSelection);
  // F2, a double click or typing edits a heading; the arrows only move.
  c.mapa->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  c.mapa->setTabKeyNavigation(false);
  for (int i = 0; i < def.mapeamento.size(); ++i) {
    auto* campo = new QTableWidgetItem(def.mapeamento.at(i).first);
    // The field name has no ItemIsEditable flag, so only the heading column can be changed.
    campo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    c.mapa->setItem(i, 0, campo);
    c.mapa->setItem(i, 1, new QTableWidgetItem(def.mapeamento.at(i).second));
  }
  c.mapa->resizeColumnsToContents();
  c.mapa->horizontalHeader()->setStretchLastSection(true);
  // Starts on the heading cell so the first key typed edits a heading.
  c.mapa->setCurrentCell(0, 1);
  c.mapa->setMinimumWidth(300);
  c.mapa->setMaximumWidth(340);
  lblMapa->setBuddy(c.mapa);
  esquerda->addWidget(lblMapa);
  esquerda->addWidget(c.mapa);
  corpo->addLayout(esquerda);

  auto* direita = new QVBoxLayout;
  auto* lblGrade = new QLabel(QStringLiteral("&Registros lidos:"), pagina);
  c.modelo = new TabelaImportacaoModel(*c.tabela, this);
  c.grade = new QTableView(pagina);
  c.grade->setObjectName(QStringLiteral("grd") + sufixo);
  c.grade->setModel(c.modelo);
  c.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  c.grade->setSelectionMode(QAbstractItemView::SingleSelection);
  c.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c.grade->setTabKeyNavigation(false);
  c.grade->verticalHeader()->setDefaultSectionSize(c.grade->fontMetrics().height() + 6);
  c.grade->horizontalHeader()->setDefaultSectionSize(110);
  lblGrade->setBuddy(c.grade);
  c.rodape = new QLabel(pagina);
  c.rodape->setObjectName(QStringLiteral("lblRodape") + sufixo);
  c.rodape->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  direita->addWidget(lblGrade);
  direita->addWidget(c.grade, 3);
  direita->addWidget(c.rodape);
  if (p == Pagina::Produto || p == Pagina::Itens) {
    auto* lblHistorico = new QLabel(QStringLiteral("&Histórico:"), pagina);
    c.historico = new QListWidget(pagina);
    c.historico->setObjectName(QStringLiteral("lstHistorico") + sufixo);
    c.historico->setUniformItemSizes(true);
    lblHistorico->setBuddy(c.historico);
    direita->addWidget(lblHistorico);
    direita->addWidget(c.historico, 1);
  }
  corpo->addLayout(direita, 1);
  layout->addLayout(corpo, 1);

  auto* linhaBotao = new QHBoxLayout;
  c.importar = new QPushButton(QLatin1Char('&') + def.botao, pagina);
  c.importar->setObjectName(QStringLiteral("btnImportar") + sufixo);
  c.importar->setAutoDefault(false);
  linhaBotao->addStretch();
  linhaBotao->addWidget(c.importar);
  layout->addLayout(linhaBotao);

  connect(c.abrir, &QToolButton::clicked, this, [this, p] { escolheArquivo(p); });
  connect(c.importar, &QPushButton::clicked, this, [this, p] { importa(p); });
  connect(c.grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, p] { atualizaRodape(p); });
  // modelReset fires after terminaCarga and recarrega, so the footer total is recounted after
  // every load.
  connect(c.modelo, &QAbstractItemModel::modelReset, this, [this, p] { atualizaRodape(p); });
  atualizaRodape(p);
  // m_licitacao is set only on the Itens page. Focus then goes from the file button to the combo
  // and on to the mapping; on every other page it goes straight to the mapping.
  setTabOrder(c.abrir, m_licitacao ? static_cast<QWidget*>(m_licitacao) : c.mapa);
  if (m_licitacao && p == Pagina::Itens) setTabOrder(m_licitacao, c.mapa);
  setTabOrder(c.mapa, c.grade);
  if (c.historico) {
    setTabOrder(c.grade, c.historico);
    setTabOrder(c.historico, c.importar);
  } else {
    setTabOrder(c.grade, c.importar);
  }
  return pagina;
}

const Tabela& TdlgImportaExportaExcel::tabela(Pagina p) const {
  return *m_controles[int(p)].tabela;
}

// Builds the mapping from the grid as it stands. A heading cell with no item yields an empty
// string, while column 0 always has an item set by montaPagina.
Mapeamento TdlgImportaExportaExcel::mapeamento(Pagina p) const {
  const QTableWidget* mapa = m_controles[int(p)].mapa;
  Mapeamento r;
  for (int i = 0; i < mapa->rowCount(); ++i)
    r.append({mapa->item(i, 0)->text(), mapa->item(i, 1) ? mapa->item(i, 1)->text() : QString()});
  return r;
}

void TdlgImportaExportaExcel::escolheArquivo(Pagina p) {
  Controles& c = m_controles[int(p)];
  // The first time, the dialog opens in the program folder; after that, in the folder of the last
  // file read.
  const QString pasta = c.arquivo->text().isEmpty() ? ProgramDir::path()
                                                    : QFileInfo(c.arquivo->text()).absolutePath();
  QFileDialog dialogo(this, QStringLiteral("Abrir planilha"), pasta,
                      QStringLiteral("Arquivos do Excel (*.xls *.xlsx);;Todos os arquivos (*)"));
  dialogo.setObjectName(QStringLiteral("dlgArquivo"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  // A cancelled dialog leaves the page's table and path as they were.
  if (m_dm.ui().exec(dialogo) != QDialog::Accepted) return;
  const QStringList escolhidos = dialogo.selectedFiles();
  if (escolhidos.isEmpty()) return;
  leArquivo(p, escolhidos.first());
}

void TdlgImportaExportaExcel::leArquivo(Pagina p, const QString& caminho) {
  Controles& c = m_controles[int(p)];
  // Only the displayed path uses native separators; LePlanilha receives the path exactly as the
  // dialog returned it.
  c.arquivo->setText(QDir::toNativeSeparators(caminho));
  // The reset begins before LePlanilha writes into the table. terminaCarga runs after runGuarded
  // returns, whether or not reading succeeded, so begin and end always stay paired.
  c.modelo->comecaCarga();
  Leitura lida;
  const bool ok = runGuarded(m_dm.prompt(), [&] {
    lida = LePlanilha(m_dm, caminho, *c.tabela, mapeamento(p), pregaoEscolhido());
  });
  c.modelo->terminaCarga();
  if (c.tabela->linhas() > 0) c.grade->selectRow(0);
  // Columns are sized to their contents and then capped at 300 pixels, so one long memo cannot
  // widen the grid past the screen.
  c.grade->resizeColumnsToContents();
  for (int i = 0; i < c.modelo->columnCount(); ++i)
    c.grade->setColumnWidth(i, qMin(c.grade->columnWidth(i), 300));
  // When reading fails, no completion message is shown.
  if (!ok) return;
  if (lida.recusadas.isEmpty()) {
    m_dm.prompt().inform(QStringLiteral("Arquivo pronto para importação!"));
    return;
  }
  QString m = QStringLiteral("Arquivo pronto para importação!\r\r"
                             "%1 linha(s) não foram lidas porque seus valores não cabem nas "
                             "colunas; corrija-as na planilha e leia-a de novo:")
                  .arg(lida.recusadas.size());
  // Only the first 10 refused lines are listed, separated by '\r'. For example, 13 refusals list
  // 10 lines and end with "... e mais 3.".
  for (int i = 0; i < qMin(10, int(lida.recusadas.size())); ++i)
    m += QLatin1Char('\r') + lida.recusadas.at(i);
  if (lida.recusadas.size() > 10)
    m += QStringLiteral("\r... e mais %1.").arg(lida.recusadas.size() - 10);
  m_dm.prompt().warn(m);
}

void TdlgImportaExportaExcel::importa(Pagina p) {
  Controles& c = m_controles[int(p)];
  // The grid is not repainted while the import runs; updates are turned back on after runGuarded
  // returns.
  c.grade->setUpdatesEnabled(false);
  QListWidget* historico = c.historico;
  runGuarded(m_dm.prompt(), [&] {
    // Only the Itens page passes a pregão; every other page passes 0.
    Importa(m_dm, *c.tabela, p == Pagina::Itens ? pregaoEscolhido() : 0,
            [historico](const QString& linha) {
              if (!historico) return;
              historico->addItem(linha);
              historico->setCurrentRow(historico->count() - 1);
            });
  });
  c.grade->setUpdatesEnabled(true);
}

int TdlgImportaExportaExcel::pregaoEscolhido() const {
  const int i = m_licitacao ? m_licitacao->currentIndex() : -1;
  // The combo rows follow the order of m_pregoes, so the index maps straight to a codigo. With no
  // combo, no selection or an index out of range, the result is 0.
  return i >= 0 && i < m_pregoes.size() ? m_pregoes.at(i).codigo : 0;
}

void TdlgImportaExportaExcel::atualizaRodape(Pagina p) {
  Controles& c = m_controles[int(p)];
  const int total = c.tabela->linhas();
  // Shows the current row counted from 1. With no current index, row() is -1, so atual is 0; qMax
  // keeps the value from going below zero.
  const int atual = total ? c.grade->currentIndex().row() + 1 : 0;
  c.rodape->setText(CompletaTexto(QString::number(qMax(atual, 0)), 7, u'0', QStringLiteral("L")) +
                    QStringLiteral(" de ") +
                    CompletaTexto(QString::number(total), 7, u'0', QStringLiteral("L")));
}

void TdlgImportaExportaExcel::carregaPregoes() {
  // m_pregoes is kept so that pregaoEscolhido can turn a combo index back into a codigo. Each row
  // shows the objeto, with spaces simplified and cut to 200 characters, then the modalidade,
  // number, date and codigo.
  m_pregoes = Pregoes(m_dm);
  QList<QStringList> linhas;
  for (const PregaoLista& p : m_pregoes)
    linhas << QStringList{p.objeto.simplified().left(200), p.modalidade, p.numero,
                          Formats::date(p.data), QString::number(p.codigo)};
  m_licitacao->carrega(linhas);
}

void TdlgImportaExportaExcel::pregaoMudou() {
  Controles& c = m_controles[int(Pagina::Itens)];
  // DefinePregao changes the Itens table in place for the new codigo, so recarrega must follow for
  // the grid to show the change.
  DefinePregao(m_dm, *c.tabela, pregaoEscolhido());
  c.modelo->recarrega();
}
