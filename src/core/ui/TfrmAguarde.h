#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/ProgressSink.h"

class QLabel;
class QProgressBar;

// The progress window of long operations, driven through the data module's four progress
// operations. It is not modal and repaints itself between steps.
class TfrmAguarde : public QWidget, public ProgressSink {
  Q_OBJECT

 public:
  explicit TfrmAguarde(QWidget* parent = nullptr);

  void start(int maximum, int step, int position) override;
  void step(const QString& text) override;
  void detail(const QString& line1, const QString& line2) override;
  void finish() override;

  QProgressBar* progressBar() const { return m_bar; }

 private:
  void resetTexts();
  // Repaints and lets the window system show it. A step or a detail repaints only when the last
  // repaint is older than kStepRepaintMs: a long run of quick steps, one per record, would
  // otherwise spend most of its time painting what no eye can follow.
  void repaintNow();
  bool stepRepaints() const;
  static constexpr int kStepRepaintMs = 40;
  QElapsedTimer m_lastRepaint;
  QString m_pendingStep;  // the last step's text, until the next repaint shows it
  QLabel* m_line1;
  QLabel* m_line2;
  QLabel* m_line3;
  QProgressBar* m_bar;
  int m_step = 1;
  QPointer<QWidget> m_janelaDoUsuario;  // the window that was active when the work began
};
