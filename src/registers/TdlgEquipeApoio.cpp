/*
 * Builds the support-team member dialog over cdsEquipeApoio. One PainelCampos lays the editors on
 * the data panel's grid by explicit row and column. A second PainelCampos works inside a group box
 * for the designation act, and that box is then placed on the first grid as a single widget. The
 * record band follows the member's name, and the record set is handed to the base dialog last.
 */
#include "registers/TdlgEquipeApoio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/db/ListasFixas.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/KeyFilter.h"
#include "registers/PainelCampos.h"

TdlgEquipeApoio::TdlgEquipeApoio(TmodVESTRA& dm, QWidget* parent) : TdlgCadastro(dm, parent) {
  setObjectName(QStringLiteral("dlgEquipeApoio"));
  setCaption(QStringLiteral("Equipe de Apoio"));
  RecordSet& rs = dm.cds(QStringLiteral("cdsEquipeApoio"));
  PainelCampos p(dataPanel(), rs, dm.prompt());
  p.leitura(QStringLiteral("Código"), QStringLiteral("CODIGOEQUIPEAPOIO"), 0, 0);
  p.texto(QStringLiteral("Nome"), QStringLiteral("NOMEEQUIPEAPOIO"), 1, 0, 2);
  // The CPF editor takes digits only, through the key filter applied to the editor that texto
  // returns.
  KeyFilter::apply(p.texto(QStringLiteral("CPF"), QStringLiteral("CNPJCPF"), 2, 0),
                   KeyFilter::Kind::Digits);
  // The address block starts at row 3; the next editor is placed at row 7, so rows 3 to 6 are left
  // to endereco.
  p.endereco(3);
  p.texto(QStringLiteral("Telefone 1"), QStringLiteral("TELEFONE1"), 7, 0);
  p.texto(QStringLiteral("Telefone 2"), QStringLiteral("TELEFONE2"), 7, 1);
  p.texto(QStringLiteral("Celular"), QStringLiteral("CELULAR"), 8, 0);
  p.texto(QStringLiteral("Telefax"), QStringLiteral("TELEFAX"), 8, 1);
  // E-mail and site go through the lower-case key filter.
  KeyFilter::apply(p.texto(QStringLiteral("E-mail"), QStringLiteral("EMAIL"), 9, 0, 2),
                   KeyFilter::Kind::LowerCase);
  KeyFilter::apply(p.texto(QStringLiteral("Site"), QStringLiteral("SITE"), 10, 0, 2),
                   KeyFilter::Kind::LowerCase);
  p.texto(QStringLiteral("Senha"), QStringLiteral("SENHA"), 11, 0);  // masked: a password field
  p.marca(QStringLiteral("Pregoeiro"), QStringLiteral("PREGOEIRO"), 11, 1);

  // The act that designated the member, in a group of its own.
  auto* grpAto = new QGroupBox(QStringLiteral("Ato de Designação"), dataPanel());
  grpAto->setObjectName(QStringLiteral("grpAtoDesignacao"));
  // This panel's rows and columns count inside grpAto, so its row 0 has nothing to do with row 0
  // of the main grid.
  PainelCampos ato(grpAto, rs, dm.prompt());
  ato.texto(QString(), QStringLiteral("ATODESIGNACAO"), 0, 0);
  ato.data(QStringLiteral("Data "), QStringLiteral("DATAATODESIGNACAO"), 0, 1);
  // The whole group fills row 12 of the main grid across four columns, between the password row
  // and the post row.
  p.grid()->addWidget(grpAto, 12, 0, 1, 4);

  p.texto(QStringLiteral("Cargo"), QStringLiteral("CARGO"), 13, 0);
  p.marca(QStringLiteral("Cadastro Ativo"), QStringLiteral("ATIVO"), 13, 1);
  // Both id fields choose from fixed lists in ListasFixas rather than from a table.
  p.numerada(QStringLiteral("Atribuição"), QStringLiteral("IDTIPOATRIBUICAO"), 14, 0,
             ListasFixas::atribuicoes());
  p.numerada(QStringLiteral("Natureza do Cargo"), QStringLiteral("IDNATUREZACARGO"), 14, 1,
             ListasFixas::naturezasCargo());
  // The same two letters are given for both lists, so what is picked is exactly what is stored.
  p.lista(QStringLiteral("Sexo"), QStringLiteral("SEXO"), 15, 0,
          {QStringLiteral("F"), QStringLiteral("M")}, {QStringLiteral("F"), QStringLiteral("M")});
  PainelCampos::acompanha(recordBand(), rs,
                          [&rs] { return rs.asString(QStringLiteral("NOMEEQUIPEAPOIO")); });
  setRecordSet(rs);
}
