/*
 * Provides a dialog to review one procurement's audit-court tables and export them to files. The
 * constructor binds ten shared record sets of TmodVESTRA to the ChaveSimam through query
 * parameters and onNewRecord handlers, then reopens them. It refuses when no procurement row
 * exists, and otherwise builds a header and eight tabs. m_rsDaPagina maps each tab index to the
 * record set that the base dialog's save and the New/Delete buttons act on. paginaSelecionada
 * saves pending edits before switching tables. The lots tab hides rows of three detail grids by
 * the current lot. The export tab turns its check boxes into OpcoesSimam and hands them, with the
 * chosen folder, to ExportaSimam::exporta.
 */
#include "simam/TdlgSIMAM.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/CampoCalculado.h"
#include "core/db/ListasFixas.h"
#include "core/db/ProgramDir.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "core/ui/TabOrder.h"
#include "core/ui/TdlgSelecionaDiretorio.h"
#include "registers/PainelCampos.h"

namespace {
// Pages in their order on the tab bar.
enum Pagina {
  // These values must follow the addTab order and the order of m_rsDaPagina. paginaSelecionada
  // enables buttons by ranges of them.
  pgLicitacao = 0,
  pgLotes,
  pgParticipantes,
  pgMembros,
  pgComissao,
  pgPareceres,
  pgConvenios,
  pgExportar
};

// Pairs of stored code and name, given to numerada on the procurement page.
const QList<QPair<int, QString>> kTiposAvaliacao = {{1, QStringLiteral("Menor Preço")},
                                                     {2, QStringLiteral("Melhor Técnica")},
                                                     {3, QStringLiteral("Técnica e Preço")},
                                                     {4, QStringLiteral("Maior Lance ou Oferta")}};
const QList<QPair<int, QString>> kRegimes = {{1, QStringLiteral("Empreitada por Preço Global")},
                                             {2, QStringLiteral("Empreitada por Preço Unitário")},
                                             {3, QStringLiteral("Empreitada Integral")},
                                             {4, QStringLiteral("Tarefa")},
                                             {5, QStringLiteral("Execução Direta")}};
const QList<QPair<int, QString>> kClassificacoes = {
    {1, QStringLiteral("Compras e Serviços")},
    {2, QStringLiteral("Obras e Serviços de Engenharia")},
    {3, QStringLiteral("Alienação de Bens")},
    {4, QStringLiteral("Concessão de Direito Real de Uso")},
    {5, QStringLiteral("Edital de chamamento")}};
const QList<QPair<int, QString>> kTiposComissao = {{1, QStringLiteral("Especial")},
                                                   {2, QStringLiteral("Leiloeiro")},
                                                   {3, QStringLiteral("Permanente")},
                                                   {4, QStringLiteral("Pregoeiro")},
                                                   {5, QStringLiteral("Servidor Designado")}};
// Unlike the other lists, each pair here is the shown label first and the stored STLICITACAO code
// second.
const QList<QPair<QString, QString>> kSituacoes = {
    {QStringLiteral("Anulada "), QStringLiteral("A")},
    {QStringLiteral("homologada"), QStringLiteral("H")},
    {QStringLiteral("Revogada"), QStringLiteral("R")},
    {QStringLiteral("Deserta"), QStringLiteral("D")},
    {QStringLiteral("Fracassada"), QStringLiteral("F")},
    {QStringLiteral("Andamento"), QStringLiteral("T")},
    {QStringLiteral("Numero Descartado"), QStringLiteral("N")}};
// Pairs of stored code first and name second. They feed both the DSPARECER calculated name and the
// choice list on the opinions page.
const QList<QPair<QString, QString>> kTiposParecer = {
    {QStringLiteral("D"), QStringLiteral("Jurídico - Dispensa")},
    {QStringLiteral("E"), QStringLiteral("Jurídico - Edital")},
    {QStringLiteral("I"), QStringLiteral("Jurídico - Inexigibilidade")},
    {QStringLiteral("J"), QStringLiteral("Jurídico - Julgamento")},
    {QStringLiteral("O"), QStringLiteral("Jurídico - Outros")},
    {QStringLiteral("T"), QStringLiteral("Técnico")}};

// A null code gives an empty name without a lookup. Any other value is converted with toInt first.
QString nomeDe(const QList<QPair<int, QString>>& lista, const QVariant& codigo) {
  return codigo.isNull() ? QString() : ListasFixas::texto(lista, codigo.toInt());
}

// The names of the court's codes, calculated for the grids; an unknown code has no name.
void instalaNomes(TmodVESTRA& dm) {
  // Returns false when the first field already exists. The shared record sets therefore get their
  // fields and calculation handler only once, however often the dialog is opened. The record set
  // is closed before the fields are added.
  const auto acrescenta = [](RecordSet& rs, const QStringList& campos) {
    if (rs.findField(campos.first())) return false;
    rs.close();
    for (const QString& c : campos) rs.addField(campoCalculado(c, FieldType::String, 30));
    return true;
  };
  // Fills the attribution and post-nature names from two fixed lists on every calculated row.
  RecordSet& membros = dm.cds(QStringLiteral("cdsAMM_ComposicaoComissao"));
  if (acrescenta(membros, {QStringLiteral("DSATRIBUICAO"), QStringLiteral("DSNATUREZACARGO")}))
    membros.onCalcFields = [](RecordSet& r, int row) {
      r.setCalculated(row, QStringLiteral("DSATRIBUICAO"),
                      nomeDe(ListasFixas::atribuicoes(), r.value(row, QStringLiteral("TPATRIBUICAO"))));
      r.setCalculated(row, QStringLiteral("DSNATUREZACARGO"),
                      nomeDe(ListasFixas::naturezasCargo(),
                             r.value(row, QStringLiteral("CDNATUREZACARGO"))));
    };
  RecordSet& comissao = dm.cds(QStringLiteral("cdsAMM_Comissao"));
  if (acrescenta(comissao, {QStringLiteral("DSTIPOCOMISSAO")}))
    comissao.onCalcFields = [](RecordSet& r, int row) {
      r.setCalculated(row, QStringLiteral("DSTIPOCOMISSAO"),
                      nomeDe(kTiposComissao, r.value(row, QStringLiteral("CDTIPOCOMISSAO"))));
    };
  RecordSet& parecer = dm.cds(QStringLiteral("cdsAMM_Parecer"));
  if (acrescenta(parecer, {QStringLiteral("DSPARECER")}))
    parecer.onCalcFields = [](RecordSet& r, int row) {
      QString nome;
      // The loop keeps the last matching code. A null or unknown TPPARECER leaves the name empty.
      for (const auto& [codigo, texto] : kTiposParecer)
        if (codigo == r.value(row, QStringLiteral("TPPARECER")).toString()) nome = texto;
      r.setCalculated(row, QStringLiteral("DSPARECER"), nome);
    };
}

QTableView* novaGrade(QWidget* pai, const QString& nome, RecordSetModel* modelo) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  bindGrid(g, modelo);
  g->horizontalHeader()->setStretchLastSection(true);
  // Each row is the font height plus 6 pixels tall.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  g->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  g->verticalHeader()->hide();      // the rows of one lot are not numbered 1, 2, 5
  return g;
}

