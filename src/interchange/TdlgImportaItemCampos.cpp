/*
 * Builds a modal grid with one row per import field, pairing each field with a combo box of the
 * sheet's columns and a label that echoes the chosen column's letters, then checks the mapping
 * before accepting. m_campos, m_listas and m_celulas are filled in the same loop, so index i means
 * the same field in all three. Each combo's change handler writes straight into m_campos[i].
 * btnImportarClick rereads every combo, asks ImportaItens::confereMapeamento to check the result
 * inside runGuarded, and on a Refusal moves the focus to the refused field's combo before
 * rethrowing. After an Accepted exec, callers read the mapping through campos().
 */
#include "interchange/TdlgImportaItemCampos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ActionGuard.h"
#include "core/Refusal.h"

namespace {
// The field names with their Alt letters in this dialog.
QString rotuloDoCampo(const CampoImportacao& c) {
  // Keyed by the field code in CampoImportacao::campo; the '&' marks the Alt letter that the buddy
  // combo receives.
  static const QHash<QString, QString> rotulos = {
      {QStringLiteral("CODIGOITEM"), QStringLiteral("&Item")},
      {QStringLiteral("QUANTIDADE"), QStringLiteral("&Quantidade")},
      {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("&Unidade")},
      {QStringLiteral("NOMEBASICO"), QStringLiteral("&Nome Básico")},
      {QStringLiteral("PRECOREFERENCIA"), QStringLiteral("R$ &Estimado")},
      {QStringLiteral("PRECOFINAL"), QStringLiteral("R$ Fin&al")},
      {QStringLiteral("PRECOMINIMO"), QStringLiteral("R$ &Mínimo")},
      {QStringLiteral("REDUCAOMINIMA"), QStringLiteral("R$ &Redução")},
      {QStringLiteral("ESPECIFICACAO"), QStringLiteral("E&specificação")},
      {QStringLiteral("OBSERVACAO"), QStringLiteral("&Observação")}};
  // A code missing from the table falls back to the field's own nome, with no Alt letter.
  return rotulos.value(c.campo, c.nome);
}

// A bold column header on a shaded background. It is parented to the dialog, so Qt deletes it with
// the dialog.
QLabel* cabecalho(const QString& texto, QWidget* parent) {
  auto* l = new QLabel(texto, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("background-color: #dce6f1; padding: 3px;"));
  return l;
}
}  // namespace

TdlgImportaItemCampos::TdlgImportaItemCampos(Prompt& prompt, const QList<CampoImportacao>& campos,
                                             const QList<ColunaPlanilha>& colunas, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_campos(campos), m_colunas(colunas) {
  setObjectName(QStringLiteral("dlgImportaItemCampos"));
  setWindowTitle(QStringLiteral("Campos para Importação de Itens"));
  setModal(true);

  auto* explicacao = new QLabel(
      QStringLiteral("Escolha, para cada campo do item, a coluna da planilha que o preenche. "
                     "Os campos em negrito são obrigatórios."),
      this);
  explicacao->setWordWrap(true);

  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(8);
  grade->addWidget(cabecalho(QStringLiteral("Campo"), this), 0, 0);
  grade->addWidget(cabecalho(QStringLiteral("Nome do Campo"), this), 0, 1);
  grade->addWidget(cabecalho(QStringLiteral("Campo Correspondente (Excel)"), this), 0, 2);
  grade->addWidget(cabecalho(QStringLiteral("Célula"), this), 0, 3);
  // Grid row 0 holds the headers, so field i goes on row i + 1.
  for (int i = 0; i < m_campos.size(); ++i) {
    const CampoImportacao& c = m_campos.at(i);
    auto* campo = new QLabel(c.campo, this);
    auto* nome = new QLabel(rotuloDoCampo(c), this);
    nome->setObjectName(QStringLiteral("lbl") + c.campo);
    if (c.obrigatorio) {
      QFont f = nome->font();
      f.setBold(true);
      nome->setFont(f);
    }
    auto* lista = new QComboBox(this);
    lista->setObjectName(QStringLiteral("cbxCampo") + c.campo);
    lista->setMinimumWidth(280);
    for (const ColunaPlanilha& col : m_colunas) {
      // A column with no letters is added with empty data. Choosing it therefore sets the field's
      // celula to an empty string.
      if (col.celula.isEmpty())
        lista->addItem(col.titulo, QString());
      else
        lista->addItem(col.titulo.isEmpty()
                           ? QStringLiteral("(coluna sem título) (%1)").arg(col.celula)
                           : QStringLiteral("%1 (%2)").arg(col.titulo, col.celula),
                       col.celula);
    }
    // Preselects the column whose letters match the field's saved celula. When none match (for
    // example, letters from a different sheet), the first entry is shown.
    const int atual = lista->findData(c.celula);
    lista->setCurrentIndex(atual < 0 ? 0 : atual);
    // Lets the label's Alt letter, such as Alt+Q for "&Quantidade", move the focus to this combo.
    nome->setBuddy(lista);
    auto* celula = new QLabel(c.celula, this);
    celula->setObjectName(QStringLiteral("lblCelula") + c.campo);
    celula->setMinimumWidth(50);
    // i is captured by value, so each handler always updates its own row. The handler is connected
    // after the combo is filled and preselected, so those steps do not fire it.
    connect(lista, &QComboBox::currentIndexChanged, this, [this, i, lista, celula] {
      m_campos[i].celula = lista->currentData().toString();
      celula->setText(m_campos[i].celula);
    });
    grade->addWidget(campo, i + 1, 0);
    grade->addWidget(nome, i + 1, 1);
    grade->addWidget(lista, i + 1, 2);
    grade->addWidget(celula, i + 1, 3);
    m_listas << lista;
    m_celulas << celula;
  }
  grade->setColumnStretch(2, 1);

  auto* importar = new QPushButton(QStringLiteral("Im&portar"), this);
  importar->setObjectName(QStringLiteral("btnImportar"));
  importar->setDefault(true);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  fechar->setAutoDefault(false);
  connect(importar, &QPushButton::clicked, this, &TdlgImportaItemCampos::btnImportarClick);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(importar);
  botoes->addWidget(fechar);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explicacao);
  layout->addLayout(grade);
  layout->addStretch();
  layout->addLayout(botoes);
  // The Tab key runs down the combos in field order, then to Importar and Fechar, whatever the
  // grid's placement order.
  for (int i = 1; i < m_listas.size(); ++i) setTabOrder(m_listas.at(i - 1), m_listas.at(i));
  if (!m_listas.isEmpty()) {
    setTabOrder(m_listas.last(), importar);
    m_listas.first()->setFocus();
  }
  setTabOrder(importar, fechar);
  setMinimumWidth(640);
}

void TdlgImportaItemCampos::btnImportarClick() {
  // Rereads every combo rather than trusting the change handlers. Where the preselected index was
  // already 0, no change signal fired, and m_campos would still hold the saved letters.
  for (int i = 0; i < m_campos.size(); ++i)
    m_campos[i].celula = m_listas.at(i)->currentData().toString();
  // The dialog closes with Accepted only when the mapping check ends without an exception.
  const bool ok = runGuarded(m_prompt, [this] {
    try {
      ImportaItens::confereMapeamento(m_campos);
    } catch (const Refusal& r) {
      // Before the refusal propagates, focus goes to the combo of the field it names. Rethrowing
      // leaves the refusal itself to runGuarded.
      for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos.at(i).campo == r.field()) m_listas.at(i)->setFocus();
      throw;
    }
  });
  if (ok) accept();
}
