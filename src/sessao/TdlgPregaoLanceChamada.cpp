/*
 * Shows one supplier's call as a small modal window: the company name centred in large bold type,
 * then a two-row grid with the supplier's last offer and the best offer so far, both formatted
 * with the given number of decimals. Nothing is read back from it; the caller only waits until the
 * operator closes it with Enter, the button or Escape.
 */
#include "sessao/TdlgPregaoLanceChamada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Formats.h"
#include "sessao/MotorLances.h"

TdlgPregaoLanceChamada::TdlgPregaoLanceChamada(const FornecedorNaRodada& fornecedor, double melhor,
                                               int decimais, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPregaoLanceChamada"));
  setWindowTitle(QStringLiteral("Chamada de Fornecedor"));

  auto* nome = new QLabel(fornecedor.razaoSocial, this);
  nome->setObjectName(QStringLiteral("lblFornecedor"));
  nome->setAlignment(Qt::AlignCenter);
  nome->setWordWrap(true);
  QFont f = nome->font();
  f.setBold(true);
  // The name is scaled from the label's own font, so a 9 pt base gives 14.4 pt; the two value
  // labels below use 1.2 times the dialog font instead.
  f.setPointSizeF(f.pointSizeF() * 1.6);
  nome->setFont(f);

  auto* grade = new QGridLayout;
  QFont negrito = font();
  negrito.setBold(true);
  negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
  grade->addWidget(new QLabel(QStringLiteral("Último lance do fornecedor:"), this), 0, 0);
  auto* ultimo = new QLabel(Formats::number(fornecedor.valor, decimais), this);
  ultimo->setObjectName(QStringLiteral("lblUltimoLance"));
  ultimo->setFont(negrito);
  ultimo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(ultimo, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Melhor lance até o momento:"), this), 1, 0);
  // Only the best offer carries the "R$ " prefix; the supplier's own last offer is shown as a bare
  // number.
  auto* lblMelhor = new QLabel(QStringLiteral("R$ ") + Formats::number(melhor, decimais), this);
  lblMelhor->setObjectName(QStringLiteral("lblMelhorLance"));
  lblMelhor->setFont(negrito);
  lblMelhor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(lblMelhor, 1, 1);

  auto* aviso = new QLabel(QStringLiteral("Pressione << Enter >> para fechar"), this);
  aviso->setObjectName(QStringLiteral("lblPressione"));
  aviso->setAlignment(Qt::AlignCenter);

  btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  // As the default button, Fechar is pressed by Enter anywhere in the dialog, which is what the
  // line above tells the operator.
  btnFechar->setDefault(true);
  btnFechar->setToolTip(QStringLiteral("Fecha a janela de edição do registro"));
  btnFechar->setStatusTip(btnFechar->toolTip());
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnFechar);
  botoes->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nome);
  layout->addSpacing(8);
  layout->addLayout(grade);
  layout->addSpacing(8);
  layout->addWidget(aviso);
  layout->addLayout(botoes);
  setMinimumWidth(480);

  connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
  btnFechar->setFocus();
}
