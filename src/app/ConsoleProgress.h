#pragma once
#include <QTextStream>

#include "core/ProgressSink.h"

// The progress window of the administrator's commands: one printed line per step.
class ConsoleProgress : public ProgressSink {
 public:
  ConsoleProgress();
  void start(int maximum, int step, int position) override;
  void step(const QString& text) override;
  void detail(const QString& line1, const QString& line2) override;
  void finish() override;

 private:
  QTextStream m_out;
};
