/*
 * Builds the printable pregão reports from the rows that RelatoriosDados returns: winners per item
 * and per supplier, classification, price registration, pregões held, gain or loss per period,
 * credentialed suppliers and history. Each TrelPregaoPadrao subclass loads its rows in its
 * constructor into m_linhas and hands them to a TableReportSource. When prepare runs, it fills the
 * title, column header, groups, detail, aggregates and summary through monta. TrelPregaoFornecedor
 * and TrelPregaoHistorico instead build their whole layout in the constructor. The helpers in the
 * anonymous namespace lay columns out left to right from their widths, so a title row and a value
 * row built from the same column list line up. Gains and losses are shown by colour through
 * corGanhoPerda and by a filled mark.
 */
#include "pregao/RelatoriosPregao.h"

#include <QBrush>

#include "core/Clock.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/ReportContext.h"
#include "core/report/TableReportSource.h"
#include "core/ui/Formats.h"

using namespace RelatoriosDados;

namespace {
// Height of one text line, in the same units as the column widths and band heights below.
constexpr double kLinha = 4.5;
// Inset on each side of a cell, so a cell's text box is its width minus 2 × kPad and neighbouring
// texts never touch.
constexpr double kPad = 0.5;
// Colour of the horizontal rules under titles, above summaries and in page footers.
const QColor kNavy(0, 0, 128);
const QColor kVerdeClaro(128, 255, 128);  // 8454016 as the colour value of the palette

// Field names are written upper case, as the engine gives them, and converted from Latin-1 here.
QString campo(const char* nome) { return QString::fromLatin1(nome); }

// A null or non-numeric field reads as 0, so a row missing a price counts as neither gain nor
// loss.
double valor(const ReportContext& ctx, const char* nome) {
  return ctx.value(campo(nome)).toDouble();
}

QString numero(double v, const QString& mascara) { return Formats::number(v, mascara); }

// Two decimals, fixed, with the percent sign.
QString percentual(double v) {
  return Formats::number(v, QStringLiteral("0.00")) + QLatin1Char('%');
}

// A null date gives an empty string, so a missing date prints blank instead of as an invalid date.
QString dataTexto(const QVariant& v) { return v.isNull() ? QString() : Formats::date(v.toDate()); }

QString horaTexto(const QVariant& v) {
  // Seconds are dropped: 14:05:33 prints as "14:05".
  return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("hh:mm"));
}

QString zeros(const QVariant& v, int digitos) {
  // Left-pads the integer with zeros to the given width: 42 with 5 digits gives "00042". A longer
  // number is not cut.
  return QStringLiteral("%1").arg(v.toInt(), digitos, 10, QLatin1Char('0'));
}

// The gain or loss mark beside a difference: light green, red, or hatched black at 0.
QBrush marca(double v) {
  if (v > 0) return QBrush(kVerdeClaro, Qt::SolidPattern);
  if (v < 0) return QBrush(Qt::red, Qt::SolidPattern);
  // Exactly 0 is hatched rather than left empty, so a row with no difference still shows a mark.
  return QBrush(Qt::black, Qt::BDiagPattern);
}

// A 3 × 3 framed square, lowered by 0.75 so that it sits centred in a 4.5-high line. Its fill is
// chosen per row at print time from v.
ReportElement marcaDe(double x, double y, std::function<double(const ReportContext&)> v) {
  return ReportElement::frame({x, y + 0.75, 3, 3}, Qt::black, 0.1)
      .setFillRule([v](const ReportContext& ctx) { return marca(v(ctx)); });
}

std::function<QColor(const ReportContext&)> regraCor(
    std::function<double(const ReportContext&)> v) {
  // The text colour and the mark are driven by the same value function, so they always agree in
  // sign.
  return [v](const ReportContext& ctx) { return corGanhoPerda(v(ctx)); };
}

// One column of a table. titulos and linha both walk the list in order and add up largura to get
// each x, so the same list must be passed to both for the titles to sit over their values.
struct Coluna {
  QString titulo;
  double largura;
  // Called per row to produce the cell's text.
  ReportElement::TextFunction texto;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  // Left empty when the column has a fixed colour; linha only installs a colour rule when this is
  // set.
  std::function<QColor(const ReportContext&)> cor = {};
};

ReportElement::TextFunction de(const char* nome, QString mascara = {}) {
  // The field name and mask are captured by value, so the function outlives the call. An empty
  // mask leaves formatting to ctx.text.
  return [f = campo(nome), mascara](const ReportContext& ctx) { return ctx.text(f, mascara); };
}

// Column titles at y, bold, with a rule under them; returns the height used.
double titulos(ReportBand& band, const QList<Coluna>& colunas, double y, double width) {
  // x is the left edge of the current column; titles use the same kPad inset as the values in
  // linha.
  double x = 0;
  for (const Coluna& c : colunas) {
    band.add(ReportElement::label({x + kPad, y, c.largura - 2 * kPad, kLinha}, c.titulo)
                 .setBold()
                 .setAlignment(c.alinhamento));
    x += c.largura;
  }
  // The rule sits 0.3 below the title line, and the returned height of kLinha + 0.8 leaves room
  // for it under the text.
  band.add(ReportElement::line({0, y + kLinha + 0.3}, {width, y + kLinha + 0.3}, kNavy, 0.3));
  return kLinha + 0.8;
}

// Adds one computed cell per column, in list order. Callers rely on that order when they pick an
// element by index.
void linha(ReportBand& band, const QList<Coluna>& colunas, double y = 0) {
  double x = 0;
  for (const Coluna& c : colunas) {
    ReportElement e = ReportElement::computed({x + kPad, y, c.largura - 2 * kPad, kLinha}, c.texto)
                          .setAlignment(c.alinhamento);
    if (c.cor) e.setColorRule(c.cor);
    band.add(e);
    x += c.largura;
  }
  // The band height only grows: with y = 2 it becomes at least 6.5, and a taller height set
  // earlier is kept.
  band.height = qMax(band.height, y + kLinha);
}

ReportAggregate soma(const QString& nome, const char* f) {
  // Sums the named field over the rows; the aggregate is read back by name through agregado.
  return {nome, ReportAggregate::Kind::Sum, campo(f), {}};
}

// A sum over the rows where the condition field is greater than 0.
ReportAggregate somaSe(const QString& nome, const char* f, const char* condicao) {
  // With no field name, the value comes from the function. Rows whose condition field is not
  // positive return a null QVariant instead of their value.
  return {nome, ReportAggregate::Kind::Sum, QString(),
          [f = campo(f), c = campo(condicao)](const ReportContext& ctx) -> QVariant {
            if (ctx.value(c).toDouble() > 0) return ctx.value(f).toDouble();
            return QVariant();
          }};
}

ReportAggregate contagem(const QString& nome) {
  // Counts rows; no field or function is needed.
  return {nome, ReportAggregate::Kind::Count, QString(), {}};
}

// Reads an aggregate by name as a number, with the value it has when the element prints.
double agregado(const ReportContext& ctx, const char* nome) {
  return ctx.aggregate(campo(nome)).toDouble();
}

