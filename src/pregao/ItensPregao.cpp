/*
 * Queries and commands on a pregão's items, all run through Database. The queries count bids and
 * compute a lot's estimate from its product sheet. The three destructive commands ask through
 * Prompt and then delete inside a Transacao, committing only after every statement has run. A
 * refusal is thrown as Refusal for the caller to show. The two deletion commands catch
 * DatabaseError, tell the user and return false, while RefazExecucaoItem lets it propagate.
 */
#include "pregao/ItensPregao.h"

#include <QSqlQuery>
#include <QVariantMap>
#include <cmath>

#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"
#include "pregao/SituacaoPregao.h"

namespace {
// COUNT(*) of tabela filtered by onde, with p bound by name. tabela and onde are spliced into the
// SQL text; the callers pass only literals from this file.
int conta(Database& db, const QString& tabela, const QString& onde, const QVariantMap& p) {
  return db
      .scalar(QStringLiteral("SELECT\n  COUNT(*) AS TOTAL\nFROM\n  ") + tabela +
                  QStringLiteral("\nWHERE\n") + onde,
              p)
      .toInt();
}
}  // namespace

// The count filters on CODIGOPREGAO alone, without the órgão.
bool PregaoTemLance(Database& db, int codigoPregao) {
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE\nWHERE CODIGOPREGAO = "
                                  ":CODIGOPREGAO"),
                   {{QStringLiteral("CODIGOPREGAO"), codigoPregao}})
             .toInt() > 0;
}

// The count filters on CODIGOPREGAO and CODIGOITEM.
bool ItemTemLance(Database& db, int codigoPregao, int codigoItem) {
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOLANCE\n"
                                  "WHERE CODIGOPREGAO = :CODIGOPREGAO\n"
                                  "  AND CODIGOITEM = :CODIGOITEM"),
                   {{QStringLiteral("CODIGOPREGAO"), codigoPregao},
                    {QStringLiteral("CODIGOITEM"), codigoItem}})
             .toInt() > 0;
}

QString MensagemInclusaoComLance() {
  return QStringLiteral(
      "Não é possivel incluir itens, este pregão já teve rodada de lances iniciada!");
}

QString MensagemCotacaoComLance() {
  return QStringLiteral(
      "Não é possivel alterar o tipo de cotação, este pregão já teve rodada de lances "
      "iniciada!\rPressione <esc> para voltar ao valor original se necessário.");
}

QString MensagemSomenteAndamento() {
  return QStringLiteral("Somente itens em \"ANDAMENTO\" podem ser alterados!");
}

