/*
 * Runs the live bidding window for one item session. The engine m_motor holds the rounds, the
 * suppliers still bidding and the best value; m_fechamento, built on it, carries the closing steps
 * (unacceptable price, qualification, the ME/EPP call, item close). Each button and the Enter key
 * calls one engine or closing method through runGuarded, then mostra() or monta(). monta rebuilds
 * the rounds with MontaRodadas and then calls mostra, which rereads the item and session
 * situations, refills the bid grid, sets the controls by the number of suppliers left and restarts
 * the name animation. Modal dialogs open from callbacks that the engine and the closing object
 * invoke.
 */
#include "sessao/TdlgPregaoLance.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "pregao/CamposItens.h"
#include "sessao/AvisoRodada.h"
#include "sessao/Propostas.h"
#include "sessao/SituacaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"
#include "sessao/TdlgPregaoLanceEncerrar.h"
#include "sessao/TdlgPregaoLanceExibeMEEPP.h"
#include "sessao/TdlgPregaoLanceMEEPP.h"
#include "sessao/TdlgPregaoLanceObservacao.h"
#include "sessao/TdlgPregaoLanceValor.h"

namespace {
const QColor kVerdeDinheiro(0xC0, 0xDC, 0xC0);
const QColor kVerdeEscuro(0x00, 0x46, 0x00);
const QColor kVerde(0x4A, 0xA6, 0x4A);
const QColor kVermelho(0xCC, 0x44, 0x44);
const QColor kAmarelo(0xFF, 0xEC, 0x9F);
const QColor kAzulRodada(0x3D, 0x55, 0x7C);
const QColor kMarinho(0x00, 0x00, 0x80);
const QColor kGrena(0x80, 0x00, 0x00);

// Steps of the supplier's name appearing: 4 of delay, then 10 of 4 pixels.
constexpr int kPassosEspera = 4;
constexpr int kPassosMovimento = 10;
constexpr int kDeslocamento = 40;

// Compared by exact text in lance(): a refusal carrying either message resets the box to the
// current supplier's last bid, so both must match the engine's messages word for word.
const QString kRecusaEnterPreco =
    QStringLiteral("O valor do lance deve ser inferior ao melhor lance ou valor limite!");
const QString kRecusaEnterDesconto =
    QStringLiteral("O valor do lance deve ser superior ao melhor desconto ou valor limite!");

// Common setup for the three grids: read-only, single whole-row selection, no row numbers.
QTableView* novaGrade(QWidget* pai, const QString& nome) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->setWordWrap(false);
  g->setAlternatingRowColors(false);
  g->horizontalHeader()->setHighlightSections(false);
  return g;
}

QLabel* rotulo(QWidget* pai, const QString& texto, const QString& nome = QString()) {
  auto* l = new QLabel(texto, pai);
  if (!nome.isEmpty()) l->setObjectName(nome);
  return l;
}

// Value label, bold unless asked otherwise. The object name lets it be found by name.
QLabel* valor(QWidget* pai, const QString& nome, bool negrito = true) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  if (negrito) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}
}  // namespace

// Turns a picture index from SituacaoLance::imagem or SituacaoProposta::imagem into a standard
// style icon. -1 and any other index outside 0–3 give an empty icon, so the cell shows nothing.
QIcon ImagemSituacao(int indice) {
  QStyle* s = QApplication::style();
  switch (indice) {
    case 0:
      return s->standardIcon(QStyle::SP_DialogApplyButton);
    case 1:
      return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case 2:
      return s->standardIcon(QStyle::SP_ArrowDown);
    case 3:
      return s->standardIcon(QStyle::SP_DialogCancelButton);
    default:
      return QIcon();
  }
}

// Colours of one cell. Heading rows get a blue band: the title is white bold Tahoma in the
// Fornecedor column, and the other columns have no text. On a bid line the base is green when its
// value equals the best. The column rules then override that: Valor and Variacao turn navy when
// selected, ME turns red for an ME/EPP supplier, and that supplier's Fornecedor cell is bold
// italic.
EstiloCelula EstiloCelulaLance(const LinhaLance& l, int coluna, bool selecionada, double melhor) {
  EstiloCelula e;
  if (l.cabecalho) {
    e.fundo = kAzulRodada;
    if (coluna == ColunaLance::Fornecedor) {
      e.fonte = Qt::white;
      e.negrito = true;
      e.familia = QStringLiteral("Tahoma");
      e.tamanho = 10;
    } else {
      e.ocultaTexto = true;
    }
    return e;
  }
  // Exact double comparison: a line is coloured as best only when its value compares equal to the
  // engine's best.
  if (l.valor == melhor) {
    e.fundo = selecionada ? kVerde : kVerdeDinheiro;
    e.fonte = selecionada ? QColor(Qt::white) : kVerdeEscuro;
  }
  const bool me = l.meepp == QLatin1String("S");
  switch (coluna) {
    case ColunaLance::Valor:
      e.negrito = true;
      if (selecionada) {
        e.fundo = kMarinho;
        e.fonte = Qt::white;
      } else {
        e.fonte = kGrena;
      }
      break;
    case ColunaLance::Variacao:
      e.negrito = true;
      if (selecionada) {
        e.fundo = kMarinho;
        e.fonte = Qt::white;
      } else {
        e.fonte = Qt::black;
      }
      break;
    case ColunaLance::ME:
      if (me) {
        e.negrito = true;
        e.fonte = Qt::white;
        e.fundo = selecionada ? QColor(Qt::red) : kVermelho;
      }
      break;
    case ColunaLance::Fornecedor:
      if (me) {
        e.negrito = true;
        e.italico = true;
        if (selecionada) e.fonte = Qt::white;
      }
      break;
    default:
      break;
  }
  return e;
}

// The engine's bid lines as grid rows.
class ModeloLances : public QAbstractTableModel {
 public:
  // m_tipo decides only the Valor heading.
  ModeloLances(int tipoCotacao, QObject* pai) : QAbstractTableModel(pai), m_tipo(tipoCotacao) {}