ReportElement rotulo(double x, double y, double w, const QString& t, bool negrito = true) {
  return ReportElement::label({x, y, w, kLinha}, t).setBold(negrito);
}

// A 7-high page footer: a rule at 1, then the page number centred below it.
ReportBand rodapePagina(double width) {
  ReportBand band;
  band.height = 7;
  band.add(ReportElement::line({0, 1}, {width, 1}, kNavy, 0.5));
  band.add(ReportElement::computed({0, 2, width, kLinha}, [](const ReportContext& ctx) {
             return QStringLiteral("Página: %1").arg(ctx.pageNumber());
           }).setAlignment(Qt::AlignHCenter));
  return band;
}

// The body name comes from the login data, not from the pregão's row.
QString nomeOrgao(TmodVESTRA& dm) { return dm.login.nomeOrgao; }

// Printed under the summaries to explain the columns and totals marked "*". Their difference
// counts only rows whose final or reference price is positive (see somaSe).
const QString kNota = QStringLiteral("* Considerado quando há preço final ou estimado");
}  // namespace

// --- standard layouts ----------------------------------------------------------------------

TrelPregaoPadrao::TrelPregaoPadrao(const QString& titulo, Linhas linhas)
    : TrelPadrao(titulo), m_linhas(std::move(linhas)) {
  // m_linhas is filled by the initializer before this body runs, so the source is built over the
  // loaded rows.
  setSource(std::make_unique<TableReportSource>(m_linhas));
}

// The base preparation runs first, and monta builds on what it leaves. acrescentaTitulo, for
// instance, starts below layout.title.height.
void TrelPregaoPadrao::prepare(ReportLayout& layout) {
  TrelPadrao::prepare(layout);
  monta(layout, layout.page.contentWidth());
}

void TrelPregaoPadrao::acrescentaTitulo(ReportLayout& layout,
                                        const QList<QPair<QString, QString>>& pares, double width) {
  // Pairs go two per line, each taking half the width: a 28-wide bold label, then the value
  // wrapped in the rest of that half, less 2. y advances after each second pair and after the last
  // one, so 7 pairs take 4 lines (after pairs 1, 3, 5 and 6). The rule goes at y + 1 and the title
  // ends at y + 2.
  double y = layout.title.height;
  const double metade = width / 2;
  for (int i = 0; i < pares.size(); ++i) {
    const double x = (i % 2) * metade;
    layout.title.add(rotulo(x, y, 28, pares.at(i).first));
    layout.title.add(
        ReportElement::label({x + 28, y, metade - 30, kLinha}, pares.at(i).second).setWordWrap());
    if (i % 2 == 1 || i == pares.size() - 1) y += kLinha;
  }
  layout.title.add(ReportElement::line({0, y + 1}, {width, y + 1}, kNavy, 0.3));
  layout.title.height = y + 2;
}

// --- winners per item ------------------------------------------------------------------------

TrelPregaoAdjudicado::TrelPregaoAdjudicado(TmodVESTRA& dm, int orgao, int pregao,
                                           const QString& situacao)
    : TrelPregaoPadrao(QStringLiteral("Fornecedores Vencedores/Adjudicados por Item"),
                       vencedoresPorItem(dm.db(), orgao, pregao, situacao)),
      m_pregao(RelatoriosDados::pregao(dm.db(), orgao, pregao)),
      m_moeda(mascaraMoeda(dm)) {
  // Landscape, to fit the ten columns.
  pageSetup().orientation = QPageLayout::Landscape;
}

