/*
 * Describes the seven register lists as RegisterList values and hands them out by class name.
 * catalogue rebuilds every list on each call. list picks the entry whose className matches and
 * attaches the dialog factory stored under that name, and createList wraps the result in a new
 * TbrwSelecao. Factories sit in a function-local static hash filled by setDialog, so a list
 * carries a maintenance dialog only if setDialog ran for its name before list was called.
 */
#include "registers/RegisterCatalogue.h"

#include <QHash>

#include "core/Refusal.h"
#include "registers/ObterClasses.h"
#include "registers/TbrwSelecao.h"

namespace {
// Reads the literals of this file as UTF-8, since many captions and messages carry accented
// letters.
QString s(const char* text) { return QString::fromUtf8(text); }

GridColumn col(const char* field, const char* caption, int width) {
  return {s(field), s(caption), width};
}

ChooserEntry entry(const char* caption, const char* column, QStringList order = {}) {
  return {s(caption), s(column), order};
}

// Table, key and the parts every list writes the same way.
RegisterList base(const char* className, const char* caption, const char* table, const char* key,
                  const char* recordSet, const char* waitName) {
  RegisterList l;
  l.className = s(className);
  l.caption = s(caption);
  l.table = s(table);
  l.key = s(key);
  l.recordSet = s(recordSet);
  // Example: waitName 'Orgão' gives the wait message 'Cadastro de Orgão'.
  l.waitMessage = QStringLiteral("Cadastro de ") + s(waitName);
  // Example: ORGAO with CODIGOORGAO gives 'DELETE FROM ORGAO WHERE CODIGOORGAO = :P_CODIGOORGAO'.
  // SelecaoRegistros::deleteCurrent binds this parameter as 'P_' plus the key.
  l.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = :P_%2").arg(l.table, l.key);
  return l;
}

// Built fresh on every call, so changes made to a returned RegisterList never reach later callers.
// The order of appends is the order classNames reports.
QList<RegisterList> catalogue() {
  QList<RegisterList> lists;

  RegisterList orgao =
      base("TbrwOrgao", "Seleção de Registros", "ORGAO", "CODIGOORGAO", "cdsOrgao", "Orgão");
  // Rows with a key of 0 or less never appear in any search of this list.
  orgao.baseCondition = s("  ORGAO.CODIGOORGAO > 0");
  orgao.chooser = {entry("Código", "CODIGOORGAO"), entry("Nome do Orgão", "NOMEORGAO")};
  // preselected is an index into chooser: 1 starts the search on the name entry, while the class
  // list uses 0 to start on its code.
  orgao.preselected = 1;
  orgao.grid = {col("CODIGOORGAO", "Código", 60),
                col("NOMEORGAO", "Nome Orgão", 280),
                col("NOMESECRETARIA", "Departamento", 200),
                col("CIDADE", "Cidade", 140),
                col("UF", "UF", 35),
                col("TELEFONE", "Telefone", 100),
                col("TELEFAX", "Fax", 100)};
  // A delete is refused while this count is 1 or less, so the last body cannot be removed.
  // checkGuards runs it before the user is asked to confirm.
  orgao.guards = {
      {s("SELECT COUNT(CODIGOORGAO) FROM ORGAO"),
       s("Você deve manter ao menos 1 registro no cadastro de orgão, esta deleção não é "
         "possível!")}};
  // After an edit, only these columns are copied back into the list row; the other columns keep
  // their old values until the next search.
  orgao.refreshed = {s("NOMEORGAO")};
  lists << orgao;

  RegisterList equipe = base("TbrwEquipeApoio", "Seleção de Registros", "EQUIPEAPOIO",
                             "CODIGOEQUIPEAPOIO", "cdsEquipeApoio", "Equipe de Apoio");
  equipe.baseCondition = s("  EQUIPEAPOIO.CODIGOEQUIPEAPOIO > 0");
  // The box starts ticked, so a fresh list shows only active members until the user clears it.
  equipe.checks = {{s("chkAtivos"), s("Ativos"), true, s("  AND EQUIPEAPOIO.ATIVO = 'S'")}};
  equipe.chooser = {entry("Código", "CODIGOEQUIPEAPOIO"), entry("Nome", "NOMEEQUIPEAPOIO"),
                    entry("Telefone", "TELEFONE1")};
  equipe.preselected = 1;
  equipe.grid = {col("CODIGOEQUIPEAPOIO", "Código", 60), col("NOMEEQUIPEAPOIO", "Nome", 280),
                 col("CIDADE", "Cidade", 140),           col("UF", "UF", 35),
                 col("TELEFONE1", "Telefone", 100),      col("CELULAR", "Celular", 100),
                 col("PREGOEIRO", "Pregoeiro", 70),      col("CARGO", "Cargo", 150)};
  equipe.guards = {{s("SELECT COUNT(CODIGOEQUIPEAPOIO) FROM EQUIPEAPOIO"),
                    s("Você deve manter ao menos 1 registro no cadastro de equipe de apoio, esta "
                      "deleção não é possível!")}};
  equipe.refreshed = {s("CODIGOEQUIPEAPOIO"), s("NOMEEQUIPEAPOIO")};
  lists << equipe;

  // The supplier list has no guards, so a delete is stopped only when the database rejects it;
  // deleteCurrent reports that as a dependency error.
  RegisterList fornecedor = base("TbrwFornecedor", "Fornecedor", "FORNECEDOR", "CODIGOFORNECEDOR",
                                 "cdsFornecedor", "Fornecedor");
  fornecedor.baseCondition = s("  FORNECEDOR.CODIGOFORNECEDOR > 0");
  fornecedor.chooser = {entry("Código", "CODIGOFORNECEDOR"), entry("Nome", "RAZAOSOCIAL"),
                        entry("Telefone", "TELEFONE1"), entry("CNPJ/CPF", "CNPJCPF")};
  fornecedor.preselected = 1;
  fornecedor.grid = {col("CODIGOFORNECEDOR", "Código", 60), col("RAZAOSOCIAL", "Razão Social", 280),
                     col("CIDADE", "Cidade", 140),          col("UF", "UF", 35),
                     col("TELEFONE1", "Telefone", 100),     col("CELULAR", "Celular", 100),
                     col("TELEFAX", "Telefax", 100),        col("CNPJCPF", "CNPJ / CPF", 120)};
  fornecedor.refreshed = {s("RAZAOSOCIAL"), s("CIDADE"),  s("UF"),
                          s("TELEFONE1"),   s("CELULAR"), s("TELEFAX")};
  lists << fornecedor;

  RegisterList representante = base("TbrwRepresentante", "Representante", "REPRESENTANTE",
                                    "CODIGOREPRESENTANTE", "cdsRepresentante", "Representante");
  // The placeholder representative 0 stays out of the list.
  representante.baseCondition = s("  REPRESENTANTE.CODIGOREPRESENTANTE > 0");
  representante.chooser = {entry("Código", "CODIGOREPRESENTANTE"),
                           entry("Nome", "NOMEREPRESENTANTE"), entry("Telefone", "TELEFONE1")};
  representante.preselected = 1;
  representante.grid = {col("CODIGOREPRESENTANTE", "Código", 60),
                        col("NOMEREPRESENTANTE", "Representante", 280),
                        col("CIDADE", "Cidade", 140),
                        col("UF", "UF", 35),
                        col("TELEFONE1", "Telefone", 100),
                        col("TELEFAX", "Telefax", 100),
                        col("CNPJCPF", "CPF / CNPJ", 120)};
  representante.refreshed = {s("NOMEREPRESENTANTE")};
  lists << representante;

  RegisterList unidade =
      base("TbrwUnidade", "Unidade", "UNIDADE", "CODIGOUNIDADE", "cdsUnidade", "Unidade");
  // Unit codes are text, so the key search is a prefix LIKE rather than the default numeric
  // equality. For the same reason the base condition excludes the empty code instead of comparing
  // with 0.
  unidade.keyTest = KeyTest::Prefix;
  unidade.baseCondition = s("  UNIDADE.CODIGOUNIDADE <> ''");
  unidade.chooser = {entry("Código", "CODIGOUNIDADE"), entry("Nome", "NOMEUNIDADE")};
  unidade.preselected = 1;
  unidade.grid = {col("CODIGOUNIDADE", "Unidade", 100), col("NOMEUNIDADE", "Nome Unidade", 300)};
  unidade.refreshed = {s("NOMEUNIDADE")};
  lists << unidade;

  RegisterList classe =
      base("TbrwClasse", "Seleção de Registros", "CLASSE", "CODIGOCLASSE", "cdsClasse", "Classe");
  // Class codes carry points, so the key is compared as quoted text.
  classe.keyTest = KeyTest::QuotedEquality;
  classe.baseCondition = s("  NOT CLASSE.CODIGOCLASSE IS NULL");
  // Sorting by code goes through the type, group and subgroup columns in turn rather than by the
  // code text.
  classe.chooser = {
      entry("Código", "CODIGOCLASSE",
            {s("  CLASSE.TIPOCLASSE,"), s("  CLASSE.GRUPOCLASSE,"), s("  CLASSE.SUBGRUPOCLASSE")}),
      entry("Nome", "NOMECLASSE")};
  classe.preselected = 0;
  classe.grid = {col("CODIGOCLASSE", "Código", 90), col("NOMECLASSE", "Nome", 360),
                 col("TIPOCLASSE", "Tipo", 50), col("GRUPOCLASSE", "Grupo", 50),
                 col("SUBGRUPOCLASSE", "Sub-grupo", 70)};
  classe.refreshed = {s("CODIGOCLASSE"), s("NOMECLASSE"), s("TIPOCLASSE"), s("GRUPOCLASSE"),
                      s("SUBGRUPOCLASSE")};
  // This is the only list with a button of its own. Its action ignores the list widget and calls
  // ObterClasses::executar on the data module.
  classe.buttons = {{s("btnObterClasses"), s("Obter Classes"),
                     [](TmodVESTRA& dm, QWidget*) { ObterClasses::executar(dm); }}};
  lists << classe;

  RegisterList produto =
      base("TbrwProduto", "Produto", "PRODUTO", "CODIGOPRODUTO", "cdsProduto", "Produto");
  // The product list is the only one with its own select columns and join, which supply the class
  // name shown in the grid's last column. Because the join is a LEFT JOIN, products without a
  // matching class still appear.
  produto.selectColumns = {s("  PRODUTO.*,"), s("  CLASSE.NOMECLASSE")};
  produto.joins = {s("  LEFT JOIN CLASSE ON CLASSE.CODIGOCLASSE = PRODUTO.CODIGOCLASSE")};
  produto.baseCondition = s("  PRODUTO.CODIGOPRODUTO > 0");
  produto.chooser = {entry("Código", "CODIGOPRODUTO"), entry("Nome", "NOMEPRODUTO")};
  produto.preselected = 1;
  produto.grid = {col("CODIGOPRODUTO", "Código", 60), col("NOMEPRODUTO", "Nome Produto", 320),
                  col("CODIGOUNIDADE", "Unidade", 80), col("NOMECLASSE", "Classe", 250)};
  produto.refreshed = {s("CODIGOPRODUTO"), s("NOMEPRODUTO")};
  lists << produto;

  return lists;
}

// A function-local static, so the hash exists on first use by setDialog or list, whatever order
// static objects are initialised in.
QHash<QString, DialogFactory>& dialogs() {
  static QHash<QString, DialogFactory> factories;
  return factories;
}
}  // namespace

