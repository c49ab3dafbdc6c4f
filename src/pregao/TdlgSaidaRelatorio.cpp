/*
 * Lets the user pick a report output from the caller's list of labels and, when asked, a header
 * height in centimetres. pergunta runs the dialog through UiService and packs both into a
 * Resultado. The chosen option is reported by its index in the list, with -1 for a cancel.
 */
#include "pregao/TdlgSaidaRelatorio.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/UiService.h"

TdlgSaidaRelatorio::TdlgSaidaRelatorio(const QStringList& opcoes, bool mostraCabecalho,
                                       QWidget* parent)
    : QDialog(parent), m_grupo(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("TdlgSaidaRelatorio"));
  setWindowTitle(QStringLiteral("Relatório"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Saída"), this);
  grupo->setObjectName(QStringLiteral("rgpSaida"));
  auto* vl = new QVBoxLayout(grupo);
  // Button ids equal list indexes, so with kPadrao 0 is Visualizar, 1 is PDF and 2 is Excel.
  for (int i = 0; i < opcoes.size(); ++i) {
    auto* r = new QRadioButton(opcoes.at(i), grupo);
    r->setObjectName(QStringLiteral("rbtSaida%1").arg(i));
    m_grupo->addButton(r, i);
    vl->addWidget(r);
    // Checking the first button keeps escolha() from being -1 after Gerar. With an empty list no
    // button exists, and it stays -1.
    if (i == 0) r->setChecked(true);
  }
  layout->addWidget(grupo);

  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Ca&beçalho (cm)"), this);
  m_cabecalho = new QDoubleSpinBox(this);
  m_cabecalho->setObjectName(QStringLiteral("edtCabecalho"));
  // The Brazilian locale makes the value read and type with a comma, as 5,5.
  m_cabecalho->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  m_cabecalho->setDecimals(1);
  m_cabecalho->setRange(0, 20);
  m_cabecalho->setSingleStep(0.5);
  m_cabecalho->setValue(5.5);
  rotulo->setBuddy(m_cabecalho);
  linha->addWidget(rotulo);
  linha->addWidget(m_cabecalho);
  linha->addStretch();
  layout->addLayout(linha);
  // When hidden, the spin box keeps 5.5, the same as Resultado's default.
  rotulo->setVisible(mostraCabecalho);
  m_cabecalho->setVisible(mostraCabecalho);

  auto* botoes = new QHBoxLayout;
  auto* gerar = new QPushButton(QStringLiteral("&Gerar"), this);
  gerar->setObjectName(QStringLiteral("btnGerar"));
  gerar->setToolTip(QStringLiteral("Salva a edição do registro"));
  gerar->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  cancelar->setToolTip(QStringLiteral("Cancela as edições do registro"));
  botoes->addStretch();
  botoes->addWidget(gerar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(gerar, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // button(0) is null for an empty list.
  if (auto* primeiro = m_grupo->button(0)) primeiro->setFocus();
}

int TdlgSaidaRelatorio::escolha() const { return m_grupo->checkedId(); }

double TdlgSaidaRelatorio::cabecalhoCm() const { return m_cabecalho->value(); }

TdlgSaidaRelatorio::Resultado TdlgSaidaRelatorio::pergunta(UiService& ui, const QStringList& opcoes,
                                                           bool mostraCabecalho, QWidget* parent) {
  TdlgSaidaRelatorio dlg(opcoes, mostraCabecalho, parent);
  Resultado r;
  // A cancel returns the defaults: escolha -1 and cabecalhoCm 5.5.
  if (ui.exec(dlg) != QDialog::Accepted) return r;
  r.escolha = dlg.escolha();
  r.cabecalhoCm = dlg.cabecalhoCm();
  return r;
}