// Wide enough for what the columns hold; the others take the default width.
QList<RecordSetModel::Column> colunas(const QList<std::pair<QString, QString>>& lista) {
  static const QHash<QString, int> larguras = {
      {QStringLiteral("NRLOTE"), 60},       {QStringLiteral("NRITEM"), 60},
      {QStringLiteral("DSITEM"), 620},      {QStringLiteral("VLITEM"), 130},
      {QStringLiteral("TPDOCUMENTO"), 60},  {QStringLiteral("NRDOCUMENTO"), 140},
      {QStringLiteral("NRDOCUMENTOMEMBRO"), 120}, {QStringLiteral("NMPESSOA"), 380},
      {QStringLiteral("NMMEMBRO"), 380},    {QStringLiteral("DSCARGO"), 220},
      {QStringLiteral("FLCOTACAO"), 60},    {QStringLiteral("DSFORMAPAGAMENTO"), 160},
      {QStringLiteral("DSATRIBUICAO"), 160}, {QStringLiteral("DSNATUREZACARGO"), 180},
      {QStringLiteral("DSTIPOCOMISSAO"), 160}, {QStringLiteral("DSPARECER"), 220}};
  QList<RecordSetModel::Column> r;
  // A field missing from the table gets the width value() returns for a missing key, which is 0.
  for (const auto& [campo, titulo] : lista) r.append({campo, titulo, larguras.value(campo), false});
  return r;
}
}  // namespace

