/*
 * A line edit for dates typed as dd/mm/aaaa, with a popup calendar. The text is the only state:
 * date parses it with Formats::parseDate, setDate writes it back formatted, and normalize rewrites
 * a valid typed date on editingFinished. The calendar is built on first use; choosing a day sets
 * the date and emits dateEdited and editingFinished as if the date had been typed. confirmaPeriodo
 * checks two boxes in turn.
 */
#include "core/ui/DateBox.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/ui/Formats.h"

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(10);
  setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
  // Digits and slashes only; the date itself is checked when the box is left.
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), this));
  auto* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  open->setObjectName(QStringLiteral("actCalendario"));
  open->setToolTip(QStringLiteral("Abrir o calendário (Alt+Seta para baixo)"));
  connect(open, &QAction::triggered, this, &DateBox::showCalendar);
  connect(this, &QLineEdit::textEdited, this, &DateBox::dateEdited);
  // Shown as dd/MM/yyyy as soon as a valid date was typed and the box is left.
  connect(this, &QLineEdit::editingFinished, this, &DateBox::normalize);
}

QDate DateBox::date() const { return Formats::parseDate(text()); }

void DateBox::setDate(const QDate& date) {
  const QString t = date.isValid() ? Formats::date(date) : QString();
  // The text is set only when it differs, which leaves the cursor and selection alone when the box
  // already reads that way.
  if (text() != t) setText(t);
}

void DateBox::normalize() {
  const QDate d = date();
  if (d.isValid()) setDate(d);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  // Alt+Down, or F4 with no modifier, opens the calendar and never reaches the line edit.
  if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
      (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
    showCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateBox::showCalendar() {
  // A read-only or disabled box never opens the calendar.
  if (isReadOnly() || !isEnabled()) return;
  if (!m_calendar) {
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calDateBox"));
    // As a popup it closes on a click outside, and it is placed in global coordinates just below
    // the box.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setLocale(Formats::locale());
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto choose = [this](const QDate& d) {
      m_calendar->hide();
      setDate(d);
      setFocus(Qt::PopupFocusReason);
      emit dateEdited();
      emit editingFinished();
    };
    // Both activated (Enter or double-click) and clicked choose a day, so one click is enough.
    connect(m_calendar, &QCalendarWidget::activated, this, choose);
    connect(m_calendar, &QCalendarWidget::clicked, this, choose);
  }
  // Without a valid date in the box, the calendar opens on today.
  const QDate d = date().isValid() ? date() : Clock::today();
  m_calendar->setSelectedDate(d);
  m_calendar->setCurrentPage(d.year(), d.month());
  m_calendar->adjustSize();
  m_calendar->move(mapToGlobal(QPoint(0, height())));
  m_calendar->show();
  m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::confirmaPeriodo(DateBox* inicio, DateBox* fim) {
  // The start box is checked before the end box. The first invalid one gets focus and has its text
  // selected before the Refusal is thrown, so it is ready to be typed over.
  for (DateBox* box : {inicio, fim}) {
    if (box->date().isValid()) continue;
    box->setFocus();
    box->selectAll();
    throw Refusal(QStringLiteral("Informe a data %1 do período (dd/mm/aaaa).")
                      .arg(box == inicio ? QStringLiteral("inicial") : QStringLiteral("final")));
  }
}
