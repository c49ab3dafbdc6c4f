/*
 * Offers the choice between the word-processor minutes and the program's own minutes assistant,
 * then carries that choice out. Executa skips the dialog when AtaPregao::EdicaoCliente accepts the
 * login's body name, and generates the customer edition instead. Otherwise it runs the dialog
 * modally and stops on cancel. It then either generates the standard document or opens the
 * assistant dialog for the same body and pregão. escolha reads the button group, whose ids are the
 * Escolha values given in the constructor.
 */
#include "pregao/TdlgPregaoAtaSaida.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/db/TmodVESTRA.h"
#include "core/ui/BotoesConfirmar.h"
#include "pregao/AtaPregao.h"
#include "pregao/TdlgPregaoAtaAssistente.h"

TdlgPregaoAtaSaida::TdlgPregaoAtaSaida(QWidget* parent)
    : QDialog(parent), m_grupo(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("TdlgPregaoAtaSaida"));
  setWindowTitle(QStringLiteral("Saída para Ata de Pregão"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Saída do Relatório"), this);
  grupo->setObjectName(QStringLiteral("rgpSaida"));
  auto* vl = new QVBoxLayout(grupo);
  auto* word = new QRadioButton(QStringLiteral("Saída para o MS &Word"), grupo);
  word->setObjectName(QStringLiteral("rbtWord"));
  auto* assistente =
      new QRadioButton(QStringLiteral("&Assistente de Ata - Nativo do Sistema"), grupo);
  assistente->setObjectName(QStringLiteral("rbtAssistente"));
  // The ids are the enum values, so checkedId() maps straight back to an Escolha.
  m_grupo->addButton(word, MSWord);
  m_grupo->addButton(assistente, Assistente);
  word->setChecked(true);
  vl->addWidget(word);
  vl->addWidget(assistente);
  layout->addWidget(grupo);

  layout->addLayout(LinhaConfirmarCancelar(this));
  word->setFocus();
}

TdlgPregaoAtaSaida::Escolha TdlgPregaoAtaSaida::escolha() const {
  // Any id other than Assistente counts as MSWord, including -1 when no button is checked.
  return m_grupo->checkedId() == Assistente ? Assistente : MSWord;
}

void TdlgPregaoAtaSaida::Executa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao,
                                 QWidget* parent) {
  if (AtaPregao::EdicaoCliente(dm.login.nomeOrgao)) {
    AtaPregao::GeraAtaCliente(dm, codigoOrgao, codigoPregao);
    return;
  }
  TdlgPregaoAtaSaida saida(parent);
  // A cancelled dialog produces nothing.
  if (dm.ui().exec(saida) != QDialog::Accepted) return;
  if (saida.escolha() == MSWord) {
    AtaPregao::GeraAtaPadrao(dm, codigoOrgao, codigoPregao);
    return;
  }
  TdlgPregaoAtaAssistente assistente(dm, codigoOrgao, codigoPregao, parent);
  dm.ui().exec(assistente);
}
