/*
 * Checks Startup::start from a program directory without a database, after declining setup, and
 * with an existing database. Without a database, the first-run dialog creates the database and the
 * ini file and then leads through login to a maximized main window. Declining setup asks the
 * configuration question, creates nothing and returns no window. With an existing database, start
 * goes straight to login, and a refused login returns no window. The helpers answer dialogs by the
 * object names of their fields and buttons.
 */
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestFixture.h"
#include "app/Startup.h"
#include "app/TfrmMainVESTRA.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"
#include "core/db/Settings.h"

namespace {
// The question expected once the first-run dialog is cancelled.
const QString kConfigureQuestion =
    QStringLiteral("O arquivo de banco de dados não foi encontrado.\rDeseja configurar?");

// findChild is not checked, so a wrong field or button name crashes the test instead of failing
// it.
void type(QDialog& dlg, const char* name, const QString& text) {
  dlg.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

void press(QDialog& dlg, const char* name) {
  QTest::mouseClick(dlg.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

// Answers the login dialog as member 1 with the given password; false for any other dialog.
bool logIn(QDialog& dlg, const QString& password) {
  if (dlg.objectName() != QStringLiteral("dlgLogin")) return false;
  auto* member = dlg.findChild<QComboBox*>(QStringLiteral("cmbPregoeiro"));
  // The editable combo is cleared and "1" typed as keystrokes, so it reacts as to a user typing.
  member->clearEditText();
  QTest::keyClicks(member, QStringLiteral("1"));
  type(dlg, "edtSenha", password);
  press(dlg, "btnEntrar");
  return true;
}
}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  // No database at the default place: the first-run dialog creates it and the program goes on
  // to the main window. Two different passwords are refused first, with nothing typed lost.
  void firstRunCreatesTheDatabase() {
    TestFixture f(false);
    QVERIFY(QFile::remove(f.databasePath()));
    Startup::installHooks(f.dm());
    QStringList seen;
    // The login dialog is answered first; any other dialog is taken as the first-run one, which
    // records what it shows, is submitted with mismatched passwords, and then again with matching
    // ones.
    f.dm().ui().setDriver([&](QDialog& dlg) {
      if (logIn(dlg, QStringLiteral("abc123"))) return dlg.result();
      seen << dlg.objectName();
      auto* usuario = dlg.findChild<QLineEdit*>("edtNomeUsuario");
      seen << usuario->text()
           << QString::number(dlg.findChild<QLineEdit*>("edtSenha")->maxLength());
      type(dlg, "edtNomeOrgao", QStringLiteral("PREFEITURA DE ALFA"));
      type(dlg, "edtNomeSecretaria", QStringLiteral("SECRETARIA DE COMPRAS"));
      dlg.findChild<QComboBox*>("cbxUF")->setCurrentText(QStringLiteral("PR"));
      type(dlg, "edtSenha", QStringLiteral("abc123"));
      type(dlg, "edtConfirmaSenha", QStringLiteral("abc124"));
      press(dlg, "btnCriar");
      // After the refused create the dialog is still open (result 0) and keeps the organ name and
      // password typed so far.
      seen << QString::number(dlg.result()) << dlg.findChild<QLineEdit*>("edtNomeOrgao")->text()
           << dlg.findChild<QLineEdit*>("edtSenha")->text();
      type(dlg, "edtConfirmaSenha", QStringLiteral("abc123"));
      press(dlg, "btnCriar");
      return dlg.result();
    });

    const std::unique_ptr<TfrmMainVESTRA> main = Startup::start(f.dm());
    // In order: the dialog's object name, the default user name, the password field's maximum
    // length of 8, the result 0 after the refusal, and the kept organ name and password.
    QCOMPARE(seen, QStringList({"dlgPrimeiraExecucao", "ADMINISTRADOR", "8", "0",
                                "PREFEITURA DE ALFA", "abc123"}));
    // Only the single mismatch message may be shown, with no other prompt.
    QCOMPARE(f.prompt.texts(),
             QStringList{QStringLiteral(
                 "As senhas digitadas não conferem.\rDigite a mesma senha nos dois campos.")});
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QVERIFY(QFile::exists(f.databasePath()));

    IniFile ini(ProgramDir::iniPath());
    QVERIFY(ini.load());
    // The ini stores the default database under both the Database and Base keys of the connection
    // section.
    QCOMPARE(ini.value(Settings::kConnection, "Database"), ProgramDir::defaultDatabase());
    QCOMPARE(ini.value(Settings::kConnection, "Base"), ProgramDir::defaultDatabase());
    QCOMPARE(f.dm().login.codigoEquipeApoio, 1);
    QCOMPARE(f.dm().login.nomeEquipeApoio, QStringLiteral("ADMINISTRADOR"));
    // FormActivate is called directly so the title picks up the organ name typed in the first-run
    // dialog.
    main->FormActivate();
    QCOMPARE(main->windowTitle(), QStringLiteral("VESTRA - PREFEITURA DE ALFA"));
    // The UF chosen in the combo is stored on ORGAO row 1.
    QCOMPARE(f.db().scalar("SELECT UF FROM ORGAO WHERE CODIGOORGAO = 1").toString(),
             QStringLiteral("PR"));
  }

  void decliningLeadsToTheConfigurationQuestion() {
    TestFixture f(false);
    QVERIFY(QFile::remove(f.databasePath()));
    Startup::installHooks(f.dm());
    f.dm().ui().setDriver([](QDialog& dlg) {
      press(dlg, "btnCancelar");
      return dlg.result();
    });
    // Cancelling returns no main window, shows the question once, and leaves neither a database
    // nor an ini file.
    QVERIFY(!Startup::start(f.dm()));
    QCOMPARE(f.prompt.texts(), QStringList{kConfigureQuestion});
    QVERIFY(!QFile::exists(f.databasePath()));
    QVERIFY(!QFile::exists(ProgramDir::iniPath()));
  }

  // An existing database is opened without any first-run question; a login given up ends the
  // program before the main window exists.
  void existingDatabase_data() {
    QTest::addColumn<bool>("loginAccepted");
    QTest::newRow("login aceito") << true;
    QTest::newRow("login cancelado") << false;
  }

  void existingDatabase() {
    QFETCH(bool, loginAccepted);
    TestFixture f(false);
    Startup::installHooks(f.dm());
    // Replacing onLogin with one that returns false makes the login count as given up.
    if (!loginAccepted) f.dm().onLogin = [] { return false; };
    int dialogs = 0;
    f.dm().ui().setDriver([&](QDialog& dlg) {
      if (logIn(dlg, TestFixture::kAdminPassword)) return dlg.result();
      // The comma expression counts every non-login dialog and rejects it; the count must stay
      // zero.
      return ++dialogs, int(QDialog::Rejected);
    });
    const std::unique_ptr<TfrmMainVESTRA> main = Startup::start(f.dm());
    QCOMPARE(main != nullptr, loginAccepted);
    // After a login the database commands action is enabled.
    if (main) QVERIFY(main->command("actComandosBD")->isEnabled());
    QCOMPARE(dialogs, 0);
    QVERIFY(f.prompt.texts().isEmpty());
  }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
