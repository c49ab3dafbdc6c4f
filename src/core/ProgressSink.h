#pragma once
#include <QString>

// What the progress window shows; the data module forwards its four operations here.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void start(int maximum, int step, int position) = 0;
  virtual void step(const QString& text) = 0;
  virtual void detail(const QString& line1, const QString& line2) = 0;
  virtual void finish() = 0;
};
