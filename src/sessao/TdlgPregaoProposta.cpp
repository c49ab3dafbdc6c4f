/*
 * Runs the proposal screen of one pregão item: a grid of suppliers' proposals over the model's
 * shared record set cdsPregaoProposta, the selected row's brand and remark, and buttons to enter,
 * mark missing, classify or disqualify a proposal. InstalaCamposPropostas gives that record set
 * its calculated situation name, picture and variation once, chained onto any hooks it already
 * has. Each action checks the current row, writes through the database or a child dialog, and ends
 * in classifica, which runs ClassificaPropostas, reopens the list and places the cursor. Once
 * classification says bidding may start, a one-second timer closes the dialog, and Executa returns
 * vaiParaLances().
 */
#include "sessao/TdlgPregaoProposta.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/CampoCalculado.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "core/ui/RecordSetModel.h"
#include "sessao/Propostas.h"
#include "sessao/TdlgPregaoLance.h"
#include "sessao/TdlgPregaoPropostaFornec.h"
#include "sessao/TdlgPregaoPropostaObservacao.h"

namespace {
// Dark red for the text of micro and small enterprise rows; the legend square uses the same colour
// as #800000.
const QColor kGrena(0x80, 0x00, 0x00);

// The record set is fetched by name from the model on every call, so this screen and the child
// dialogs it opens work on the same current row.
RecordSet& lista(TmodVESTRA& dm) { return dm.cds(QStringLiteral("cdsPregaoProposta")); }

// Only the exact value "S" in MEEPP marks a micro or small enterprise; any other value, including
// NULL, does not.
bool microEmpresa(RecordSet& rs, int row) {
  return rs.value(row, QStringLiteral("MEEPP")).toString() == QLatin1String("S");
}

// The grid of the proposals: the situation's picture without its number, and the rows of
// micro and small enterprises in bold.
class ModeloPropostas : public RecordSetModel {
 public:
  using RecordSetModel::RecordSetModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const QString& campo = columns().at(index.column()).field;
    RecordSet& rs = const_cast<ModeloPropostas*>(this)->recordSet();
    // The picture column shows only an icon. DisplayRole returns nothing there so the raw number
    // is not drawn, while the other roles fall through to the checks below.
    if (campo == QLatin1String("StatusImgIndex")) {
      if (role == Qt::DecorationRole)
        return ImagemSituacao(rs.value(index.row(), campo).toInt());
      if (role == Qt::DisplayRole) return {};
    }
    if (role == Qt::FontRole && microEmpresa(rs, index.row())) {
      QFont f;
      f.setBold(true);
      return f;
    }
    if (role == Qt::ForegroundRole && microEmpresa(rs, index.row())) return kGrena;
    return RecordSetModel::data(index, role);
  }
};

QLabel* rotulo(QWidget* pai, const QString& texto) { return new QLabel(texto, pai); }

QLabel* valor(QWidget* pai, const QString& nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
}  // namespace

