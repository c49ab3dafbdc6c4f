/*
 * Edits the value and terms of the current row of the cdsPregaoProposta record set in a dialog
 * built from PainelCampos panels bound to that row. aceitar() calls salva(), which commits every
 * field binding and posts the row. When the value is not above zero, the row is written back as
 * zero with situation kSemProposta and the dialog stays open. reject() cancels any unposted edit
 * before closing, so the row keeps its stored values unless a post ran. Enter on the six edit
 * fields moves focus forward instead of closing the dialog.
 */
#include "sessao/TdlgPregaoPropostaFornec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/DateBox.h"
#include "core/ui/FieldBinding.h"
#include "core/ui/TabOrder.h"
#include "registers/PainelCampos.h"
#include "sessao/Propostas.h"

namespace {
// Every method reaches the same record set through the data module, so the row edited is whichever
// row the caller left current before building the dialog.
RecordSet& lista(TmodVESTRA& dm) { return dm.cds(QStringLiteral("cdsPregaoProposta")); }
}  // namespace

TdlgPregaoPropostaFornec::TdlgPregaoPropostaFornec(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgPregaoPropostaFornec"));
  setWindowTitle(QStringLiteral("Proposta de Fornecedor"));
  // The supplier label and read-only fields read the current row once, here; moving the row later
  // does not refresh them.
  RecordSet& rs = lista(dm);

  auto* lblFornecedor = new QLabel(rs.asString(QStringLiteral("RAZAOSOCIAL")), this);
  lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
  QFont grande = lblFornecedor->font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.2);
  lblFornecedor->setFont(grande);

  auto* fornecedor = new QWidget(this);
  PainelCampos dados(fornecedor, rs, dm.prompt());
  dados.grid()->setContentsMargins(0, 0, 0, 0);
  dados.leitura(QStringLiteral("Fantasia"), QStringLiteral("NOMEFANTASIA"), 0, 0)
      ->setObjectName(QStringLiteral("edtFantasia"));
  dados.leitura(QStringLiteral("Representante"), QStringLiteral("NOMEREPRESENTANTE"), 1, 0)
      ->setObjectName(QStringLiteral("edtRepresentante"));

  auto* grupo = new QGroupBox(QStringLiteral("Informe a Proposta do Fornecedor:"), this);
  grupo->setObjectName(QStringLiteral("grpProposta"));
  PainelCampos campos(grupo, rs, dm.prompt());
  // One validator is shared by value and quantity. It accepts only digits, dots and commas, or an
  // empty text, so signs and letters cannot be typed; the text is not checked here for a
  // well-formed number.
  auto* numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")),
                                                  this);
  edtValor =
      campos.texto(QStringLiteral("&Valor da Proposta"), QStringLiteral("VALORPROPOSTA"), 0, 0);
  edtValor->setValidator(numeros);
  edtValor->setAlignment(Qt::AlignRight);
  QFont negrito = edtValor->font();
  negrito.setBold(true);
  edtValor->setFont(negrito);
  QLineEdit* quantidade =
      campos.texto(QStringLiteral("&Quantidade:"), QStringLiteral("NRQUANTIDADE"), 1, 0);
  quantidade->setValidator(numeros);
  quantidade->setAlignment(Qt::AlignRight);
  QLineEdit* pagamento = campos.texto(QStringLiteral("Forma de &Pagto."),
                                      QStringLiteral("DSFORMAPAGAMENTO"), 2, 0);
  pagamento->setMaxLength(75);
  DateBox* validade =
      campos.data(QStringLiteral("Va&lidade"), QStringLiteral("DTVALIDADEPROPOSTA"), 3, 0);
  DateBox* prazo = campos.data(QStringLiteral("Pra&zo Execução"),
                               QStringLiteral("DTPRAZOENTREGAEXECUCAO"), 4, 0);
  QLineEdit* marca = campos.texto(QStringLiteral("&Marca"), QStringLiteral("NOMEMARCA"), 5, 0);
  marca->setMaxLength(100);
  campos.grid()->setColumnStretch(1, 1);
  // The static_cast to QLineEdit compiles because DateBox is a QLineEdit, so the two date boxes
  // get the same Enter handling as the four text fields.
  for (QLineEdit* e : {edtValor, quantidade, pagamento, static_cast<QLineEdit*>(validade),
                       static_cast<QLineEdit*>(prazo), marca})
    e->installEventFilter(this);

  auto* btnAceitar = new QPushButton(QStringLiteral("&Aceitar"), this);
  btnAceitar->setObjectName(QStringLiteral("btnAceitar"));
  auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  btnFechar->setToolTip(QStringLiteral("Fecha sem gravar a proposta"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAceitar);
  botoes->addWidget(btnFechar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFornecedor);
  layout->addWidget(fornecedor);
  layout->addWidget(grupo);
  layout->addLayout(botoes);
  setMinimumWidth(480);

  connect(btnAceitar, &QPushButton::clicked, this, &TdlgPregaoPropostaFornec::aceitar);
  // Fechar goes through the overridden reject(), as Esc does, so the row edit is cancelled either
  // way.
  connect(btnFechar, &QPushButton::clicked, this, &TdlgPregaoPropostaFornec::reject);
}

