#pragma once
#include <functional>

class QDialog;

// Opens the program's own modal dialogs. The program runs them; a test installs a driver
// that fills fields and presses buttons on the dialog and returns its result.
class UiService {
 public:
  using Driver = std::function<int(QDialog&)>;
  int exec(QDialog& dialog);
  void setDriver(Driver driver) { m_driver = std::move(driver); }
  bool driven() const { return static_cast<bool>(m_driver); }

 private:
  Driver m_driver;
};
