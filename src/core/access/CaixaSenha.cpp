#include "core/access/CaixaSenha.h"

#include <QValidator>

#include "core/access/Acesso.h"

namespace {
// Turns what is typed into upper case as it is typed.
class Maiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};
}  // namespace

CaixaSenha::CaixaSenha(const QString& nome, Caixa caixa, QWidget* parent) : QLineEdit(parent) {
  setObjectName(nome);
  setEchoMode(QLineEdit::Password);
  setMaxLength(Acesso::kTamanhoSenha);
  if (caixa == Caixa::Maiusculas) setValidator(new Maiusculas(this));
}
