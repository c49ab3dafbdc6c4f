// Importing a pregão's items from a workbook or from another pregão: the work list, the rules
// checked before anything is written, hostile files, and the two windows at the keyboard.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "../pregao/PainelSeed.h"
#include "PacoteXlsx.h"
#include "TestFixture.h"
#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/office/PlanilhaLeitura.h"
#include "interchange/ImportaItens.h"
#include "interchange/TdlgImportaItem.h"
#include "interchange/TdlgImportaItemCampos.h"
#include "pregao/ItensPregao.h"
#include "pregao/TdlgPregao.h"

using namespace Teclado;

namespace {
const QString kSomenteAndamento =
    QStringLiteral("Somente itens em \"ANDAMENTO\" podem ser alterados!");

// The sheet of the examples: headings in row 1 in an order of their own, a blank row, a row
// filled only in a column nobody maps, a unit code typed as a number, texts with the Brazilian
// notation.
void escreveItens(const QString& caminho, double precoPapel = 25.9) {
  PlanilhaEscrita w;
  const QStringList titulos = {"Descrição",      "Qtde", "Un",      "Item",
                               "Valor Estimado", "Obs",  "Anotação"};
  for (int c = 0; c < titulos.size(); ++c) w.valor(1, c + 1, titulos.at(c));
  const QList<QVariantList> linhas = {
      {"CANETA AZUL", 100, "UN", 3, 1.5, QVariant(), QVariant()},
      {},
      {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "rascunho"},
      {"PAPEL A4", 10, 12, 5, precoPapel, "resma de 500 folhas", QVariant()},
      {"CLIPS", "2,5", "CX", "8", "R$ 3,10", QVariant(), QVariant()}};
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas.at(l).size(); ++c)
      if (linhas.at(l).at(c).isValid()) w.valor(l + 2, c + 1, linhas.at(l).at(c));
  QString erro;
  QVERIFY2(w.salva(caminho, &erro), qPrintable(erro));
}

// The mapping a user makes for that sheet.
QList<CampoImportacao> mapeamento() {
  QList<CampoImportacao> m = ImportaItens::campos();
  const QHash<QString, QString> letras = {{"CODIGOITEM", "D"},      {"QUANTIDADE", "B"},
                                          {"CODIGOUNIDADE", "C"},   {"NOMEBASICO", "A"},
                                          {"PRECOREFERENCIA", "E"}, {"OBSERVACAO", "F"}};
  for (CampoImportacao& c : m) c.celula = letras.value(c.campo);
  return m;
}

QList<ItemImportacao> leItens(TestFixture& f, const QString& caminho) {
  QString erro;
  auto planilha = PlanilhaLeitura::abre(caminho, &erro);
  if (!planilha) qFatal("%s", qPrintable(erro));
  return ImportaItens::lePlanilha(f.db(), *planilha, mapeamento());
}

// Items of pregão 7 as "number unit quantity price name", in order.
QStringList itensDoPregao(TestFixture& f, int pregao = 7) {
  QSqlQuery q = f.db().exec(
      QStringLiteral("SELECT CODIGOITEM, CODIGOUNIDADE, QUANTIDADE, PRECOREFERENCIA, NOMEBASICO "
                     "FROM PREGAOITEM WHERE CODIGOPREGAO = :P ORDER BY CODIGOITEM"),
      {{QStringLiteral("P"), pregao}});
  QStringList r;
  while (q.next())
    r << QStringLiteral("%1 %2 %3 %4 %5")
             .arg(q.value(0).toInt())
             .arg(q.value(1).toString())
             .arg(q.value(2).toDouble())
             .arg(q.value(3).toDouble())
             .arg(q.value(4).toString());
  return r;
}

// Everything the import may touch, to show that a refusal changed nothing.
QString estado(TestFixture& f) {
  QSqlQuery u = f.db().exec(QStringLiteral("SELECT CODIGOUNIDADE FROM UNIDADE ORDER BY 1"));
  QStringList unidades;
  while (u.next()) unidades << u.value(0).toString();
  return itensDoPregao(f).join(QStringLiteral("; ")) + QStringLiteral(" | ") +
         unidades.join(QLatin1Char(','));
}

