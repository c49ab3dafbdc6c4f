/*
 * Answers band expressions from the engine's state. Field values come from the layout's calculated
 * fields first, then from the source's current row. Aggregates are read from accumulators that the
 * engine fills for the whole report and for each group level.
 */
#include "core/report/ReportContext.h"

#include "core/report/ReportLayout.h"
#include "core/report/ReportSource.h"
#include "core/ui/Formats.h"

QVariant ReportContext::value(const QString& field) const {
  const auto calculated = m_layout->calculated.constFind(field);
  // A calculated field hides a source field of the same name and is evaluated even when there is
  // no current row.
  if (calculated != m_layout->calculated.cend()) return (*calculated)(*this);
  if (m_row < 0 || m_row >= m_rows) return QVariant();
  return m_source->value(m_row, field);
}

QString ReportContext::text(const QString& field, const QString& pattern) const {
  const bool calculated = m_layout->calculated.contains(field);
  return format(value(field),
                pattern.isEmpty() && !calculated ? m_source->displayFormat(field) : pattern);
}

QString ReportContext::format(const QVariant& value, const QString& pattern) {
  if (!pattern.isEmpty() && !value.isNull()) {
    switch (value.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
        // Integers go through the number formatter as doubles, so a pattern such as "#,##0.00"
        // also applies to counts.
        return Formats::number(value.toDouble(), pattern);
      default:
        break;
    }
  }
  return Formats::display(value, pattern);
}

int ReportContext::indexOf(const QString& name) const {
  for (int i = 0; i < m_layout->aggregates.size(); ++i)
    if (m_layout->aggregates.at(i).name == name) return i;
  return -1;
}

QVariant ReportContext::result(int index, const Accumulator& accumulator) const {
  // A Count reports how many non-null values were added; any other kind reports the sum.
  if (m_layout->aggregates.at(index).kind == ReportAggregate::Kind::Count) return accumulator.count;
  return accumulator.sum;
}

QVariant ReportContext::total(const QString& name) const {
  const int i = indexOf(name);
  return i < 0 ? QVariant() : result(i, m_report.at(i));
}

QVariant ReportContext::groupAggregate(const QString& name, int level) const {
  const int i = indexOf(name);
  if (i < 0 || level < 0 || level >= m_groups.size()) return QVariant();
  return result(i, m_groups.at(level).at(i));
}

QVariant ReportContext::aggregate(const QString& name) const {
  const bool inGroup =
      m_band == ReportBandKind::GroupHeader || m_band == ReportBandKind::GroupFooter;
  return inGroup ? groupAggregate(name, m_level) : total(name);
}
