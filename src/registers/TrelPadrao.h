#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/report/Report.h"
#include "core/report/ReportElement.h"

// A column of a list report. Without a text function the cell is the field written with the
// format; long cells wrap and the row grows.
struct TrelPadraoColumn {
  QString caption;
  QString field;
  double width = 30;  // mm
  Qt::Alignment alignment = Qt::AlignLeft;
  QString format;
  ReportElement::TextFunction text;
};

// Rows grouped by a field: a heading (the field's value unless a text is given) and, when a
// footer text is given, a footer.
struct TrelPadraoGroup {
  QString field;
  ReportElement::TextFunction header;
  ReportElement::TextFunction footer;
};

// The layout every list report starts from: A4 portrait, 10 mm margins; on the first page a
// title with the picture logo.bmp of the program directory (when there is one), the report's
// name and the buying body's name centred, a navy rule and the date on the right; then the
// column headings on every page, one line per row, and a footer with a navy rule and the page
// number. A report is configured by its title, columns, grouping and rows.
class TrelPadrao : public Report {
 public:
  static inline const QColor kNavy = QColor(0, 0, 128);
  static constexpr double kTitleHeight = 24;

  explicit TrelPadrao(const QString& title = {}, QList<TrelPadraoColumn> columns = {});

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  const QList<TrelPadraoColumn>& columns() const { return m_columns; }
  void setColumns(QList<TrelPadraoColumn> columns);
  void setGroup(std::optional<TrelPadraoGroup> group);
  void setShowLogo(bool show);
  // The rows: a statement run on the data module's connection when the report is laid out.
  void setQuery(const QString& statement, const QVariantMap& params = {});

 protected:
  void prepare(ReportLayout& layout) override;

 private:
  ReportBand titleBand(double width) const;
  ReportBand columnHeaderBand(double width) const;
  ReportBand detailBand() const;
  ReportBand pageFooterBand(double width) const;

  QString m_title;
  QList<TrelPadraoColumn> m_columns;
  std::optional<TrelPadraoGroup> m_group;
  bool m_showLogo = true;
};