void TdlgPregaoPropostaFornec::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Tab order is rebuilt from the layout on every show, then the value gets focus with its text
  // selected so typing replaces it.
  TabOrder::followLayout(this);
  edtValor->setFocus(Qt::OtherFocusReason);
  edtValor->selectAll();
}

bool TdlgPregaoPropostaFornec::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    // Only a bare Enter is taken; with Shift or Ctrl the key reaches the field unchanged.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier) {
      // Enter goes on to the next field, and from the last one to "Aceitar".
      focusNextChild();
      // On a line edit or date box the text is selected so the next entry overwrites it; returning
      // true keeps the dialog from also handling Enter itself.
      if (auto* e = qobject_cast<QLineEdit*>(focusWidget())) e->selectAll();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TdlgPregaoPropostaFornec::salva() {
  // Each FieldBinding writes its widget into the row, and the first one that refuses stops the
  // save with false. The post runs only when the row is in edit, and runGuarded's result is what
  // salva returns.
  for (FieldBinding* b : findChildren<FieldBinding*>())
    if (!b->commit()) return false;
  RecordSet& rs = lista(m_dm);
  return runGuarded(m_dm.prompt(), [&rs] {
    if (rs.isEditing()) rs.post();
  });
}

void TdlgPregaoPropostaFornec::aceitar() {
  if (!salva()) return;
  RecordSet& rs = lista(m_dm);
  // Only a value above 0 closes with Accepted; 0 or a negative value falls through to the reset
  // below.
  if (rs.asFloat(QStringLiteral("VALORPROPOSTA")) > 0) {
    accept();
    return;
  }
  // No value: the supplier is back to "Sem Proposta", stored before the message.
  if (!runGuarded(m_dm.prompt(), [&rs] {
        rs.edit();
        rs.setValue(QStringLiteral("VALORPROPOSTA"), 0);
        rs.setValue(QStringLiteral("SITUACAOPROPOSTA"), SituacaoProposta::kSemProposta);
        rs.post();
      }))
    return;
  m_dm.prompt().error(
      QStringLiteral("A proposta deve ser maior que 0 (zero), clique em fechar e vá para o "
                     "próximo se deseja deixar \"Sem Proposta\"!"));
  edtValor->setFocus(Qt::OtherFocusReason);
  edtValor->selectAll();
}

void TdlgPregaoPropostaFornec::reject() {
  RecordSet& rs = lista(m_dm);
  // Only an unposted edit is cancelled; a row already posted by salva() or by the reset in
  // aceitar() keeps what was written.
  if (rs.isEditing()) rs.cancel();
  QDialog::reject();
}
