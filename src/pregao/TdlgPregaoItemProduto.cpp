/*
 * Edits one row of cdsPregaoItemProduto on a TdlgCadastro form. A PainelCampos grid shows the
 * product and unit read-only and edits the quantity and value, while the owning item's code and
 * basic name come from the current cdsPregaoItem row. The unit buttons act on the same row set,
 * and each show puts the focus on the quantity.
 */
#include "pregao/TdlgPregaoItemProduto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/db/TmodVESTRA.h"
#include "pregao/UnidadeItem.h"
#include "registers/PainelCampos.h"

namespace {
// The button is not auto-default, so a small button that has focus does not become the one Enter
// presses.
QPushButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

// Makes a read-only copy of a text that Tab skips. It holds the value given at construction and is
// not bound to the row set.
QLineEdit* mostra(QWidget* parent, const char* nome, const QString& texto) {
  auto* e = new QLineEdit(texto, parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}
}  // namespace

TdlgPregaoItemProduto::TdlgPregaoItemProduto(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastro(dm, parent), m_rs(dm.cds(QStringLiteral("cdsPregaoItemProduto"))) {
  setObjectName(QStringLiteral("dlgPregaoItemProduto"));
  setCaption(QStringLiteral("Dados do Bem / Serviço para o Item de Pregão"));
  setWindowTitle(QStringLiteral("Cadastro de Produto/Serviço para o Item"));
  RecordSet& item = dm.cds(QStringLiteral("cdsPregaoItem"));
  PainelCampos p(dataPanel(), m_rs, dm.prompt());
  // The item the row belongs to, shown only.
  auto* lblItem = new QLabel(QStringLiteral("Item"), dataPanel());
  p.grid()->addWidget(lblItem, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  // The item code sits in column 1 and its basic name spans columns 2 to 4. The rows below are 1
  // product, 2 quantity, 3 value and 4 unit, with the unit's two buttons in columns 4 and 5.
  p.grid()->addWidget(
      mostra(dataPanel(), "edtCODIGOITEM", item.asString(QStringLiteral("CODIGOITEM"))), 0, 1);
  p.grid()->addWidget(
      mostra(dataPanel(), "edtNOMEBASICO", item.asString(QStringLiteral("NOMEBASICO"))), 0, 2, 1,
      3);
  p.leitura(QStringLiteral("Produto"), QStringLiteral("CODIGOPRODUTO"), 1, 0);
  p.leitura(QString(), QStringLiteral("NOMEPRODUTO"), 1, 1);
  QLineEdit* quantidade =
      p.texto(QStringLiteral("&Quantidade"), QStringLiteral("QUANTIDADE"), 2, 0);
  p.texto(QStringLiteral("R$ &Produto"), QStringLiteral("VALOR"), 3, 0);
  p.leitura(QStringLiteral("Unidade"), QStringLiteral("CODIGOUNIDADE"), 4, 0);
  p.leitura(QString(), QStringLiteral("NOMEUNIDADE"), 4, 1);
  auto* btnPesquisarUnidade = botao(dataPanel(), "btnPesquisarUnidade", QStringLiteral("..."),
                                    QStringLiteral("Pesquisar a unidade"));
  auto* btnIncluirUnidade = botao(dataPanel(), "btnIncluirUnidade", QStringLiteral("+"),
                                  QStringLiteral("Incluir uma unidade"));
  p.grid()->addWidget(btnPesquisarUnidade, 4, 4);
  p.grid()->addWidget(btnIncluirUnidade, 4, 5);
  quantidade->setAlignment(Qt::AlignRight);
  connect(btnPesquisarUnidade, &QPushButton::clicked, this,
          [this] { PesquisaUnidade(this->dm(), m_rs); });
  connect(btnIncluirUnidade, &QPushButton::clicked, this,
          [this] { IncluiUnidade(this->dm(), this, m_rs); });
  RecordSet& rs = m_rs;
  PainelCampos::acompanha(recordBand(), rs,
                          [&rs] { return rs.asString(QStringLiteral("NOMEPRODUTO")); });
  setRecordSet(m_rs);
}

void TdlgPregaoItemProduto::showEvent(QShowEvent* event) {
  TdlgCadastro::showEvent(event);
  // The editor is looked up by object name after the base handler runs, so this relies on the
  // quantity editor being named edtQUANTIDADE. When none is found, focus stays where the base left
  // it.
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtQUANTIDADE"))) {
    e->setFocus();
    e->selectAll();
  }
}
