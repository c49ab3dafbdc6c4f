#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QVariantMap>
#include <optional>

#include "core/report/ReportSource.h"

class Database;

// A query's result, read whole on open so that the report can go over it more than once.
// Field names are matched without regard to case, as the engine returns them upper-cased.
class QueryReportSource : public ReportSource {
 public:
  // A query already run, or prepared with its values bound (run on open). It is read from
  // its current position.
  explicit QueryReportSource(QSqlQuery query);
  // A statement run on open through the connection, with bound parameters.
  QueryReportSource(Database& db, QString statement, QVariantMap params = {});

  // Throws DatabaseError when the statement fails.
  void open() override;
  QStringList fields() const override { return m_fields; }
  int rowCount() override;
  QVariant value(int row, const QString& field) override;

 private:
  void read(QSqlQuery& query);

  std::optional<QSqlQuery> m_query;
  Database* m_db = nullptr;
  QString m_statement;
  QVariantMap m_params;
  bool m_open = false;
  QStringList m_fields;
  QHash<QString, int> m_index;  // upper-cased name -> column
  QList<QVariantList> m_rows;
};