void TrelPregaoAdjudicado::monta(ReportLayout& layout, double width) {
  const QVariantMap& p = m_pregao;
  acrescentaTitulo(layout,
                   {{QStringLiteral("Código:"), p.value(campo("CODIGOPREGAO")).toString()},
                    {QStringLiteral("Nº Pregão:"), p.value(campo("NUMEROPREGAO")).toString()},
                    {QStringLiteral("Objeto:"), p.value(campo("OBJETO")).toString()},
                    {QStringLiteral("Nº Processo:"), p.value(campo("NUMEROPROCESSO")).toString()},
                    {QStringLiteral("Data / Hora:"), dataTexto(p.value(campo("DATAPREGAO"))) +
                                                         QStringLiteral(" ") +
                                                         horaTexto(p.value(campo("HORAPREGAO")))},
                    {QStringLiteral("Situação:"), p.value(campo("NOMESITUACAOPREGAO")).toString()},
                    {QStringLiteral("Pregoeiro:"), p.value(campo("NOMEEQUIPEAPOIO")).toString()}},
                   width);
  const QString moeda = m_moeda;
  // The row's difference against the final price; the colour rules and the ▲/▼ marks all read it.
  auto dif = [](const ReportContext& c) { return valor(c, "DIFERENCA"); };
  // The widths add up to 267, so the marks placed at x 267.5 sit just to the right of the "(%)"
  // column.
  const QList<Coluna> colunas = {
      {QStringLiteral("Item"), 12, de("CODIGOITEM"), Qt::AlignRight},
      {QStringLiteral("Nome Básico"), 55, de("NOMEBASICO")},
      {QStringLiteral("Fornecedor / Vencedor"), 55, de("RAZAOSOCIAL")},
      {QStringLiteral("Situação"), 18, de("NOMESITUACAOLANCE")},
      {QStringLiteral("Data Lance"), 17,
       [](const ReportContext& c) { return dataTexto(c.value(campo("DATALANCE"))); }},
      {QStringLiteral("Hora Lance"), 14,
       [](const ReportContext& c) { return horaTexto(c.value(campo("HORALANCE"))); }},
      {QStringLiteral("Valor Lance"), 26, de("VALORLANCE", moeda), Qt::AlignRight},
      {QStringLiteral("Estimado"), 26, de("PRECOFINAL", moeda), Qt::AlignRight},
      {QStringLiteral("Diferença"), 26, de("DIFERENCA", moeda), Qt::AlignRight, regraCor(dif)},
      {QStringLiteral("(%)"), 18,
       [](const ReportContext& c) { return percentual(valor(c, "DIFERENCA_PERC")); },
       Qt::AlignRight, regraCor(dif)}};
  // The column header is replaced, not appended to. Titles start at 0.5 and there is a 0.5 gap
  // below them.
  layout.columnHeader = ReportBand();
  layout.columnHeader.height = titulos(layout.columnHeader, colunas, 0.5, width) + 0.5;
  // The detail band is cleared before linha adds the cells, so it holds only these columns plus
  // the two marks.
  layout.detail = ReportBand();
  linha(layout.detail, colunas);
  // The gain or loss mark beside the difference; none at 0.
  layout.detail.add(ReportElement::label({267.5, 0, 4, kLinha}, QStringLiteral("▲"))
                        .setColor(corGanhoPerda(1))
                        .setPrintIf([dif](const ReportContext& c) { return dif(c) > 0; }));
  // Exactly one of ▲ (gain) and ▼ (loss) prints per row, and neither prints at 0. Both use the
  // colours corGanhoPerda gives for +1 and -1.
  layout.detail.add(ReportElement::label({267.5, 0, 4, kLinha}, QStringLiteral("▼"))
                        .setColor(corGanhoPerda(-1))
                        .setPrintIf([dif](const ReportContext& c) { return dif(c) < 0; }));

  // LANCES and ESTIMADO sum every row. RUN_FINAL and RUN_LANCE sum only rows with a positive
  // PRECOFINAL, so an item without a final price does not distort the difference. For example,
  // with rows (bid 90, final 100) and (bid 50, final 0): LANCES 140, ESTIMADO 100, RUN_FINAL 100,
  // RUN_LANCE 90, difference 10, share 10%.
  layout.aggregates = {contagem(QStringLiteral("ITENS")),
                       soma(QStringLiteral("LANCES"), "VALORLANCE"),
                       soma(QStringLiteral("ESTIMADO"), "PRECOFINAL"),
                       somaSe(QStringLiteral("RUN_FINAL"), "PRECOFINAL", "PRECOFINAL"),
                       somaSe(QStringLiteral("RUN_LANCE"), "VALORLANCE", "PRECOFINAL")};
  // Returns 0 when no row had a final price, which also keeps perc from dividing by zero.
  auto diferenca = [](const ReportContext& c) {
    const double final = agregado(c, "RUN_FINAL");
    return final > 0 ? final - agregado(c, "RUN_LANCE") : 0.0;
  };
  auto perc = [diferenca](const ReportContext& c) {
    const double final = agregado(c, "RUN_FINAL");
    // Share of the difference in the summed final prices, in percent; 0 when there is nothing to
    // divide by.
    return final > 0 ? diferenca(c) * 100 / final : 0.0;
  };
  ReportBand& s = layout.summary;
  s = ReportBand();
  s.add(ReportElement::line({0, 0.5}, {width, 0.5}, kNavy, 0.3));
  // Left edge of the label block: labels are 70 wide and their values sit in the 40 after them.
  const double xr = 120;
  s.add(rotulo(xr, 1.5, 70, QStringLiteral("Itens:")));
  s.add(ReportElement::total({xr + 70, 1.5, 40, kLinha}, QStringLiteral("ITENS"))
            .setAlignment(Qt::AlignRight));
  s.add(rotulo(xr, 6, 70, QStringLiteral("Valor total lances:")));
  s.add(ReportElement::total({xr + 70, 6, 40, kLinha}, QStringLiteral("LANCES"), moeda)
            .setAlignment(Qt::AlignRight));
  s.add(rotulo(xr, 10.5, 70, QStringLiteral("Valor total estimado:")));
  s.add(ReportElement::total({xr + 70, 10.5, 40, kLinha}, QStringLiteral("ESTIMADO"), moeda)
            .setAlignment(Qt::AlignRight));
  s.add(rotulo(xr, 15, 70, QStringLiteral("Diferença estimado/lançado*:")));
  s.add(ReportElement::computed(
            {xr + 70, 15, 40, kLinha},
            [diferenca](const ReportContext& c) { return Formats::number(diferenca(c), 2); })
            .setAlignment(Qt::AlignRight)
            .setColorRule(regraCor(diferenca)));
  s.add(rotulo(xr, 19.5, 70, QStringLiteral("(%) Diferença estimado/lançado*:")));
  // The share is coloured by the difference rather than by itself. Both have the same sign
  // whenever RUN_FINAL is positive.
  s.add(ReportElement::computed(
            {xr + 70, 19.5, 40, kLinha},
            [perc](const ReportContext& c) { return Formats::number(perc(c), 2); })
            .setAlignment(Qt::AlignRight)
            .setColorRule(regraCor(diferenca)));
  // The note sits below the last total; the band height of 30 covers it.
  s.add(ReportElement::label({0, 25, width, kLinha}, kNota).setFontSize(7));
  s.height = 30;
}

// --- winners per supplier -----------------------------------------------------------------

TrelPregaoAdjudicadoFornec::TrelPregaoAdjudicadoFornec(TmodVESTRA& dm, int orgao, int pregao,
                                                       const QString& situacao)
    : TrelPregaoPadrao(QStringLiteral("Itens Vencidos por Fornecedores"),
                       vencedoresPorFornecedor(dm.db(), orgao, pregao, situacao)),
      m_pregao(RelatoriosDados::pregao(dm.db(), orgao, pregao)),
      m_moeda(mascaraMoeda(dm)),
      m_quantidade(mascaraQuantidade(dm)) {
  // Landscape, to fit the twelve columns.
  pageSetup().orientation = QPageLayout::Landscape;
}

