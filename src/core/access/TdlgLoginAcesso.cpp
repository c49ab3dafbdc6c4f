/*
 * Builds the access-confirmation dialog. An Acesso that reads the Confirmacao list (active
 * auctioneers and member 1) fills a code/name look-up box, and Confirmar runs the same confere
 * check as the login but never calls entra, so the current login stays as it is. Confirma runs the
 * dialog modally and reports whether it was accepted. When the current user is in the list, he is
 * preselected and focus goes to the password.
 */
#include "core/access/TdlgLoginAcesso.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/access/CaixaSenha.h"
#include "core/access/ComboTabela.h"
#include "core/access/TelaAcesso.h"
#include "core/db/TmodVESTRA.h"

TdlgLoginAcesso::TdlgLoginAcesso(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_acesso(std::make_unique<Acesso>(dm, Acesso::Lista::Confirmacao)) {
  using namespace TelaAcesso;
  setObjectName(QStringLiteral("dlgLoginAcesso"));
  setWindowTitle(QStringLiteral("Confirmação de Acesso"));

  cmbUsuario = new ComboTabela({QStringLiteral("Código"), QStringLiteral("Nome")}, true, this);
  cmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
  lblUsuario = rotulo(QStringLiteral("lblUsuario"), QString(), this);
  edtSenha = new CaixaSenha(QStringLiteral("edtSenha"), CaixaSenha::Caixa::Maiusculas, this);
  btnConfirmar = botao(QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), this);
  btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Ca&ncelar"), this);

  auto* campos = new QFormLayout;
  // Shows the body of the current login; it is not editable here.
  campos->addRow(rotulo(QStringLiteral("lblNomeOrgao"), dm.login.nomeOrgao, this));
  campos->addRow(QStringLiteral("Usuário"), cmbUsuario);
  campos->addRow(QString(), lblUsuario);
  campos->addRow(QStringLiteral("Senha"), edtSenha);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rotulo(QStringLiteral("lblNota"),
                           QStringLiteral("Informe o código e a senha do usuário para acesso"),
                           this));
  layout->addLayout(campos);
  layout->addLayout(botoes);

  QList<QStringList> membros;
  for (const MembroAcesso& m : m_acesso->membros())
    membros << QStringList{QString::number(m.codigo), m.nome};
  cmbUsuario->carrega(membros);

  connect(cmbUsuario, &ComboTabela::saiu, this, &TdlgLoginAcesso::mostraUsuario);
  connect(edtSenha, &QLineEdit::returnPressed, btnConfirmar, &QPushButton::click);
  connect(btnConfirmar, &QPushButton::clicked, this, &TdlgLoginAcesso::btnConfirmarClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The current user's code as text, in the form the look-up expects.
  const QString atual = QString::number(dm.login.codigoEquipeApoio);
  // A current user who is not in the confirmation list, for example one who is not an auctioneer,
  // is not offered.
  if (m_acesso->membro(atual)) {
    cmbUsuario->setEditText(atual);
    mostraUsuario();
    edtSenha->setFocus();
  } else {
    cmbUsuario->setFocus();
  }
}

TdlgLoginAcesso::~TdlgLoginAcesso() = default;

// confirmado becomes true only on Accepted, which btnConfirmarClick reaches only after confere
// succeeds.
bool TdlgLoginAcesso::Confirma(TmodVESTRA& dm) {
  bool confirmado = false;
  runGuarded(dm.prompt(), [&] {
    TdlgLoginAcesso dlg(dm);
    confirmado = dm.ui().exec(dlg) == QDialog::Accepted;
  });
  return confirmado;
}

void TdlgLoginAcesso::mostraUsuario() {
  const MembroAcesso* m = m_acesso->membro(cmbUsuario->currentText());
  lblUsuario->setText(m ? m->nome : QString());
}

void TdlgLoginAcesso::btnConfirmarClick() {
  runGuarded(m_dm.prompt(), [this] {
    try {
      // The returned member is discarded; only whether confere throws matters.
      m_acesso->confere(cmbUsuario->currentText(), edtSenha->text());
    } catch (const Refusal& r) {
      if (r.message() == Acesso::kSenhaNaoConfere) edtSenha->clear();
      // Unlike the login dialog, focus is not moved after a refusal.
      throw;
    }
    accept();
  });
}
