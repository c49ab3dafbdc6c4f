/*
 * Defines the register list reports as a static table of Definitions, each holding a class name, a
 * title, a SELECT statement and the columns. A column either prints one field or builds its text
 * from the row through a ReportContext. ListReports::create finds a definition by class name and
 * builds a TrelPadrao fed by a QueryReportSource on the data module's database; preview lays the
 * report out and shows it in a print preview dialog. Each Trel...::create calls create with its
 * own class name.
 */
#include "registers/ListReports.h"

#include <QPrintPreviewDialog>

#include "core/db/TmodVESTRA.h"
#include "core/report/QueryReportSource.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportPreview.h"

namespace {
using TextFunction = ReportElement::TextFunction;

struct Definition {
  // The key by which create and names find the report.
  QString className;
  QString title;
  QString statement;
  QList<TrelPadraoColumn> columns;
};

QString text(const ReportContext& ctx, const char* field) {
  return ctx.text(QString::fromLatin1(field));
}

TrelPadraoColumn column(const QString& caption, const char* field, double width,
                        Qt::Alignment alignment = Qt::AlignLeft) {
  // A field column has no text function; a computed column has an empty field name and a function
  // instead.
  return {caption, QString::fromLatin1(field), width, alignment, QString(), {}};
}

TrelPadraoColumn computed(const QString& caption, double width, TextFunction function) {
  return {caption, QString(), width, Qt::AlignLeft, QString(), std::move(function)};
}

// Fields one under the other.
TextFunction stacked(QList<const char*> fields) {
  // The field list is captured by value, so the function still works after this call returns.
  return [fields](const ReportContext& ctx) {
    QStringList lines;
    for (const char* field : fields) lines << text(ctx, field);
    return lines.join(QLatin1Char('\n'));
  };
}

QString address(const ReportContext& ctx) {
  // Three lines: street, number and complement; district - city/state; postal code. Empty fields
  // still leave their separators.
  return text(ctx, "ENDERECO") + QLatin1Char(' ') + text(ctx, "NUMERO") + QLatin1Char(' ') +
         text(ctx, "COMPLEMENTO") + QLatin1Char('\n') + text(ctx, "BAIRRO") +
         QStringLiteral(" - ") + text(ctx, "CIDADE") + QLatin1Char('/') + text(ctx, "UF") +
         QLatin1Char('\n') + text(ctx, "CEP");
}

struct OptionalLine {
  QString prefix;
  const char* field;
};

// The first line always; each further one only when its field holds more than blanks, and
// then as stored.
TextFunction electronic(TextFunction first, QList<OptionalLine> rest) {
  return [first = std::move(first), rest = std::move(rest)](const ReportContext& ctx) {
    QStringList lines{first(ctx)};
    for (const OptionalLine& line : rest) {
      const QString value = text(ctx, line.field);
      // A blank field drops its whole line, prefix included. Example: with CELULAR empty and SITE
      // filled, the lines are the telephones and then the site.
      if (!value.trimmed().isEmpty()) lines << line.prefix + value;
    }
    return lines.join(QLatin1Char('\n'));
  };
}

QString telephones(const ReportContext& ctx) {
  return QStringLiteral("Telefone 1: ") + text(ctx, "TELEFONE1") + QStringLiteral(" Telefone 2: ") +
         text(ctx, "TELEFONE2");
}

// Suppliers and representatives.
TextFunction personElectronic() {
  // Lines in order: both telephones, mobile, fax, site, e-mail.
  return electronic(telephones, {{QStringLiteral("Celular: "), "CELULAR"},
                                 {QStringLiteral("Fax: "), "TELEFAX"},
                                 {QString(), "SITE"},
                                 {QString(), "EMAIL"}});
}

// Subgroups indented under their group, groups under their type.
QString className(const ReportContext& ctx) {
  const QString name = text(ctx, "NOMECLASSE");
  // A text that is not a number converts to 0, so the row is not taken as a subgroup. Example:
  // 1/0/0 is not indented, 1/2/0 gets 10 spaces and 1/2/3 gets 20.
  if (text(ctx, "SUBGRUPOCLASSE").toInt() > 0) return QString(20, QLatin1Char(' ')) + name;
  if (text(ctx, "GRUPOCLASSE").toInt() > 0) return QString(10, QLatin1Char(' ')) + name;
  return name;
}

QString productType(const ReportContext& ctx) {
  const QString type = text(ctx, "TIPOPRODUTO");
  // Any other value is printed unchanged.
  if (type == QLatin1String("M")) return QStringLiteral("MAT");
  if (type == QLatin1String("S")) return QStringLiteral("SERV");
  return type;
}

// Widths in millimetres; each report fills at most the 190 mm between the A4 margins.
const QList<Definition>& definitions() {
  // Built once, on the first call. Example widths: Órgão 12+28+46+46+58 = 190; Unidade 40+100 =
  // 140.
  static const QList<Definition> list = {
      {QStringLiteral("TrelClasse"),
       QStringLiteral("Classificação de Bens / Serviços"),
       QStringLiteral("SELECT\n  CLASSE.*\nFROM\n  CLASSE\nORDER BY\n  CLASSE.TIPOCLASSE,\n"
                      "  CLASSE.GRUPOCLASSE,\n  CLASSE.SUBGRUPOCLASSE"),
       {computed(QStringLiteral("Classificação"), 150, className),
        column(QStringLiteral("Código Interno"), "CODIGOCLASSE", 30)}},
      {QStringLiteral("TrelOrgao"),
       QStringLiteral("Orgão"),
       QStringLiteral("SELECT\n  ORGAO.*\nFROM\n  ORGAO\nORDER BY\n  ORGAO.CODIGOORGAO"),
       {column(QStringLiteral("Código"), "CODIGOORGAO", 12, Qt::AlignRight),
        column(QStringLiteral("CNPJ"), "CNPJCPF", 28),
        computed(QStringLiteral("Nome / Razão Social"), 46,
                 stacked({"NOMEORGAO", "NOMESECRETARIA"})),
        computed(QStringLiteral("Endereço"), 46, address),
        computed(QStringLiteral("Endereço Eletrônico"), 58,
                 electronic(
                     [](const ReportContext& ctx) {
                       // The fax shares the first line with the telephone, so it is printed even
                       // when empty.
                       return QStringLiteral("Telefone: ") + text(ctx, "TELEFONE") +
                              QStringLiteral(" Fax: ") + text(ctx, "TELEFAX");
                     },
                     {{QString(), "SITE"}, {QString(), "EMAIL"}}))}},
      {QStringLiteral("TrelEquipeApoio"),
       QStringLiteral("Equipe de Apoio"),
       QStringLiteral("SELECT\n  EQUIPEAPOIO.*\nFROM\n  EQUIPEAPOIO\nORDER BY\n"
                      "  EQUIPEAPOIO.PREGOEIRO DESC,\n  EQUIPEAPOIO.NOMEEQUIPEAPOIO"),
       {column(QStringLiteral("Cód."), "CODIGOEQUIPEAPOIO", 10, Qt::AlignRight),
        computed(QStringLiteral("Designação"), 22, stacked({"ATODESIGNACAO", "DATAATODESIGNACAO"})),
        column(QStringLiteral("Nome / Razão Social"), "NOMEEQUIPEAPOIO", 38),
        computed(QStringLiteral("Endereço"), 44, address),
        computed(QStringLiteral("Endereço Eletrônico"), 66,
                 electronic(telephones, {{QStringLiteral("Celular: "), "CELULAR"},
                                         {QString(), "SITE"},
                                         {QString(), "EMAIL"}})),
        column(QStringLiteral("Preg."), "PREGOEIRO", 10, Qt::AlignHCenter)}},
      {QStringLiteral("TrelFornecedor"),
       QStringLiteral("Fornecedor"),
       QStringLiteral("SELECT\n  FORNECEDOR.*\nFROM\n  FORNECEDOR\nORDER BY\n"
                      "  FORNECEDOR.RAZAOSOCIAL"),
       {column(QStringLiteral("Cód."), "CODIGOFORNECEDOR", 10, Qt::AlignRight),
        computed(QStringLiteral("Nome / Razão Social"), 40,
                 stacked({"RAZAOSOCIAL", "NOMEFANTASIA"})),
        column(QStringLiteral("CNPJ / CPF"), "CNPJCPF", 28),
        computed(QStringLiteral("Endereço"), 42, address),
        computed(QStringLiteral("Endereço Eletrônico"), 58, personElectronic()),
        column(QStringLiteral("ATIVO"), "ATIVO", 12, Qt::AlignHCenter)}},
      {QStringLiteral("TrelRepresentante"),
       QStringLiteral("Representante"),
       QStringLiteral("SELECT\n  REPRESENTANTE.*\nFROM\n  REPRESENTANTE\nORDER BY\n"
                      "  REPRESENTANTE.NOMEREPRESENTANTE"),
       {column(QStringLiteral("Cód."), "CODIGOREPRESENTANTE", 10, Qt::AlignRight),
        column(QStringLiteral("Nome / Razão Social"), "NOMEREPRESENTANTE", 38),
        column(QStringLiteral("CNPJ / CPF"), "CNPJCPF", 28), column(QStringLiteral("RG"), "RG", 18),
        computed(QStringLiteral("Endereço"), 42, address),
        computed(QStringLiteral("Endereço Eletrônico"), 54, personElectronic())}},
      {QStringLiteral("TrelUnidade"),
       QStringLiteral("Unidade"),
       QStringLiteral("SELECT\n  UNIDADE.*\nFROM\n  UNIDADE\nORDER BY\n  UNIDADE.CODIGOUNIDADE"),
       {column(QStringLiteral("Código"), "CODIGOUNIDADE", 40),
        column(QStringLiteral("Nome"), "NOMEUNIDADE", 100)}},
      {QStringLiteral("TrelProduto"),
       QStringLiteral("Produto"),
       QStringLiteral("SELECT\n  PRODUTO.*,\n  CLASSE.NOMECLASSE,\n  UNIDADE.NOMEUNIDADE\nFROM\n"
                      "  PRODUTO\n"
                      "  LEFT JOIN CLASSE ON CLASSE.CODIGOCLASSE = PRODUTO.CODIGOCLASSE\n"
                      "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PRODUTO.CODIGOUNIDADE\n"
                      "ORDER BY\n  PRODUTO.CODIGOPRODUTO"),
       {column(QStringLiteral("Cód."), "CODIGOPRODUTO", 10, Qt::AlignRight),
        column(QStringLiteral("Nome"), "NOMEPRODUTO", 42),
        column(QStringLiteral("Unidade"), "CODIGOUNIDADE", 18),
        column(QStringLiteral("Classificação"), "NOMECLASSE", 36),
        computed(QStringLiteral("Tipo"), 10, productType),
        column(QStringLiteral("Especificação"), "ESPECIFICACAO", 62),
        column(QStringLiteral("ATIVO"), "ATIVO", 12, Qt::AlignHCenter)}},
  };
  return list;
}
}  // namespace

