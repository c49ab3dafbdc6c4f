/*
 * Builds the first-run dialog that collects the buying body, its department, the state and the
 * first user with a password typed twice, and hands them to PrimeiraExecucao::criaBanco to create
 * the database at the given path. The constructor only lays out the widgets. btnCriarClick copies
 * the fields into a FirstRunData and runs the creation under runGuarded, closing with accept only
 * when that succeeds. executa wraps the whole run as a modal exec through the data module's ui()
 * and turns acceptance into its boolean result.
 */
#include "app/TdlgPrimeiraExecucao.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/PrimeiraExecucao.h"
#include "core/ActionGuard.h"
#include "core/db/ListasFixas.h"
#include "core/db/TmodVESTRA.h"

namespace {
// Makes a named line edit. A maxLength of 0, the default, leaves Qt's own limit in place, and
// password hides the typed text.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0, bool password = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) e->setMaxLength(maxLength);
  if (password) e->setEchoMode(QLineEdit::Password);
  return e;
}
}  // namespace

TdlgPrimeiraExecucao::TdlgPrimeiraExecucao(TmodVESTRA& dm, const QString& path, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_path(path) {
  setObjectName(QStringLiteral("dlgPrimeiraExecucao"));
  setWindowTitle(QStringLiteral("VESTRA - Primeira execução"));

  auto* texto = new QLabel(
      QStringLiteral("O banco de dados do VESTRA não foi encontrado em:\n%1\n\n"
                     "Deseja criar um novo banco de dados? Informe o órgão comprador e o "
                     "primeiro usuário do sistema.")
          .arg(QDir::toNativeSeparators(path)),
      this);
  texto->setObjectName(QStringLiteral("lblMensagem"));
  texto->setWordWrap(true);

  m_orgao = edit(this, "edtNomeOrgao", 100);
  m_secretaria = edit(this, "edtNomeSecretaria", 100);
  m_uf = new QComboBox(this);
  m_uf->setObjectName(QStringLiteral("cbxUF"));
  // An empty first entry means no state is preselected; currentText yields an empty string until
  // the user picks one.
  m_uf->addItem(QString());
  m_uf->addItems(ListasFixas::ufs());
  m_usuario = edit(this, "edtNomeUsuario", 100);
  // Prefills the user name with the default carried by a freshly built FirstRunData.
  m_usuario->setText(FirstRunData().nomeUsuario);
  m_senha = edit(this, "edtSenha", 8, true);
  // The confirmation is not stored in FirstRunData; it is passed to criaBanco as a separate
  // argument.
  m_confirmacao = edit(this, "edtConfirmaSenha", 8, true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Órgão:"), m_orgao);
  form->addRow(QStringLiteral("Secretaria / Departamento:"), m_secretaria);
  form->addRow(QStringLiteral("UF:"), m_uf);
  form->addRow(QStringLiteral("Usuário:"), m_usuario);
  form->addRow(QStringLiteral("Senha (até 8 caracteres):"), m_senha);
  form->addRow(QStringLiteral("Confirme a senha:"), m_confirmacao);

  auto* criar = new QPushButton(QStringLiteral("C&riar"), this);
  criar->setObjectName(QStringLiteral("btnCriar"));
  criar->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(criar, &QPushButton::clicked, this, &TdlgPrimeiraExecucao::btnCriarClick);
  // Cancelar rejects the dialog, so executa returns false.
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(criar);
  buttons->addWidget(cancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texto);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

void TdlgPrimeiraExecucao::btnCriarClick() {
  FirstRunData data;
  data.nomeOrgao = m_orgao->text();
  data.nomeSecretaria = m_secretaria->text();
  data.uf = m_uf->currentText();
  data.nomeUsuario = m_usuario->text();
  data.senha = m_senha->text();
  // A refusal leaves every field as typed, so the user only corrects what was wrong.
  if (runGuarded(m_dm.prompt(),
                 [&] { PrimeiraExecucao::criaBanco(m_dm, m_path, data, m_confirmacao->text()); }))
    accept();
}

bool TdlgPrimeiraExecucao::executa(TmodVESTRA& dm, const QString& path) {
  TdlgPrimeiraExecucao dlg(dm, path);
  // The dialog runs modally through the data module's ui(). Only the accept in btnCriarClick gives
  // true; Cancelar or closing the window gives false.
  return dm.ui().exec(dlg) == QDialog::Accepted;
}
