#pragma once
#include <QString>
#include <QStringList>
#include <limits>

class IniFile;

// Section CONFIGURA of the program INI, held in memory under the keys' own names.
struct Configura {
  bool VALIDACNPJCPF = true;
  bool PRAZOEXECUCAO = true;
  int EQUIPEAPOIO = 0;
  int ORGAO = 1;
  bool LC12306 = true;
  bool SUPLENTE = true;
  int DECIMAIS = 6;
  int DECIMAIS_QTD = 6;
  double LIMITEPROPOSTA = 10;
  int INTERVALORODADA = 5000;  // held in milliseconds; the INI has seconds
  int PERCENTUALLANCEMINIMO = 0;
  int PERCENTUALLANCEMAXIMO = 0;
  int PERCENTUALLIMITEMEEPP = 5;
  // Access keyword of the SQL console; a setting so each installation can change it.
  QString PALAVRACHAVE = QStringLiteral("KWANZIUT");
};

// Section FB_VESTRAConnection.
struct ConnectionSettings {
  QString SERVER;
  QString Database;
  QString Port;
  QString User_Name = QStringLiteral("SYSDBA");
  QString Password;  // default comes from defaultDatabasePassword()
  QString Base;
};

namespace Settings {
inline const QString kConfigura = QStringLiteral("CONFIGURA");
inline const QString kConnection = QStringLiteral("FB_VESTRAConnection");
// The longest round interval, in seconds, that still fits in milliseconds.
constexpr int kIntervaloRodadaMax = std::numeric_limits<int>::max() / 1000;

// Numbers outside the ranges of the configuration screen are held to them; text that is no
// number gives the default, and so does an empty or blank keyword.
Configura readConfigura(const IniFile& ini);
// Writes the keys the configuration screen edits (EQUIPEAPOIO and ORGAO belong to the login);
// INTERVALORODADA goes back to seconds.
void writeConfigura(IniFile& ini, const Configura& c);
ConnectionSettings readConnection(const IniFile& ini);
void writeConnection(IniFile& ini, const ConnectionSettings& c);

// The database password used when the INI has none: VESTRA_DB_PASSWORD when set, else the
// installation's standard value.
QString defaultDatabasePassword();

// "yes" only when the text is exactly S.
bool yes(const QString& text);
QString flag(bool value);  // S / N

// address[/port]:base, or the base alone when there is neither address nor port.
QString composeConnectionString(const QString& address, const QString& port, const QString& base);
// The four octet boxes joined with points when at least one is non-empty, else empty.
QString joinAddress(const QString& a, const QString& b, const QString& c, const QString& d);
// SERVER split at its points for the four boxes: the first three parts go to the first three
// boxes and the rest (points included) to the fourth; fewer points fill fewer boxes.
QStringList splitAddress(const QString& server);

// #,##0. followed by that many zeros.
QString displayFormat(int decimals);
}  // namespace Settings