namespace RegisterCatalogue {

QStringList classNames() {
  QStringList names;
  for (const RegisterList& l : catalogue()) names << l.className;
  return names;
}

// A linear search over a freshly built catalogue. The factory is copied in at call time, so a
// later setDialog does not reach a RegisterList already returned. An unknown name throws a Refusal
// that names it.
RegisterList list(const QString& className) {
  for (RegisterList& l : catalogue()) {
    if (l.className != className) continue;
    l.dialog = dialogs().value(className);
    return l;
  }
  throw Refusal(QStringLiteral("Lista de registros inexistente: %1").arg(className));
}

// A second call for the same name replaces the earlier factory.
void setDialog(const QString& className, DialogFactory factory) {
  dialogs().insert(className, std::move(factory));
}

// An unknown name throws from list before any window is created.
TbrwSelecao* createList(const QString& className, TmodVESTRA& dm, QWidget* parent) {
  return new TbrwSelecao(dm, list(className), parent);
}

}  // namespace RegisterCatalogue

// Each wrapper passes its own name, which must match a className in catalogue exactly or
// createList throws.
TbrwSelecao* TbrwOrgao(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwOrgao"), dm, parent);
}
TbrwSelecao* TbrwEquipeApoio(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwEquipeApoio"), dm, parent);
}
TbrwSelecao* TbrwFornecedor(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwFornecedor"), dm, parent);
}
TbrwSelecao* TbrwRepresentante(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwRepresentante"), dm, parent);
}
TbrwSelecao* TbrwUnidade(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwUnidade"), dm, parent);
}
TbrwSelecao* TbrwClasse(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwClasse"), dm, parent);
}
TbrwSelecao* TbrwProduto(TmodVESTRA& dm, QWidget* parent) {
  return RegisterCatalogue::createList(QStringLiteral("TbrwProduto"), dm, parent);
}
