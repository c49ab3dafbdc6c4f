/*
 * Builds a small password prompt whose box keeps the exact case typed, because pregão passwords
 * are compared exactly. Confirma runs the prompt and hands back the text only when OK is pressed.
 * ConfereAcessoPregao leaves every rule to Acesso::confereAcessoPregao and supplies Confirma as
 * the callback that asks for the password.
 */
#include "core/access/TdlgPregaoSenha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/access/Acesso.h"
#include "core/access/CaixaSenha.h"
#include "core/access/TelaAcesso.h"
#include "core/db/TmodVESTRA.h"

TdlgPregaoSenha::TdlgPregaoSenha(const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPregaoSenha"));
  // An empty caption falls back to kCaption.
  setWindowTitle(caption.isEmpty() ? kCaption : caption);
  edtSenha = new CaixaSenha(QStringLiteral("edtSenha"), CaixaSenha::Caixa::ComoDigitada, this);
  btnOK = TelaAcesso::botao(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
  // Set after botao, which turns default off, so that Enter in the password box presses OK.
  btnOK->setDefault(true);
  btnCancel = TelaAcesso::botao(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnOK);
  botoes->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TelaAcesso::rotulo(QStringLiteral("lblSenha"), QStringLiteral("Senha:"), this));
  layout->addWidget(edtSenha);
  layout->addLayout(botoes);

  // Wide enough for the whole caption in the title bar.
  setMinimumWidth(qMax(300, fontMetrics().horizontalAdvance(windowTitle()) + 140));

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edtSenha->setFocus();
}

QString TdlgPregaoSenha::senha() const { return edtSenha->text(); }

bool TdlgPregaoSenha::Confirma(TmodVESTRA& dm, const QString& caption, QString* typed) {
  TdlgPregaoSenha dlg(caption);
  if (dm.ui().exec(dlg) != QDialog::Accepted) return false;
  // typed may be null, in which case the text is simply dropped.
  if (typed) *typed = dlg.senha();
  return true;
}

void TdlgPregaoSenha::ConfereAcessoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  // dm is captured by reference; the callback runs only while confereAcessoPregao is executing.
  Acesso::confereAcessoPregao(dm, codigoOrgao, codigoPregao,
                              [&dm](QString* typed) { return Confirma(dm, kCaption, typed); });
}
