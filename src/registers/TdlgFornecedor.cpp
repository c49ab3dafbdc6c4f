/*
 * Builds and runs the supplier dialog on top of the shared channel dialog. The common editors plus
 * the supplier's own fields are laid out through montaCampos, and a certificate table for INSS and
 * FGTS goes below them. The status column is read-only. mostraSituacoes fills and colours it from
 * the record set on every row, data and state change. abreOutro opens the representative dialog
 * for the channel page, and the representative dialog can open a supplier in turn with its channel
 * page hidden.
 */
#include "registers/TdlgFornecedor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/DateBox.h"
#include "core/ui/FieldBinding.h"
#include "registers/CertificadoStatus.h"
#include "registers/PainelCampos.h"
#include "registers/TdlgRepresentante.h"

namespace {
// One row of the certificate table: number, issue date, validity date and the status.
QLineEdit* linhaCertificado(QGridLayout* grid, int row, const QString& caption,
                            const QStringList& fields, RecordSet& rs, Prompt& prompt) {
  // Every widget of the row is parented to the group box that owns the grid.
  QWidget* parent = grid->parentWidget();
  grid->addWidget(new QLabel(caption, parent), row, 0);
  auto* numero = new QLineEdit(parent);
  // The number editor is bound to fields[0], and the two DateBoxes to fields[1] and fields[2] in
  // columns 2 and 3.
  numero->setObjectName(QStringLiteral("edt") + fields[0]);
  FieldBinding::bind(numero, rs, fields[0], prompt);
  grid->addWidget(numero, row, 1);
  for (int i = 1; i <= 2; ++i) {
    auto* data = new DateBox(parent);
    data->setObjectName(QStringLiteral("dtp") + fields[i]);
    FieldBinding::bind(data, rs, fields[i], prompt);
    grid->addWidget(data, row, i + 1);
  }
  auto* situacao = new QLineEdit(parent);
  // The name "edt" plus the field is what mostraSituacoes strips with mid(3) to find the field to
  // read, so the prefix must stay three characters long.
  situacao->setObjectName(QStringLiteral("edt") + fields[3]);
  // The status is not bound to the record set and cannot be typed or focused; only mostraSituacoes
  // writes it.
  situacao->setReadOnly(true);
  situacao->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(situacao, row, 4);
  return situacao;
}
}  // namespace

TdlgFornecedor::TdlgFornecedor(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastroCanal(dm, CanalRepresentacao::Lado::Fornecedor, parent) {
  RecordSet& rs = *recordSet();
  PainelCampos painel(paginaDados(), rs, dm.prompt());
  QList<Campo> campos = camposComuns(QStringLiteral("Razão Social"), true);
  campos << Campo{QStringLiteral("Fantasia"), QStringLiteral("NOMEFANTASIA")}
         << Campo{QStringLiteral("IE"), QStringLiteral("IE")}
         << Campo{QStringLiteral("Ativo"), QStringLiteral("ATIVO"), Campo::Tipo::Marca}
         << Campo{QStringLiteral("ME / EPP"), QStringLiteral("MEEPP"), Campo::Tipo::Marca,
                  QStringLiteral("Indica se é Micro Empresa ou Empresa de Pequeno Porte")};
  // montaCampos returns the first free row, so the certificate group goes right below the last
  // editor.
  const int row = montaCampos(painel, 0, campos);

  auto* certificados = new QGroupBox(QStringLiteral("CERTIFICADOS"), paginaDados());
  certificados->setObjectName(QStringLiteral("grpCertificados"));
  auto* tabela = new QGridLayout(certificados);
  const QStringList titulos = {QStringLiteral("Nº Certificado"), QStringLiteral("Data"),
                               QStringLiteral("Validade")};
  // Headers go in row 0, columns 1 to 3. Column 0 holds the row captions and column 4 the unheaded
  // status.
  for (int i = 0; i < titulos.size(); ++i)
    tabela->addWidget(new QLabel(titulos[i], certificados), 0, i + 1);
  m_situacaoInss = linhaCertificado(
      tabela, 1, QStringLiteral("INSS"),
      {QStringLiteral("NRCERTIFREGULARINSS"), QStringLiteral("DTCERTIFREGULARINSS"),
       QStringLiteral("DTVALCERTIFREGULARINSS"), QStringLiteral("SITUACAO_INSS")},
      rs, dm.prompt());
  // The FGTS issue date uses its own field name, so each row passes its four names in full.
  m_situacaoFgts = linhaCertificado(
      tabela, 2, QStringLiteral("FGTS"),
      {QStringLiteral("NRCERTIFREGULARFGTS"), QStringLiteral("DTEMISCERTIFREGULARFGTS"),
       QStringLiteral("DTVALCERTIFREGULARFGTS"), QStringLiteral("SITUACAO_FGTS")},
      rs, dm.prompt());
  painel.grid()->addWidget(certificados, row, 0, 1, 4);
  // The stretch on the row after the group keeps the extra height below the certificates.
  painel.grid()->setRowStretch(row + 1, 1);

  // The status follows every change of the certificate, not only of the record's state.
  connect(&rs, &RecordSet::currentChanged, this, &TdlgFornecedor::mostraSituacoes);
  connect(&rs, &RecordSet::dataReset, this, &TdlgFornecedor::mostraSituacoes);
  connect(&rs, &RecordSet::rowChanged, this, &TdlgFornecedor::mostraSituacoes);
  // Fills the status once for the row already current, before any signal has fired.
  mostraSituacoes();
}

void TdlgFornecedor::abertoDoRepresentante() { setAbertoDoOutro(true); }

void TdlgFornecedor::recordStateChanged(RecordSet::State state) {
  // The base handler runs first; the status is then redrawn for the new state.
  TdlgCadastroCanal::recordStateChanged(state);
  mostraSituacoes();
}

// For each status editor the field name comes from the object name, so "edtSITUACAO_INSS" reads
// SITUACAO_INSS. With no current row, or no such field, the text is empty. A colour from
// CertificadoStatus is applied to the text; an invalid colour falls back to the dialog's own text
// colour, which also undoes the colour of a previous row.
void TdlgFornecedor::mostraSituacoes() {
  RecordSet& rs = *recordSet();
  for (QLineEdit* e : {m_situacaoInss, m_situacaoFgts}) {
    const QString field = e->objectName().mid(3);
    const QString text = rs.recNo() >= 0 && rs.findField(field) ? rs.asString(field) : QString();
    e->setText(text);
    QPalette p = e->palette();
    const QColor cor = CertificadoStatus::cor(text);
    p.setColor(QPalette::Text, cor.isValid() ? cor : palette().color(QPalette::Text));
    e->setPalette(p);
  }
}

void TdlgFornecedor::abreOutro(RecordSet& outro, bool incluir) {
  // The representative dialog lives on the stack for the span of exec and is told the supplier's
  // RAZAOSOCIAL before it is shown.
  TdlgRepresentante dlg(dm(), this);
  dlg.abertoDoFornecedor(recordSet()->asString(QStringLiteral("RAZAOSOCIAL")));
  // For "Incluir" the new row is appended to the representative record set before the dialog
  // opens, so the dialog starts on it.
  if (incluir) outro.append();
  dm().ui().exec(dlg);
}