TdlgSIMAM::TdlgSIMAM(TmodVESTRA& dm, const ChaveSimam& chave, QWidget* parent)
    : TdlgCadastro(dm, parent),
      m_chave(chave),
      m_licitacao(dm.cds(QStringLiteral("cdsAMM_Licitacao"))) {
  setObjectName(QStringLiteral("dlgSIMAM"));
  setCaption(QStringLiteral("SIM - AM"));
  setRecordName(QStringLiteral("Licitação nº %1 de %2 - ID TCE %3")
                    .arg(chave.numero, chave.ano, chave.idPessoa));

  // This must run before the loop below opens the record sets, because acrescenta closes a record
  // set to add its fields.
  instalaNomes(dm);
  // Every table of the procurement; commissions belong to the body.
  for (const char* nome :
       {"cdsAMM_Licitacao", "cdsAMM_ReferenciaPreco", "cdsAMM_MapaPreco", "cdsAMM_Credenciado",
        "cdsAMM_Vencedor", "cdsAMM_Participacao", "cdsAMM_ComposicaoComissao", "cdsAMM_Comissao",
        "cdsAMM_Parecer", "cdsAMM_Convenio"}) {
    RecordSet& rs = dm.cds(QString::fromLatin1(nome));
    // The record set is closed so that the parameters set next take effect when it is reopened at
    // the end of the loop.
    rs.close();
    // AMM_PARECER takes IDPESSOA as an integer, so the key text is trimmed and converted. For
    // example, " 123" becomes 123, and text that is not a number becomes 0.
    const bool parecer = rs.tableName() == QStringLiteral("AMM_PARECER");
    rs.setParam(QStringLiteral("P_IDPESSOA"),
                parecer ? QVariant(chave.idPessoa.trimmed().toLongLong()) : QVariant(chave.idPessoa));
    // The commission table belongs to the body, so only IDPESSOA filters it.
    if (rs.tableName() != QStringLiteral("AMM_COMISSAO")) {
      rs.setParam(QStringLiteral("P_CDMODALIDADELICITACAO"), chave.modalidade);
      rs.setParam(QStringLiteral("P_NRANOLICITACAO"), chave.ano);
      rs.setParam(QStringLiteral("P_NRLICITACAO"), chave.numero);
    }
    // New rows of the user's own tables take the procurement's key.
    rs.onNewRecord = [this, parecer](RecordSet& r) {
      r.setValueUnchecked(QStringLiteral("IDPESSOA"),
                          parecer ? QVariant(m_chave.idPessoa.trimmed().toLongLong())
                                  : QVariant(m_chave.idPessoa));
      if (r.tableName() == QStringLiteral("AMM_COMISSAO")) return;
      r.setValueUnchecked(QStringLiteral("CDMODALIDADELICITACAO"), m_chave.modalidade);
      r.setValueUnchecked(QStringLiteral("NRANOLICITACAO"), m_chave.ano);
      r.setValueUnchecked(QStringLiteral("NRLICITACAO"), m_chave.numero);
    };
    rs.open();
    // Only the tables that have these fields get the formats: three decimals for the limits and
    // two for the item value.
    for (const char* valor : {"VLMINIMO", "VLMAXIMO"})
      if (rs.findField(QString::fromLatin1(valor)))
        rs.field(QString::fromLatin1(valor)).displayFormat = QStringLiteral("#,##0.000");
    if (rs.findField(QStringLiteral("VLITEM")))
      rs.field(QStringLiteral("VLITEM")).displayFormat = QStringLiteral("#,##0.00");
  }
  // The refusal is checked after every table has been reopened with this key. When the procurement
  // row is missing, none of the pages is built.
  if (m_licitacao.isEmpty()) throw Refusal(QStringLiteral("Pregão não encontrado!"));

  auto* corpo = new QVBoxLayout(dataPanel());
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->addWidget(montaCabecalho());
  m_paginas = new QTabWidget(dataPanel());
  m_paginas->setObjectName(QStringLiteral("pgcSIMAM"));
  m_paginas->addTab(montaLicitacao(), QStringLiteral("&Licitação"));
  m_paginas->addTab(montaLotes(), QStringLiteral("Lotes / &Itens"));
  // The same reference is used for the participants tab and for m_rsDaPagina.
  auto& participacao = dm.cds(QStringLiteral("cdsAMM_Participacao"));
  m_paginas->addTab(
      montaGrade(participacao, QStringLiteral("grdParticipantes"),
                 {{QStringLiteral("TPDOCUMENTO"), QStringLiteral("Tipo")},
                  {QStringLiteral("NRDOCUMENTO"), QStringLiteral("Documento")},
                  {QStringLiteral("NMPESSOA"), QStringLiteral("Nome")}},
                 [](PainelCampos& p) {
                   p.texto(QStringLiteral("Nome"), QStringLiteral("NMPESSOA"), 0, 0, 3);
                   p.texto(QStringLiteral("Inscr. Estadual"), QStringLiteral("NRINSCRICAOESTADUAL"), 1, 0);
                   // The UF list serves both as shown text and as stored values.
                   QVariantList ufs;
                   for (const QString& uf : ListasFixas::ufs()) ufs << uf;
                   p.lista(QStringLiteral("UF"), QStringLiteral("SGUFINSCRICAOESTADUAL"), 1, 1,
                           ListasFixas::ufs(), ufs);
                   p.texto(QStringLiteral("Certidão INSS"), QStringLiteral("NRCERTIFREGULARINSS"), 2, 0);
                   p.data(QStringLiteral("Emissão INSS"), QStringLiteral("DTCERTIFREGULARINSS"), 2, 1);
                   p.data(QStringLiteral("Validade INSS"), QStringLiteral("DTVALCERTIFREGULARINSS"), 2, 2);
                   p.texto(QStringLiteral("Certidão FGTS"), QStringLiteral("NRCERTIFREGULARFGTS"), 3, 0);
                   p.data(QStringLiteral("Emissão FGTS"), QStringLiteral("DTEMISCERTIFREGULARFGTS"), 3, 1);
                   p.data(QStringLiteral("Validade FGTS"), QStringLiteral("DTVALCERTIFREGULARFGTS"), 3, 2);
                 }),
      QStringLiteral("&Participantes"));
  m_paginas->addTab(
      montaGrade(dm.cds(QStringLiteral("cdsAMM_ComposicaoComissao")), QStringLiteral("grdMembros"),
                 {{QStringLiteral("NRDOCUMENTOMEMBRO"), QStringLiteral("CPF")},
                  {QStringLiteral("NMMEMBRO"), QStringLiteral("Membro")},
                  {QStringLiteral("DSATRIBUICAO"), QStringLiteral("Atribuição")},
                  {QStringLiteral("DSNATUREZACARGO"), QStringLiteral("Natureza do Cargo")},
                  {QStringLiteral("DSCARGO"), QStringLiteral("Cargo")}},
                 [](PainelCampos& p) {
                   p.texto(QStringLiteral("Membro"), QStringLiteral("NMMEMBRO"), 0, 0, 2);
                   p.texto(QStringLiteral("Comissão"), QStringLiteral("CDCOMISSAO"), 1, 0);
                   p.numerada(QStringLiteral("Atribuição"), QStringLiteral("TPATRIBUICAO"), 1, 1,
                              ListasFixas::atribuicoes());
                   p.numerada(QStringLiteral("Natureza do Cargo"),
                              QStringLiteral("CDNATUREZACARGO"), 2, 0,
                              ListasFixas::naturezasCargo());
                   p.texto(QStringLiteral("Cargo"), QStringLiteral("DSCARGO"), 2, 1);
                 }),
      QStringLiteral("&Membros"));
  m_paginas->addTab(
      montaGrade(dm.cds(QStringLiteral("cdsAMM_Comissao")), QStringLiteral("grdComissao"),
                 {{QStringLiteral("CDCOMISSAO"), QStringLiteral("Código")},
                  {QStringLiteral("DSTIPOCOMISSAO"), QStringLiteral("Tipo")},
                  {QStringLiteral("NRATONOMEACAO"), QStringLiteral("Ato de Nomeação")},
                  {QStringLiteral("NRANOATO"), QStringLiteral("Ano")},
                  {QStringLiteral("DTINICIOVIGENCIA"), QStringLiteral("Início")},
                  {QStringLiteral("DTFINALVIGENCIA"), QStringLiteral("Fim")}},
                 [](PainelCampos& p) {
                   // The code is only shown on the commission form, not edited there.
                   p.leitura(QStringLiteral("Código"), QStringLiteral("CDCOMISSAO"), 0, 0);
                   p.numerada(QStringLiteral("Tipo"), QStringLiteral("CDTIPOCOMISSAO"), 0, 1,
                              kTiposComissao);
                   p.texto(QStringLiteral("Ato de Nomeação"), QStringLiteral("NRATONOMEACAO"), 1, 0);
                   p.texto(QStringLiteral("Ano do Ato"), QStringLiteral("NRANOATO"), 1, 1);
                   p.data(QStringLiteral("Publicação"), QStringLiteral("DTPUBLICACAO"), 2, 0);
                   p.data(QStringLiteral("Início Vigência"), QStringLiteral("DTINICIOVIGENCIA"), 3, 0);
                   p.data(QStringLiteral("Final Vigência"), QStringLiteral("DTFINALVIGENCIA"), 3, 1);
                 }),
      QStringLiteral("C&omissão"));
  m_paginas->addTab(
      montaGrade(dm.cds(QStringLiteral("cdsAMM_Parecer")), QStringLiteral("grdPareceres"),
                 {{QStringLiteral("TPDOCUMENTO"), QStringLiteral("Tipo")},
                  {QStringLiteral("NRDOCUMENTO"), QStringLiteral("Documento")},
                  {QStringLiteral("NMPESSOA"), QStringLiteral("Nome")},
                  {QStringLiteral("DTPARECER"), QStringLiteral("Data")},
                  {QStringLiteral("DSPARECER"), QStringLiteral("Parecer")}},
                 [](PainelCampos& p) {
                   p.lista(QStringLiteral("Tipo Docto."), QStringLiteral("TPDOCUMENTO"), 0, 0,
                           {QStringLiteral("CPF"), QStringLiteral("CNPJ")},
                           {QStringLiteral("CPF"), QStringLiteral("CNPJ")});
                   p.texto(QStringLiteral("Documento"), QStringLiteral("NRDOCUMENTO"), 0, 1);
                   p.texto(QStringLiteral("Nome"), QStringLiteral("NMPESSOA"), 1, 0, 2);
                   p.data(QStringLiteral("Data"), QStringLiteral("DTPARECER"), 2, 0);
                   // Each option shows the code and name, but only the code is stored. For
                   // example, "J - Jurídico - Julgamento" stores "J".
                   QStringList textos;
                   QVariantList valores;
                   for (const auto& [codigo, texto] : kTiposParecer) {
                     textos << codigo + QStringLiteral(" - ") + texto;
                     valores << codigo;
                   }
                   p.lista(QStringLiteral("Parecer"), QStringLiteral("TPPARECER"), 2, 1, textos,
                           valores);
                 }),
      QStringLiteral("Pa&receres"));
  m_paginas->addTab(
      montaGrade(dm.cds(QStringLiteral("cdsAMM_Convenio")), QStringLiteral("grdConvenios"),
                 {{QStringLiteral("CDCONVENIOAUXILIO"), QStringLiteral("Convênio / Auxílio")}},
                 [](PainelCampos& p) {
                   p.texto(QStringLiteral("Convênio / Auxílio"), QStringLiteral("CDCONVENIOAUXILIO"),
                           0, 0);
                 }),
      QStringLiteral("Con&vênios"));
  m_paginas->addTab(montaExportar(), QStringLiteral("E&xportar"));
  corpo->addWidget(m_paginas, 1);

  // New and delete act on the table of the page shown.
  auto* linha = new QHBoxLayout;
  m_btnNovo = new QPushButton(QStringLiteral("&Novo"), dataPanel());
  m_btnNovo->setObjectName(QStringLiteral("btnNovo"));
  m_btnExcluir = new QPushButton(QStringLiteral("Excl&uir"), dataPanel());
  m_btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
  linha->addWidget(m_btnNovo);
  linha->addWidget(m_btnExcluir);
  linha->addStretch();
  corpo->addLayout(linha);
  // Both buttons run through runGuarded, the same as the other actions of the dialog.
  connect(m_btnNovo, &QPushButton::clicked, this,
          [this] { runGuarded(this->dm().prompt(), [this] { novo(); }); });
  connect(m_btnExcluir, &QPushButton::clicked, this,
          [this] { runGuarded(this->dm().prompt(), [this] { exclui(); }); });

  // The lots page edits the reference prices, the lot list. The export page maps back to the
  // procurement, so leaving export with a pending procurement edit still saves it.
  m_rsDaPagina = {&m_licitacao,
                  &dm.cds(QStringLiteral("cdsAMM_ReferenciaPreco")),
                  &participacao,
                  &dm.cds(QStringLiteral("cdsAMM_ComposicaoComissao")),
                  &dm.cds(QStringLiteral("cdsAMM_Comissao")),
                  &dm.cds(QStringLiteral("cdsAMM_Parecer")),
                  &dm.cds(QStringLiteral("cdsAMM_Convenio")),
                  &m_licitacao};
  // The first addTab already fired currentChanged before this connection existed. The explicit
  // call below therefore sets the starting record set, focus and buttons, and it must come after
  // m_rsDaPagina is filled.
  connect(m_paginas, &QTabWidget::currentChanged, this, &TdlgSIMAM::paginaSelecionada);
  setRecordSet(m_licitacao);
  paginaSelecionada(pgLicitacao);
  setMinimumSize(860, 640);
}

