/*
 * Offers a choice between the winners' bids and the adjudicated bids for a pregão report and
 * returns it as "VC" or "AD". pergunta runs the dialog through UiService and gives an empty string
 * on cancel.
 */
#include "pregao/TdlgPregaoRelSituacaoLance.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/UiService.h"
#include "core/ui/BotoesConfirmar.h"

TdlgPregaoRelSituacaoLance::TdlgPregaoRelSituacaoLance(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TdlgPregaoRelSituacaoLance"));
  setWindowTitle(QStringLiteral("Relatório de pregão"));
  // Wide enough for the caption beside the title bar's buttons.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Situação de Lances"), this);
  auto* vl = new QVBoxLayout(grupo);
  m_vencedores = new QRadioButton(QStringLiteral("&Vencedores do Certame"), grupo);
  m_vencedores->setObjectName(QStringLiteral("rbtVencedores"));
  m_adjudicados = new QRadioButton(QStringLiteral("&Adjudicados"), grupo);
  m_adjudicados->setObjectName(QStringLiteral("rbtAdjudicados"));
  // Vencedores is preselected, so accepting at once yields "VC".
  m_vencedores->setChecked(true);
  vl->addWidget(m_vencedores);
  vl->addWidget(m_adjudicados);
  layout->addWidget(grupo);
  layout->addLayout(LinhaConfirmarCancelar(this));
  m_vencedores->setFocus();
}

QString TdlgPregaoRelSituacaoLance::situacao() const {
  return m_adjudicados->isChecked() ? QStringLiteral("AD") : QStringLiteral("VC");
}

QString TdlgPregaoRelSituacaoLance::pergunta(UiService& ui, QWidget* parent) {
  TdlgPregaoRelSituacaoLance dlg(parent);
  // The code is read from the dialog on the stack before it is destroyed.
  if (ui.exec(dlg) != QDialog::Accepted) return QString();
  return dlg.situacao();
}
