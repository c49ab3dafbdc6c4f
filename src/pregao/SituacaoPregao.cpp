/*
 * Recomputes the situations of pregão items and of the pregão itself from the stored sessions and
 * bids, and runs the checked actions that change a pregão: conference, cancelling, returning an
 * item to progress and deletion. leUltimosLances reads each item's last session and the latest bid
 * of its last round. atualizaItens feeds these to NovaSituacaoItem and writes changes through
 * GravaSituacao inside one transaction. AtualizaSituacaoPregao then derives the pregão's situation
 * from its items, and ConferePregao chains both steps over every item. The user-facing actions ask
 * through dm.prompt(), and a declined prompt ends them with Refusal or false before any write.
 */
#include "pregao/SituacaoPregao.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariantMap>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "core/db/Database.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"

namespace {
// Parameter names shared by the queries below; the bound maps are keyed by these names.
const QString kOrgao = QStringLiteral("CODIGOORGAO");
const QString kPregao = QStringLiteral("CODIGOPREGAO");
const QString kItem = QStringLiteral("CODIGOITEM");

// Item situations that count as closed when AtualizaSituacaoPregao tallies a pregão; "RE" is
// counted separately from these.
bool fechado(const QString& s) {
  return s == QLatin1String("AD") || s == QLatin1String("RA") || s == QLatin1String("FR") ||
         s == QLatin1String("DS");
}

// The last session of each item and the most recent bid of that session's last round.
struct UltimoLance {
  // Highest CODIGOSESSAO read for the item; it stays 0 until a session row arrives.
  int sessao = 0;
  QString situacaoSessao;
  int rodada = 0;
  QDate data;
  QTime hora;
  QString situacaoLance;
  // Stays false when the last session has no bid in its highest round; rodada, data, hora and
  // situacaoLance then keep their defaults.
  bool temLance = false;
};

// Reads, in three statements for the whole pregão (or one item when codigoItem > 0), what the
// recomputation of the items needs.
QHash<int, UltimoLance> leUltimosLances(Database& db, int orgao, int pregao, int codigoItem) {
  // When codigoItem > 0, every statement gains the item filter and its bound value; otherwise the
  // whole pregão is read.
  QVariantMap p{{kOrgao, orgao}, {kPregao, pregao}};
  QString filtroItem;
  if (codigoItem > 0) {
    p.insert(kItem, codigoItem);
    filtroItem = QStringLiteral("\n  AND CODIGOITEM = :CODIGOITEM");
  }
  QHash<int, UltimoLance> r;
  QSqlQuery s = db.exec(QStringLiteral("SELECT CODIGOITEM, CODIGOSESSAO, SITUACAOSESSAO\n"
                                       "FROM PREGAOSESSAO\n"
                                       "WHERE CODIGOORGAO = :CODIGOORGAO\n"
                                       "  AND CODIGOPREGAO = :CODIGOPREGAO") +
                            filtroItem,
                        p);
  // Keeps the highest session per item whatever order the rows come in; sessions 1, 3, 2 leave
  // sessao 3 with session 3's situation.
  while (s.next()) {
    UltimoLance& u = r[s.value(0).toInt()];
    const int sessao = s.value(1).toInt();
    if (sessao > u.sessao) {
      u.sessao = sessao;
      u.situacaoSessao = s.value(2).toString();
    }
  }
  // With no session at all, no bid can match, so the second read is skipped.
  if (r.isEmpty()) return r;

  // The bids of each session's last round, found through the key's index.
  const QString filtroLance =
      codigoItem > 0 ? QStringLiteral("\n  AND L.CODIGOITEM = :CODIGOITEM") : QString();
  // The subquery picks each item and session's highest round, and the join returns every bid of
  // that round, including rounds of earlier sessions, which the loop below discards.
  QSqlQuery l = db.exec(
      QStringLiteral("SELECT L.CODIGOITEM, L.CODIGOSESSAO, L.CODIGORODADA, L.DATALANCE, "
                     "L.HORALANCE, L.SITUACAOLANCE\n"
                     "FROM PREGAOLANCE L\n"
                     "  JOIN (SELECT CODIGOITEM, CODIGOSESSAO, MAX(CODIGORODADA) AS RODADA\n"
                     "        FROM PREGAOLANCE\n"
                     "        WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = :CODIGOPREGAO") +
          filtroItem +
          QStringLiteral("\n        GROUP BY CODIGOITEM, CODIGOSESSAO) U\n"
                         "    ON U.CODIGOITEM = L.CODIGOITEM AND U.CODIGOSESSAO = "
                         "L.CODIGOSESSAO AND U.RODADA = L.CODIGORODADA\n"
                         "WHERE L.CODIGOORGAO = :CODIGOORGAO\n"
                         "  AND L.CODIGOPREGAO = :CODIGOPREGAO") +
          filtroLance,
      p);
  while (l.next()) {
    auto it = r.find(l.value(0).toInt());
    // Only bids of the item's last session count; bids of items without a session row are ignored.
    if (it == r.end() || l.value(1).toInt() != it->sessao) continue;
    UltimoLance& u = *it;
    const QDate data = l.value(3).toDate();
    const QTime hora = l.value(4).toTime();
    // Most recent first; a bid without date or time counts as the oldest.
    const bool maisRecente =
        !u.temLance ||
        (data.isValid() &&
         (!u.data.isValid() || data > u.data ||
          (data == u.data && hora.isValid() && (!u.hora.isValid() || hora > u.hora))));
    // Example: two bids on the same day at 10:00 and 11:00 leave the 11:00 one whichever is read
    // first. An undated bid stays only if it was read first and no dated bid follows, and an exact
    // tie keeps the bid read first.
    if (maisRecente) {
      u.temLance = true;
      u.rodada = l.value(2).toInt();
      u.data = data;
      u.hora = hora;
      u.situacaoLance = l.value(5).toString();
    }
  }
  return r;
}

// Writes the new situation into the item and its last session.
class GravaSituacao {
 public:
  // Both updates are prepared once and reused for every item written; a failed prepare throws
  // DatabaseError from the constructor.
  explicit GravaSituacao(Database& db) : m_item(db.sql()), m_sessao(db.sql()) {
    prepara(m_item, QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = :SITUACAOITEM\n"
                                   "WHERE\n"
                                   "PREGAOITEM.CODIGOORGAO = :CODIGOORGAO\n"
                                   "AND PREGAOITEM.CODIGOPREGAO = :CODIGOPREGAO\n"
                                   "AND PREGAOITEM.CODIGOITEM = :CODIGOITEM"));
    prepara(m_sessao, QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = :SITUACAOSESSAO\n"
                                     "WHERE\n"
                                     "PREGAOSESSAO.CODIGOORGAO = :CODIGOORGAO\n"
                                     "AND PREGAOSESSAO.CODIGOPREGAO = :CODIGOPREGAO\n"
                                     "AND PREGAOSESSAO.CODIGOITEM = :CODIGOITEM\n"
                                     "AND PREGAOSESSAO.CODIGOSESSAO = :CODIGOSESSAO"));
  }

  // Binds the shared key into both statements, then runs the item update before the session
  // update; a failing exec throws DatabaseError, so a failed item update leaves the session update
  // unrun.
  void grava(int orgao, int pregao, int item, int sessao, const QString& situacao) {
    for (QSqlQuery* q : {&m_item, &m_sessao}) {
      q->bindValue(QStringLiteral(":CODIGOORGAO"), orgao);
      q->bindValue(QStringLiteral(":CODIGOPREGAO"), pregao);
      q->bindValue(QStringLiteral(":CODIGOITEM"), item);
    }
    m_item.bindValue(QStringLiteral(":SITUACAOITEM"), situacao);
    m_sessao.bindValue(QStringLiteral(":SITUACAOSESSAO"), situacao);
    m_sessao.bindValue(QStringLiteral(":CODIGOSESSAO"), sessao);
    for (QSqlQuery* q : {&m_item, &m_sessao})
      if (!q->exec()) throw DatabaseError(Database::errorText(q->lastError()));
  }

 private:
  static void prepara(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql)) throw DatabaseError(Database::errorText(q.lastError()));
  }
  QSqlQuery m_item;
  QSqlQuery m_sessao;
};

