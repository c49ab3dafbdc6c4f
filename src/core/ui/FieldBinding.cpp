/*
 * Connects one editor widget to one field of a RecordSet in both directions. refresh copies the
 * current row's value into the widget, and commit sends the widget's value back through
 * RecordSet::setValue inside runGuarded, whose false result is handled as a refusal. Each bind
 * overload creates the binding as a child of the editor, wires the editor's own signals to
 * startEditing or commit, and then calls connectRecordSet so that record-set changes refresh the
 * widget. Three flags stop re-entry: m_updating blocks the signals raised by setEditorValue,
 * m_starting blocks refreshes while the binding itself writes to the record, and m_committing
 * blocks a second commit while an error box is open.
 */
#include "core/ui/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/ui/DateBox.h"
#include "core/ui/Formats.h"

// Parenting to the editor deletes the binding along with the editor; m_editor and m_rs are
// QPointers, so later calls check them for null.
FieldBinding::FieldBinding(QWidget* editor, RecordSet& rs, const QString& field, Prompt& prompt)
    : QObject(editor), m_editor(editor), m_rs(&rs), m_field(field), m_prompt(prompt) {}

// A cursor move, a reload or a state change refreshes the editor. A field change refreshes it only
// when the name matches this field, ignoring case. The final refresh fills the editor at once.
void FieldBinding::connectRecordSet() {
  connect(m_rs, &RecordSet::currentChanged, this, &FieldBinding::refresh);
  connect(m_rs, &RecordSet::dataReset, this, &FieldBinding::refresh);
  connect(m_rs, &RecordSet::stateChanged, this, &FieldBinding::refresh);
  connect(m_rs, &RecordSet::fieldChanged, this, [this](const QString& f) {
    if (f.compare(m_field, Qt::CaseInsensitive) == 0) refresh();
  });
  refresh();
}

