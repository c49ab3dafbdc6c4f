/*
 * Builds the login dialog over an Acesso that read the body and member lists when the dialog
 * opened, fills the two look-up boxes from those lists, and keeps the name labels in step with
 * what is chosen or typed. Executa picks the member and body to offer, and the constructor
 * preselects them. Entrar and Altera Login both rely on Acesso checks that throw Refusal; the
 * handlers move focus to the refused field and rethrow inside runGuarded. After a password change,
 * the new stored form goes back into the same Acesso, so the next Entrar accepts it.
 */
#include "core/access/TdlgLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Refusal.h"
#include "core/access/Acesso.h"
#include "core/access/CaixaSenha.h"
#include "core/access/ComboTabela.h"
#include "core/access/TdlgLoginTrocaSenha.h"
#include "core/access/TelaAcesso.h"
#include "core/db/ListasFixas.h"
#include "core/db/TmodVESTRA.h"
#include "core/ActionGuard.h"
#include "core/Prompt.h"

namespace {
// Captions shown while no body is chosen.
const QString kSemOrgao = QStringLiteral("<< Nome do Orgão Público >>");
const QString kSemSecretaria = QStringLiteral("<< Nome da Secretaria >>");
}  // namespace

TdlgLogin::TdlgLogin(TmodVESTRA& dm, int codigoEquipeApoio, int codigoOrgao, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_acesso(std::make_unique<Acesso>(dm)) {
  using namespace TelaAcesso;
  setObjectName(QStringLiteral("dlgLogin"));
  setWindowTitle(QStringLiteral("Login"));

  // Not editable, so a body can only be picked from the list; the name comes first, so the box
  // shows the name.
  cmbOrgao =
      new ComboTabela({QStringLiteral("Orgão / Empresa"), QStringLiteral("Código")}, false, this);
  cmbOrgao->setObjectName(QStringLiteral("cmbOrgao"));
  lblNomeOrgao = rotulo(QStringLiteral("lblNomeOrgao"), kSemOrgao, this);
  lblNomeSecretaria = rotulo(QStringLiteral("lblNomeSecretaria"), kSemSecretaria, this);
  // Editable with the code as column 0, so the box text is the member code that Acesso::membro
  // looks up.
  cmbPregoeiro = new ComboTabela({QStringLiteral("Código"), QStringLiteral("Nome"),
                                  QStringLiteral("Cargo"), QStringLiteral("Atribuição")},
                                 true, this);
  cmbPregoeiro->setObjectName(QStringLiteral("cmbPregoeiro"));
  lblUsuario = rotulo(QStringLiteral("lblUsuario"), QStringLiteral("Usuário do Sistema"), this);
  // Upper case, matching the form in which member passwords are compared.
  edtSenha = new CaixaSenha(QStringLiteral("edtSenha"), CaixaSenha::Caixa::Maiusculas, this);
  btnEntrar = botao(QStringLiteral("btnEntrar"), QStringLiteral("&Entrar"), this);
  btnAlteraLogin = botao(QStringLiteral("btnAlteraLogin"), QStringLiteral("&Altera Login"), this);
  btnAlteraLogin->setToolTip(QStringLiteral("Alteração de senha"));
  btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this);

  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Orgão"), cmbOrgao);
  campos->addRow(QString(), lblNomeOrgao);
  campos->addRow(QString(), lblNomeSecretaria);
  campos->addRow(QStringLiteral("Pregoeiro"), cmbPregoeiro);
  campos->addRow(QString(), lblUsuario);
  campos->addRow(QStringLiteral("Senha"), edtSenha);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnEntrar);
  botoes->addWidget(btnAlteraLogin);
  botoes->addWidget(btnCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo(QStringLiteral("lblTitulo"), QStringLiteral("Autenticação"), this));
  layout->addWidget(rotulo(QStringLiteral("lblNota"),
                           QStringLiteral("Informe o código e a senha do usuário para utilização"),
                           this));
  layout->addLayout(campos);
  layout->addLayout(botoes);

  // Rows follow the order of orgaos(), so row i of the box is orgaos()[i]; cmbOrgaoChange and
  // entra both rely on this.
  QList<QStringList> orgaos;
  for (const OrgaoAcesso& o : m_acesso->orgaos())
    orgaos << QStringList{o.nome, QString::number(o.codigo)};
  cmbOrgao->carrega(orgaos);
  QList<QStringList> membros;
  for (const MembroAcesso& m : m_acesso->membros())
    membros << QStringList{QString::number(m.codigo), m.nome,
                           ListasFixas::texto(ListasFixas::naturezasCargo(), m.idNaturezaCargo),
                           ListasFixas::texto(ListasFixas::atribuicoes(), m.idTipoAtribuicao)};
  cmbPregoeiro->carrega(membros);

  // Connected after carrega, so the first fill does not trigger it; a later selection, including
  // the preselection below, does.
  connect(cmbOrgao, &QComboBox::currentIndexChanged, this, &TdlgLogin::cmbOrgaoChange);
  connect(cmbOrgao, &ComboTabela::saiu, this, &TdlgLogin::mostraUsuario);
  connect(cmbPregoeiro, &ComboTabela::saiu, this, &TdlgLogin::mostraUsuario);
  connect(edtSenha, &QLineEdit::returnPressed, btnEntrar, &QPushButton::click);
  connect(btnEntrar, &QPushButton::clicked, this, &TdlgLogin::btnEntrarClick);
  connect(btnAlteraLogin, &QPushButton::clicked, this, &TdlgLogin::btnAlteraLoginClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // With member code 0 the box stays empty and focus stays where the layout puts it.
  if (codigoEquipeApoio > 0) {
    cmbPregoeiro->setEditText(QString::number(codigoEquipeApoio));
    const int orgao = m_acesso->indiceOrgao(codigoOrgao);
    // Selecting the body here also updates the body labels, through the connection made above.
    if (orgao >= 0) {
      cmbOrgao->setCurrentIndex(orgao);
      // Focus goes to the password only when the offered code is still a listed member.
      if (m_acesso->membro(cmbPregoeiro->currentText())) edtSenha->setFocus();
    } else {
      cmbOrgao->setFocus();
    }
    mostraUsuario();  // the remembered member's name, not the generic caption
  }
}