TdlgSIMAM::~TdlgSIMAM() {
  // m_licitacao is listed twice, so clearing it twice changes nothing.
  for (RecordSet* rs : m_rsDaPagina) rs->onNewRecord = nullptr;
}

void TdlgSIMAM::Executa(TmodVESTRA& dm, const ChaveSimam& chave, QWidget* parent) {
  // The dialog lives on the stack for the modal run. A Refusal from the constructor reaches the
  // caller before anything is shown.
  TdlgSIMAM dlg(dm, chave, parent);
  dm.ui().exec(dlg);
}

RecordSet* TdlgSIMAM::recordSetDaPagina(int indice) const {
  // Indices outside 0 to 7 give null, and callers skip their record-set work in that case.
  return indice >= 0 && indice < m_rsDaPagina.size() ? m_rsDaPagina.at(indice) : nullptr;
}

// --- layout --------------------------------------------------------------------------------

QWidget* TdlgSIMAM::montaCabecalho() {
  auto* painel = new QWidget(dataPanel());
  painel->setObjectName(QStringLiteral("pnlCabecalho"));
  // Every field in the header edits or shows the procurement row.
  PainelCampos p(painel, m_licitacao, dm().prompt());
  p.texto(QStringLiteral("ID Ori&gem"), QStringLiteral("IDORIGEM"), 0, 0);
  p.leitura(QStringLiteral("ID TCE"), QStringLiteral("IDPESSOA"), 0, 1);
  p.leitura(QStringLiteral("Ano"), QStringLiteral("NRANOLICITACAO"), 0, 2);
  p.leitura(QStringLiteral("Nº Licitação"), QStringLiteral("NRLICITACAO"), 0, 3);
  // Codes with the names of the court's tables.
  const QString modalidade =
      dm().db()
          .scalar(QStringLiteral("SELECT NMMODALIDADELICITACAO FROM AMM_MODALIDADELICITACAO "
                                 "WHERE CDMODALIDADELICITACAO = :P_CD"),
                  {{QStringLiteral("P_CD"), m_licitacao.value(QStringLiteral("CDMODALIDADELICITACAO"))}})
          .toString();
  // The nature name is found by the pair of modality and nature codes. Both names are read once,
  // so the header text stays fixed even if those codes are edited.
  const QString natureza =
      dm().db()
          .scalar(QStringLiteral("SELECT NMNATUREZAPROCEDIMENTO FROM AMM_NATUREZAPROCEDIMENTO "
                                 "WHERE CDMODALIDADELICITACAO = :P_CD AND "
                                 "CDNATUREZAPROCEDIMENTO = :P_NAT"),
                  {{QStringLiteral("P_CD"), m_licitacao.value(QStringLiteral("CDMODALIDADELICITACAO"))},
                   {QStringLiteral("P_NAT"),
                    m_licitacao.value(QStringLiteral("CDNATUREZAPROCEDIMENTO"))}})
          .toString();
  // Places a caption and a read-only value on grid row 1, at columns 2*col and 2*col+1. For
  // example, col 1 uses columns 2 and 3. The value takes no focus, so Tab passes over it.
  auto rotulo = [&](const QString& titulo, const QString& nome, const QString& texto, int col) {
    auto* t = new QLabel(titulo, painel);
    auto* v = new QLineEdit(texto, painel);
    v->setObjectName(nome);
    v->setReadOnly(true);
    v->setFocusPolicy(Qt::NoFocus);
    p.grid()->addWidget(t, 1, 2 * col);
    p.grid()->addWidget(v, 1, 2 * col + 1);
  };
  // Each box shows the stored code, " - ", then the looked-up name.
  rotulo(QStringLiteral("Modalidade"), QStringLiteral("edtModalidade"),
         m_licitacao.text(QStringLiteral("CDMODALIDADELICITACAO")) + QStringLiteral(" - ") + modalidade,
         0);
  rotulo(QStringLiteral("Natureza Proced."), QStringLiteral("edtNatureza"),
         m_licitacao.text(QStringLiteral("CDNATUREZAPROCEDIMENTO")) + QStringLiteral(" - ") + natureza,
         1);
  return painel;
}