void InstalaCamposPropostas(TmodVESTRA& dm) {
  RecordSet& rs = lista(dm);
  // VARIACAOPERC serves as the marker that installation already ran, so later calls return at once
  // and the fields and hooks are never added twice. The set is closed first because fields are
  // added to it below.
  if (rs.findField(QStringLiteral("VARIACAOPERC"))) return;
  rs.close();
  rs.addField(campoCalculado(QStringLiteral("NomeSituacao"), FieldType::String, 30));
  rs.addField(campoCalculado(QStringLiteral("StatusImgIndex"), FieldType::Integer));
  FieldDef variacao = campoCalculado(QStringLiteral("VARIACAOPERC"), FieldType::Float);
  variacao.displayFormat = QStringLiteral("#,##0.00%");
  rs.addField(variacao);
  // Proposal values are shown with six decimal places.
  rs.field(QStringLiteral("VALORPROPOSTA")).displayFormat = QStringLiteral("#,##0.000000");
  rs.field(QStringLiteral("VALORPROPOSTA")).label = QStringLiteral("Valor da Proposta");

  // The item's kind of quotation and best value, read once per opening of the list.
  struct Melhor {
    // These defaults, a price quotation and a best value of 0, apply only until the first opening
    // of the list.
    int tipo = 1;
    double valor = 0;
  };
  // The shared pointer lets both hooks use the same state: beforeOpen writes it and onCalcFields
  // reads it for every row. It lives as long as the hooks hold it.
  auto melhor = std::make_shared<Melhor>();
  // Any hook already set is kept and called first, so installing these fields does not drop
  // earlier behaviour. The same is done for onCalcFields below.
  auto abrir = rs.beforeOpen;
  rs.beforeOpen = [&dm, melhor, abrir](RecordSet& r) {
    if (abrir) abrir(r);
    ItemDaProposta item;
    item.orgao = r.param(QStringLiteral("P_CODIGOORGAO")).toInt();
    item.pregao = r.param(QStringLiteral("P_CODIGOPREGAO")).toInt();
    item.item = r.param(QStringLiteral("P_CODIGOITEM")).toInt();
    const QVariant tipo = dm.db().scalar(
        QStringLiteral("SELECT TIPOCOTACAO FROM PREGAOITEM WHERE CODIGOORGAO = :O AND "
                       "CODIGOPREGAO = :P AND CODIGOITEM = :I"),
        {{QStringLiteral("O"), item.orgao},
         {QStringLiteral("P"), item.pregao},
         {QStringLiteral("I"), item.item}});
    // A type of 1 or less, or a NULL (toInt gives 0), is treated as 1; a type of 2 stays 2.
    item.tipoCotacao = tipo.toInt() > 1 ? tipo.toInt() : 1;
    melhor->tipo = item.tipoCotacao;
    // With no item code above zero the best value is not looked up and stays 0.
    melhor->valor = item.item > 0 ? MelhorProposta(dm, item) : 0;
  };
  auto calcular = rs.onCalcFields;
  rs.onCalcFields = [melhor, calcular](RecordSet& r, int row) {
    if (calcular) calcular(r, row);
    const int situacao = r.value(row, QStringLiteral("SITUACAOPROPOSTA")).toInt();
    const double v = r.value(row, QStringLiteral("VALORPROPOSTA")).toDouble();
    r.setCalculated(row, QStringLiteral("NomeSituacao"), SituacaoProposta::nome(situacao));
    r.setCalculated(row, QStringLiteral("StatusImgIndex"), SituacaoProposta::imagem(situacao));
    // The variation is computed only for situations up to kAcimaDoMaximo that have a positive
    // value; every other row gets NULL, which leaves the cell blank.
    r.setCalculated(row, QStringLiteral("VARIACAOPERC"),
                    situacao <= SituacaoProposta::kAcimaDoMaximo && v > 0
                        ? QVariant(CalculaVariacao(melhor->tipo, v, melhor->valor))
                        : QVariant());
  };
}

// --- the screen ------------------------------------------------------------------------------