  // Replaces every line with one model reset, so views drop their selection and request every cell
  // again. The best value is kept for the delegate's colouring.
  void define(const QList<LinhaLance>& linhas, double melhor) {
    beginResetModel();
    m_linhas = linhas;
    m_melhor = melhor;
    endResetModel();
  }
  const LinhaLance& linha(int i) const { return m_linhas.at(i); }
  double melhor() const { return m_melhor; }

  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : int(m_linhas.size());
  }
  int columnCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : ColunaLance::Total;
  }
  // Only horizontal display headers are given. The Valor heading reads "% Desconto" for discount
  // quotations and "R$ Lance" for price.
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
      case ColunaLance::Fornecedor:
        return QStringLiteral("Fornecedor");
      case ColunaLance::Valor:
        return m_tipo > 1 ? QStringLiteral("% Desconto") : QStringLiteral("R$ Lance");
      case ColunaLance::Variacao:
        return QStringLiteral("( % ) Variação");
      case ColunaLance::Horario:
        return QStringLiteral("Data/Hora");
      case ColunaLance::Situacao:
        return QStringLiteral("Situação");
      case ColunaLance::ME:
        return QStringLiteral("ME");
      default:
        return QString();
    }
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    const LinhaLance& l = m_linhas.at(i.row());
    if (papel == Qt::DisplayRole) {
      // Heading rows carry their title in razaoSocial and show it only in the Fornecedor column.
      if (l.cabecalho)
        return i.column() == ColunaLance::Fornecedor ? QVariant(l.razaoSocial) : QVariant();
      switch (i.column()) {
        case ColunaLance::Fornecedor:
          return l.razaoSocial;
        case ColunaLance::Valor:
          // Values show six decimals here, whatever DECIMAIS is configured for the rest of the
          // window.
          return Formats::number(l.valor, QStringLiteral("#,##0.000000"));
        case ColunaLance::Variacao:
          return Formats::number(l.variacao, QStringLiteral("#,##0.00%"));
        case ColunaLance::Horario:
          return HorarioLance(l.data, l.hora);
        case ColunaLance::Situacao:
          return SituacaoLance::nomeNaGrade(l.situacao);
        case ColunaLance::ME:
          return l.meepp;
        default:
          return {};
      }
    }
    // The picture column shows only an icon, taken from the line's situation code. Heading rows
    // get none.
    if (papel == Qt::DecorationRole && i.column() == ColunaLance::Imagem && !l.cabecalho)
      return ImagemSituacao(SituacaoLance::imagem(l.situacao));
    if (papel == Qt::TextAlignmentRole &&
        (i.column() == ColunaLance::Valor || i.column() == ColunaLance::Variacao))
      return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel == Qt::TextAlignmentRole && i.column() == ColunaLance::ME)
      return int(Qt::AlignCenter);
    return {};
  }

 private:
  int m_tipo;
  QList<LinhaLance> m_linhas;
  double m_melhor = 0;
};

// Paints each cell with the colours of its line.
class DelegadoLances : public QStyledItemDelegate {
 public:
  DelegadoLances(ModeloLances* modelo, QObject* pai) : QStyledItemDelegate(pai), m_modelo(modelo) {}
  // This is added to the point size only where the style names a font family, which is the
  // heading's Fornecedor cell. Other cells follow the view's font, which aplicaFontes changes
  // directly.
  int delta = 0;  // points added by the large display

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selecionada = opt.state & QStyle::State_Selected;
    const EstiloCelula e = EstiloCelulaLance(m_modelo->linha(index.row()), index.column(),
                                             selecionada, m_modelo->melhor());
    // When the style sets a background, the selected state is dropped so the style does not paint
    // its own highlight over it. Selection then shows through the colours EstiloCelulaLance chose
    // for selected cells.
    if (e.fundo.isValid()) {
      opt.backgroundBrush = e.fundo;
      opt.state &= ~QStyle::State_Selected;
    }
    if (e.fonte.isValid()) {
      // HighlightedText is set as well, so the chosen colour also holds on cells that keep their
      // selected state.
      opt.palette.setColor(QPalette::Text, e.fonte);
      opt.palette.setColor(QPalette::HighlightedText, e.fonte);
    }
    if (!e.familia.isEmpty()) {
      opt.font.setFamily(e.familia);
      opt.font.setPointSize(e.tamanho + delta);
    }
    if (e.negrito) opt.font.setBold(true);
    if (e.italico) opt.font.setItalic(true);
    // Heading rows lose text and icon here, so only the band is drawn in the columns other than
    // Fornecedor.
    if (e.ocultaTexto) {
      opt.text.clear();
      opt.icon = QIcon();
      opt.features.setFlag(QStyleOptionViewItem::HasDecoration, false);
    }
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
  }

 private:
  ModeloLances* m_modelo;
};

// --- construction ----------------------------------------------------------------------------

