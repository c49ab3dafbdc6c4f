/*
 * Builds the bands of the standard list report from its settings. Each setter stores its value and
 * calls invalidate(). prepare() then turns the title, columns and optional group into the layout's
 * title, page footer, column header, detail and group bands. Columns are laid left to right by
 * their widths, and each cell is inset by kCellPadding on both sides. setQuery gives the report a
 * query source on the data module's database.
 */
#include "registers/TrelPadrao.h"

#include <QFileInfo>
#include <QImage>

#include "core/Clock.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/report/QueryReportSource.h"
#include "core/report/ReportContext.h"
#include "core/ui/Formats.h"

namespace {
constexpr double kCellPadding = 0.5;  // mm each side, so neighbouring columns do not touch
// Height in mm of one text line; it is also the detail band's height and the height of each cell.
constexpr double kLineHeight = 4.5;
}  // namespace

TrelPadrao::TrelPadrao(const QString& title, QList<TrelPadraoColumn> columns)
    : m_title(title), m_columns(std::move(columns)) {
  setDocumentTitle(title);
}

void TrelPadrao::setTitle(const QString& title) {
  m_title = title;
  setDocumentTitle(title);
  invalidate();
}

void TrelPadrao::setColumns(QList<TrelPadraoColumn> columns) {
  m_columns = std::move(columns);
  invalidate();
}

void TrelPadrao::setGroup(std::optional<TrelPadraoGroup> group) {
  m_group = std::move(group);
  invalidate();
}

void TrelPadrao::setShowLogo(bool show) {
  m_showLogo = show;
  invalidate();
}

void TrelPadrao::setQuery(const QString& statement, const QVariantMap& params) {
  setSource(std::make_unique<QueryReportSource>(TmodVESTRA::instance().db(), statement, params));
}

ReportBand TrelPadrao::titleBand(double width) const {
  ReportBand band;
  band.height = kTitleHeight;
  const QString logo = ProgramDir::file(QStringLiteral("logo.bmp"));
  // The picture is added only when the logo is enabled, the file exists and it loads as an image.
  // If it fails to load, the band keeps its text and has no picture.
  if (m_showLogo && QFileInfo::exists(logo)) {
    const QImage image(logo);
    if (!image.isNull()) band.add(ReportElement::picture({0, 0, 30, 18}, image));
  }
  // Centred between insets as wide as the logo, so a long name never runs over it.
  const double inset = 32;
  // The 32 mm inset clears the 30 mm logo plus 2 mm. On a 190 mm content width, the title box is
  // 190 - 64 = 126 mm wide.
  band.add(ReportElement::label({inset, 1, width - 2 * inset, 7}, m_title)
               .setFont(QStringLiteral("Arial"), 14, true)
               .setAlignment(Qt::AlignHCenter)
               .setWordWrap());
  // With no data module, the second line is an empty label.
  const QString orgao = TmodVESTRA::exists() ? TmodVESTRA::instance().login.nomeOrgao : QString();
  band.add(ReportElement::label({inset, 9, width - 2 * inset, 5}, orgao)
               .setFont(QStringLiteral("Arial"), 10, true)
               .setAlignment(Qt::AlignHCenter));
  band.add(ReportElement::line({0, 19}, {width, 19}, kNavy, 0.5).setAnchorBottom());
  // The date label fills the last 60 mm and ends at 19.5 + 4.5 = 24 mm, the full kTitleHeight.
  band.add(ReportElement::label({width - 60, 19.5, 60, 4.5},
                                QStringLiteral("Data: ") + Formats::date(Clock::today()))
               .setAlignment(Qt::AlignRight)
               .setAnchorBottom());
  return band;
}

ReportBand TrelPadrao::columnHeaderBand(double width) const {
  ReportBand band;
  band.height = 6;
  double x = 0;
  // x accumulates the column widths. For widths 30 and 50, the second caption starts at 30.5 mm
  // and is 49 mm wide.
  for (const TrelPadraoColumn& c : m_columns) {
    band.add(ReportElement::label({x + kCellPadding, 0.5, c.width - 2 * kCellPadding, kLineHeight},
                                  c.caption)
                 .setBold()
                 .setAlignment(c.alignment)
                 .setWordWrap());
    x += c.width;
  }
  // The rule runs to the wider of the columns' total and the page width, so columns wider than the
  // page are still underlined to their end.
  band.add(ReportElement::line({0, 5.5}, {qMax(x, width), 5.5}, kNavy, 0.3).setAnchorBottom());
  return band;
}

ReportBand TrelPadrao::detailBand() const {
  ReportBand band;
  band.height = kLineHeight;
  double x = 0;
  for (const TrelPadraoColumn& c : m_columns) {
    const QRectF cell(x + kCellPadding, 0, c.width - 2 * kCellPadding, kLineHeight);
    // A text function takes precedence over field and format; the field is used only when no text
    // function is set.
    ReportElement e = c.text ? ReportElement::computed(cell, c.text)
                             : ReportElement::dbText(cell, c.field, c.format);
    // AlignTop keeps the cells of one row level at the top when a neighbour wraps onto more lines.
    band.add(e.setAlignment(c.alignment | Qt::AlignTop).setWordWrap());
    x += c.width;
  }
  return band;
}

ReportBand TrelPadrao::pageFooterBand(double width) const {
  ReportBand band;
  band.height = 7;
  band.add(ReportElement::line({0, 1}, {width, 1}, kNavy, 0.5));
  // Evaluated from the context, so each page prints its own number.
  band.add(ReportElement::computed({0, 2, width, kLineHeight}, [](const ReportContext& ctx) {
             return QStringLiteral("Página: %1").arg(ctx.pageNumber());
           }).setAlignment(Qt::AlignHCenter));
  return band;
}

void TrelPadrao::prepare(ReportLayout& layout) {
  const double width = layout.page.contentWidth();
  layout.title = titleBand(width);
  layout.pageFooter = pageFooterBand(width);
  // Without columns, the layout gets no column header or detail band, only the title, the footer
  // and any group.
  if (!m_columns.isEmpty()) {
    layout.columnHeader = columnHeaderBand(width);
    layout.detail = detailBand();
  }
  if (m_group) {
    const TrelPadraoGroup g = *m_group;
    ReportGroup group;
    group.field = g.field;
    group.header.height = 6;
    // The heading uses the header function when given, otherwise the group field's value.
    group.header.add((g.header ? ReportElement::computed({0, 1, width, kLineHeight}, g.header)
                               : ReportElement::dbText({0, 1, width, kLineHeight}, g.field))
                         .setFontSize(9)
                         .setBold()
                         .setWordWrap());
    // With no footer function, group.footer is left as a default band.
    if (g.footer) {
      group.footer.height = 6;
      group.footer.add(ReportElement::line({0, 0.5}, {width, 0.5}, kNavy, 0.2));
      group.footer.add(
          ReportElement::computed({0, 1, width, kLineHeight}, g.footer).setBold().setWordWrap());
    }
    // Only one grouping level exists, and the groups list is replaced on every prepare().
    layout.groups = {group};
  }
}
