/*
 * Builds the pregão list window. A search panel fills a SelecaoRegistros result, a grid shows that
 * result through a RecordSetModel, and a read-only memo shows the current row's OBJETO. Include
 * and Edit reopen the selection's record set on one pregão code, hand it to abreJanelaPregao, and
 * then either rerun the search and locate the new code or copy the reread row into the result.
 * Delete goes through ExcluiPregao and drops the row locally. Each button action runs inside
 * runGuarded with the data module's prompt, and refusals are thrown from inside it to stop the
 * action.
 */
#include "pregao/TbrwPregao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/access/TdlgPregaoSenha.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "interchange/TdlgExportaPropostaExcel.h"
#include "pregao/PainelPesquisaPregao.h"
#include "pregao/PregaoBusca.h"
#include "pregao/SituacaoPregao.h"
#include "pregao/TdlgPregao.h"
#include "sessao/TdlgPregaoDeclaraVencedor.h"

namespace {
// Makes a push button with the given object name and caption and with autoDefault turned off; the
// object names are how the buttons can be found by name.
QPushButton* botao(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Closes the record set when the scope ends, including when a Refusal or any other exception
// leaves Manutencao, so the maintenance record set is never left open on one pregão.
struct FechaAoSair {
  RecordSet& rs;
  ~FechaAoSair() { rs.close(); }
};
}  // namespace

TbrwPregao::TbrwPregao(TmodVESTRA& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
  setObjectName(QStringLiteral("TbrwPregao"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pregão"));
  m_selecao = std::make_unique<SelecaoRegistros>(dm, PregaoBusca::lista(dm));
  PregaoBusca::calculaSituacao(m_selecao->result());
  // This is the default window. It can be replaced after construction, because Manutencao calls it
  // only when a button is pressed.
  abreJanelaPregao = [](TmodVESTRA& d, QWidget* p) { TdlgPregao::Executa(d, p); };

  // The title shows the body's name, followed by " - " and the secretariat only when a secretariat
  // name is set.
  auto* lblTitulo =
      new QLabel(dm.login.nomeOrgao + (dm.login.nomeSecretaria.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" - ") + dm.login.nomeSecretaria),
                 this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setStyleSheet(
      QStringLiteral("background-color: #1f4e79; color: white; padding: 6px; font-weight: bold;"));

  // Search panel: field, expression, "Em partes", the period and the auctioneer filter.
  m_pesquisa = new PainelPesquisaPregao(dm, *m_selecao, true, this);

  // The grid's columns come from the selection's list definition, in its order, with its captions
  // and widths.
  QList<RecordSetModel::Column> columns;
  for (const GridColumn& c : m_selecao->list().grid)
    columns << RecordSetModel::Column{c.field, c.caption, c.width};
  m_model = new RecordSetModel(m_selecao->result(), columns, this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("grdPregao"));
  bindGrid(m_grid, m_model);
  m_grid->setAlternatingRowColors(true);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  // A section of -1 clears the sort indicator, so no column shows as sorted until a header is
  // clicked.
  m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  m_grid->setSortingEnabled(true);

  auto* lblObjeto = new QLabel(QStringLiteral("Objeto"), this);
  m_memObjeto = new QPlainTextEdit(this);
  m_memObjeto->setObjectName(QStringLiteral("memObjeto"));
  m_memObjeto->setReadOnly(true);
  m_memObjeto->setMaximumHeight(70);
  m_memObjeto->setTabChangesFocus(true);
  lblObjeto->setBuddy(m_memObjeto);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("pnlBotoes"));
  auto* row = new QHBoxLayout(bottom);
  row->addWidget(new QLabel(QStringLiteral("Registros"), bottom));
  m_lblRegistros = new QLabel(bottom);
  m_lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
  row->addWidget(m_lblRegistros);
  row->addStretch();
  auto* btnProposta = botao(bottom, QStringLiteral("btnProposta"), QStringLiteral("Propo&sta"));
  auto* btnHabilitacao =
      botao(bottom, QStringLiteral("btnHabilitacao"), QStringLiteral("&Habilitação"));
  auto* btnIncluir = botao(bottom, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
  auto* btnEditar = botao(bottom, QStringLiteral("btnEditar"), QStringLiteral("&Editar"));
  auto* btnExcluir = botao(bottom, QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir"));
  auto* btnFechar = botao(bottom, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
  for (QPushButton* b : {btnProposta, btnHabilitacao, btnIncluir, btnEditar, btnExcluir, btnFechar})
    row->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(lblTitulo);
  layout->addWidget(m_pesquisa);
  layout->addWidget(m_grid, 1);
  layout->addWidget(lblObjeto);
  layout->addWidget(m_memObjeto);
  layout->addWidget(bottom);

  connect(m_pesquisa, &PainelPesquisaPregao::pesquisaPedida, this, &TbrwPregao::btnPesquisarClick);
  connect(btnIncluir, &QPushButton::clicked, this, &TbrwPregao::btnIncluirClick);
  connect(btnEditar, &QPushButton::clicked, this, &TbrwPregao::btnEditarClick);
  connect(btnExcluir, &QPushButton::clicked, this, &TbrwPregao::btnExcluirClick);
  connect(btnFechar, &QPushButton::clicked, this, &TbrwPregao::btnFecharClick);
  connect(btnProposta, &QPushButton::clicked, this, &TbrwPregao::btnPropostaClick);
  connect(btnHabilitacao, &QPushButton::clicked, this, &TbrwPregao::btnHabilitacaoClick);
  // A double click on a row does the same as the Editar button.
  connect(m_grid, &QTableView::doubleClicked, this, &TbrwPregao::btnEditarClick);
  // The object memo follows a move of the current row, a reload of the data and a change in a
  // row's values.
  connect(&m_selecao->result(), &RecordSet::currentChanged, this, &TbrwPregao::mostraObjeto);
  connect(&m_selecao->result(), &RecordSet::dataReset, this, &TbrwPregao::mostraObjeto);
  connect(&m_selecao->result(), &RecordSet::rowChanged, this, &TbrwPregao::mostraObjeto);

  atualizaContador();
  m_pesquisa->campo()->setFocus();
}

TbrwPregao::~TbrwPregao() = default;

void TbrwPregao::atualizaContador() {
  // Before any search the counter shows zero, even if the result already holds rows. The count is
  // zero-padded to five digits, so 42 rows show as 00042.
  const int rows = m_selecao->searched() ? m_selecao->result().rowCount() : 0;
  m_lblRegistros->setText(QStringLiteral("%1").arg(rows, 5, 10, QLatin1Char('0')));
}

void TbrwPregao::mostraObjeto() {
  const RecordSet& rs = m_selecao->result();
  // The memo is empty when the result is closed or has no current row (recNo below 0).
  m_memObjeto->setPlainText(rs.isOpen() && rs.recNo() >= 0 ? rs.asString(QStringLiteral("OBJETO"))
                                                           : QString());
}

void TbrwPregao::btnPesquisarClick() {
  runGuarded(m_dm.prompt(), [this] {
    m_pesquisa->pesquisa();
    atualizaContador();
  });
}

// botao 1 creates a pregão, so it needs no selected row and no access check, and it loads code 0.
// Buttons 2 and 3 first require a row, take its key and confirm access to that pregão.
void TbrwPregao::Manutencao(int botao) {
  runGuarded(m_dm.prompt(), [this, botao] {
    if (botao != 1) m_selecao->requireRows();
    const int codigo = botao == 1 ? 0 : m_selecao->currentKey().toInt();
    if (botao != 1) TdlgPregaoSenha::ConfereAcessoPregao(m_dm, m_dm.login.codigoOrgao, codigo);
    if (botao == 3) {
      // The row is taken before ExcluiPregao runs, so the local removal hits the row that was
      // current when the button was pressed. The search is not rerun.
      const int row = m_selecao->result().recNo();
      if (ExcluiPregao(m_dm, codigo)) {
        m_selecao->result().removeRowLocal(row);
        atualizaContador();
      }
      return;
    }
    // The window reads its pregão from this record set, reopened on the chosen code. For Edit, an
    // empty result means the pregão no longer exists since the search was made.
    RecordSet& rs = m_selecao->recordSet();
    FechaAoSair fecha{rs};
    rs.close();
    rs.setParam(QStringLiteral("P_CODIGOORGAO"), m_dm.login.codigoOrgao);
    rs.setParam(QStringLiteral("P_CODIGOPREGAO"), codigo);
    rs.open();
    if (botao == 2 && rs.isEmpty())
      throw Refusal(QStringLiteral("O pregão selecionado não existe mais; pesquise novamente."));
    abreJanelaPregao(m_dm, this);
    // What the window saved is in the record set: a new pregão has its code, an edited one
    // its current values.
    if (!rs.isOpen() || rs.recNo() < 0 || rs.isNull(QStringLiteral("CODIGOPREGAO"))) return;
    // For Include, the search is rerun only if one was active, and then the cursor moves to the
    // new code. A list with no search stays empty.
    if (botao == 1) {
      const QVariant novo = rs.value(QStringLiteral("CODIGOPREGAO"));
      if (m_selecao->searched()) {
        m_selecao->rerun();
        m_selecao->locateKey(novo);
      }
      atualizaContador();
    } else {
      // For Edit, only the current row is replaced with the reread values; the rest of the result
      // is kept as it was.
      m_selecao->copyRefreshed(rs);
      mostraObjeto();
    }
  });
}

// Inside an MDI child window the sub-window is closed, so its frame goes too. Otherwise the widget
// closes itself, and WA_DeleteOnClose then deletes it.
void TbrwPregao::btnFecharClick() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TbrwPregao::btnPropostaClick() {
  runGuarded(m_dm.prompt(), [this] {
    // A proposal needs an active search with at least one row, and it is made for the current
    // row's pregão code.
    if (!m_selecao->searched()) throw Refusal(QStringLiteral("Não existe pesquisa ativa!"));
    if (m_selecao->result().isEmpty())
      throw Refusal(
          QStringLiteral("Não existem licitações/pregões disponíveis para gerar proposta!"));
    TdlgExportaPropostaExcel::Executa(m_dm, m_selecao->currentKey().toInt(), this);
  });
}

void TbrwPregao::btnHabilitacaoClick() {
  runGuarded(m_dm.prompt(), [this] {
    {
      // The dialog is opened with 0 as its second argument. It lives in its own scope, so it is
      // destroyed before the search is rerun.
      TdlgPregaoDeclaraVencedor habilitacao(m_dm, 0, this);
      m_dm.ui().exec(habilitacao);
    }
    // Awarded items change the situation of their pregões: the search again.
    if (m_selecao->searched()) m_selecao->rerun();
    atualizaContador();
  });
}
