// Times the pregão reports on a pregão of 1,000 items with 10 bids each: (a) the winners-by-
// supplier spreadsheet, the program's export (with its progress window) against the same cells
// written with libxlsxwriter alone, and (b) the history report laid out and written to PDF.
#include <xlsxwriter.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "TestFixture.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/ui/TfrmAguarde.h"
#include "pregao/ExportaVencedores.h"
#include "pregao/RelatoriosDados.h"
#include "pregao/RelatoriosPregao.h"

namespace {
// 10 suppliers, each with a proposal and a bid on every item, give 10,000 proposals and 10,000
// bids for 1,000 items.
constexpr int kItems = 1000;
constexpr int kSuppliers = 10;  // each bids once on every item
constexpr int kRuns = 15;       // the spreadsheet: the best of these many runs
// The history report's PDF is timed over fewer runs, again keeping the fastest.
constexpr int kRunsHistorico = 3;

// Ten credentialed suppliers; every item has one session, a written proposal of each supplier
// and one bid of each, the lowest of which (a different supplier item by item) is the winner.
void seed(Database& db) {
  // One transaction covers the whole seed and is committed after the block.
  db.begin();
  db.exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', 'UN')"));
  db.exec(
      QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE, "
                     "CNPJCPF) VALUES (1, 'REPRESENTANTE', '11144477735')"));
  db.exec(
      QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, CODIGOSITUACAOPREGAO, "
                     "HORAPREGAO, NUMEROPREGAO, CODIGOEQUIPEAPOIO, OBJETO, CODIGOMODALIDADE) "
                     "VALUES (1, 1, 1, '09:00', '0001/2026', 1, 'OBJETO', 1)"));
  // The block's own variables are not parameters: run as it stands, not prepared.
  QSqlQuery bloco(db.sql());
  if (!bloco.exec(
          QStringLiteral(
              "EXECUTE BLOCK AS\n"
              "  DECLARE I INTEGER = 1;\n"
              "  DECLARE F INTEGER;\n"
              "  DECLARE W INTEGER;\n"
              "BEGIN\n"
              "  F = 1;\n"
              "  WHILE (F <= %1) DO BEGIN\n"
              "    INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA, CNPJCPF, "
              "ATIVO, MEEPP)\n"
              "      VALUES (:F, 'FORNECEDOR DE MATERIAIS ' || :F || ' LTDA', 'F' || :F, "
              "LPAD(:F, 14, '0'), 'S', 'N');\n"
              "    INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, CODIGOFORNECEDOR, "
              "CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO)\n"
              "      VALUES (1, 1, :F, 1, 'S', 'S');\n"
              "    F = F + 1;\n"
              "  END\n"
              "  WHILE (I <= %2) DO BEGIN\n"
              "    INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, "
              "CODIGOUNIDADE, PRECOREFERENCIA, PRECOFINAL, NOMEBASICO, SITUACAOITEM, "
              "ITEMCOMPOSTO, TIPOCOTACAO)\n"
              "      VALUES (1, 1, :I, 10 + MOD(:I, 7), 'UN', 120, 110, 'MATERIAL DE CONSUMO "
              "NUMERO ' || :I, 'AN', 'N', 1);\n"
              "    INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, CODIGOSESSAO, "
              "SITUACAOSESSAO, DATASESSAO, HORAINICIO) VALUES (1, 1, :I, :I, 'AN', '2026-03-02', "
              "'09:00');\n"
              "    W = MOD(:I, %1) + 1;\n"
              "    F = 1;\n"
              "    WHILE (F <= %1) DO BEGIN\n"
              "      INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, HORAPROPOSTA, "
              "CODIGOREPRESENTANTE, SITUACAOPROPOSTA, NOMEMARCA)\n"
              "        VALUES (1, 1, :I, :F, :F, 100 + :F, '2026-03-02', '09:00', 1, 1, 'MARCA ' "
              "|| :F);\n"
              "      INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
              "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, HORALANCE, VALORLANCE, "
              "CODIGOREPRESENTANTE, SITUACAOLANCE)\n"
              "        VALUES (1, 1, :I, 1, :F, :I, '2026-03-02', DATEADD(:F SECOND TO TIME "
              "'10:00'), IIF(:F = :W, 90, 100 + :F), 1, IIF(:F = :W, 'VC', 'LV'));\n"
              "      F = F + 1;\n"
              "    END\n"
              "    I = I + 1;\n"
              "  END\n"
              "END")
              .arg(kSuppliers)
              .arg(kItems)))
    qFatal("seed: %s", qPrintable(Database::errorText(bloco.lastError())));
  db.commit();
}