FieldBinding* FieldBinding::bind(QLineEdit* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  const FieldDef* f = rs.findField(field);
  // Only string fields with a positive size cap the typed length.
  if (f && f->type == FieldType::String && f->size > 0) editor->setMaxLength(f->size);
  if (f && f->password) editor->setEchoMode(QLineEdit::Password);
  // textEdited fires only for the user's typing and not for setText, so a refresh never starts an
  // edit. editingFinished commits when the box is left or Return is pressed.
  connect(editor, &QLineEdit::textEdited, b, [b] { b->startEditing(); });
  connect(editor, &QLineEdit::editingFinished, b, [b] { b->commit(); });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(QPlainTextEdit* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  // A plain text edit has no editingFinished, so every change commits at once, except the changes
  // made by setEditorValue while m_updating is set.
  connect(editor, &QPlainTextEdit::textChanged, b, [b] {
    if (!b->m_updating) b->commit();
  });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(DateBox* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  // dateEdited covers both typing and a day chosen in the calendar.
  connect(editor, &DateBox::dateEdited, b, [b] { b->startEditing(); });
  connect(editor, &QLineEdit::editingFinished, b, [b] { b->commit(); });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(QCheckBox* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  connect(editor, &QCheckBox::toggled, b, [b] {
    if (!b->m_updating) b->commit();
  });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(QComboBox* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt, const QStringList& captions,
                                 const QVariantList& values) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  // values[i] is the stored value for caption i; a caption past the end of values reads as null in
  // editorValue.
  b->m_values = values;
  editor->clear();
  editor->addItems(captions);
  // currentIndexChanged also fires when the index is set by code, so m_updating filters out the
  // changes made by setEditorValue.
  connect(editor, &QComboBox::currentIndexChanged, b, [b] {
    if (!b->m_updating) b->commit();
  });
  b->connectRecordSet();
  return b;
}

// The DateBox test must come before the QLineEdit one because a DateBox is a QLineEdit. A blank
// date box gives null rather than an empty string.
QVariant FieldBinding::editorValue() const {
  if (auto* e = qobject_cast<DateBox*>(m_editor))
    return e->isBlank() ? QVariant() : QVariant(e->date());
  if (auto* e = qobject_cast<QLineEdit*>(m_editor)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(m_editor)) return e->toPlainText();
  if (auto* e = qobject_cast<DateBox*>(m_editor))
    return e->isBlank() ? QVariant() : QVariant(e->date());
  if (auto* e = qobject_cast<QCheckBox*>(m_editor))
    return e->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  if (auto* e = qobject_cast<QComboBox*>(m_editor)) {
    const int i = e->currentIndex();
    return (i >= 0 && i < m_values.size()) ? m_values[i] : QVariant();
  }
  return QVariant();
}

void FieldBinding::setEditorValue(const QVariant& v) {
  m_updating = true;
  // A null date empties the box.
  if (auto* e = qobject_cast<DateBox*>(m_editor)) {
    e->setDate(v.toDate());
  } else if (auto* e = qobject_cast<QLineEdit*>(m_editor)) {
    // The line edit ignores v and shows RecordSet::text for the field, or an empty text when there
    // is no current row.
    const FieldDef* f = m_rs ? m_rs->findField(m_field) : nullptr;
    // A stored password is never shown; the box stays empty until a new one is typed.
    const bool hidden = f && f->password;
    const QString t = m_rs && m_rs->recNo() >= 0 && !hidden ? m_rs->text(m_field) : QString();
    // setText runs only on a difference, so an editor that already shows the right text keeps its
    // cursor.
    if (e->text() != t) e->setText(t);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(m_editor)) {
    if (e->toPlainText() != v.toString()) e->setPlainText(v.toString());
  } else if (auto* e = qobject_cast<QCheckBox*>(m_editor)) {
    e->setChecked(v.toString() == QStringLiteral("S"));
  } else if (auto* e = qobject_cast<QComboBox*>(m_editor)) {
    // The last value that equals v as text wins. A null v or no match leaves index -1, which shows
    // no item. For example, values {"A","B"} with v "B" give index 1.
    int index = -1;
    for (int i = 0; i < m_values.size(); ++i)
      if (m_values[i].toString() == v.toString() && !v.isNull()) index = i;
    e->setCurrentIndex(index);
  }
  m_updating = false;
}

void FieldBinding::refresh() {
  // While m_starting is set, this binding is itself writing to the record and the editor already
  // holds what the user typed.
  if (!m_editor || !m_rs || m_starting) return;
  setEditorValue(m_rs->recNo() >= 0 ? m_rs->value(m_field) : QVariant());
}

void FieldBinding::startEditing() {
  // Nothing is done during a programmatic update, when there is no current row, or when the record
  // is already in edit.
  if (!m_editor || !m_rs || m_updating || !m_rs->isOpen() || m_rs->recNo() < 0 || m_rs->isEditing())
    return;
  // Every bound editor is refreshed when the state changes; this one keeps what is being typed.
  m_starting = true;
  const bool started = runGuarded(m_prompt, [this] { m_rs->edit(); });
  m_starting = false;
  // If edit() was refused, the typed change cannot be kept, so the editor goes back to the stored
  // value.
  if (!started) refresh();
}

bool FieldBinding::commit() {
  // Having nothing to commit counts as success. m_committing also returns true while this
  // binding's own error box holds the focus.
  if (!m_editor || !m_rs || m_updating || m_committing || !m_rs->isOpen() || m_rs->recNo() < 0)
    return true;
  const FieldDef* f = m_rs->findField(m_field);
  // An unacceptable date is refused before any comparison, and the field keeps its value.
  if (auto* box = qobject_cast<DateBox*>(m_editor); box && !box->isAcceptable()) {
    m_committing = true;
    m_prompt.error(QStringLiteral("'%1' não é uma data válida.\rInforme a data como dd/mm/aaaa.")
                       .arg(box->text()));
    m_committing = false;
    showRefused();
    return false;
  }
  QVariant v = editorValue();
  const QVariant current = m_rs->value(m_field);
  // An empty password box means no new password, so the stored one is kept.
  if (f && f->password) {
    if (v.toString().isEmpty()) return true;
  } else if (qobject_cast<QLineEdit*>(m_editor) && !qobject_cast<DateBox*>(m_editor) &&
             v.toString() == m_rs->text(m_field)) {
    return true;
  }
  // An empty text over a null string or memo field is not a change.
  if (f && (f->type == FieldType::String || f->type == FieldType::Memo) && v.toString().isEmpty() &&
      current.isNull())
    return true;
  // Equal values count as no change only when both are null or both are non-null.
  if (v == current && v.isNull() == current.isNull()) return true;
  // An emptied string or memo is stored as null, not as an empty string.
  if (f && (f->type == FieldType::String || f->type == FieldType::Memo) && v.toString().isEmpty())
    v = QVariant();
  m_committing = true;
  const bool stored = runGuarded(m_prompt, [this, &v] {
    // The editor already shows the value: refreshing it would move its cursor.
    m_starting = true;
    const auto restore = qScopeGuard([this] { m_starting = false; });
    // The record may already be in edit from startEditing; if not, the edit starts here.
    if (!m_rs->isEditing()) m_rs->edit();
    m_rs->setValue(m_field, v);
  });
  m_committing = false;
  if (stored) return true;
  // The field kept its old value; a text box keeps what was typed so it can be corrected (a
  // password not confirmed is typed again from nothing).
  if (f && f->password) refresh();
  // For a password, the refresh above first empties the box. Any line edit, date boxes included,
  // then gets the focus with its text selected. Other editors return to the stored value.
  if (qobject_cast<QLineEdit*>(m_editor))
    showRefused();
  else
    refresh();
  return false;
}

void FieldBinding::showRefused() {
  m_editor->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(m_editor)) e->selectAll();
}