TdlgPregaoLance::TdlgPregaoLance(TmodVESTRA& dm, const SessaoDeLances& sessao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_dm(dm),
      m_sessao(sessao),
      m_cabecalho(LeCabecalhoLance(dm, sessao)),
      m_motor(dm, sessao),
      m_fechamento(m_motor),
      m_decimais(dm.config.DECIMAIS) {
  setObjectName(QStringLiteral("dlgPregaoLance"));
  setWindowTitle(QStringLiteral("Lances"));
  montaTela();

  // Bid confirmation goes through TdlgPregaoLanceValor; the engine gets true only when that dialog
  // is accepted.
  m_motor.confirmaLance = [this](const LinhaLance& linha) {
    TdlgPregaoLanceValor dlg(linha, m_decimais, this);
    return m_dm.ui().exec(dlg) == QDialog::Accepted;
  };
  // A round notice is shown only while the Lances tab (index 2) is current. A notice still on
  // screen is scheduled for deletion before the new one takes its place.
  m_motor.avisaRodada = [this](int rodada) {
    if (tabLances->currentIndex() != 2) return;
    if (m_aviso) m_aviso->deleteLater();
    m_aviso = new AvisoRodada(QStringLiteral("Será iniciada a ") + QString::number(rodada) +
                                  QStringLiteral("ª rodada de lances!"),
                              m_dm.config.INTERVALORODADA, this);
    m_aviso->inicia();
  };
  // The call is not shown here. The flag is picked up by mostra() after the grid and buttons are
  // refreshed, so the call dialog opens over the updated screen.
  m_motor.chamaFornecedor = [this](const FornecedorNaRodada&) { m_chamadaPendente = true; };
  // The closing steps ask through these dialogs; each returns whether its dialog was accepted,
  // except the observation, which is only shown.
  m_fechamento.exibeMEEPP = [this](const QList<CandidatoMEEPP>& lista) {
    TdlgPregaoLanceExibeMEEPP dlg(lista, m_decimais, this);
    return m_dm.ui().exec(dlg) == QDialog::Accepted;
  };
  m_fechamento.chamaMEEPP = [this](const CandidatoMEEPP& candidato) {
    TdlgPregaoLanceMEEPP dlg(m_fechamento, candidato, this);
    return m_dm.ui().exec(dlg) == QDialog::Accepted;
  };
  m_fechamento.observacao = [this](const LinhaLance& linha) {
    TdlgPregaoLanceObservacao dlg(m_dm, m_sessao, linha, this);
    m_dm.ui().exec(dlg);
  };
  m_fechamento.encerraItem = [this] {
    TdlgPregaoLanceEncerrar dlg(m_fechamento, this);
    return m_dm.ui().exec(dlg) == QDialog::Accepted;
  };
  // Stays false until the first activation has shown the opening call (see changeEvent).
  m_motor.chamadaAtiva = false;

  lePropostas();
  leSessoes();
  // The tab is switched before currentChanged is connected, so opening on Lances does not run the
  // reload a second time.
  tabLances->setCurrentIndex(2);
  monta();
  // Any tab change rereads proposals and sessions and rebuilds the rounds, so each tab shows the
  // tables as they are at that moment.
  connect(tabLances, &QTabWidget::currentChanged, this, [this] {
    lePropostas();
    leSessoes();
    monta();
    focoNoValor();
  });
  resize(900, 540);
}

TdlgPregaoLance::~TdlgPregaoLance() = default;

// Tab order matters: index 0 holds the proposals, 1 the sessions, 2 the bids. Several methods test
// currentIndex() == 2 to mean the bidding tab.
void TdlgPregaoLance::montaTela() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(montaCabecalho());
  layout->addWidget(montaItem());
  tabLances = new QTabWidget(this);
  tabLances->setObjectName(QStringLiteral("tabLances"));

  auto* pgPropostas = new QWidget(tabLances);
  pgPropostas->setObjectName(QStringLiteral("tabPropostas"));
  auto* lp = new QVBoxLayout(pgPropostas);
  grdPropostas = novaGrade(pgPropostas, QStringLiteral("grdPropostas"));
  m_propostas = new QStandardItemModel(this);
  grdPropostas->setModel(m_propostas);
  lp->addWidget(grdPropostas);
  tabLances->addTab(pgPropostas, QStringLiteral("&Propostas Efetuadas"));

  auto* pgSessao = new QWidget(tabLances);
  pgSessao->setObjectName(QStringLiteral("tabSessao"));
  auto* ls = new QVBoxLayout(pgSessao);
  grdSessoes = novaGrade(pgSessao, QStringLiteral("grdSessoes"));
  m_sessoes = new QStandardItemModel(this);
  grdSessoes->setModel(m_sessoes);
  ls->addWidget(grdSessoes);
  tabLances->addTab(pgSessao, QStringLiteral("&Sessão"));

  tabLances->addTab(montaPainelLances(), QStringLiteral("&Lances"));
  layout->addWidget(tabLances, 1);
}

// The window is frameless (see the constructor's flags), so this header carries its own close
// button and the F11 full-screen toggle.
QWidget* TdlgPregaoLance::montaCabecalho() {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlCabecalho"));
  painel->setAutoFillBackground(true);
  painel->setStyleSheet(QStringLiteral("#pnlCabecalho { background-color: #dce6f1; }"));
  auto* linha = new QHBoxLayout(painel);
  lblOrgao = valor(painel, QStringLiteral("lblOrgao"));
  // The secretaria, when present, goes on a second line under the órgão name.
  lblOrgao->setText(m_cabecalho.nomeOrgao +
                    (m_cabecalho.nomeSecretaria.isEmpty()
                         ? QString()
                         : QStringLiteral("\n") + m_cabecalho.nomeSecretaria));
  linha->addWidget(lblOrgao, 1);
  auto* grade = new QGridLayout;
  grade->addWidget(rotulo(painel, QStringLiteral("Nº Pregão")), 0, 0);
  lblPregao = valor(painel, QStringLiteral("lblPregao"));
  lblPregao->setText(m_cabecalho.numeroPregao);
  grade->addWidget(lblPregao, 0, 1);
  grade->addWidget(rotulo(painel, QStringLiteral("Processo")), 1, 0);
  lblProcesso = valor(painel, QStringLiteral("lblProcesso"));
  lblProcesso->setText(m_cabecalho.numeroProcesso);
  grade->addWidget(lblProcesso, 1, 1);
  grade->addWidget(rotulo(painel, QStringLiteral("Situação")), 0, 2);
  lblSituacaoPregao = valor(painel, QStringLiteral("lblSituacaoPregao"));
  lblSituacaoPregao->setText(m_cabecalho.nomeSituacaoPregao);
  grade->addWidget(lblSituacaoPregao, 0, 3);
  linha->addLayout(grade);
  btnFechar = new QPushButton(QStringLiteral("&Fechar"), painel);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setAutoDefault(false);
  btnFechar->setToolTip(QStringLiteral("Fecha a tela de lances"));
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  linha->addWidget(btnFechar);
  btnTelaGrande = new QToolButton(painel);
  btnTelaGrande->setObjectName(QStringLiteral("btnTelaGrande"));
  btnTelaGrande->setToolTip(
      QStringLiteral("Alterna entre a tela cheia com letras grandes e a "
                     "janela normal (F11)"));
  btnTelaGrande->setShortcut(QKeySequence(Qt::Key_F11));
  btnTelaGrande->setIconSize(QSize(24, 24));
  btnTelaGrande->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
  connect(btnTelaGrande, &QToolButton::clicked, this, &TdlgPregaoLance::alternaTelaGrande);
  linha->addWidget(btnTelaGrande);
  return painel;
}