TdlgPregaoProposta::TdlgPregaoProposta(TmodVESTRA& dm, int orgao, int pregao, int item,
                                       QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgPregaoProposta"));
  setWindowTitle(QStringLiteral("Proposta de Pregão"));
  // The session is read with session code 0; only its item and the pregão's situation are kept for
  // the actions.
  const SessaoDeLances s = LeSessaoDeLances(dm, orgao, pregao, item, 0);
  m_item = s.item;
  m_situacaoPregao = s.situacaoPregao;
  const CabecalhoLance c = LeCabecalhoLance(dm, s);
  // This must run before the grid model is built and the list is opened, so that the calculated
  // columns already exist.
  InstalaCamposPropostas(dm);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(montaCabecalho(c));
  layout->addWidget(montaItem(c));

  RecordSet& rs = lista(dm);
  grdPropostas = new QTableView(this);
  grdPropostas->setObjectName(QStringLiteral("grdPropostas"));
  grdPropostas->setToolTip(QStringLiteral("Duplo clique para lançar propostas"));
  m_modelo = new ModeloPropostas(
      rs,
      {{QStringLiteral("StatusImgIndex"), QStringLiteral("OK"), 32},
       {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Fornecedor"), 260},
       {QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("Representante"), 180},
       {QStringLiteral("VALORPROPOSTA"),
        m_item.tipoCotacao > 1 ? QStringLiteral("% Desconto") : QStringLiteral("R$ Proposta"), 120},
       {QStringLiteral("DATAPROPOSTA"), QStringLiteral("Data"), 80},
       {QStringLiteral("NomeSituacao"), QStringLiteral("Situação"), 150},
       {QStringLiteral("VARIACAOPERC"), QStringLiteral("(%)"), 70},
       {QStringLiteral("UF"), QStringLiteral("UF"), 36}},
      this);
  bindGrid(grdPropostas, m_modelo);
  grdPropostas->verticalHeader()->hide();
  grdPropostas->setWordWrap(false);
  grdPropostas->setTabKeyNavigation(false);
  // The supplier's name takes the room the other columns leave.
  QHeaderView* cabecalho = grdPropostas->horizontalHeader();
  cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Column 1 is RAZAOSOCIAL, the supplier's name.
  cabecalho->setSectionResizeMode(1, QHeaderView::Stretch);
  cabecalho->setMinimumSectionSize(32);
  // The filter lets Enter on the grid open proposal entry, as eventFilter shows.
  grdPropostas->installEventFilter(this);
  connect(grdPropostas, &QTableView::doubleClicked, this, &TdlgPregaoProposta::proposta);
  layout->addWidget(grdPropostas, 1);

  // The legend of the bold rows.
  auto* legenda = new QHBoxLayout;
  auto* quadrado = new QLabel(this);
  quadrado->setFixedSize(12, 12);
  quadrado->setStyleSheet(QStringLiteral("background-color: #800000;"));
  legenda->addWidget(quadrado);
  legenda->addWidget(rotulo(this, QStringLiteral("Microempresa ou empresa de pequeno porte")));
  legenda->addStretch();
  layout->addLayout(legenda);

  auto* detalhe = new QGridLayout;
  auto* lblMarca = rotulo(this, QStringLiteral("Marca"));
  edtMarca = new QLineEdit(this);
  edtMarca->setObjectName(QStringLiteral("edtMarca"));
  edtMarca->setReadOnly(true);
  edtMarca->setFocusPolicy(Qt::NoFocus);
  lblMarca->setBuddy(edtMarca);
  detalhe->addWidget(lblMarca, 0, 0);
  detalhe->addWidget(edtMarca, 0, 1);
  auto* lblObservacao = rotulo(this, QStringLiteral("Observações da Proposta do Fornecedor:"));
  memObservacao = new QPlainTextEdit(this);
  memObservacao->setObjectName(QStringLiteral("memObservacao"));
  memObservacao->setReadOnly(true);
  memObservacao->setTabChangesFocus(true);
  memObservacao->setMaximumHeight(64);
  memObservacao->setToolTip(QStringLiteral("Duplo clique ou Enter para alterar a observação"));
  memObservacao->installEventFilter(this);
  // Double clicks land on the text box's viewport, not on the box itself, so the viewport needs
  // the filter too.
  memObservacao->viewport()->installEventFilter(this);
  lblObservacao->setBuddy(memObservacao);
  detalhe->addWidget(lblObservacao, 1, 0, 1, 2);
  detalhe->addWidget(memObservacao, 2, 0, 1, 2);
  detalhe->setColumnStretch(1, 1);
  layout->addLayout(detalhe);

  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    // With autoDefault off, Enter does not click one of these buttons; eventFilter handles Enter
    // instead.
    b->setAutoDefault(false);
    b->setToolTip(dica);
    b->setMinimumWidth(110);
    botoes->addWidget(b);
    return b;
  };
  btnProposta = botao(QStringLiteral("btnProposta"), QStringLiteral("&Proposta"),
                      QStringLiteral("Lança o valor e as condições da proposta do fornecedor"));
  btnSemProposta = botao(QStringLiteral("btnSemProposta"), QStringLiteral("&Sem Proposta"),
                         QStringLiteral("Indica o fornecedor sem proposta"));
  btnClassificar = botao(QStringLiteral("btnClassificar"), QStringLiteral("&Classificar"),
                         QStringLiteral("Classifica a proposta para a fase de lances"));
  btnDesclassificar =
      botao(QStringLiteral("btnDesclassificar"), QStringLiteral("&Desclassificar"),
            QStringLiteral("Desclassifica a proposta"));
  botoes->addStretch();
  layout->addLayout(botoes);

  auto* rodape = new QHBoxLayout;
  auto* lblPregoeiroRotulo = rotulo(this, QStringLiteral("Pregoeiro"));
  QFont negrito = lblPregoeiroRotulo->font();
  negrito.setBold(true);
  lblPregoeiroRotulo->setFont(negrito);
  rodape->addWidget(lblPregoeiroRotulo);
  // The auctioneer's name is read once; when the query returns no row, the label is left empty.
  const QString pregoeiro =
      dm.db()
          .scalar(QStringLiteral("SELECT EQUIPEAPOIO.NOMEEQUIPEAPOIO FROM PREGAO\n"
                                 "  JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                                 "PREGAO.CODIGOEQUIPEAPOIO\n"
                                 "WHERE PREGAO.CODIGOORGAO = :O AND PREGAO.CODIGOPREGAO = :P"),
                  {{QStringLiteral("O"), orgao}, {QStringLiteral("P"), pregao}})
          .toString();
  rodape->addWidget(valor(this, QStringLiteral("lblPregoeiro"), pregoeiro), 1);
  btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setAutoDefault(false);
  rodape->addWidget(btnFechar);
  layout->addLayout(rodape);

  connect(btnProposta, &QPushButton::clicked, this, &TdlgPregaoProposta::proposta);
  connect(btnSemProposta, &QPushButton::clicked, this, &TdlgPregaoProposta::semProposta);
  connect(btnClassificar, &QPushButton::clicked, this, &TdlgPregaoProposta::classificar);
  connect(btnDesclassificar, &QPushButton::clicked, this, &TdlgPregaoProposta::desclassificar);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  // Moving the cursor, reopening the list and changing a row all refresh the detail fields and the
  // button states.
  connect(&rs, &RecordSet::currentChanged, this, &TdlgPregaoProposta::mostraLinha);
  connect(&rs, &RecordSet::dataReset, this, &TdlgPregaoProposta::mostraLinha);
  connect(&rs, &RecordSet::rowChanged, this, &TdlgPregaoProposta::mostraLinha);

  // The timer checks each second whether classification cleared the way to bidding; see
  // verificaFechamento.
  m_timer = new QTimer(this);
  m_timer->setInterval(1000);
  connect(m_timer, &QTimer::timeout, this, &TdlgPregaoProposta::verificaFechamento);
  m_timer->start();

  // One proposal row for every credentialed supplier.
  runGuarded(dm.prompt(), [this] {
    CarregaPropostas(m_dm, m_item);
    releLista();
  });
  mostraLinha();
  resize(860, 560);
}

