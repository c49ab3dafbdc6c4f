/*
 * Keeps a per-session undo file for the closing actions on PREGAOLANCE, and replays it. inicia
 * takes a snapshot of the session's bids. registra runs inside the action's transaction, before
 * the commit, and appends that snapshot with a SHA-256 digest of the bids as they now stand.
 * termina drops the snapshot. desfaz finds the newest record whose digest equals the current bids,
 * then deletes, updates and inserts rows in one transaction until they equal the snapshot, and
 * cuts that record and every later one from the file. EmTransacao runs a group of writes as one
 * unit, nesting through a savepoint when a transaction is already open.
 */
#include "sessao/DesfazLances.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

#include "core/Refusal.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"

namespace {
// The bid columns an action may change; the remark is typed after the action and kept.
const QStringList kColunas = {
    QStringLiteral("CODIGORODADA"),        QStringLiteral("CODIGOFORNECEDOR"),
    QStringLiteral("CODIGOREPRESENTANTE"), QStringLiteral("DATALANCE"),
    QStringLiteral("HORALANCE"),           QStringLiteral("VALORLANCE"),
    QStringLiteral("SITUACAOLANCE"),       QStringLiteral("CHAMOUEMPATEFICTO"),
    QStringLiteral("PRAZOEXECUCAO"),       QStringLiteral("UNIDADEPRAZOEXECUCAO")};
// The remark is read, stored in snapshots and put back with a re-inserted bid. It is left out of
// the digest and of updates, so typing a remark after an action neither stops its record from
// matching nor is undone.
const QString kObservacao = QStringLiteral("OBSERVACAO");

// Identifies a bid within the session by round and supplier: round 3, supplier 17 gives "3/17".
// desfaz matches snapshot rows to current rows by this key.
QString chave(const QVariantMap& l) {
  return l.value(QStringLiteral("CODIGORODADA")).toString() + QLatin1Char('/') +
         l.value(QStringLiteral("CODIGOFORNECEDOR")).toString();
}

// Values as the record file keeps them: dates and times as text, numbers as numbers.
QJsonValue paraJson(const QVariant& v) {
  // Null and invalid values both become JSON null, so resumo and the comparisons in desfaz treat
  // them alike.
  if (v.isNull() || !v.isValid()) return QJsonValue::Null;
  switch (v.typeId()) {
    case QMetaType::QDate:
      return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
      // Milliseconds are kept so the round trip through deJson gives back the same time:
      // 14:05:09.250 stays "14:05:09.250".
      return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return v.toDouble();
    default:
      return v.toString();
  }
}

QVariant deJson(const QString& coluna, const QJsonValue& v) {
  if (v.isNull() || v.isUndefined()) return QVariant();
  if (coluna == QLatin1String("DATALANCE")) return QDate::fromString(v.toString(), Qt::ISODate);
  if (coluna == QLatin1String("HORALANCE"))
    return QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss.zzz"));
  if (coluna.startsWith(QLatin1String("CODIGO")) || coluna == QLatin1String("PRAZOEXECUCAO"))
    return v.toInt();
  // Other numeric columns, such as VALORLANCE, stay double, and text columns stay strings.
  if (v.isDouble()) return v.toDouble();
  return v.toString();
}
}  // namespace

// With no open transaction, the writes get their own Transacao, which is committed only when they
// return normally; an exception skips the commit. Inside an open transaction, a savepoint lets a
// failure take back just these writes while the outer transaction stays with its owner.
void EmTransacao(Database& db, const std::function<void()>& escritas) {
  if (!db.inTransaction()) {
    Transacao t(db);
    escritas();
    t.commit();
    return;
  }
  db.exec(QStringLiteral("SAVEPOINT SP_VESTRA_LANCES"));
  try {
    escritas();
  } catch (...) {
    // A failed partial rollback is swallowed so it cannot replace the original exception, which is
    // rethrown as it was.
    try {
      db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT SP_VESTRA_LANCES"));
    } catch (const DatabaseError&) {
      // The owner of the transaction rolls it back.
    }
    throw;
  }
  // Reached only on success: these writes join the outer transaction, which decides whether they
  // are committed.
  db.exec(QStringLiteral("RELEASE SAVEPOINT SP_VESTRA_LANCES"));
}

// The session is held by value, so the file name and the queries stay tied to the session given
// here.
DesfazLances::DesfazLances(TmodVESTRA& dm, const SessaoDeLances& sessao) : m_dm(dm), m_s(sessao) {}

// One file per combination of item.orgao, item.pregao, item.item and sessao, under desfazer/ in
// the program directory.
QString DesfazLances::arquivo() const {
  return ProgramDir::file(QStringLiteral("desfazer/lances_%1_%2_%3_%4.json")
                              .arg(m_s.item.orgao)
                              .arg(m_s.item.pregao)
                              .arg(m_s.item.item)
                              .arg(m_s.sessao));
}

