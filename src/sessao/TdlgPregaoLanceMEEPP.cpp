/*
 * Runs one small business's turn to cover the first place: it shows the first place's offer,
 * situation and minimum step beside the candidate's own last offer, takes a new offer and counts
 * down the time left. Once shown it first opens the supplier call, and only after that starts the
 * one-second countdown and the half-second blinking arrows. Aceitar hands the value to
 * EncerramentoLances::cobre and closes with Accepted when it covers; Declinar informs the operator
 * that the turn passes on and closes with Rejected, while running out of time informs likewise but
 * only disables the entry.
 */
#include "sessao/TdlgPregaoLanceMEEPP.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "sessao/CamposLance.h"
#include "sessao/SituacaoLance.h"
#include "sessao/TdlgPregaoLanceChamada.h"

TdlgPregaoLanceMEEPP::TdlgPregaoLanceMEEPP(EncerramentoLances& encerramento,
                                           const CandidatoMEEPP& candidato, QWidget* parent)
    : QDialog(parent),
      m_encerramento(encerramento),
      m_dm(encerramento.motor().dm()),
      m_candidato(candidato),
      m_decimais(encerramento.motor().dm().config.DECIMAIS) {
  setObjectName(QStringLiteral("dlgPregaoLanceMEEPP"));
  setWindowTitle(QStringLiteral("Lances do Pregão - ME / EPP"));
  const FornecedorNaRodada& primeiro = encerramento.primeiroLugar();
  const SessaoDeLances& s = encerramento.motor().sessao();

  auto* titulo = new QLabel(QStringLiteral("ME / EPP"), this);
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setStyleSheet(
      QStringLiteral("background-color: #3D557C; color: white; font-weight: bold; font-size: 14pt; "
                     "padding: 6px;"));
  auto* texto = new QLabel(
      QStringLiteral("De acordo com a Lei Complementar nº 123, de 14 de dezembro de 2006 a "
                     "empresa relacionada abaixo se enquadra nos artigos 44 e 45 e terá a "
                     "oportunidade de lançar valor inferior ao melhor lance apresentado até "
                     "aqui."),
      this);
  texto->setWordWrap(true);

  auto* pnlPrimeiro = new QGroupBox(QStringLiteral("Fornecedor com melhor LANCE "), this);
  auto* gp = new QGridLayout(pnlPrimeiro);
  gp->addWidget(new QLabel(QStringLiteral("Melhor Lance"), pnlPrimeiro), 0, 0);
  gp->addWidget(RotuloLeitura(pnlPrimeiro, QStringLiteral("lblMelhorLance"),
                              Formats::number(primeiro.valor, m_decimais)),
                0, 1);
  gp->addWidget(RotuloLeitura(pnlPrimeiro, QStringLiteral("lblSituacaoPrimeiro"),
                              SituacaoLance::nome(encerramento.lanceDoPrimeiro().situacao)),
                0, 2);
  gp->addWidget(new QLabel(QStringLiteral("Fornecedor"), pnlPrimeiro), 1, 0);
  gp->addWidget(
      RotuloLeitura(pnlPrimeiro, QStringLiteral("lblFornecedorPrimeiro"), primeiro.razaoSocial), 1,
      1, 1, 2);
  gp->addWidget(new QLabel(QStringLiteral("Fantasia"), pnlPrimeiro), 2, 0);
  gp->addWidget(
      RotuloLeitura(pnlPrimeiro, QStringLiteral("lblFantasiaPrimeiro"), primeiro.nomeFantasia), 2,
      1, 1, 2);
  gp->addWidget(new QLabel(QStringLiteral("Representante"), pnlPrimeiro), 3, 0);
  gp->addWidget(RotuloLeitura(pnlPrimeiro, QStringLiteral("lblRepresentantePrimeiro"),
                              primeiro.nomeRepresentante),
                3, 1, 1, 2);
  // tipoCotacao 1 is read as a reduction-based quotation here and in mostraReducao and
  // enterAceita; any other value as an increase.
  auto* lblReducaoRotulo = new QLabel(
      s.item.tipoCotacao == 1 ? QStringLiteral("Redução Mínima") : QStringLiteral("Aumento Mínimo"),
      pnlPrimeiro);
  lblReducaoRotulo->setObjectName(QStringLiteral("lblReducaoRotulo"));
  gp->addWidget(lblReducaoRotulo, 4, 0);
  gp->addWidget(RotuloLeitura(pnlPrimeiro, QStringLiteral("lblReducao"),
                              Formats::number(s.reducaoMinima, m_decimais)),
                4, 1);
  gp->setColumnStretch(1, 1);

  auto* pnlME = new QGroupBox(QStringLiteral("Empresa ME ou EPP"), this);
  auto* gm = new QGridLayout(pnlME);
  gm->addWidget(new QLabel(QStringLiteral("Fornecedor"), pnlME), 0, 0);
  gm->addWidget(RotuloLeitura(pnlME, QStringLiteral("lblFornecedorME"), candidato.razaoSocial), 0,
                1, 1, 3);
  gm->addWidget(new QLabel(QStringLiteral("Fantasia"), pnlME), 1, 0);
  gm->addWidget(RotuloLeitura(pnlME, QStringLiteral("lblFantasiaME"), candidato.nomeFantasia), 1, 1,
                1, 3);
  gm->addWidget(new QLabel(QStringLiteral("Representante"), pnlME), 2, 0);
  gm->addWidget(
      RotuloLeitura(pnlME, QStringLiteral("lblRepresentanteME"), candidato.nomeRepresentante), 2, 1,
      1, 3);
  auto* rotuloUltimo = new QLabel(QStringLiteral("Último &lance"), pnlME);
  gm->addWidget(rotuloUltimo, 3, 0);
  // Shows the candidate's best bid as its last one; read-only and last in the tab order, after
  // Declinar.
  edtUltimoLance = new QLineEdit(Formats::number(candidato.melhorLance, m_decimais), pnlME);
  edtUltimoLance->setObjectName(QStringLiteral("edtUltimoLance"));
  edtUltimoLance->setReadOnly(true);
  edtUltimoLance->setAlignment(Qt::AlignRight);
  rotuloUltimo->setBuddy(edtUltimoLance);
  gm->addWidget(edtUltimoLance, 3, 1);
  auto* informe = new QLabel(QStringLiteral("Informe seu lance !!!"), pnlME);
  QFont negrito = informe->font();
  negrito.setBold(true);
  informe->setFont(negrito);
  gm->addWidget(informe, 4, 0, 1, 4);
  auto* rotuloOferta = new QLabel(QStringLiteral("Nova &Oferta"), pnlME);
  gm->addWidget(rotuloOferta, 5, 0);
  edtOferta = new QLineEdit(pnlME);
  edtOferta->setObjectName(QStringLiteral("edtOferta"));
  QFont grande = edtOferta->font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.4);
  edtOferta->setFont(grande);
  edtOferta->setAlignment(Qt::AlignRight);
  edtOferta->setToolTip(QStringLiteral("Pressione <Enter> após confirmar o valor"));
  // The validator admits only digits, dots and commas, so signs and letters never reach the field;
  // the number format is still checked by Formats::parseNumber in valorDigitado.
  edtOferta->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edtOferta));
  // Enter in the offer field is handled in eventFilter rather than by the dialog.
  edtOferta->installEventFilter(this);
  rotuloOferta->setBuddy(edtOferta);
  gm->addWidget(edtOferta, 5, 1);
  lblMensagem = new QLabel(QStringLiteral("Aguardando lance"), pnlME);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setFont(negrito);
  gm->addWidget(lblMensagem, 6, 0, 1, 4);
  gm->addWidget(new QLabel(QStringLiteral("Tempo restante"), pnlME), 7, 0);
  lblSetaEsquerda = new QLabel(pnlME);
  lblSetaEsquerda->setObjectName(QStringLiteral("lblSetaEsquerda"));
  lblSetaEsquerda->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(24, 24));
  gm->addWidget(lblSetaEsquerda, 7, 1, Qt::AlignRight);
  lblTempo = new QLabel(pnlME);
  lblTempo->setObjectName(QStringLiteral("lblTempo"));
  lblTempo->setFont(grande);
  gm->addWidget(lblTempo, 7, 2);
  lblSetaDireita = new QLabel(pnlME);
  lblSetaDireita->setObjectName(QStringLiteral("lblSetaDireita"));
  lblSetaDireita->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(24, 24));
  gm->addWidget(lblSetaDireita, 7, 3, Qt::AlignLeft);
  gm->setColumnStretch(1, 1);

  btnAceitar = new QPushButton(QStringLiteral("&Aceitar"), this);
  btnAceitar->setObjectName(QStringLiteral("btnAceitar"));
  // Neither button is auto-default, so the dialog has no default button and Enter does only what
  // eventFilter decides.
  btnAceitar->setAutoDefault(false);
  btnDeclinar = new QPushButton(QStringLiteral("&Declinar"), this);
  btnDeclinar->setObjectName(QStringLiteral("btnDeclinar"));
  btnDeclinar->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAceitar);
  botoes->addWidget(btnDeclinar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo);
  layout->addWidget(texto);
  layout->addWidget(pnlPrimeiro);
  layout->addWidget(pnlME);
  layout->addLayout(botoes);
  setMinimumWidth(560);
  // Tab runs from the offer to Aceitar, Declinar and then the read-only last offer.
  setTabOrder(edtOferta, btnAceitar);
  setTabOrder(btnAceitar, btnDeclinar);
  setTabOrder(btnDeclinar, edtUltimoLance);

  m_contagem = new QTimer(this);
  m_contagem->setInterval(1000);
  connect(m_contagem, &QTimer::timeout, this, &TdlgPregaoLanceMEEPP::passoContagem);
  m_pisca = new QTimer(this);
  m_pisca->setInterval(500);
  connect(m_pisca, &QTimer::timeout, this, &TdlgPregaoLanceMEEPP::passoPisca);
  connect(edtOferta, &QLineEdit::textChanged, this, &TdlgPregaoLanceMEEPP::mostraReducao);
  connect(btnAceitar, &QPushButton::clicked, this, &TdlgPregaoLanceMEEPP::aceitar);
  connect(btnDeclinar, &QPushButton::clicked, this, &TdlgPregaoLanceMEEPP::declinar);
  // One second more than the allowance so the call just below decrements it to kSegundos and draws
  // it; the timer itself waits for inicia.
  m_restante = kSegundos + 1;
  passoContagem();
  edtOferta->setFocus();
}

