#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// The one "now" of the program. Tests fix it; otherwise it follows the system clock.
class Clock {
 public:
  static QDateTime now();
  static QDate today() { return now().date(); }
  static QTime time() { return now().time(); }
  static void setFixed(const QDateTime& moment);  // invalid moment = follow the system clock
};
