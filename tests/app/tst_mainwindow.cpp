/*
 * Drives the main window over a TestFixture's data module: its menus, side bar, status bar,
 * log-off, help and child windows. Before each test, init swaps the help opener for a recorder
 * that fills m_urls, so F1 and the help command are checked by the URL they would open. Every test
 * builds its own fixture and window. Actions, menus and side-bar widgets are found by object name.
 * setCommand attaches a handler to a named command and enables both its menu action and its
 * side-bar item. The fixture's prompt records messages and answers confirmations, and its data
 * module's hooks stand in for the login and configuration screens.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBrowser>

#include "TestFixture.h"
#include "app/HelpKeyHook.h"
#include <QToolButton>

#include "app/SideBar.h"
#include "app/TfrmAjuda.h"
#include "app/TfrmMainVESTRA.h"
#include "app/WorkArea.h"
#include "core/Refusal.h"
#include "core/ui/CollapsibleSplitter.h"

namespace {
// The prompt text must match exactly, embedded \r included, for count() to find it.
const QString kAnnouncement = QStringLiteral(
    "O módulo para exportação do SIM-AM não foi encontrado para esta versão do VESTRA!\r"
    "Será criada a estrutura de arquivos.");

// The status bar panels are labels named stbPainel0 to stbPainel3.
QString panel(const TfrmMainVESTRA& w, int i) {
  return w.findChild<QLabel*>(QStringLiteral("stbPainel%1").arg(i))->text();
}

// Separators are left out, so the lists compare captions only.
QStringList captions(const QList<QAction*>& actions) {
  QStringList out;
  for (const QAction* a : actions)
    if (!a->isSeparator()) out << a->text();
  return out;
}
}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // m_urls is a member that outlives each test function, so it is emptied before each one.
    m_urls.clear();
    // Every help request is recorded instead of launched; helpOpensInTheProgramsHelpWindow clears
    // this opener to reach the built-in help window.
    HelpKeyHook::setOpener([this](const QUrl& url) { m_urls << url; });
  }

  void commandsOfTheMenuBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");  // empty: on the bar itself
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // name serves as both the row's tag and the action's object name.
    auto row = [](const char* name, const char* menu, const char* caption, const char* key,
                  bool enabled) {
      QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(menu)
                          << QString::fromUtf8(caption) << QString::fromUtf8(key) << enabled;
    };
    // Only log-off, exit, help and configuration start enabled; the other commands stay disabled
    // until setCommand hooks them up.
    row("actClasse", "mnuCadastro", "&Classificação de Bens e Serviços", "", false);
    row("actOrgao", "mnuCadastro", "&Orgão", "Ctrl+O", false);
    row("actEquipeApoio", "mnuCadastro", "Equipe de &Apoio", "Ctrl+A", false);
    row("actFornecedor", "mnuCadastro", "&Fornecedor", "Ctrl+F", false);
    row("actRepresentante", "mnuCadastro", "&Representante", "Ctrl+R", false);
    row("actUnidade", "mnuCadastro", "&Unidade", "Ctrl+N", false);
    row("actProduto", "mnuCadastro", "Pro&duto", "Ctrl+D", false);
    row("actPregao", "mnuCadastro", "&Pregão", "Ctrl+P", false);
    row("actImportaExportaTRUV", "mnuCadastro", "&Importar / Exportar (TRUV)", "", false);
    row("actLogoff", "mnuCadastro", "&Logoff", "", true);
    row("actSair", "mnuCadastro", "&Sair", "Ctrl+F4", true);
    row("actRelClasse", "mnuRelatorio", "&Classificação Bens / Serviços", "", false);
    row("actRelOrgao", "mnuRelatorio", "Ór&gão", "", false);
    row("actRelEquipeApoio", "mnuRelatorio", "&Equipe de Apoio", "", false);
    row("actRelFornecedor", "mnuRelatorio", "&Fornecedor", "", false);
    row("actRelRepresentante", "mnuRelatorio", "&Representante", "", false);
    row("actRelUnidade", "mnuRelatorio", "U&nidade", "", false);
    row("actRelProduto", "mnuRelatorio", "Pro&duto", "", false);
    row("actRelPregoesRealizados", "mnuRelPregao", "&Pregões Realizados", "", false);
    row("actRelGanhosPorPregao", "mnuRelPregao", "&Ganhos por Pregão", "", false);
    // An empty menu means the action sits on the menu bar itself, as help and configuration do.
    row("actAjuda", "", "&Ajuda", "F1", true);
    row("actConfigura", "", "C&onfigurações", "", true);
  }

  void commandsOfTheMenuBar() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    QAction* action = w.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // An empty string gives an empty QKeySequence, so "" means the action has no shortcut.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->isEnabled(), enabled);
    const QList<QAction*> holder =
        menu.isEmpty() ? w.menuBar()->actions() : w.findChild<QMenu*>(menu)->actions();
    QVERIFY(holder.contains(action));
  }

  void menusAndSideBarAreInTheirOrder() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    QCOMPARE(captions(w.menuBar()->actions()),
             QStringList({"&Cadastro", "&Relatório", "&Ajuda", "C&onfigurações"}));
    QCOMPARE(captions(w.menu("mnuRelatorio")->actions()).last(), QStringLiteral("&Pregão"));

    SideBar* bar = w.sideBar();
    // Only the registration group starts expanded.
    QVERIFY(bar->isExpanded("grpCadastro"));
    QVERIFY(!bar->isExpanded("grpRelatorio"));
    QVERIFY(!bar->isExpanded("grpConfiguracoes"));
    auto items = [&](const QString& group) {
      QStringList out;
      // Each group's buttons live in a child widget named after the group with "Itens" appended.
      for (auto* b : bar->findChild<QWidget*>(group + "Itens")->findChildren<QPushButton*>())
        out << b->text();
      return out;
    };
    QCOMPARE(
        items("grpCadastro"),
        QStringList({"Classificação de Bens e Serviços", "Órgão", "Equipe de Apoio", "Fornecedor",
                     "Representante", "Unidade", "Produto", "Pregão", "Registro de Preços"}));
    QCOMPARE(items("grpRelatorio"),
             QStringList({"Classificação de Bens e Serviços", "Orgão", "Equipe de Apoio",
                          "Fornecedor", "Representante", "Unidade", "Produto", "Pregão"}));
    QCOMPARE(items("grpConfiguracoes"), QStringList({"Alterar", "Comandos Banco de Dados"}));
  }

  // At the keyboard the side bar reads like its picture: a header, its open commands, the next
  // header; a closed group's commands are skipped.
  void sideBarTabOrder() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    // Commands in two different groups are enabled, so enabled items from more than one group take
    // part in the Tab order.
    for (const char* command : {"actOrgao", "actFornecedor", "actSRP", "actConfigura"})
      w.setCommand(command, [] {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // What Tab should visit: each header, then its commands that can take the focus.
    QStringList expected;
    QLayout* rows = w.sideBar()->widget()->layout();
    // Walks the side bar's layout: tool buttons are group headers, every other row holds item
    // buttons of which only the enabled ones are expected, and hidden rows are skipped.
    for (int i = 0; i < rows->count(); ++i) {
      QWidget* row = rows->itemAt(i)->widget();
      if (!row || row->isHidden()) continue;
      if (qobject_cast<QToolButton*>(row)) {
        expected << row->objectName();
        continue;
      }
      for (int j = 0; j < row->layout()->count(); ++j)
        if (QWidget* b = row->layout()->itemAt(j)->widget(); b->isEnabled())
          expected << b->objectName();
    }
    // The expected list must reach into a later group, so an empty or cut-short walk cannot pass.
    QVERIFY2(expected.contains("sbiOrgao") && expected.contains("grpConfiguracoes"),
             qPrintable(expected.join(',')));
    w.findChild<QToolButton*>("grpCadastro")->setFocus();
    QStringList visited{"grpCadastro"};
    // The loop stops once it has as many stops as expected, or when focus leaves the side bar; the
    // comparison then shows where the order went wrong.
    while (visited.size() < expected.size()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* at = QApplication::focusWidget();
      if (!at || !w.sideBar()->isAncestorOf(at)) break;
      visited << at->objectName();
    }
    QCOMPARE(visited, expected);
  }

  // A later screen is hooked up by name: menu entry and side-bar item come alive together.
  void setCommandEnablesMenuAndSideBar() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    auto* item = w.findChild<QPushButton*>("sbiFornecedor");
    // Items for commands without a handler start disabled.
    QVERIFY(!item->isEnabled());
    QVERIFY(!w.findChild<QPushButton*>("sbiSRP")->isEnabled());
    QVERIFY(!w.findChild<QPushButton*>("sbiComandosBD")->isEnabled());
    int runs = 0;
    w.setCommand("actFornecedor", [&] { ++runs; });
    QVERIFY(w.command("actFornecedor")->isEnabled());
    QVERIFY(item->isEnabled());
    // Clicking the item and triggering the action run the same handler, which gives two runs.
    QTest::mouseClick(item, Qt::LeftButton);
    w.command("actFornecedor")->trigger();
    QCOMPARE(runs, 2);

    // A refusal inside a command is shown, not thrown out of the event loop.
    w.setCommand("actSRP", [] { throw Refusal(QStringLiteral("Recusado.")); });
    w.command("actSRP")->trigger();
    // The refusal's message reaches the fixture's prompt instead of escaping the trigger call.
    QCOMPARE(f.prompt.last(), QStringLiteral("Recusado."));
  }

  void configurationRunsTheDataModuleHook() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    int opened = 0;
    // The hook is set after the window is built, so the window reads it when the command runs; the
    // menu and the side-bar item each call it once.
    f.dm().onConfigure = [&] { ++opened; };
    w.command("actConfigura")->trigger();
    QTest::mouseClick(w.findChild<QPushButton*>("sbiConfigura"), Qt::LeftButton);
    QCOMPARE(opened, 2);
  }

  void closeAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Sim fecha") << true;
    QTest::newRow("Não continua") << false;
  }

  void closeAsksFirst() {
    QFETCH(bool, yes);
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    w.show();
    // The fixture's prompt is told in advance whether to answer the confirmation with yes or no.
    f.prompt.answerConfirm(yes);
    w.command("actSair")->trigger();
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Fechar o sistema?")});
    // Yes closes the window; no keeps it visible.
    QCOMPARE(w.isVisible(), !yes);
  }

  void statusBarPanels() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    // Minimum widths of the four panels, in order.
    const int widths[] = {150, 400, 45, 50};
    for (int i = 0; i < 4; ++i)
      QCOMPARE(w.findChild<QLabel*>(QStringLiteral("stbPainel%1").arg(i))->minimumWidth(),
               widths[i]);
    QCOMPARE(panel(w, 0), QStringLiteral("VESTRA ® 1.0.0.1"));
    QCOMPARE(panel(w, 1), QStringLiteral("VESTRA"));
    QCOMPARE(panel(w, 2), QStringLiteral("0001"));
    // The fourth panel shows the name of the logged-in member.
    QCOMPARE(panel(w, 3), f.dm().login.nomeEquipeApoio);

    QStatusTipEvent hint(QStringLiteral("Clique para ter mais espaço na área de trabalho"));
    QApplication::sendEvent(&w, &hint);
    QCOMPARE(panel(w, 1), QStringLiteral("Clique para ter mais espaço na área de trabalho"));
    QStatusTipEvent none{QString()};
    // An empty status tip puts the engine text back into panel 1 instead of leaving it blank.
    QApplication::sendEvent(&w, &none);
    // The engine of the connection: the test database runs on Firebird 3.0.
    QCOMPARE(panel(w, 1), QStringLiteral("Utilizando Firebird 3.0"));
    // engineText keeps only major.minor: "4.0.2" gives "4.0", and an empty version gives the
    // engine name alone.
    QCOMPARE(TfrmMainVESTRA::engineText(QStringLiteral("4.0.2")),
             QStringLiteral("Utilizando Firebird 4.0"));
    QCOMPARE(TfrmMainVESTRA::engineText(QString()), QStringLiteral("Utilizando Firebird"));
  }

  // Log-off to another body: caption and status bar follow at once, the TRUV command at the
  // next activation; open child windows stay open.
  void logoffRefreshesCaptionStatusAndTruv() {
    TestFixture f;
    // A second body that log-off can switch to.
    f.db().exec(QStringLiteral(
        "INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, NOMESECRETARIA, UF, CODIGOEQUIPEAPOIO)\n"
        "  VALUES (2, 'CONSORCIO TRUV', '', 'PR', 1)"));
    f.db().exec(QStringLiteral(
        "UPDATE EQUIPEAPOIO SET NOMEEQUIPEAPOIO = 'MARIA' WHERE CODIGOEQUIPEAPOIO = 1"));
    TfrmMainVESTRA w(f.dm());
    // Before activation the title is the bare program name; FormActivate adds the current body's
    // name.
    QCOMPARE(w.windowTitle(), QStringLiteral("VESTRA"));
    w.FormActivate();
    QCOMPARE(w.windowTitle(), QStringLiteral("VESTRA - PREFEITURA MUNICIPAL DE TESTE"));
    QAction* truv = w.command("actImportaExportaTRUV");
    // The import/export command is hidden for the first body.
    QVERIFY(!truv->isVisible());
    w.showChild("lista", [] { return new QWidget; });

    int body = 2;
    // onLogin stands in for the login screen and logs member 1 into whichever body the variable
    // holds when it is called.
    f.dm().onLogin = [&] { return f.dm().loginAs(1, body); };
    w.logoff();
    QCOMPARE(w.windowTitle(), QStringLiteral("VESTRA - CONSORCIO TRUV"));
    QCOMPARE(panel(w, 3), QStringLiteral("MARIA"));
    // The command's visibility changes only at the next FormActivate, not at log-off.
    QVERIFY(!truv->isVisible());
    w.FormActivate();
    QVERIFY(truv->isVisible());
    // Child windows stay open across log-off.
    QVERIFY(w.child("lista"));

    // A log-off that fails keeps the caption; the status bar is refreshed all the same.
    f.dm().onLogin = [] { return false; };
    f.db().exec(QStringLiteral(
        "UPDATE EQUIPEAPOIO SET NOMEEQUIPEAPOIO = 'JOSE' WHERE CODIGOEQUIPEAPOIO = 1"));
    // The member name changes both in the table and in the login data, and panel 3 shows the new
    // name even though this log-off fails.
    f.dm().login.nomeEquipeApoio = QStringLiteral("JOSE");
    w.logoff();
    QCOMPARE(w.windowTitle(), QStringLiteral("VESTRA - CONSORCIO TRUV"));
    QCOMPARE(panel(w, 3), QStringLiteral("JOSE"));

    // Without a login hook the current member logs in again for the current body.
    f.dm().onLogin = nullptr;
    f.db().exec(QStringLiteral("UPDATE ORGAO SET NOMEORGAO = 'CONSORCIO' WHERE CODIGOORGAO = 2"));
    // With no hook, log-off logs the current member into body 2 again, and the title picks up the
    // body's new name from the database.
    w.logoff();
    QCOMPARE(w.windowTitle(), QStringLiteral("VESTRA - CONSORCIO"));
    w.FormActivate();
    // After the rename, activation hides the command again.
    QVERIFY(!truv->isVisible());
  }

  void activationAnnouncesTheAuditCourtModuleOnce_data() {
    QTest::addColumn<bool>("ammMissing");
    QTest::newRow("tabelas do SIM-AM ausentes") << true;
    QTest::newRow("só GRUPO ausente") << false;
  }

  void activationAnnouncesTheAuditCourtModuleOnce() {
    QFETCH(bool, ammMissing);
    TestFixture f;
    // The upgrade may open the buying-body dialog; it is closed at once here.
    f.dm().ui().setDriver([](QDialog&) { return int(QDialog::Rejected); });
    f.dm().flags.ammMissing = ammMissing;
    f.dm().flags.grupoMissing = !ammMissing;
    TfrmMainVESTRA w(f.dm());
    w.FormActivate();
    w.FormActivate();
    // There are two activations but at most one announcement, and it appears only when the
    // audit-court tables are missing, not when only GRUPO is.
    QCOMPARE(f.prompt.texts().count(kAnnouncement), ammMissing ? 1 : 0);
    // The announcement is shown as information, not as a question.
    if (ammMissing) QCOMPARE(f.prompt.shown().first().kind, QStringLiteral("inform"));
  }

  void f1OpensTheActiveWindowsHelp_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");  // empty: nothing opens
    // The main window maps to page 18, a dialog with helpContext 3 to page 3, and a dialog without
    // a number to page 0; F1 on a message box opens nothing.
    QTest::newRow("janela principal") << "main"
                                      << "help/18.html";
    QTest::newRow("tela de configuração") << "config"
                                          << "help/3.html";
    QTest::newRow("tela sem número") << "dialog"
                                     << "help/0.html";
    QTest::newRow("caixa de mensagem") << "message"
                                       << "";
  }

  void f1OpensTheActiveWindowsHelp() {
    QFETCH(QString, window);
    QFETCH(QString, page);
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    w.show();
    QDialog dialog(&w);
    QMessageBox box(QMessageBox::Information, "Informação", "Texto", QMessageBox::Ok, &w);
    if (window == "config") dialog.setProperty("helpContext", 3);
    QWidget* target = &w;
    if (window == "config" || window == "dialog") target = &dialog;
    if (window == "message") target = &box;
    target->show();
    target->activateWindow();
    // F1 goes to the active window, so the test waits until the target really is active.
    QVERIFY(QTest::qWaitForWindowActive(target));

    QTest::keyClick(target, Qt::Key_F1);
    if (page.isEmpty()) {
      QVERIFY(m_urls.isEmpty());
      return;
    }
    QCOMPARE(m_urls.size(), 1);
    // Only the end of the path is compared, because the help folder's absolute location depends on
    // the fixture.
    QVERIFY2(m_urls.first().toLocalFile().endsWith(page), qPrintable(m_urls.first().toString()));
  }

  void helpMenuOpensTheMainWindowsPage() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    w.command("actAjuda")->trigger();
    QCOMPARE(m_urls.size(), 1);
    QVERIFY(m_urls.first().toLocalFile().endsWith("help/18.html"));
  }

  // Without a browser launcher the pages open in the program's own help window, which goes
  // with the screen that asked (so it can be used over a modal dialog) and follows its links.
  void helpOpensInTheProgramsHelpWindow() {
    // With an empty opener, help falls back to the program's own help window.
    HelpKeyHook::setOpener({});
    TestFixture f;
    // The pages are written into the help folder under the fixture's home, which is where the help
    // window reads them.
    QDir().mkpath(f.home() + "help");
    const QList<QPair<QString, QString>> pages = {
        {"18.html", "<title>VESTRA - Janela principal</title><p>Menus</p><a href='0.html'>x</a>"},
        {"3.html", "<title>VESTRA - Configurações</title><p>Casas decimais</p>"},
        {"0.html", "<title>VESTRA - Ajuda</title><p>Índice da ajuda</p>"}};
    for (const auto& [name, html] : pages) {
      QFile page(f.home() + "help/" + name);
      QVERIFY(page.open(QIODevice::WriteOnly));
      page.write(html.toUtf8());
    }
    TfrmMainVESTRA w(f.dm());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    w.command("actAjuda")->trigger();
    TfrmAjuda* help = TfrmAjuda::aberta();
    QVERIFY(help && help->isVisible());
    // The help window is parented to the window that asked for it.
    QCOMPARE(help->parentWidget(), &w);
    // Its title comes from the page's title element.
    QCOMPARE(help->windowTitle(), QStringLiteral("VESTRA - Janela principal"));
    QVERIFY(help->browser()->toPlainText().contains("Menus"));
    QVERIFY(help->browser()->source().toLocalFile().endsWith("help/18.html"));

    QDialog config(&w);
    config.setProperty("helpContext", 3);
    config.setWindowModality(Qt::ApplicationModal);
    config.show();
    // What F1 does on that dialog (F1 itself is tested above).
    HelpKeyHook::openFor(&config);
    // The help window is fetched again, because it now hangs from the modal dialog.
    help = TfrmAjuda::aberta();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->parentWidget(), &config);
    QVERIFY(help->browser()->toPlainText().contains("Casas decimais"));
    // The index button loads page 0, and the back button then returns to the previous page.
    QTest::mouseClick(help->findChild<QPushButton*>("btnIndice"), Qt::LeftButton);
    QVERIFY(help->browser()->toPlainText().contains("Índice da ajuda"));
    QTest::mouseClick(help->findChild<QPushButton*>("btnVoltar"), Qt::LeftButton);
    QVERIFY(help->browser()->toPlainText().contains("Casas decimais"));

    QTest::keyClick(help, Qt::Key_Escape);
    // Escape closes the help window; QTRY waits because the close completes in the event loop.
    QTRY_VERIFY(!TfrmAjuda::aberta());
    config.close();
  }

  void aChildOpensOnceAndIsForgottenWhenClosed() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    w.resize(1000, 700);
    w.show();
    int created = 0;
    auto create = [&] {
      ++created;
      return new QWidget;
    };
    QWidget* first = w.showChild("TbrwFornecedor", create);
    QWidget* other = w.showChild("TbrwOrgao", create);
    QCOMPARE(w.workArea()->activeSubWindow()->widget(), other);
    // A second showChild with the same name returns the existing widget and activates it without
    // calling create.
    QCOMPARE(w.showChild("TbrwFornecedor", create), first);
    QCOMPARE(created, 2);
    QCOMPARE(w.workArea()->subWindowList().size(), 2);
    QCOMPARE(w.workArea()->activeSubWindow()->widget(), first);

    QMdiSubWindow* sub = w.workArea()->activeSubWindow();
    QCOMPARE(sub->pos(), QPoint(0, 0));
    // The child sits at the origin and fills the work area's child size.
    QCOMPARE(sub->size(), w.workArea()->childSize());
    // Lists carry their caption in a title band of their own: no caption bar around them.
    QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(sub->widget()->geometry().topLeft(), QPoint(0, 0));
    // The child size is the viewport size minus 5 pixels in each direction.
    QCOMPARE(w.workArea()->childSize(), w.workArea()->viewport()->size() - QSize(5, 5));

    // A list that closes itself takes its frame with it.
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->close();
    // Closing with WA_DeleteOnClose deletes the widget later, so QTRY waits for its frame to go.
    QTRY_COMPARE(w.workArea()->subWindowList().size(), 1);
    QVERIFY(!w.child("TbrwFornecedor"));
    // Once forgotten, the same name builds a new widget, and created becomes 3.
    w.showChild("TbrwFornecedor", create);
    QCOMPARE(created, 3);
    // Closing the frame itself also makes the window forget the child.
    w.workArea()->activeSubWindow()->close();
    QTRY_VERIFY(!w.child("TbrwFornecedor"));
  }

  // A list opened from the side bar gives the keyboard back to its command when it closes.
  void closingAListGivesTheFocusBack() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    QWidget* lista = nullptr;
    w.setCommand("actFornecedor", [&] {
      lista = w.showChild("TbrwFornecedor", [] {
        auto* l = new QLineEdit;
        l->setAttribute(Qt::WA_DeleteOnClose);
        return l;
      });
      // The list takes the focus, so closing it shows where the focus returns.
      lista->setFocus();
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* item = w.findChild<QPushButton*>("sbiFornecedor");
    item->setFocus();
    // Space presses the focused item, which runs the command's handler.
    QTest::keyClick(item, Qt::Key_Space);
    QVERIFY(lista);
    QTRY_COMPARE(QApplication::focusWidget(), lista);
    lista->close();
    // When the list closes, the focus goes back to the side-bar item that opened it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(item));
  }

  // Hiding the side bar widens the work area; the active child follows it.
  void splitterFitsTheActiveChild() {
    TestFixture f;
    TfrmMainVESTRA w(f.dm());
    // Normal state, so that the resize takes effect and the width before and after can be
    // compared.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showChild("lista", [] { return new QWidget; });
    const int before = w.workArea()->activeSubWindow()->width();
    // Handle 1 lies between the side bar and the work area; its status tip is the hint checked in
    // statusBarPanels.
    QVERIFY(w.splitter()->handle(1)->statusTip() ==
            QStringLiteral("Clique para ter mais espaço na área de trabalho"));
    w.splitter()->toggle();
    QVERIFY(w.splitter()->isCollapsed());
    QMdiSubWindow* sub = w.workArea()->activeSubWindow();
    // Collapsing widens the active child, which is refitted to the child size at x 0.
    QVERIFY(sub->width() > before);
    QCOMPARE(sub->size(), w.workArea()->childSize());
    QCOMPARE(sub->x(), 0);
    w.splitter()->toggle();
    QVERIFY(!w.splitter()->isCollapsed());
  }

 private:
  // URLs recorded by the help opener that init installs.
  QList<QUrl> m_urls;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