// Body 1 with pregão 7 (item 1, "AN") and pregão 2 (two items to copy); pregão 3 of body 2.
void semeia(TestFixture& f) {
  PregaoSeed::addBasics(f, 1);
  PregaoSeed::addOrgao(f, 2);
  PregaoSeed::addPregao(f, 1, 7);
  PregaoSeed::addPregao(f, 1, 2);
  PregaoSeed::addPregao(f, 2, 3);
  PregaoSeed::addItem(f, 1, 7, 1, QStringLiteral("AN"));
  PregaoSeed::addItem(f, 1, 2, 1, QStringLiteral("AN"), 4, 7.25);
  PregaoSeed::addItem(f, 1, 2, 2, QStringLiteral("AN"));
  PregaoSeed::addItem(f, 2, 3, 1, QStringLiteral("AN"));
  f.db().exec(QStringLiteral(
      "UPDATE PREGAOITEM SET NOMEBASICO = 'KIT ESCOLAR', ITEMCOMPOSTO = 'S', TIPOCOTACAO = 2, "
      "PRECOMINIMO = 5, ESPECIFICACAO = 'CANETA, LAPIS', OBSERVACAO = 'OBS' "
      "WHERE CODIGOPREGAO = 2 AND CODIGOITEM = 2"));
  f.db().exec(
      QStringLiteral("UPDATE PREGAO SET NUMEROPROCESSO = '77/2026', OBJETO = "
                     "'MATERIAL ESCOLAR' WHERE CODIGOPREGAO = 2"));
}

// A workbook whose C3 holds a formula saved without its result (as some generators write).
void formulaSemValor(const QString& caminho) {
  PacoteXlsx::zip(
      caminho,
      PacoteXlsx::pacote(
          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nome</t></is></c>"
          "<c r=\"B1\" t=\"inlineStr\"><is><t>Qtde</t></is></c>"
          "<c r=\"C1\" t=\"inlineStr\"><is><t>Un</t></is></c>"
          "<c r=\"D1\" t=\"inlineStr\"><is><t>Item</t></is></c></row>"
          "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>LAPIS</t></is></c><c r=\"B2\">"
          "<v>2</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>NOVA</t></is></c><c r=\"D2\"><v>2</v>"
          "</c></row>"
          "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>BORRACHA</t></is></c><c r=\"B3\">"
          "<v>1</v></c><c r=\"C3\" t=\"str\"><f>C2</f></c><c r=\"D3\"><v>3</v></c></row>"));
}

void mostra(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The file dialog answered with a typed path.
std::function<int(QDialog&)> escolheArquivo(const QString& caminho) {
  return [caminho](QDialog& d) {
    auto* dialogo = qobject_cast<QFileDialog*>(&d);
    if (!dialogo) qFatal("not the file dialog: %s", qPrintable(d.objectName()));
    // Typed into the file name box, which has the focus.
    redigita(d, caminho);
    return int(QDialog::Accepted);
  };
}

// The mapping dialog filled without keys (for tests about other things).
std::function<int(QDialog&)> mapeiaDireto(const QHash<QString, QString>& letras) {
  return [letras](QDialog& d) {
    for (auto it = letras.cbegin(); it != letras.cend(); ++it) {
      auto* lista = filho<QComboBox>(d, QStringLiteral("cbxCampo") + it.key());
      lista->setCurrentIndex(lista->findData(it.value()));
    }
    filho<QPushButton>(d, QStringLiteral("btnImportar"))->click();
    return d.result();
  };
}
}  // namespace

class TestImportaItem : public QObject {
  Q_OBJECT

 private slots:
  void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
  void cleanup() { Clock::setFixed(QDateTime()); }