QWidget* TdlgPregaoLance::montaItem() {
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlItem"));
  auto* linha = new QHBoxLayout(painel);
  linha->setContentsMargins(0, 2, 0, 2);
  // Composed items are labelled Lote, others Item.
  auto* lblItemRotulo =
      rotulo(painel, m_cabecalho.itemComposto ? QStringLiteral("Lote") : QStringLiteral("Item"),
             QStringLiteral("lblItemRotulo"));
  linha->addWidget(lblItemRotulo);
  auto* lblCodigoItem = valor(painel, QStringLiteral("lblCodigoItem"));
  lblCodigoItem->setText(QString::number(m_sessao.item.item));
  linha->addWidget(lblCodigoItem);
  auto* lblTipoCotacao = valor(painel, QStringLiteral("lblTipoCotacao"));
  lblTipoCotacao->setText(m_sessao.item.tipoCotacao > 1 ? QStringLiteral("Válido o Maior DESCONTO")
                                                        : QStringLiteral("Válido o Menor PREÇO"));
  lblTipoCotacao->setStyleSheet(QStringLiteral("color: #3D557C;"));
  linha->addWidget(lblTipoCotacao);
  auto* lblNomeBasico = valor(painel, QStringLiteral("lblNomeBasico"));
  lblNomeBasico->setText(m_cabecalho.nomeBasico);
  linha->addWidget(lblNomeBasico, 1);
  linha->addWidget(rotulo(painel, QStringLiteral("Quantidade")));
  auto* lblQuantidade = valor(painel, QStringLiteral("lblQuantidade"));
  // Quantity uses the DECIMAIS_QTD setting, not the value decimals.
  lblQuantidade->setText(
      Formats::number(m_cabecalho.quantidade, Settings::displayFormat(m_dm.config.DECIMAIS_QTD)));
  linha->addWidget(lblQuantidade);
  linha->addWidget(rotulo(painel, QStringLiteral("Unidade")));
  auto* lblUnidade = valor(painel, QStringLiteral("lblUnidade"));
  lblUnidade->setText(m_cabecalho.unidade);
  linha->addWidget(lblUnidade);
  return painel;
}

QWidget* TdlgPregaoLance::montaPainelLances() {
  auto* pagina = new QWidget(tabLances);
  pagina->setObjectName(QStringLiteral("tabLance"));
  auto* layout = new QVBoxLayout(pagina);
  grdLances = novaGrade(pagina, QStringLiteral("grdLances"));
  // The model learns the quotation type once, because a window serves a single item.
  m_modelo = new ModeloLances(m_sessao.item.tipoCotacao, this);
  m_delegado = new DelegadoLances(m_modelo, this);
  grdLances->setModel(m_modelo);
  grdLances->setItemDelegate(m_delegado);
  QHeaderView* h = grdLances->horizontalHeader();
  h->setSectionResizeMode(ColunaLance::Fornecedor, QHeaderView::Stretch);
  h->setSectionResizeMode(ColunaLance::Valor, QHeaderView::ResizeToContents);
  h->setSectionResizeMode(ColunaLance::Variacao, QHeaderView::ResizeToContents);
  h->setSectionResizeMode(ColunaLance::Horario, QHeaderView::ResizeToContents);
  h->setSectionResizeMode(ColunaLance::Situacao, QHeaderView::ResizeToContents);
  h->setSectionResizeMode(ColunaLance::Imagem, QHeaderView::Fixed);
  h->resizeSection(ColunaLance::Imagem, 28);
  h->setSectionResizeMode(ColunaLance::ME, QHeaderView::ResizeToContents);
  layout->addWidget(grdLances, 1);

  auto* grade = new QGridLayout;
  // Large bold font, 1.4 times the dialog's, shared by the supplier name and the key values.
  QFont grande = font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.4);

  // The supplier line.
  grade->addWidget(rotulo(pagina, QStringLiteral("Fornecedor")), 0, 0);
  pnlFornecedor = new QWidget(pagina);
  pnlFornecedor->setObjectName(QStringLiteral("pnlFornecedor"));
  auto* lf = new QHBoxLayout(pnlFornecedor);
  lf->setContentsMargins(0, 0, 0, 0);
  lblFornecedor = new QLabel(pnlFornecedor);
  lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
  lblFornecedor->setFont(grande);
  lblFornecedor->setStyleSheet(QStringLiteral("color: black;"));
  // The static name label keeps its place when hidden, so its geometry can serve as the target of
  // the animated copy. The Ignored horizontal policy stops a long name from widening the grid
  // layout.
  QSizePolicy sp = lblFornecedor->sizePolicy();
  sp.setRetainSizeWhenHidden(true);
  sp.setHorizontalPolicy(QSizePolicy::Ignored);
  lblFornecedor->setSizePolicy(sp);
  lf->addWidget(lblFornecedor, 1);
  // Animated copy: a child of pnlFornecedor but outside its layout, so passoAnimacao can place it
  // freely with setGeometry.
  lblFornecedorAnimado = new QLabel(pnlFornecedor);
  lblFornecedorAnimado->setObjectName(QStringLiteral("lblFornecedorAnimado"));
  lblFornecedorAnimado->setFont(grande);
  lblFornecedorAnimado->setStyleSheet(QStringLiteral("color: black;"));
  lblFornecedorAnimado->hide();
  pnlFornecedor->setMinimumHeight(QFontMetrics(grande).height() + 4);
  grade->addWidget(pnlFornecedor, 0, 1, 1, 3);
  lblLanceAtualRotulo = rotulo(pagina, QString(), QStringLiteral("lblLanceAtualRotulo"));
  lblLanceAtualRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(lblLanceAtualRotulo, 0, 4);
  lblLanceAtual = valor(pagina, QStringLiteral("lblLanceAtual"));
  lblLanceAtual->setFont(grande);
  lblLanceAtual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(lblLanceAtual, 0, 5);

  // Best value and limit.
  grade->addWidget(rotulo(pagina, QStringLiteral("Melhor Lance")), 1, 0);
  lblMelhorLance = valor(pagina, QStringLiteral("lblMelhorLance"));
  lblMelhorLance->setFont(grande);
  lblMelhorLance->setStyleSheet(QStringLiteral("color: #004600;"));
  grade->addWidget(lblMelhorLance, 1, 1);
  lblLimiteRotulo =
      rotulo(pagina, QStringLiteral("Valor Limite"), QStringLiteral("lblLimiteRotulo"));
  grade->addWidget(lblLimiteRotulo, 1, 4);
  lblLimite = valor(pagina, QStringLiteral("lblLimite"));
  lblLimite->setFont(grande);
  lblLimite->setMinimumWidth(180);
  grade->addWidget(lblLimite, 1, 5);

  // The value field.
  lblValorRotulo =
      rotulo(pagina, QStringLiteral("&Valor do Lance"), QStringLiteral("lblValorRotulo"));
  grade->addWidget(lblValorRotulo, 2, 0);
  edtValor = new QLineEdit(pagina);
  edtValor->setObjectName(QStringLiteral("edtValor"));
  edtValor->setFont(grande);
  edtValor->setAlignment(Qt::AlignRight);
  edtValor->setToolTip(QStringLiteral("Pressione <Enter> após confirmar o valor"));
  edtValor->setStatusTip(edtValor->toolTip());
  // Accepts only digits, dots, commas and minus signs. Whether the text forms a number is checked
  // later by Formats::parseNumber.
  edtValor->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), edtValor));
  // Enter and Escape in this box are handled by eventFilter.
  edtValor->installEventFilter(this);
  lblValorRotulo->setBuddy(edtValor);
  grade->addWidget(edtValor, 2, 1);
  btnLance = new QPushButton(QStringLiteral("&Registrar Lance"), pagina);
  btnLance->setObjectName(QStringLiteral("btnLance"));
  btnLance->setAutoDefault(false);
  btnLance->setToolTip(QStringLiteral("Registra o valor digitado como lance do fornecedor da vez"));
  grade->addWidget(btnLance, 2, 2);
  grade->addWidget(rotulo(pagina, QStringLiteral("% Diferença")), 2, 4);
  lblDiferenca = valor(pagina, QStringLiteral("lblDiferenca"));
  lblDiferenca->setFont(grande);
  lblDiferenca->setAlignment(Qt::AlignCenter);
  lblDiferenca->setAutoFillBackground(true);
  lblDiferenca->setFrameShape(QFrame::StyledPanel);
  grade->addWidget(lblDiferenca, 2, 5);
  grade->setColumnStretch(3, 1);
  layout->addLayout(grade);

  // The actions.
  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pagina);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
    botoes->addWidget(b);
    return b;
  };
  btnVoltar = botao(QStringLiteral("btnVoltar"), QStringLiteral("V&oltar"));
  btnVoltar->setToolTip(QStringLiteral("Desfaz o último passo registrado"));
  btnDeclinar = botao(QStringLiteral("btnDeclinar"), QStringLiteral("&Declinar"));
  btnEncerrar = botao(QStringLiteral("btnEncerrar"), QStringLiteral("1º &Colocado"));
  btnInabilitar = botao(QStringLiteral("btnInabilitar"), QStringLiteral("Ina&bilitar"));
  botoes->addStretch();
  lblSituacaoSessao = valor(pagina, QStringLiteral("lblSituacaoSessao"));
  lblSituacaoSessao->setFont(grande);
  botoes->addWidget(lblSituacaoSessao);
  layout->addLayout(botoes);

  // Each tick is about 10 ms, so the name waits about 40 ms and then slides in over about 100 ms.
  m_timerAnimacao = new QTimer(this);
  m_timerAnimacao->setInterval(10);
  connect(m_timerAnimacao, &QTimer::timeout, this, &TdlgPregaoLance::passoAnimacao);
  // Every text change, whether typed or set by code, refreshes the % Diferença box.
  connect(edtValor, &QLineEdit::textChanged, this, &TdlgPregaoLance::mostraDiferenca);
  // textEdited fires only for the user's typing, so the setText below does not re-enter this
  // handler. A text that parses as a negative number is reported and has its minus signs removed.
  connect(edtValor, &QLineEdit::textEdited, this, [this](const QString& texto) {
    double v = 0;
    if (texto.contains(QLatin1Char('-')) && Formats::parseNumber(texto, &v) && v < 0) {
      m_dm.prompt().error(QStringLiteral("Não é possível lançar valores negativos"));
      QString sem = texto;
      edtValor->setText(sem.remove(QLatin1Char('-')));
    }
  });
  connect(btnLance, &QPushButton::clicked, this, &TdlgPregaoLance::lancePeloBotao);
  connect(btnVoltar, &QPushButton::clicked, this, &TdlgPregaoLance::voltar);
  connect(btnDeclinar, &QPushButton::clicked, this, &TdlgPregaoLance::declinar);
  connect(btnEncerrar, &QPushButton::clicked, this, &TdlgPregaoLance::encerrar);
  connect(btnInabilitar, &QPushButton::clicked, this, &TdlgPregaoLance::inabilitar);
  return pagina;
}

