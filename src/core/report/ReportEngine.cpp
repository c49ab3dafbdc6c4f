/*
 * Turns a layout and its rows into pages of positioned items. run makes up to three passes, each
 * with a fresh engine that knows the page count of the pass before. In a pass, layOut walks the
 * rows: it compares group keys to emit group footers and headers, feeds the accumulators, and
 * sends the bands through output. output builds a band, breaks the page if the band would cross
 * m_bottom, and places it at m_y. startPage and endPage add the title, the headers and the footer.
 */
#include "core/report/ReportEngine.h"

#include <algorithm>

#include "core/report/ReportSource.h"
#include "core/report/ReportText.h"

namespace {
// Slack in millimetres for position comparisons, so rounding alone neither breaks a page nor
// pushes an element down.
constexpr double kTolerance = 1e-6;
}

QList<ReportPage> ReportEngine::run(const ReportLayout& layout, ReportSource& source) {
  source.open();
  int known = 0;
  QList<ReportPage> pages;
  // Texts holding the page count may change the pagination; it settles in a pass or two.
  for (int pass = 0; pass < 3; ++pass) {
    ReportEngine engine(layout, source, known);
    pages = engine.layOut();
    // Example: pass 0 runs with a count of 0 and yields 5 pages; pass 1 runs with 5, yields 5 and
    // stops. After the third pass the last result is kept even if it has not settled.
    if (pages.size() == known) break;
    known = static_cast<int>(pages.size());
  }
  return pages;
}

ReportEngine::ReportEngine(const ReportLayout& layout, ReportSource& source, int pageCount)
    : m_layout(layout), m_source(source) {
  m_ctx.m_layout = &layout;
  m_ctx.m_source = &source;
  m_ctx.m_pageCount = pageCount;
  // One accumulator per aggregate for the whole report, and one row of them per group level,
  // indexed like layout.aggregates.
  m_ctx.m_report.resize(layout.aggregates.size());
  m_ctx.m_groups.resize(layout.groups.size());
  for (auto& level : m_ctx.m_groups) level.resize(layout.aggregates.size());
}

ReportEngine::Built ReportEngine::build(const ReportBand& band, ReportBandKind kind, int level) {
  m_ctx.m_band = kind;
  m_ctx.m_level = level;
  Built built;
  const double left = m_layout.page.margins.left();
  struct Placed {
    QRectF designed;
    double growth = 0;
    bool stretch = false;
    bool anchored = false;
  };
  QList<Placed> placed;
  for (const ReportElement& e : band.elements) {
    if (e.printIf && !e.printIf(m_ctx)) continue;
    ReportItem item;
    item.band = kind;
    item.row = m_ctx.m_row;
    item.rect = e.rect;
    item.font = e.font;
    item.color = e.colorRule ? e.colorRule(m_ctx) : e.color;
    item.fill = e.fill;
    item.fillStyle = e.fillStyle;
    if (e.fillRule) {
      const QBrush brush = e.fillRule(m_ctx);
      item.fill = brush.style() == Qt::NoBrush ? QColor() : brush.color();
      item.fillStyle = brush.style();
    }
    item.penWidth = e.penWidth;
    item.alignment = e.alignment;
    Placed p{e.rect.normalized(), 0, e.stretch, e.anchorBottom};
    switch (e.kind) {
      case ReportElement::Kind::Line:
        item.kind = ReportItem::Kind::Line;
        break;
      case ReportElement::Kind::Frame:
        item.kind = ReportItem::Kind::Rect;
        break;
      case ReportElement::Kind::Picture:
        item.kind = ReportItem::Kind::Image;
        item.image = e.image;
        break;
      default: {
        item.kind = ReportItem::Kind::Text;
        if (e.kind == ReportElement::Kind::Label)
          item.text = e.text;
        else if (e.kind == ReportElement::Kind::DbText)
          item.text = m_ctx.text(e.field, e.format);
        else if (e.kind == ReportElement::Kind::Computed)
          item.text = e.function ? e.function(m_ctx) : QString();
        else
          item.text = ReportContext::format(m_ctx.aggregate(e.field), e.format);
        const ReportText::Block block =
            ReportText::lay(item.text, e.font, e.rect.width(), e.wordWrap);
        item.lines = block.lines;
        item.lineHeight = block.lineHeight;
        // Only text broken into more than one line grows the element; a single line that is too
        // tall is clipped instead.
        if (block.lines.size() > 1 && block.height() > e.rect.height()) {
          p.growth = block.height() - e.rect.height();
          item.rect.setHeight(block.height());
        }
        item.clip = !block.fits || block.height() > item.rect.height();
      }
    }
    built.items << item;
    placed << p;
  }

  // A text that grows pushes down what lies under it, and the band grows so that everything
  // keeps its distance to the band's bottom.
  auto overlapsHorizontally = [](const QRectF& a, const QRectF& b) {
    const double from = qMax(a.left(), b.left());
    const double to = qMin(a.right(), b.right());
    // A zero-width item such as a vertical rule counts as touching at a shared edge; otherwise the
    // spans must overlap by more than the tolerance.
    return (a.width() <= 0 || b.width() <= 0) ? from <= to : from < to - kTolerance;
  };
  QList<int> order;
  for (int i = 0; i < placed.size(); ++i) order << i;
  // Elements are visited top down, keeping design order for equal tops, so each shift is final
  // before anything below it uses it.
  std::stable_sort(order.begin(), order.end(), [&placed](int a, int b) {
    return placed.at(a).designed.top() < placed.at(b).designed.top();
  });
  QList<double> shift(placed.size(), 0.0);
  built.height = band.height;
  for (int n = 0; n < order.size(); ++n) {
    const int j = order.at(n);
    const Placed& pj = placed.at(j);
    // Stretching and bottom-anchored elements are neither pushed nor push others; the band's total
    // growth adjusts them afterwards.
    if (pj.stretch || pj.anchored) continue;
    for (int m = 0; m < n; ++m) {
      const int i = order.at(m);
      const Placed& pi = placed.at(i);
      if (pi.stretch || pi.anchored) continue;
      if (pi.designed.bottom() <= pj.designed.top() + kTolerance &&
          overlapsHorizontally(pi.designed, pj.designed))
        shift[j] = qMax(shift[j], shift[i] + pi.growth);
    }
    // The band's height keeps the designed gap below each moved element. Example: in a 10 mm band,
    // a text at 2 to 6 mm that grows by 4 gives max(10, 6 + 0 + 4 + 4) = 14 mm.
    if (shift[j] > 0 || pj.growth > 0)
      built.height = qMax(built.height, pj.designed.bottom() + shift[j] + pj.growth +
                                            qMax(0.0, band.height - pj.designed.bottom()));
  }
  const double growth = built.height - band.height;
  for (int i = 0; i < placed.size(); ++i) {
    QRectF& rect = built.items[i].rect;
    rect.translate(left, shift[i]);
    if (growth <= 0) continue;
    // Example: a stretching frame in a 10 mm band that grew to 14 mm becomes 4 mm taller, and an
    // anchored rule moves 4 mm down.
    if (placed.at(i).stretch) rect.setBottom(rect.bottom() + growth);
    if (placed.at(i).anchored) rect.translate(0, growth);
  }
  return built;
}

