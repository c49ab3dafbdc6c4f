/*
 * Checks, without a screen, whether an item's proposals may be entered, and tells whether the
 * item's proposals were ever classified. PreparaPropostas refuses in a fixed order (the pregão's
 * situation, a missing item, the item's situation, no credentialed supplier) before it looks at
 * the bids of the open session. On the way it may reopen a deserted item. PropostasIntocadas
 * compares two counts of the item's proposals.
 */
#include "sessao/EntradaPropostas.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "sessao/Propostas.h"

namespace {
QVariantMap chave(const ItemDaProposta& i) {
  return {{QStringLiteral("CODIGOORGAO"), i.orgao},
          {QStringLiteral("CODIGOPREGAO"), i.pregao},
          {QStringLiteral("CODIGOITEM"), i.item}};
}
}  // namespace

DestinoPropostas PreparaPropostas(TmodVESTRA& dm, int situacaoPregao, const ItemDaProposta& item,
                                  const QString& situacaoItem, bool* itemReaberto) {
  Database& db = dm.db();
  Prompt& prompt = dm.prompt();
  *itemReaberto = false;
  // Codes 4 and 3 are the situations the messages name. Both refuse before anything is written.
  if (situacaoPregao == 4)
    throw Refusal(QStringLiteral(
        "Este pregão não permite lançar propostas por estar na situação \"CANCELADO\"!"));
  if (situacaoPregao == 3)
    throw Refusal(QStringLiteral(
        "Este pregão não permite lançar propostas por estar na situação \"ENCERRADO\"!"));
  if (item.item <= 0)
    throw Refusal(QStringLiteral("Você deve antes incluir o(s) item(ns) deste pregão."));
  const QVariantMap k = chave(item);

  if (situacaoItem != QLatin1String("AN") && situacaoItem != QLatin1String("DS"))
    throw Refusal(QStringLiteral("Somente itens em andamento podem registrar propostas!"));
  // A deserted item is reopened only on a Yes, and it is written back to 'AN' before the supplier
  // check. A refusal below therefore still finds it reopened, with *itemReaberto set. With a No,
  // the item stays 'DS' and the checks go on.
  if (situacaoItem == QLatin1String("DS") &&
      prompt.confirm(QStringLiteral("Este item foi definido como \"Deserto\" deseja apresentar "
                                    "propostas e voltar sua situação para \"Andamento\"?"))) {
    db.exec(QStringLiteral("UPDATE\n  PREGAOITEM\nSET\n  SITUACAOITEM = 'AN'\nWHERE\n"
                           "  CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                           "  AND CODIGOITEM = :CODIGOITEM"),
            k);
    *itemReaberto = true;
  }

  // Counts the suppliers credentialed for the whole pregão, not for the item.
  if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOFORNECEDOR\n"
                               "WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = :CODIGOPREGAO"),
                {{QStringLiteral("CODIGOORGAO"), item.orgao},
                 {QStringLiteral("CODIGOPREGAO"), item.pregao}})
          .toInt() == 0)
    throw Refusal(QStringLiteral("Não existem fornecedores credenciados!"));

  // Bids in the item's open session: changing the proposals voids them.
  QSqlQuery sessao = db.exec(QStringLiteral("SELECT FIRST 1 CODIGOSESSAO, SITUACAOSESSAO FROM "
                                            "PREGAOSESSAO\nWHERE CODIGOORGAO = :CODIGOORGAO\n"
                                            "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                            "  AND CODIGOITEM = :CODIGOITEM\n"
                                            "ORDER BY CODIGOSESSAO DESC"),
                             k);
  // Only the item's latest session counts, and only while it is in progress. When there is no
  // session, or the latest is in any other situation, the proposals open straight away.
  if (!sessao.next() || sessao.value(1).toString() != QLatin1String("AN"))
    return DestinoPropostas::Propostas;
  QVariantMap s = k;
  s.insert(QStringLiteral("CODIGOSESSAO"), sessao.value(0));
  const QString ondeSessao = QStringLiteral(
      "    CODIGOORGAO = :CODIGOORGAO\nAND CODIGOPREGAO = :CODIGOPREGAO\n"
      "AND CODIGOITEM = :CODIGOITEM\nAND CODIGOSESSAO = :CODIGOSESSAO");
  // The round of the latest bid. No bid reads as 0, and bids only in round 0 (the written
  // proposals) also give 0, so neither case asks the question.
  const int rodada =
      db.scalar(QStringLiteral("SELECT FIRST 1 CODIGORODADA FROM PREGAOLANCE WHERE\n") +
                    ondeSessao +
                    QStringLiteral("\nORDER BY CODIGORODADA DESC, DATALANCE DESC, HORALANCE DESC"),
                s)
          .toInt();
  if (rodada <= 0) return DestinoPropostas::Propostas;
  // A Yes deletes every bid of that session. Otherwise the auctioneer may open the bidding
  // instead, and a No to both questions refuses.
  if (prompt.confirm(QStringLiteral("Já existem lances para este item de pregão.\rSe alterar as "
                                    "propostas os lances serão ignorados, continuar?"))) {
    db.exec(QStringLiteral("DELETE FROM PREGAOLANCE WHERE\n") + ondeSessao, s);
    return DestinoPropostas::Propostas;
  }
  if (prompt.confirm(QStringLiteral("Deseja ir para os lances deste item?")))
    return DestinoPropostas::Lances;
  throw Refusal(QStringLiteral("As propostas não podem ser alteradas!!!"));
}

// semClassificar counts the proposals with a value above 0 still in situation 99, and todas counts
// all proposals. For example, 3 proposals all with a value and in 99 give 3 == 3, true. One
// proposal of value 0 makes todas larger, false. No proposals at all give 0 == 0, true.
bool PropostasIntocadas(TmodVESTRA& dm, const ItemDaProposta& item) {
  const QVariantMap k = chave(item);
  const QString onde = QStringLiteral(
      "\n    CODIGOORGAO = :CODIGOORGAO\nAND CODIGOPREGAO = :CODIGOPREGAO\n"
      "AND CODIGOITEM = :CODIGOITEM");
  const int semClassificar =
      dm.db()
          .scalar(QStringLiteral("SELECT COUNT(SITUACAOPROPOSTA) AS QTDE FROM PREGAOPROPOSTA  "
                                 "WHERE") +
                      onde + QStringLiteral("\nAND VALORPROPOSTA > 0\nAND SITUACAOPROPOSTA = 99"),
                  k)
          .toInt();
  const int todas =
      dm.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA WHERE") + onde, k).toInt();
  return semClassificar == todas;
}
