/*
 * Builds the minutes of a pregão as a report and writes them as a PDF. The constructor reads the
 * pregão, the credentialed suppliers, the proposals, the bids and the signatures, and tags each
 * row with its section (C, P, L, A) in one table, giving an empty section a single VAZIO row. It
 * then lays out a title band, one group per section whose header or footer carries that section's
 * texts, an item group for proposals and bids, and detail elements that each print only for rows
 * of their own section. AtaPdf::Gera makes sure the folder exists before building the report.
 */
#include "pregao/TrelPregaoAta.h"

#include <QDir>
#include <QFileInfo>

#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/ReportContext.h"
#include "core/report/TableReportSource.h"
#include "pregao/AtaTextos.h"

using RelatoriosDados::Linhas;

namespace {
// Line height and inner padding in the layout's units; every position below is built from them.
constexpr double kLinha = 4.5;
constexpr double kPad = 0.5;
constexpr double kTexto = 9;  // points of the minutes' own texts
const QString kSecao = QStringLiteral("SECAO");
const QString kVazio = QStringLiteral("VAZIO");
const QString kMoeda = QStringLiteral("#,##0.00");

QString campo(const char* nome) { return QString::fromLatin1(nome); }

// "05 de março de 2013."; nothing for no date.
QString dataPorExtenso(const QDate& d) {
  // An invalid date gives an empty text, so no lone period is added.
  const QString data = DataPorExtenso(d);
  return data.isEmpty() ? data : data + QLatin1Char('.');
}

// The rows of one section, or its one empty row.
void acrescenta(Linhas& destino, const QString& secao, Linhas linhas) {
  // The placeholder row lets the section's group texts print, and the detail lines skip it through
  // naSecao(..., true).
  if (linhas.isEmpty()) linhas << QVariantMap{{kVazio, true}};
  // The rows arrive by value, so adding SECAO changes only this copy.
  for (QVariantMap& r : linhas) {
    r.insert(kSecao, secao);
    destino << r;
  }
}

// Group headers and footers pass comLinhas false so they print even for an empty section. Detail
// lines pass true so the VAZIO row prints nothing.
std::function<bool(const ReportContext&)> naSecao(const QString& secao, bool comLinhas) {
  return [secao, comLinhas](const ReportContext& c) {
    return c.value(kSecao).toString() == secao && (!comLinhas || !c.value(kVazio).toBool());
  };
}

// A text of the minutes across the page; it wraps and the band grows.
ReportElement texto(double y, double width, const QString& t) {
  return ReportElement::label({0, y, width, kLinha}, t).setFontSize(kTexto).setWordWrap();
}

// The box is half the point size high: 12 points give 6 and 11 give 5.5.
ReportElement centrado(double y, double width, const QString& t, double pontos) {
  return ReportElement::label({0, y, width, pontos * 0.5}, t)
      .setFont(QStringLiteral("Arial"), pontos, true)
      .setAlignment(Qt::AlignHCenter)
      .setWordWrap();
}

struct Coluna {
  QString titulo;
  double largura;
  ReportElement::TextFunction valor;
  Qt::Alignment alinhamento = Qt::AlignLeft;
};

// The room of a column's text: a number keeps a gap to the text on its right.
double largura(const Coluna& c) {
  // A left-aligned column loses 0.5 on each side and a right-aligned one loses 0.5 and 4.
  // Proponente at 60 gets 59 and Proposta at 25 gets 20.5.
  return c.largura - kPad - ((c.alinhamento & Qt::AlignRight) ? 4 : kPad);
}

// The field name is converted once and captured, and formato, such as kMoeda for the values, is
// passed to ReportContext::text.
ReportElement::TextFunction de(const char* nome, const QString& formato = {}) {
  return [f = campo(nome), formato](const ReportContext& c) { return c.text(f, formato); };
}

// Column titles at y with a rule under them; returns the height used.
double titulos(ReportBand& band, const QList<Coluna>& colunas, double y,
               const std::function<bool(const ReportContext&)>& quando) {
  // x sums the widths, so the rule spans every column. Each list ends with a w-minus-the-rest
  // column, which makes the rule exactly w wide.
  double x = 0;
  for (const Coluna& c : colunas) {
    band.add(ReportElement::label({x + kPad, y, largura(c), kLinha}, c.titulo)
                 .setBold()
                 .setAlignment(c.alinhamento)
                 .setPrintIf(quando));
    x += c.largura;
  }
  band.add(ReportElement::line({0, y + kLinha + 0.3}, {x, y + kLinha + 0.3}, Qt::black, 0.2)
               .setPrintIf(quando));
  // The height covers the titles, the rule 0.3 below them and a gap.
  return kLinha + 0.8;
}

// Every section's columns sit at y 0 of the same detail band, and printIf keeps only those of the
// current row's section.
void linha(ReportBand& band, const QList<Coluna>& colunas,
           const std::function<bool(const ReportContext&)>& quando) {
  double x = 0;
  for (const Coluna& c : colunas) {
    // Names and remarks wrap; numbers stay on their line.
    band.add(ReportElement::computed({x + kPad, 0, largura(c), kLinha}, c.valor)
                 .setAlignment(c.alinhamento)
                 .setWordWrap(!(c.alinhamento & Qt::AlignRight))
                 .setPrintIf(quando));
    x += c.largura;
  }
}
}  // namespace