QWidget* TdlgSIMAM::montaLicitacao() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabLicitacao"));
  auto* externo = new QVBoxLayout(pagina);
  auto* campos = new QWidget(pagina);
  externo->addWidget(campos);
  externo->addStretch();
  PainelCampos p(campos, m_licitacao, dm().prompt());
  p.data(QStringLiteral("&Data Convite"), QStringLiteral("DTCONVITE"), 0, 0);
  p.data(QStringLiteral("Data de Public. Edital no D.O."), QStringLiteral("DTPUBLICACAOEDITAL_DO"),
         0, 1);
  p.data(QStringLiteral("Data Edital"), QStringLiteral("DTPUBLICACAOEDITAL"), 0, 2);
  p.texto(QStringLiteral("Veículo Public."), QStringLiteral("DSVEICULOPUBLICACAO"), 1, 0);
  p.data(QStringLiteral("Data Edital 2"), QStringLiteral("DTPUBLICACAOEDITAL2"), 1, 1);
  p.texto(QStringLiteral("Veículo Public. 2"), QStringLiteral("DSVEICULOPUBLICACAO2"), 1, 2);
  p.data(QStringLiteral("&Abertura"), QStringLiteral("DTABERTURA"), 2, 0);
  p.data(QStringLiteral("&Julgamento"), QStringLiteral("DTJULGAMENTO"), 2, 1);
  p.numerada(QStringLiteral("Tipo de Avaliação"), QStringLiteral("CDTIPOAVALIACAO"), 3, 0,
             kTiposAvaliacao);
  p.numerada(QStringLiteral("Classificação"), QStringLiteral("CDCLASSIFICACAOOBJETO"), 3, 1,
             kClassificacoes);
  p.numerada(QStringLiteral("Regime de Execução"), QStringLiteral("CDREGIMEEXECUCAO"), 3, 2,
             kRegimes);
  // The object memo is capped at 80 pixels high so the page keeps its rows visible.
  p.memo(QStringLiteral("O&bjeto"), QStringLiteral("DSOBJETO"), 4, 0, 3)->setMaximumHeight(80);
  p.texto(QStringLiteral("Nº Convidados"), QStringLiteral("NRCONVIDADOS"), 5, 0);
  p.texto(QStringLiteral("Nº Participantes"), QStringLiteral("NRPARTICIPANTES"), 5, 1);
  p.texto(QStringLiteral("Nº Partic. Habilitados / Classificados"),
          QStringLiteral("NRPARTICIPANTESHABILITADOS"), 5, 2);
  p.texto(QStringLiteral("Valor Mínimo"), QStringLiteral("VLMINIMO"), 6, 0);
  p.texto(QStringLiteral("Valor Máximo"), QStringLiteral("VLMAXIMO"), 6, 1);
  p.texto(QStringLiteral("Cláusula de Prorrogação"), QStringLiteral("DSCLAUSULAPROR"), 7, 0, 3);
  p.radios(QStringLiteral("Situação"), QStringLiteral("STLICITACAO"), 8, 0, kSituacoes, 3);
  p.data(QStringLiteral("Data do Evento"), QStringLiteral("DTCANCELAMENTO"), 9, 0);
  p.texto(QStringLiteral("Motivação"), QStringLiteral("DSMOTIVOCANCELA"), 9, 1, 2);

  // The kind of goods or services: typed as a code or searched in the court's list.
  p.texto(QStringLiteral("Cód. Bem / Serviço"), QStringLiteral("CDBEMSERVICO"), 10, 0);
  auto* pesquisa = new QToolButton(campos);
  pesquisa->setObjectName(QStringLiteral("btnPesquisaBem"));
  pesquisa->setText(QStringLiteral("..."));
  pesquisa->setToolTip(QStringLiteral("Pesquisa de Bem / Serviço"));
  m_lblBem = new QLabel(campos);
  m_lblBem->setObjectName(QStringLiteral("lblDSBEMSERVICO"));
  auto* bem = new QHBoxLayout;
  bem->addWidget(pesquisa);
  bem->addWidget(m_lblBem, 1);
  // The search button and the name label share grid row 10 from column 2, spanning four columns.
  p.grid()->addLayout(bem, 10, 2, 1, 4);
  connect(pesquisa, &QToolButton::clicked, this,
          [this] { runGuarded(dm().prompt(), [this] { pesquisaBem(); }); });
  // The name is refreshed on any edit of CDBEMSERVICO, with a case-insensitive field match, and on
  // a data reset or a row change. The call below sets the initial text.
  connect(&m_licitacao, &RecordSet::fieldChanged, this, [this](const QString& f) {
    if (f.compare(QStringLiteral("CDBEMSERVICO"), Qt::CaseInsensitive) == 0) atualizaNomeBem();
  });
  connect(&m_licitacao, &RecordSet::dataReset, this, &TdlgSIMAM::atualizaNomeBem);
  connect(&m_licitacao, &RecordSet::currentChanged, this, &TdlgSIMAM::atualizaNomeBem);
  atualizaNomeBem();
  return pagina;
}

