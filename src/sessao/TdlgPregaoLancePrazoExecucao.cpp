/*
 * Asks for the execution term of an award and its unit. The constructor reads the pregão header
 * through LeCabecalhoLance, plus the item's specification and remarks from PREGAOITEM, and shows
 * them as word-wrapped read-only rows. Below them sit an integer field and a choice between "Dias"
 * and "Meses". Nothing is stored here: the caller runs the dialog and, on Accepted, reads prazo()
 * and unidade().
 */
#include "sessao/TdlgPregaoLancePrazoExecucao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "sessao/CamposLance.h"
#include "sessao/EntradaLances.h"

TdlgPregaoLancePrazoExecucao::TdlgPregaoLancePrazoExecucao(TmodVESTRA& dm,
                                                           const SessaoDeLances& sessao,
                                                           QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPregaoLancePrazoExecucao"));
  setWindowTitle(QStringLiteral("Prazo de Execução"));
  const CabecalhoLance c = LeCabecalhoLance(dm, sessao);
  QString especificacao, observacoes;
  // When PREGAOITEM has no matching row, both texts stay empty and their rows show blank.
  runGuarded(dm.prompt(), [&] {
    QSqlQuery q = dm.db().exec(
        QStringLiteral("SELECT ESPECIFICACAO, OBSERVACAO FROM PREGAOITEM\n"
                       "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I"),
        {{QStringLiteral("O"), sessao.item.orgao},
         {QStringLiteral("P"), sessao.item.pregao},
         {QStringLiteral("I"), sessao.item.item}});
    if (q.next()) {
      especificacao = q.value(0).toString();
      observacoes = q.value(1).toString();
    }
  });

  auto* grade = new QGridLayout;
  int linha = 0;
  // Each call appends a label and value pair at the running row counter, so rows appear in call
  // order. With the seven calls below, the term field lands on row 7 and the unit choice on row 8.
  const auto mostra = [&](const QString& rotulo, const QString& nome, const QString& texto) {
    grade->addWidget(new QLabel(rotulo, this), linha, 0, Qt::AlignTop);
    QLabel* valor = RotuloLeitura(this, nome, texto);
    valor->setWordWrap(true);
    grade->addWidget(valor, linha, 1);
    ++linha;
  };
  mostra(QStringLiteral("Pregão"), QStringLiteral("lblPregao"), c.numeroPregao);
  mostra(QStringLiteral("Item"), QStringLiteral("lblItem"), QString::number(sessao.item.item));
  // The quantity uses the display format derived from the configured DECIMAIS_QTD.
  mostra(QStringLiteral("Quantidade"), QStringLiteral("lblQuantidade"),
         Formats::number(c.quantidade, Settings::displayFormat(dm.config.DECIMAIS_QTD)));
  mostra(QStringLiteral("Nome Básico"), QStringLiteral("lblNomeBasico"), c.nomeBasico);
  mostra(QStringLiteral("Unidade"), QStringLiteral("lblUnidade"), c.unidade);
  mostra(QStringLiteral("Especificação"), QStringLiteral("lblEspecificacao"), especificacao);
  mostra(QStringLiteral("Observações"), QStringLiteral("lblObservacoes"), observacoes);

  auto* rotuloPrazo = new QLabel(QStringLiteral("&Prazo de Execução:"), this);
  edtPrazo = new QLineEdit(this);
  edtPrazo->setObjectName(QStringLiteral("edtPrazo"));
  // The validator takes only whole numbers from 0 to 99999, so at most five digits. The textEdited
  // handler below then turns a zero into 1.
  edtPrazo->setValidator(new QIntValidator(0, 99999, edtPrazo));
  edtPrazo->setAlignment(Qt::AlignRight);
  edtPrazo->setMaximumWidth(120);
  rotuloPrazo->setBuddy(edtPrazo);
  grade->addWidget(rotuloPrazo, linha, 0);
  grade->addWidget(edtPrazo, linha, 1, Qt::AlignLeft);
  ++linha;
  grade->addWidget(new QLabel(QStringLiteral("Unidade de Medida do Prazo de Execução:"), this),
                   linha, 0);
  rbDias = new QRadioButton(QStringLiteral("&Dias"), this);
  rbDias->setObjectName(QStringLiteral("rbDias"));
  rbDias->setChecked(true);
  rbMeses = new QRadioButton(QStringLiteral("&Meses"), this);
  rbMeses->setObjectName(QStringLiteral("rbMeses"));
  auto* unidades = new QHBoxLayout;
  unidades->addWidget(rbDias);
  unidades->addWidget(rbMeses);
  unidades->addStretch();
  grade->addLayout(unidades, linha, 1);
  grade->setColumnStretch(1, 1);

  btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  // As the default button, Enter confirms the dialog from the term field.
  btnConfirmar->setDefault(true);
  btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnFechar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grade);
  layout->addLayout(botoes);
  setMinimumWidth(520);

  // A term of 0 becomes 1 as it is typed.
  connect(edtPrazo, &QLineEdit::textEdited, this, [this](const QString& t) {
    // textEdited fires only on user typing, not on setText, so this rewrite does not trigger
    // itself again. Typing "0" or "00" becomes "1". "05" gives 5 and is kept as typed, and an
    // empty field is left empty.
    if (!t.isEmpty() && t.toInt() == 0) edtPrazo->setText(QStringLiteral("1"));
  });
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
  edtPrazo->setFocus();
}

// An empty field gives 0, so a caller can receive 0 even though a typed zero never survives.
int TdlgPregaoLancePrazoExecucao::prazo() const { return edtPrazo->text().toInt(); }

QString TdlgPregaoLancePrazoExecucao::unidade() const {
  // The two radio buttons share a parent and so exclude each other. Any state other than Meses
  // checked yields "Dias", which is also the initial choice.
  return rbMeses->isChecked() ? QStringLiteral("Meses") : QStringLiteral("Dias");
}