void ReportEngine::place(const Built& built, double top) {
  ReportPage& page = m_pages.last();
  for (ReportItem item : built.items) {
    item.rect.translate(0, top);
    page.items << item;
  }
}

bool ReportEngine::printable(const ReportBand& band, ReportBandKind kind, int level) {
  if (band.isEmpty()) return false;
  if (!band.printIf) return true;
  // The context is left set to this band; startPage and newPage save and restore their own band
  // and level around this.
  m_ctx.m_band = kind;
  m_ctx.m_level = level;
  return band.printIf(m_ctx);
}

void ReportEngine::output(const ReportBand& band, ReportBandKind kind, int level) {
  if (!printable(band, kind, level)) return;
  Built built = build(band, kind, level);
  // On a page holding only its headers a band too tall for any page is placed anyway.
  if (m_y + built.height > m_bottom + kTolerance && m_bodyOnPage) {
    newPage();
    built = build(band, kind, level);
  }
  place(built, m_y);
  // From here on the page holds more than headers, so the next band that overflows breaks the page
  // instead of being forced onto it.
  m_y += built.height;
  m_bodyOnPage = true;
}

void ReportEngine::startPage() {
  const ReportBandKind band = m_ctx.m_band;
  const int level = m_ctx.m_level;
  ReportPage page;
  page.number = static_cast<int>(m_pages.size()) + 1;
  page.size = m_layout.page.paperSize();
  m_pages << page;
  m_ctx.m_page = page.number;
  m_y = m_layout.page.margins.top();
  m_bottom = page.size.height() - m_layout.page.margins.bottom();
  // The footer's height is reserved up front so that body bands stop above it; endPage places the
  // footer later.
  if (printable(m_layout.pageFooter, ReportBandKind::PageFooter, -1))
    m_bottom -= build(m_layout.pageFooter, ReportBandKind::PageFooter).height;
  m_bodyOnPage = false;

  auto header = [this](const ReportBand& b, ReportBandKind kind) {
    if (!printable(b, kind, -1)) return false;
    const Built built = build(b, kind);
    place(built, m_y);
    m_y += built.height;
    return true;
  };
  // A title with a height counts as body, so a band that does not fit after it moves to page 2
  // instead of being forced onto page 1.
  if (page.number == 1 && header(m_layout.title, ReportBandKind::Title))
    m_bodyOnPage = m_layout.title.height > 0;
  if (page.number > 1 || m_layout.pageHeader.onFirstPage)
    header(m_layout.pageHeader, ReportBandKind::PageHeader);
  header(m_layout.columnHeader, ReportBandKind::ColumnHeader);
  m_ctx.m_band = band;
  m_ctx.m_level = level;
}