// The same cells as the export, written straight with libxlsxwriter: the heading row, each
// record with its type's format, the subtotal formulas after each supplier, the column widths.
void planilhaDireta(const RelatoriosDados::Linhas& linhas,
                    const QList<ExportaVencedores::Campo>& campos, const QString& caminho,
                    int decimais, int decimaisQtd) {
  using T = ExportaVencedores::Campo::Tipo;
  // The options start zeroed, with tmpdir pointed at the output's folder so libxlsxwriter's
  // temporary files go there. pasta holds those bytes for the whole function, past workbook_close.
  lxw_workbook_options opcoes{};
  const QByteArray pasta = QFile::encodeName(QFileInfo(caminho).absolutePath());
  opcoes.tmpdir = const_cast<char*>(pasta.constData());
  lxw_workbook* livro = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
  lxw_worksheet* folha = workbook_add_worksheet(livro, "Plan1");
  // Each call adds a new format. The font size is always set. The number mask is set only when
  // non-empty, through Planilha::mascaraArquivo. Solid fill and font colour are set only for valid
  // colours. rgb() carries an opaque alpha byte that the mask drops: 0xFF000000 becomes 0x000000.
  const auto formato = [&](const QString& mascara, bool negrito, const QColor& fundo,
                           const QColor& cor, double fonte) {
    lxw_format* f = workbook_add_format(livro);
    format_set_font_size(f, fonte);
    if (!mascara.isEmpty())
      format_set_num_format(f, Planilha::mascaraArquivo(mascara).toUtf8().constData());
    if (negrito) format_set_bold(f);
    if (fundo.isValid()) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, fundo.rgb() & 0xFFFFFF);
    }
    if (cor.isValid()) format_set_font_color(f, cor.rgb() & 0xFFFFFF);
    return f;
  };
  // The masks come from the export's own helpers, with the decimals main passes from the
  // configuration, so both files use the same number formats.
  const QString qtd = ExportaVencedores::mascaraQuantidade(decimaisQtd);
  const QString moeda = ExportaVencedores::mascaraMoeda(decimais);
  // Heading cells are 10 pt bold on palette colours 1 and 2, body cells 8 pt, and subtotals bold
  // in black on palette colour 35.
  lxw_format* titulo = formato({}, true, Planilha::corDoIndice(1), Planilha::corDoIndice(2), 10);
  lxw_format* simples = formato({}, false, {}, {}, 8);
  lxw_format* data = formato(QStringLiteral("dd/mm/yyyy"), false, {}, {}, 8);
  lxw_format* fQtd = formato(qtd, false, {}, {}, 8);
  lxw_format* fMoeda = formato(moeda, false, {}, {}, 8);
  lxw_format* sQtd = formato(qtd, true, Planilha::corDoIndice(35), Qt::black, 8);
  lxw_format* sMoeda = formato(moeda, true, Planilha::corDoIndice(35), Qt::black, 8);

  // Widths are counted in characters. Each starts from its heading's length and grows to the
  // longest value shown below it.
  QVector<int> largura(campos.size(), 0);
  for (int c = 0; c < campos.size(); ++c) {
    worksheet_write_string(folha, 0, c, campos[c].rotulo.toUtf8().constData(), titulo);
    largura[c] = campos[c].rotulo.size();
  }
  // The heading row is 17 points high; row 1 is the first data row.
  worksheet_set_row(folha, 0, 17, nullptr);
  // linha is the next 0-based row to write, and primeira is the first row of the current
  // supplier's block. somas holds that block's running totals per column.
  lxw_row_t linha = 1;
  lxw_row_t primeira = 1;
  QVector<double> somas(campos.size(), 0.0);
  const int n = linhas.size();
  for (int i = 0; i < n; ++i) {
    const QVariantMap& r = linhas[i];
    for (int c = 0; c < campos.size(); ++c) {
      const auto& campo = campos[c];
      const QVariant v = r.value(campo.nome);
      // A null value becomes a blank cell; it neither widens the column nor adds to the sum.
      if (v.isNull()) {
        worksheet_write_blank(folha, linha, c, simples);
        continue;
      }
      QString mostrado;
      switch (campo.tipo) {
        case T::Texto:
          // Time values are shown as hh:mm:ss, and anything else as its string.
          mostrado =
              v.typeId() == QMetaType::QTime ? v.toTime().toString("hh:mm:ss") : v.toString();
          worksheet_write_string(folha, linha, c, mostrado.toUtf8().constData(), simples);
          break;
        case T::Inteiro:
          mostrado = QString::number(v.toLongLong());
          worksheet_write_number(folha, linha, c, v.toLongLong(), simples);
          break;
        // Dates are written as date-time values at midnight with the dd/mm/yyyy format; their
        // width counts as 10 characters.
        case T::Data: {
          const QDate d = v.toDate();
          lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
          mostrado = d.toString("dd/MM/yyyy");
          worksheet_write_datetime(folha, linha, c, &dt, data);
          break;
        }
        // The width counts the value printed with two decimals, whatever the mask. The cell gets
        // the quantity or money format, and the value joins the block's sum.
        case T::Decimal:
          mostrado = QString::number(v.toDouble(), 'f', 2);
          worksheet_write_number(folha, linha, c, v.toDouble(),
                                 campo.mascaraQuantidade ? fQtd : fMoeda);
          somas[c] += v.toDouble();
          break;
      }
      largura[c] = qMax(largura[c], int(mostrado.size()));
    }
    ++linha;
    // A block ends at the last row or when the next row's supplier differs, so rows must come
    // grouped by supplier. Take a block in 0-based rows 1 to 100: linha is now 101, and the
    // formula summing 1-based rows 2 to 101 goes into row 101, with somas[c] as its cached result.
    if (i + 1 == n || linhas[i + 1].value("CODIGOFORNECEDOR") != r.value("CODIGOFORNECEDOR")) {
      for (int c = 0; c < campos.size(); ++c) {
        if (!campos[c].total) continue;
        const QString col = Planilha::coluna(c + 1);
        worksheet_write_formula_num(folha, linha, c,
                                    QStringLiteral("=SUM(%1%2:%1%3)")
                                        .arg(col)
                                        .arg(primeira + 1)
                                        .arg(linha)
                                        .toUtf8()
                                        .constData(),
                                    campos[c].mascaraQuantidade ? sQtd : sMoeda, somas[c]);
      }
      // One row holds the subtotal and one is left empty. The next block starts two rows on, at
      // 103 in the example above.
      linha += 2;
      primeira = linha;
      somas.fill(0.0);
    }
  }
  // Width is 1.1 times the character count plus 2, kept between 4 and 100: 20 characters give 24.
  for (int c = 0; c < campos.size(); ++c)
    worksheet_set_column(folha, c, c, qBound(4.0, largura[c] * 1.1 + 2, 100.0), nullptr);
  // workbook_close writes the file and frees the workbook; a failure aborts.
  if (workbook_close(livro) != LXW_NO_ERROR) qFatal("libxlsxwriter could not write");
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestFixture f;
  QElapsedTimer seeding;
  seeding.start();
  seed(f.db());
  std::printf("seeded %d items, %d proposals, %d bids in %.0f ms\n", kItems,
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA")).toInt(),
              f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE")).toInt(),
              seeding.nsecsElapsed() / 1e6);
  QTemporaryDir pasta;
  TmodVESTRA& dm = f.dm();
  // "a" or "b" as the argument times that part alone (for a profiler).
  const QString parte = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  double exportaMs = 0, diretoMs = 0;
  // Any argument other than "b", or none, runs part (a).
  if (parte != QStringLiteral("b")) {
    // (a) The winners by supplier: the same rows for both.
    const RelatoriosDados::Linhas linhas =
        RelatoriosDados::vencedoresPorFornecedor(f.db(), 1, 1, QStringLiteral("VC"));
    // Each item has exactly one 'VC' bid in the seed, so there must be one row per item.
    if (linhas.size() != kItems) qFatal("expected %d winners, got %d", kItems, int(linhas.size()));
    const QList<ExportaVencedores::Campo> campos = ExportaVencedores::camposPorFornecedor();
    TfrmAguarde aguarde;  // the program's own progress window, as the export shows it
    const QString doPrograma = pasta.filePath(QStringLiteral("programa.xlsx"));
    const QString direto = pasta.filePath(QStringLiteral("direto.xlsx"));
    // The three take turns, so that whatever else the machine does weighs on each alike; the
    // best run of each counts.
    const auto exporta = [&] {
      // Each run builds a new sheet and overwrites the same file.
      PlanilhaEscrita planilha(QStringLiteral("Plan1"));
      ExportaVencedores::preenche(planilha, dm, linhas, campos);
      QString erro;
      if (!planilha.salva(doPrograma, &erro)) qFatal("%s", qPrintable(erro));
    };
    double semJanelaMs = 1e12;
    exportaMs = diretoMs = 1e12;
    // Each round times, in this order, the export with the progress window, the export without it
    // and the direct writer.
    for (int i = 0; i < kRuns; ++i) {
      QElapsedTimer t;
      // The sink is set before the timer starts and cleared after the reading, so switching it is
      // not timed.
      dm.setProgressSink(&aguarde);
      t.start();
      exporta();
      exportaMs = qMin(exportaMs, t.nsecsElapsed() / 1e6);
      dm.setProgressSink(nullptr);
      t.restart();
      exporta();
      semJanelaMs = qMin(semJanelaMs, t.nsecsElapsed() / 1e6);
      t.restart();
      planilhaDireta(linhas, campos, direto, dm.config.DECIMAIS, dm.config.DECIMAIS_QTD);
      diretoMs = qMin(diretoMs, t.nsecsElapsed() / 1e6);
    }
    // The difference between this and exportaMs is the progress window's cost.
    std::printf("  export without the progress window: %.1f ms\n", semJanelaMs);
    std::printf(
        "winners by supplier to xlsx: %d rows, export %.1f ms (%lld bytes), libxlsxwriter alone "
        "%.1f ms (%lld bytes)\n",
        int(linhas.size()), exportaMs, QFileInfo(doPrograma).size(), diretoMs,
        QFileInfo(direto).size());
  }

  // Any argument other than "a", or none, runs part (b).
  if (parte != QStringLiteral("a")) {
    // (b) The history report: rows read, laid out, written to PDF.
    int paginas = 0;
    double leituraMs = 0, layoutMs = 0, pdfMs = 0;
    const QString pdf = pasta.filePath(QStringLiteral("historico.pdf"));
    double historicoMs = 1e12;
    // One timer runs across each report. The constructor counts as reading, the time until pages()
    // returns counts as layout, and writePdf counts as writing; each phase is the difference of
    // two cumulative readings.
    for (int i = 0; i < kRunsHistorico; ++i) {
      QElapsedTimer t;
      t.start();
      TrelPregaoHistorico rel(dm, 1, 1, 0);
      const double lidas = t.nsecsElapsed() / 1e6;
      paginas = rel.pages().size();
      const double dispostas = t.nsecsElapsed() / 1e6;
      if (!rel.writePdf(pdf)) qFatal("the history PDF was not written");
      const double total = t.nsecsElapsed() / 1e6;
      // The phase split is kept from the run with the lowest total, so the three phases add up to
      // the printed total.
      if (total < historicoMs) {
        historicoMs = total;
        leituraMs = lidas;
        layoutMs = dispostas - lidas;
        pdfMs = total - dispostas;
      }
    }
    std::printf(
        "history report: %d pages, rows read %.0f ms, laid out %.0f ms, PDF written %.0f ms "
        "(%lld bytes), total %.0f ms (goal under 3000 ms)\n",
        paginas, leituraMs, layoutMs, pdfMs, QFileInfo(pdf).size(), historicoMs);
  }
  // The ratio divides the export with the progress window, as the user sees it, by libxlsxwriter
  // alone. It is printed only when part (a) ran.
  if (parte != QStringLiteral("b")) std::printf("ratio: %.2f\n", exportaMs / diretoMs);
  return 0;
}
