/*
 * Holds the main window's menus, commands, side-bar groups and side-bar items as static tables,
 * each built once on first call and returned by reference. Items refer to commands and menus, and
 * commands refer to menus, by objectName strings, so a renamed entry must be changed everywhere it
 * is named; nothing here checks that the names match. The helpers read UTF-8 literals, so accented
 * captions such as "Órgão" come through intact.
 */
#include "app/MainCommands.h"

namespace MainCommands {

namespace {
// By default a command has no shortcut and waits for a screen; builtIn is set only for actLogoff,
// actSair, actAjuda and actConfigura, which the main window handles itself.
Command cmd(const char* name, const char* caption, const char* menu,
            const QKeySequence& shortcut = {}, bool builtIn = false) {
  return {QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(menu), shortcut,
          builtIn};
}

// popup defaults to empty, so an item runs its command unless a menu name is given.
SideItem item(const char* name, const char* group, const char* caption, const char* command,
              const char* popup = "") {
  return {QString::fromUtf8(name), QString::fromUtf8(group), QString::fromUtf8(caption),
          QString::fromUtf8(command), QString::fromUtf8(popup)};
}
}  // namespace

const QList<Menu>& menus() {
  // mnuRelPregao names mnuRelatorio as its parent, which makes the two pregão reports a submenu of
  // the Relatório menu; the other two sit on the menu bar.
  static const QList<Menu> list = {
      {QStringLiteral("mnuCadastro"), QStringLiteral("&Cadastro"), QString()},
      {QStringLiteral("mnuRelatorio"), QStringLiteral("&Relatório"), QString()},
      {QStringLiteral("mnuRelPregao"), QStringLiteral("&Pregão"), QStringLiteral("mnuRelatorio")},
  };
  return list;
}

const QList<Command>& commands() {
  // actAjuda and actConfigura have an empty menu, which puts them on the menu bar itself; actSRP
  // and actComandosBD use "-" and are reached only from their side items. actAjuda's F1 shortcut
  // sits alongside the application-wide F1 hook, which takes the shortcut override so the key does
  // not fire twice.
  static const QList<Command> list = {
      cmd("actClasse", "&Classificação de Bens e Serviços", "mnuCadastro"),
      cmd("actOrgao", "&Orgão", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+O"))),
      cmd("actEquipeApoio", "Equipe de &Apoio", "mnuCadastro",
          QKeySequence(QStringLiteral("Ctrl+A"))),
      cmd("actFornecedor", "&Fornecedor", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+F"))),
      cmd("actRepresentante", "&Representante", "mnuCadastro",
          QKeySequence(QStringLiteral("Ctrl+R"))),
      cmd("actUnidade", "&Unidade", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+N"))),
      cmd("actProduto", "Pro&duto", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+D"))),
      cmd("actPregao", "&Pregão", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+P"))),
      cmd("actImportaExportaTRUV", "&Importar / Exportar (TRUV)", "mnuCadastro"),
      cmd("actLogoff", "&Logoff", "mnuCadastro", {}, true),
      cmd("actSair", "&Sair", "mnuCadastro", QKeySequence(QStringLiteral("Ctrl+F4")), true),
      cmd("actRelClasse", "&Classificação Bens / Serviços", "mnuRelatorio"),
      cmd("actRelOrgao", "Ór&gão", "mnuRelatorio"),
      cmd("actRelEquipeApoio", "&Equipe de Apoio", "mnuRelatorio"),
      cmd("actRelFornecedor", "&Fornecedor", "mnuRelatorio"),
      cmd("actRelRepresentante", "&Representante", "mnuRelatorio"),
      cmd("actRelUnidade", "U&nidade", "mnuRelatorio"),
      cmd("actRelProduto", "Pro&duto", "mnuRelatorio"),
      cmd("actRelPregoesRealizados", "&Pregões Realizados", "mnuRelPregao"),
      cmd("actRelGanhosPorPregao", "&Ganhos por Pregão", "mnuRelPregao"),
      cmd("actAjuda", "&Ajuda", "", QKeySequence(Qt::Key_F1), true),
      cmd("actConfigura", "C&onfigurações", "", {}, true),
      cmd("actSRP", "Registro de Preços", "-"),
      cmd("actComandosBD", "Comandos Banco de Dados", "-"),
  };
  return list;
}

const QList<SideGroup>& sideGroups() {
  // Only Cadastro starts expanded; the other groups open on demand.
  static const QList<SideGroup> list = {
      {QStringLiteral("grpCadastro"), QStringLiteral("Cadastro"), true},
      {QStringLiteral("grpRelatorio"), QStringLiteral("Relatório"), false},
      {QStringLiteral("grpConfiguracoes"), QStringLiteral("Configurações"), false},
  };
  return list;
}

const QList<SideItem>& sideItems() {
  // Each item's command must be the objectName of an entry in commands(); sbiSRP and sbiComandosBD
  // are the only ways to reach the two side-bar-only commands.
  static const QList<SideItem> list = {
      item("sbiClasse", "grpCadastro", "Classificação de Bens e Serviços", "actClasse"),
      item("sbiOrgao", "grpCadastro", "Órgão", "actOrgao"),
      item("sbiEquipeApoio", "grpCadastro", "Equipe de Apoio", "actEquipeApoio"),
      item("sbiFornecedor", "grpCadastro", "Fornecedor", "actFornecedor"),
      item("sbiRepresentante", "grpCadastro", "Representante", "actRepresentante"),
      item("sbiUnidade", "grpCadastro", "Unidade", "actUnidade"),
      item("sbiProduto", "grpCadastro", "Produto", "actProduto"),
      item("sbiPregao", "grpCadastro", "Pregão", "actPregao"),
      item("sbiSRP", "grpCadastro", "Registro de Preços", "actSRP"),
      item("sbiRelClasse", "grpRelatorio", "Classificação de Bens e Serviços", "actRelClasse"),
      item("sbiRelOrgao", "grpRelatorio", "Orgão", "actRelOrgao"),
      item("sbiRelEquipeApoio", "grpRelatorio", "Equipe de Apoio", "actRelEquipeApoio"),
      item("sbiRelFornecedor", "grpRelatorio", "Fornecedor", "actRelFornecedor"),
      item("sbiRelRepresentante", "grpRelatorio", "Representante", "actRelRepresentante"),
      item("sbiRelUnidade", "grpRelatorio", "Unidade", "actRelUnidade"),
      item("sbiRelProduto", "grpRelatorio", "Produto", "actRelProduto"),
      // Has no command of its own: it drops down the two pregão reports.
      item("sbiRelPregao", "grpRelatorio", "Pregão", "", "mnuRelPregao"),
      item("sbiConfigura", "grpConfiguracoes", "Alterar", "actConfigura"),
      item("sbiComandosBD", "grpConfiguracoes", "Comandos Banco de Dados", "actComandosBD"),
  };
  return list;
}

}  // namespace MainCommands
