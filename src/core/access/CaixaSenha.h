#pragma once
#include <QLineEdit>

// A masked password box limited to the 8 characters a password may have; the login screens'
// boxes force upper case, the pregão password box keeps what is typed.
class CaixaSenha : public QLineEdit {
  Q_OBJECT

 public:
  enum class Caixa { Maiusculas, ComoDigitada };
  CaixaSenha(const QString& nome, Caixa caixa, QWidget* parent = nullptr);
};
