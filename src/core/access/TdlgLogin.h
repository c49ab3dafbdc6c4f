#pragma once
#include <QDialog>
#include <memory>

class Refusal;

class Acesso;
class CaixaSenha;
class ComboTabela;
class QLabel;
class QPushButton;
class TmodVESTRA;

// The login: a support-team member gives his code and password and chooses the buying body
// he works for. Controls: cmbOrgao (with lblNomeOrgao, lblNomeSecretaria), cmbPregoeiro
// (the code; lblUsuario shows the member's name on leaving a drop-down), edtSenha,
// btnEntrar, btnAlteraLogin, btnCancelar.
class TdlgLogin : public QDialog {
  Q_OBJECT

 public:
  // Reads the body and member lists and offers the given member and body (nothing is offered
  // for member code 0).
  TdlgLogin(TmodVESTRA& dm, int codigoEquipeApoio, int codigoOrgao, QWidget* parent = nullptr);
  ~TdlgLogin() override;

  // The login run at start and at log-off: offers the current user and body (before the first
  // login, the remembered EQUIPEAPOIO and ORGAO). True when a member logged in; false when the
  // dialog was abandoned, which leaves the login context as it was.
  static bool Executa(TmodVESTRA& dm);

 private slots:
  void btnEntrarClick();
  void btnAlteraLoginClick();
  void cmbOrgaoChange();
  void mostraUsuario();

 private:
  void focaCampoRecusado(const Refusal& r);

  TmodVESTRA& m_dm;
  std::unique_ptr<Acesso> m_acesso;
  ComboTabela* cmbOrgao;
  QLabel* lblNomeOrgao;
  QLabel* lblNomeSecretaria;
  ComboTabela* cmbPregoeiro;
  QLabel* lblUsuario;
  CaixaSenha* edtSenha;
  QPushButton* btnEntrar;
  QPushButton* btnAlteraLogin;
  QPushButton* btnCancelar;
};
