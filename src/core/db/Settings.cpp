/*
 * Converts the INI's CONFIGURA and FB_VESTRAConnection sections to and from the Configura and
 * ConnectionSettings structs, and builds the address, connection and number-format strings the
 * screens use. Reading goes through three helpers that trim the stored text, fall back to a
 * default on a missing or unparsable value, and clamp numbers to the configuration screen's
 * ranges. Writing turns flags into S/N and numbers into plain text. INTERVALORODADA is changed
 * from seconds to milliseconds on read and back on write.
 */
#include "core/db/Settings.h"

#include <cmath>
#include <limits>

#include "core/db/ConfiguraEdit.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"

namespace {
// A whole number of the section, held to [low, high]; the default when it is not a number.
int intOr(const IniFile& ini, const QString& key, int fallback,
          int low = std::numeric_limits<int>::min(), int high = std::numeric_limits<int>::max()) {
  bool ok = false;
  // Parsed as 64-bit so that a value past int's range is clamped rather than refused: "3000000000"
  // against INT_MAX gives INT_MAX, while "12abc" or an empty value gives the fallback.
  const qlonglong v = ini.value(Settings::kConfigura, key).trimmed().toLongLong(&ok);
  if (!ok) return fallback;
  return int(qBound(qlonglong(low), v, qlonglong(high)));
}

double realOr(const IniFile& ini, const QString& key, double fallback, double low, double high) {
  QString text = ini.value(Settings::kConfigura, key).trimmed();
  // A decimal comma is turned into a point before the C-locale parse, so "7,5" reads as 7.5.
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = text.toDouble(&ok);
  // "inf" and "nan" parse as doubles, so they are refused here before the clamp.
  if (!ok || !std::isfinite(v)) return fallback;
  return qBound(low, v, high);
}

bool flagOr(const IniFile& ini, const QString& key, bool fallback) {
  // A missing key gives the default, but a present key with any text other than S, even "s" or an
  // empty value, reads as false.
  if (!ini.hasKey(Settings::kConfigura, key)) return fallback;
  return Settings::yes(ini.value(Settings::kConfigura, key));
}
}  // namespace

namespace Settings {

// Exact, case-sensitive comparison with no trimming.
bool yes(const QString& text) { return text == QStringLiteral("S"); }

QString flag(bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); }

Configura readConfigura(const IniFile& ini) {
  Configura c;
  c.VALIDACNPJCPF = flagOr(ini, QStringLiteral("VALIDACNPJCPF"), true);
  c.PRAZOEXECUCAO = flagOr(ini, QStringLiteral("PRAZOEXECUCAO"), true);
  c.EQUIPEAPOIO = intOr(ini, QStringLiteral("EQUIPEAPOIO"), 0);
  c.ORGAO = intOr(ini, QStringLiteral("ORGAO"), 1);
  c.LC12306 = flagOr(ini, QStringLiteral("LC12306"), true);
  c.SUPLENTE = flagOr(ini, QStringLiteral("SUPLENTE"), true);
  // The numbers are held to the ranges the configuration screen allows: a hand-edited value
  // outside them (a million decimals) would otherwise reach every screen.
  constexpr int dMin = ConfiguraEdit::kDecimaisMin;
  constexpr int dMax = ConfiguraEdit::kDecimaisMax;
  constexpr int pMin = ConfiguraEdit::kPercentualMin;
  constexpr int pMax = ConfiguraEdit::kPercentualMax;
  c.DECIMAIS = intOr(ini, QStringLiteral("DECIMAIS"), 6, dMin, dMax);
  c.DECIMAIS_QTD = intOr(ini, QStringLiteral("DECIMAIS_QTD"), 6, dMin, dMax);
  c.LIMITEPROPOSTA = realOr(ini, QStringLiteral("LIMITEPROPOSTA"), 10, pMin, pMax);
  c.INTERVALORODADA =
      intOr(ini, QStringLiteral("INTERVALORODADA"), 5, 0, kIntervaloRodadaMax) * 1000;
  // These percentages are whole numbers: "2,5" is no number to intOr and gives the default.
  c.PERCENTUALLANCEMINIMO = intOr(ini, QStringLiteral("PERCENTUALLANCEMINIMO"), 0, pMin, pMax);
  c.PERCENTUALLANCEMAXIMO = intOr(ini, QStringLiteral("PERCENTUALLANCEMAXIMO"), 0, pMin, pMax);
  c.PERCENTUALLIMITEMEEPP = intOr(ini, QStringLiteral("PERCENTUALLIMITEMEEPP"), 5, pMin, pMax);
  // An empty keyword would open the console to anyone who presses Enter.
  const QString palavra = ini.value(kConfigura, QStringLiteral("PALAVRACHAVE"));
  // Only the emptiness test trims; a keyword that is not blank is kept with its spaces.
  if (!palavra.trimmed().isEmpty()) c.PALAVRACHAVE = palavra;
  return c;
}