// The record set belongs to the model and outlives this screen, so an unposted edit is cancelled
// here rather than left pending.
TdlgPregaoProposta::~TdlgPregaoProposta() {
  RecordSet& rs = lista(m_dm);
  if (rs.isEditing()) rs.cancel();
}

bool TdlgPregaoProposta::Executa(TmodVESTRA& dm, int orgao, int pregao, int item,
                                 QWidget* parent) {
  // The result of exec is ignored. What the caller gets is whether classification allowed bidding,
  // not how the dialog was closed.
  TdlgPregaoProposta tela(dm, orgao, pregao, item, parent);
  dm.ui().exec(tela);
  return tela.vaiParaLances();
}

QWidget* TdlgPregaoProposta::montaCabecalho(const CabecalhoLance& c) {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlCabecalho"));
  painel->setStyleSheet(QStringLiteral("#pnlCabecalho { background-color: #dce6f1; }"));
  painel->setAttribute(Qt::WA_StyledBackground);
  auto* linha = new QHBoxLayout(painel);
  linha->addWidget(
      valor(painel, QStringLiteral("lblOrgao"),
            c.nomeOrgao + (c.nomeSecretaria.isEmpty() ? QString() : "\n" + c.nomeSecretaria)),
      1);
  auto* grade = new QGridLayout;
  grade->addWidget(rotulo(painel, QStringLiteral("Nº Pregão")), 0, 0);
  grade->addWidget(valor(painel, QStringLiteral("lblPregao"), c.numeroPregao), 0, 1);
  grade->addWidget(rotulo(painel, QStringLiteral("Processo")), 1, 0);
  grade->addWidget(valor(painel, QStringLiteral("lblProcesso"), c.numeroProcesso), 1, 1);
  grade->addWidget(rotulo(painel, QStringLiteral("Situação")), 0, 2);
  grade->addWidget(valor(painel, QStringLiteral("lblSituacaoPregao"), c.nomeSituacaoPregao), 0,
                   3);
  linha->addLayout(grade);
  return painel;
}

