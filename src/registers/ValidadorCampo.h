#pragma once
#include <QValidator>

// Keys a register field accepts. CNPJ/CPF: digits and, since CNPJs may be alphanumeric,
// capital letters (lower case typed becomes upper case). CEP: digits only. Anything else is
// ignored as it is typed or pasted.
class ValidadorCampo : public QValidator {
  Q_OBJECT

 public:
  enum class Tipo { CnpjCpf, Digitos };

  explicit ValidadorCampo(Tipo tipo, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

 private:
  Tipo m_tipo;
};