QWidget* TdlgSIMAM::montaLotes() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabLotes"));
  auto* layout = new QVBoxLayout(pagina);
  // The lot grid edits the reference prices, and its current row picks the lot shown in the detail
  // grids below.
  RecordSet& lotes = dm().cds(QStringLiteral("cdsAMM_ReferenciaPreco"));
  m_grdLotes = novaGrade(pagina, QStringLiteral("grdLotes"),
                         new RecordSetModel(lotes,
                                            colunas({{QStringLiteral("NRLOTE"), QStringLiteral("Lote")},
                                                     {QStringLiteral("NRITEM"), QStringLiteral("Item")},
                                                     {QStringLiteral("DSITEM"),
                                                      QStringLiteral("Descrição do Item")},
                                                     {QStringLiteral("VLITEM"), QStringLiteral("R$ Item")}}),
                                            pagina));
  layout->addWidget(m_grdLotes, 1);
  auto* sub = new QTabWidget(pagina);
  sub->setObjectName(QStringLiteral("pgcLote"));
  // Each entry gives a record set name, a grid name, a tab title and the columns for one detail
  // grid.
  const QList<std::tuple<const char*, const char*, QString, QList<std::pair<QString, QString>>>>
      detalhes = {
          {"cdsAMM_MapaPreco", "grdMapaPrecos", QStringLiteral("Mapa Preços"),
           {{QStringLiteral("TPDOCUMENTO"), QStringLiteral("Tipo")},
            {QStringLiteral("NRDOCUMENTO"), QStringLiteral("Documento")},
            {QStringLiteral("FLCOTACAO"), QStringLiteral("Cotou")},
            {QStringLiteral("VLUNITARIO"), QStringLiteral("Valor Unitário")},
            {QStringLiteral("NRQUANTIDADE"), QStringLiteral("Quantidade")},
            {QStringLiteral("DSFORMAPAGAMENTO"), QStringLiteral("Pagamento")},
            {QStringLiteral("DTVALIDADEPROPOSTA"), QStringLiteral("Validade")},
            {QStringLiteral("DTPRAZOENTREGAEXECUCAO"), QStringLiteral("Entrega")}}},
          {"cdsAMM_Credenciado", "grdCredenciados", QStringLiteral("Credenciados"),
           {{QStringLiteral("TPDOCUMENTO"), QStringLiteral("Tipo")},
            {QStringLiteral("NRDOCUMENTO"), QStringLiteral("Documento")},
            {QStringLiteral("NMPESSOA"), QStringLiteral("Nome")},
            {QStringLiteral("DTCREDENCIAMENTO"), QStringLiteral("Credenciamento")}}},
          {"cdsAMM_Vencedor", "grdVencedor", QStringLiteral("Vencedor"),
           {{QStringLiteral("TPDOCUMENTO"), QStringLiteral("Tipo")},
            {QStringLiteral("NRDOCUMENTO"), QStringLiteral("Documento")},
            {QStringLiteral("VLLICITACAO"), QStringLiteral("Valor")},
            {QStringLiteral("NRPRAZOEXECUCAO"), QStringLiteral("Prazo")},
            {QStringLiteral("DSUNIDADEMEDIDA"), QStringLiteral("Unidade")},
            {QStringLiteral("DTHOMOLOGACAO"), QStringLiteral("Homologação")}}}};
  for (const auto& [rsNome, grade, titulo, cols] : detalhes) {
    RecordSet& rs = dm().cds(QString::fromLatin1(rsNome));
    auto* g = novaGrade(sub, QString::fromLatin1(grade), new RecordSetModel(rs, colunas(cols), sub));
    m_gradesDoLote << g;
    sub->addTab(g, titulo);
    // A reset changes the detail rows, so the hidden state must be computed again.
    connect(&rs, &RecordSet::dataReset, this, &TdlgSIMAM::filtraLote);
  }
  layout->addWidget(sub, 1);
  // Moving to another lot or reloading the lots refilters all three detail grids.
  connect(&lotes, &RecordSet::currentChanged, this, &TdlgSIMAM::filtraLote);
  connect(&lotes, &RecordSet::dataReset, this, &TdlgSIMAM::filtraLote);
  filtraLote();
  return pagina;
}

QWidget* TdlgSIMAM::montaGrade(RecordSet& rs, const QString& nome,
                               const QList<std::pair<QString, QString>>& cols,
                               const std::function<void(PainelCampos&)>& campos) {
  auto* pagina = new QWidget;
  // The tab name comes from the grid name without its first three characters. For example,
  // "grdMembros" becomes "tabMembros".
  pagina->setObjectName(QStringLiteral("tab") + nome.mid(3));
  auto* layout = new QVBoxLayout(pagina);
  layout->addWidget(novaGrade(pagina, nome, new RecordSetModel(rs, colunas(cols), pagina)), 1);
  auto* form = new QWidget(pagina);
  PainelCampos p(form, rs, dm().prompt());
  // The callback places the fields of the form, which is bound to the same record set as the grid
  // above.
  campos(p);
  layout->addWidget(form);
  return pagina;
}