QWidget* TdlgPregaoProposta::montaItem(const CabecalhoLance& c) {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlItem"));
  auto* grade = new QGridLayout(painel);
  grade->setContentsMargins(0, 2, 0, 2);
  auto* linha = new QHBoxLayout;
  auto* lblItemRotulo =
      rotulo(painel, c.itemComposto ? QStringLiteral("Lote") : QStringLiteral("Item"));
  lblItemRotulo->setObjectName(QStringLiteral("lblItemRotulo"));
  linha->addWidget(lblItemRotulo);
  linha->addWidget(valor(painel, QStringLiteral("lblCodigoItem"), QString::number(m_item.item)));
  linha->addSpacing(12);
  auto* tipo = valor(painel, QStringLiteral("lblTipoCotacao"),
                     m_item.tipoCotacao > 1 ? QStringLiteral("Válido o Maior DESCONTO")
                                            : QStringLiteral("Válido o Menor PREÇO"));
  tipo->setStyleSheet(QStringLiteral("color: #3D557C;"));
  linha->addWidget(tipo);
  linha->addStretch(1);
  linha->addWidget(rotulo(painel, QStringLiteral("Quantidade")));
  linha->addWidget(valor(painel, QStringLiteral("lblQuantidade"),
                         Formats::number(c.quantidade,
                                         Settings::displayFormat(m_dm.config.DECIMAIS_QTD))));
  linha->addSpacing(12);
  linha->addWidget(rotulo(painel, QStringLiteral("Unidade")));
  linha->addWidget(valor(painel, QStringLiteral("lblUnidade"), c.unidade));
  grade->addLayout(linha, 0, 0);
  // The basic name on a line of its own, wrapped rather than cut.
  auto* nome = valor(painel, QStringLiteral("lblNomeBasico"), c.nomeBasico);
  nome->setWordWrap(true);
  grade->addWidget(nome, 1, 0);
  return painel;
}

// --- shown -----------------------------------------------------------------------------------

void TdlgPregaoProposta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs only on the first show; later show events, such as after a restore, do not classify
  // again.
  if (m_mostrada) return;
  m_mostrada = true;
  // On screens 800 pixels wide or less, the dialog is moved to the top-left corner.
  if (const QScreen* tela = screen(); tela && tela->geometry().width() <= 800) move(0, 0);
  grdPropostas->setFocus(Qt::OtherFocusReason);
  // Classified once the screen is up, so a question asked then is asked over it.
  QTimer::singleShot(0, this, &TdlgPregaoProposta::aoMostrar);
}

