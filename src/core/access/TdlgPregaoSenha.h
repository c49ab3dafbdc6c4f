#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TmodVESTRA;

// Asks for a password, keeping the case typed. Controls: lblSenha, edtSenha, btnOK,
// btnCancel.
class TdlgPregaoSenha : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kCaption = QStringLiteral("Informe a Senha");

  explicit TdlgPregaoSenha(const QString& caption = kCaption, QWidget* parent = nullptr);
  QString senha() const;

  // Opens the prompt with the caption (empty = "Informe a Senha"). True when confirmed with
  // OK; the text typed is then in *typed. It serves the data module's confirmaSenha, whose
  // check of a new password ("Confirme a senha") compares it exactly with the value set.
  static bool Confirma(TmodVESTRA& dm, const QString& caption, QString* typed);

  // Before an existing pregão is edited or deleted: refuses (Refusal) a user who is neither
  // its auctioneer nor member 1, and, when the pregão has a password, asks for it here and
  // refuses when it does not match exactly or the prompt is cancelled.
  static void ConfereAcessoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);

 private:
  QLineEdit* edtSenha;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
