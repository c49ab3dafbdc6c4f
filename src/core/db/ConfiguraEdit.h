#pragma once
#include <QHostAddress>
#include <QList>
#include <QString>

#include "core/db/PropostaIni.h"
#include "core/db/Settings.h"

// What the configuration screen edits: section CONFIGURA and the connection of the program
// INI, and PROPOSTA.INI. The screen only maps these values onto its controls.
class ConfiguraEdit {
 public:
  static constexpr int kDecimaisMin = 2;
  static constexpr int kDecimaisMax = 9;
  static constexpr int kPercentualMin = 0;
  static constexpr int kPercentualMax = 99;
  static constexpr double kExemploValor = 125976.853452986;
  static constexpr double kExemploQuantidade = 874587.457894468;
  static inline const QString kTrialConnection = QStringLiteral("FB_VESTRAConnection_Teste");

  // Reads both files with the defaults the start-up uses.
  static ConfiguraEdit load();

  // Writes CONFIGURA and the connection (Database recomposed), refreshes the live values that
  // take effect at once (not PRAZOEXECUCAO, EQUIPEAPOIO, ORGAO nor the connection), then writes
  // PROPOSTA.INI. Throws Refusal with the write error; nothing after a failed write is done.
  void save(Configura& live);

  // SERVER as the four boxes give it back: trimmed parts joined, or empty.
  QString address() const;
  // The connection string the screen shows: address, Port and Base composed.
  QString conexao() const;

  // value with that many decimals, as the screen's example labels show it.
  static QString exemplo(double value, int decimais);

  // This machine's IPv4 address as resolved from its host name (the last one when there are
  // several); loopback answers are passed over for an interface address.
  static QString localIPv4();
  static QString pickIPv4(const QList<QHostAddress>& resolved,
                          const QList<QHostAddress>& interfaces);

  // Opens and closes a separate trial connection, leaving the program's own untouched.
  // message receives the text to show for either outcome.
  static bool testConnection(const QString& conexao, const QString& user, const QString& password,
                             QString* message);

  Configura config;
  ConnectionSettings connection;
  PropostaIni proposta;
};
