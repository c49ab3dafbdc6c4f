/*
 * Fading alert window. inicia() sizes, centres and shows it, then starts the timer. Each timeout
 * runs passo(), which walks Entrando, Visivel, Saindo and Fim, changing the opacity by one tenth
 * per fading step. passo() restarts the timer with the visible time or the step interval. fecha()
 * ends the sequence from any phase, stops the timer and hides the window.
 */
#include "sessao/AvisoRodada.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

AvisoRodada::AvisoRodada(const QString& texto, int visivelMs, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_visivelMs(visivelMs) {
  setObjectName(QStringLiteral("frmAvisoRodada"));
  // Shown without activating, so the alert does not take focus from the window the user is working
  // in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet(
      QStringLiteral("#frmAvisoRodada { background-color: #FFFBE6; border: 2px solid #3D557C; }"));
  auto* icone = new QLabel(this);
  icone->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  auto* titulo = new QLabel(QStringLiteral("Atenção!"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  titulo->setFont(f);
  m_texto = new QLabel(texto, this);
  m_texto->setObjectName(QStringLiteral("lblTexto"));
  QFont g = m_texto->font();
  g.setPointSizeF(g.pointSizeF() * 1.5);
  m_texto->setFont(g);
  m_fechar = new QToolButton(this);
  m_fechar->setObjectName(QStringLiteral("btnFecharAviso"));
  m_fechar->setText(QStringLiteral("✕"));
  m_fechar->setToolTip(QStringLiteral("Fechar o aviso"));
  m_fechar->setAutoRaise(true);

  auto* topo = new QHBoxLayout;
  topo->addWidget(titulo, 1);
  topo->addWidget(m_fechar);
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(icone);
  corpo->addWidget(m_texto, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addLayout(corpo);
  setMinimumWidth(380);

  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, [this] { passo(); });
  connect(m_fechar, &QToolButton::clicked, this, &AvisoRodada::fecha);
  // Starts fully transparent; the first passo() raises the opacity to 0.1.
  setWindowOpacity(0);
}

QString AvisoRodada::texto() const { return m_texto->text(); }

void AvisoRodada::inicia() {
  adjustSize();
  if (const QScreen* tela = screen() ? screen() : QApplication::primaryScreen()) {
    const QRect r = tela->availableGeometry();
    // Centred on the available geometry, which excludes areas such as taskbars.
    move(r.center() - rect().center());
  }
  show();
  m_timer->start(kIntervaloPasso);
}

bool AvisoRodada::passo() {
  switch (m_fase) {
    case Fase::Entrando:
      ++m_passo;
      setWindowOpacity(double(m_passo) / kPassos);
      if (m_passo >= kPassos) {
        m_fase = Fase::Visivel;
        // The timer is restarted only while it runs, so calling passo() by hand changes phase
        // without starting it. qMax turns a zero or negative visible time into 1 ms.
        if (m_timer->isActive()) m_timer->start(qMax(1, m_visivelMs));
      }
      break;
    case Fase::Visivel:
      m_fase = Fase::Saindo;
      // Counting down from kPassos, the first Saindo step gives opacity 0.9 and the tenth reaches
      // 0 and closes.
      m_passo = kPassos;
      if (m_timer->isActive()) m_timer->start(kIntervaloPasso);
      break;
    case Fase::Saindo:
      --m_passo;
      setWindowOpacity(double(m_passo) / kPassos);
      if (m_passo <= 0) fecha();
      break;
    case Fase::Fim:
      break;
  }
  return ativo();
}

void AvisoRodada::fecha() {
  m_fase = Fase::Fim;
  m_timer->stop();
  hide();
}
