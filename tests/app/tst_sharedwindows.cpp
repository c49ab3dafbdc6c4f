/*
 * Checks the shared windows: the progress window driven through the data module's progress
 * operations, its handling of the active window and focus, the shade laid over a main window's
 * client area, the nesting wait window scope, and the folder chooser. The progress tests connect a
 * TfrmAguarde to the data module as its progress sink and clear it again at the end. The shade and
 * wait window are reached through static members, so each test hides or unwinds them before it
 * ends.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/ui/TdlgSelecionaDiretorio.h"
#include "core/ui/TfrmAguarde.h"
#include "core/ui/TfrmAnimate.h"
#include "core/ui/TfrmSombra.h"

namespace {
// Returns the texts of the three line labels in order; findChild is not checked, so a renamed
// label crashes the test.
QStringList lines(const TfrmAguarde& w) {
  QStringList out;
  for (const char* name : {"lblLinha1", "lblLinha2", "lblLinha3"})
    out << w.findChild<QLabel*>(QString::fromLatin1(name))->text();
  return out;
}
}  // namespace

class TestSharedWindows : public QObject {
  Q_OBJECT

 private slots:
  // The data module's progress operations drive the window.
  void progressWindowOperations() {
    TestFixture f;
    TfrmAguarde w;
    f.dm().setProgressSink(&w);
    QProgressBar* bar = w.progressBar();

    // With maximum 38, step 1 and start 0 the bar reads 0 of 38 and the lines show the default
    // texts.
    f.dm().progressStart(38, 1, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Processando..."));
    QCOMPARE(w.findChild<QLabel*>("lblAguarde")->text(), QStringLiteral("Aguarde..."));
    QCOMPARE(lines(w), QStringList({"Processando...", "", "Aguarde..."}));
    QCOMPARE(bar->maximum(), 38);
    QCOMPARE(bar->value(), 0);

    // One step advances the bar from 0 to 1; the detail fills lines one and two, and the step text
    // goes to line three.
    f.dm().progressStep(QStringLiteral("Criando tabela AMM_BEMSERVICO..."));
    f.dm().progressDetail(QStringLiteral("Item 1"), QStringLiteral("Lote 2"));
    QCOMPARE(bar->value(), 1);
    QCOMPARE(lines(w), QStringList({"Item 1", "Lote 2", "Criando tabela AMM_BEMSERVICO..."}));

    // Finishing hides the window and resets the bar to 0 of 0.
    f.dm().progressFinish();
    QVERIFY(!w.isVisible());
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);

    // The next start shows a window as fresh as a new one, stepping by its own step, and the
    // bar never runs past its maximum.
    f.dm().progressStart(10, 4, 3);
    QCOMPARE(lines(w), QStringList({"Processando...", "", "Aguarde..."}));
    f.dm().progressStep(QStringLiteral("a"));
    // Starting at 3 with step 4, the first step gives 7; the second would give 11 and is held at
    // the maximum 10.
    QCOMPARE(bar->value(), 7);
    f.dm().progressStep(QStringLiteral("b"));
    QCOMPARE(bar->value(), 10);
    f.dm().progressFinish();
    // f is declared before w and so outlives it; clearing the sink keeps the data module from
    // holding a pointer to a destroyed window.
    f.dm().setProgressSink(nullptr);
  }

  // The progress window leaves the keyboard with the window the user works in: when the work
  // ends, that window is the active one again, its field still focused, and the message that
  // follows is that window's.
  void progressWindowLeavesTheKeyboardAlone() {
    TestFixture f;
    TfrmAguarde aguarde;
    f.dm().setProgressSink(&aguarde);
    QDialog janela;
    auto* botao = new QPushButton(QStringLiteral("Importar"), &janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    botao->setFocus();
    f.dm().progressStart(3, 1, 0);
    QVERIFY(aguarde.isVisible());
    f.dm().progressStep(QStringLiteral("Importando item: 1"));
    f.dm().progressFinish();
    // QTRY_COMPARE retries because window activation arrives asynchronously.
    QTRY_COMPARE(QApplication::activeWindow(), &janela);
    QCOMPARE(QApplication::focusWidget(), botao);
    f.dm().setProgressSink(nullptr);
  }

  void shadeCoversTheClientArea() {
    QMainWindow main;
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->setPalette(QPalette(Qt::white));
    main.setCentralWidget(client);
    main.resize(600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    TfrmSombra* shade = TfrmSombra::showOver(&main);
    QVERIFY(shade && shade->isVisible());
    // A second showOver on the same window returns the shade already shown rather than a new one.
    QCOMPARE(TfrmSombra::showOver(&main), shade);
    QCOMPARE(shade->geometry(), client->geometry());
    main.resize(800, 500);
    // After the main window is resized, the shade still matches the client geometry.
    QCOMPARE(shade->geometry(), client->geometry());

    // Black at 180/255 over white leaves 75.
    const QColor seen = main.grab().toImage().pixelColor(client->geometry().center());
    // The tolerance of 2 allows for rounding in the blend; the expected red is 255 minus the shade
    // opacity.
    QVERIFY2(qAbs(seen.red() - (255 - TfrmSombra::kOpacity)) <= 2, qPrintable(seen.name()));
    TfrmSombra::hideShade();
    QVERIFY(!TfrmSombra::current());
  }

  // The shade outlives a maintenance dialog only when another one is active again.
  void shadeAfterAMaintenanceDialog_data() {
    QTest::addColumn<QString>("activeAgain");
    QTest::addColumn<bool>("stays");
    QTest::newRow("outro diálogo de manutenção") << "cadastro" << true;
    QTest::newRow("janela principal") << "main" << false;
    QTest::newRow("nenhuma janela") << "none" << false;
  }

  // The shade is shown after a dialog is marked as a maintenance dialog; its destruction is then
  // reported with the window active afterwards, or nullptr for none.
  void shadeAfterAMaintenanceDialog() {
    QFETCH(QString, activeAgain);
    QFETCH(bool, stays);
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    QDialog cadastro(&main);
    TfrmSombra::markMaintenanceDialog(&cadastro);
    TfrmSombra::showOver(&main);
    const QWidget* active = activeAgain == "cadastro" ? &cadastro
                            : activeAgain == "main"   ? static_cast<QWidget*>(&main)
                                                      : nullptr;
    TfrmSombra::maintenanceDialogDestroyed(active);
    // Only the row where the other maintenance dialog is active keeps the shade.
    QCOMPARE(TfrmSombra::current() != nullptr, stays);
    TfrmSombra::hideShade();
  }

  // The outer scope shows the window; the inner scope reuses that same window and only changes its
  // message, and after it ends the window remains.
  void waitWindowClosesAlsoOnFailure() {
    auto query = [] {
      TfrmAnimate::Scope wait(QStringLiteral("Fornecedor"));
      TfrmAnimate* w = TfrmAnimate::current();
      QVERIFY(w && w->isVisible() && w->isAnimating());
      QCOMPARE(w->windowTitle(), QStringLiteral("Aguarde..."));
      QCOMPARE(w->message(), QStringLiteral("Fornecedor"));
      QCOMPARE(w->findChild<QLabel*>("lblAguarde")->text(),
               QStringLiteral("Aguarde o processamento..."));
      {
        TfrmAnimate::Scope inner(QStringLiteral("Representante"));
        QCOMPARE(TfrmAnimate::current(), w);
        QCOMPARE(w->message(), QStringLiteral("Representante"));
      }
      QVERIFY(TfrmAnimate::current());
      // The exception unwinds the outer scope, which must close the window even though the block
      // does not finish normally.
      throw DatabaseError(QStringLiteral("falhou"));
    };
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query());
    QVERIFY(!TfrmAnimate::current());
  }

  void folderChooser_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("Confirmar") << "btnConfirmar" << true;
    QTest::newRow("Fechar") << "btnFechar" << false;
  }

  // The driver clicks the named button and returns the result that click set; Confirmar yields the
  // preset in native separators with a trailing separator, Fechar yields an empty string.
  void folderChooser() {
    QFETCH(QString, button);
    QFETCH(bool, chosen);
    QTemporaryDir dir;
    // The preset folder lives under the temporary directory, which is removed when dir goes out of
    // scope.
    QDir(dir.path()).mkpath(QStringLiteral("SIMAM/2024"));
    const QString preset = dir.path() + QStringLiteral("/SIMAM/2024");
    UiService ui;
    QString caption;
    ui.setDriver([&](QDialog& dlg) {
      caption = dlg.windowTitle();
      QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
      return dlg.result();
    });
    const QString result = TdlgSelecionaDiretorio::seleciona(ui, preset);
    QCOMPARE(caption, QStringLiteral("Seleciona Diretório"));
    QCOMPARE(result, chosen ? QDir::toNativeSeparators(preset) + QDir::separator() : QString());
  }
};

QTEST_MAIN(TestSharedWindows)
#include "tst_sharedwindows.moc"