void ReportEngine::endPage(bool last) {
  const ReportBand& footer = m_layout.pageFooter;
  // The footer is skipped on page 1 without onFirstPage and on the final page without onLastPage,
  // although startPage still reserved its height.
  if (m_pages.size() == 1 && !footer.onFirstPage) return;
  if (last && !footer.onLastPage) return;
  if (!printable(footer, ReportBandKind::PageFooter, -1)) return;
  const Built built = build(footer, ReportBandKind::PageFooter);
  // The footer is placed with its bottom on the bottom margin, not at m_y.
  place(built, m_pages.last().size.height() - m_layout.page.margins.bottom() - built.height);
}

void ReportEngine::newPage() {
  // endPage and startPage overwrite the context's band and level, so they are restored for the
  // band being rebuilt.
  const ReportBandKind band = m_ctx.m_band;
  const int level = m_ctx.m_level;
  endPage(false);
  startPage();
  m_ctx.m_band = band;
  m_ctx.m_level = level;
}

QVariant ReportEngine::groupKey(int level) const {
  const ReportGroup& group = m_layout.groups.at(level);
  return group.key ? group.key(m_ctx) : m_ctx.value(group.field);
}

void ReportEngine::accumulate() {
  m_ctx.m_band = ReportBandKind::Detail;
  m_ctx.m_level = -1;
  for (int i = 0; i < m_layout.aggregates.size(); ++i) {
    const ReportAggregate& a = m_layout.aggregates.at(i);
    // An aggregate with neither a value function nor a field counts every row, using 1 as its
    // value.
    const bool everyRow = !a.value && a.field.isEmpty();
    const QVariant v = a.value ? a.value(m_ctx) : (everyRow ? QVariant(1) : m_ctx.value(a.field));
    // Invalid or null values are skipped, so they add to neither the sum nor the count.
    if (!v.isValid() || v.isNull()) continue;
    const double amount = a.kind == ReportAggregate::Kind::Sum ? v.toDouble() : 0;
    auto add = [amount](ReportContext::Accumulator& acc) {
      acc.sum += amount;
      ++acc.count;
    };
    add(m_ctx.m_report[i]);
    // Each value goes to the report total and to every group level at once; a level is reset when
    // its group starts.
    for (auto& level : m_ctx.m_groups) add(level[i]);
  }
}

QList<ReportPage> ReportEngine::layOut() {
  const int rows = m_source.rowCount();
  const int levels = static_cast<int>(m_layout.groups.size());
  m_ctx.m_rows = rows;
  m_ctx.m_row = rows > 0 ? 0 : -1;
  startPage();

  QVariantList previous;
  for (int r = 0; r < rows; ++r) {
    m_ctx.m_row = r;
    QVariantList keys;
    for (int level = 0; level < levels; ++level) keys << groupKey(level);
    // A change at one level closes that group and every group inside it.
    int changed = r == 0 ? 0 : levels;
    for (int level = 0; r > 0 && level < levels; ++level)
      if (keys.at(level) != previous.at(level)) {
        changed = level;
        break;
      }
    if (r > 0 && changed < levels) {
      // Footers are built with the previous row current, so they show values from the group they
      // close.
      m_ctx.m_row = r - 1;
      for (int level = levels - 1; level >= changed; --level)
        output(m_layout.groups.at(level).footer, ReportBandKind::GroupFooter, level);
      m_ctx.m_row = r;
    }
    if (changed < levels) {
      for (int level = changed; level < levels; ++level)
        m_ctx.m_groups[level].fill(ReportContext::Accumulator());
      bool breakPage = false;
      for (int level = changed; level < levels; ++level)
        breakPage = breakPage || (r > 0 && m_layout.groups.at(level).newPage);
      if (breakPage && m_bodyOnPage) newPage();
      // The headers stay with the group's first row.
      double needed = 0;
      for (int level = changed; level < levels; ++level)
        if (printable(m_layout.groups.at(level).header, ReportBandKind::GroupHeader, level))
          needed +=
              build(m_layout.groups.at(level).header, ReportBandKind::GroupHeader, level).height;
      if (printable(m_layout.detail, ReportBandKind::Detail, -1))
        needed += build(m_layout.detail, ReportBandKind::Detail).height;
      // The opening headers and the first detail are measured together and move to a new page if
      // they do not fit, so a header is not left alone at the foot of a page.
      if (m_y + needed > m_bottom + kTolerance && m_bodyOnPage) newPage();
      for (int level = changed; level < levels; ++level)
        output(m_layout.groups.at(level).header, ReportBandKind::GroupHeader, level);
    }
    // The current row is accumulated before its detail prints, so a running total in the detail
    // band includes it.
    accumulate();
    output(m_layout.detail, ReportBandKind::Detail);
    previous = keys;
  }
  if (rows > 0) {
    m_ctx.m_row = rows - 1;
    for (int level = levels - 1; level >= 0; --level)
      output(m_layout.groups.at(level).footer, ReportBandKind::GroupFooter, level);
  }
  output(m_layout.summary, ReportBandKind::Summary);
  // Only the final page's footer is placed with last set; the other footers are placed by newPage.
  endPage(true);
  return m_pages;
}
