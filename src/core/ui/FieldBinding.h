#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "core/db/RecordSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class Prompt;

// Ties an editor to a field of a record set: the editor shows the current row's value; a
// change made by the user puts the record set into edit (when browsing) and sets the value
// through the field's check. A rejected value is shown through the prompt and the editor
// returns to the value the field kept.
class FieldBinding : public QObject {
  Q_OBJECT

 public:
  static FieldBinding* bind(QLineEdit* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  static FieldBinding* bind(QPlainTextEdit* editor, RecordSet& rs, const QString& field,
                            Prompt& prompt);
  static FieldBinding* bind(QDateEdit* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  // S when ticked, N when not.
  static FieldBinding* bind(QCheckBox* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  // Items with their stored values; an empty value stands for null.
  static FieldBinding* bind(QComboBox* editor, RecordSet& rs, const QString& field, Prompt& prompt,
                            const QStringList& captions, const QVariantList& values);

  const QString& field() const { return m_field; }
  void refresh();  // editor ← record set
  bool commit();   // editor → record set; false when the value was rejected

 private:
  FieldBinding(QWidget* editor, RecordSet& rs, const QString& field, Prompt& prompt);
  QVariant editorValue() const;
  void setEditorValue(const QVariant& v);
  void connectRecordSet();

  QPointer<QWidget> m_editor;
  QPointer<RecordSet> m_rs;
  QString m_field;
  Prompt& m_prompt;
  QVariantList m_values;  // combo values
  bool m_updating = false;
};