void TdlgPregaoProposta::aoMostrar() {
  runGuarded(m_dm.prompt(), [this] { classifica(); });
  // Every proposal has its value: the last row.
  RecordSet& rs = lista(m_dm);
  // When every row already has a value (primeiraSemValor gives -1), the cursor goes to the last
  // row. Otherwise it stays where classifica placed it.
  if (rs.isOpen() && !rs.isEmpty() && primeiraSemValor() < 0) rs.last();
  grdPropostas->setFocus(Qt::OtherFocusReason);
}

void TdlgPregaoProposta::verificaFechamento() {
  // The flag is set by classifica. The visibility check keeps the dialog from being accepted while
  // it is not shown.
  if (m_vaiParaLances && isVisible()) accept();
}

// --- the list --------------------------------------------------------------------------------

void TdlgPregaoProposta::releLista() {
  RecordSet& rs = lista(m_dm);
  // Any unposted edit is discarded before the set is closed and reopened with the item's three
  // parameters.
  if (rs.isEditing()) rs.cancel();
  rs.close();
  rs.setParam(QStringLiteral("P_CODIGOORGAO"), m_item.orgao);
  rs.setParam(QStringLiteral("P_CODIGOPREGAO"), m_item.pregao);
  rs.setParam(QStringLiteral("P_CODIGOITEM"), m_item.item);
  rs.open();
}

void TdlgPregaoProposta::classifica() {
  RecordSet& rs = lista(m_dm);
  if (rs.isEditing()) rs.cancel();
  // The list shows the outcome before the question about the bidding is asked; the cursor goes
  // to the next supplier to type: the first without a value, or the first row.
  const bool vai = ClassificaPropostas(m_dm, m_item, [this, &rs] {
    releLista();
    if (!rs.isEmpty()) rs.moveTo(qMax(0, primeiraSemValor()));
  });
  // The flag is only ever set, never cleared, so one positive classification is enough for the
  // timer to close the screen.
  if (vai) m_vaiParaLances = true;
}

int TdlgPregaoProposta::primeiraSemValor() const {
  RecordSet& rs = lista(m_dm);
  if (!rs.isOpen()) return -1;
  for (int i = 0; i < rs.rowCount(); ++i)
    if (rs.value(i, QStringLiteral("VALORPROPOSTA")).toDouble() == 0) return i;
  return -1;
}

bool TdlgPregaoProposta::temLinha() const {
  RecordSet& rs = lista(m_dm);
  // A negative recNo is taken to mean there is no current row.
  return rs.isOpen() && rs.recNo() >= 0;
}

int TdlgPregaoProposta::situacaoAtual() const {
  // Gives 0 when there is no current row.
  return temLinha() ? lista(m_dm).asInt(QStringLiteral("SITUACAOPROPOSTA")) : 0;
}

double TdlgPregaoProposta::valorAtual() const {
  return temLinha() ? lista(m_dm).asFloat(QStringLiteral("VALORPROPOSTA")) : 0;
}

void TdlgPregaoProposta::mostraLinha() {
  RecordSet& rs = lista(m_dm);
  const bool ha = temLinha();
  edtMarca->setText(ha ? rs.asString(QStringLiteral("NOMEMARCA")) : QString());
  edtMarca->setCursorPosition(0);
  const QString observacao = ha ? rs.asString(QStringLiteral("OBSERVACAO")) : QString();
  if (memObservacao->toPlainText() != observacao) memObservacao->setPlainText(observacao);
  const int s = situacaoAtual();
  // Entering a proposal is allowed only between kClassificado and kForaDoLimite; disqualifying
  // only for codes below 90.
  btnProposta->setEnabled(s >= SituacaoProposta::kClassificado &&
                          s <= SituacaoProposta::kForaDoLimite);
  btnDesclassificar->setEnabled(s < 90);
}