QWidget* TdlgSIMAM::montaExportar() {
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabExportar"));
  auto* layout = new QVBoxLayout(pagina);
  auto* grupo = new QGroupBox(QStringLiteral("Selecione os arquivos a serem exportados"), pagina);
  grupo->setObjectName(QStringLiteral("grpArquivos"));
  auto* grade = new QGridLayout(grupo);
  int n = 0;
  // Fills the group column by column, six rows each. The seventh box (n = 6) goes to row 0 of
  // column 1.
  auto marca = [&](const QString& texto, const QString& nome, bool marcada, bool habilitada) {
    auto* c = new QCheckBox(texto, grupo);
    c->setObjectName(nome);
    c->setChecked(marcada);
    c->setEnabled(habilitada);
    grade->addWidget(c, n % 6, n / 6);
    ++n;
    return c;
  };
  // This box is always checked and disabled, and it is kept in no member, so opcoes has nothing
  // for it. The two unchecked, disabled boxes further down are not kept either.
  marca(QStringLiteral("Licitações"), QStringLiteral("chkLicitacoes"), true, false);
  m_chkParticipacao = marca(QStringLiteral("Participação em Licitações"),
                            QStringLiteral("chkParticipacao"), true, true);
  m_chkMapas = marca(QStringLiteral("Mapas Comparativos de Preços"), QStringLiteral("chkMapas"),
                     true, true);
  m_chkPareceres = marca(QStringLiteral("Pareceres de Licitação"), QStringLiteral("chkPareceres"),
                         true, true);
  m_chkComposicao = marca(QStringLiteral("Composição Comissão de Licitações"),
                          QStringLiteral("chkComposicao"), true, true);
  m_chkConvenios = marca(QStringLiteral("Convênios/Auxilios/Programas Vinculados a Licitações"),
                         QStringLiteral("chkConvenios"), true, true);
  m_chkVencedores = marca(QStringLiteral("Vencedores de Licitação"),
                          QStringLiteral("chkVencedores"), true, true);
  m_chkLotes = marca(QStringLiteral("Lotes / Itens"), QStringLiteral("chkLotes"), true, true);
  marca(QStringLiteral("Licitação X Funcional Programática"), QStringLiteral("chkFuncional"),
        false, false);
  marca(QStringLiteral("Certificados de Regularidade"), QStringLiteral("chkCertificados"), false,
        false);
  // This box starts off. paginaSelecionada and acompanhaLotes turn it on only for modality 8.
  m_chkCredenciados = marca(QStringLiteral("Credenciados em Licitação"),
                            QStringLiteral("chkCredenciados"), false, false);
  connect(m_chkLotes, &QCheckBox::toggled, this, &TdlgSIMAM::acompanhaLotes);
  layout->addWidget(grupo);

  auto* pasta = new QHBoxLayout;
  auto* lblPasta = new QLabel(QStringLiteral("Pas&ta"), pagina);
  m_edtPasta = new QLineEdit(pagina);
  m_edtPasta->setObjectName(QStringLiteral("edtPasta"));
  m_edtPasta->setReadOnly(true);
  m_edtPasta->setFocusPolicy(Qt::NoFocus);
  auto* escolhe = new QToolButton(pagina);
  escolhe->setObjectName(QStringLiteral("btnPasta"));
  escolhe->setText(QStringLiteral("..."));
  escolhe->setToolTip(QStringLiteral("Escolhe a pasta onde os arquivos serão gravados"));
  // The shortcut goes to the button, because the path box is read-only and takes no focus.
  lblPasta->setBuddy(escolhe);
  pasta->addWidget(lblPasta);
  pasta->addWidget(m_edtPasta, 1);
  pasta->addWidget(escolhe);
  layout->addLayout(pasta);
  connect(escolhe, &QToolButton::clicked, this,
          [this] { runGuarded(dm().prompt(), [this] { escolhePasta(); }); });

  auto* andamento = new QHBoxLayout;
  andamento->addWidget(new QLabel(QStringLiteral("Andamento da Exportação: "), pagina));
  m_lblAndamento = new QLabel(pagina);
  m_lblAndamento->setObjectName(QStringLiteral("lblAndamento"));
  andamento->addWidget(m_lblAndamento, 1);
  layout->addLayout(andamento);

  auto* exportar = new QPushButton(QStringLiteral("&Exportar"), pagina);
  exportar->setObjectName(QStringLiteral("btnExportar"));
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(exportar);
  layout->addLayout(linha);
  layout->addStretch();
  connect(exportar, &QPushButton::clicked, this,
          [this] { runGuarded(dm().prompt(), [this] { Exportar(); }); });
  return pagina;
}

// --- behaviour -----------------------------------------------------------------------------

void TdlgSIMAM::paginaSelecionada(int indice) {
  // What was typed on the page left is saved; a refusal keeps the user there.
  RecordSet* anterior = recordSetDaPagina(m_paginaAtual);
  // A page change saves only when the table being left has an edit in progress. If saving fails,
  // the old tab is restored with signals blocked, so this slot does not run again for the restore.
  if (anterior && anterior->isEditing() && indice != m_paginaAtual) {
    if (!saveRecord()) {
      QSignalBlocker b(m_paginas);
      m_paginas->setCurrentIndex(m_paginaAtual);
      return;
    }
  }
  m_paginaAtual = indice;
  // The base dialog's save now acts on this page's table.
  if (RecordSet* rs = recordSetDaPagina(indice)) setRecordSet(*rs);
  // The focus goes into the page shown: its first field, else its first grid.
  QWidget* pagina = m_paginas->widget(indice);
  QWidget* foco = QApplication::focusWidget();
  // The focus moves only when the dialog is visible and the focus is not already inside the new
  // page. It goes to the first editable control, else to the first grid.
  if (pagina && isVisible() && !(foco && pagina->isAncestorOf(foco))) {
    QWidget* alvo = TabOrder::firstEditable(pagina);
    if (!alvo) alvo = pagina->findChild<QTableView*>();
    if (alvo) alvo->setFocus(Qt::TabFocusReason);
  }
  // New is enabled on the Comissão, Pareceres and Convênios pages (indices 4 to 6). Delete is also
  // enabled on Participantes and Membros (2 to 6). Neither is enabled on the procurement, lots or
  // export pages.
  const bool editavel = indice >= pgParticipantes && indice <= pgConvenios;
  m_btnNovo->setEnabled(indice >= pgComissao && indice <= pgConvenios);
  m_btnExcluir->setEnabled(editavel);
  if (indice == pgLicitacao || indice == pgExportar) {
    runGuarded(dm().prompt(), [this] { preparaPasta(); });
    // The credential box is set from modality 8 each time one of these pages is shown. This
    // replaces any state that acompanhaLotes left.
    const bool leilao = m_licitacao.asInt(QStringLiteral("CDMODALIDADELICITACAO")) == 8;
    m_chkCredenciados->setChecked(leilao);
    m_chkCredenciados->setEnabled(leilao);
  }
}

void TdlgSIMAM::preparaPasta() {
  // Once the user has chosen a folder, it is kept. Until then the default is recomputed from the
  // current opening date and number on each visit.
  if (m_pastaEscolhida) return;
  // The folder is cleared first, so if pastaPadrao throws, m_pasta stays empty and Exportar
  // refuses.
  m_pasta.clear();
  m_edtPasta->clear();
  m_pasta = ExportaSimam::pastaPadrao(m_licitacao.value(QStringLiteral("DTABERTURA")).toDate(),
                                      m_licitacao.asString(QStringLiteral("NRLICITACAO")));
  m_edtPasta->setText(QDir::toNativeSeparators(m_pasta));
}