// True from inicia until the turn ends by a covering offer, a decline or the time running out.
bool TdlgPregaoLanceMEEPP::contando() const { return m_contagem->isActive(); }

void TdlgPregaoLanceMEEPP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A second show, e.g. after hide and show, must not repeat the call or restart the timers.
  if (m_iniciado) return;
  m_iniciado = true;
  // After the window is shown: the call is a modal window of its own.
  QTimer::singleShot(0, this, &TdlgPregaoLanceMEEPP::inicia);
}

// Fills a FornecedorNaRodada with the candidate's identity, ME/EPP flag and best bid, which the
// call shows as its last offer next to the engine's current best.
void TdlgPregaoLanceMEEPP::inicia() {
  FornecedorNaRodada me;
  me.fornecedor = m_candidato.fornecedor;
  me.razaoSocial = m_candidato.razaoSocial;
  me.meepp = m_candidato.meepp;
  me.valor = m_candidato.melhorLance;
  {
    // The call is modal and scoped, so it is closed and destroyed before the countdown begins; no
    // time is consumed while it is open.
    TdlgPregaoLanceChamada chamada(me, m_encerramento.motor().melhor(), m_decimais, this);
    m_dm.ui().exec(chamada);
  }
  m_contagem->start();
  m_pisca->start();
  edtOferta->setFocus();
}