TrelPregaoAta::TrelPregaoAta(TmodVESTRA& dm, int orgao, int pregao) {
  setDocumentTitle(QStringLiteral("Ata do Pregão"));
  Database& db = dm.db();
  const AtaAssistente::DadosAta dados = AtaAssistente::LeDadosAta(dm, orgao, pregao);
  // The tags can only be replaced once the pregão's data are read.
  m_textos = AtaAssistente::SubstituiTags(AtaAssistente::LeTextos(dm), dados);
  const QVariantMap p = RelatoriosDados::pregao(db, orgao, pregao);
  const QString cargoPregoeiro = p.value(QStringLiteral("CARGO")).toString();
  const Linhas credenciados = RelatoriosDados::credenciados(db, orgao, pregao);

  // The signatures: the auctioneer, the support team in its order, the suppliers.
  auto assina = [this](int tipo, const QString& empresa, const QString& nome) {
    // codigo is the count so far plus 1, so codes run 1, 2, ... in the order signatures are added:
    // auctioneer, support team, suppliers.
    m_assinaturas.append(
        {static_cast<int>(m_assinaturas.size()) + 1, tipo, empresa, QString(), nome});
  };
  auto ou = [](const QString& cargo, const char* padrao) {
    // A blank or whitespace-only title falls back to the given default.
    return cargo.trimmed().isEmpty() ? QString::fromLatin1(padrao) : cargo;
  };
  // For the auctioneer and the support team, the job title goes in empresa, which the signature
  // prints under the name.
  assina(1, ou(cargoPregoeiro, "PREGOEIRO"), p.value(QStringLiteral("NOMEEQUIPEAPOIO")).toString());
  for (const QVariantMap& m : dados.equipe)
    assina(2, ou(m.value(QStringLiteral("CARGO")).toString(), "MEMBRO DA EQUIPE DE APOIO"),
           m.value(QStringLiteral("NOMEEQUIPEAPOIO")).toString());
  for (const QVariantMap& c : credenciados)
    assina(3, c.value(QStringLiteral("RAZAOSOCIAL")).toString(),
           c.value(QStringLiteral("NOMEREPRESENTANTE")).toString());

  const Linhas propostas = AtaAssistente::Propostas(db, orgao, pregao);
  const Linhas lances = AtaAssistente::Lances(db, orgao, pregao);
  Linhas assinaturas;
  for (const AssinaturaAta& a : m_assinaturas)
    assinaturas << QVariantMap{{QStringLiteral("CODIGOASSINATURA"), a.codigo},
                               {QStringLiteral("TIPO"), a.tipo},
                               {QStringLiteral("EMPRESA"), a.empresa},
                               {QStringLiteral("CARGO"), a.cargo},
                               {QStringLiteral("NOME"), a.nome}};
  // Sections are appended in printing order: credentialed, proposals, bids, signatures.
  acrescenta(m_linhas, QStringLiteral("C"), credenciados);
  acrescenta(m_linhas, QStringLiteral("P"), propostas);
  acrescenta(m_linhas, QStringLiteral("L"), lances);
  acrescenta(m_linhas, QStringLiteral("A"), assinaturas);
  setSource(std::make_unique<TableReportSource>(m_linhas));

  ReportLayout& l = layout();
  const double w = l.page.contentWidth();
  const AtaAssistente::TextosAta& t = m_textos;

  // 1-2. The body, the commission, the title, the introduction and the pregão.
  l.title.add(centrado(0, w, p.value(QStringLiteral("NOMEORGAO")).toString(), 12));
  l.title.add(centrado(7, w, QStringLiteral("COMISSÃO PERMANENTE DE LICITAÇÃO"), 11));
  l.title.add(centrado(13.5, w, t.titulo, 12));
  l.title.add(texto(22, w, t.introducao));
  double y = 22 + kLinha + 3;
  const QList<std::pair<QString, QString>> pares = {
      {QStringLiteral("Pregão Nº:"), p.value(QStringLiteral("NUMEROPREGAO")).toString()},
      {QStringLiteral("Processo:"), p.value(QStringLiteral("NUMEROPROCESSO")).toString()},
      {QStringLiteral("Objeto:"), p.value(QStringLiteral("OBJETO")).toString()}};
  for (const auto& [rotulo, valor] : pares) {
    l.title.add(ReportElement::label({0, y, 22, kLinha}, rotulo).setFontSize(kTexto).setBold());
    l.title.add(ReportElement::label({22, y, w - 22, kLinha}, valor).setFontSize(kTexto).setWordWrap());
    y += kLinha;
  }
  // With three one-line pairs: 22 + 4.5 + 3 = 29.5, plus 13.5 gives 43, plus 2 gives 45.
  l.title.height = y + 2;

  // Sections, one group level each: their texts head or close them.
  ReportGroup secao;
  secao.field = kSecao;
  const QString C = QStringLiteral("C"), P = QStringLiteral("P"), L = QStringLiteral("L"),
                A = QStringLiteral("A");

  // 3. The credentialed suppliers between the credentialing and the proposals texts.
  ReportGroup credenciamento = secao;
  // Both the text and the column titles, which are passed no condition, print for the C section
  // even when it has only its VAZIO row.
  credenciamento.header.printIf = naSecao(C, false);
  credenciamento.header.add(texto(2, w, t.credenciamento));
  const QList<Coluna> colunasCredenciados = {
      {QStringLiteral("Proponente"), 80, de("RAZAOSOCIAL")},
      {QStringLiteral("CNPJ"), 35, de("CNPJCPF_FORNEC")},
      {QStringLiteral("Representante"), w - 115, de("NOMEREPRESENTANTE")}};
  const double yTitulos = 2 + kLinha + 2;
  // yTitulos is 8.5, so the header is 8.5 + 5.3 + 0.5 = 14.3 high.
  credenciamento.header.height =
      yTitulos + titulos(credenciamento.header, colunasCredenciados, yTitulos, {}) + 0.5;
  // This footer closes the C section and opens the proposals with their heading and text.
  credenciamento.footer.printIf = naSecao(C, false);
  credenciamento.footer.add(centrado(4, w, QStringLiteral("REGISTRO DO PREGÃO"), 11));
  credenciamento.footer.add(texto(11, w, t.propostas));
  credenciamento.footer.height = 11 + kLinha + 1;

  // 4-5. The texts after the last proposal and after the last bid.
  ReportGroup fimPropostas = secao;
  fimPropostas.footer.printIf = naSecao(P, false);
  fimPropostas.footer.add(texto(3, w, t.lances));
  // Each one-line closing text takes 3 + 4.5 + 1 = 8.5.
  fimPropostas.footer.height = 3 + kLinha + 1;
  ReportGroup fimLances = secao;
  fimLances.footer.printIf = naSecao(L, false);
  fimLances.footer.add(texto(3, w, t.sumario));
  fimLances.footer.height = 3 + kLinha + 1;

  // 6. The closing, the place and the date before the signatures.
  ReportGroup encerramento = secao;
  encerramento.header.printIf = naSecao(A, false);
  encerramento.header.add(centrado(4, w, QStringLiteral("ENCERRAMENTO"), 11));
  encerramento.header.add(texto(11, w, t.encerramento));
  encerramento.header.add(
      ReportElement::label({0, 11 + kLinha + 3, w, kLinha},
                           p.value(QStringLiteral("CIDADE")).toString() + QStringLiteral(", ") +
                               dataPorExtenso(p.value(QStringLiteral("DATAPREGAO")).toDate()))
          .setFontSize(kTexto)
          .setAlignment(Qt::AlignRight));
  // 11 + 9 + 5 = 25, which leaves room under the place and date line placed at 18.5.
  encerramento.header.height = 11 + 2 * kLinha + 5;

  // The items of the proposals and of the bids, each with its column titles.
  const QList<Coluna> colunasPropostas = {
      {QStringLiteral("Proponente"), 60, de("RAZAOSOCIAL")},
      {QStringLiteral("Proposta"), 25, de("VALORPROPOSTA", kMoeda), Qt::AlignRight},
      {QStringLiteral("Marca"), 30, de("NOMEMARCA")},
      {QStringLiteral("Situação"), 30, de("NOMESITUACAO")},
      {QStringLiteral("Observações"), w - 145, de("OBSERVACAO")}};
  const QList<Coluna> colunasLances = {
      {QStringLiteral("Proponente"), 70, de("RAZAOSOCIAL")},
      {QStringLiteral("Lance"), 25, de("VALORLANCE", kMoeda), Qt::AlignRight},
      {QStringLiteral("Situação"), 35, de("NOMESITUACAO")},
      {QStringLiteral("Observações"), w - 130, de("OBSERVACAO")}};
  ReportGroup item;
  // The key joins the section and the item code, so item 3 opens one header as P/3 among the
  // proposals and another as L/3 among the bids.
  item.key = [](const ReportContext& c) {
    return QVariant(c.value(kSecao).toString() + QLatin1Char('/') +
                    c.value(QStringLiteral("CODIGOITEM")).toString());
  };
  const auto itemDe = [P, L](const ReportContext& c) {
    const QString s = c.value(kSecao).toString();
    // Credentialed rows, signature rows and VAZIO rows print no item header.
    return (s == P || s == L) && !c.value(kVazio).toBool();
  };
  item.header.printIf = itemDe;
  item.header.add(ReportElement::computed({0, 2, w, kLinha}, [](const ReportContext& c) {
                    return QStringLiteral("Item: ") + c.text(QStringLiteral("CODIGOITEM")) +
                           QLatin1Char(' ') + c.text(QStringLiteral("NOMEBASICO"));
                  })
                      .setBold()
                      .setWordWrap());
  const double yItem = 2 + kLinha + 0.5;
  // Both title sets share y, and for each row only the set of its section prints. Both calls
  // return 5.3, so the height 7 + 5.3 + 0.5 = 12.8 fits either.
  titulos(item.header, colunasPropostas, yItem, naSecao(P, true));
  item.header.height = yItem + titulos(item.header, colunasLances, yItem, naSecao(L, true)) + 0.5;

  l.groups = {credenciamento, fimPropostas, fimLances, encerramento, item};

  // The lines of the sections; 7. each signature with its name and what it signs as.
  linha(l.detail, colunasCredenciados, naSecao(C, true));
  linha(l.detail, colunasPropostas, naSecao(P, true));
  linha(l.detail, colunasLances, naSecao(L, true));
  // Two blank lines and a rule give room to sign above the name, followed by the title or company
  // on the next line.
  l.detail.add(ReportElement::computed({0, 0, w, kLinha},
                                       [](const ReportContext& c) {
                                         return QStringLiteral(
                                                    "\n\n____________________________________"
                                                    "________\n") +
                                                c.text(QStringLiteral("NOME")) +
                                                QLatin1Char('\n') +
                                                c.text(QStringLiteral("EMPRESA"));
                                       })
                   .setFontSize(kTexto)
                   .setAlignment(Qt::AlignHCenter)
                   .setWordWrap()
                   .setPrintIf(naSecao(A, true)));
  l.detail.height = kLinha;

  l.pageFooter.height = 6;
  l.pageFooter.add(ReportElement::computed({0, 1.5, w, kLinha}, [](const ReportContext& c) {
                     // pageCount gives the total, as in Página 2 de 5.
                     return QStringLiteral("Página %1 de %2").arg(c.pageNumber()).arg(c.pageCount());
                   }).setAlignment(Qt::AlignRight));
}

namespace AtaPdf {

QString Caminho(int pregao) {
  // The number is zero-padded to 7 digits in base 10, so pregão 42 gives docs/0000042.pdf.
  return ProgramDir::file(QStringLiteral("docs/%1.pdf").arg(pregao, 7, 10, QLatin1Char('0')));
}

bool Gera(TmodVESTRA& dm, int orgao, int pregao, const QString& caminho, QString* erro) {
  const QString pasta = QFileInfo(caminho).absolutePath();
  // mkpath also succeeds when the folder already exists, and erro may be null.
  if (!QDir().mkpath(pasta)) {
    if (erro)
      *erro = QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique se você tem "
                             "permissão de gravar nela.")
                  .arg(QDir::toNativeSeparators(pasta));
    return false;
  }
  // The report, with its database reads, is built only after the folder is ready.
  TrelPregaoAta rel(dm, orgao, pregao);
  return rel.replacePdf(caminho, erro);
}

}  // namespace AtaPdf