void TrelPregaoAdjudicadoFornec::monta(ReportLayout& layout, double width) {
  const QVariantMap& p = m_pregao;
  acrescentaTitulo(layout,
                   {{QStringLiteral("Código:"), p.value(campo("CODIGOPREGAO")).toString()},
                    {QStringLiteral("Nº Pregão:"), p.value(campo("NUMEROPREGAO")).toString()},
                    {QStringLiteral("Objeto:"), p.value(campo("OBJETO")).toString()},
                    {QStringLiteral("Nº Processo:"), p.value(campo("NUMEROPROCESSO")).toString()},
                    {QStringLiteral("Data / Hora:"), dataTexto(p.value(campo("DATAPREGAO"))) +
                                                         QStringLiteral(" ") +
                                                         horaTexto(p.value(campo("HORAPREGAO")))},
                    {QStringLiteral("Situação:"), p.value(campo("NOMESITUACAOPREGAO")).toString()},
                    {QStringLiteral("Pregoeiro:"), p.value(campo("NOMEEQUIPEAPOIO")).toString()}},
                   width);
  const QString moeda = m_moeda, qtd = m_quantidade;
  auto dif = [](const ReportContext& c) { return valor(c, "DIFERENCA"); };
  // The widths add up to 255, which total below computes for placing the mark.
  const QList<Coluna> colunas = {
      {QStringLiteral("Item"), 11, de("CODIGOITEM"), Qt::AlignRight},
      {QStringLiteral("Nome Básico"), 50, de("NOMEBASICO")},
      {QStringLiteral("Situação"), 17, de("NOMESITUACAOLANCE")},
      {QStringLiteral("Data Lance"), 17,
       [](const ReportContext& c) { return dataTexto(c.value(campo("DATALANCE"))); }},
      {QStringLiteral("Hora Lance"), 13,
       [](const ReportContext& c) { return horaTexto(c.value(campo("HORALANCE"))); }},
      {QStringLiteral("Quantidade"), 21, de("QUANTIDADE", qtd), Qt::AlignRight},
      {QStringLiteral("Lance"), 21, de("VALORLANCE", moeda), Qt::AlignRight},
      {QStringLiteral("Lance (total)"), 23, de("VALORLANCE_TOTAL", moeda), Qt::AlignRight},
      {QStringLiteral("Estimado"), 21, de("PRECOREFERENCIA", moeda), Qt::AlignRight},
      {QStringLiteral("Estimado (total)"), 23, de("PRECOREF_TOTAL", moeda), Qt::AlignRight},
      {QStringLiteral("Diferença *"), 23, de("DIFERENCA", moeda), Qt::AlignRight, regraCor(dif)},
      {QStringLiteral("(%) *"), 15,
       [](const ReportContext& c) { return percentual(valor(c, "DIFERENCA_PERC")); },
       Qt::AlignRight, regraCor(dif)}};
  // total is the table width, so the marks in the detail row and in both total rows go 1 unit
  // right of the last column.
  double total = 0;
  for (const Coluna& c : colunas) total += c.largura;

  // One group per supplier. The rows come ordered by CNPJ, supplier code and item, so each
  // supplier's rows are contiguous. The header shows the company name over 60% of the width, the
  // CNPJ over the rest, and the column titles below at 6.5.
  ReportGroup g;
  g.field = campo("CODIGOFORNECEDOR");
  g.header.add(
      ReportElement::dbText({0, 1, width * 0.6, 5}, campo("RAZAOSOCIAL")).setFontSize(9).setBold());
  g.header.add(ReportElement::computed({width * 0.6, 1, width * 0.4, 5},
                                       [](const ReportContext& c) {
                                         return QStringLiteral("CNPJ: ") + c.text(campo("CNPJCPF"));
                                       })
                   .setFontSize(9)
                   .setBold());
  // Header height is the 6.5 above the titles plus what titulos used.
  g.header.height = 6.5 + titulos(g.header, colunas, 6.5, width);
  layout.detail = ReportBand();
  linha(layout.detail, colunas);
  layout.detail.add(marcaDe(total + 1, 0, dif));

  // As in the per-item report, RUN_REF and RUN_LANCE include only rows with a positive
  // PRECOREFERENCIA. They sum unit prices, not the *_TOTAL fields.
  layout.aggregates = {contagem(QStringLiteral("ITENS")),
                       soma(QStringLiteral("QTD"), "QUANTIDADE"),
                       soma(QStringLiteral("LANCE"), "VALORLANCE"),
                       soma(QStringLiteral("LANCE_T"), "VALORLANCE_TOTAL"),
                       soma(QStringLiteral("REF"), "PRECOREFERENCIA"),
                       soma(QStringLiteral("REF_T"), "PRECOREF_TOTAL"),
                       somaSe(QStringLiteral("RUN_REF"), "PRECOREFERENCIA", "PRECOREFERENCIA"),
                       somaSe(QStringLiteral("RUN_LANCE"), "VALORLANCE", "PRECOREFERENCIA")};
  auto diferenca = [](const ReportContext& c) {
    const double ref = agregado(c, "RUN_REF");
    return ref > 0 ? ref - agregado(c, "RUN_LANCE") : 0.0;
  };
  auto perc = [diferenca](const ReportContext& c) {
    const double ref = agregado(c, "RUN_REF");
    return ref > 0 ? diferenca(c) * 100 / ref : 0.0;
  };
  // The totals under the columns: count, quantity, the four money sums, difference and share.
  auto totais = [&](ReportBand& band, const QString& titulo) {
    band.add(ReportElement::line({0, 0.5}, {width, 0.5}, kNavy, 0.3));
    band.add(rotulo(0, 1, 95, titulo));
    // The count is right-aligned so it ends at 108, the left edge of the Quantidade column.
    band.add(ReportElement::total({95, 1, 13, kLinha}, QStringLiteral("ITENS"))
                 .setBold()
                 .setAlignment(Qt::AlignRight));
    // 11 + 50 + 17 + 17 + 13 = 108, the width of the first five columns. The five sums therefore
    // fall under Quantidade, Lance, Lance (total), Estimado and Estimado (total).
    double x = 11 + 50 + 17 + 17 + 13;
    const QList<QPair<QString, QPair<double, QString>>> somas = {
        {QStringLiteral("QTD"), {21, qtd}},
        {QStringLiteral("LANCE"), {21, moeda}},
        {QStringLiteral("LANCE_T"), {23, moeda}},
        {QStringLiteral("REF"), {21, moeda}},
        {QStringLiteral("REF_T"), {23, moeda}}};
    for (const auto& [nome, f] : somas) {
      band.add(ReportElement::total({x + kPad, 1, f.first - 2 * kPad, kLinha}, nome, f.second)
                   .setBold()
                   .setAlignment(Qt::AlignRight));
      x += f.first;
    }
    // Under the "Diferença *" column; blank unless some counted row had a positive reference
    // price. It is coloured by the share's sign.
    band.add(ReportElement::computed(
                 {x + kPad, 1, 23 - 2 * kPad, kLinha},
                 [diferenca](const ReportContext& c) { return Formats::number(diferenca(c), 2); })
                 .setBold()
                 .setAlignment(Qt::AlignRight)
                 .setColorRule(regraCor(perc))
                 .setPrintIf([](const ReportContext& c) { return agregado(c, "RUN_REF") > 0; }));
    x += 23;
    // Under the "(%) *" column, with the same print condition as the difference.
    band.add(ReportElement::computed({x + kPad, 1, 15 - 2 * kPad, kLinha},
                                     [perc](const ReportContext& c) { return percentual(perc(c)); })
                 .setBold()
                 .setAlignment(Qt::AlignRight)
                 .setColorRule(regraCor(perc))
                 .setPrintIf([](const ReportContext& c) { return agregado(c, "RUN_REF") > 0; }));
    // The mark sits at the same x as in the detail rows, lowered by 1 because this band's text
    // starts at 1.
    band.add(marcaDe(total + 1, 1, perc));
    band.height = 7;
  };
  // The footer closes each supplier's group; the summary repeats the same totals once, after all
  // the rows.
  totais(g.footer, QStringLiteral("Total de Itens vencidos pelo fornecedor:"));
  layout.groups = {g};
  layout.summary = ReportBand();
  totais(layout.summary, QStringLiteral("Total de Itens na licitação"));
  // The note goes below the totals row, which is 7 high.
  layout.summary.add(ReportElement::label({0, 7, width, kLinha}, kNota).setFontSize(7));
  layout.summary.height = 12;
}

// --- classification per item -------------------------------------------------------------

TrelPregaoClassificacao::TrelPregaoClassificacao(TmodVESTRA& dm, int orgao, int pregao)
    : TrelPregaoPadrao(QStringLiteral("Classificação de Fornecedores por Melhor Lance"),
                       classificacao(dm.db(), orgao, pregao)),
      m_moeda(mascaraMoeda(dm)) {
  // Landscape, to fit the supplier columns.
  pageSetup().orientation = QPageLayout::Landscape;
}

