/*
 * Lists the ME/EPP candidates handed in, one row each in the given order, with company,
 * representative and best bid formatted to the given decimals, under a fixed banner and legal
 * text. The grid is read-only and only informs; the caller reads the outcome from exec, Accepted
 * from Continuar or Rejected from Cancelar or Escape.
 */
#include "sessao/TdlgPregaoLanceExibeMEEPP.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ui/Formats.h"

TdlgPregaoLanceExibeMEEPP::TdlgPregaoLanceExibeMEEPP(const QList<CandidatoMEEPP>& candidatos,
                                                     int decimais, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPregaoLanceExibeMEEPP"));
  setWindowTitle(QStringLiteral("Lances do Pregão - Fornecedores ME/EPP"));

  auto* titulo = new QLabel(QStringLiteral("ME / EPP"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setStyleSheet(
      QStringLiteral("background-color: #3D557C; color: white; font-weight: bold; font-size: 14pt; "
                     "padding: 6px;"));
  auto* texto = new QLabel(
      QStringLiteral("De acordo com a Lei Complementar nº 123, de 14 de dezembro de 2006 a(s) "
                     "empresa(s) relacionada(s) abaixo se enquadra(m) nos artigos 44 e 45 e "
                     "terá(ão) a oportunidade de lançar valor inferior a melhor proposta "
                     "apresentada até aqui."),
      this);
  texto->setObjectName(QStringLiteral("lblTexto"));
  texto->setWordWrap(true);

  // Rows are sized from the list up front, so an empty list gives an empty grid and, by the check
  // below, no selection.
  grdMEEPP = new QTableWidget(int(candidatos.size()), 3, this);
  grdMEEPP->setObjectName(QStringLiteral("grdMEEPP"));
  grdMEEPP->setHorizontalHeaderLabels(
      {QStringLiteral("Fornecedor"), QStringLiteral("Representante"), QStringLiteral("R$ Lance")});
  grdMEEPP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMEEPP->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMEEPP->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMEEPP->verticalHeader()->hide();
  // The company column takes the spare width; representative and value shrink to their contents.
  grdMEEPP->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grdMEEPP->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  grdMEEPP->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  for (int i = 0; i < candidatos.size(); ++i) {
    const CandidatoMEEPP& c = candidatos.at(i);
    grdMEEPP->setItem(i, 0, new QTableWidgetItem(c.razaoSocial));
    grdMEEPP->setItem(i, 1, new QTableWidgetItem(c.nomeRepresentante));
    // The value column shows each candidate's best bid, right-aligned like the other money fields.
    auto* valor = new QTableWidgetItem(Formats::number(c.melhorLance, decimais));
    valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdMEEPP->setItem(i, 2, valor);
  }
  // Selecting row 0 only highlights the first candidate; the selected row is never read back.
  if (!candidatos.isEmpty()) grdMEEPP->selectRow(0);
  // Tab leaves the grid for the buttons instead of moving between cells.
  grdMEEPP->setTabKeyNavigation(false);

  btnContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
  btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
  // As default button Continuar takes Enter, so pressing Enter goes on with the calls.
  btnContinuar->setDefault(true);
  // "&Continuar" holds C.
  btnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnContinuar);
  botoes->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo);
  layout->addWidget(texto);
  layout->addWidget(grdMEEPP, 1);
  layout->addLayout(botoes);
  setMinimumSize(560, 320);

  connect(btnContinuar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  btnContinuar->setFocus();
}