void TdlgPregaoLanceMEEPP::passoContagem() {
  if (m_restante <= 0) return;
  --m_restante;
  // QTime from midnight formats the seconds, e.g. 125 becomes 00:02:05.
  lblTempo->setText(QTime(0, 0).addSecs(m_restante).toString(QStringLiteral("hh:mm:ss")));
  // The last 60 seconds turn red.
  lblTempo->setStyleSheet(m_restante <= 60 ? QStringLiteral("color: red;")
                                           : QStringLiteral("color: #1C5CA4;"));
  // Reaching zero ends the turn: both timers stop and the arrows are forced visible, since
  // blinking may have left them hidden.
  if (m_restante > 0) return;
  m_contagem->stop();
  m_pisca->stop();
  lblSetaEsquerda->show();
  lblSetaDireita->show();
  // Only Declinar stays usable and gets the focus, so the operator closes the turn with it.
  btnAceitar->setEnabled(false);
  edtUltimoLance->setEnabled(false);
  edtOferta->setEnabled(false);
  btnDeclinar->setFocus();
  // The message uses \r as line breaks and names the first place that gets the item if no other ME
  // or EPP is within the percentage.
  m_dm.prompt().inform(
      QStringLiteral("O tempo para o fornecedor:") + m_candidato.razaoSocial +
      QStringLiteral("\restá ESGOTADO !!!\rSerá iniciado o tempo para o próximo fornecedor.\r"
                     "Caso não existam outras empresas ME ou EPP que estejam dentro do limite de"
                     "\r") +
      QString::number(m_encerramento.percentualMEEPP()) +
      QStringLiteral("% da melhor oferta, o item será adjudicado para:\r") +
      m_encerramento.primeiroLugar().razaoSocial);
}

