/*
 * Shows one bid line for the auctioneer to confirm before it is stored. The constructor lays out a
 * title band, the question and bold read-only labels for the situation, the supplier's names, the
 * representative and the value. The value is formatted with the number of decimals the caller
 * passes. The dialog stores nothing itself; its only output is Accepted or Rejected.
 */
#include "sessao/TdlgPregaoLanceValor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Formats.h"
#include "sessao/MotorLances.h"
#include "sessao/SituacaoLance.h"

namespace {
// Value labels are bold and selectable with the mouse, so they can be copied but not edited.
QLabel* valor(QWidget* pai, const QString& nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}
}  // namespace

TdlgPregaoLanceValor::TdlgPregaoLanceValor(const LinhaLance& linha, int decimais, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPregaoLanceValor"));
  setWindowTitle(QStringLiteral("Confirmação"));

  auto* titulo = new QLabel(QStringLiteral("Confirmação de Lance"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  titulo->setStyleSheet(
      QStringLiteral("background-color: #3D557C; color: white; font-weight: bold; padding: 6px;"));
  auto* pergunta = new QLabel(QStringLiteral("Confirma o Lance do Fornecedor?"), this);
  pergunta->setObjectName(QStringLiteral("lblPergunta"));
  QFont grande = pergunta->font();
  grande.setBold(true);
  // The question is drawn bold at 1.2 times the default point size.
  grande.setPointSizeF(grande.pointSizeF() * 1.2);
  pergunta->setFont(grande);

  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Situação"), this), 0, 0);
  // The situation code of the line is turned into its display name by SituacaoLance::nome.
  grade->addWidget(valor(this, QStringLiteral("lblSituacao"), SituacaoLance::nome(linha.situacao)),
                   0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
  grade->addWidget(valor(this, QStringLiteral("lblFornecedor"), linha.razaoSocial), 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Fantasia"), this), 2, 0);
  grade->addWidget(valor(this, QStringLiteral("lblFantasia"), linha.nomeFantasia), 2, 1);
  grade->addWidget(new QLabel(QStringLiteral("Representante"), this), 3, 0);
  grade->addWidget(valor(this, QStringLiteral("lblRepresentante"), linha.nomeRepresentante), 3, 1);
  grade->addWidget(new QLabel(QStringLiteral("Valor do Lance"), this), 4, 0);
  QLabel* lblValor =
      valor(this, QStringLiteral("lblValor"), Formats::number(linha.valor, decimais));
  lblValor->setStyleSheet(
      QStringLiteral("background-color: navy; color: white; padding: 4px; font-size: 14pt;"));
  lblValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(lblValor, 4, 1);
  grade->setColumnStretch(1, 1);

  btnAceitar = new QPushButton(QStringLiteral("&Aceitar"), this);
  btnAceitar->setObjectName(QStringLiteral("btnAceitar"));
  // Being the default and focused button, a single Enter accepts the bid.
  btnAceitar->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAceitar);
  botoes->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo);
  layout->addWidget(pergunta);
  layout->addLayout(grade);
  layout->addLayout(botoes);
  setMinimumWidth(460);

  connect(btnAceitar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  btnAceitar->setFocus();
}
