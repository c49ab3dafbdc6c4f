/*
 * Checks that after Localizacao::install the application shows Qt's own texts, numbers and dates
 * in Brazilian Portuguese, even though main sets an American English environment, and that windows
 * carry the program's icon. initTestCase first confirms the English system locale, so a pass shows
 * that the switch came from install and not from the machine. The text rows are built in the _data
 * function from real Qt widgets, after install has run. picture() renders icons at a fixed size so
 * they can be compared as images.
 */
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include "app/Localizacao.h"

namespace {
// Icons are compared by their image rendered at 32×32 pixels.
QImage picture(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }
}  // namespace

// The program in Portuguese on a machine set to another language (the test's main sets an
// American English locale before the application starts).
class TestLocalizacao : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));
    // install returns false when Qt's Portuguese catalogue cannot be loaded; the failure message
    // names the package that provides it.
    QVERIFY2(Localizacao::install(*qApp), "Qt's pt-BR catalogue (qt6-translations-l10n) missing");
  }

  // Qt's own texts, as standard dialogs, context menus and the preview show them.
  void qtTextsArePortuguese_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Widgets built here already show translated texts, because the _data function runs after
    // initTestCase has installed the catalogue.
    QTest::newRow("Cancel button") << box.button(QDialogButtonBox::Cancel)->text() << "Cancelar";

    // Shown as Qt builds them: the text box's context menu and the preview's tool bar.
    const auto shownAmong = [](const QList<QAction*>& actions, const QString& text) {
      QStringList texts;
      // section drops everything from the first tab onward, which removes the shortcut Qt appends
      // to an action's text.
      for (const QAction* a : actions) texts << a->text().section(QLatin1Char('\t'), 0, 0);
      // On a miss the row shows every available text joined by '|', so the failure message lists
      // what Qt actually showed.
      return texts.contains(text) ? text : texts.join(QLatin1Char('|'));
    };
    QLineEdit edit;
    edit.setText(QStringLiteral("texto"));
    // createStandardContextMenu hands ownership of the menu to the caller, so unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QList<QAction*> items = menu->actions();
    for (const char* text : {"&Copiar", "C&olar", "Selecionar tudo"})
      QTest::newRow(text) << shownAmong(items, QString::fromUtf8(text)) << QString::fromUtf8(text);

    QPrintPreviewDialog preview;
    const QList<QAction*> tools = preview.findChildren<QAction*>();
    for (const char* text : {"Imprimir", "Ajustar à largura", "Próxima página"})
      QTest::newRow(text) << shownAmong(tools, QString::fromUtf8(text)) << QString::fromUtf8(text);
  }

  void qtTextsArePortuguese() {
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
  }

  void numbersAndDatesArePtBr() {
    // pt-BR groups thousands with dots and uses a comma for decimals: 1234567.891 rounded to two
    // places prints as 1.234.567,89.
    QCOMPARE(QLocale().toString(1234567.891, 'f', 2), QStringLiteral("1.234.567,89"));
    // Short dates are day/month/year: 1 February 2024 prints as 01/02/2024.
    QCOMPARE(QLocale().toString(QDate(2024, 2, 1), QLocale::ShortFormat),
             QStringLiteral("01/02/2024"));

    QDoubleSpinBox value;
    value.setDecimals(2);
    value.setRange(0, 1e6);
    value.selectAll();
    // Typed with a comma as the decimal separator; the spin box must read it as 1234.5 and then
    // show two decimals without grouping.
    QTest::keyClicks(&value, QStringLiteral("1234,5"));
    QTest::keyClick(&value, Qt::Key_Return);
    QCOMPARE(value.value(), 1234.5);
    QCOMPARE(value.text(), QStringLiteral("1234,50"));

    QDateEdit date(QDate(2024, 2, 1));
    QCOMPARE(date.text(), QStringLiteral("01/02/2024"));
  }

  void everyWindowHasTheProgramsIcon() {
    const QImage icon = picture(QIcon(QStringLiteral(":/vestra/vestra.png")));
    QVERIFY(!icon.isNull());
    QWidget window;
    // A widget with no icon of its own shows the application's window icon, so the program's icon
    // has to be set application-wide.
    QCOMPARE(picture(window.windowIcon()), icon);
    QPrintPreviewDialog preview;
    QCOMPARE(picture(preview.windowIcon()), icon);
  }
};

int main(int argc, char* argv[]) {
  // Another machine language: the program must not follow it.
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANG", "en_US.UTF-8");
  qputenv("LANGUAGE", "en_US");
  // The environment is set before QApplication is built, so the application starts under the
  // English locale.
  QApplication app(argc, argv);
  TestLocalizacao test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_localizacao.moc"