// Reads every bid of the session, in round then supplier order; that fixed order is what makes two
// digests of the same bids equal. Inside a transaction it runs on the same connection, so it sees
// that transaction's own writes.
QList<QVariantMap> DesfazLances::leLances() {
  QList<QVariantMap> r;
  QSqlQuery q = m_dm.db().exec(
      QStringLiteral("SELECT ") + kColunas.join(QStringLiteral(", ")) + QStringLiteral(", ") +
          kObservacao +
          QStringLiteral("\nFROM PREGAOLANCE\nWHERE CODIGOORGAO = :O\n  AND CODIGOPREGAO = :P\n"
                         "  AND CODIGOITEM = :I\n  AND CODIGOSESSAO = :S\n"
                         "ORDER BY CODIGORODADA, CODIGOFORNECEDOR"),
      {{QStringLiteral("O"), m_s.item.orgao},
       {QStringLiteral("P"), m_s.item.pregao},
       {QStringLiteral("I"), m_s.item.item},
       {QStringLiteral("S"), m_s.sessao}});
  while (q.next()) {
    QVariantMap l;
    for (int i = 0; i < kColunas.size(); ++i) l.insert(kColunas.at(i), q.value(i));
    // The remark comes right after kColunas in the SELECT, at index 10.
    l.insert(kObservacao, q.value(int(kColunas.size())));
    r << l;
  }
  return r;
}

// Hashes only kColunas, in order, with "|" after each value and a newline after each bid, so
// values cannot run into each other. Numbers go in with 17 significant digits, so the same double
// always gives the same text. A null adds a marker byte after its empty text, which keeps it apart
// from an empty string. The hex text is what the file stores as "depois".
QByteArray DesfazLances::resumo(const QList<QVariantMap>& lances) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const QVariantMap& l : lances) {
    for (const QString& c : kColunas) {
      const QJsonValue v = paraJson(l.value(c));
      h.addData(v.isDouble() ? QByteArray::number(v.toDouble(), 'g', 17)
                             : v.toString().toUtf8() + (v.isNull() ? "\x01" : ""));
      h.addData("|");
    }
    h.addData("\n");
  }
  return h.result().toHex();
}

// A missing or unreadable file, or text that is not an object holding an "acoes" array, gives an
// empty list, which desfaz reads as nothing to undo.
QList<QVariantMap> DesfazLances::leRegistros() const {
  QFile f(arquivo());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QJsonArray acoes = QJsonDocument::fromJson(f.readAll()).object().value("acoes").toArray();
  QList<QVariantMap> r;
  for (const QJsonValue& a : acoes) r << a.toObject().toVariantMap();
  return r;
}

// Rewrites the whole file, creating the folder first. QSaveFile replaces the old file only on
// commit, so a failed write leaves the previous records untouched.
void DesfazLances::gravaRegistros(const QList<QVariantMap>& registros) const {
  QJsonArray acoes;
  for (const QVariantMap& r : registros) acoes << QJsonObject::fromVariantMap(r);
  QDir().mkpath(QFileInfo(arquivo()).absolutePath());
  QSaveFile f(arquivo());
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(QJsonDocument(QJsonObject{{"acoes", acoes}}).toJson(QJsonDocument::Compact)) < 0 ||
      !f.commit())
    throw Refusal(QStringLiteral("Não foi possível gravar o registro para desfazer o passo em ") +
                  QDir::toNativeSeparators(arquivo()) + QStringLiteral(":\r") + f.errorString() +
                  QStringLiteral("\rNada foi gravado; verifique o espaço e a permissão da pasta."));
}

// Replaces any earlier snapshot. Keeping the first snapshot across nested actions is left to
// AcaoDesfazivel, which calls this only when no action is active. Clearing m_registrada makes the
// action's first registra append a new record.
void DesfazLances::inicia() {
  m_antes = leLances();
  m_ativa = true;
  m_registrada = false;
}

void DesfazLances::termina() {
  m_ativa = false;
  m_registrada = false;
  m_antes.clear();
}

// Runs once per transaction of the action. With two transactions, the first appends record R with
// the snapshot and the digest after its writes. The second drops R, which is the last record since
// m_registrada is set, and appends one with the same snapshot and the newer digest. If the bids
// end equal to the snapshot, R is dropped and nothing is added.
void DesfazLances::registra() {
  if (!m_ativa) return;
  QJsonArray antes;
  for (const QVariantMap& l : m_antes) {
    QJsonObject o;
    // The snapshot is stored column by column through paraJson, remark included, so deJson can
    // rebuild it in desfaz.
    for (auto it = l.cbegin(); it != l.cend(); ++it) o.insert(it.key(), paraJson(it.value()));
    antes << o;
  }
  const QByteArray depois = resumo(leLances());
  QList<QVariantMap> registros = leRegistros();
  // A later transaction of the same action replaces its record; an action that leaves the
  // bids as it found them (a call cancelled at the list) has nothing to undo.
  if (m_registrada && !registros.isEmpty()) registros.removeLast();
  const bool nada = depois == resumo(m_antes);
  if (!nada)
    registros << QVariantMap{{QStringLiteral("depois"), QString::fromLatin1(depois)},
                             {QStringLiteral("antes"), antes.toVariantList()}};
  // Nothing was written before and nothing is to be added, so the file is not touched.
  if (nada && !m_registrada) return;
  gravaRegistros(registros);
  // Set only after the write succeeded. If gravaRegistros throws, the flag keeps its old value and
  // the Refusal reaches the caller's transaction.
  m_registrada = !nada;
}

