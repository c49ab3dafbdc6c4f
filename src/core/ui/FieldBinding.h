#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "core/db/RecordSet.h"

class QCheckBox;
class QComboBox;
class DateBox;
class QLineEdit;
class QPlainTextEdit;
class Prompt;

// Ties an editor to a field of a record set: the editor shows the current row's value. The
// first keystroke or change made by the user puts the record set into edit (when browsing), so
// the dialog's save is available at once; the value itself reaches the field through its check
// when the editor is left or when the dialog saves (commit). A rejected value is shown through
// the prompt; the field keeps its old value while the editor keeps what was typed, selected and
// focused, so the user corrects it.
class FieldBinding : public QObject {
  Q_OBJECT

 public:
  static FieldBinding* bind(QLineEdit* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  static FieldBinding* bind(QPlainTextEdit* editor, RecordSet& rs, const QString& field,
                            Prompt& prompt);
  static FieldBinding* bind(DateBox* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  // S when ticked, N when not.
  static FieldBinding* bind(QCheckBox* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  // Items with their stored values; an empty value stands for null.
  static FieldBinding* bind(QComboBox* editor, RecordSet& rs, const QString& field, Prompt& prompt,
                            const QStringList& captions, const QVariantList& values);

  const QString& field() const { return m_field; }
  QWidget* editor() const { return m_editor; }
  void refresh();  // editor ← record set
  bool commit();   // editor → record set; false when the value was rejected
  // Puts the record into edit for a change the user is making in the editor.
  void startEditing();

 private:
  FieldBinding(QWidget* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  QVariant editorValue() const;
  void setEditorValue(const QVariant& v);
  void connectRecordSet();
  // After a refusal: the editor takes the focus with what was typed selected.
  void showRefused();

  QPointer<QWidget> m_editor;
  QPointer<RecordSet> m_rs;
  QString m_field;
  Prompt& m_prompt;
  QVariantList m_values;  // combo values
  bool m_updating = false;
  bool m_starting = false;    // the editor keeps the keystroke that started the edit
  bool m_committing = false;  // a message box of a refusal must not commit again
};