// Recomputes the given items (code → stored situation), calling passo before each one.
// Returns the situation of each item afterwards.
QHash<int, QString> atualizaItens(Database& db, int orgao, int pregao,
                                  const QList<QPair<int, QString>>& itens,
                                  const std::function<void(int)>& passo) {
  // With exactly one item, the reads are filtered to it; with several, the whole pregão is read,
  // and entries for items not in itens are ignored.
  const QHash<int, UltimoLance> lances =
      leUltimosLances(db, orgao, pregao, itens.size() == 1 ? itens.first().first : 0);
  QHash<int, QString> r;
  // Every write shares this transaction, which is committed only after each item has been handled.
  Transacao t(db);
  GravaSituacao grava(db);
  for (const auto& [item, atual] : itens) {
    if (passo) passo(item);
    // Seeded with the stored situation, so skipped items are still returned.
    r.insert(item, atual);
    const UltimoLance u = lances.value(item);
    // Items without a bid in the last round, or whose round number is not positive, keep their
    // situation untouched.
    if (!u.temLance || u.rodada <= 0) continue;
    if (u.situacaoLance == atual) continue;
    const QString nova = NovaSituacaoItem(atual, u.situacaoLance, u.situacaoSessao);
    // A write still happens when only the session differs. With atual "AN", lance "LV" and session
    // "PL", nova is "AN", which differs from the session, so both rows get "AN".
    if (nova == atual && nova == u.situacaoSessao) continue;  // nothing would change
    grava.grava(orgao, pregao, item, u.sessao, nova);
    r.insert(item, nova);
  }
  t.commit();
  return r;
}
}  // namespace

