// The proposal workbook dialogs at the keyboard: the export from the pregão window, the import
// of a returned workbook with corrections typed before importing, and the refusals.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../pregao/PainelSeed.h"
#include "PropostaSeed.h"
#include "TestFixture.h"
#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/db/ProgramDir.h"
#include "core/db/RecordSet.h"
#include "interchange/PropostaExcel.h"
#include "interchange/TdlgExportaPropostaExcel.h"
#include "interchange/TdlgImportaPropostaExcel.h"
#include "pregao/TdlgPregao.h"

using namespace Teclado;
using namespace PropostaSeed;

namespace {
// Returns the single value of a query on the fixture's database; the import tests use it to read
// back what the dialog wrote.
QVariant valor(TestFixture& f, const QString& sql) { return f.db().scalar(sql); }

// Keys are sent to the focused widget, so the window must be active before typing; if it never
// becomes active, QVERIFY records the failure but returns only from this helper.
void mostra(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The workbook of pregão 7 as the supplier returns it.
QString devolvida(TestFixture& f, const QString& pasta) {
  // Exports pregão 7 under its default name into the proposal folder; preenche takes that file and
  // writes the returned workbook at caminho, inside the caller's temporary folder.
  const QString exportado =
      PropostaExcel::Exporta(f.dm(), 7, PropostaExcel::Pasta(), PropostaExcel::NomePadrao(7));
  const QString caminho = QDir(pasta).filePath(QStringLiteral("devolvida.xlsx"));
  preenche(exportado, caminho);
  return caminho;
}
}  // namespace

class TestTelaPropostaExcel : public QObject {
  Q_OBJECT

