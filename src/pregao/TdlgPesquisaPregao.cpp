/*
 * Lets the user choose one pregão. The search panel fills a SelecaoRegistros built from
 * PregaoBusca's list, and each change of the current pregão rereads that pregão's items into a
 * record set of this dialog's own. The items appear in a second grid with a "Registro n de m"
 * counter. Confirm, or a double click on the pregão grid, accepts only while a current pregão with
 * a code above zero exists, and the caller then reads it through codigoPregao. Fechar rejects the
 * dialog.
 */
#include "pregao/TdlgPesquisaPregao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "pregao/PainelPesquisaPregao.h"
#include "pregao/PregaoBusca.h"
#include "registers/SelecaoRegistros.h"

namespace {
// Shared setup for both grids: Tab leaves the grid instead of moving between cells, and the last
// column takes the spare width.
QTableView* lista(QWidget* parent, const QString& name, RecordSetModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  bindGrid(grid, model);
  grid->setAlternatingRowColors(true);
  grid->setTabKeyNavigation(false);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

// Fills n out to five characters with '0' through CompletaTexto.
QString cincoDigitos(int n) {
  return CompletaTexto(QString::number(n), 5, QLatin1Char('0'), QStringLiteral("L"));
}
}  // namespace

TdlgPesquisaPregao::TdlgPesquisaPregao(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("TdlgPesquisaPregao"));
  setWindowTitle(QStringLiteral("Pesquisa de Pregão"));
  m_selecao = std::make_unique<SelecaoRegistros>(dm, PregaoBusca::lista(dm, true));
  // The items are read apart from the pregão window's item record set, which may be in use.
  RecordSet& modelo = dm.cds(QStringLiteral("cdsPregaoItem"));
  // This reuses the item record set's SQL and fields, so that SQL must take the P_CODIGOORGAO and
  // P_CODIGOPREGAO parameters bound in mostraPregao.
  m_itens = std::make_unique<RecordSet>(dm.db(), QStringLiteral("qryItensPesquisaPregao"),
                                        QStringLiteral("PREGAOITEM"), modelo.selectSql(),
                                        modelo.fields());
  // Money and quantities as the settings show them.
  m_itens->field(QStringLiteral("QUANTIDADE")).displayFormat =
      Settings::displayFormat(dm.config.DECIMAIS_QTD);
  for (const char* campo : {"PRECOREFERENCIA", "PRECOFINAL"})
    m_itens->field(QString::fromLatin1(campo)).displayFormat =
        Settings::displayFormat(dm.config.DECIMAIS);

  m_pesquisa = new PainelPesquisaPregao(dm, *m_selecao, false, this);

  QList<RecordSetModel::Column> colunas;
  for (const GridColumn& c : m_selecao->list().grid)
    colunas << RecordSetModel::Column{c.field, c.caption, c.width};
  m_grdPregao = lista(this, QStringLiteral("grdPregao"),
                      new RecordSetModel(m_selecao->result(), colunas, this));

  auto* lblObjeto = new QLabel(QStringLiteral("Objeto"), this);
  m_memObjeto = new QPlainTextEdit(this);
  m_memObjeto->setObjectName(QStringLiteral("memObjeto"));
  m_memObjeto->setReadOnly(true);
  m_memObjeto->setMaximumHeight(60);
  m_memObjeto->setTabChangesFocus(true);
  lblObjeto->setBuddy(m_memObjeto);

