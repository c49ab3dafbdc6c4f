/*
 * Asks, in a modal dialog, for the basic name of a new composite item or lot together with its
 * quantity and estimated value, both prefilled from the constructor's numbers. btnSalvarClick
 * parses the two numbers into members and closes with Accepted only when both parse. The caller
 * then reads nomeBasico(), quantidade() and valorEstimado(). Cancelar rejects and leaves the
 * number getters at 0.
 */
#include "pregao/TdlgPregaoItemNomeBasicoLote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Prompt.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"

TdlgPregaoItemNomeBasicoLote::TdlgPregaoItemNomeBasicoLote(TmodVESTRA& dm, double quantidade,
                                                           double valor, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgPregaoItemNomeBasicoLote"));
  setWindowTitle(QStringLiteral("Lote de Itens do Pregão"));
  setModal(true);

  auto* lblInforme = new QLabel(QStringLiteral("Informe o Nome Básico para o Lote:"), this);
  QFont negrito = lblInforme->font();
  negrito.setBold(true);
  lblInforme->setFont(negrito);
  auto* lblExplicacao = new QLabel(
      QStringLiteral("É necessário neste momento informar o nome básico para o item composto, "
                     "este nome poderá ser alterado posteriormente durante a edição do item e "
                     "antes da fase de execução (Propostas e Lances)."),
      this);
  lblExplicacao->setWordWrap(true);
  // The prompt sentence is real text, not a placeholder hint. The field is selected at the end of
  // the constructor so that typing replaces it, and if the user saves without typing, nomeBasico()
  // returns that sentence.
  edtNomeBasico = new QLineEdit(
      QStringLiteral("<< Insira aqui o nome básico para o item composto ou lote >>"), this);
  edtNomeBasico->setObjectName(QStringLiteral("edtNomeBasico"));
  edtNomeBasico->setMaxLength(100);
  lblInforme->setBuddy(edtNomeBasico);
  // The quantity is shown with the configured DECIMAIS_QTD places and the value, below, with
  // DECIMAIS places.
  edtQuantidade = new QLineEdit(
      Formats::number(quantidade, Settings::displayFormat(dm.config.DECIMAIS_QTD)), this);
  edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
  edtQuantidade->setAlignment(Qt::AlignRight);
  edtValorEstimado =
      new QLineEdit(Formats::number(valor, Settings::displayFormat(dm.config.DECIMAIS)), this);
  edtValorEstimado->setObjectName(QStringLiteral("edtValorEstimado"));
  edtValorEstimado->setAlignment(Qt::AlignRight);

  btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  // Enter presses Salvar, and Cancelar never takes the default role when it has focus.
  btnSalvar->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar->setAutoDefault(false);
  connect(btnSalvar, &QPushButton::clicked, this, &TdlgPregaoItemNomeBasicoLote::btnSalvarClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  auto* numeros = new QFormLayout;
  numeros->addRow(QStringLiteral("&Quantidade"), edtQuantidade);
  numeros->addRow(QStringLiteral("&Valor Estimado"), edtValorEstimado);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnSalvar);
  botoes->addWidget(btnCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInforme);
  layout->addWidget(lblExplicacao);
  layout->addWidget(edtNomeBasico);
  layout->addLayout(numeros);
  layout->addLayout(botoes);
  setMinimumWidth(480);
  edtNomeBasico->setFocus();
  edtNomeBasico->selectAll();
}

// The name is trimmed, so a name of only spaces comes back empty.
QString TdlgPregaoItemNomeBasicoLote::nomeBasico() const { return edtNomeBasico->text().trimmed(); }

// Checks the quantity before the value. On the first text that is not a number it shows the error,
// focuses that field and leaves the dialog open.
void TdlgPregaoItemNomeBasicoLote::btnSalvarClick() {
  if (!Formats::parseNumber(edtQuantidade->text(), &m_quantidade)) {
    m_dm.prompt().error(QStringLiteral("Informe a quantidade do lote com números."));
    edtQuantidade->setFocus();
    return;
  }
  if (!Formats::parseNumber(edtValorEstimado->text(), &m_valor)) {
    m_dm.prompt().error(QStringLiteral("Informe o valor estimado do lote com números."));
    edtValorEstimado->setFocus();
    return;
  }
  accept();
}
