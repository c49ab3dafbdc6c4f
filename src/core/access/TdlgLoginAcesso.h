#pragma once
#include <QDialog>
#include <memory>

class Acesso;
class CaixaSenha;
class ComboTabela;
class QLabel;
class QPushButton;
class TmodVESTRA;

// Confirmation by an auctioneer (or member 1) of an operation that destroys session data.
// Controls: lblNomeOrgao, cmbUsuario (the code; lblUsuario shows the name), edtSenha,
// btnConfirmar, btnCancelar. The login context is left as it is.
class TdlgLoginAcesso : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgLoginAcesso(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgLoginAcesso() override;

  // What callers run before maintaining an item that already has sessions, proposals or bids,
  // returning an item to "AN", or deleting all items of a pregão: true only when an active
  // auctioneer or member 1 confirmed with his password; the operation runs only then.
  static bool Confirma(TmodVESTRA& dm);

 private slots:
  void btnConfirmarClick();
  void mostraUsuario();

 private:
  TmodVESTRA& m_dm;
  std::unique_ptr<Acesso> m_acesso;
  ComboTabela* cmbUsuario;
  QLabel* lblUsuario;
  CaixaSenha* edtSenha;
  QPushButton* btnConfirmar;
  QPushButton* btnCancelar;
};