  auto* lblItens = new QLabel(QStringLiteral("Itens do Pregão"), this);
  m_grdItens = lista(
      this, QStringLiteral("grdItens"),
      new RecordSetModel(*m_itens,
                         {{QStringLiteral("CODIGOITEM"), QStringLiteral("Código"), 60},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde."), 90},
                          {QStringLiteral("NOMEUNIDADE"), QStringLiteral("Unidade"), 90},
                          {QStringLiteral("PRECOREFERENCIA"), QStringLiteral("R$ Referência"), 110},
                          {QStringLiteral("PRECOFINAL"), QStringLiteral("R$ Final"), 100},
                          {QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), 300}},
                         this));
  lblItens->setBuddy(m_grdItens);

  auto* rodape = new QHBoxLayout;
  m_lblRegistro = new QLabel(this);
  m_lblRegistro->setObjectName(QStringLiteral("lblRegistro"));
  rodape->addWidget(m_lblRegistro);
  rodape->addStretch();
  auto* btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  for (QPushButton* b : {btnConfirmar, btnFechar}) {
    b->setAutoDefault(false);
    rodape->addWidget(b);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pesquisa);
  layout->addWidget(m_grdPregao, 2);
  layout->addWidget(lblObjeto);
  layout->addWidget(m_memObjeto);
  layout->addWidget(lblItens);
  layout->addWidget(m_grdItens, 2);
  layout->addLayout(rodape);

  connect(m_pesquisa, &PainelPesquisaPregao::pesquisaPedida, this,
          &TdlgPesquisaPregao::btnPesquisarClick);
  connect(btnConfirmar, &QPushButton::clicked, this, &TdlgPesquisaPregao::btnConfirmarClick);
  // Fechar rejects the dialog directly, with no check.
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  // A double click on a pregão confirms it just like the Confirmar button.
  connect(m_grdPregao, &QTableView::doubleClicked, this, &TdlgPesquisaPregao::btnConfirmarClick);
  RecordSet& pregoes = m_selecao->result();
  connect(&pregoes, &RecordSet::currentChanged, this, &TdlgPesquisaPregao::mostraPregao);
  connect(&pregoes, &RecordSet::dataReset, this, &TdlgPesquisaPregao::mostraPregao);
  // The counter follows both a move among the items and a reload of the items.
  connect(m_itens.get(), &RecordSet::currentChanged, this, &TdlgPesquisaPregao::atualizaContador);
  connect(m_itens.get(), &RecordSet::dataReset, this, &TdlgPesquisaPregao::atualizaContador);

  resize(760, 560);
  atualizaContador();
  m_pesquisa->campo()->setFocus();
}

TdlgPesquisaPregao::~TdlgPesquisaPregao() = default;

// 0 stands for no pregão: the result is closed or has no current row. Callers treat any value not
// above 0 as none.
int TdlgPesquisaPregao::codigoPregao() const {
  const RecordSet& rs = m_selecao->result();
  return rs.isOpen() && rs.recNo() >= 0 ? rs.value(QStringLiteral("CODIGOPREGAO")).toInt() : 0;
}

void TdlgPesquisaPregao::btnPesquisarClick() {
  runGuarded(m_dm.prompt(), [this] {
    m_pesquisa->pesquisa();
    // Focus moves to the pregão grid only when rows were found; otherwise it stays in the search
    // panel.
    if (!m_selecao->result().isEmpty()) m_grdPregao->setFocus();
  });
}

// Moving in the pregão list reads the selected pregão's items.
void TdlgPesquisaPregao::mostraPregao() {
  const int codigo = codigoPregao();
  const RecordSet& rs = m_selecao->result();
  // The memo is filled outside runGuarded. Only the item read, which reaches the database, is
  // guarded.
  m_memObjeto->setPlainText(codigo > 0 ? rs.asString(QStringLiteral("OBJETO")) : QString());
  runGuarded(m_dm.prompt(), [this, codigo] {
    // Closing first leaves the items grid empty when no pregão is current, and also when the open
    // fails.
    m_itens->close();
    if (codigo <= 0) return;
    // The items are read for the logged-in body and the selected pregão code.
    m_itens->setParam(QStringLiteral("P_CODIGOORGAO"), m_dm.login.codigoOrgao);
    m_itens->setParam(QStringLiteral("P_CODIGOPREGAO"), codigo);
    m_itens->open();
  });
  // The counter is updated even when the read was refused or failed, and then it reads zero of
  // zero.
  atualizaContador();
}

void TdlgPesquisaPregao::atualizaContador() {
  const int total = m_itens->isOpen() ? m_itens->rowCount() : 0;
  // The position is the 1-based current item, or 0 when there are no items. For example, 3 items
  // with the second one current give position 2 of a total of 3.
  const int posicao = total > 0 ? m_itens->recNo() + 1 : 0;
  m_lblRegistro->setText(QStringLiteral("Registro ") + cincoDigitos(posicao) +
                         QStringLiteral(" de ") + cincoDigitos(total));
}

void TdlgPesquisaPregao::btnConfirmarClick() {
  runGuarded(m_dm.prompt(), [this] {
    // Confirming without a current pregão is refused and the dialog stays open.
    if (codigoPregao() <= 0) throw Refusal(QStringLiteral("Não existe um pregão selecionado!"));
    accept();
  });
}
