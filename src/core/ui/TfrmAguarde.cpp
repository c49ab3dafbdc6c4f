#include "core/ui/TfrmAguarde.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <utility>

namespace {
QLabel* line(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}
}  // namespace

TfrmAguarde::TfrmAguarde(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("frmAguarde"));
  setWindowTitle(QStringLiteral("Processando..."));
  setWindowModality(Qt::NonModal);
  // It only shows how far the work is: the window the user works in keeps the keyboard, and
  // gets it back with the messages that follow when this one closes.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(420, 170);

  auto* band = new QLabel(QStringLiteral("Aguarde..."), this);
  band->setObjectName(QStringLiteral("lblAguarde"));
  band->setAlignment(Qt::AlignCenter);
  band->setAutoFillBackground(true);
  band->setStyleSheet(
      QStringLiteral("background-color: #1f4e79; color: white; font-weight: bold; padding: 6px;"));

  m_line1 = line(this, "lblLinha1");
  m_line2 = line(this, "lblLinha2");
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("pbProgresso"));
  m_line3 = line(this, "lblLinha3");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(band);
  layout->addWidget(m_line1);
  layout->addWidget(m_line2);
  layout->addWidget(m_bar);
  layout->addWidget(m_line3);
  resetTexts();
}

void TfrmAguarde::resetTexts() {
  m_line1->setText(QStringLiteral("Processando..."));
  m_line2->clear();
  m_line3->setText(QStringLiteral("Aguarde..."));
}

void TfrmAguarde::repaintNow() {
  if (!m_pendingStep.isNull()) m_line3->setText(std::exchange(m_pendingStep, QString()));
  m_bar->setUpdatesEnabled(true);
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_lastRepaint.restart();
}

bool TfrmAguarde::stepRepaints() const {
  return !m_lastRepaint.isValid() || m_lastRepaint.elapsed() >= kStepRepaintMs;
}

void TfrmAguarde::start(int maximum, int step, int position) {
  // A window closed by the previous finish comes back as a new one would.
  if (!isVisible()) {
    resetTexts();
    QWidget* ativa = QApplication::activeWindow();
    m_janelaDoUsuario = ativa != this ? ativa : nullptr;
  }
  show();
  raise();
  m_bar->setMinimum(0);
  m_bar->setMaximum(maximum);
  m_step = step;
  m_bar->setValue(position);
  repaintNow();
}

void TfrmAguarde::step(const QString& text) {
  const int value = qMin(m_bar->maximum(), m_bar->value() + m_step);
  // Between the window's repaints the step's text and the bar wait for the next one (the bar
  // would repaint itself at once whenever its look changes).
  m_pendingStep = text.isNull() ? QStringLiteral("") : text;
  if (!stepRepaints()) {
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(value);
    return;
  }
  m_bar->setValue(value);
  repaintNow();
}

void TfrmAguarde::detail(const QString& line1, const QString& line2) {
  m_line1->setText(line1);
  m_line2->setText(line2);
  // A detail per record (a counter of thousands of rows) repaints as the steps do.
  if (stepRepaints())
    repaintNow();
  else if (!m_pendingStep.isNull())
    m_line3->setText(std::exchange(m_pendingStep, QString()));
}

void TfrmAguarde::finish() {
  m_pendingStep = QString();
  m_bar->setMaximum(0);
  m_bar->setValue(0);
  close();
  // Where the window system took the keyboard from that window after all, it goes back there,
  // ready for the message that usually follows.
  if (m_janelaDoUsuario && m_janelaDoUsuario->isVisible() &&
      QApplication::activeWindow() != m_janelaDoUsuario)
    m_janelaDoUsuario->activateWindow();
  m_janelaDoUsuario = nullptr;
}
