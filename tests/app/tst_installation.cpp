#include <QIcon>
#include <QImage>
#include <QTest>

// What a desktop installation relies on: the program's own icon.
class TestInstallation : public QObject {
  Q_OBJECT

 private slots:
  // The icon is built into the program, so windows can show it wherever it is installed.
  void iconIsBuiltIn() {
    const QImage icon(QStringLiteral(":/vestra/vestra.png"));
    QCOMPARE(icon.size(), QSize(256, 256));
    QVERIFY(!QIcon(QStringLiteral(":/vestra/vestra.png")).isNull());
  }
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
