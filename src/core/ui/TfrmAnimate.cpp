/*
 * Keeps one shared, non-modal wait window with a message and a spinning ring of dots. A
 * function-local QPointer holds it, so showMessage creates it on first use and again after it is
 * deleted, while closeWindow closes and deletes it at once. A timer advances the spinner every 80
 * ms; it starts when the window is shown and stops when the window closes. Scope objects count
 * their nesting in a shared depth, so only the outermost one closes the window.
 */
#include "core/ui/TfrmAnimate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Turns null when the window is deleted, which is how current() reports that none is open and
// showMessage knows to build a new one.
QPointer<TfrmAnimate>& instance() {
  static QPointer<TfrmAnimate> instance;
  return instance;
}

int& scopeDepth() {
  static int depth = 0;
  return depth;
}

// A ring of dots with one bright dot going round.
class Spinner : public QWidget {
 public:
  explicit Spinner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aniPesquisa"));
    setFixedSize(48, 48);
  }
  void advance() {
    m_frame = (m_frame + 1) % kDots;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
      // Age 0 is the bright dot, and each older dot loses 16 of alpha (200/12 in integers), so age
      // 11 gets 255 - 176 = 79.
      const int age = (m_frame - i + kDots) % kDots;
      p.setBrush(QColor(0x1f, 0x4e, 0x79, 255 - age * (200 / kDots)));
      // Each dot sits 17 px above the centre, and the painter turns 30 degrees before drawing the
      // next.
      p.drawEllipse(QPointF(0, -17), 4, 4);
      p.rotate(360.0 / kDots);
    }
  }

 private:
  static constexpr int kDots = 12;
  int m_frame = 0;
};
}  // namespace

TfrmAnimate::TfrmAnimate() : QWidget(nullptr, Qt::Dialog) {
  setObjectName(QStringLiteral("frmAnimate"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Aguarde..."));
  setWindowModality(Qt::NonModal);

  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("lblMensagem"));
  auto* wait = new QLabel(QStringLiteral("Aguarde o processamento..."), this);
  wait->setObjectName(QStringLiteral("lblAguarde"));
  auto* spinner = new Spinner(this);
  m_spinner = spinner;
  m_timer = new QTimer(this);
  m_timer->setInterval(80);
  connect(m_timer, &QTimer::timeout, this, [spinner] { spinner->advance(); });

  auto* texts = new QVBoxLayout;
  texts->addWidget(m_message);
  texts->addWidget(wait);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_spinner);
  layout->addLayout(texts);
  setMinimumWidth(320);
}

TfrmAnimate* TfrmAnimate::showMessage(const QString& message) {
  if (!instance()) instance() = new TfrmAnimate;
  TfrmAnimate* w = instance();
  w->show();
  w->raise();
  w->m_message->setText(message);
  w->repaint();
  // Repainting and running the pending events, except user input, lets the message appear before
  // the caller blocks on its query, without handling clicks or keys in the meantime.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return w;
}

void TfrmAnimate::closeWindow() {
  if (instance()) {
    instance()->close();
    delete instance().data();
  }
}

TfrmAnimate* TfrmAnimate::current() { return instance(); }

bool TfrmAnimate::isAnimating() const { return m_timer->isActive(); }

QString TfrmAnimate::message() const { return m_message->text(); }

void TfrmAnimate::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_timer->start();
}

void TfrmAnimate::closeEvent(QCloseEvent* event) {
  m_timer->stop();
  QWidget::closeEvent(event);
}

TfrmAnimate::Scope::Scope(const QString& message) {
  ++scopeDepth();
  showMessage(message);
}

TfrmAnimate::Scope::~Scope() {
  // Only the scope that brings the depth back to 0 closes the window.
  if (--scopeDepth() == 0) closeWindow();
}
