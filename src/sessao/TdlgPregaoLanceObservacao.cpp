/*
 * Edits the remark of one stored bid line. The constructor reads the pregão header once through
 * LeCabecalhoLance and shows it, the bid's supplier and the item as read-only labels, with a text
 * box that starts from the bid's current remark. Executa picks the line: it walks the engine's bid
 * lines from the end and opens the dialog on the first one that is not a header and has been
 * stored. Saving writes the text straight to PREGAOLANCE and then closes with Accepted, which is
 * what Executa reports back.
 */
#include "sessao/TdlgPregaoLanceObservacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/TmodVESTRA.h"
#include "sessao/CamposLance.h"
#include "sessao/EntradaLances.h"

TdlgPregaoLanceObservacao::TdlgPregaoLanceObservacao(TmodVESTRA& dm, const SessaoDeLances& sessao,
                                                     const LinhaLance& lance, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_sessao(sessao), m_lance(lance) {
  setObjectName(QStringLiteral("dlgPregaoLanceObservacao"));
  setWindowTitle(QStringLiteral("Observação de Lance"));
  // The header is read only here, so the labels keep the values they had when the dialog opened.
  const CabecalhoLance c = LeCabecalhoLance(dm, sessao);

  auto* cabecalho = new QGridLayout;
  cabecalho->addWidget(new QLabel(QStringLiteral("Nº Pregão"), this), 0, 0);
  cabecalho->addWidget(RotuloLeitura(this, QStringLiteral("lblPregao"), c.numeroPregao), 0, 1);
  cabecalho->addWidget(new QLabel(QStringLiteral("Processo"), this), 0, 2);
  cabecalho->addWidget(RotuloLeitura(this, QStringLiteral("lblProcesso"), c.numeroProcesso), 0, 3);
  cabecalho->addWidget(new QLabel(QStringLiteral("Situação"), this), 0, 4);
  cabecalho->addWidget(RotuloLeitura(this, QStringLiteral("lblSituacao"), c.nomeSituacaoPregao), 0,
                       5);

  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 0, 0);
  grade->addWidget(RotuloLeitura(this, QStringLiteral("lblFornecedor"), lance.razaoSocial), 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Fantasia"), this), 1, 0);
  grade->addWidget(RotuloLeitura(this, QStringLiteral("lblFantasia"), lance.nomeFantasia), 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Representante"), this), 2, 0);
  grade->addWidget(RotuloLeitura(this, QStringLiteral("lblRepresentante"), lance.nomeRepresentante),
                   2, 1);
  grade->addWidget(new QLabel(QStringLiteral("Item:"), this), 3, 0);
  // The item label joins the item number and the basic name; item 3 named "Caneta" shows "3 -
  // Caneta".
  grade->addWidget(
      RotuloLeitura(this, QStringLiteral("lblItem"),
                    QString::number(sessao.item.item) + QStringLiteral(" - ") + c.nomeBasico),
      3, 1);
  auto* rotulo = new QLabel(QStringLiteral("&Observação"), this);
  memObservacao = new QPlainTextEdit(lance.observacao, this);
  memObservacao->setObjectName(QStringLiteral("memObservacao"));
  // Tab moves the focus on instead of inserting a tab character, so the buttons can be reached
  // from the keyboard.
  memObservacao->setTabChangesFocus(true);
  rotulo->setBuddy(memObservacao);
  grade->addWidget(rotulo, 4, 0, Qt::AlignTop);
  grade->addWidget(memObservacao, 4, 1);
  grade->setColumnStretch(1, 1);

  btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnSalvar);
  botoes->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(cabecalho);
  layout->addLayout(grade);
  layout->addLayout(botoes);
  setMinimumSize(560, 340);

  // salvar runs inside runGuarded with the model's prompt. If the UPDATE throws, accept() in
  // salvar is never reached and the dialog stays open.
  connect(btnSalvar, &QPushButton::clicked, this,
          [this] { runGuarded(m_dm.prompt(), [this] { salvar(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  memObservacao->setFocus();
}

void TdlgPregaoLanceObservacao::salvar() {
  const QString texto = memObservacao->toPlainText();
  // A cleared text box is stored as NULL rather than an empty string. The row is found by the
  // session's organ, pregão, item and session plus the round and supplier of the bid line.
  m_dm.db().exec(QStringLiteral("UPDATE PREGAOLANCE SET OBSERVACAO = :OBSERVACAO\n"
                                "WHERE CODIGOORGAO = :CODIGOORGAO\n"
                                "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                "  AND CODIGOITEM = :CODIGOITEM\n"
                                "  AND CODIGOSESSAO = :CODIGOSESSAO\n"
                                "  AND CODIGORODADA = :CODIGORODADA\n"
                                "  AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
                 {{QStringLiteral("OBSERVACAO"), texto.isEmpty() ? QVariant() : QVariant(texto)},
                  {QStringLiteral("CODIGOORGAO"), m_sessao.item.orgao},
                  {QStringLiteral("CODIGOPREGAO"), m_sessao.item.pregao},
                  {QStringLiteral("CODIGOITEM"), m_sessao.item.item},
                  {QStringLiteral("CODIGOSESSAO"), m_sessao.sessao},
                  {QStringLiteral("CODIGORODADA"), m_lance.rodada},
                  {QStringLiteral("CODIGOFORNECEDOR"), m_lance.fornecedor}});
  accept();
}

bool TdlgPregaoLanceObservacao::Executa(TmodVESTRA& dm, const SessaoDeLances& sessao,
                                        const MotorLances& motor, QWidget* parent) {
  const QList<LinhaLance>& lances = motor.lances();
  // The list is walked from its end, so the most recent stored line wins; header rows and lines
  // not yet stored are skipped. The return inside the loop means at most one dialog is opened.
  for (auto it = lances.crbegin(); it != lances.crend(); ++it) {
    if (it->cabecalho || !it->gravada) continue;
    TdlgPregaoLanceObservacao dlg(dm, sessao, *it, parent);
    return dm.ui().exec(dlg) == QDialog::Accepted;
  }
  // Reached when no line qualifies, including an empty list, so nothing is shown.
  return false;
}
