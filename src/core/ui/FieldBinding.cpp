#include "core/ui/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/ActionGuard.h"

FieldBinding::FieldBinding(QWidget* editor, RecordSet& rs, const QString& field, Prompt& prompt)
    : QObject(editor), m_editor(editor), m_rs(&rs), m_field(field), m_prompt(prompt) {}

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
  if (f && f->type == FieldType::String && f->size > 0) editor->setMaxLength(f->size);
  if (f && f->password) editor->setEchoMode(QLineEdit::Password);
  connect(editor, &QLineEdit::editingFinished, b, [b] { b->commit(); });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(QPlainTextEdit* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  connect(editor, &QPlainTextEdit::textChanged, b, [b] {
    if (!b->m_updating) b->commit();
  });
  b->connectRecordSet();
  return b;
}

FieldBinding* FieldBinding::bind(QDateEdit* editor, RecordSet& rs, const QString& field,
                                 Prompt& prompt) {
  auto* b = new FieldBinding(editor, rs, field, prompt);
  editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  editor->setSpecialValueText(QStringLiteral(" "));
  editor->setMinimumDate(QDate(1899, 12, 30));
  connect(editor, &QDateEdit::editingFinished, b, [b] { b->commit(); });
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
  b->m_values = values;
  editor->clear();
  editor->addItems(captions);
  connect(editor, &QComboBox::currentIndexChanged, b, [b] {
    if (!b->m_updating) b->commit();
  });
  b->connectRecordSet();
  return b;
}

QVariant FieldBinding::editorValue() const {
  if (auto* e = qobject_cast<QLineEdit*>(m_editor)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(m_editor)) return e->toPlainText();
  if (auto* e = qobject_cast<QDateEdit*>(m_editor))
    return e->date() == e->minimumDate() ? QVariant() : QVariant(e->date());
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
  if (auto* e = qobject_cast<QLineEdit*>(m_editor)) {
    const FieldDef* f = m_rs ? m_rs->findField(m_field) : nullptr;
    // A stored password is never shown; the box stays empty until a new one is typed.
    const bool hidden = f && f->password;
    const QString t = m_rs && m_rs->recNo() >= 0 && !hidden ? m_rs->text(m_field) : QString();
    if (e->text() != t) e->setText(t);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(m_editor)) {
    if (e->toPlainText() != v.toString()) e->setPlainText(v.toString());
  } else if (auto* e = qobject_cast<QDateEdit*>(m_editor)) {
    e->setDate(v.toDate().isValid() ? v.toDate() : e->minimumDate());
  } else if (auto* e = qobject_cast<QCheckBox*>(m_editor)) {
    e->setChecked(v.toString() == QStringLiteral("S"));
  } else if (auto* e = qobject_cast<QComboBox*>(m_editor)) {
    int index = -1;
    for (int i = 0; i < m_values.size(); ++i)
      if (m_values[i].toString() == v.toString() && !v.isNull()) index = i;
    e->setCurrentIndex(index);
  }
  m_updating = false;
}

void FieldBinding::refresh() {
  if (!m_editor || !m_rs) return;
  setEditorValue(m_rs->recNo() >= 0 ? m_rs->value(m_field) : QVariant());
}

bool FieldBinding::commit() {
  if (!m_editor || !m_rs || m_updating || !m_rs->isOpen() || m_rs->recNo() < 0) return true;
  QVariant v = editorValue();
  const QVariant current = m_rs->value(m_field);
  const FieldDef* f = m_rs->findField(m_field);
  if (f && f->password) {
    if (v.toString().isEmpty()) return true;
  } else if (qobject_cast<QLineEdit*>(m_editor) && v.toString() == m_rs->text(m_field)) {
    return true;
  }
  if (f && (f->type == FieldType::String || f->type == FieldType::Memo) && v.toString().isEmpty() &&
      current.isNull())
    return true;
  if (v == current && v.isNull() == current.isNull()) return true;
  if (f && (f->type == FieldType::String || f->type == FieldType::Memo) && v.toString().isEmpty())
    v = QVariant();
  const bool stored = runGuarded(m_prompt, [this, &v] {
    if (!m_rs->isEditing()) m_rs->edit();
    m_rs->setValue(m_field, v);
  });
  if (stored) return true;
  refresh();
  return false;
}