void TrelPregaoClassificacao::monta(ReportLayout& layout, double width) {
  const QString moeda = m_moeda;
  // Item fields, shown once per item in the group header: widths 15 + 150 + 20 + 40 = 225.
  const QList<Coluna> item = {
      {QStringLiteral("Item:"), 15, de("CODIGOITEM"), Qt::AlignRight},
      {QStringLiteral("Nome básico do item"), 150, de("NOMEBASICO")},
      {QStringLiteral("UN:"), 20, de("CODIGOUNIDADE")},
      {QStringLiteral("Estimado/Preço Final"), 40, de("PRECOFINAL", moeda), Qt::AlignRight}};
  auto dif = [](const ReportContext& c) { return valor(c, "DIFERENCA"); };
  // One detail row per supplier of the item, widths adding up to 266. Both unlabelled columns
  // carry the name belonging to the code column before them.
  const QList<Coluna> classificacao = {
      {QStringLiteral("Fornecedor"), 15, de("CODIGOFORNECEDOR"), Qt::AlignRight},
      {QString(), 70, de("RAZAOSOCIAL")},
      {QStringLiteral("Representante"), 15, de("CODIGOREPRESENTANTE"), Qt::AlignRight},
      {QString(), 60, de("NOMEREPRESENTANTE")},
      {QStringLiteral("Melhor Lance"), 30, de("MELHORLANCE", moeda), Qt::AlignRight, regraCor(dif)},
      {QStringLiteral("Diferença / Estimado"), 32, de("DIFERENCA", moeda), Qt::AlignRight,
       regraCor(dif)},
      {QStringLiteral("(%)  Ganho"), 22,
       [dif](const ReportContext& c) {
         // The gain column fills only when the difference is positive. The loss column fills only
         // when it is negative, and shows the absolute share: -7.5 prints as 7.50% under "Perda".
         // At 0 both stay blank.
         return dif(c) > 0 ? percentual(valor(c, "DIFERENCA_PERC")) : QString();
       },
       Qt::AlignRight, regraCor(dif)},
      {QStringLiteral("(%)  Perda"), 22,
       [dif](const ReportContext& c) {
         return dif(c) < 0 ? percentual(qAbs(valor(c, "DIFERENCA_PERC"))) : QString();
       },
       Qt::AlignRight, regraCor(dif)}};
  // Grouped by item, since the rows list each item's suppliers together, best bid first.
  ReportGroup g;
  g.field = campo("CODIGOITEM");
  // The header stacks the item titles at 1, then the item's values, then the supplier titles. y
  // tracks the next free line.
  double y = 1 + titulos(g.header, item, 1, width);
  ReportBand valores;
  linha(valores, item);
  // linha is run into a scratch band only to get positioned value cells. Each copy is moved down
  // by y and made bold, so the item's values print once per group instead of on every supplier
  // row.
  for (ReportElement e : valores.elements) {
    e.rect.translate(0, y);
    g.header.add(e.setBold());
  }
  // One value line plus a gap of 1 before the supplier titles.
  y += kLinha + 1;
  y += titulos(g.header, classificacao, y, width);
  g.header.height = y;
  layout.groups = {g};
  layout.detail = ReportBand();
  linha(layout.detail, classificacao);
  // A fixed x of 273, to the right of the 266-wide supplier columns.
  layout.detail.add(marcaDe(277 - 4, 0, dif));
}

// --- price registration ---------------------------------------------------------------------

TrelPregaoSRP::TrelPregaoSRP(TmodVESTRA& dm, int orgao, int pregao)
    : TrelPregaoPadrao(
          QStringLiteral("RELATÓRIO DE CLASSIFICAÇÃO PARA SISTEMA DE REGISTRO DE PREÇO"),
          registroPrecos(dm.db(), orgao, pregao)),
      m_pregao(RelatoriosDados::pregao(dm.db(), orgao, pregao)),
      m_quantidade(mascaraQuantidade(dm)) {
  // This report prints without the logo.
  setShowLogo(false);
}

void TrelPregaoSRP::monta(ReportLayout& layout, double width) {
  const QVariantMap& p = m_pregao;
  // The pregão lines start below whatever title the base preparation left.
  double y = layout.title.height;
  const QList<QPair<QString, QString>> linhas = {
      {QStringLiteral("Pregão Nº:"), p.value(campo("NUMEROPREGAO")).toString()},
      {QStringLiteral("Processo:"), p.value(campo("NUMEROPROCESSO")).toString()},
      {QStringLiteral("Objeto:"), p.value(campo("OBJETO")).toString()}};
  // Each line has a 25-wide bold label and a value wrapped in the rest of the width.
  for (const auto& [t, v] : linhas) {
    layout.title.add(rotulo(0, y, 25, t));
    layout.title.add(ReportElement::label({25, y, width - 25, kLinha}, v).setWordWrap());
    y += kLinha;
  }
  layout.title.height = y + 2;
  const QString qtd = m_quantidade;
  const QList<Coluna> item = {
      {QStringLiteral("ITEM"), 15, de("CODIGOITEM"), Qt::AlignRight},
      {QStringLiteral("UND"), 20, de("CODIGOUNIDADE")},
      {QStringLiteral("QUANTIDADE"), 35, de("QUANTIDADE", qtd), Qt::AlignRight},
      {QStringLiteral("NOME BÁSICO"), 120, de("NOMEBASICO")}};
  // The best bid uses a fixed three-decimal mask, not the configured money mask.
  const QList<Coluna> fornecedores = {
      {QStringLiteral("CÓD"), 15, de("CODIGOFORNECEDOR"), Qt::AlignRight},
      {QStringLiteral("RAZÃO SOCIAL"), 85, de("RAZAOSOCIAL")},
      {QStringLiteral("MARCA"), 55, de("NOMEMARCA")},
      {QStringLiteral("MELHOR LANCE"), 35, de("VALORMINIMO", QStringLiteral("#,##0.000")),
       Qt::AlignRight}};
  // Grouped by item. The header holds the item titles, the item's values in bold, a "FORNECEDORES"
  // label and then the supplier titles.
  ReportGroup g;
  g.field = campo("CODIGOITEM");
  double h = 1 + titulos(g.header, item, 1, width);
  ReportBand valores;
  linha(valores, item);
  // Same technique as in the classification report: value cells are built in a scratch band, moved
  // down by h and added to the group header.
  for (ReportElement e : valores.elements) {
    e.rect.translate(0, h);
    g.header.add(e.setBold());
  }
  h += kLinha + 1;
  g.header.add(rotulo(0, h, 60, QStringLiteral("FORNECEDORES")));
  h += kLinha;
  h += titulos(g.header, fornecedores, h, width);
  g.header.height = h;
  layout.groups = {g};
  layout.detail = ReportBand();
  linha(layout.detail, fornecedores);
}

// --- pregões held ---------------------------------------------------------------------------

TrelPregao::TrelPregao(TmodVESTRA& dm)
    : TrelPregaoPadrao(QStringLiteral("Pregões Realizados"), pregoesRealizados(dm.db())) {
  // Landscape: the seven columns add up to 277.
  pageSetup().orientation = QPageLayout::Landscape;
}

