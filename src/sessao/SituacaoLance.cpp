/*
 * Maps bid situation codes to the names and status-picture indices the screens show, formats a
 * bid's date and time, and computes by how much a typed value improves on the best one; nothing
 * here touches the database.
 */
#include "sessao/SituacaoLance.h"

#include <QList>
#include <QPair>

namespace {
// Built once, on the first call, as a function-local static; nome() walks it in order, so a code
// listed twice would always give its first name.
const QList<QPair<QString, QString>>& nomes() {
  static const QList<QPair<QString, QString>> n = {
      {QStringLiteral("LV"), QStringLiteral("Lance Válido")},
      {QStringLiteral("SR"), QStringLiteral("Sem Representante")},
      {QStringLiteral("PL"), QStringLiteral("Parou Lances")},
      {QStringLiteral("PI"), QStringLiteral("Preço Inaceitável")},
      {QStringLiteral("AH"), QStringLiteral("Negociando")},
      {QStringLiteral("HB"), QStringLiteral("Habilitado")},
      {QStringLiteral("IN"), QStringLiteral("Inabilitado")},
      {QStringLiteral("VC"), QStringLiteral("Vencedor")},
      {QStringLiteral("AD"), QStringLiteral("Adjudicado")},
      {QStringLiteral("RE"), QStringLiteral("Recurso")}};
  return n;
}
}  // namespace

QString SituacaoLance::nome(const QString& codigo) {
  for (const auto& [c, n] : nomes())
    if (c == codigo) return n;
  return QString();
}

QString SituacaoLance::nomeNaGrade(const QString& codigo) {
  // LV and AD rows show no name in the grid; other codes fall back to nome(), which is empty for
  // anything outside the table.
  if (codigo == QLatin1String("LV") || codigo == QLatin1String("AD")) return QString();
  return nome(codigo);
}

int SituacaoLance::imagem(const QString& codigo) {
  if (codigo == QLatin1String("LV") || codigo == QLatin1String("AH") ||
      codigo == QLatin1String("HB") || codigo == QLatin1String("VC"))
    return 0;
  if (codigo == QLatin1String("RE")) return 1;
  if (codigo == QLatin1String("PL")) return 2;
  if (codigo == QLatin1String("IN") || codigo == QLatin1String("SR") ||
      codigo == QLatin1String("PI"))
    return 3;
  // Any code not listed above, the empty one included, gives -1, which ImagemSituacao turns into
  // an empty icon.
  return -1;
}

QString HorarioLance(const QDate& data, const QTime& hora) {
  if (!data.isValid() || !hora.isValid()) return QString();
  return data.toString(QStringLiteral("dd/MM/yyyy ")) + hora.toString(QStringLiteral("HH:mm:ss"));
}

double DiferencaPercentual(int tipoCotacao, double v, double b) {
  // x is the improvement: for price quotations (type 1) the best minus the typed value, otherwise
  // the typed minus the best. With type 1, b=100 and v=95, x=5 and the result is 5; v=105 gives
  // -1.
  const double x = tipoCotacao == 1 ? b - v : v - b;
  if (x < 0) return -1;
  // The sign test comes first, so when b is 0 a worse value still yields -1 and only an equal
  // value yields 0.
  if (x == 0 || b == 0) return 0;
  return x * 100 / b;
}
