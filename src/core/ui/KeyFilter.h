#pragma once
#include <QValidator>

class QLineEdit;

// What a text box lets through as the user types: digits only (CPF, CEP), a taxpayer number
// (digits and capital letters, since a CNPJ may be alphanumeric; lower case becomes upper), or
// any text forced to lower case (e-mail, site). Keys that do not fit are ignored.
class KeyFilter : public QValidator {
  Q_OBJECT

 public:
  enum class Kind { Digits, CnpjCpf, LowerCase };

  static KeyFilter* apply(QLineEdit* editor, Kind kind);

  State validate(QString& input, int& pos) const override;

 private:
  KeyFilter(Kind kind, QObject* parent) : QValidator(parent), m_kind(kind) {}
  Kind m_kind;
};