void TdlgPregaoProposta::gravaSituacao(int codigo, bool zeraValor) {
  RecordSet& rs = lista(m_dm);
  // The update goes straight to the database, not through the record set, so the caller refreshes
  // the list afterwards with classifica. With zeraValor the value is also set to 0. The row is
  // found by CODIGOPROPOSTA of the current row.
  m_dm.db().exec(QStringLiteral("UPDATE\n  PREGAOPROPOSTA\nSET\n"
                                "  SITUACAOPROPOSTA = :SITUACAO\n") +
                     (zeraValor ? QStringLiteral("  , VALORPROPOSTA = 0\n") : QString()) +
                     QStringLiteral("WHERE\n      CODIGOORGAO = :CODIGOORGAO\n"
                                    "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                    "  AND CODIGOITEM = :CODIGOITEM\n"
                                    "  AND CODIGOPROPOSTA = :CODIGOPROPOSTA"),
                 {{QStringLiteral("SITUACAO"), codigo},
                  {QStringLiteral("CODIGOORGAO"), m_item.orgao},
                  {QStringLiteral("CODIGOPREGAO"), m_item.pregao},
                  {QStringLiteral("CODIGOITEM"), m_item.item},
                  {QStringLiteral("CODIGOPROPOSTA"), rs.value(QStringLiteral("CODIGOPROPOSTA"))}});
}

// --- actions ---------------------------------------------------------------------------------

namespace {
const QString kSemFornecedores =
    QStringLiteral("É necessário credenciar fornecedores para inserir propostas!");
}

void TdlgPregaoProposta::proposta() {
  // The guard puts the focus back on the grid however the action ends, including after a refusal.
  QScopeGuard foco([this] { grdPropostas->setFocus(Qt::OtherFocusReason); });
  runGuarded(m_dm.prompt(), [this] {
    // Situation 4 is refused as "CANCELADO" and 3 as "ENCERRADO", before the current row is even
    // looked at.
    if (m_situacaoPregao == 4)
      throw Refusal(QStringLiteral("Este pregão não permite lançar valores de propostas por estar "
                                   "na situação \"CANCELADO\"!"));
    if (m_situacaoPregao == 3)
      throw Refusal(QStringLiteral("Este pregão não permite lançar valores de propostas por estar "
                                   "na situação \"ENCERRADO\"!"));
    const int s = situacaoAtual();
    // Codes 90 to 98 mark a disqualified proposal, and no value may be entered for it.
    if (s >= 90 && s <= 98)
      throw Refusal(QStringLiteral("Proposta desqualificada, não é possível lançar valores!"));
    if (!temLinha()) throw Refusal(kSemFornecedores);
    RecordSet& rs = lista(m_dm);
    // For a proposal marked as missing, the value is zeroed in an open edit before the child
    // dialog runs, so entry starts from zero.
    if (s == SituacaoProposta::kSemProposta) {
      rs.edit();
      rs.setValue(QStringLiteral("VALORPROPOSTA"), 0);
    }
    bool aceita = false;
    {
      // The inner scope destroys the child dialog before the record set is touched again.
      TdlgPregaoPropostaFornec dlg(m_dm, this);
      aceita = m_dm.ui().exec(dlg) == QDialog::Accepted;
    }
    // Any edit still open is cancelled. Only an accepted entry whose row now holds a positive
    // value is marked classified and posted.
    if (rs.isEditing()) rs.cancel();
    if (aceita && rs.asFloat(QStringLiteral("VALORPROPOSTA")) > 0) {
      rs.edit();
      rs.setValue(QStringLiteral("SITUACAOPROPOSTA"), SituacaoProposta::kClassificado);
      rs.post();
    }
    // Classification runs even when the entry was cancelled, so the list and cursor are refreshed
    // either way.
    classifica();
  });
}

