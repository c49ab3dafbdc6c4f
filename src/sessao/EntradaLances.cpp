/*
 * Prepares the session an item is bid in, and reads the item's and pregão's data the bidding
 * screen needs. PreparaSessaoDeLances works straight on the tables in a fixed order: it may
 * declare the item failed or deserted, refuses an item in progress without proposals, takes the
 * latest session (creating the first one), makes that session's situation equal to the item's,
 * deletes a last award or failure bid the item no longer carries, and handles a session left in
 * appeal. The item's situation is held both in a local copy and in *situacaoItem, so each later
 * step sees every earlier change. LeSessaoDeLances and LeCabecalhoLance each read one joined row
 * and keep their defaults when the item is not found.
 */
#include "sessao/EntradaLances.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/PregaoBusca.h"
#include "sessao/MotorLances.h"
#include "sessao/Propostas.h"

namespace {
// The filter by the item's three-part key. Every query that appends it must bind CODIGOORGAO,
// CODIGOPREGAO and CODIGOITEM, as the map k does. It starts with a newline so it can follow a
// table name directly.
const QString kOnde = QStringLiteral(
    "\nWHERE\n  CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
    "  AND CODIGOITEM = :CODIGOITEM");

// Creates a session in progress ('AN'), stamped with the clock's date and time, and returns its
// number. The number is one above the highest session of the whole pregão, not only of this item.
// For example, with sessions 1 and 2 held on other items of the pregão, this item's first session
// gets 3.
int novaSessao(Database& db, const QVariantMap& k) {
  const QVariant maior =
      db.scalar(QStringLiteral("SELECT MAX(CODIGOSESSAO) FROM PREGAOSESSAO\nWHERE CODIGOPREGAO = "
                               ":CODIGOPREGAO"),
                {{QStringLiteral("CODIGOPREGAO"), k.value(QStringLiteral("CODIGOPREGAO"))}});
  // MAX over no rows reads NULL, so the numbering starts at 1.
  const int codigo = maior.isNull() ? 1 : maior.toInt() + 1;
  QVariantMap p = k;
  p.insert(QStringLiteral("CODIGOSESSAO"), codigo);
  p.insert(QStringLiteral("HORA"), Clock::time());
  p.insert(QStringLiteral("DATA"), Clock::today());
  db.exec(QStringLiteral("INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                         "CODIGOSESSAO, SITUACAOSESSAO, HORAINICIO, DATASESSAO)\n"
                         "VALUES (:CODIGOORGAO, :CODIGOPREGAO, :CODIGOITEM, :CODIGOSESSAO, 'AN', "
                         ":HORA, :DATA)"),
          p);
  return codigo;
}
}  // namespace