// --- state -----------------------------------------------------------------------------------

void TdlgPregaoLance::monta() {
  // A failed rebuild is reported, and mostra still runs with whatever the engine holds.
  runGuarded(m_dm.prompt(), [this] { m_motor.MontaRodadas(); });
  mostra();
}

// Refreshes the screen from the engine and the database without changing either. The situations
// are read first because regrasDosBotoes uses them. The grid, labels and buttons come next, then
// any pending supplier call, and the name animation last.
void TdlgPregaoLance::mostra() {
  const QVariantMap chave{{QStringLiteral("O"), m_sessao.item.orgao},
                          {QStringLiteral("P"), m_sessao.item.pregao},
                          {QStringLiteral("I"), m_sessao.item.item},
                          {QStringLiteral("S"), m_sessao.sessao}};
  // Both reads run in one guarded block. If one fails, the message is shown and any situation not
  // yet read keeps its previous value.
  runGuarded(m_dm.prompt(), [&] {
    m_situacaoItem = m_dm.db()
                         .scalar(QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM WHERE "
                                                "CODIGOORGAO = :O AND CODIGOPREGAO = :P AND "
                                                "CODIGOITEM = :I"),
                                 chave)
                         .toString();
    m_situacaoSessao =
        m_dm.db()
            .scalar(QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO WHERE CODIGOORGAO = "
                                   ":O AND CODIGOPREGAO = :P AND CODIGOITEM = :I AND "
                                   "CODIGOSESSAO = :S"),
                    chave)
            .toString();
  });
  // The engine's lines and best value are copied into the model in one reset.
  m_modelo->define(m_motor.lances(), m_motor.melhor());
  // The grid scrolls to the end, so the last lines stay in view.
  if (m_modelo->rowCount() > 0) grdLances->scrollToBottom();
  // The best value uses the configured DECIMAIS, while the grid shows six decimals.
  lblMelhorLance->setText(QStringLiteral("R$ ") + Formats::number(m_motor.melhor(), m_decimais));
  lblSituacaoSessao->setText(NomeSituacaoItem(m_situacaoSessao));
  regrasDosBotoes();
  // A call the engine requested during the last action is shown now, and only once, because the
  // flag is cleared first.
  if (m_chamadaPendente) {
    m_chamadaPendente = false;
    ChamaFornecedor();
  }
  mostraFornecedor();
}

// Italic marks an ME/EPP supplier, as in the grid. Both labels are hidden and the step counter is
// reset, so the name slides in again; with no current supplier both labels are empty.
void TdlgPregaoLance::mostraFornecedor() {
  const FornecedorNaRodada* f = m_motor.atual();
  const QString nome = f ? f->razaoSocial : QString();
  QFont fonte = lblFornecedor->font();
  fonte.setBold(true);
  fonte.setItalic(f && f->meepp == QLatin1String("S"));
  lblFornecedor->setFont(fonte);
  lblFornecedorAnimado->setFont(fonte);
  lblFornecedor->setText(nome);
  lblFornecedorAnimado->setText(nome);
  // The name appears anew each time the rounds are rebuilt.
  m_passoAnimacao = 0;
  lblFornecedor->hide();
  lblFornecedorAnimado->hide();
  m_timerAnimacao->start();
}