// Example: quantities 2.5 and 3.5 round to 2 and 4. Rows (2.5, 10) and (1, 4) give 2×10 + 1×4 =
// 24, and a lot with no products gives 0.
double ValorEstimadoLote(Database& db, int codigoOrgao, int codigoPregao, int codigoItem) {
  QSqlQuery q = db.exec(QStringLiteral("SELECT QUANTIDADE, VALOR FROM PREGAOITEMPRODUTO\n"
                                       "WHERE CODIGOORGAO = :CODIGOORGAO\n"
                                       "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                       "  AND CODIGOITEM = :CODIGOITEM"),
                        {{QStringLiteral("CODIGOORGAO"), codigoOrgao},
                         {QStringLiteral("CODIGOPREGAO"), codigoPregao},
                         {QStringLiteral("CODIGOITEM"), codigoItem}});
  double soma = 0;
  // nearbyint in the default rounding mode takes halves to the even number.
  while (q.next()) soma += std::nearbyint(q.value(0).toDouble()) * q.value(1).toDouble();
  return soma;
}

// When the lot has no products, PRECOREFERENCIA is set to 0.
double AtualizaValorEstimadoLote(Database& db, int codigoOrgao, int codigoPregao, int codigoItem) {
  const double valor = ValorEstimadoLote(db, codigoOrgao, codigoPregao, codigoItem);
  db.exec(QStringLiteral("UPDATE PREGAOITEM SET PRECOREFERENCIA = :VALOR\n"
                         "WHERE CODIGOORGAO = :CODIGOORGAO\n"
                         "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                         "  AND CODIGOITEM = :CODIGOITEM"),
          {{QStringLiteral("VALOR"), valor},
           {QStringLiteral("CODIGOORGAO"), codigoOrgao},
           {QStringLiteral("CODIGOPREGAO"), codigoPregao},
           {QStringLiteral("CODIGOITEM"), codigoItem}});
  return valor;
}

bool ExcluiItemPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int codigoItem,
                      const QString& situacao, const std::function<bool()>& confirmaAcesso) {
  // Only an item in "AN" gets past this line; any other situation is refused before any question
  // is asked.
  if (situacao != QLatin1String("AN")) throw Refusal(MensagemSomenteAndamento());
  Prompt& prompt = dm.prompt();
  if (!prompt.confirm(QStringLiteral("Deseja excluir o item selecionado do PREGAO?"))) return false;
  Database& db = dm.db();
  const QVariantMap p{{QStringLiteral("CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("CODIGOPREGAO"), codigoPregao},
                      {QStringLiteral("CODIGOITEM"), codigoItem}};
  const QString onde = QStringLiteral(
      "      CODIGOORGAO = :CODIGOORGAO\n"
      "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
      "  AND CODIGOITEM = :CODIGOITEM");
  // The counts filter on órgão, pregão and item.
  const int sessoes = conta(db, QStringLiteral("PREGAOSESSAO"), onde, p);
  const int propostas = conta(db, QStringLiteral("PREGAOPROPOSTA"), onde, p);
  const int produtos = conta(db, QStringLiteral("PREGAOITEMPRODUTO"), onde, p);
  // Only with dependents is there a second question and the access confirmation. A null
  // confirmaAcesso counts as a denial, and a denial returns false quietly.
  if (sessoes + propostas + produtos > 0) {
    if (!prompt.confirm(QStringLiteral("Este item possui:\r - ") + QString::number(sessoes) +
                        QStringLiteral(" Sessão(ões) de Lance(s);") + QStringLiteral("\r") +
                        QStringLiteral(" - ") + QString::number(propostas) +
                        QStringLiteral(" Proposta(s) de Fornecedor(es);") + QStringLiteral("\r") +
                        QStringLiteral(" - ") + QString::number(produtos) +
                        QStringLiteral(" Produto(s) na(s) Planilha(s);") + QStringLiteral("\r") +
                        QStringLiteral("\r") + QStringLiteral("Deseja excluir assim mesmo?")))
      return false;
    if (!confirmaAcesso || !confirmaAcesso()) return false;
  }
  try {
    Transacao t(db);
    // Dependents are deleted before the item itself. Each delete is keyed on CODIGOPREGAO and
    // CODIGOITEM.
    for (const char* tabela :
         {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO", "PREGAOITEMPRODUTO", "PREGAOITEM"})
      db.exec(QStringLiteral("DELETE FROM %1 WHERE CODIGOPREGAO = :CODIGOPREGAO\n"
                             "AND CODIGOITEM = :CODIGOITEM")
                  .arg(QLatin1String(tabela)),
              {{QStringLiteral("CODIGOPREGAO"), codigoPregao},
               {QStringLiteral("CODIGOITEM"), codigoItem}});
    // Commit is reached only after all five deletes ran.
    t.commit();
  } catch (const DatabaseError&) {
    prompt.inform(
        QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    return false;
  }
  return true;
}

bool ExcluiItensPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int quantidade,
                       const std::function<bool()>& confirmaAcesso) {
  // An empty list is refused before any question is asked.
  if (quantidade <= 0) throw Refusal(QStringLiteral("Não existem registros para exclusão!"));
  Prompt& prompt = dm.prompt();
  if (!prompt.confirm(QStringLiteral("Deseja realmente excluir todos os itens deste pregão?\r"
                                     "Será necessário a confirmação de login para este "
                                     "procedimento.")))
    return false;
  const QString cancelada = QStringLiteral("A exclusão dos itens do pregão foi cancelada!");
  // Unlike the single-item command, access confirmation is always demanded here. A denial, or a
  // null confirmaAcesso, throws a Refusal instead of returning false.
  if (!confirmaAcesso || !confirmaAcesso()) throw Refusal(cancelada);
  Database& db = dm.db();
  const QVariantMap p{{QStringLiteral("CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("CODIGOPREGAO"), codigoPregao}};
  const QString onde = QStringLiteral(
      "      CODIGOORGAO = :CODIGOORGAO\n"
      "  AND CODIGOPREGAO = :CODIGOPREGAO");
  const int sessoes = conta(db, QStringLiteral("PREGAOSESSAO"), onde, p);
  const int propostas = conta(db, QStringLiteral("PREGAOPROPOSTA"), onde, p);
  const int produtos = conta(db, QStringLiteral("PREGAOITEMPRODUTO"), onde, p);
  // The question about dependents is asked only when some exist. Declining it throws the same
  // cancellation Refusal.
  if (sessoes + propostas + produtos > 0 &&
      !prompt.confirm(QStringLiteral("Existem dependências para alguns dos itens do pregão:\r"
                                     "Sessões = ") +
                      QString::number(sessoes) + QStringLiteral("\r") +
                      QStringLiteral("Propostas = ") + QString::number(propostas) +
                      QStringLiteral("\r") + QStringLiteral("Produtos nos Itens = ") +
                      QString::number(produtos) + QStringLiteral("\r") +
                      QStringLiteral("Estes cadastros também serão excluídos, deseja continuar?")))
    throw Refusal(cancelada);
  try {
    Transacao t(db);
    // Same order as for one item, here keyed on pregão and órgão.
    for (const char* tabela :
         {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO", "PREGAOITEMPRODUTO", "PREGAOITEM"})
      db.exec(QStringLiteral("DELETE FROM %1 WHERE CODIGOPREGAO = :CODIGOPREGAO\n"
                             "AND CODIGOORGAO = :CODIGOORGAO")
                  .arg(QLatin1String(tabela)),
              p);
    t.commit();
  } catch (const DatabaseError&) {
    prompt.inform(QStringLiteral(
        "Não foi possível excluir as dependências dos itens no pregão, certifique-se que não há "
        "outro usuário em rede e tente novamente!"));
    return false;
  }
  // The success message is shown only after the commit.
  prompt.inform(QStringLiteral("Todos os itens foram excluídos!"));
  return true;
}

// A cancelled or closed pregão and an item still in "AN" are refused before the question is asked.
bool RefazExecucaoItem(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacaoPregao,
                       int codigoItem, const QString& situacaoItem) {
  if (situacaoPregao == SituacaoPregao::kCancelado)
    throw Refusal(QStringLiteral(
        "Este pregão não permite este procedimento por estar na situação \"CANCELADO\"!"));
  if (situacaoPregao == SituacaoPregao::kEncerrado)
    throw Refusal(QStringLiteral(
        "Este pregão não permite este procedimento por estar na situação \"ENCERRADO\"!"));
  if (situacaoItem == QLatin1String("AN"))
    throw Refusal(QStringLiteral("O item esta em andamento!"));
  if (!dm.prompt().confirm(QStringLiteral(
          "Este procedimento irá excluir todos os lances e propostas já ofertados a este item.\r"
          "A execução para o item deverá ser refeita.\rDeseja continuar?")))
    return false;
  Database& db = dm.db();
  const QVariantMap p{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), codigoPregao},
                      {QStringLiteral("P_CODIGOITEM"), codigoItem}};
  const QString onde = QStringLiteral(
      "CODIGOORGAO = :P_CODIGOORGAO\n"
      "AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
      "AND CODIGOITEM = :P_CODIGOITEM");
  // No catch here: a DatabaseError from any statement propagates out of this function, and the
  // commit is never reached.
  Transacao t(db);
  for (const char* tabela : {"PREGAOPROPOSTA", "PREGAOLANCE", "PREGAOSESSAO"})
    db.exec(QStringLiteral("DELETE FROM %1 WHERE\n").arg(QLatin1String(tabela)) + onde, p);
  // Uses the same P_ parameters as the deletes.
  db.exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'AN' WHERE\n") + onde, p);
  t.commit();
  return true;
}