void writeConfigura(IniFile& ini, const Configura& c) {
  const auto put = [&ini](const char* key, const QString& value) {
    ini.setValue(kConfigura, QString::fromLatin1(key), value);
  };
  put("VALIDACNPJCPF", flag(c.VALIDACNPJCPF));
  put("PRAZOEXECUCAO", flag(c.PRAZOEXECUCAO));
  put("LC12306", flag(c.LC12306));
  put("SUPLENTE", flag(c.SUPLENTE));
  put("DECIMAIS", QString::number(c.DECIMAIS));
  put("DECIMAIS_QTD", QString::number(c.DECIMAIS_QTD));
  // 15 significant digits keep the value as read, and the point written here is what realOr reads
  // back.
  put("LIMITEPROPOSTA", QString::number(c.LIMITEPROPOSTA, 'g', 15));
  // Integer division back to seconds: 5000 ms writes 5.
  put("INTERVALORODADA", QString::number(c.INTERVALORODADA / 1000));
  put("PERCENTUALLANCEMINIMO", QString::number(c.PERCENTUALLANCEMINIMO));
  put("PERCENTUALLANCEMAXIMO", QString::number(c.PERCENTUALLANCEMAXIMO));
  put("PERCENTUALLIMITEMEEPP", QString::number(c.PERCENTUALLIMITEMEEPP));
}

QString defaultDatabasePassword() {
  const QString env = qEnvironmentVariable("VESTRA_DB_PASSWORD");
  // An empty environment variable counts as unset.
  return env.isEmpty() ? QStringLiteral("vortelinq") : env;
}

ConnectionSettings readConnection(const IniFile& ini) {
  ConnectionSettings c;
  c.SERVER = ini.value(kConnection, QStringLiteral("SERVER"));
  c.Database = ini.value(kConnection, QStringLiteral("Database"));
  c.Port = ini.value(kConnection, QStringLiteral("Port"));
  c.User_Name = ini.value(kConnection, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
  c.Password = ini.value(kConnection, QStringLiteral("Password"), defaultDatabasePassword());
  c.Base = ini.value(kConnection, QStringLiteral("Base"), ProgramDir::defaultDatabase());
  return c;
}

void writeConnection(IniFile& ini, const ConnectionSettings& c) {
  // Every connection key is written, the empty ones included.
  ini.setValue(kConnection, QStringLiteral("SERVER"), c.SERVER);
  ini.setValue(kConnection, QStringLiteral("Database"), c.Database);
  ini.setValue(kConnection, QStringLiteral("Port"), c.Port);
  ini.setValue(kConnection, QStringLiteral("User_Name"), c.User_Name);
  ini.setValue(kConnection, QStringLiteral("Password"), c.Password);
  ini.setValue(kConnection, QStringLiteral("Base"), c.Base);
}

QString joinAddress(const QString& a, const QString& b, const QString& c, const QString& d) {
  const QString parts[] = {a.trimmed(), b.trimmed(), c.trimmed(), d.trimmed()};
  bool any = false;
  for (const QString& p : parts) any = any || !p.isEmpty();
  // Four blank boxes give an empty SERVER; otherwise blank boxes stay as empty parts, so "192",
  // "", "", "1" joins to "192...1".
  if (!any) return QString();
  return QStringList{parts[0], parts[1], parts[2], parts[3]}.join(QLatin1Char('.'));
}

QStringList splitAddress(const QString& server) {
  QStringList boxes = server.split(QLatin1Char('.'));
  while (boxes.size() > 4) boxes[3] += QLatin1Char('.') + boxes.takeAt(4);
  while (boxes.size() < 4) boxes << QString();
  return boxes;
}

QString composeConnectionString(const QString& address, const QString& port, const QString& base) {
  // Only the port is trimmed; the address and base are used as given.
  const QString portPart =
      port.trimmed().isEmpty() ? QString() : QStringLiteral("/") + port.trimmed();
  const QString prefix = address + portPart;
  // ("srv", "3050", "db") gives "srv/3050:db"; a port with no address still makes a prefix: ("",
  // "3050", "db") gives "/3050:db".
  if (prefix.isEmpty()) return base;
  return prefix + QLatin1Char(':') + base;
}

QString displayFormat(int decimals) {
  // A negative count gives no zeros: displayFormat(2) is "#,##0.00", and displayFormat(0) keeps
  // the trailing point.
  return QStringLiteral("#,##0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

}  // namespace Settings
