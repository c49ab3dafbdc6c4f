#include "core/console/SqlConsole.h"

#include "core/Refusal.h"
#include "core/console/TdlgExecutaSQL.h"
#include "core/db/TmodVESTRA.h"
#include "core/Prompt.h"

namespace SqlConsole {

bool PedePalavraChave(TmodVESTRA& dm) {
  QString typed;
  if (!dm.prompt().inputText(QStringLiteral("Palavra chave"), QStringLiteral("Chave para acesso:"),
                             typed, true))
    return false;
  if (typed != dm.config.PALAVRACHAVE) {
    dm.prompt().error(QStringLiteral("A palavra chave esta incorreta!"));
    return false;
  }
  return true;
}

bool Executa(TmodVESTRA& dm, const QString& sql) {
  Database& db = dm.db();
  if (db.inTransaction()) return false;
  try {
    db.begin();
    db.exec(sql);
    db.commit();
  } catch (const DatabaseError&) {
    if (db.inTransaction()) db.rollback();
    dm.prompt().inform(
        QStringLiteral("Não foi possível realizar o comando para o banco de dados!"));
    return false;
  }
  dm.prompt().inform(QStringLiteral("O comando SQL foi executado com sucesso!"));
  return true;
}

void Abre(TmodVESTRA& dm) {
  if (!PedePalavraChave(dm)) return;
  TdlgExecutaSQL dlg(dm);
  dm.ui().exec(dlg);
}

}  // namespace SqlConsole
