#include "app/PrimeiraExecucao.h"

#include "core/Refusal.h"
#include "core/db/IniFile.h"
#include "core/db/ProgramDir.h"
#include "pregao/AtaPregao.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"

namespace PrimeiraExecucao {

void confere(const FirstRunData& data, const QString& confirmacao) {
  if (data.senha != confirmacao)
    throw Refusal(
        QStringLiteral("As senhas digitadas não conferem.\rDigite a mesma senha nos dois campos."));
  DatabaseSetup::check(data);
}

void criaBanco(TmodVESTRA& dm, const QString& path, const FirstRunData& data,
               const QString& confirmacao) {
  confere(data, confirmacao);
  DatabaseSetup::createNew(path, dm.connection.User_Name, dm.connection.Password, data);
  // The minutes' template; a folder that cannot be written is told of by the minutes.
  QString erroModelo;
  AtaPregao::InstalaModeloPadrao(&erroModelo);
  IniFile ini(ProgramDir::iniPath());
  ini.load();
  ConnectionSettings c = Settings::readConnection(ini);
  c.Database = path;
  c.Base = path;
  Settings::writeConnection(ini, c);
  // The first login offers the user and body just created.
  ini.setValue(Settings::kConfigura, QStringLiteral("EQUIPEAPOIO"), QStringLiteral("1"));
  ini.setValue(Settings::kConfigura, QStringLiteral("ORGAO"), QStringLiteral("1"));
  ini.save();
  dm.connection = c;
  dm.config.EQUIPEAPOIO = 1;
  dm.config.ORGAO = 1;
}

}  // namespace PrimeiraExecucao
