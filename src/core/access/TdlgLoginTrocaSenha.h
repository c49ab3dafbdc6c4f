#pragma once
#include <QDialog>

class CaixaSenha;
class QPushButton;
class TmodVESTRA;

// Password change of the current user (set by the login's "Altera Login"). Controls:
// lblNomeUsuario, edtNovaSenha, edtConfirme, btnEntrar, btnCancelar.
class TdlgLoginTrocaSenha : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgLoginTrocaSenha(TmodVESTRA& dm, QWidget* parent = nullptr);

  // After a confirmed change: the password as typed, and as stored.
  const QString& novaSenha() const { return m_novaSenha; }
  const QString& senhaArmazenada() const { return m_armazenada; }

 private slots:
  void btnEntrarClick();

 private:
  TmodVESTRA& m_dm;
  CaixaSenha* edtNovaSenha;
  CaixaSenha* edtConfirme;
  QPushButton* btnEntrar;
  QPushButton* btnCancelar;
  QString m_novaSenha;
  QString m_armazenada;
};