// Scans from the newest record back and takes the first whose "depois" equals the digest of the
// bids now, so a newer record that no longer matches does not hide an older one that does.
bool DesfazLances::desfaz() {
  QList<QVariantMap> registros = leRegistros();
  const QList<QVariantMap> atuais = leLances();
  const QString agora = QString::fromLatin1(resumo(atuais));
  int achado = -1;
  for (int i = int(registros.size()) - 1; i >= 0 && achado < 0; --i)
    if (registros.at(i).value(QStringLiteral("depois")).toString() == agora) achado = i;
  if (achado < 0) return false;

  // Rebuilds the snapshot column by column with deJson, keyed by chave, so each current bid can
  // find its earlier form.
  QMap<QString, QVariantMap> antes;
  for (const QVariant& v : registros.at(achado).value(QStringLiteral("antes")).toList()) {
    const QJsonObject o = QJsonObject::fromVariantMap(v.toMap());
    QVariantMap l;
    for (const QString& c : kColunas) l.insert(c, deJson(c, o.value(c)));
    l.insert(kObservacao, deJson(kObservacao, o.value(kObservacao)));
    antes.insert(chave(l), l);
  }
  const QVariantMap sessao{{QStringLiteral("O"), m_s.item.orgao},
                           {QStringLiteral("P"), m_s.item.pregao},
                           {QStringLiteral("I"), m_s.item.item},
                           {QStringLiteral("S"), m_s.sessao}};
  // The key columns are bound under their own names and the new values under V_ names, so a SET
  // value never clashes with a WHERE parameter.
  const QString onde = QStringLiteral(
      "\nWHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P AND CODIGOITEM = :I AND CODIGOSESSAO = :S"
      "\n  AND CODIGORODADA = :CODIGORODADA AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR");
  Database& db = m_dm.db();
  EmTransacao(db, [&] {
    QSet<QString> vistos;
    // Three passes in one transaction. A current bid missing from the snapshot was added by the
    // action and is deleted. One present in it gets only the columns that differ. Then snapshot
    // bids not met are inserted back.
    for (const QVariantMap& l : atuais) {
      QVariantMap p = sessao;
      p.insert(QStringLiteral("CODIGORODADA"), l.value(QStringLiteral("CODIGORODADA")));
      p.insert(QStringLiteral("CODIGOFORNECEDOR"), l.value(QStringLiteral("CODIGOFORNECEDOR")));
      const QString k = chave(l);
      if (!antes.contains(k)) {
        db.exec(QStringLiteral("DELETE FROM PREGAOLANCE") + onde, p);
        continue;
      }
      vistos.insert(k);
      const QVariantMap& a = antes.value(k);
      QStringList sets;
      for (const QString& c : kColunas) {
        if (c == QLatin1String("CODIGORODADA") || c == QLatin1String("CODIGOFORNECEDOR")) continue;
        // Compared through paraJson, so an int read from the table and the same number rebuilt
        // from JSON count as equal and cause no update.
        if (paraJson(a.value(c)) == paraJson(l.value(c))) continue;
        sets << c + QStringLiteral(" = :V_") + c;
        p.insert(QStringLiteral("V_") + c, a.value(c));
      }
      if (!sets.isEmpty())
        db.exec(QStringLiteral("UPDATE PREGAOLANCE SET ") + sets.join(QStringLiteral(", ")) + onde,
                p);
    }
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
      if (vistos.contains(it.key())) continue;
      QVariantMap p = sessao;
      QStringList colunas = kColunas, valores;
      colunas << kObservacao;
      for (const QString& c : colunas) {
        valores << QStringLiteral(":V_") + c;
        p.insert(QStringLiteral("V_") + c, it.value().value(c));
      }
      db.exec(QStringLiteral("INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                             "CODIGOSESSAO, ") +
                  colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(")\nVALUES (:O, :P, :I, :S, ") +
                  valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
              p);
    }
  });
  // A record left behind by a failed write no longer matches the bids: it is never used.
  try {
    // Keeps only the records older than the one undone: with five records and a match at index 2,
    // records 0 and 1 remain.
    gravaRegistros(registros.mid(0, achado));
  } catch (const Refusal&) {
  }
  return true;
}
