/*
 * Builds the item-closing dialog from an EncerramentoLances: it reads the item header and the
 * winning bid for the read-only fields, offers four outcomes as exclusive radio buttons, and
 * enables each by the situation code of the bid the closing decides on. Checking an outcome swaps
 * the explanatory text. Aceitar maps the checked button to its two-letter code, may ask for an
 * execution term, and hands both to EncerraItem, closing only when that call succeeds.
 */
#include "sessao/TdlgPregaoLanceEncerrar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Prompt.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "sessao/CamposLance.h"
#include "sessao/EntradaLances.h"
#include "sessao/TdlgPregaoLancePrazoExecucao.h"

namespace {
// Codes in the same order as the radio-button lists in situacao and selecionaSituacao: index 0 is
// Adjudicado, 3 is Recurso; reordering one list without the other would send the wrong code.
const QStringList kCodigos = {QStringLiteral("AD"), QStringLiteral("RA"), QStringLiteral("FR"),
                              QStringLiteral("RE")};

}  // namespace

TdlgPregaoLanceEncerrar::TdlgPregaoLanceEncerrar(EncerramentoLances& encerramento, QWidget* parent)
    : QDialog(parent), m_encerramento(encerramento), m_dm(encerramento.motor().dm()) {
  setObjectName(QStringLiteral("dlgPregaoLanceEncerrar"));
  setWindowTitle(QStringLiteral("Lances: Encerrar Item"));
  const SessaoDeLances& s = encerramento.motor().sessao();
  const CabecalhoLance c = LeCabecalhoLance(m_dm, s);
  const LinhaLance* vencedor = encerramento.vencedor();
  const LinhaLance* linha = encerramento.linhaDoEncerramento();
  // No closing line leaves the code empty, which matches neither test below and so disables all
  // four options.
  const QString atual = linha ? linha->situacao : QString();

  auto* grade = new QGridLayout;
  grade->addWidget(
      new QLabel(c.itemComposto ? QStringLiteral("Lote") : QStringLiteral("Item"), this), 0, 0);
  grade->addWidget(
      RotuloLeitura(this, QStringLiteral("lblItem"),
                    QString::number(s.item.item) + QStringLiteral(" - ") + c.nomeBasico),
      0, 1);
  // Without a winner this row says so, and Fantasia, Representante and Lance stay blank.
  auto* lblVencedor =
      RotuloLeitura(this, QStringLiteral("lblVencedor"),
                    vencedor ? QStringLiteral("Vencedor: ") + vencedor->razaoSocial
                             : QStringLiteral("Nenhum fornecedor vencedor do item"));
  grade->addWidget(lblVencedor, 1, 0, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Fantasia"), this), 2, 0);
  grade->addWidget(RotuloLeitura(this, QStringLiteral("lblFantasia"),
                                 vencedor ? vencedor->nomeFantasia : QString()),
                   2, 1);
  grade->addWidget(new QLabel(QStringLiteral("Representante"), this), 3, 0);
  grade->addWidget(RotuloLeitura(this, QStringLiteral("lblRepresentante"),
                                 vencedor ? vencedor->nomeRepresentante : QString()),
                   3, 1);
  grade->addWidget(new QLabel(QStringLiteral("Lance"), this), 4, 0);
  grade->addWidget(
      RotuloLeitura(
          this, QStringLiteral("lblLance"),
          vencedor ? QStringLiteral("R$ ") + Formats::number(vencedor->valor, m_dm.config.DECIMAIS)
                   : QString()),
      4, 1);
  grade->setColumnStretch(1, 1);

  auto* pnlSituacao = new QGroupBox(QStringLiteral("Situação do Item"), this);
  auto* ls = new QVBoxLayout(pnlSituacao);
  m_opcoes = new QButtonGroup(this);
  const auto opcao = [&](const QString& nome, const QString& texto, bool habilitada) {
    auto* r = new QRadioButton(texto, pnlSituacao);
    r->setObjectName(nome);
    r->setEnabled(habilitada);
    m_opcoes->addButton(r);
    ls->addWidget(r);
    return r;
  };
  // A line in situation "VC" enables Adjudicado, Revogar / Anular and Recurso; "PI" or "IN"
  // enables only Fracassado. Any other code leaves every option disabled, so the operator can only
  // cancel.
  const bool vc = atual == QLatin1String("VC");
  const bool fora = atual == QLatin1String("PI") || atual == QLatin1String("IN");
  rbAdjudicado = opcao(QStringLiteral("rbAdjudicado"), QStringLiteral("A&djudicado"), vc);
  rbRevogar = opcao(QStringLiteral("rbRevogar"), QStringLiteral("Re&vogar / Anular"), vc);
  rbFracassado = opcao(QStringLiteral("rbFracassado"), QStringLiteral("&Fracassado"), fora);
  rbRecurso = opcao(QStringLiteral("rbRecurso"), QStringLiteral("&Recurso"), vc);

  // Read-only, with Tab moving focus on so the box never traps the keyboard; its opening text
  // stays until an option is checked.
  memDescricao = new QPlainTextEdit(this);
  memDescricao->setObjectName(QStringLiteral("memDescricao"));
  memDescricao->setReadOnly(true);
  memDescricao->setTabChangesFocus(true);
  memDescricao->setPlainText(QStringLiteral(
      "ANDAMENTO\n\nO Item esta em andamento, você deve selecionar a situação do item após \n"
      "todos os fornecedores terem dado lances."));
  auto* meio = new QHBoxLayout;
  meio->addWidget(pnlSituacao);
  meio->addWidget(memDescricao, 1);

  btnAceitar = new QPushButton(QStringLiteral("&Aceitar"), this);
  btnAceitar->setObjectName(QStringLiteral("btnAceitar"));
  btnAceitar->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAceitar);
  botoes->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grade);
  layout->addLayout(meio);
  layout->addLayout(botoes);
  setMinimumSize(600, 380);

  // buttonToggled fires for the button turned off as well as the one turned on; mostraDescricao
  // reads the checked one either way, so both calls show the same text.
  connect(m_opcoes, &QButtonGroup::buttonToggled, this, [this] { mostraDescricao(); });
  connect(btnAceitar, &QPushButton::clicked, this, &TdlgPregaoLanceEncerrar::aceitar);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // Focus goes to the first enabled option in visual order, e.g. Fracassado when the line is "PI";
  // it is focused, not checked, so Aceitar still needs a choice.
  for (QAbstractButton* b : m_opcoes->buttons())
    if (b->isEnabled()) {
      b->setFocus();
      break;
    }
}