  // The sheet read into the work list: empty rows skipped, the unit typed as a number is
  // its digits, an unregistered unit is described by its own code, Brazilian texts are read
  // as numbers, unmapped values keep their presets. Imported with the box ticked the numbers
  // are kept and the new units registered; the same sheet again updates and adds nothing; with
  // the box clear every row is a new item numbered after the last.
  void sheetImportedAndImportedAgain() {
    TestFixture f;
    semeia(f);
    QTemporaryDir dir;
    // An .xls name on .xlsx content: the reader goes by the content.
    const QString caminho = dir.filePath(QStringLiteral("itens.xls"));
    escreveItens(caminho);
    const QList<ItemImportacao> lista = leItens(f, caminho);
    QCOMPARE(lista.size(), 3);
    QCOMPARE(lista.at(0).codigoItem, 3);
    QCOMPARE(lista.at(0).nomeUnidade, QStringLiteral("UNIDADE"));
    QCOMPARE(lista.at(0).precoFinal, 0.0);
    QVERIFY(lista.at(0).precoMinimo.isNull());
    QCOMPARE(lista.at(0).tipoCotacao, 1);
    QCOMPARE(lista.at(0).itemComposto, QStringLiteral("N"));
    QCOMPARE(lista.at(1).codigoUnidade, QStringLiteral("12"));
    QCOMPARE(lista.at(1).nomeUnidade, QStringLiteral("12"));
    QCOMPARE(lista.at(1).observacao, QStringLiteral("resma de 500 folhas"));
    QCOMPARE(lista.at(1).linha, 5);
    QCOMPARE(lista.at(2).quantidade, 2.5);
    QCOMPARE(lista.at(2).precoReferencia, 3.1);

    ImportaItens::Resultado r = ImportaItens::importa(f.dm(), 1, 7, lista, true);
    QCOMPARE(r.incluidos, 3);
    QCOMPARE(r.unidades, 2);
    const QStringList esperado = {"1 UN 1 10 ITEM 1", "3 UN 100 1.5 CANETA AZUL",
                                  "5 12 10 25.9 PAPEL A4", "8 CX 2.5 3.1 CLIPS"};
    QCOMPARE(itensDoPregao(f), esperado);
    QCOMPARE(f.db().scalar("SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = '12'"),
             QVariant(QStringLiteral("12")));
    QCOMPARE(f.db().scalar("SELECT SITUACAOITEM FROM PREGAOITEM WHERE CODIGOITEM = 5 AND "
                           "CODIGOPREGAO = 7"),
             QVariant(QStringLiteral("AN")));

    escreveItens(caminho, 30);
    r = ImportaItens::importa(f.dm(), 1, 7, leItens(f, caminho), true);
    QCOMPARE(r.incluidos, 0);
    QCOMPARE(r.atualizados, 3);
    QCOMPARE(r.unidades, 0);
    QCOMPARE(itensDoPregao(f).size(), 4);
    QCOMPARE(itensDoPregao(f).at(2), QStringLiteral("5 12 10 30 PAPEL A4"));

    r = ImportaItens::importa(f.dm(), 1, 7, leItens(f, caminho), false);
    QCOMPARE(r.incluidos, 3);
    QCOMPARE(itensDoPregao(f).mid(4), QStringList({"9 UN 100 1.5 CANETA AZUL",
                                                   "10 12 10 30 PAPEL A4", "11 CX 2.5 3.1 CLIPS"}));
  }