TdlgLogin::~TdlgLogin() = default;

bool TdlgLogin::Executa(TmodVESTRA& dm) {
  // Until someone logs in, the remembered member and body are offered.
  const bool logado = dm.login.codigoEquipeApoio > 0;
  // For example, before the first login codigoEquipeApoio is 0, so config.EQUIPEAPOIO and
  // config.ORGAO are offered instead.
  const int membro = logado ? dm.login.codigoEquipeApoio : dm.config.EQUIPEAPOIO;
  const int orgao = logado ? dm.login.codigoOrgao : dm.config.ORGAO;
  bool entrou = false;
  // entrou is set only after exec returns, so it stays false if the dialog cannot be built.
  runGuarded(dm.prompt(), [&] {
    TdlgLogin dlg(dm, membro, orgao);
    entrou = dm.ui().exec(dlg) == QDialog::Accepted;
  });
  return entrou;
}

void TdlgLogin::cmbOrgaoChange() {
  const int i = cmbOrgao->currentIndex();
  // i is -1 when nothing is chosen, which is the state carrega leaves.
  const bool escolhido = i >= 0 && i < m_acesso->orgaos().size();
  lblNomeOrgao->setText(escolhido ? m_acesso->orgaos()[i].nome : kSemOrgao);
  lblNomeSecretaria->setText(escolhido ? m_acesso->orgaos()[i].secretaria : kSemSecretaria);
}

void TdlgLogin::mostraUsuario() {
  // An unknown or empty code clears the name label.
  const MembroAcesso* m = m_acesso->membro(cmbPregoeiro->currentText());
  lblUsuario->setText(m ? m->nome : QString());
}

// After a refusal the user goes on typing where the fault is: the password when it is missing
// or wrong, the member otherwise.
void TdlgLogin::focaCampoRecusado(const Refusal& r) {
  // The kind of refusal is recognised only by its message, compared with Acesso's constants.
  const bool senha =
      r.message() == Acesso::kInformeSenha || r.message() == Acesso::kSenhaNaoConfere;
  // Any other refusal, such as a missing or unknown code, sends focus to the member box.
  QWidget* campo = senha ? static_cast<QWidget*>(edtSenha) : cmbPregoeiro;
  campo->setFocus();
}

void TdlgLogin::btnEntrarClick() {
  runGuarded(m_dm.prompt(), [this] {
    MembroAcesso membro;
    try {
      membro = m_acesso->confere(cmbPregoeiro->currentText(), edtSenha->text());
    } catch (const Refusal& r) {
      // A wrong password is cleared so that it has to be typed again.
      if (r.message() == Acesso::kSenhaNaoConfere) edtSenha->clear();
      focaCampoRecusado(r);
      // Rethrown so that runGuarded receives the refusal.
      throw;
    }
    // A -1 index (no body chosen) is handled by entra, which takes the first body of the list.
    m_acesso->entra(membro, cmbOrgao->currentIndex());
    // The login context is set before the dialog is accepted, so Executa returns true only after
    // entra has run.
    accept();
  });
}

void TdlgLogin::btnAlteraLoginClick() {
  runGuarded(m_dm.prompt(), [this] {
    MembroAcesso membro;
    try {
      // This makes the member the current user, which TdlgLoginTrocaSenha reads from dm.login for
      // the name and the code it changes. Unlike Entrar, a wrong password is not cleared here.
      membro = m_acesso->iniciaTrocaSenha(cmbPregoeiro->currentText(), edtSenha->text());
    } catch (const Refusal& r) {
      focaCampoRecusado(r);
      throw;
    }
    TdlgLoginTrocaSenha dlg(m_dm, this);
    // On cancel the stored password and the boxes keep their old values.
    if (m_dm.ui().exec(dlg) != QDialog::Accepted) return;
    // The new password is held here so that one click on "Entrar" logs the member in.
    m_acesso->senhaTrocada(membro.codigo, dlg.senhaArmazenada());
    cmbPregoeiro->setEditText(QString::number(membro.codigo));
    // The new password is already upper case, because the change dialog's boxes force it.
    edtSenha->setText(dlg.novaSenha());
  });
}