int PreparaSessaoDeLances(TmodVESTRA& dm, const ItemDaProposta& item, QString* situacaoItem) {
  Database& db = dm.db();
  Prompt& prompt = dm.prompt();
  const QVariantMap k{{QStringLiteral("CODIGOORGAO"), item.orgao},
                      {QStringLiteral("CODIGOPREGAO"), item.pregao},
                      {QStringLiteral("CODIGOITEM"), item.item}};
  QString situacao = *situacaoItem;
  // Writes the new situation to the item and keeps the local copy and the caller's value equal to
  // it. The refusal checks and the session sync below then read the situation just written.
  const auto atualizaItem = [&](const QString& nova) {
    QVariantMap p = k;
    p.insert(QStringLiteral("SITUACAO"), nova);
    db.exec(QStringLiteral("UPDATE\n  PREGAOITEM\nSET\n  SITUACAOITEM = :SITUACAO") + kOnde, p);
    situacao = nova;
    *situacaoItem = nova;
  };

  // No classified proposal: the item may be declared failed or deserted. A NULL sum is 0.
  if (situacao == QLatin1String("AN")) {
    const double classificadas =
        db.scalar(QStringLiteral("SELECT SUM(VALORPROPOSTA) AS TOTAL FROM PREGAOPROPOSTA") + kOnde +
                      QStringLiteral("\n  AND SITUACAOPROPOSTA IN (1,2,3)"),
                  k)
            .toDouble();
    const double todas =
        db.scalar(QStringLiteral("SELECT SUM(VALORPROPOSTA) AS TOTAL FROM PREGAOPROPOSTA") + kOnde,
                  k)
            .toDouble();
    QString nova;
    // Failed is asked only when the proposals have a non-zero sum but none is classified; deserted
    // is asked only when the sum is zero. A No to either question leaves the item in progress.
    if (todas != 0 && classificadas == 0 &&
        prompt.confirm(QStringLiteral("Não existem propostas classificadas para este item!\r"
                                      "Tornar a situação do item como \"Fracassado\"?")))
      nova = QStringLiteral("FR");
    else if (todas == 0 &&
             prompt.confirm(QStringLiteral("Não existem propostas para este item!\rTornar a "
                                           "situação do item como \"Deserto\"?")))
      nova = QStringLiteral("DS");
    // A database error here ends the command with its message.
    if (!nova.isEmpty()) atualizaItem(nova);
  }

  // An item in progress without any proposal opens no bidding: refused before any session is
  // written for it.
  const auto semPropostas = [&] {
    // Counts rows, not values, so proposals of value 0 still count. The check runs again at the
    // new-session step, after the situation may have changed.
    return situacao == QLatin1String("AN") &&
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA") + kOnde, k).toInt() == 0;
  };
  if (semPropostas()) throw Refusal(QStringLiteral("Não existem propostas para este item!"));

  // The item's latest session. An item that never had one gets a new session here, so from this
  // point a session always exists.
  QVariant ultima =
      db.scalar(QStringLiteral("SELECT MAX(CODIGOSESSAO) FROM PREGAOSESSAO") + kOnde, k);
  int sessao = ultima.isNull() ? novaSessao(db, k) : ultima.toInt();
  QVariantMap s = k;
  s.insert(QStringLiteral("CODIGOSESSAO"), sessao);
  const QString ondeSessao = kOnde + QStringLiteral("\n  AND CODIGOSESSAO = :CODIGOSESSAO");
  QString situacaoSessao =
      db.scalar(QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO") + ondeSessao, s)
          .toString();
  // The session follows the item. For example, an item just set to 'FR' above also puts its latest
  // session in 'FR'.
  if (situacaoSessao != situacao) {
    QVariantMap p = s;
    p.insert(QStringLiteral("SITUACAO"), situacao);
    db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = :SITUACAO") + ondeSessao, p);
    situacaoSessao = situacao;
  }

  // The last bid: an award or failure the item no longer has is taken back.
  const auto ultimoLance = [&](int* rodada, int* fornecedor) {
    // The session's most recent bid: the highest round first, then the latest date and time within
    // it. It returns an empty string when the session has no bids, and the out-parameters are then
    // left untouched.
    QSqlQuery q = db.exec(QStringLiteral("SELECT FIRST 1 CODIGORODADA, CODIGOFORNECEDOR, "
                                         "SITUACAOLANCE FROM PREGAOLANCE") +
                              ondeSessao +
                              QStringLiteral("\nORDER BY CODIGORODADA DESC, DATALANCE DESC, "
                                             "HORALANCE DESC"),
                          s);
    if (!q.next()) return QString();
    *rodada = q.value(0).toInt();
    *fornecedor = q.value(1).toInt();
    return q.value(2).toString();
  };
  int rodada = 0, fornecedor = 0;
  const QString ultimo = ultimoLance(&rodada, &fornecedor);
  // A last bid in 'AD' or 'FR' while the session now has another situation is a reverted closing.
  // Its row, found by round and supplier, is deleted so the bidding goes on from the bid before
  // it.
  if (ultimo != situacaoSessao &&
      (ultimo == QLatin1String("AD") || ultimo == QLatin1String("FR"))) {
    QVariantMap p = s;
    p.insert(QStringLiteral("CODIGORODADA"), rodada);
    p.insert(QStringLiteral("CODIGOFORNECEDOR"), fornecedor);
    db.exec(QStringLiteral("DELETE FROM PREGAOLANCE") + ondeSessao +
                QStringLiteral("\n  AND CODIGORODADA = :CODIGORODADA\n"
                               "  AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
            p);
  }

  // A session left in appeal: a new session, or the same one resumed.
  bool querNova = false;
  // The two questions are asked only for an item in progress or in appeal whose session is in
  // appeal ('RE'). A Yes to the first asks for a new session; a Yes to the second resumes the same
  // one; a No to both leaves the session in appeal.
  if ((situacao == QLatin1String("AN") || situacao == QLatin1String("RE")) &&
      situacaoSessao == QLatin1String("RE")) {
    if (prompt.confirm(QStringLiteral("Atenção !!!\rO item esta em RECURSO deseja abrir uma nova "
                                      "sessão em ANDAMENTO?"))) {
      // Puts the item back in progress. The session stays 'RE' until the new session is written
      // below.
      atualizaItem(QStringLiteral("AN"));
      querNova = true;
    } else if (prompt.confirm(QStringLiteral("Atenção !!!\rDeseja colocar a mesma sessão em "
                                             "andamento para continuar de onde parou?"))) {
      QVariantMap p = s;
      p.insert(QStringLiteral("SITUACAO"), QStringLiteral("AN"));
      db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = :SITUACAO") + ondeSessao, p);
      situacaoSessao = QStringLiteral("AN");
      // The resumed session's last bid, if there is one, is set to 'HB', the situation the closing
      // button maps to the winner step.
      if (!ultimoLance(&rodada, &fornecedor).isEmpty()) {
        p.insert(QStringLiteral("CODIGORODADA"), rodada);
        p.insert(QStringLiteral("CODIGOFORNECEDOR"), fornecedor);
        db.exec(QStringLiteral("UPDATE PREGAOLANCE SET SITUACAOLANCE = 'HB'") + ondeSessao +
                    QStringLiteral("\n  AND CODIGORODADA = :CODIGORODADA\n"
                                   "  AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
                p);
      }
    }
  }
  // This is reached only after a Yes to the new-session question: situacao is then 'AN' while the
  // session still reads 'RE'. The proposals are checked again before the new session is written.
  if (situacaoSessao != QLatin1String("AN") && situacao == QLatin1String("AN") && querNova) {
    if (semPropostas()) throw Refusal(QStringLiteral("Não existem propostas para este item!"));
    sessao = novaSessao(db, k);
  }
  return sessao;
}

// Only the key and the session are set when the item row is not found; every other field keeps its
// default.
SessaoDeLances LeSessaoDeLances(TmodVESTRA& dm, int orgao, int pregao, int item, int sessao) {
  SessaoDeLances s;
  s.item.orgao = orgao;
  s.item.pregao = pregao;
  s.item.item = item;
  s.sessao = sessao;
  QSqlQuery q = dm.db().exec(
      QStringLiteral("SELECT PREGAOITEM.TIPOCOTACAO, PREGAOITEM.PRECOMINIMO, "
                     "PREGAOITEM.PRECOFINAL, PREGAOITEM.QUANTIDADE, PREGAOITEM.REDUCAOMINIMA, "
                     "PREGAOITEM.TIPOREDUCAO, PREGAO.LANCELIVRE, PREGAO.CODIGOSITUACAOPREGAO\n"
                     "FROM PREGAOITEM\n"
                     "  JOIN PREGAO ON PREGAO.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
                     "    AND PREGAO.CODIGOPREGAO = PREGAOITEM.CODIGOPREGAO\n"
                     "WHERE PREGAOITEM.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOITEM.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "  AND PREGAOITEM.CODIGOITEM = :CODIGOITEM"),
      {{QStringLiteral("CODIGOORGAO"), orgao},
       {QStringLiteral("CODIGOPREGAO"), pregao},
       {QStringLiteral("CODIGOITEM"), item}});
  if (q.next()) {
    // An item saved before the kind of quotation was asked for is quoted by price.
    s.item.tipoCotacao = q.value(0).isNull() || q.value(0).toInt() < 1 ? 1 : q.value(0).toInt();
    s.item.precoMinimo = q.value(1).toDouble();
    s.item.precoFinal = q.value(2).toDouble();
    s.item.quantidade = q.value(3).toDouble();
    s.reducaoMinima = q.value(4).toDouble();
    s.tipoReducao = q.value(5).toInt();
    // 'S' turns free bidding on. Any other value, NULL included, leaves it off.
    s.lanceLivre = q.value(6).toString() == QLatin1String("S");
    s.situacaoPregao = q.value(7).toInt();
  }
  return s;
}

// Uses only the key in s.item. The LEFT JOIN on ORGAO keeps the row when the buying body is
// missing, which leaves its names empty.
CabecalhoLance LeCabecalhoLance(TmodVESTRA& dm, const SessaoDeLances& s) {
  CabecalhoLance c;
  QSqlQuery q = dm.db().exec(
      QStringLiteral("SELECT ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, PREGAO.NUMEROPREGAO, "
                     "PREGAO.NUMEROPROCESSO, PREGAO.CODIGOSITUACAOPREGAO, PREGAOITEM.ITEMCOMPOSTO, "
                     "PREGAOITEM.NOMEBASICO, PREGAOITEM.QUANTIDADE, PREGAOITEM.CODIGOUNIDADE\n"
                     "FROM PREGAOITEM\n"
                     "  JOIN PREGAO ON PREGAO.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
                     "    AND PREGAO.CODIGOPREGAO = PREGAOITEM.CODIGOPREGAO\n"
                     "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAOITEM.CODIGOORGAO\n"
                     "WHERE PREGAOITEM.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOITEM.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "  AND PREGAOITEM.CODIGOITEM = :CODIGOITEM"),
      {{QStringLiteral("CODIGOORGAO"), s.item.orgao},
       {QStringLiteral("CODIGOPREGAO"), s.item.pregao},
       {QStringLiteral("CODIGOITEM"), s.item.item}});
  if (q.next()) {
    c.nomeOrgao = q.value(0).toString();
    c.nomeSecretaria = q.value(1).toString();
    c.numeroPregao = q.value(2).toString();
    c.numeroProcesso = q.value(3).toString();
    c.nomeSituacaoPregao = PregaoBusca::nomeSituacao(q.value(4));
    c.itemComposto = q.value(5).toString() == QLatin1String("S");
    c.nomeBasico = q.value(6).toString();
    c.quantidade = q.value(7).toDouble();
    c.unidade = q.value(8).toString();
  }
  return c;
}