void TdlgPregaoLance::passoAnimacao() {
  // Each timer tick advances one step. Steps 1–4 wait. Steps 5–14 move the copy from 36 px left of
  // the target to the target, 4 px per step. Step 15 stops the timer, sets the counter to -1 and
  // swaps the copy for the static label. Example: step 7 is passo 3, so x = target − 40 + 12 =
  // target − 28.
  if (m_passoAnimacao < 0) return;
  ++m_passoAnimacao;
  if (m_passoAnimacao <= kPassosEspera) return;
  const int passo = m_passoAnimacao - kPassosEspera;
  if (passo > kPassosMovimento) {
    m_timerAnimacao->stop();
    m_passoAnimacao = -1;
    lblFornecedorAnimado->hide();
    lblFornecedor->show();
    return;
  }
  // The target is read on every step, so a resize during the slide is followed.
  const QRect destino = lblFornecedor->geometry();
  const int x = destino.x() - kDeslocamento + passo * kDeslocamento / kPassosMovimento;
  lblFornecedorAnimado->setGeometry(x, destino.y(), destino.width(), destino.height());
  lblFornecedorAnimado->show();
}

// Resets the bidding controls, then shows them by the number n of suppliers still in the round. n
// > 1 means normal bidding, n == 1 negotiation with the one left, and n == 0 leaves only the item
// close or the session state.
void TdlgPregaoLance::regrasDosBotoes() {
  const QList<FornecedorNaRodada>& lista = m_motor.fornecedores();
  const int n = int(lista.size());
  const FornecedorNaRodada* f = m_motor.atual();
  const double b = m_motor.melhor();

  lblLanceAtualRotulo->clear();
  lblLanceAtual->clear();
  lblSituacaoSessao->hide();
  btnDeclinar->hide();
  btnInabilitar->hide();
  btnVoltar->hide();
  btnEncerrar->hide();
  // Clearing the value fires mostraDiferenca, which then shows Inválido.
  edtValor->clear();

  if (n > 0 && f) {
    lblLanceAtualRotulo->setText(QStringLiteral("Lance Atual: "));
    lblLanceAtual->setText(Formats::number(f->valor, m_decimais));
  }
  // With one supplier the limit box shows NEGOCIAÇÃO instead of the engine's limit text.
  if (n == 1) {
    lblLimiteRotulo->setText(QStringLiteral("Situação Lance"));
    lblLimite->setText(QStringLiteral("NEGOCIAÇÃO"));
    lblLimite->setAlignment(Qt::AlignCenter);
  } else {
    lblLimiteRotulo->setText(QStringLiteral("Valor Limite"));
    lblLimite->setText(m_motor.textoLimite());
    lblLimite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  lblLimiteRotulo->setVisible(n > 0);
  lblLimite->setVisible(n > 0);

  // Inabilitar appears only during negotiation, and only when the remaining supplier's situation
  // is not LV.
  btnInabilitar->setVisible(n == 1 && f && f->situacao != QLatin1String("LV"));
  btnDeclinar->setVisible(n > 0);
  btnVoltar->setVisible(n > 0);
  edtValor->setVisible(n > 0);
  lblValorRotulo->setVisible(n > 0);
  btnLance->setVisible(n > 0);
  // The closing button is offered only when fewer than two suppliers remain.
  btnEncerrar->setVisible(n < 2);

  if (n > 1) {
    btnDeclinar->setText(QStringLiteral("&Declinar"));
    lblValorRotulo->setText(QStringLiteral("&Valor do Lance"));
  } else if (n == 1 && f) {
    lblValorRotulo->setText(QStringLiteral("Proposta Fi&nal"));
    btnDeclinar->setText(QStringLiteral("&Inaceitável"));
    // Closing is enabled only when the remaining supplier's value is at least as good as the best.
    // For price with a best of 100, 95 and 100 qualify and 101 does not; for discount the
    // comparison is reversed.
    const bool melhorOuIgual = m_sessao.item.tipoCotacao == 1 ? f->valor <= b : f->valor >= b;
    btnEncerrar->setEnabled(melhorOuIgual);
    // A close-item mode left from an earlier empty round is reset. When the value does not
    // qualify, a Habilitar or Vencedor mode set on an earlier call is kept and still names the
    // button.
    if (m_encerramento == Encerramento::EncerrarItem)
      m_encerramento = Encerramento::PrimeiroColocado;
    // The role follows the remaining supplier's own latest bid.
    if (melhorOuIgual) {
      switch (m_fechamento.papel()) {
        case EncerramentoLances::Papel::Habilitar:
          m_encerramento = Encerramento::Habilitar;
          break;
        case EncerramentoLances::Papel::Vencedor:
          m_encerramento = Encerramento::Vencedor;
          break;
        default:
          m_encerramento = Encerramento::PrimeiroColocado;
          break;
      }
    }
  } else {
    // With nobody left and an item situation of AN, the button closes the item but is shown only
    // while the session situation is also AN; otherwise the session situation label takes its
    // place.
    if (m_situacaoItem == QLatin1String("AN")) {
      m_encerramento = Encerramento::EncerrarItem;
      btnEncerrar->setEnabled(true);
      const bool sessaoAberta = m_situacaoSessao == QLatin1String("AN");
      btnVoltar->setVisible(sessaoAberta);
      btnEncerrar->setVisible(sessaoAberta);
      lblSituacaoSessao->setVisible(!sessaoAberta);
    } else {
      btnEncerrar->hide();
      lblSituacaoSessao->show();
    }
  }
  // The button text follows the mode decided above or kept from an earlier call.
  switch (m_encerramento) {
    case Encerramento::PrimeiroColocado:
      btnEncerrar->setText(QStringLiteral("1º &Colocado"));
      break;
    case Encerramento::Habilitar:
      btnEncerrar->setText(QStringLiteral("&Habilitar"));
      break;
    case Encerramento::Vencedor:
      btnEncerrar->setText(QStringLiteral("V&encedor"));
      break;
    case Encerramento::EncerrarItem:
      btnEncerrar->setText(QStringLiteral("&Encerrar"));
      break;
  }
}

// Fills the % Diferença box from the typed value against the engine's best. Empty, unreadable,
// zero, negative or NaN shows Inválido; worse shows Acima in red, equal shows Igual in yellow,
// better shows the percentage in green. Price example with a best of 100: typing 98 gives 2
// percent in green.
void TdlgPregaoLance::mostraDiferenca() {
  double v = 0;
  const bool lido = valorDigitado(&v);
  QString texto;
  QColor cor;
  if (!lido || !(v > 0)) {
    texto = QStringLiteral("Inválido");
  } else {
    const double d = DiferencaPercentual(m_sessao.item.tipoCotacao, v, m_motor.melhor());
    if (d < 0) {
      texto = QStringLiteral("Acima");
      cor = kVermelho;
    } else if (d == 0) {
      texto = QStringLiteral("Igual");
      cor = kAmarelo;
    } else {
      texto = Formats::number(d, 2) + QStringLiteral("%");
      cor = kVerdeDinheiro;
    }
  }
  lblDiferenca->setText(texto);
  lblDiferenca->setStyleSheet(
      cor.isValid() ? QStringLiteral("background-color: %1;").arg(cor.name()) : QString());
}

// Empty text counts as read, with value 0: mostraDiferenca calls that invalid, while lance passes
// it on to the engine.
bool TdlgPregaoLance::valorDigitado(double* v) const {
  const QString t = edtValor->text().trimmed();
  *v = 0;
  if (t.isEmpty()) return true;
  return Formats::parseNumber(t, v);
}

// Rebuilds the proposals grid from PREGAOPROPOSTA. Each variation is measured against
// MelhorProposta with its default limit of situation 4.
void TdlgPregaoLance::lePropostas() {
  runGuarded(m_dm.prompt(), [this] {
    m_propostas->clear();
    m_propostas->setHorizontalHeaderLabels(
        {QStringLiteral("OK"), QStringLiteral("Fornecedor"), QStringLiteral("Representante"),
         QStringLiteral("R$ Proposta"), QStringLiteral("Data"), QStringLiteral("Situação"),
         QStringLiteral("(%)"), QStringLiteral("UF"), QStringLiteral("Marca")});
    const double melhor = MelhorProposta(m_dm, m_sessao.item);
    // Ordered by situation, then value. The appended DESC applies only to the last ORDER BY key,
    // so for discount quotations the highest value leads within each situation.
    QSqlQuery q = m_dm.db().exec(
        QStringLiteral("SELECT PREGAOPROPOSTA.SITUACAOPROPOSTA, FORNECEDOR.RAZAOSOCIAL, "
                       "REPRESENTANTE.NOMEREPRESENTANTE, PREGAOPROPOSTA.VALORPROPOSTA, "
                       "PREGAOPROPOSTA.DATAPROPOSTA, FORNECEDOR.UF, PREGAOPROPOSTA.NOMEMARCA\n"
                       "FROM PREGAOPROPOSTA\n"
                       "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                       "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
                       "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
                       "PREGAOPROPOSTA.CODIGOREPRESENTANTE\n"
                       "WHERE PREGAOPROPOSTA.CODIGOORGAO = :O AND PREGAOPROPOSTA.CODIGOPREGAO = :P "
                       "AND PREGAOPROPOSTA.CODIGOITEM = :I\n"
                       "ORDER BY PREGAOPROPOSTA.SITUACAOPROPOSTA, PREGAOPROPOSTA.VALORPROPOSTA") +
            (m_sessao.item.tipoCotacao > 1 ? QStringLiteral(" DESC") : QString()),
        {{QStringLiteral("O"), m_sessao.item.orgao},
         {QStringLiteral("P"), m_sessao.item.pregao},
         {QStringLiteral("I"), m_sessao.item.item}});
    while (q.next()) {
      const int situacao = q.value(0).toInt();
      const double v = q.value(3).toDouble();
      auto* ok = new QStandardItem(ImagemSituacao(SituacaoProposta::imagem(situacao)), QString());
      auto* valorItem = new QStandardItem(Formats::number(v, m_decimais));
      valorItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* variacao = new QStandardItem(Formats::number(
          CalculaVariacao(m_sessao.item.tipoCotacao, v, melhor), QStringLiteral("#,##0.00%")));
      variacao->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_propostas->appendRow(
          {ok, new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString()),
           valorItem, new QStandardItem(Formats::date(q.value(4).toDate())),
           new QStandardItem(SituacaoProposta::nome(situacao)), variacao,
           new QStandardItem(q.value(5).toString()), new QStandardItem(q.value(6).toString())});
    }
    grdPropostas->resizeColumnsToContents();
  });
}