void TrelPregao::monta(ReportLayout& layout, double width) {
  const QList<Coluna> colunas = {{QStringLiteral("Cód."), 12, de("CODIGOPREGAO"), Qt::AlignRight},
                                 {QStringLiteral("Objeto"), 95, de("OBJETO")},
                                 {QStringLiteral("Data/Hora"), 30,
                                  [](const ReportContext& c) {
                                    return dataTexto(c.value(campo("DATAPREGAO"))) +
                                           QStringLiteral(" - ") +
                                           horaTexto(c.value(campo("HORAPREGAO")));
                                  }},
                                 {QStringLiteral("Número"), 22, de("NUMEROPREGAO")},
                                 {QStringLiteral("Processo"), 25, de("NUMEROPROCESSO")},
                                 {QStringLiteral("Pregoeiro"), 55, de("NOMEEQUIPEAPOIO")},
                                 {QStringLiteral("Situação"), 38, de("NOMESITUACAOPREGAO")}};
  ReportGroup g;
  // Grouped by body, since pregoesRealizados orders by body and code. The header shows the body's
  // name, its secretariat and the column titles at 11.
  g.field = campo("CODIGOORGAO");
  g.header.add(
      ReportElement::dbText({0, 1, width, 5}, campo("NOMEORGAO")).setFontSize(10).setBold());
  g.header.add(ReportElement::dbText({0, 6, width, kLinha}, campo("NOMESECRETARIA")).setBold());
  g.header.height = 11 + titulos(g.header, colunas, 11, width);
  layout.groups = {g};
  layout.detail = ReportBand();
  // The second cell is the Objeto column, because linha adds one element per column in order.
  // Reordering the columns or adding an element to the detail first would change which cell the
  // next statement alters.
  linha(layout.detail, colunas);
  // The object may be long: it wraps and the line grows.
  layout.detail.elements[1].setWordWrap().setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// --- gain or loss per period ---------------------------------------------------------------

TrelPregaoGanhoPeriodo::TrelPregaoGanhoPeriodo(TmodVESTRA& dm, const QDate& inicio,
                                               const QDate& fim)
    : TrelPregaoPadrao(QStringLiteral("Pregão - Ganho/Perda por Período"),
                       ganhoPorPeriodo(dm.db(), inicio, fim)),
      m_moeda(mascaraMoeda(dm)) {
  // Landscape, for the money columns.
  pageSetup().orientation = QPageLayout::Landscape;
}

void TrelPregaoGanhoPeriodo::monta(ReportLayout& layout, double width) {
  const QString moeda = m_moeda;
  // The pregão's total difference colours every money column and the share.
  auto dif = [](const ReportContext& c) { return valor(c, "TOTALDIFERENCA"); };
  const QList<Coluna> colunas = {
      {QStringLiteral("Pregão"), 18, de("CODIGOPREGAO"), Qt::AlignRight},
      {QStringLiteral("Data"), 22,
       [](const ReportContext& c) { return dataTexto(c.value(campo("DATAPREGAO"))); }},
      {QStringLiteral("Hora"), 15,
       [](const ReportContext& c) { return horaTexto(c.value(campo("HORAPREGAO"))); }},
      {QStringLiteral("Pregoeiro"), 72, de("NOMEEQUIPEAPOIO")},
      {QStringLiteral("Valor Compra"), 38, de("TOTALLANCE", moeda), Qt::AlignRight, regraCor(dif)},
      {QStringLiteral("Valor Estimado"), 38, de("TOTALESTIMADO", moeda), Qt::AlignRight,
       regraCor(dif)},
      {QStringLiteral("Perda/Ganho"), 38, de("TOTALDIFERENCA", moeda), Qt::AlignRight,
       regraCor(dif)},
      {QStringLiteral("(%)"), 24,
       [](const ReportContext& c) {
         // The share is left blank when the estimated total is not positive.
         return valor(c, "TOTALESTIMADO") > 0 ? percentual(valor(c, "PERCDIFERENCA")) : QString();
       },
       Qt::AlignRight, regraCor(dif)}};
  layout.columnHeader = ReportBand();
  layout.columnHeader.height = titulos(layout.columnHeader, colunas, 0.5, width) + 0.5;
  layout.detail = ReportBand();
  linha(layout.detail, colunas);
  // Sums over all listed pregões, read back by name in the summary.
  layout.aggregates = {soma(QStringLiteral("LANCE"), "TOTALLANCE"),
                       soma(QStringLiteral("ESTIMADO"), "TOTALESTIMADO"),
                       soma(QStringLiteral("DIFERENCA"), "TOTALDIFERENCA")};
  // The total share is recomputed from the summed totals instead of averaging row shares. With
  // estimates of 100 and 300 and purchases of 90 and 330, it gives (400 − 420) × 100 / 400 = −5%,
  // while the row shares of 10% and −10% would average 0.
  auto perc = [](const ReportContext& c) {
    const double e = agregado(c, "ESTIMADO");
    return e > 0 ? (e - agregado(c, "LANCE")) * 100 / e : 0.0;
  };
  ReportBand& s = layout.summary;
  s = ReportBand();
  s.add(ReportElement::line({0, 0.5}, {width, 0.5}, kNavy, 0.3));
  // 18 + 22 + 15 + 72 = 127, the left edge of "Valor Compra", so each sum falls under its 38-wide
  // column.
  double x = 18 + 22 + 15 + 72;
  for (const QString& nome :
       {QStringLiteral("LANCE"), QStringLiteral("ESTIMADO"), QStringLiteral("DIFERENCA")}) {
    // All three sums take the colour of the overall share, whose sign is that of ESTIMADO − LANCE.
    s.add(ReportElement::total({x + kPad, 1, 38 - 2 * kPad, kLinha}, nome, moeda)
              .setBold()
              .setAlignment(Qt::AlignRight)
              .setColorRule(regraCor(perc)));
    x += 38;
  }
  // The total share sits under the 24-wide "(%)" column, blank when nothing was estimated.
  s.add(ReportElement::computed({x + kPad, 1, 24 - 2 * kPad, kLinha},
                                [perc](const ReportContext& c) {
                                  return agregado(c, "ESTIMADO") > 0 ? percentual(perc(c))
                                                                     : QString();
                                })
            .setBold()
            .setAlignment(Qt::AlignRight)
            .setColorRule(regraCor(perc)));
  s.height = 7;
}

// --- credentialed suppliers ------------------------------------------------------------------

TrelPregaoFornecedor::TrelPregaoFornecedor(TmodVESTRA& dm, int orgao, int pregao)
    : m_linhas(credenciados(dm.db(), orgao, pregao)) {
  // This report builds its whole layout here, in the constructor, rather than in a monta step.
  setDocumentTitle(QStringLiteral("Credenciamento de Fornecedores do Pregão"));
  setSource(std::make_unique<TableReportSource>(m_linhas));
  // The pregão's row is read once, only for the title texts.
  const QVariantMap p = RelatoriosDados::pregao(dm.db(), orgao, pregao);
  ReportLayout& l = layout();
  l.page.orientation = QPageLayout::Landscape;
  const double width = l.page.contentWidth();
  l.title.add(ReportElement::label({0, 0, width, 7}, documentTitle())
                  .setFont(QStringLiteral("Arial"), 14, true)
                  .setAlignment(Qt::AlignHCenter));
  l.title.add(ReportElement::label({0, 8, width, 5}, QStringLiteral("Número do Pregão: ") +
                                                         p.value(campo("NUMEROPREGAO")).toString() +
                                                         QStringLiteral(" em ") +
                                                         dataTexto(p.value(campo("DATAPREGAO"))))
                  .setFontSize(10)
                  .setAlignment(Qt::AlignHCenter));
  l.title.add(ReportElement::label({0, 13.5, width, 5}, nomeOrgao(dm))
                  .setFont(QStringLiteral("Arial"), 10, true)
                  .setAlignment(Qt::AlignHCenter));
  // The date printed is the day the report is made, taken from Clock::today, not the pregão's
  // date.
  l.title.add(ReportElement::label({width - 60, 19, 60, kLinha},
                                   QStringLiteral("Data: ") + Formats::date(Clock::today()))
                  .setAlignment(Qt::AlignRight));
  l.title.add(ReportElement::line({0, 24}, {width, 24}, kNavy, 0.5));
  // The title height of 25 covers the rule at 24.
  l.title.height = 25;
  // The widths add up to 277. The last column prints a blank line for a signature on every row.
  const QList<Coluna> colunas = {
      {QStringLiteral("Fornecedor"), 70, de("RAZAOSOCIAL")},
      {QStringLiteral("CNPJ"), 32, de("CNPJCPF_FORNEC")},
      {QStringLiteral("Representante"), 60, de("NOMEREPRESENTANTE")},
      {QStringLiteral("CPF"), 26, de("CNPJCPF_REPRES")},
      {QStringLiteral("Situação"), 23,
       [](const ReportContext& c) {
         // Only "S" counts as represented; any other value, null included, prints "Interessado".
         return c.value(campo("REPRESENTADO")).toString() == QStringLiteral("S")
                    ? QStringLiteral("Representado")
                    : QStringLiteral("Interessado");
       }},
      {QStringLiteral("Documento"), 30, de("DOCUMENTOCREDENCIAL")},
      {QStringLiteral("Assinatura"), 36,
       [](const ReportContext&) { return QStringLiteral("____________________________"); }}};
  l.columnHeader.height = titulos(l.columnHeader, colunas, 0.5, width) + 0.5;
  // The cells start at 2, which makes linha set the height to 6.5. It is then raised to 9 to leave
  // room to sign.
  linha(l.detail, colunas, 2);
  l.detail.height = 9;
  // Same footer as the history report: a rule and the page number.
  l.pageFooter = rodapePagina(width);
}

// --- history ---------------------------------------------------------------------------------

TrelPregaoHistorico::TrelPregaoHistorico(TmodVESTRA& dm, int orgao, int pregao,
                                         double margemSuperior)
    : m_linhas(historico(dm.db(), orgao, pregao)) {
  setDocumentTitle(QStringLiteral("Histórico do Pregão"));
  setSource(std::make_unique<TableReportSource>(m_linhas));
  const QVariantMap p = RelatoriosDados::pregao(dm.db(), orgao, pregao);
  ReportLayout& l = layout();
  // The top margin from the caller is set before the content width is read and the bands are
  // built.
  l.page.margins.setTop(margemSuperior);
  const double width = l.page.contentWidth();
  // Reference prices, proposals and bids all print with three decimals.
  const QString ref = QStringLiteral("#,##0.000");

  // The heading on every page; on the first it is followed by the pregão's block.
  auto cabecalho = [&](ReportBand& band) {
    band.add(ReportElement::label({0, 0, width, 7}, documentTitle())
                 .setFont(QStringLiteral("Arial"), 14, true)
                 .setAlignment(Qt::AlignHCenter));
    band.add(ReportElement::label({0, 7.5, width, 5}, nomeOrgao(dm))
                 .setFont(QStringLiteral("Arial"), 10, true)
                 .setAlignment(Qt::AlignHCenter));
    band.add(ReportElement::label({width - 60, 12.5, 60, kLinha},
                                  QStringLiteral("Data: ") + Formats::date(Clock::today()))
                 .setAlignment(Qt::AlignRight));
    band.add(ReportElement::line({0, 17.5}, {width, 17.5}, kNavy, 0.5));
    band.height = 18.5;
  };
  // The same heading is built in the page header and in the title. Turning the page header off on
  // the first page keeps the heading from printing twice there, where the title adds the pregão's
  // block under it.
  cabecalho(l.pageHeader);
  l.pageHeader.onFirstPage = false;
  cabecalho(l.title);
  // The pregão block starts 1 below the 18.5-high heading.
  double y = l.title.height + 1;
  l.title.add(rotulo(0, y, 30, QStringLiteral("PREGÃO")).setFontSize(10));
  y += 5.5;
  // par reads y by reference, so each call lands on the current line. A label width of 0 gives a
  // value with no visible label.
  auto par = [&](double x, double w, const QString& t, const QString& v, double largura) {
    l.title.add(rotulo(x, y, w, t));
    l.title.add(ReportElement::label({x + w, y, largura, kLinha}, v).setWordWrap());
  };
  // The code prints padded to five digits, as in the item header.
  par(0, 15, QStringLiteral("Codigo:"), zeros(p.value(campo("CODIGOPREGAO")), 5), 20);
  par(40, 0, QString(), p.value(campo("NUMEROPREGAO")).toString(), 30);
  par(80, 25, QStringLiteral("Nº Processo:"), p.value(campo("NUMEROPROCESSO")).toString(), 60);
  y += kLinha;
  par(0, 15, QStringLiteral("Objeto:"), p.value(campo("OBJETO")).toString(), width - 15);
  y += kLinha;
  par(0, 30, QStringLiteral("Data Realização:"), dataTexto(p.value(campo("DATAPREGAO"))), 25);
  par(60, 30, QStringLiteral("Hora Realização:"), horaTexto(p.value(campo("HORAPREGAO"))), 20);
  par(115, 20, QStringLiteral("Pregoeiro:"), p.value(campo("NOMEEQUIPEAPOIO")).toString(),
      width - 135);
  y += kLinha + 1;
  l.title.add(ReportElement::line({0, y}, {width, y}, kNavy, 0.3));
  l.title.height = y + 1;

  // True when the row has the field. The session header uses it to skip rows of items without
  // sessions.
  auto tem = [](const char* f) {
    return [f = campo(f)](const ReportContext& c) { return !c.value(f).isNull(); };
  };
  // Tests the row's TIPO: "P" for a proposal, "L" for a bid.
  auto tipo = [](const char* t) {
    return [t = QString::fromLatin1(t)](const ReportContext& c) {
      return c.value(QStringLiteral("TIPO")).toString() == t;
    };
  };

  // The three groups nest as item, session, then section (proposals or bids). Their order in
  // l.groups is outer to inner.
  ReportGroup item;
  item.field = campo("CODIGOITEM");
  ReportBand& ih = item.header;
  ih.add(ReportElement::line({0, 0.5}, {width, 0.5}, Qt::black, 0.3));
  // The item code is padded to five digits, e.g. "ITEM => 00003".
  ih.add(ReportElement::computed({0, 1, 35, kLinha}, [](const ReportContext& c) {
           return QStringLiteral("ITEM => ") + zeros(c.value(campo("CODIGOITEM")), 5);
         }).setBold());
  ih.add(rotulo(40, 1, 15, QStringLiteral("Unidade:")));
  ih.add(ReportElement::dbText({55, 1, 20, kLinha}, campo("CODIGOUNIDADE")));
  ih.add(rotulo(78, 1, 12, QStringLiteral("Qtde.:")));
  ih.add(ReportElement::dbText({90, 1, 30, kLinha}, campo("QUANTIDADE"), mascaraQuantidade(dm)));
  ih.add(rotulo(125, 1, 20, QStringLiteral("Referência")));
  ih.add(ReportElement::dbText({145, 1, 45, kLinha}, campo("PRECOREFERENCIA"), ref));
  ih.add(rotulo(0, 5.5, 25, QStringLiteral("Nome Básico:")));
  ih.add(ReportElement::dbText({25, 5.5, width - 25, kLinha}, campo("NOMEBASICO")).setWordWrap());
  ih.add(rotulo(0, 10, 25, QStringLiteral("Especificação:")));
  ih.add(ReportElement::dbText({25, 10, width - 25, kLinha}, campo("ESPECIFICACAO")).setWordWrap());
  ih.height = 15;

  ReportGroup sessao;
  // The key joins the item and session codes, so the same session code under another item still
  // opens a new group. Item 3 session 1 gives "3/1", and item 4 session 1 gives "4/1".
  sessao.key = [](const ReportContext& c) {
    return QVariant(c.value(campo("CODIGOITEM")).toString() + QLatin1Char('/') +
                    c.value(campo("CODIGOSESSAO")).toString());
  };
  ReportBand& sh = sessao.header;
  // An item without sessions comes as one row with a null CODIGOSESSAO; the condition then
  // suppresses the session header for it.
  sh.printIf = tem("CODIGOSESSAO");
  sh.add(rotulo(5, 1, 25, QStringLiteral("SESSÃO")));
  sh.add(rotulo(30, 1, 50, QStringLiteral("Situação")));
  sh.add(rotulo(80, 1, 30, QStringLiteral("Hora Ínicio")));
  sh.add(rotulo(110, 1, 30, QStringLiteral("Hora Fim")));
  sh.add(ReportElement::dbText({30, 5.5, 50, kLinha}, campo("NOMESITUACAOSESSAO")));
  sh.add(ReportElement::computed({80, 5.5, 30, kLinha}, [](const ReportContext& c) {
    return horaTexto(c.value(campo("HORAINICIO")));
  }));
  sh.add(ReportElement::computed({110, 5.5, 30, kLinha}, [](const ReportContext& c) {
    return horaTexto(c.value(campo("HORAFIM")));
  }));
  sh.height = 10;

  ReportGroup secao;
  // Adding TIPO to the key splits a session's proposals from its bids: "3/1/P" and then "3/1/L"
  // each get their own header.
  secao.key = [](const ReportContext& c) {
    return QVariant(c.value(campo("CODIGOITEM")).toString() + QLatin1Char('/') +
                    c.value(campo("CODIGOSESSAO")).toString() + QLatin1Char('/') +
                    c.value(QStringLiteral("TIPO")).toString());
  };
  ReportBand& th = secao.header;
  // Rows of TIPO "" only keep an empty item or session on the page, so they get no section header.
  th.printIf = [](const ReportContext& c) {
    return !c.value(QStringLiteral("TIPO")).toString().isEmpty();
  };
  // Two title sets share the same positions, one for proposals and one for bids; each element's
  // condition lets only the matching set print.
  th.add(rotulo(10, 1, 30, QStringLiteral("PROPOSTAS")).setPrintIf(tipo("P")));
  th.add(rotulo(40, 1, 30, QStringLiteral("Situação")).setPrintIf(tipo("P")));
  th.add(rotulo(70, 1, 60, QStringLiteral("Fornecedor:")).setPrintIf(tipo("P")));
  th.add(rotulo(130, 1, 25, QStringLiteral("Valor"))
             .setPrintIf(tipo("P"))
             .setAlignment(Qt::AlignRight));
  th.add(rotulo(157, 1, 33, QStringLiteral("Observação")).setPrintIf(tipo("P")));
  th.add(rotulo(10, 1, 30, QStringLiteral("LANCES")).setPrintIf(tipo("L")));
  th.add(rotulo(40, 1, 30, QStringLiteral("Rodada")).setPrintIf(tipo("L")));
  th.add(rotulo(70, 1, 60, QStringLiteral("Fornecedor:")).setPrintIf(tipo("L")));
  th.add(rotulo(130, 1, 25, QStringLiteral("Valor"))
             .setPrintIf(tipo("L"))
             .setAlignment(Qt::AlignRight));
  th.add(rotulo(157, 1, 33, QStringLiteral("Observações")).setPrintIf(tipo("L")));
  th.height = 5.5;
  l.groups = {item, sessao, secao};

  ReportBand& d = l.detail;
  // The detail takes the same condition, so a row of TIPO "" prints only the item and session
  // headers above it.
  d.printIf = th.printIf;
  d.add(ReportElement::dbText({40, 0, 30, kLinha}, campo("NOMESITUACAOPROPOSTA"))
            .setPrintIf(tipo("P")));
  d.add(ReportElement::computed({40, 0, 30, kLinha}, [](const ReportContext& c) {
          // Round 0 prints as "Inicial"; any other round prints its number.
          const QVariant r = c.value(campo("CODIGORODADA"));
          return r.toInt() == 0 ? QStringLiteral("Inicial") : r.toString();
        }).setPrintIf(tipo("L")));
  // The supplier prints for both types; long names wrap and the row grows.
  d.add(ReportElement::dbText({70, 0, 60, kLinha}, campo("RAZAOSOCIAL")).setWordWrap());
  // A proposal shows VALORPROPOSTA and a bid shows VALORLANCE, in the same place.
  d.add(ReportElement::dbText({130, 0, 25, kLinha}, campo("VALORPROPOSTA"), ref)
            .setAlignment(Qt::AlignRight)
            .setPrintIf(tipo("P")));
  d.add(ReportElement::dbText({130, 0, 25, kLinha}, campo("VALORLANCE"), ref)
            .setAlignment(Qt::AlignRight)
            .setPrintIf(tipo("L")));
  d.add(ReportElement::computed({157, 0, 33, kLinha}, [](const ReportContext& c) {
          QStringList partes;
          // The observation and the brand are trimmed and empty ones are skipped. The rest are
          // joined one per line, so an observation of "  entrega parcial " with no brand prints
          // just "entrega parcial".
          for (const char* f : {"OBSERVACAO", "NOMEMARCA"}) {
            const QString t = c.value(campo(f)).toString().trimmed();
            if (!t.isEmpty()) partes << t;
          }
          return partes.join(QLatin1Char('\n'));
        }).setWordWrap());
  // Base height of one line; wrapped texts can make a row taller.
  d.height = kLinha;
  l.pageFooter = rodapePagina(width);
}