// Examples: atual "AN" with lance "AD" gives "AD" whatever the session. Atual "RE" with session
// "RE" and lance "LV" stays "RE", but with session "AN" it becomes "AN". Lance codes outside the
// listed ones keep atual.
QString NovaSituacaoItem(const QString& atual, const QString& lance, const QString& sessao) {
  if (lance == atual) return atual;
  if ((atual == QLatin1String("RA") || atual == QLatin1String("RE")) && sessao == atual)
    return atual;
  static const QStringList andamento{
      QStringLiteral("LV"), QStringLiteral("PL"), QStringLiteral("IN"), QStringLiteral("HB"),
      QStringLiteral("VC"), QStringLiteral("SR"), QStringLiteral("PI"), QStringLiteral("AH")};
  if (andamento.contains(lance)) return QStringLiteral("AN");
  if (lance == QLatin1String("RE")) return QStringLiteral("RE");
  if (lance == QLatin1String("AD")) return QStringLiteral("AD");
  return atual;
}

// Single-item wrapper without a progress callback; it returns the given situation when nothing was
// written.
QString AtualizaSituacaoItem(Database& db, int codigoOrgao, int codigoPregao,
                             const QString& situacaoAtual, int codigoItem) {
  return atualizaItens(db, codigoOrgao, codigoPregao, {{codigoItem, situacaoAtual}}, {})
      .value(codigoItem, situacaoAtual);
}