void TdlgPregaoLanceMEEPP::passoPisca() {
  // Both arrows follow the left one's visibility, so they always blink in step.
  const bool visivel = !lblSetaEsquerda->isVisible();
  lblSetaEsquerda->setVisible(visivel);
  lblSetaDireita->setVisible(visivel);
}

// Empty text counts as a valid 0; otherwise the result is whatever Formats::parseNumber reports.
bool TdlgPregaoLanceMEEPP::valorDigitado(double* v) const {
  *v = 0;
  const QString t = edtOferta->text().trimmed();
  return t.isEmpty() || Formats::parseNumber(t, v);
}

void TdlgPregaoLanceMEEPP::mostraReducao() {
  double v = 0;
  QString texto = QStringLiteral("Aguardando lance");
  // Only reduction quotations show a percentage, measured against the first place's value less the
  // minimum reduction. E.g. 100 less 2 gives 98; typing 90 gives 100 − 90·100/98, about 8.16%.
  if (m_encerramento.motor().sessao().item.tipoCotacao == 1 && valorDigitado(&v)) {
    const double w =
        m_encerramento.primeiroLugar().valor - m_encerramento.motor().sessao().reducaoMinima;
    // A zero target skips the division and leaves q at 0.
    const double q = w != 0 ? 100 - v * 100 / w : 0;
    // Values outside 0–100 keep "Aguardando lance": an empty field (v 0) gives exactly 100, and
    // offers at or above the target give 0 or less.
    if (q > 0 && q < 100)
      texto =
          QStringLiteral("Reduziu ") + Formats::number(q, 2) + QStringLiteral("% do melhor lance!");
  }
  lblMensagem->setText(texto);
}

// Decides whether Enter may submit. For reduction, with first place 100 and minimum 2, 98 passes
// and 98.5 does not; with no minimum any value below 100 passes. For increase the value must
// exceed the first place plus the minimum.
bool TdlgPregaoLanceMEEPP::enterAceita(double v) const {
  const double melhor = m_encerramento.primeiroLugar().valor;
  const double red = m_encerramento.motor().sessao().reducaoMinima;
  if (m_encerramento.motor().sessao().item.tipoCotacao == 1)
    return red > 0 ? v <= melhor - red : v < melhor;
  return red > 0 ? v > melhor + red : v > melhor;
}

bool TdlgPregaoLanceMEEPP::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtOferta && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Alt or Ctrl with Enter falls through to the normal handling.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
      double v = 0;
      if (valorDigitado(&v) && enterAceita(v)) aceitar();
      // Enter is consumed even when the value fails, so a too-weak offer leaves the dialog as it
      // is with no message.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TdlgPregaoLanceMEEPP::aceitar() {
  double v = 0;
  // Bad input keeps the turn open and the countdown running.
  if (!valorDigitado(&v)) {
    m_dm.prompt().error(QStringLiteral(
        "Valor da oferta inválido: digite somente números, com vírgula antes dos decimais."));
    edtOferta->setFocus();
    return;
  }
  bool cobriu = false;
  // cobre decides whether the offer covers; runGuarded is handed the prompt for any failure, and
  // cobriu then stays false.
  runGuarded(m_dm.prompt(), [&] { cobriu = m_encerramento.cobre(m_candidato, v); });
  if (cobriu) {
    // Timers stop before accept so no tick fires while the dialog closes.
    m_contagem->stop();
    m_pisca->stop();
    accept();
    return;
  }
  // A refused offer is selected for retyping while the time keeps running.
  edtOferta->setFocus();
  edtOferta->selectAll();
}

void TdlgPregaoLanceMEEPP::declinar() {
  // The operator is told the turn passes to the next candidate or, failing any within the
  // percentage, to the first place; then the dialog rejects.
  m_dm.prompt().inform(
      QStringLiteral("Será iniciado o tempo para o próximo fornecedor.\rCaso não existam outras "
                     "empresas ME ou EPP que estejam dentro do limite de\r") +
      QString::number(m_encerramento.percentualMEEPP()) +
      QStringLiteral("% da melhor oferta, a preferência será para:\r") +
      m_encerramento.primeiroLugar().razaoSocial);
  m_contagem->stop();
  m_pisca->stop();
  reject();
}
