/*
 * Builds the password-change dialog for the member held in dm.login as the current user, whose
 * name is shown at the top. Both boxes force upper case, so the new password is typed in the form
 * used for members. Entrar passes both texts to Acesso::trocaSenha, which checks them and writes
 * the change. On success the typed and stored forms are kept so the caller can read them after
 * exec returns Accepted.
 */
#include "core/access/TdlgLoginTrocaSenha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/access/CaixaSenha.h"
#include "core/access/TelaAcesso.h"
#include "core/db/TmodVESTRA.h"
#include "core/ActionGuard.h"

TdlgLoginTrocaSenha::TdlgLoginTrocaSenha(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  using namespace TelaAcesso;
  setObjectName(QStringLiteral("dlgLoginTrocaSenha"));
  setWindowTitle(QStringLiteral("Login"));

  edtNovaSenha =
      new CaixaSenha(QStringLiteral("edtNovaSenha"), CaixaSenha::Caixa::Maiusculas, this);
  edtConfirme = new CaixaSenha(QStringLiteral("edtConfirme"), CaixaSenha::Caixa::Maiusculas, this);
  btnEntrar = botao(QStringLiteral("btnEntrar"), QStringLiteral("&Entrar"), this);
  btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this);

  auto* campos = new QFormLayout;
  campos->addRow(rotulo(QStringLiteral("lblNomeUsuario"), dm.login.nomeEquipeApoio, this));
  campos->addRow(QStringLiteral("Nova Senha"), edtNovaSenha);
  campos->addRow(QStringLiteral("Confirme"), edtConfirme);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnEntrar);
  botoes->addWidget(btnCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      titulo(QStringLiteral("lblTitulo"), QStringLiteral("Alteração de Senha"), this));
  layout->addLayout(campos);
  layout->addLayout(botoes);

  // Enter in the first box moves on to the confirmation box instead of submitting.
  connect(edtNovaSenha, &QLineEdit::returnPressed, this, [this] { edtConfirme->setFocus(); });
  connect(edtConfirme, &QLineEdit::returnPressed, btnEntrar, &QPushButton::click);
  connect(btnEntrar, &QPushButton::clicked, this, &TdlgLoginTrocaSenha::btnEntrarClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  edtNovaSenha->setFocus();
}

void TdlgLoginTrocaSenha::btnEntrarClick() {
  runGuarded(m_dm.prompt(), [this] {
    try {
      // The code comes from dm.login, so the caller must have made the member current first, as
      // iniciaTrocaSenha does.
      m_armazenada = Acesso::trocaSenha(m_dm, m_dm.login.codigoEquipeApoio, edtNovaSenha->text(),
                                        edtConfirme->text());
    } catch (const Refusal& r) {
      // Focus goes to an empty field; other refusals, such as a mismatch, leave focus where it is.
      if (r.message() == Acesso::kInformeNovaSenha) edtNovaSenha->setFocus();
      if (r.message() == Acesso::kConfirmeNovaSenha) edtConfirme->setFocus();
      throw;
    }
    // Taken only after a successful change, so it stays empty when the dialog is cancelled or
    // refused.
    m_novaSenha = edtNovaSenha->text();
    accept();
  });
}