// Walks the buttons in kCodigos order and returns the code of the first checked one; the exclusive
// group allows at most one.
QString TdlgPregaoLanceEncerrar::situacao() const {
  const QList<QRadioButton*> r = {rbAdjudicado, rbRevogar, rbFracassado, rbRecurso};
  for (int i = 0; i < r.size(); ++i)
    if (r.at(i)->isChecked()) return kCodigos.at(i);
  return QString();
}

bool TdlgPregaoLanceEncerrar::selecionaSituacao(const QString& codigo) {
  const QList<QRadioButton*> r = {rbAdjudicado, rbRevogar, rbFracassado, rbRecurso};
  // An unknown code gives -1 from indexOf and returns false, as does a disabled option, e.g. "FR"
  // while the line is "VC"; checking an enabled one emits buttonToggled, so the description
  // updates as for a click.
  const int i = int(kCodigos.indexOf(codigo));
  if (i < 0 || !r.at(i)->isEnabled()) return false;
  r.at(i)->setChecked(true);
  return true;
}

void TdlgPregaoLanceEncerrar::mostraDescricao() {
  const QString s = situacao();
  QString texto;
  if (s == QLatin1String("AD"))
    texto = QStringLiteral(
        "VENCEDOR\n\nDetermina como vencedor o fornecedor que apresentou a melhor oferta.");
  else if (s == QLatin1String("RA"))
    texto = QStringLiteral(
        "REVOGAR/ANULAR\n\nREVOGAR: Por razões de interesse público superviniente.\n\n"
        "ANULAR: Por ilegalidade.");
  else if (s == QLatin1String("FR"))
    texto = QStringLiteral(
        "FRACASSADO\n\nTodos os fornecedores foram desclassificados ou inabilitados.");
  else if (s == QLatin1String("RE"))
    texto = QStringLiteral("RECURSO\n\nInterposição de recurso ao item do pregão.");
  // With nothing checked the previous text, at first the ANDAMENTO note, is left in place.
  if (!texto.isEmpty()) memDescricao->setPlainText(texto);
}

void TdlgPregaoLanceEncerrar::aceitar() {
  const QString s = situacao();
  if (s.isEmpty()) {
    m_dm.prompt().error(QStringLiteral("Selecione uma opção!"));
    return;
  }
  int prazo = 0;
  QString unidade;
  // The execution term is asked only for Adjudicado and only when the PRAZOEXECUCAO setting is on;
  // cancelling that dialog keeps prazo 0 and an empty unit, and the closing still goes ahead.
  if (s == QLatin1String("AD") && m_dm.config.PRAZOEXECUCAO) {
    TdlgPregaoLancePrazoExecucao dlg(m_dm, m_encerramento.motor().sessao(), this);
    if (m_dm.ui().exec(dlg) == QDialog::Accepted) {
      prazo = dlg.prazo();
      unidade = dlg.unidade();
    }
  }
  // runGuarded is handed the prompt for any failure; only a true result closes with Accepted,
  // otherwise the dialog stays open for another choice or Cancelar.
  if (runGuarded(m_dm.prompt(), [&] { m_encerramento.EncerraItem(s, prazo, unidade); })) accept();
}