int AtualizaSituacaoPregao(Database& db, int codigoOrgao, int codigoPregao) {
  const QVariantMap p{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}};
  QSqlQuery q = db.exec(QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM WHERE\n"
                                       "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                       "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                        p);
  int total = 0, fechados = 0, recurso = 0;
  bool emAndamento = false;
  // Reading stops at the first "AN" item, which settles the pregão as kAndamento without counting
  // the rest.
  while (q.next()) {
    const QString s = q.value(0).toString();
    ++total;
    if (s == QLatin1String("AN")) {
      emAndamento = true;
      break;
    }
    if (fechado(s)) ++fechados;
    if (s == QLatin1String("RE")) ++recurso;
  }
  q.finish();

  int situacao = SituacaoPregao::kAndamento;
  Transacao t(db);
  // Examples: items AD, FR and RE give total 3, fechados 2, recurso 1, so kRecurso; AD and LV give
  // kSemNome. A pregão with no items has total and fechados both 0 and is marked kEncerrado.
  if (!emAndamento) {
    if (fechados == total) {
      situacao = SituacaoPregao::kEncerrado;
      // The judgement date is the day the pregão was first found closed.
      QSqlQuery atual = db.exec(QStringLiteral("SELECT CODIGOSITUACAOPREGAO, DATAJULGAMENTO "
                                               "FROM PREGAO WHERE\n"
                                               "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                               "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                                p);
      // Today's date from Clock is written unless the row is already kEncerrado with a date; a
      // kEncerrado row with a null date also gets it.
      const bool jaEncerrado = atual.next() &&
                               atual.value(0).toInt() == SituacaoPregao::kEncerrado &&
                               !atual.value(1).isNull();
      atual.finish();
      if (!jaEncerrado) {
        QVariantMap d = p;
        d.insert(QStringLiteral("P_DATAJULGAMENTO"), Clock::today());
        db.exec(QStringLiteral("UPDATE PREGAO SET DATAJULGAMENTO = :P_DATAJULGAMENTO WHERE\n"
                               "  CODIGOORGAO = :P_CODIGOORGAO\n"
                               "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                d);
      }
    } else if (fechados + recurso == total) {
      situacao = SituacaoPregao::kRecurso;
    } else {
      situacao = SituacaoPregao::kSemNome;
      // Databases made before the situation register had the nameless row 0 get it here, so
      // the foreign key from PREGAO accepts the result.
      db.exec(
          QStringLiteral("INSERT INTO SITUACAOPREGAO (CODIGOSITUACAOPREGAO, "
                         "NOMESITUACAOPREGAO)\n"
                         "  SELECT 0, '' FROM RDB$DATABASE WHERE NOT EXISTS\n"
                         "  (SELECT 1 FROM SITUACAOPREGAO WHERE CODIGOSITUACAOPREGAO = 0)"));
    }
  }
  QVariantMap s = p;
  s.insert(QStringLiteral("P_SITUACAO"), situacao);
  // The situation is written in every case, in the same transaction as the judgement date or the
  // row 0 insert.
  db.exec(QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = :P_SITUACAO WHERE\n"
                         "  CODIGOORGAO = :P_CODIGOORGAO\n"
                         "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
          s);
  t.commit();
  return situacao;
}

int ProximoCodigoPregao(Database& db) {
  // The maximum is taken over the pregões of every órgão.
  return db.scalar(QStringLiteral("SELECT MAX(CODIGOPREGAO) FROM PREGAO")).toInt() + 1;
}

bool PregaoTemSessao(Database& db, int codigoOrgao, int codigoPregao) {
  QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM PREGAOSESSAO\n"
                                       "WHERE\n"
                                       "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                       "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                        {{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                         {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}});
  // True as soon as one session row exists; no further rows are read.
  return q.next();
}

void ConferePregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacao) {
  // The cancelled check comes before the prompt, so a cancelled pregão is refused without asking.
  if (situacao == SituacaoPregao::kCancelado)
    throw Refusal(QStringLiteral("Este PREGÃO esta CANCELADO e não pode ser conferido!"));
  if (!dm.prompt().confirm(QStringLiteral("Deseja executar o processo de conferência de pregão!")))
    throw Refusal(QStringLiteral("A rotina de conferência de pregão foi cancelada!"));

  Database& db = dm.db();
  QList<QPair<int, QString>> itens;
  {
    // The block ends this query before atualizaItens opens its transaction.
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOITEM, SITUACAOITEM FROM PREGAOITEM\n"
                                         "WHERE CODIGOORGAO = :CODIGOORGAO\n"
                                         "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                         "ORDER BY CODIGOITEM"),
                          {{kOrgao, codigoOrgao}, {kPregao, codigoPregao}});
    while (q.next()) itens.append({q.value(0).toInt(), q.value(1).toString()});
  }
  // The progress window closes whatever happens.
  struct Fecha {
    // Fecha's destructor runs on every exit, including a DatabaseError thrown by atualizaItens or
    // AtualizaSituacaoPregao.
    TmodVESTRA& dm;
    ~Fecha() { dm.progressFinish(); }
  } fecha{dm};
  // One step per item, matching the passo call that atualizaItens makes before each item.
  dm.progressStart(static_cast<int>(itens.size()));
  atualizaItens(db, codigoOrgao, codigoPregao, itens, [&dm](int item) {
    dm.progressStep(QStringLiteral("ITEM: ") +
                    CompletaTexto(QString::number(item), 5, QLatin1Char('0'), QStringLiteral("L")));
  });
  // The window closes before the pregão's own recount, which reports no steps.
  dm.progressFinish();
  // Runs after atualizaItens has committed, so it tallies the item situations just written.
  AtualizaSituacaoPregao(db, codigoOrgao, codigoPregao);
}

void CancelaPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacao) {
  const QVariantMap p{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}};
  // Counts the items in RE or AD before the situation is checked.
  const int total =
      dm.db()
          .scalar(QStringLiteral("SELECT COUNT(SITUACAOITEM) AS TOTAL FROM PREGAOITEM\n"
                                 "WHERE\n"
                                 "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                 "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                 "  AND SITUACAOITEM IN ('RE','AD')"),
                  p)
          .toInt();
  // Only situations up to kAndamento may be cancelled; the next check also refuses a pregão with
  // any RE or AD item.
  if (situacao > SituacaoPregao::kAndamento)
    throw Refusal(
        QStringLiteral("Este pregão não pode ser cancelado por não esta em \"ANDAMENTO\"!"));
  if (total > 0)
    throw Refusal(QStringLiteral(
        "Este pregão não pode ser cancelado por possuir itens adjudicados ou em recurso!"));
  if (!dm.prompt().confirm(QStringLiteral("Deseja realmente cancelar este pregão?")))
    throw Refusal(QStringLiteral("O cancelamento do pregão foi abortado!"));
  // Only the pregão row changes; items, sessions and bids are left as they are.
  dm.db().exec(QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 4 WHERE\n"
                              "  CODIGOORGAO = :P_CODIGOORGAO\n"
                              "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
               p);
}