 private slots:
  // Fixes the clock so that every date or time the dialogs take from Clock is the same on each
  // run.
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 0))); }
  // Clears the fixed time and the recording file opener, so neither carries into the next test.
  void cleanup() {
    Clock::setFixed(QDateTime());
    DefineAbridorDeArquivos(nullptr);
  }

  // "Exportar para Proponente" of the pregão window: the file name takes the focus, Enter
  // writes the workbook, a second Enter asks before replacing it, Alt+A opens it.
  void exportaDaJanelaDoPregao() {
    TestFixture f;
    pregao7(f);
    // TdlgPregao works on the open cdsPregao, so the dataset is opened on órgão 1, pregão 7 before
    // the window is built.
    RecordSet& pregao = f.dm().cds(QStringLiteral("cdsPregao"));
    pregao.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    pregao.setParam(QStringLiteral("P_CODIGOPREGAO"), 7);
    pregao.open();
    QStringList abertos;
    // Records each path it is asked to open and reports success, so Alt+A never starts an outside
    // program; abertos is checked at the end.
    DefineAbridorDeArquivos([&](const QString& c) {
      abertos << c;
      return true;
    });
    QString foco, nome;
    int linhas = 0;
    // The first dialog opened through the data module runs the step given to depois; any further
    // dialog is closed as cancelled.
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    // Everything the test checks about the dialog is captured inside the step, because the driver
    // hides the dialog once the step returns.
    roteiro.depois([&](QDialog& d) {
      foco = focado(d);
      nome = filho<QLineEdit>(d, QStringLiteral("edtNomeArquivo"))->text();
      linhas = filho<QTableWidget>(d, QStringLiteral("grdItens"))->rowCount();
      // Replaces the default name, so the first Enter writes Proposta/ACME.xlsx and the second
      // Enter finds that file already there.
      redigita(d, QStringLiteral("ACME"));
      tecla(d, Qt::Key_Return);
      tecla(d, Qt::Key_Return);  // exists: the question, answered No
      alt(d, 'a');
      // The returned code only closes the dialog; the workbook was already written by the first
      // Enter.
      return int(QDialog::Rejected);
    });
    TdlgPregao dlg(f.dm());
    mostra(dlg);
    filho<QToolButton>(dlg, QStringLiteral("grpFornecedores"))->click();
    filho<QPushButton>(dlg, QStringLiteral("cmdExportarProponente"))->click();
    // Exactly one dialog was opened, and it was the export dialog.
    QCOMPARE(roteiro.abertos, QStringList{QStringLiteral("TdlgExportaPropostaExcel")});
    QCOMPARE(foco, QStringLiteral("edtNomeArquivo"));
    // The default name pads the pregão code to seven digits: 7 gives PROPOSTA_PREGAO_0000007.
    QCOMPARE(nome, QStringLiteral("PROPOSTA_PREGAO_0000007"));
    QCOMPARE(linhas, 4);
    const QString arquivo = ProgramDir::file(QStringLiteral("Proposta/ACME.xlsx"));
    QVERIFY(QFile::exists(arquivo));
    // Both prompts, in order: the success message from the first Enter, then the replace question
    // naming the file with native separators.
    QCOMPARE(f.prompt.texts(),
             (QStringList{QStringLiteral("A exportação do arquivo de proposta foi concluída!"),
                          QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?")
                              .arg(QDir::toNativeSeparators(arquivo))}));
    // Alt+A asked to open exactly the file that was written.
    QCOMPARE(abertos, QStringList{arquivo});
  }

  // The returned workbook opened with Alt+A; the supplier's name corrected and ME/EPP ticked
  // at the keyboard; Alt+I imports what the boxes show.
  void importaComCorrecoes() {
    TestFixture f;
    pregao7(f);
    QTemporaryDir dir;
    const QString arquivo = devolvida(f, dir.path());
    TdlgImportaPropostaExcel dlg(f.dm(), 7);
    // Opening returns the prepared workbook directly, so no file dialog is shown.
    dlg.escolheArquivo = [&](QWidget*) { return arquivo; };
    mostra(dlg);
    QCOMPARE(focado(dlg), QStringLiteral("btnAbrir"));
    // Importing stays disabled until a workbook has been read.
    QVERIFY(!filho<QPushButton>(dlg, QStringLiteral("btnImportar"))->isEnabled());
    alt(dlg, 'a');
    // A valid workbook opens without any prompt, fills the supplier boxes and the grid, and moves
    // the focus to Importar.
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(filho<QLineEdit>(dlg, QStringLiteral("edtCNPJCPF"))->text(), kCnpj);
    QCOMPARE(filho<QTableWidget>(dlg, QStringLiteral("grdPropostas"))->rowCount(), 3);
    QCOMPARE(focado(dlg), QStringLiteral("btnImportar"));
    alt(dlg, 'o');
    QCOMPARE(focado(dlg), QStringLiteral("edtRAZAOSOCIAL"));
    redigita(dlg, QStringLiteral("ACME INDÚSTRIA LTDA"));
    alt(dlg, 'm');
    alt(dlg, 'i');
    QCOMPARE(f.prompt.last(), QStringLiteral("Procedimento de importação concluído!"));
    QVERIFY(dlg.importou());
    // Supplier 2 holds the typed name and MEEPP 'S', not the values in the file.
    QCOMPARE(valor(f, QStringLiteral("SELECT RAZAOSOCIAL || '/' || MEEPP FROM FORNECEDOR WHERE "
                                     "CODIGOFORNECEDOR = 2"))
                 .toString(),
             QStringLiteral("ACME INDÚSTRIA LTDA/S"));
    // The grid had three rows but only two proposals were stored; the log shows item 2 skipped for
    // having no price.
    QCOMPARE(PropostaSeed::conta(f, QStringLiteral("PREGAOPROPOSTA WHERE CODIGOFORNECEDOR = 2")), 2);
    const QString log = dlg.log()->toPlainText();
    QVERIFY2(log.contains(QLatin1String("Validando CNPJ / CPF Fornecedor...  Pronto!")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("0002 => ITEM 2 R$")) &&
                 log.contains(QStringLiteral("(não importado: sem preço)")),
             qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("Procedimento de importação concluído!")));
  }

  // Another pregão's workbook, or a file that is no workbook: refused on opening, nothing to
  // import and nothing written.
  void recusaAoAbrir() {
    TestFixture f;
    pregao7(f);
    // Pregão 8 exists, so the dialog can be opened on it while the workbook belongs to pregão 7.
    PregaoSeed::addPregao(f, 1, 8);
    QTemporaryDir dir;
    QString arquivo = devolvida(f, dir.path());
    // Counts taken before either attempt; comparing them at the end shows that neither refusal
    // wrote anything.
    const QList<int> antes = contagens(f);
    TdlgImportaPropostaExcel dlg(f.dm(), 8);
    dlg.escolheArquivo = [&](QWidget*) { return arquivo; };
    mostra(dlg);
    alt(dlg, 'a');
    QCOMPARE(f.prompt.last(), QStringLiteral("Esta proposta não pertence ao pregão sendo editado!"));
    QVERIFY(!filho<QPushButton>(dlg, QStringLiteral("btnImportar"))->isEnabled());
    // The chooser captures arquivo by reference, so reassigning it makes the next Alt+A open the
    // HTML file, whose .xlsx extension alone is not enough.
    arquivo = dir.filePath(QStringLiteral("falsa.xlsx"));
    QFile falsa(arquivo);
    QVERIFY(falsa.open(QIODevice::WriteOnly));
    falsa.write("<html>proposta</html>");
    falsa.close();
    alt(dlg, 'a');
    QCOMPARE(f.prompt.last(), QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx ou .xls)."));
    QVERIFY(!filho<QPushButton>(dlg, QStringLiteral("btnImportar"))->isEnabled());
    // After the second refusal the grid holds no rows.
    QCOMPARE(filho<QTableWidget>(dlg, QStringLiteral("grdPropostas"))->rowCount(), 0);
    QCOMPARE(contagens(f), antes);
  }

  // A refusal at import puts the focus on the box to correct; after the correction the import
  // goes through.
  void recusaNaImportacaoLevaAoCampo() {
    TestFixture f;
    pregao7(f);
    QTemporaryDir dir;
    const QString arquivo = devolvida(f, dir.path());
    // This dialog is built without a pregão code, and the workbook of pregão 7 is still imported
    // at the end.
    TdlgImportaPropostaExcel dlg(f.dm());
    dlg.escolheArquivo = [&](QWidget*) { return arquivo; };
    mostra(dlg);
    alt(dlg, 'a');
    // Alt+R focuses the representative's name; redigita with an empty string only selects the
    // text, and Delete removes it, leaving the box empty.
    alt(dlg, 'r');
    QCOMPARE(focado(dlg), QStringLiteral("edtRepNOMEREPRESENTANTE"));
    redigita(dlg, QString());
    tecla(dlg, Qt::Key_Delete);
    // Counts taken with the name already emptied, just before the refused import.
    const QList<int> antes = contagens(f);
    alt(dlg, 'i');
    QCOMPARE(f.prompt.last(), QStringLiteral("A proposta informa o CPF do representante, mas não "
                                             "o nome. Informe-o antes de importar."));
    QCOMPARE(contagens(f), antes);
    // After the refusal the focus is back on the box named in the message, so typing goes straight
    // into it.
    QCOMPARE(focado(dlg), QStringLiteral("edtRepNOMEREPRESENTANTE"));
    digita(dlg, QStringLiteral("JOÃO"));
    alt(dlg, 'i');
    QCOMPARE(f.prompt.last(), QStringLiteral("Procedimento de importação concluído!"));
    // The second import stored the typed name in the representative row found by that CPF.
    QCOMPARE(valor(f, QStringLiteral("SELECT NOMEREPRESENTANTE FROM REPRESENTANTE WHERE CNPJCPF = "
                                     "'52998224725'"))
                 .toString(),
             QStringLiteral("JOÃO"));
  }
};

QTEST_MAIN(TestTelaPropostaExcel)
#include "tst_telapropostaexcel.moc"
