/*
 * Loads, normalises and saves what the configuration screen edits. load reads the program INI with
 * the start-up defaults, along with PROPOSTA.INI, and the screen then changes the public members.
 * save writes both files back and copies the settings that take effect at once into the live
 * Configura. Static helpers format example numbers, find this machine's IPv4 address and test a
 * connection on the side.
 */
#include "core/db/ConfiguraEdit.h"

#include <QHostInfo>
#include <QLocale>
#include <QNetworkInterface>

#include "core/db/Database.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"

ConfiguraEdit ConfiguraEdit::load() {
  ConfiguraEdit e;
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  // The same reading as the start-up's, defaults included: the screen shows what is in
  // effect, so saving it untouched changes nothing.
  e.config = Settings::readConfigura(ini);
  e.connection = Settings::readConnection(ini);
  e.proposta.load();
  return e;
}

QString ConfiguraEdit::address() const {
  const QStringList boxes = Settings::splitAddress(connection.SERVER);
  // Splitting and joining again normalises whatever SERVER held, the way the four boxes would give
  // it back.
  return Settings::joinAddress(boxes[0], boxes[1], boxes[2], boxes[3]);
}

QString ConfiguraEdit::conexao() const {
  return Settings::composeConnectionString(address(), connection.Port, connection.Base);
}

void ConfiguraEdit::save(Configura& live) {
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  Settings::writeConfigura(ini, config);
  // Database and SERVER are recomposed just before writing, so the INI holds them in step with
  // Port and Base.
  connection.Database = conexao();
  connection.SERVER = address();
  Settings::writeConnection(ini, connection);
  ini.save();

  // Only these fields change in the running program; the others wait for the next start.
  live.DECIMAIS = config.DECIMAIS;
  live.DECIMAIS_QTD = config.DECIMAIS_QTD;
  live.LIMITEPROPOSTA = config.LIMITEPROPOSTA;
  live.VALIDACNPJCPF = config.VALIDACNPJCPF;
  live.LC12306 = config.LC12306;
  live.SUPLENTE = config.SUPLENTE;
  live.INTERVALORODADA = config.INTERVALORODADA;
  live.PERCENTUALLANCEMINIMO = config.PERCENTUALLANCEMINIMO;
  live.PERCENTUALLANCEMAXIMO = config.PERCENTUALLANCEMAXIMO;
  live.PERCENTUALLIMITEMEEPP = config.PERCENTUALLIMITEMEEPP;

  // Each PROPOSTA.INI value is set again through its setter before the file is saved.
  proposta.setArquivo(proposta.arquivo());
  for (const QString& section : PropostaIni::sections())
    proposta.setCells(section, proposta.cells(section));
  proposta.save();
}

QString ConfiguraEdit::exemplo(double value, int decimais) {
  // Uses the Brazilian format: 125976.853452986 with 2 decimals reads 125.976,85.
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', decimais);
}

QString ConfiguraEdit::pickIPv4(const QList<QHostAddress>& resolved,
                                const QList<QHostAddress>& interfaces) {
  QString found;
  for (const QHostAddress& a : resolved)
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) found = a.toString();
  if (!found.isEmpty()) return found;
  // The fallback is the first IPv4 interface address that is not loopback, and the result is empty
  // when there is none.
  for (const QHostAddress& a : interfaces)
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QString();
}

QString ConfiguraEdit::localIPv4() {
  return pickIPv4(QHostInfo::fromName(QHostInfo::localHostName()).addresses(),
                  QNetworkInterface::allAddresses());
}

bool ConfiguraEdit::testConnection(const QString& conexao, const QString& user,
                                   const QString& password, QString* message) {
  // Using its own connection name means the Database constructor replaces only an earlier trial
  // connection, and the program's connection stays open.
  Database trial(kTrialConnection);
  QString error;
  const bool ok = trial.open(conexao, user, password, &error);
  trial.close();
  if (message) {
    *message = ok ? QStringLiteral("A conexão foi aceita com sucesso!")
                  : QStringLiteral(
                        "Não foi possivel estabelecer uma conexão com os parâmetros "
                        "informados!\rO servidor apresentou o(s) seguinte(s) erro(s):\r") +
                        error;
  }
  return ok;
}