void TdlgSIMAM::escolhePasta() {
  const QString escolhida = TdlgSelecionaDiretorio::seleciona(dm().ui(), m_pasta, this);
  // An empty result means the choice was cancelled, and the previous folder is kept.
  if (escolhida.isEmpty()) return;
  m_pasta = escolhida;
  m_pastaEscolhida = true;
  m_edtPasta->setText(QDir::toNativeSeparators(m_pasta));
}

void TdlgSIMAM::acompanhaLotes(bool marcado) {
  // The price maps and winners follow the lots box. For modality 8 the credentials follow it too,
  // both checked and enabled.
  QList<QCheckBox*> seguem = {m_chkMapas, m_chkVencedores};
  if (m_licitacao.asInt(QStringLiteral("CDMODALIDADELICITACAO")) == 8) seguem << m_chkCredenciados;
  for (QCheckBox* c : seguem) {
    c->setChecked(marcado);
    c->setEnabled(marcado);
  }
}

OpcoesSimam TdlgSIMAM::opcoes() const {
  OpcoesSimam o;
  o.lotesItens = m_chkLotes->isChecked();
  o.mapas = m_chkMapas->isChecked();
  o.vencedores = m_chkVencedores->isChecked();
  o.credenciados = m_chkCredenciados->isChecked();
  o.participacao = m_chkParticipacao->isChecked();
  o.pareceres = m_chkPareceres->isChecked();
  o.composicao = m_chkComposicao->isChecked();
  o.convenios = m_chkConvenios->isChecked();
  return o;
}

void TdlgSIMAM::Exportar() {
  // Only a pending edit of the procurement row is saved here. If that save fails, nothing is
  // exported.
  if (m_licitacao.isEditing() && !saveRecord()) return;
  // With no folder, the refusal message names the default path built from the opening date and
  // number.
  if (m_pasta.isEmpty())
    throw Refusal(ExportaSimam::mensagemPasta(QDir::toNativeSeparators(ExportaSimam::caminhoPadrao(
        m_licitacao.value(QStringLiteral("DTABERTURA")).toDate(),
        m_licitacao.asString(QStringLiteral("NRLICITACAO"))))));
  m_lblAndamento->clear();
  // The callback shows each progress text, and repaint draws it at once instead of waiting for the
  // event loop.
  ExportaSimam::exporta(dm().db(), m_chave, m_pasta, opcoes(), [this](const QString& texto) {
    m_lblAndamento->setText(texto);
    m_lblAndamento->repaint();
  });
  dm().prompt().inform(QStringLiteral("Processo de exportação concluído!"));
}

void TdlgSIMAM::filtraLote() {
  // Signals can arrive while montaLotes is still building, before the lot grid exists.
  if (!m_grdLotes) return;
  RecordSet& lotes = dm().cds(QStringLiteral("cdsAMM_ReferenciaPreco"));
  // With no current lot the value is null, so every detail row is hidden.
  const QVariant lote = lotes.recNo() >= 0 ? lotes.value(QStringLiteral("NRLOTE")) : QVariant();
  for (QTableView* g : m_gradesDoLote) {
    auto* modelo = static_cast<RecordSetModel*>(g->model());
    RecordSet& rs = modelo->recordSet();
    // Rows are hidden by record-set row index, one to one with the model rows. With lot 2 current,
    // only detail rows whose NRLOTE equals 2 stay visible.
    for (int i = 0; i < rs.rowCount(); ++i)
      g->setRowHidden(i, lote.isNull() || rs.value(i, QStringLiteral("NRLOTE")) != lote);
  }
}

void TdlgSIMAM::atualizaNomeBem() {
  // The label exists only after montaLicitacao, and earlier signals are ignored.
  if (!m_lblBem) return;
  const QString codigo =
      m_licitacao.recNo() >= 0 ? m_licitacao.asString(QStringLiteral("CDBEMSERVICO")).trimmed()
                               : QString();
  bool numero = false;
  // Only a whole number is looked up. " 42 " is trimmed and looks up 42, while "12a" or an empty
  // code leaves the label blank.
  const int cd = codigo.toInt(&numero);
  m_lblBem->setText(
      numero ? dm().db()
                   .scalar(QStringLiteral("SELECT DSBEMSERVICO FROM AMM_BEMSERVICO WHERE "
                                          "CDBEMSERVICO = :P_CDBEMSERVICO"),
                           {{QStringLiteral("P_CDBEMSERVICO"), cd}})
                   .toString()
             : QString());
}

void TdlgSIMAM::pesquisaBem() {
  // The search is an optional callback on dm, so without it the button does nothing.
  if (!dm().pesquisa) return;
  const PesquisaResultado r = dm().pesquisa(
      QStringLiteral("Pesquisa de Bem / Serviço"),
      {QStringLiteral("CDBEMSERVICO"), QStringLiteral("DSBEMSERVICO")}, QString(),
      QStringLiteral("AMM_BEMSERVICO"), {QStringLiteral("Código"), QStringLiteral("Nome")});
  // Code 0 means nothing was chosen, and the row is left untouched.
  if (r.codigo == 0) return;
  // The row is put into editing before the code is set, and the code is stored as text.
  if (!m_licitacao.isEditing()) m_licitacao.edit();
  m_licitacao.setValue(QStringLiteral("CDBEMSERVICO"), QString::number(r.codigo));
}

void TdlgSIMAM::novo() {
  RecordSet* rs = recordSetDaPagina(m_paginas->currentIndex());
  if (!rs) return;
  // A pending edit on this table is saved first. If that save fails, no row is added.
  if (rs->isEditing() && !saveRecord()) return;
  rs->append();
  // After the append, the focus goes to the first editable field of the page for the new row.
  if (QWidget* campo = TabOrder::firstEditable(m_paginas->currentWidget())) campo->setFocus();
}

void TdlgSIMAM::exclui() {
  RecordSet* rs = recordSetDaPagina(m_paginas->currentIndex());
  // Without a current row there is nothing to delete.
  if (!rs || rs->recNo() < 0) return;
  // A pending edit is cancelled before the question is asked, so it is lost even when the user
  // answers No.
  if (rs->isEditing()) rs->cancel();
  if (!dm().prompt().confirm(QStringLiteral("Excluir o registro corrente?"))) return;
  rs->remove();
}