bool AlteraItemParaAndamento(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int codigoItem,
                             const std::function<bool()>& confirmaAcesso) {
  Database& db = dm.db();
  // A non-positive code and a key with no PREGAOITEM row refuse with the same message.
  if (codigoItem <= 0) throw Refusal(QStringLiteral("Não existe item selecionado!"));
  const QVariantMap chave{{kOrgao, codigoOrgao}, {kPregao, codigoPregao}, {kItem, codigoItem}};
  const QVariant situacao =
      db.scalar(QStringLiteral("SELECT SITUACAOITEM FROM PREGAOITEM\n"
                               "WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = "
                               ":CODIGOPREGAO AND CODIGOITEM = :CODIGOITEM"),
                chave);
  // An invalid result from scalar is treated as no such item.
  if (!situacao.isValid()) throw Refusal(QStringLiteral("Não existe item selecionado!"));
  if (situacao.toString() == QLatin1String("AN"))
    throw Refusal(QStringLiteral("Este item já esta em andamento!"));
  // Declining here or at confirmaAcesso returns false with nothing written; a missing callback
  // counts as declined.
  if (!dm.prompt().confirm(QStringLiteral("Para voltar este item para andamento será necessário "
                                          "a confirmação de acesso, continuar?")))
    return false;
  if (!confirmaAcesso || !confirmaAcesso()) return false;

  // Begins with a newline so it can be appended to each statement; the session and round filters
  // extend it further.
  const QString onde = QStringLiteral(
      "\nWHERE\n"
      "  CODIGOORGAO = :CODIGOORGAO\n"
      "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
      "  AND CODIGOITEM = :CODIGOITEM");
  {
    // Setting the item to AN, setting its last session to AN and deleting the last-round bids
    // commit together.
    Transacao t(db);
    db.exec(QStringLiteral("UPDATE PREGAOITEM SET SITUACAOITEM = 'AN'") + onde, chave);
    // An item without a session (or a session without bids) skips those steps.
    const QVariant sessao =
        db.scalar(QStringLiteral("SELECT MAX(CODIGOSESSAO) FROM PREGAOSESSAO") + onde, chave);
    if (!sessao.isNull() && sessao.isValid()) {
      QVariantMap s = chave;
      s.insert(QStringLiteral("CODIGOSESSAO"), sessao);
      const QString ondeSessao = onde + QStringLiteral("\n  AND CODIGOSESSAO = :CODIGOSESSAO");
      db.exec(QStringLiteral("UPDATE PREGAOSESSAO SET SITUACAOSESSAO = 'AN'") + ondeSessao, s);
      const QVariant rodada =
          db.scalar(QStringLiteral("SELECT MAX(CODIGORODADA) FROM PREGAOLANCE") + ondeSessao, s);
      // Only the highest round of the last session loses its bids; earlier rounds stay unless the
      // next prompt deletes them all.
      if (!rodada.isNull() && rodada.isValid()) {
        s.insert(QStringLiteral("CODIGORODADA"), rodada);
        db.exec(QStringLiteral("DELETE FROM\n  PREGAOLANCE") + ondeSessao +
                    QStringLiteral("\n  AND CODIGORODADA = :CODIGORODADA"),
                s);
      }
    }
    t.commit();
  }

  // This optional purge runs in its own transaction after the first has committed; declining it
  // keeps the sessions, earlier bids and proposals.
  if (dm.prompt().confirm(
          QStringLiteral("ATENÇÃO!!!\rDeseja EXCLUIR AS SESSÕES DE LANCES lances deste item?"))) {
    {
      Transacao t(db);
      db.exec(QStringLiteral("DELETE FROM PREGAOLANCE") + onde, chave);
      db.exec(QStringLiteral("DELETE FROM PREGAOSESSAO") + onde, chave);
      t.commit();
    }
    // Proposals are offered only after the sessions and bids were deleted, and their delete runs
    // outside any Transacao here.
    if (dm.prompt().confirm(QStringLiteral("Deseja EXCLUIR AS PROPOSTAS deste item?")))
      db.exec(QStringLiteral("DELETE FROM PREGAOPROPOSTA") + onde, chave);
  }

  // The pregão moves to situation 1 unless already there, whether or not the optional deletes were
  // accepted.
  db.exec(QStringLiteral("UPDATE PREGAO SET CODIGOSITUACAOPREGAO = 1\n"
                         "WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = :CODIGOPREGAO\n"
                         "  AND CODIGOSITUACAOPREGAO <> 1"),
          {{kOrgao, codigoOrgao}, {kPregao, codigoPregao}});
  return true;
}

bool ExcluiPregao(TmodVESTRA& dm, int codigoPregao) {
  // Declining either prompt returns false before any delete.
  if (!dm.prompt().confirm(QStringLiteral("Excluir o registro corrente?"))) return false;
  if (!dm.prompt().confirm(QStringLiteral(
          "Este procedimento irá excluir os seguintes registros dependentes do pregão:\r"
          "- Lances do Pregão;\r- Propostas do Pregão;\r- Sessões de Lances do Pregão;\r"
          "- Planilha de Produtos dos Itens do Pregão;\r- Itens do Pregão;\r"
          "- Relação de Fornecedores com o Pregão;\r"
          "- Relação de Equipe de Apoio e Pregoeiro com o Pregão;\r- Registro do Pregão;\r"
          "Deseja realmente continuar?")))
    return false;
  Database& db = dm.db();
  try {
    Transacao t(db);
    // Dependent tables come before PREGAO, so the rows that refer to the pregão are gone first;
    // each delete filters only on CODIGOPREGAO, so matching rows under any órgão are included.
    for (const char* tabela : {"PREGAOLANCE", "PREGAOPROPOSTA", "PREGAOSESSAO", "PREGAOITEMPRODUTO",
                               "PREGAOITEM", "PREGAOFORNECEDOR", "PREGAOEQUIPEAPOIO", "PREGAO"})
      db.exec(QStringLiteral("DELETE FROM %1 WHERE CODIGOPREGAO = :CODIGOPREGAO")
                  .arg(QLatin1String(tabela)),
              {{kPregao, codigoPregao}});
    t.commit();
  } catch (const DatabaseError&) {
    dm.prompt().inform(
        QStringLiteral("Não foi possível excluir o registro, verifique suas dependências!"));
    return false;
  }
  return true;
}
