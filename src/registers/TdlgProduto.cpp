/*
 * Edits one product record of cdsProduto: name, type, class, unit, specification and active flag,
 * laid out by PainelCampos. Class and unit each get a search button and an add button. Every path
 * ends in atribui, which puts the product into edit and writes a code together with its name. Any
 * state change of the record set marks the dialog as touched, and the product search reads that
 * flag once the dialog has closed.
 */
#include "registers/TdlgProduto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "core/ActionGuard.h"
#include "core/db/TmodVESTRA.h"
#include "registers/PainelCampos.h"
#include "registers/TdlgClasse.h"
#include "registers/TdlgPesquisaClasse.h"
#include "registers/TdlgUnidade.h"

namespace {
QPushButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setAutoDefault(false);
  // Small buttons: the width goes to the name box beside them.
  b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return b;
}
}  // namespace

TdlgProduto::TdlgProduto(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastro(dm, parent), m_rs(dm.cds(QStringLiteral("cdsProduto"))) {
  setObjectName(QStringLiteral("dlgProduto"));
  setCaption(QStringLiteral("Bens / Serviços"));
  PainelCampos p(dataPanel(), m_rs, dm.prompt());
  p.leitura(QStringLiteral("Bem/Serviço"), QStringLiteral("CODIGOPRODUTO"), 0, 0);
  p.texto(QStringLiteral("Nome"), QStringLiteral("NOMEPRODUTO"), 1, 0, 3);
  // The options store "M" for Bem and "S" for Serviço in TIPOPRODUTO.
  p.radios(QStringLiteral("Tipo"), QStringLiteral("TIPOPRODUTO"), 2, 0,
           {{QStringLiteral("Bem"), QStringLiteral("M")},
            {QStringLiteral("Serviço"), QStringLiteral("S")}});

  p.leitura(QStringLiteral("Classe"), QStringLiteral("CODIGOCLASSE"), 3, 0);
  p.leitura(QString(), QStringLiteral("NOMECLASSE"), 3, 1);
  auto* btnPesquisarClasse = botao(dataPanel(), "btnPesquisarClasse", QStringLiteral("..."),
                                   QStringLiteral("Pesquisar a classe"));
  auto* btnIncluirClasse = botao(dataPanel(), "btnIncluirClasse", QStringLiteral("+"),
                                 QStringLiteral("Incluir uma classe"));
  // The class buttons sit in columns 4 and 5 of the class row; the unit buttons do the same on the
  // next row.
  p.grid()->addWidget(btnPesquisarClasse, 3, 4);
  p.grid()->addWidget(btnIncluirClasse, 3, 5);

  p.leitura(QStringLiteral("Unidade"), QStringLiteral("CODIGOUNIDADE"), 4, 0);
  p.leitura(QString(), QStringLiteral("NOMEUNIDADE"), 4, 1);
  auto* btnPesquisarUnidade = botao(dataPanel(), "btnPesquisarUnidade", QStringLiteral("..."),
                                    QStringLiteral("Pesquisar a unidade"));
  auto* btnIncluirUnidade = botao(dataPanel(), "btnIncluirUnidade", QStringLiteral("+"),
                                  QStringLiteral("Incluir uma unidade"));
  p.grid()->addWidget(btnPesquisarUnidade, 4, 4);
  p.grid()->addWidget(btnIncluirUnidade, 4, 5);

  p.memo(QStringLiteral("Especificação"), QStringLiteral("ESPECIFICACAO"), 5, 0, 3);
  p.marca(QStringLiteral("Bem / Serviço está Ativo!"), QStringLiteral("ATIVO"), 6, 0, 2);

  connect(btnPesquisarClasse, &QPushButton::clicked, this, &TdlgProduto::btnPesquisarClasseClick);
  connect(btnIncluirClasse, &QPushButton::clicked, this, &TdlgProduto::btnIncluirClasseClick);
  connect(btnPesquisarUnidade, &QPushButton::clicked, this, &TdlgProduto::btnPesquisarUnidadeClick);
  connect(btnIncluirUnidade, &QPushButton::clicked, this, &TdlgProduto::btnIncluirUnidadeClick);

  RecordSet& rs = m_rs;
  // The record band's text follows the current product's name in m_rs.
  PainelCampos::acompanha(recordBand(), rs,
                          [&rs] { return rs.asString(QStringLiteral("NOMEPRODUTO")); });
  setRecordSet(m_rs);
}

// Any state change sets the flag, including entering edit or cancelling, and nothing clears it
// while the dialog lives.
void TdlgProduto::recordStateChanged(RecordSet::State) { m_tocado = true; }

void TdlgProduto::atribui(const QString& codigo, const QVariant& valorCodigo, const QString& nome,
                          const QVariant& valorNome) {
  runGuarded(dm().prompt(), [&] {
    // Edit is entered only when the record is not already editing, so the two writes share one
    // edit.
    if (!m_rs.isEditing()) m_rs.edit();
    m_rs.setValue(codigo, valorCodigo);
    m_rs.setValue(nome, valorNome);
  });
}

void TdlgProduto::btnPesquisarClasseClick() {
  TdlgPesquisaClasse dialog(dm(), this);
  // Closing the class search without confirming leaves the product untouched; a confirmed code is
  // at most 11 characters.
  if (dm().ui().exec(dialog) != QDialog::Accepted) return;
  atribui(QStringLiteral("CODIGOCLASSE"), dialog.codigo(), QStringLiteral("NOMECLASSE"),
          dialog.nome());
}

void TdlgProduto::btnPesquisarUnidadeClick() {
  // Without a text-search function on the data module, the button does nothing.
  if (!dm().pesquisaTexto) return;
  const PesquisaTextoResultado r = dm().pesquisaTexto(
      QStringLiteral("Pesquisa de Unidade"),
      {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("NOMEUNIDADE")}, QString(),
      QStringLiteral("UNIDADE"), {QStringLiteral("Código"), QStringLiteral("Nome")});
  // An empty key means the search ended without a choice, so the product keeps its unit.
  if (r.chave.isEmpty()) return;
  atribui(QStringLiteral("CODIGOUNIDADE"), r.chave, QStringLiteral("NOMEUNIDADE"), r.texto);
}

template <class Dialog>
void TdlgProduto::incluiCadastro(const QString& recordSet, const QString& codigo,
                                 const QString& nome) {
  RecordSet& rs = dm().cds(recordSet);
  // Also when the dialog ends with an error: the product takes what the record set holds.
  const auto copia = qScopeGuard([this, &rs, codigo, nome] {
    // Cancelling drops an unsaved insert or edit, so recNo reflects only a stored row.
    if (rs.isEditing()) rs.cancel();  // only a saved record counts
    const bool saved = rs.isOpen() && rs.recNo() >= 0;
    // With no saved row, both fields become null, which clears the product's class or unit.
    atribui(codigo, saved ? rs.value(codigo) : QVariant(), nome,
            saved ? rs.value(nome) : QVariant());
    rs.close();
  });
  runGuarded(dm().prompt(), [this, &rs, codigo] {
    rs.close();
    // The parameter name is "P_" plus the code field, for example P_CODIGOUNIDADE; a null value
    // opens the set with no row.
    rs.setParam(QStringLiteral("P_") + codigo, QVariant());  // selects no row
    rs.open();
    // The register dialog is built on the freshly opened, empty record set.
    Dialog dialog(dm(), this);
    dm().ui().exec(dialog);
  });
}

void TdlgProduto::btnIncluirUnidadeClick() {
  // A new unit comes from cdsUnidade through TdlgUnidade and fills CODIGOUNIDADE and NOMEUNIDADE.
  incluiCadastro<TdlgUnidade>(QStringLiteral("cdsUnidade"), QStringLiteral("CODIGOUNIDADE"),
                              QStringLiteral("NOMEUNIDADE"));
}

void TdlgProduto::btnIncluirClasseClick() {
  // A new class comes from cdsClasse through TdlgClasse and fills CODIGOCLASSE and NOMECLASSE,
  // without the 11-character cut the search applies.
  incluiCadastro<TdlgClasse>(QStringLiteral("cdsClasse"), QStringLiteral("CODIGOCLASSE"),
                             QStringLiteral("NOMECLASSE"));
}