void TdlgPregaoProposta::semProposta() {
  QScopeGuard foco([this] { grdPropostas->setFocus(Qt::OtherFocusReason); });
  runGuarded(m_dm.prompt(), [this] {
    if (!temLinha()) throw Refusal(kSemFornecedores);
    // "\r" puts the supplier's name on a line of its own in the question.
    if (!m_dm.prompt().confirm(
            QStringLiteral("Deseja indicar o fornecedor:\r") +
            lista(m_dm).asString(QStringLiteral("RAZAOSOCIAL")) + QStringLiteral("\rsem proposta?")))
      return;
    // Marking a proposal as missing also zeroes its value.
    gravaSituacao(SituacaoProposta::kSemProposta, true);
    classifica();
  });
}

void TdlgPregaoProposta::classificar() {
  QScopeGuard foco([this] { grdPropostas->setFocus(Qt::OtherFocusReason); });
  runGuarded(m_dm.prompt(), [this] {
    if (!temLinha()) throw Refusal(kSemFornecedores);
    const int s = situacaoAtual();
    int nova = SituacaoProposta::kPregoeiro;
    // Outside 90 to 98, the proposal needs a positive value and goes to kPregoeiro. A disqualified
    // one goes to kSemProposta, unless it has a value and the user confirms, in which case it goes
    // to kPregoeiro. Declining the question writes nothing.
    if (s < 90 || s > 98) {
      if (valorAtual() <= 0)
        throw Refusal(
            QStringLiteral("Você não pode classificar uma proposta sem valor de lance!"));
    } else {
      nova = SituacaoProposta::kSemProposta;
      if (valorAtual() > 0) {
        if (!m_dm.prompt().confirm(
                QStringLiteral("Deseja realmente \"Classificar\" para a fase de lances a proposta "
                               "identificada como \"Desclassicada\"?")))
          return;
        nova = SituacaoProposta::kPregoeiro;
      }
    }
    // The remark dialog opens before the write. Its result is not checked, so the situation is
    // stored either way.
    observacao();
    gravaSituacao(nova);
    classifica();
  });
}

void TdlgPregaoProposta::desclassificar() {
  QScopeGuard foco([this] { grdPropostas->setFocus(Qt::OtherFocusReason); });
  runGuarded(m_dm.prompt(), [this] {
    if (!temLinha()) throw Refusal(kSemFornecedores);
    // Manual disqualification needs a value above zero.
    if (valorAtual() <= 0)
      throw Refusal(QStringLiteral(
          "É necessário lançar valores na proposta para a classificação manual!"));
    observacao();
    gravaSituacao(SituacaoProposta::kDesclassificado);
    classifica();
  });
}

void TdlgPregaoProposta::observacao() {
  if (!temLinha()) return;
  // The item text comes from the lblNomeBasico label built in montaItem, shown as "item - name".
  TdlgPregaoPropostaObservacao dlg(
      m_dm,
      QString::number(m_item.item) + QStringLiteral(" - ") +
          findChild<QLabel*>(QStringLiteral("lblNomeBasico"))->text(),
      this);
  m_dm.ui().exec(dlg);
  // The detail fields are refreshed so the remark typed in the child dialog shows at once.
  mostraLinha();
}

bool TdlgPregaoProposta::eventFilter(QObject* watched, QEvent* event) {
  // Both the main Return key and the keypad Enter count.
  const bool enter = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  // Enter on the grid is consumed and opens proposal entry.
  if (watched == grdPropostas && enter) {
    proposta();
    return true;
  }
  if ((watched == memObservacao && enter) ||
      (watched == memObservacao->viewport() && event->type() == QEvent::MouseButtonDblClick)) {
    runGuarded(m_dm.prompt(), [this] { observacao(); });
    return true;
  }
  // Every other event goes on to the default handling.
  return QDialog::eventFilter(watched, event);
}