// Rebuilds the sessions grid; a null start or end time shows as empty text.
void TdlgPregaoLance::leSessoes() {
  runGuarded(m_dm.prompt(), [this] {
    m_sessoes->clear();
    m_sessoes->setHorizontalHeaderLabels({QStringLiteral("Sessão"), QStringLiteral("Início"),
                                          QStringLiteral("Fim"), QStringLiteral("Situação"),
                                          QStringLiteral("Data da Sessão")});
    QSqlQuery q = m_dm.db().exec(
        QStringLiteral("SELECT CODIGOSESSAO, HORAINICIO, HORAFIM, SITUACAOSESSAO, DATASESSAO\n"
                       "FROM PREGAOSESSAO\n"
                       "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I\n"
                       "ORDER BY CODIGOSESSAO"),
        {{QStringLiteral("O"), m_sessao.item.orgao},
         {QStringLiteral("P"), m_sessao.item.pregao},
         {QStringLiteral("I"), m_sessao.item.item}});
    while (q.next()) {
      const auto hora = [&](int i) {
        return q.value(i).isNull() ? QString() : Formats::time(q.value(i).toTime());
      };
      m_sessoes->appendRow({new QStandardItem(q.value(0).toString()), new QStandardItem(hora(1)),
                            new QStandardItem(hora(2)),
                            new QStandardItem(NomeSituacaoItem(q.value(3).toString())),
                            new QStandardItem(Formats::date(q.value(4).toDate()))});
    }
    grdSessoes->resizeColumnsToContents();
  });
}

// --- actions ---------------------------------------------------------------------------------

void TdlgPregaoLance::lancePeloEnter() { lance(true); }
void TdlgPregaoLance::lancePeloBotao() { lance(false); }

