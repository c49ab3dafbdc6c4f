/*
 * Builds a two-row search panel and turns its choices into one call of the selection's search. The
 * field combo is filled from the selection's chooser entries, the expression is typed freely, and
 * an optional period and auctioneer filter become extra conditions through PregaoBusca. The
 * constructor wires the combo and the period box to atualizaHabilitacoes, which keeps enabling in
 * step, while the button and Enter only emit pesquisaPedida. Whoever handles that signal is
 * expected to call pesquisa, which reads the enabling state as well as the checks.
 */
#include "pregao/PainelPesquisaPregao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Clock.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/DateBox.h"
#include "pregao/PregaoBusca.h"
#include "registers/SelecaoRegistros.h"

namespace {
// Both ends of the period start on the current day, so turning the period on without editing
// searches a single day.
DateBox* caixaData(QWidget* parent, const QString& name) {
  auto* d = new DateBox(parent);
  d->setObjectName(name);
  d->setDate(Clock::today());
  return d;
}
}  // namespace

PainelPesquisaPregao::PainelPesquisaPregao(TmodVESTRA& dm, SelecaoRegistros& selecao,
                                           bool filtroPregoeiro, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_selecao(selecao) {
  setObjectName(QStringLiteral("pnlPesquisa"));
  auto* grid = new QGridLayout(this);
  auto* lblCampo = new QLabel(QStringLiteral("Pesquisar"), this);
  m_cbxCampo = new QComboBox(this);
  m_cbxCampo->setObjectName(QStringLiteral("cbxCampo"));
  // Items follow the chooser order, so the combo index is the chooser index that pesquisa hands to
  // search.
  for (const ChooserEntry& e : selecao.list().chooser) m_cbxCampo->addItem(e.caption);
  lblCampo->setBuddy(m_cbxCampo);
  auto* lblExpressao = new QLabel(QStringLiteral("Expressão"), this);
  m_edtExpressao = new QLineEdit(this);
  m_edtExpressao->setObjectName(QStringLiteral("edtExpressao"));
  m_edtExpressao->setMaxLength(BrowseQuery::kMaxTyped);
  lblExpressao->setBuddy(m_edtExpressao);
  m_chkEmPartes = new QCheckBox(QStringLiteral("E&m partes"), this);
  m_chkEmPartes->setObjectName(QStringLiteral("chkEmPartes"));
  auto* btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  // Keeps the button from becoming the default button when focused; Enter in the expression is
  // handled by the returnPressed lambda instead.
  btnPesquisar->setAutoDefault(false);
  m_chkPeriodo = new QCheckBox(QStringLiteral("Perío&do"), this);
  m_chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
  auto* lblInicio = new QLabel(QStringLiteral("Ínicio"), this);
  m_dteInicio = caixaData(this, QStringLiteral("dteInicio"));
  lblInicio->setBuddy(m_dteInicio);
  auto* lblFim = new QLabel(QStringLiteral("Fim"), this);
  m_dteFim = caixaData(this, QStringLiteral("dteFim"));
  lblFim->setBuddy(m_dteFim);

  grid->addWidget(lblCampo, 0, 0);
  grid->addWidget(m_cbxCampo, 0, 1);
  grid->addWidget(lblExpressao, 0, 2);
  grid->addWidget(m_edtExpressao, 0, 3, 1, 3);
  grid->addWidget(m_chkEmPartes, 0, 6);
  grid->addWidget(btnPesquisar, 0, 7);
  grid->addWidget(m_chkPeriodo, 1, 0);
  grid->addWidget(lblInicio, 1, 1, Qt::AlignRight);
  grid->addWidget(m_dteInicio, 1, 2);
  grid->addWidget(lblFim, 1, 3, Qt::AlignRight);
  grid->addWidget(m_dteFim, 1, 4);
  // Without the filter m_chkPregoeiro stays null, and both the tab order and pesquisa test it
  // before use.
  if (filtroPregoeiro) {
    m_chkPregoeiro =
        new QCheckBox(QStringLiteral("Pre&gões de: ") + dm.login.nomeEquipeApoio, this);
    m_chkPregoeiro->setObjectName(QStringLiteral("chkPregoeiro"));
    grid->addWidget(m_chkPregoeiro, 1, 5, 1, 3);
  }
  // Only the expression column grows when the panel is widened.
  grid->setColumnStretch(3, 1);

  connect(m_cbxCampo, &QComboBox::currentIndexChanged, this,
          &PainelPesquisaPregao::atualizaHabilitacoes);
  connect(m_chkPeriodo, &QCheckBox::toggled, this, &PainelPesquisaPregao::atualizaHabilitacoes);
  connect(btnPesquisar, &QPushButton::clicked, this, &PainelPesquisaPregao::pesquisaPedida);
  // Enter with an empty expression does nothing, while the button emits even with an empty
  // expression.
  connect(m_edtExpressao, &QLineEdit::returnPressed, this, [this] {
    if (!m_edtExpressao->text().isEmpty()) emit pesquisaPedida();
  });

  // Field, expression, "Em partes", the button, then the period row, left to right.
  QWidget::setTabOrder(m_cbxCampo, m_edtExpressao);
  QWidget::setTabOrder(m_edtExpressao, m_chkEmPartes);
  QWidget::setTabOrder(m_chkEmPartes, btnPesquisar);
  QWidget::setTabOrder(btnPesquisar, m_chkPeriodo);
  QWidget::setTabOrder(m_chkPeriodo, m_dteInicio);
  QWidget::setTabOrder(m_dteInicio, m_dteFim);
  if (m_chkPregoeiro) QWidget::setTabOrder(m_dteFim, m_chkPregoeiro);

  // The connections already exist, so a change of index runs atualizaHabilitacoes. The explicit
  // call below covers a preselected index of 0, which causes no change and so no signal.
  m_cbxCampo->setCurrentIndex(selecao.list().preselected);
  atualizaHabilitacoes();
}

void PainelPesquisaPregao::atualizaHabilitacoes() {
  // The first field (index 0) never allows "Em partes"; any other field does.
  m_chkEmPartes->setEnabled(m_cbxCampo->currentIndex() > 0);
  m_dteInicio->setEnabled(m_chkPeriodo->isChecked());
  m_dteFim->setEnabled(m_chkPeriodo->isChecked());
}

void PainelPesquisaPregao::pesquisa() {
  PregaoBusca::Filtros f;
  f.periodo = m_chkPeriodo->isChecked();
  // The dates are read below even when the period is off; condicoes and valores then ignore them.
  if (f.periodo) DateBox::confirmaPeriodo(m_dteInicio, m_dteFim);
  f.inicio = m_dteInicio->date();
  f.fim = m_dteFim->date();
  // Parsed as (box exists and is checked) ? code : 0, and 0 means no auctioneer filter.
  f.pregoeiro = m_chkPregoeiro && m_chkPregoeiro->isChecked() ? m_dm.login.codigoEquipeApoio : 0;
  // "Em partes" counts only while it is enabled, so a check left on from another field is ignored
  // once index 0 is chosen.
  m_selecao.search(m_cbxCampo->currentIndex(), m_edtExpressao->text(),
                   m_chkEmPartes->isEnabled() && m_chkEmPartes->isChecked(),
                   PregaoBusca::condicoes(f), PregaoBusca::valores(f));
}