namespace ListReports {
QStringList names() {
  QStringList out;
  // Names come in the order of the table.
  for (const Definition& d : definitions()) out << d.className;
  return out;
}

std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm, const QString& reportClassName) {
  for (const Definition& d : definitions()) {
    // Linear search; an unknown name gives nullptr.
    if (d.className != reportClassName) continue;
    auto report = std::make_unique<TrelPadrao>(d.title, d.columns);
    // The source runs the definition's statement on the data module's database.
    report->setSource(std::make_unique<QueryReportSource>(dm.db(), d.statement));
    return report;
  }
  return nullptr;
}

bool preview(TmodVESTRA& dm, const QString& reportClassName, QWidget* parent) {
  const std::unique_ptr<TrelPadrao> report = create(dm, reportClassName);
  // An unknown name shows no dialog and returns false.
  if (!report) return false;
  // Laid out first, so a failing query is reported instead of an empty preview.
  report->pages();
  // The dialog is owned here and destroyed on return, after exec has ended.
  const std::unique_ptr<QPrintPreviewDialog> dialog = ReportPreview::create(*report, parent);
  dm.ui().exec(*dialog);
  return true;
}
}  // namespace ListReports

// Each of these shortcuts names an entry of the table, so create finds a definition for it.
std::unique_ptr<TrelPadrao> TrelClasse::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelClasse"));
}
std::unique_ptr<TrelPadrao> TrelOrgao::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelOrgao"));
}
std::unique_ptr<TrelPadrao> TrelEquipeApoio::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelEquipeApoio"));
}
std::unique_ptr<TrelPadrao> TrelFornecedor::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelFornecedor"));
}
std::unique_ptr<TrelPadrao> TrelRepresentante::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelRepresentante"));
}
std::unique_ptr<TrelPadrao> TrelUnidade::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelUnidade"));
}
std::unique_ptr<TrelPadrao> TrelProduto::create(TmodVESTRA& dm) {
  return ListReports::create(dm, QStringLiteral("TrelProduto"));
}