  // A sheet with its headings only gives an empty list; a cell that is no number where one is
  // needed is named.
  void emptySheetAndCellsThatAreNoNumber() {
    TestFixture f;
    semeia(f);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("t.xlsx"));
    PlanilhaEscrita w;
    for (int c = 1; c <= 6; ++c) w.valor(1, c, QStringLiteral("T%1").arg(c));
    QString erro;
    QVERIFY(w.salva(caminho, &erro));
    QVERIFY(leItens(f, caminho).isEmpty());
    w.valor(2, 1, QStringLiteral("CANETA"));
    w.valor(2, 2, QStringLiteral("cem"));
    QVERIFY(w.salva(caminho, &erro));
    try {
      leItens(f, caminho);
      QFAIL("a quantity in words was read");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(),
               QStringLiteral("A célula B2 (Quantidade) tem \"cem\", que não é um número. "
                              "Corrija a planilha ou escolha outra coluna para o campo."));
    }
  }

  // Every record is checked before the first write: a refusal names the item and the rule, and
  // the database is as it was (no unit of an earlier record either).
  void itemRulesRefuseBeforeAnyWrite_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("posicao");  // of the refused record, for the window to select it
    QTest::newRow("new item after a bid") << "lance"
                                          << "Item 2: " + MensagemInclusaoComLance() << 1;
    QTest::newRow("item no longer in progress") << "adjudicado"
                                                << "Item 1: " + kSomenteAndamento << 0;
    QTest::newRow("quotation of an item with a bid")
        << "cotacao"
        << "Item 1: Não é possivel alterar o tipo de cotação, este pregão já teve rodada de "
           "lances iniciada!"
        << 0;
    QTest::newRow("blank unit") << "unidade"
                                << "Item 3: informe a Unidade." << 2;
    QTest::newRow("blank name") << "nome"
                                << "Item 3: informe o Nome Básico." << 2;
  }
  void itemRulesRefuseBeforeAnyWrite() {
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    QFETCH(int, posicao);
    TestFixture f;
    semeia(f);
    ItemImportacao atualiza;  // item 1, already in the pregão
    atualiza.codigoItem = 1;
    atualiza.codigoUnidade = QStringLiteral("UN");
    atualiza.nomeBasico = QStringLiteral("ITEM 1 ALTERADO");
    ItemImportacao novo = atualiza;
    novo.codigoItem = 2;
    novo.codigoUnidade = QStringLiteral("NOVA");
    novo.nomeBasico = QStringLiteral("NOVO");
    ItemImportacao terceiro = novo;
    terceiro.codigoItem = 3;
    QList<ItemImportacao> lista = {atualiza, novo, terceiro};
    if (caso == QLatin1String("lance") || caso == QLatin1String("cotacao")) {
      PregaoSeed::addSessao(f, 1, 7, 1, 1, QStringLiteral("AN"));
      PregaoSeed::addLance(f, 1, 7, 1, 1, 0, 1, 10, QStringLiteral("LV"));
      if (caso == QLatin1String("cotacao")) lista[0].tipoCotacao = 2;
    } else if (caso == QLatin1String("adjudicado")) {
      f.db().exec("UPDATE PREGAOITEM SET SITUACAOITEM = 'AD' WHERE CODIGOPREGAO = 7");
    } else if (caso == QLatin1String("unidade")) {
      lista[2].codigoUnidade = QStringLiteral("  ");
    } else if (caso == QLatin1String("nome")) {
      lista[2].nomeBasico.clear();
    }
    const QString antes = estado(f);
    try {
      ImportaItens::importa(f.dm(), 1, 7, lista, true);
      QFAIL("imported");
    } catch (const Refusal& r) {
      QCOMPARE(r.message(), mensagem);
      QCOMPARE(r.field(), QString::number(posicao));
    }
    QCOMPARE(estado(f), antes);
  }

  // With bids in the pregão an item in progress may still be updated when its quotation stays.
  void updateAfterBidKeepingTheQuotation() {
    TestFixture f;
    semeia(f);
    PregaoSeed::addSessao(f, 1, 7, 1, 1, QStringLiteral("AN"));
    PregaoSeed::addLance(f, 1, 7, 1, 1, 0, 1, 10, QStringLiteral("LV"));
    ItemImportacao r;
    r.codigoItem = 1;
    r.codigoUnidade = QStringLiteral("UN");
    r.nomeBasico = QStringLiteral("ITEM 1 REVISTO");
    r.quantidade = 3;
    ImportaItens::importa(f.dm(), 1, 7, {r}, true);
    QCOMPARE(itensDoPregao(f), QStringList{"1 UN 3 0 ITEM 1 REVISTO"});
  }

  // The items of another pregão of the body, every column the work list has; another body's
  // pregão gives nothing.
  void copiedFromAnotherPregao() {
    TestFixture f;
    semeia(f);
    const QList<ItemImportacao> lista = ImportaItens::copiaPregao(f.dm(), 1, 2);
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.at(0).quantidade, 4.0);
    QCOMPARE(lista.at(0).precoReferencia, 7.25);
    QCOMPARE(lista.at(0).nomeUnidade, QStringLiteral("UNIDADE"));
    ImportaItens::importa(f.dm(), 1, 7, lista, false);
    QSqlQuery q = f.db().exec(
        "SELECT CODIGOITEM, NOMEBASICO, ITEMCOMPOSTO, TIPOCOTACAO, PRECOMINIMO, ESPECIFICACAO, "
        "OBSERVACAO, SITUACAOITEM, CODIGOORGAO FROM PREGAOITEM WHERE CODIGOPREGAO = 7 AND "
        "CODIGOITEM = 3");
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("KIT ESCOLAR"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("S"));
    QCOMPARE(q.value(3).toInt(), 2);
    QCOMPARE(q.value(4).toDouble(), 5.0);
    QCOMPARE(q.value(5).toString(), QStringLiteral("CANETA, LAPIS"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("OBS"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("AN"));
    QCOMPARE(q.value(8).toInt(), 1);
    QVERIFY(ImportaItens::copiaPregao(f.dm(), 1, 3).isEmpty());
  }

  // Hostile files chosen in the window: each gets its message, the work list stays empty and
  // the database as it was.
  void hostileFilesChangeNothing_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("not a zip") << "texto"
                               << "O arquivo não é uma planilha do Excel (.xlsx ou .xls).";
    QTest::newRow("truncated")
        << "truncado"
        << "O arquivo está corrompido ou incompleto e não pode ser lido como planilha.";
    QTest::newRow("formula without its value")
        << "formula"
        << "A célula C3 tem uma fórmula cujo resultado não foi gravado no arquivo. Abra a "
           "planilha no Excel ou no LibreOffice, salve-a novamente e repita a importação.";
    QTest::newRow("missing file") << "ausente"
                                  << "O arquivo não existe no local informado!!!";
  }
  void hostileFilesChangeNothing() {
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    TestFixture f;
    semeia(f);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("itens.xlsx"));
    if (caso == QLatin1String("texto")) {
      QFile arquivo(caminho);
      QVERIFY(arquivo.open(QIODevice::WriteOnly));
      arquivo.write("Item;Nome\n1;CANETA\n");
    } else if (caso == QLatin1String("truncado")) {
      escreveItens(caminho);
      QFile arquivo(caminho);
      QVERIFY(arquivo.open(QIODevice::ReadWrite));
      arquivo.resize(arquivo.size() / 2);
    } else if (caso == QLatin1String("formula")) {
      formulaSemValor(caminho);
    }
    const QString antes = estado(f);
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    roteiro.depois(escolheArquivo(caminho));
    roteiro.depois(mapeiaDireto(
        {{"CODIGOITEM", "D"}, {"QUANTIDADE", "B"}, {"CODIGOUNIDADE", "C"}, {"NOMEBASICO", "A"}}));
    TdlgImportaItem dlg(f.dm(), 1, 7);
    dlg.btnAbrirArquivoClick();
    QCOMPARE(f.prompt.last(), mensagem);
    QVERIFY(dlg.lista().isEmpty());
    filho<QPushButton>(dlg, QStringLiteral("btnImportar"))->click();
    QCOMPARE(f.prompt.last(),
             QStringLiteral("Não há itens para importar. Abra uma planilha ou escolha um pregão "
                            "existente."));
    QCOMPARE(estado(f), antes);
  }

  // The mapping at the keyboard: the first list has the focus, a heading's first letters choose
  // its column, Tab goes down the lists, a required field left on "Nenhum" is named and takes
  // the focus.
  void mappingTypedAtTheKeyboard() {
    TestFixture f;
    PlanilhaEscrita w;
    const QStringList titulos = {"Descrição", "Qtde", "Un", "Item"};
    for (int c = 0; c < titulos.size(); ++c) w.valor(1, c + 1, titulos.at(c));
    w.valor(1, 6, 2026);  // a numeric heading, after an untitled column
    QTemporaryDir dir;
    QString erro;
    QVERIFY(w.salva(dir.filePath("m.xlsx"), &erro));
    auto planilha = PlanilhaLeitura::abre(dir.filePath("m.xlsx"), &erro);
    QVERIFY(planilha);
    TdlgImportaItemCampos dlg(f.prompt, ImportaItens::campos(), ImportaItens::colunas(*planilha));
    mostra(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Campos para Importação de Itens"));
    QCOMPARE(focado(dlg), QStringLiteral("cbxCampoCODIGOITEM"));
    const auto* lista = filho<QComboBox>(dlg, QStringLiteral("cbxCampoCODIGOITEM"));
    QCOMPARE(lista->count(), 7);
    QCOMPARE(lista->itemText(0), QStringLiteral("Nenhum"));
    QCOMPARE(lista->itemText(5), QStringLiteral("(coluna sem título) (E)"));
    QCOMPARE(lista->itemText(6), QStringLiteral("2026 (F)"));
    digita(dlg, QStringLiteral("It"));
    QCOMPARE(filho<QLabel>(dlg, QStringLiteral("lblCelulaCODIGOITEM"))->text(),
             QStringLiteral("D"));
    tecla(dlg, Qt::Key_Tab);
    QCOMPARE(focado(dlg), QStringLiteral("cbxCampoQUANTIDADE"));
    digita(dlg, QStringLiteral("Q"));
    alt(dlg, 'p');
    QCOMPARE(f.prompt.last(), QStringLiteral("O campo Unidade é obrigatório para a importação!!!"));
    QCOMPARE(focado(dlg), QStringLiteral("cbxCampoCODIGOUNIDADE"));
    QVERIFY(dlg.isVisible());
    digita(dlg, QStringLiteral("U"));
    alt(dlg, 'n');
    QCOMPARE(focado(dlg), QStringLiteral("cbxCampoNOMEBASICO"));
    digita(dlg, QStringLiteral("D"));
    alt(dlg, 'e');  // R$ Estimado, left on "Nenhum"
    QCOMPARE(focado(dlg), QStringLiteral("cbxCampoPRECOREFERENCIA"));
    for (int i = 0; i < 6; ++i) tecla(dlg, Qt::Key_Tab);
    QCOMPARE(focado(dlg), QStringLiteral("btnImportar"));
    tecla(dlg, Qt::Key_Tab);
    QCOMPARE(focado(dlg), QStringLiteral("btnFechar"));
    alt(dlg, 'p');
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QStringList letras;
    for (const CampoImportacao& c : dlg.campos()) letras << c.celula;
    QCOMPARE(letras, QStringList({"D", "B", "C", "A", "", "", "", "", "", ""}));
  }

  // The whole road at the keyboard from the pregão window: "Importar Item(ns)", the file, the
  // mapping, the work list edited in the grid and below it, the import, the item list shown
  // again; then the copy of another pregão with the box clear.
  void importTypedFromThePregaoWindow() {
    TestFixture f;
    semeia(f);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("itens.xlsx"));
    escreveItens(caminho);
    RecordSet& pregao = f.dm().cds(QStringLiteral("cdsPregao"));
    pregao.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
    pregao.setParam(QStringLiteral("P_CODIGOPREGAO"), 7);
    pregao.open();
    QStringList ordem;
    RoteiroDialogos roteiro;
    roteiro.instala(f.dm());
    // QCOMPARE returns from a void function: the checks of a step live in one.
    const auto passo = [](std::function<void(QDialog&)> verifica) {
      return [verifica](QDialog& d) {
        verifica(d);
        return d.result();
      };
    };
    roteiro.depois(passo([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Importação de Itens do Pregão"));
      QCOMPARE(filho<QLineEdit>(d, "edtNumeroPregao")->text(), QStringLiteral("0007/2026"));
      QCOMPARE(focado(d), QStringLiteral("btnAbrirArquivo"));
      tecla(d, Qt::Key_Space);  // the file, then the mapping (the next two steps)
      auto* grade = filho<QTableView>(d, "grdItens");
      QCOMPARE(QApplication::focusWidget(), grade);
      QCOMPARE(grade->model()->rowCount(), 3);
      QCOMPARE(filho<QLabel>(d, "lblItens")->text(), QStringLiteral("Ite&ns da importação: 3"));
      QCOMPARE(grade->model()->index(1, 4).data().toString(), QStringLiteral("25,900000"));
      // Second row, name column: typed over.
      tecla(d, Qt::Key_Down);
      for (int i = 0; i < 3; ++i) tecla(d, Qt::Key_Right);
      digita(d, QStringLiteral("P"));  // opens the cell's editor, which takes the rest
      digita(d, QStringLiteral("APEL SULFITE A4"));
      tecla(d, Qt::Key_Return);
      QApplication::processEvents();  // the editor is committed and closed in a queued call
      QCOMPARE(QApplication::focusWidget(), grade);
      QCOMPARE(filho<QLineEdit>(d, "edtNomeUnidade")->text(), QStringLiteral("12"));
      // Tab order below the grid.
      for (int i = 0; i < 8; ++i) {
        tecla(d, Qt::Key_Tab);
        ordem << focado(d);
      }
      alt(d, 'd');
      alt(d, 'p');
      digita(d, QStringLiteral("PAPEL BRANCO 75 G"));
      alt(d, 'u');
      redigita(d, QStringLiteral("RESMA"));
      alt(d, 'i');
    }));
    roteiro.depois(escolheArquivo(caminho));
    roteiro.depois([&](QDialog& d) {
      for (const char* inicio : {"It", "Q", "U", "D", "V"}) {
        digita(d, QString::fromLatin1(inicio));
        tecla(d, Qt::Key_Tab);
      }
      tecla(d, Qt::Key_Return);
      return d.result();
    });
    TdlgPregao janela(f.dm());
    mostra(janela);
    filho<QToolButton>(janela, "grpItens")->click();
    filho<QPushButton>(janela, "cmdImportarItens")->click();
    QCOMPARE(roteiro.abertos,
             QStringList({"dlgImportaItem", "dlgArquivoItens", "dlgImportaItemCampos"}));
    QCOMPARE(ordem,
             QStringList({"rdgMenorPreco", "memEspecificacao", "memObservacao", "chkItemComposto",
                          "edtNomeUnidade", "chkApenasAtualizar", "btnImportar", "btnFechar"}));
    QCOMPARE(f.prompt.last(), QStringLiteral("Os itens foram importados para o pregão!"));
    QSqlQuery q = f.db().exec(
        "SELECT NOMEBASICO, TIPOCOTACAO, ESPECIFICACAO, PRECOREFERENCIA FROM PREGAOITEM "
        "WHERE CODIGOPREGAO = 7 AND CODIGOITEM = 5");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("PAPEL SULFITE A4"));
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(2).toString(), QStringLiteral("PAPEL BRANCO 75 G"));
    QCOMPARE(q.value(3).toDouble(), 25.9);
    QCOMPARE(f.db().scalar("SELECT NOMEUNIDADE FROM UNIDADE WHERE CODIGOUNIDADE = '12'"),
             QVariant(QStringLiteral("RESMA")));
    // The item list of the window shows the imported items.
    QCOMPARE(f.dm().cds(QStringLiteral("cdsPregaoItem")).rowCount(), 4);

    // The copy: "Pregão Existente", the search, the box cleared, Enter on "Importar".
    roteiro.depois(passo([&](QDialog& d) {
      alt(d, 'x');
      QCOMPARE(focado(d), QStringLiteral("btnAbrirPregao"));
      tecla(d, Qt::Key_Space);
      QCOMPARE(filho<QLineEdit>(d, "edtProcessoOrigem")->text(), QStringLiteral("77/2026"));
      QCOMPARE(filho<QTableView>(d, "grdItens")->model()->rowCount(), 2);
      alt(d, 't');
      QVERIFY(!filho<QCheckBox>(d, "chkApenasAtualizar")->isChecked());
      alt(d, 'i');
    }));
    roteiro.depois([&](QDialog& d) {
      alt(d, 'p');  // search; the body's pregões, 2 first
      alt(d, 'c');
      return d.result();
    });
    filho<QPushButton>(janela, "cmdImportarItens")->click();
    QCOMPARE(itensDoPregao(f).mid(4),
             QStringList({"9 UN 4 7.25 ITEM 1", "10 UN 1 10 KIT ESCOLAR"}));
    pregao.close();
  }
};

QTEST_MAIN(TestImportaItem)
#include "tst_importaitem.moc"