// Shared by the button and Enter. peloEnter is passed to the engine, whose Enter checks can refuse
// with one of the kRecusaEnter texts.
void TdlgPregaoLance::lance(bool peloEnter) {
  double v = 0;
  // Text that does not parse is refused before the engine is called. Empty text reaches the engine
  // as 0.
  if (!valorDigitado(&v)) {
    m_dm.prompt().error(
        QStringLiteral("Valor do lance inválido: digite somente números, com vírgula antes "
                       "dos decimais."));
    focoNoValor();
    return;
  }
  try {
    m_motor.lance(v, peloEnter);
  } catch (const Refusal& r) {
    // What was typed stays, except after the Enter checks, which bring back the last offer.
    if (r.message() == kRecusaEnterPreco || r.message() == kRecusaEnterDesconto)
      valorParaUltimoLance();
    m_dm.prompt().error(r.message());
    focoNoValor();
    return;
  } catch (const DatabaseError& e) {
    // After a database error the rounds are rebuilt from the tables, so the grid shows what they
    // hold.
    showDatabaseError(m_dm.prompt(), e);
    monta();
    focoNoValor();
    return;
  }
  // Only a bid that went through refreshes the screen and resets the box.
  mostra();
  aposAcao();
}

void TdlgPregaoLance::declinar() {
  // With one supplier left, Declinar is the Inaceitável button, and the sessions grid is reread as
  // well. Otherwise the current supplier declines; on failure the rounds are rebuilt and the box
  // is not reset.
  if (m_motor.fornecedores().size() == 1) {
    // "Inaceitável": the last supplier's price.
    runGuarded(m_dm.prompt(), [this] { m_fechamento.inaceitavel(); });
    leSessoes();
    monta();
    aposAcao();
    return;
  }
  if (!runGuarded(m_dm.prompt(), [this] { m_motor.declina(); })) {
    monta();
    focoNoValor();
    return;
  }
  mostra();
  aposAcao();
}

void TdlgPregaoLance::voltar() {
  // On failure the rounds are rebuilt (monta already calls mostra); mostra then runs in every
  // case.
  if (!runGuarded(m_dm.prompt(), [this] { m_motor.volta(); })) monta();
  mostra();
  focoNoValor();
}

void TdlgPregaoLance::encerrar() {
  // The sessions and rounds are reread whether the close went through or not.
  runGuarded(m_dm.prompt(), [this] { m_fechamento.encerra(); });
  leSessoes();
  monta();
  focoNoValor();
}

void TdlgPregaoLance::inabilitar() {
  // The box is filled with the best value before the closing step runs.
  edtValor->setText(Formats::number(m_motor.melhor(), m_decimais));
  runGuarded(m_dm.prompt(), [this] { m_fechamento.inabilita(); });
  monta();
  focoNoValor();
}

void TdlgPregaoLance::aposAcao() {
  // In fixed-bid mode the box goes back to 0 after an action; in free-bid mode it is left as it
  // is.
  if (!m_sessao.lanceLivre) edtValor->setText(Formats::number(0, m_decimais));
  focoNoValor();
}

void TdlgPregaoLance::valorParaUltimoLance() {
  const FornecedorNaRodada* f = m_motor.atual();
  edtValor->setText(Formats::number(f ? f->valor : 0, m_decimais));
}

void TdlgPregaoLance::focoNoValor() {
  // Focus moves only on the Lances tab and only when the box is shown. isVisibleTo checks that
  // relative to the dialog, even before the dialog itself is visible.
  if (tabLances->currentIndex() == 2 && edtValor->isVisibleTo(this)) {
    edtValor->setFocus();
    edtValor->selectAll();
  }
}

// Shows the call for the current supplier, if there is one. The dialog is destroyed at the end of
// the block, before the box is refilled. In free-bid mode with more than one supplier, the box
// then holds that supplier's last bid.
void TdlgPregaoLance::ChamaFornecedor() {
  const FornecedorNaRodada* f = m_motor.atual();
  if (!f) return;
  {
    TdlgPregaoLanceChamada dlg(*f, m_motor.melhor(), m_decimais, this);
    m_dm.ui().exec(dlg);
  }
  if (m_motor.fornecedores().size() > 1 && m_sessao.lanceLivre) {
    valorParaUltimoLance();
    focoNoValor();
  }
}

// --- window ----------------------------------------------------------------------------------

void TdlgPregaoLance::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Acts only when the window becomes active. The box gets focus, and on screens 800 pixels wide
  // or less the window moves to the top-left corner.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  focoNoValor();
  if (const QScreen* tela = screen(); tela && tela->geometry().width() <= 800) move(0, 0);
  // The first activation queues the opening call with a zero timer, so it runs after this event
  // returns. The engine's chamadaAtiva is set only after that dialog closes.
  if (!m_ativadaUmaVez) {
    m_ativadaUmaVez = true;
    // After the activation has been handled: the call is a modal window of its own.
    QTimer::singleShot(0, this, [this] {
      ChamaFornecedor();
      m_motor.chamadaAtiva = true;
    });
  }
}

bool TdlgPregaoLance::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtValor && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Alt and Ctrl combinations pass through, so button mnemonics still work from the box.
    if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      lancePeloEnter();
      return true;
    }
    // Escape is consumed, so it restores the last bid instead of closing the dialog as QDialog
    // would.
    if (k->key() == Qt::Key_Escape) {
      valorParaUltimoLance();
      edtValor->selectAll();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Changes the font of all three grids and their headers by delta points, never going below 6, and
// sets row heights to the font height plus 6. The delegate's delta accumulates for the heading
// font. Example: a 9-point grid becomes 14 in the large display and 9 again when it ends.
void TdlgPregaoLance::aplicaFontes(int delta) {
  for (QTableView* g : {grdPropostas, grdSessoes, grdLances}) {
    QFont f = g->font();
    f.setPointSize(qMax(6, f.pointSize() + delta));
    g->setFont(f);
    QFont h = g->horizontalHeader()->font();
    h.setPointSize(qMax(6, h.pointSize() + delta));
    g->horizontalHeader()->setFont(h);
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
  }
  m_delegado->delta += delta;
}

void TdlgPregaoLance::alternaTelaGrande() {
  // Any maximized, full-screen or minimized state counts as the large display. Leaving it gives a
  // 900 by 540 window centred on the available area, with fonts reduced by 5.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
    setWindowState(Qt::WindowNoState);
    resize(900, 540);
    if (const QScreen* tela = screen() ? screen() : QApplication::primaryScreen())
      move(tela->availableGeometry().center() - rect().center());
    btnTelaGrande->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    aplicaFontes(-5);
    m_telaGrande = false;
  } else {
    // Otherwise the window is maximized and fonts are enlarged by 5, so the two branches keep the
    // font changes paired.
    setWindowState(Qt::WindowMaximized);
    btnTelaGrande->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    aplicaFontes(5);
    m_telaGrande = true;
  }
}
