/*
 * Edits the remark of the current row of cdsPregaoProposta. The supplier names from the row and
 * the item text passed by the caller are shown read-only. The memo is bound to OBSERVACAO through
 * PainelCampos. salvar() commits every binding, posts the row when it is in edit and accepts only
 * when that succeeds. reject() cancels an unposted edit, so nothing typed is kept after Cancelar
 * or Esc.
 */
#include "sessao/TdlgPregaoPropostaObservacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/FieldBinding.h"
#include "registers/PainelCampos.h"

namespace {
// All methods work on whichever row of this shared record set is current when the dialog is built.
RecordSet& lista(TmodVESTRA& dm) { return dm.cds(QStringLiteral("cdsPregaoProposta")); }
}  // namespace

TdlgPregaoPropostaObservacao::TdlgPregaoPropostaObservacao(TmodVESTRA& dm, const QString& item,
                                                           QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgPregaoPropostaObservacao"));
  setWindowTitle(QStringLiteral("Observação de Proposta"));
  RecordSet& rs = lista(dm);

  auto* lblFornecedor = new QLabel(rs.asString(QStringLiteral("RAZAOSOCIAL")), this);
  lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
  QFont negrito = lblFornecedor->font();
  negrito.setBold(true);
  lblFornecedor->setFont(negrito);

  auto* dados = new QWidget(this);
  PainelCampos campos(dados, rs, dm.prompt());
  campos.grid()->setContentsMargins(0, 0, 0, 0);
  campos.leitura(QStringLiteral("Fantasia"), QStringLiteral("NOMEFANTASIA"), 0, 0)
      ->setObjectName(QStringLiteral("edtFantasia"));
  campos.leitura(QStringLiteral("Representante"), QStringLiteral("NOMEREPRESENTANTE"), 1, 0)
      ->setObjectName(QStringLiteral("edtRepresentante"));
  // The item is not a field of the row, so it is placed by hand in grid row 2 with its own label.
  // NoFocus keeps Tab from stopping on it, and cursor position 0 shows the start of a long text.
  auto* edtItem = new QLineEdit(item, dados);
  edtItem->setObjectName(QStringLiteral("edtItem"));
  edtItem->setReadOnly(true);
  edtItem->setFocusPolicy(Qt::NoFocus);
  edtItem->setCursorPosition(0);
  campos.grid()->addWidget(new QLabel(QStringLiteral("Item:"), dados), 2, 0,
                           Qt::AlignRight | Qt::AlignVCenter);
  campos.grid()->addWidget(edtItem, 2, 1);
  memObservacao = campos.memo(QStringLiteral("&Observação"), QStringLiteral("OBSERVACAO"), 3, 0);
  // Tab moves focus out of the memo instead of inserting a tab character.
  memObservacao->setTabChangesFocus(true);
  campos.grid()->setColumnStretch(1, 1);

  auto* btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  auto* btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnSalvar);
  botoes->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFornecedor);
  // Stretch 1 gives any extra height to the panel holding the memo.
  layout->addWidget(dados, 1);
  layout->addLayout(botoes);
  setMinimumSize(520, 320);

  connect(btnSalvar, &QPushButton::clicked, this, &TdlgPregaoPropostaObservacao::salvar);
  connect(btnCancelar, &QPushButton::clicked, this, &TdlgPregaoPropostaObservacao::reject);
}

void TdlgPregaoPropostaObservacao::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  memObservacao->setFocus(Qt::OtherFocusReason);
  // Putting the cursor at the end lets the user go on typing after an existing remark.
  memObservacao->moveCursor(QTextCursor::End);
}

void TdlgPregaoPropostaObservacao::salvar() {
  for (FieldBinding* b : findChildren<FieldBinding*>())
    if (!b->commit()) return;
  RecordSet& rs = lista(m_dm);
  // Accepts when the post succeeds or when the row was not in edit; a failed post keeps the dialog
  // open.
  if (runGuarded(m_dm.prompt(), [&rs] {
        if (rs.isEditing()) rs.post();
      }))
    accept();
}

void TdlgPregaoPropostaObservacao::reject() {
  RecordSet& rs = lista(m_dm);
  if (rs.isEditing()) rs.cancel();
  QDialog::reject();
}
