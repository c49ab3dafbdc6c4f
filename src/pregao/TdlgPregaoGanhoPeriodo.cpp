/*
 * Asks for the start and end dates of the gain/loss-by-period report and previews it, keeping the
 * dialog open. The constructor proposes the current month, from its first to its last day.
 * Visualizar runs btnVisualizarClick, which confirms both dates and refuses an end before the
 * start. It then hands the dates to TrelPregaoGanhoPeriodo, shown through ReportPreview. Fechar
 * rejects the dialog, and Executa only runs it modally.
 */
#include "pregao/TdlgPregaoGanhoPeriodo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/ReportPreview.h"
#include "core/ui/DateBox.h"
#include "pregao/RelatoriosPregao.h"

TdlgPregaoGanhoPeriodo::TdlgPregaoGanhoPeriodo(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_inicio(new DateBox(this)), m_fim(new DateBox(this)) {
  setObjectName(QStringLiteral("TdlgPregaoGanhoPeriodo"));
  setWindowTitle(QStringLiteral("Pregão - Ganho/Perda por Período"));
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Período"), this);
  auto* grid = new QGridLayout(grupo);
  auto* lblInicio = new QLabel(QStringLiteral("Data &inicial"), grupo);
  auto* lblFim = new QLabel(QStringLiteral("Data &Final"), grupo);
  m_inicio->setObjectName(QStringLiteral("edtDataInicial"));
  m_fim->setObjectName(QStringLiteral("edtDataFinal"));
  lblInicio->setBuddy(m_inicio);
  lblFim->setBuddy(m_fim);
  grid->addWidget(lblInicio, 0, 0);
  grid->addWidget(m_inicio, 1, 0);
  grid->addWidget(lblFim, 0, 1);
  grid->addWidget(m_fim, 1, 1);
  layout->addWidget(grupo);
  auto* botoes = new QHBoxLayout;
  auto* visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
  visualizar->setObjectName(QStringLiteral("btnVisualizar"));
  visualizar->setDefault(true);
  auto* fechar = new QPushButton(QStringLiteral("Fec&har"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addStretch();
  botoes->addWidget(visualizar);
  botoes->addWidget(fechar);
  layout->addLayout(botoes);
  // A refusal thrown while checking or previewing is reported through the prompt and leaves the
  // dialog open.
  connect(visualizar, &QPushButton::clicked, this,
          [this] { runGuarded(m_dm.prompt(), [this] { btnVisualizarClick(); }); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

  const QDate hoje = Clock::today();
  const QDate primeiro(hoje.year(), hoje.month(), 1);
  m_inicio->setDate(primeiro);
  // Last day of the month: the 1st moves one month ahead and then back one day, so a 30-day month
  // ends on the 30th and a 31-day month on the 31st.
  m_fim->setDate(primeiro.addMonths(1).addDays(-1));
  m_inicio->setFocus();
}

void TdlgPregaoGanhoPeriodo::btnVisualizarClick() {
  runGuarded(m_dm.prompt(), [this] {
    // confirmaPeriodo may throw, and the refusal ends the click before any date is read.
    DateBox::confirmaPeriodo(m_inicio, m_fim);
    const QDate inicio = m_inicio->date();
    const QDate fim = m_fim->date();
    // Equal dates pass, so a single-day period is allowed.
    if (fim < inicio) {
      // Focus goes to the end date before the refusal is thrown, so the user lands on the field to
      // correct.
      m_fim->setFocus();
      throw Refusal(
          QStringLiteral("A data final não pode ser anterior à data inicial do período."));
    }
    TrelPregaoGanhoPeriodo rel(m_dm, inicio, fim);
    // The report object lives only for the modal preview and is destroyed when the preview closes.
    ReportPreview::exec(rel, this);
  });
}

void TdlgPregaoGanhoPeriodo::Executa(TmodVESTRA& dm, QWidget* parent) {
  TdlgPregaoGanhoPeriodo dlg(dm, parent);
  dm.ui().exec(dlg);
}
