/*
 * Checks that the main window's register commands open their list windows, that its report
 * commands open print previews, and that the audit-court schema upgrade takes the identifier
 * through the buying-body dialog. Each window test builds a TestFixture, installs the startup
 * hooks on its data module, builds the main window and then installs its commands. Dialogs are
 * answered by a driver function set on the data module's UI service, so no test waits for a user.
 */
#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTest>

#include "TestFixture.h"
#include "app/Startup.h"
#include "app/TfrmMainVESTRA.h"
#include "core/db/RecordSet.h"
#include "core/db/SchemaUpgrade.h"

// The register and report commands of the main window reach their screens.
class TestRegisterCommands : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs an action object name with the object name of the list window it must open; a
  // new register command needs a row here.
  void everyRegisterCommandOpensItsList_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("list");
    QTest::newRow("classes") << "actClasse"
                             << "TbrwClasse";
    QTest::newRow("bodies") << "actOrgao"
                            << "TbrwOrgao";
    QTest::newRow("team") << "actEquipeApoio"
                          << "TbrwEquipeApoio";
    QTest::newRow("suppliers") << "actFornecedor"
                               << "TbrwFornecedor";
    QTest::newRow("representatives") << "actRepresentante"
                                     << "TbrwRepresentante";
    QTest::newRow("units") << "actUnidade"
                           << "TbrwUnidade";
    QTest::newRow("products") << "actProduto"
                              << "TbrwProduto";
    QTest::newRow("price registration") << "actSRP"
                                        << "TbrwSRP";
  }

  void everyRegisterCommandOpensItsList() {
    QFETCH(QString, command);
    QFETCH(QString, list);
    TestFixture f;
    Startup::installHooks(f.dm());
    TfrmMainVESTRA main(f.dm());
    Startup::installCommands(main, f.dm());
    QVERIFY(main.command(command)->isEnabled());
    // Triggering the command twice, together with the findChildren count of 1 below, checks that a
    // second trigger reuses the open list instead of creating another.
    main.command(command)->trigger();
    main.command(command)->trigger();
    QWidget* child = main.child(list);
    QVERIFY(child);
    QCOMPARE(child->objectName(), list);
    QCOMPARE(main.findChildren<QWidget*>(list).size(), 1);
  }

  void everyReportCommandOpensItsPreview() {
    TestFixture f;
    Startup::installHooks(f.dm());
    TfrmMainVESTRA main(f.dm());
    Startup::installCommands(main, f.dm());
    QStringList previews;
    // The driver records only print preview titles and rejects every dialog so nothing blocks;
    // seven commands must yield seven previews.
    f.dm().ui().setDriver([&](QDialog& dlg) {
      if (qobject_cast<QPrintPreviewDialog*>(&dlg)) previews << dlg.windowTitle();
      return int(QDialog::Rejected);
    });
    const QStringList commands = {"actRelClasse",     "actRelOrgao",         "actRelEquipeApoio",
                                  "actRelFornecedor", "actRelRepresentante", "actRelUnidade",
                                  "actRelProduto"};
    for (const QString& c : commands) {
      QVERIFY2(main.command(c)->isEnabled(), qPrintable(c));
      main.command(c)->trigger();
    }
    QCOMPARE(previews.size(), commands.size());
    // No prompt message may appear while the reports run.
    QVERIFY(f.prompt.shown().isEmpty());
  }

  // The audit-court upgrade asks for the identifier in the buying-body dialog.
  void auditCourtIdentifierInTheBodyDialog() {
    TestFixture f;
    Startup::installHooks(f.dm());
    QString shown;
    // The driver types the identifier, emits editingFinished as leaving the field would, and posts
    // cdsOrgao itself before accepting, so the value reaches ORGAO; without the field it rejects
    // and the checks below fail.
    f.dm().ui().setDriver([&](QDialog& dlg) {
      shown = dlg.objectName();
      auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("edtAMM_IDPESSOA"));
      if (!edit) return int(QDialog::Rejected);
      edit->setText(QStringLiteral("1234567"));
      emit edit->editingFinished();
      f.dm().cds(QStringLiteral("cdsOrgao")).post();
      return int(QDialog::Accepted);
    });
    SchemaUpgrade::askAuditCourtIdentifier(f.dm());
    QCOMPARE(f.prompt.texts().value(0),
             QStringLiteral("É necessário inserir o IDENTIFICADOR DE PESSOA junto ao TCE/PR!\r"
                            "Caso a UF seja diferente de PR deixe este campo em branco!"));
    QCOMPARE(shown, QStringLiteral("dlgOrgao"));
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = 1"))
                 .toString(),
             QStringLiteral("1234567"));
    // After the upgrade the cdsOrgao dataset is expected to be closed again.
    QVERIFY(!f.dm().cds(QStringLiteral("cdsOrgao")).isOpen());
  }
};

QTEST_MAIN(TestRegisterCommands)
#include "tst_registercommands.moc"
