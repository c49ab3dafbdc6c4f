#pragma once
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// The program's one date box. Typed as digits ("01022024") or with slashes ("1/2/2024") and
// shown as dd/MM/yyyy once left; it may be empty, and emptying it clears the date. The
// calendar (the button at its right, Alt+Down or F4) opens on the box's date, or on today
// when it is empty. A text that is no date stays as typed: whoever owns the box refuses it
// when the box is left (see FieldBinding).
class DateBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

  // The date shown; a null QDate when the box is empty or holds no valid date.
  QDate date() const;
  void setDate(const QDate& date);  // a null date empties the box
  bool isBlank() const { return text().trimmed().isEmpty(); }
  // Empty, or a valid date.
  bool isAcceptable() const { return isBlank() || date().isValid(); }
  void showCalendar();
  QCalendarWidget* calendar() const { return m_calendar; }

  // A search period from its two boxes: an empty or invalid date is refused naming the box
  // ("inicial" or "final"), with the focus put there so the user can type it again.
  static void confirmaPeriodo(DateBox* inicio, DateBox* fim);

 signals:
  // The user changed the date: typing or a day chosen in the calendar.
  void dateEdited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void normalize();
  QCalendarWidget* m_calendar = nullptr;
};
