/*
 * Builds the maintenance dialog for one side of the link between suppliers and representatives,
 * chosen by lado: the side's own record set is edited on a data page, beside a page listing the
 * linked records of the other side and a page of history. A CanalRepresentacao owned by the dialog
 * holds the two lists and does the linking, unlinking and maintenance of the other side. Its lists
 * are loaded when the dialog is shown and whenever their page is opened. A side bar of checkable
 * buttons switches the pages and hides the list pages while a record is being inserted, and the
 * record band follows the side's name field.
 */
#include "registers/TdlgCadastroCanal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/RecordSetModel.h"
#include "core/ui/TabOrder.h"
#include "registers/PainelCampos.h"

namespace {

// Captions and names of one side.
struct Textos {
  QString caption;
  QString objectName;
  QString campoNome;
  QString paginaCanais;
  QString botaoCanais;
  QString grade;
  QString campoGrade;
  QString tituloGrade;
  QString novo;
  QString botaoNovo;
};

// Each side's name field is the other side's grid column: the supplier dialog names its record by
// RAZAOSOCIAL and lists NOMEREPRESENTANTE, the representative dialog the reverse.
Textos textos(CanalRepresentacao::Lado lado) {
  if (lado == CanalRepresentacao::Lado::Fornecedor)
    return {QStringLiteral("Fornecedor"),        QStringLiteral("dlgFornecedor"),
            QStringLiteral("RAZAOSOCIAL"),       QStringLiteral("Representantes"),
            QStringLiteral("btnRepresentantes"), QStringLiteral("grdRepresentantes"),
            QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("Nome do Representante"),
            QStringLiteral("Novo Fornecedor"),   QStringLiteral("btnNovoFornecedor")};
  return {QStringLiteral("Representante"),      QStringLiteral("dlgRepresentante"),
          QStringLiteral("NOMEREPRESENTANTE"),  QStringLiteral("Fornecedores"),
          QStringLiteral("btnFornecedores"),    QStringLiteral("grdFornecedores"),
          QStringLiteral("RAZAOSOCIAL"),        QStringLiteral("Razão Social"),
          QStringLiteral("Novo Representante"), QStringLiteral("btnNovoRepresentante")};
}

QPushButton* botao(QWidget* parent, QLayout* layout, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

// The stretched column takes what the others leave, so every column stays in view.
QTableView* grade(QWidget* parent, const QString& name, RecordSet& rs,
                  const QList<RecordSetModel::Column>& columns, int stretched) {
  auto* g = new QTableView(parent);
  g->setObjectName(name);
  g->setAlternatingRowColors(true);
  bindGrid(g, new RecordSetModel(rs, columns, g));
  g->verticalHeader()->hide();
  // Stretched is an index into columns: 1 is the name column of the channel grid, 5 the "Objeto"
  // column of the history.
  g->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
  return g;
}

}  // namespace

TdlgCadastroCanal::TdlgCadastroCanal(TmodVESTRA& dm, CanalRepresentacao::Lado lado, QWidget* parent)
    : TdlgCadastro(dm, parent), m_canal(std::make_unique<CanalRepresentacao>(dm, lado)) {
  const Textos t = textos(lado);
  setObjectName(t.objectName);
  setCaption(t.caption);
  m_campoNome = t.campoNome;

  auto* panel = new QHBoxLayout(dataPanel());
  panel->setContentsMargins(0, 0, 0, 0);

  // Side bar: one button per page, then the new-record command.
  auto* lateral = new QWidget(dataPanel());
  lateral->setObjectName(QStringLiteral("pnlLateral"));
  auto* lateralLayout = new QVBoxLayout(lateral);
  auto* grupo = new QButtonGroup(lateral);
  const QList<QPair<QString, QString>> paginas = {
      {QStringLiteral("btnDadosCadastrais"), QStringLiteral("Dados Cadastrais")},
      {t.botaoCanais, t.paginaCanais},
      {QStringLiteral("btnHistorico"), QStringLiteral("Histórico")}};
  // Button ids 0, 1 and 2 follow the order in which the pages are added to m_paginas below, so one
  // index selects both the button and its page.
  for (int i = 0; i < paginas.size(); ++i) {
    auto* b = new QToolButton(lateral);
    b->setObjectName(paginas[i].first);
    b->setText(paginas[i].second);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grupo->addButton(b, i);
    lateralLayout->addWidget(b);
    m_botoesPagina << b;
  }
  // A click on a side button goes through mostraPagina(), which also loads that page's list.
  connect(grupo, &QButtonGroup::idClicked, this, &TdlgCadastroCanal::mostraPagina);
  lateralLayout->addStretch();
  // The new-record button sits below the stretch, at the foot of the side bar.
  connect(botao(lateral, lateralLayout, t.botaoNovo, t.novo), &QPushButton::clicked, this,
          &TdlgCadastroCanal::btnNovoClick);
  panel->addWidget(lateral);

  m_paginas = new QStackedWidget(dataPanel());
  m_paginas->setObjectName(QStringLiteral("pgcPaginas"));
  panel->addWidget(m_paginas, 1);

  m_paginaDados = new QWidget(m_paginas);
  m_paginaDados->setObjectName(QStringLiteral("tsDadosCadastrais"));
  m_paginas->addWidget(m_paginaDados);

  auto* canais = new QWidget(m_paginas);
  canais->setObjectName(QStringLiteral("ts") + t.paginaCanais);
  auto* canaisLayout = new QVBoxLayout(canais);
  m_grdCanais = grade(canais, t.grade, m_canal->canais(),
                      {{QStringLiteral("CNPJCPF"), QStringLiteral("CPF"), 120},
                       {t.campoGrade, t.tituloGrade, 280},
                       {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 150},
                       {QStringLiteral("UF"), QStringLiteral("UF"), 40}},
                      1);
  canaisLayout->addWidget(m_grdCanais, 1);
  auto* canaisBotoes = new QHBoxLayout();
  canaisLayout->addLayout(canaisBotoes);
  connect(botao(canais, canaisBotoes, QStringLiteral("btnVincular"), QStringLiteral("Vincular")),
          &QPushButton::clicked, this, &TdlgCadastroCanal::btnVincularClick);
  connect(
      botao(canais, canaisBotoes, QStringLiteral("btnDesvincular"), QStringLiteral("Desvincular")),
      &QPushButton::clicked, this, &TdlgCadastroCanal::btnDesvincularClick);
  connect(botao(canais, canaisBotoes, QStringLiteral("btnIncluir"), QStringLiteral("Incluir")),
          &QPushButton::clicked, this, &TdlgCadastroCanal::btnIncluirClick);
  connect(botao(canais, canaisBotoes, QStringLiteral("btnAlterar"), QStringLiteral("Alterar")),
          &QPushButton::clicked, this, &TdlgCadastroCanal::btnAlterarClick);
  canaisBotoes->addStretch();
  m_paginas->addWidget(canais);

  auto* historico = new QWidget(m_paginas);
  historico->setObjectName(QStringLiteral("tsHistorico"));
  auto* historicoLayout = new QVBoxLayout(historico);
  m_grdHistorico = grade(historico, QStringLiteral("grdHistorico"), m_canal->historico(),
                         {{QStringLiteral("DATAPREGAO"), QStringLiteral("Data"), 80},
                          {QStringLiteral("HORAPREGAO"), QStringLiteral("Hora"), 60},
                          {QStringLiteral("NOMESITUACAOPREGAO"), QStringLiteral("Situação"), 110},
                          {QStringLiteral("NUMEROPREGAO"), QStringLiteral("Nº Pregão"), 70},
                          {QStringLiteral("NUMEROPROCESSO"), QStringLiteral("Processo"), 80},
                          {QStringLiteral("OBJETO"), QStringLiteral("Objeto"), 250}},
                         5);
  historicoLayout->addWidget(m_grdHistorico, 1);
  auto* historicoBotoes = new QHBoxLayout();
  historicoLayout->addLayout(historicoBotoes);
  connect(
      botao(historico, historicoBotoes, QStringLiteral("btnPregoes"), QStringLiteral("Pregões")),
      &QPushButton::clicked, this, &TdlgCadastroCanal::btnPregoesClick);
  historicoBotoes->addStretch();
  m_paginas->addWidget(historico);

  // The edited record set is the data module's "cdsFornecedor" or "cdsRepresentante", by side.
  RecordSet& rs =
      dm.cds(lado == CanalRepresentacao::Lado::Fornecedor ? QStringLiteral("cdsFornecedor")
                                                          : QStringLiteral("cdsRepresentante"));
  setRecordSet(rs);
  // The record band is refreshed on a move, on a reload of the data and on an edit of the name
  // field only.
  connect(&rs, &RecordSet::currentChanged, this, &TdlgCadastroCanal::atualizaNome);
  connect(&rs, &RecordSet::dataReset, this, &TdlgCadastroCanal::atualizaNome);
  connect(&rs, &RecordSet::fieldChanged, this, [this](const QString& field) {
    if (field == m_campoNome) atualizaNome();
  });
  // The data page is shown first; atualizaPaginas() then hides the list pages if the bound record
  // set is already inserting.
  m_botoesPagina[pgDados]->setChecked(true);
  atualizaPaginas();
  atualizaNome();
}

TdlgCadastroCanal::~TdlgCadastroCanal() = default;

QList<TdlgCadastroCanal::Campo> TdlgCadastroCanal::camposComuns(const QString& captionNome,
                                                                bool ufAposCidade) const {
  // Fields are laid out two per row in this order: Código and the name, then CNPJ / CPF and
  // Endereço, and so on.
  QList<Campo> c = {{QStringLiteral("Código"), m_canal->chave(), Campo::Tipo::Codigo},
                    {captionNome, m_campoNome},
                    {QStringLiteral("CNPJ / CPF"), QStringLiteral("CNPJCPF"), Campo::Tipo::CnpjCpf},
                    {QStringLiteral("Endereço"), QStringLiteral("ENDERECO")},
                    {QStringLiteral("Número"), QStringLiteral("NUMERO")},
                    {QStringLiteral("Bairro"), QStringLiteral("BAIRRO")},
                    {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                    {QStringLiteral("CEP"), QStringLiteral("CEP"), Campo::Tipo::Cep},
                    {QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO")},
                    {QStringLiteral("Telefone 1"), QStringLiteral("TELEFONE1")},
                    {QStringLiteral("Telefone 2"), QStringLiteral("TELEFONE2")},
                    {QStringLiteral("Celular"), QStringLiteral("CELULAR")},
                    {QStringLiteral("Telefax"), QStringLiteral("TELEFAX")},
                    {QStringLiteral("E-mail"), QStringLiteral("EMAIL")},
                    {QStringLiteral("Site"), QStringLiteral("SITE")}};
  const Campo uf{QStringLiteral("UF"), QStringLiteral("UF"), Campo::Tipo::Uf};
  // With ufAposCidade, UF goes to index 7, right after Cidade (index 6) and before CEP; otherwise
  // it closes the list after Site.
  if (ufAposCidade)
    c.insert(7, uf);
  else
    c.append(uf);
  return c;
}

int TdlgCadastroCanal::montaCampos(PainelCampos& painel, int row, const QList<Campo>& campos) {
  int column = 0;
  for (const Campo& c : campos) {
    QWidget* editor = nullptr;
    switch (c.tipo) {
      // The code field is read-only.
      case Campo::Tipo::Codigo:
        editor = painel.leitura(c.caption, c.field, row, column);
        break;
      case Campo::Tipo::CnpjCpf:
      case Campo::Tipo::Cep: {
        QLineEdit* e = painel.texto(c.caption, c.field, row, column);
        // CEP takes digits only; CNPJ / CPF takes what KeyFilter's CnpjCpf kind allows.
        KeyFilter::apply(
            e, c.tipo == Campo::Tipo::Cep ? KeyFilter::Kind::Digits : KeyFilter::Kind::CnpjCpf);
        editor = e;
        break;
      }
      case Campo::Tipo::Uf:
        editor = painel.uf(row, column);
        break;
      case Campo::Tipo::Marca:
        editor = painel.marca(c.caption, c.field, row, column);
        break;
      case Campo::Tipo::Texto:
        editor = painel.texto(c.caption, c.field, row, column);
        break;
    }
    if (!c.hint.isEmpty()) editor->setToolTip(c.hint);
    // The column alternates 0, 1, 0, and the row advances after each second field.
    column = 1 - column;
    if (column == 0) ++row;
  }
  // Returns the first free row: from row 0, two fields end at column 0 of row 1 and return 1;
  // three fields stop at column 1 of row 1 and return 2, so a half-filled row is not reused.
  return column == 0 ? row : row + 1;
}

void TdlgCadastroCanal::setAbertoDoOutro(bool aberto) {
  m_abertoDoOutro = aberto;
  atualizaPaginas();
}

QVariant TdlgCadastroCanal::codigo() const {
  RecordSet* rs = recordSet();
  // No current record gives a null code, which the list loads receive as it is.
  if (!rs || rs->recNo() < 0) return QVariant();
  return rs->value(m_canal->chave());
}

int TdlgCadastroCanal::paginaAtual() const { return m_paginas->currentIndex(); }

bool TdlgCadastroCanal::paginaVisivel(int pagina) const {
  // isHidden() is asked rather than isVisible(), so the answer holds before the dialog is shown;
  // an index outside the buttons counts as not visible.
  return pagina >= 0 && pagina < m_botoesPagina.size() && !m_botoesPagina[pagina]->isHidden();
}

void TdlgCadastroCanal::mostraPagina(int pagina) {
  // A hidden page, such as the channel page during an insert, cannot be shown.
  if (!paginaVisivel(pagina)) return;
  m_botoesPagina[pagina]->setChecked(true);
  m_paginas->setCurrentIndex(pagina);
  runGuarded(dm().prompt(), [this, pagina] {
    // Only the list pages load anything; the data page shows the bound record as it is. A failed
    // load is reported by runGuarded and the page stays shown.
    if (pagina == pgCanais) m_canal->carregaCanais(codigo());
    if (pagina == pgHistorico) m_canal->carregaHistorico(codigo());
  });
}

void TdlgCadastroCanal::carregaListas() {
  runGuarded(dm().prompt(), [this] {
    m_canal->carregaCanais(codigo());
    m_canal->carregaHistorico(codigo());
  });
}

// The lists belong to a saved record; the channel page also stays hidden when this dialog
// was opened from the other side's.
void TdlgCadastroCanal::atualizaPaginas() {
  const bool inserindo = recordSet() && recordSet()->state() == RecordSet::State::Insert;
  // Hiding applies to the buttons only; the check below moves off a page whose button is gone.
  m_botoesPagina[pgCanais]->setHidden(inserindo || m_abertoDoOutro);
  m_botoesPagina[pgHistorico]->setHidden(inserindo);
  if (!paginaVisivel(m_paginas->currentIndex())) {
    m_botoesPagina[pgDados]->setChecked(true);
    m_paginas->setCurrentIndex(pgDados);
  }
}

void TdlgCadastroCanal::atualizaNome() {
  RecordSet* rs = recordSet();
  setRecordName(rs && rs->recNo() >= 0 ? rs->asString(m_campoNome) : QString());
}

void TdlgCadastroCanal::recordStateChanged(RecordSet::State) {
  atualizaPaginas();
  atualizaNome();
}

void TdlgCadastroCanal::showEvent(QShowEvent* event) {
  // The base places the dialog and sets the focus first; the lists are then loaded on every show,
  // not only the first.
  TdlgCadastro::showEvent(event);
  carregaListas();
}

void TdlgCadastroCanal::btnVincularClick() {
  // Links to the current record's code as it is when the button is clicked.
  runGuarded(dm().prompt(), [this] { m_canal->vincular(codigo()); });
}

void TdlgCadastroCanal::btnDesvincularClick() {
  runGuarded(dm().prompt(), [this] { m_canal->desvincular(); });
}

void TdlgCadastroCanal::manutencao(bool incluir) {
  runGuarded(dm().prompt(), [this, incluir] {
    // The callback lets CanalRepresentacao open the other side's dialog on the record set it hands
    // over, through abreOutro(), as an insert or an edit.
    m_canal->manutencao(codigo(), incluir,
                        [this, incluir](RecordSet& outro) { abreOutro(outro, incluir); });
  });
}

void TdlgCadastroCanal::btnIncluirClick() { manutencao(true); }

void TdlgCadastroCanal::btnAlterarClick() { manutencao(false); }

// Kept for the layout; it has never had an action.
void TdlgCadastroCanal::btnPregoesClick() {}

void TdlgCadastroCanal::btnNovoClick() {
  RecordSet& rs = *recordSet();
  // A pending edit is saved first; if the save is refused, the user stays on it and no record is
  // appended.
  if (rs.isEditing() && !saveRecord()) return;
  const bool started = runGuarded(dm().prompt(), [this, &rs] {
    rs.append();
    // The channel list is reloaded for the appended record, so it no longer shows the previous
    // record's links.
    m_canal->carregaCanais(codigo());
  });
  // The new record is typed at once, from its first field.
  if (started)
    if (QWidget* w = TabOrder::firstEditable(m_paginaDados)) w->setFocus(Qt::OtherFocusReason);
}
