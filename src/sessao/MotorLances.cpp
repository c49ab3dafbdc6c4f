/*
 * Runs the bidding of one session. It rebuilds the rounds, the suppliers still bidding and the
 * best value from the stored bids, checks and stores each new bid or decline, and takes back the
 * last step. MontaRodadas is the centre: confirmaEGrava and volta call it after each write, so
 * m_lances, m_fornecedores, m_melhor, m_rodada and m_atual are reread from the tables after every
 * step. The screen is reached through the hooks confirmaLance, chamaFornecedor and avisaRodada,
 * and each call checks that its hook is set. m_lances holds a header row before the bids of each
 * round, and every lookup skips the headers.
 */
#include "sessao/MotorLances.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"
#include "sessao/DesfazLances.h"
#include "sessao/SituacaoLance.h"

namespace {
// One Brazilian Portuguese locale, built on first use, for the values shown in messages and in the
// limit text.
const QLocale& br() {
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

// Situations that keep a supplier in the bidding, and those counted as offers.
bool naDisputa(const QString& s) {
  // A supplier with any stored bid outside these situations, such as a decline 'PL', is left out
  // of the list MontaRodadas rebuilds.
  return s == QLatin1String("SR") || s == QLatin1String("LV") || s == QLatin1String("AH") ||
         s == QLatin1String("HB");
}

// Slack for comparing a bid with the limit, so that a value equal to the limit is not refused over
// a floating-point rounding difference.
constexpr double kTolerancia = 0.000000001;
}  // namespace

MotorLances::MotorLances(TmodVESTRA& dm, const SessaoDeLances& sessao) : m_dm(dm), m_s(sessao) {}

// The value a turn-based bid must reach: below the best value for prices and above it for
// discounts, by a percentage (tipoReducao 1) or else by an absolute amount. For example, a price
// with best value 100 and a 5 % reduction gives 95; a discount with best value 10 and an absolute
// reduction of 2 gives 12.
double MotorLances::limite() const {
  const double b = m_melhor, red = m_s.reducaoMinima;
  const bool percentual = m_s.tipoReducao == 1;
  if (m_s.item.tipoCotacao == 1) return percentual ? b - b * red / 100 : b - red;
  return percentual ? b + b * red / 100 : b + red;
}

QString MotorLances::textoLimite() const {
  // A reduction of zero or below shows no limit. The negated comparison also catches NaN.
  if (!(m_s.reducaoMinima > 0)) return QStringLiteral("<< não existe >>");
  return br().toString(limite(), 'f', 3);
}

// Null when no supplier is left or no turn has been set. The callers check for null before they
// use it.
const FornecedorNaRodada* MotorLances::atual() const {
  return m_atual >= 0 && m_atual < m_fornecedores.size() ? &m_fornecedores.at(m_atual) : nullptr;
}

// Rebuilds all state from the tables. The current supplier is noted first, so that the call hook
// fires only when the turn moves to another supplier.
void MotorLances::MontaRodadas() {
  Database& db = m_dm.db();
  const int lembrado = atual() ? atual()->fornecedor : 0;
  const ItemDaProposta& it = m_s.item;
  const QVariantMap chave{{QStringLiteral("P_CODIGOORGAO"), it.orgao},
                          {QStringLiteral("P_CODIGOPREGAO"), it.pregao},
                          {QStringLiteral("P_CODIGOITEM"), it.item},
                          {QStringLiteral("P_CODIGOSESSAO"), m_s.sessao}};
  const QString ondeSessao = QStringLiteral(
      "      PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
      "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
      "  AND PREGAOLANCE.CODIGOITEM = :P_CODIGOITEM\n"
      "  AND PREGAOLANCE.CODIGOSESSAO = :P_CODIGOSESSAO");
  // Everything is rebuilt from scratch. Only the supplier noted above carries over from the
  // previous build.
  m_melhor = 0;
  m_rodada = 0;
  m_fornecedores.clear();
  m_lances.clear();
  m_atual = -1;

  const auto leLances = [&] {
    QList<LinhaLance> r;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT PREGAOLANCE.CODIGORODADA, PREGAOLANCE.CODIGOFORNECEDOR, "
                       "PREGAOLANCE.CODIGOREPRESENTANTE, FORNECEDOR.RAZAOSOCIAL, "
                       "FORNECEDOR.NOMEFANTASIA, REPRESENTANTE.NOMEREPRESENTANTE, "
                       "FORNECEDOR.MEEPP, PREGAOLANCE.SITUACAOLANCE, PREGAOLANCE.VALORLANCE, "
                       "PREGAOLANCE.DATALANCE, PREGAOLANCE.HORALANCE, PREGAOLANCE.OBSERVACAO, "
                       "PREGAOLANCE.CHAMOUEMPATEFICTO\n"
                       "FROM PREGAOLANCE\n"
                       "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                       "PREGAOLANCE.CODIGOFORNECEDOR\n"
                       "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
                       "PREGAOLANCE.CODIGOREPRESENTANTE\n"
                       "WHERE\n") +
            ondeSessao +
            QStringLiteral("\nORDER BY PREGAOLANCE.CODIGORODADA, PREGAOLANCE.DATALANCE, "
                           "PREGAOLANCE.HORALANCE"),
        chave);
    while (q.next()) {
      LinhaLance l;
      l.rodada = q.value(0).toInt();
      l.fornecedor = q.value(1).toInt();
      l.representante = q.value(2).toInt();
      l.razaoSocial = q.value(3).toString();
      l.nomeFantasia = q.value(4).toString();
      l.nomeRepresentante = q.value(5).toString();
      l.meepp = q.value(6).toString();
      l.situacao = q.value(7).toString();
      l.valor = q.value(8).toDouble();
      l.data = q.value(9).toDate();
      l.hora = q.value(10).toTime();
      l.observacao = q.value(11).toString();
      l.chamouEmpateFicto = q.value(12).toString();
      // Rows read back from the table are marked stored. GravaLances skips them, and volta and
      // AbreRodada test this mark.
      l.gravada = true;
      r << l;
    }
    return r;
  };
  QList<LinhaLance> gravados = leLances();

  // Round 0 is rebuilt from the current proposals until the first round has a bid.
  const QString situacaoSessao =
      db.scalar(QStringLiteral("SELECT SITUACAOSESSAO FROM PREGAOSESSAO WHERE CODIGOORGAO = "
                               ":P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO AND "
                               "CODIGOITEM = :P_CODIGOITEM AND CODIGOSESSAO = :P_CODIGOSESSAO"),
                chave)
          .toString();
  // While the session is in progress and no bid beyond round 0 exists, the stored round-0 rows are
  // deleted. They are rebuilt below from the current proposals, so any change to the proposals is
  // picked up.
  if ((gravados.isEmpty() || gravados.last().rodada == 0) &&
      situacaoSessao == QLatin1String("AN")) {
    if (!gravados.isEmpty())
      db.exec(QStringLiteral("DELETE FROM PREGAOLANCE WHERE\n") + ondeSessao, chave);
    gravados.clear();
  }

  // The best value.
  const bool soPropostas = std::all_of(gravados.cbegin(), gravados.cend(),
                                       [](const LinhaLance& l) { return l.rodada == 0; });
  // Prices (type 1) take the lowest value; discounts (types above 1) take the highest.
  const QString funcao = it.tipoCotacao > 1 ? QStringLiteral("MAX") : QStringLiteral("MIN");
  if (soPropostas) {
    m_melhor = MelhorProposta(m_dm, it, 3);
  } else {
    QStringList excluidos;
    {
      // Every bid of a supplier with an 'IN' or 'PI' bid is left out of the best value.
      QSqlQuery q = db.exec(QStringLiteral("SELECT\n  CODIGOFORNECEDOR FROM PREGAOLANCE\nWHERE\n"
                                           "      SITUACAOLANCE IN ('IN', 'PI')\n  AND ") +
                                ondeSessao.trimmed(),
                            chave);
      while (q.next()) excluidos << q.value(0).toString();
    }
    QString sql = QStringLiteral(
                      "SELECT\n  %1(VALORLANCE) FROM PREGAOLANCE\nWHERE\n"
                      "      SITUACAOLANCE IN ('LV', 'VC', 'AH', 'HB', 'SR')\n  AND ")
                      .arg(funcao) +
                  ondeSessao.trimmed();
    // Codes read from the table as integers, never typed text.
    if (!excluidos.isEmpty())
      sql += QStringLiteral("\n  AND NOT CODIGOFORNECEDOR IN (\n") +
             excluidos.join(QStringLiteral(",\n")) + QStringLiteral("\n  )");
    // MIN or MAX over no matching bids reads NULL, which gives 0.
    m_melhor = db.scalar(sql, chave).toDouble();
  }

  // The suppliers of the bidding: the live proposals.
  QList<FornecedorNaRodada> propostas;
  {
    // Proposals in situations up to 3 with a positive value, ordered by situation and then by
    // value. A supplier without a representative starts as 'SR'; the others start as 'LV'.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT PREGAOPROPOSTA.CODIGOFORNECEDOR, PREGAOPROPOSTA.CODIGOREPRESENTANTE, "
            "FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.NOMEFANTASIA, REPRESENTANTE.NOMEREPRESENTANTE, "
            "FORNECEDOR.MEEPP, PREGAOPROPOSTA.VALORPROPOSTA\n"
            "FROM PREGAOPROPOSTA\n"
            "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
            "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
            "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
            "PREGAOPROPOSTA.CODIGOREPRESENTANTE\n"
            "WHERE PREGAOPROPOSTA.CODIGOORGAO = :P_CODIGOORGAO\n"
            "  AND PREGAOPROPOSTA.CODIGOPREGAO = :P_CODIGOPREGAO\n"
            "  AND PREGAOPROPOSTA.CODIGOITEM = :P_CODIGOITEM\n"
            "  AND PREGAOPROPOSTA.SITUACAOPROPOSTA <= 3 AND PREGAOPROPOSTA.VALORPROPOSTA > 0\n"
            "ORDER BY PREGAOPROPOSTA.SITUACAOPROPOSTA, PREGAOPROPOSTA.VALORPROPOSTA"),
        chave);
    while (q.next()) {
      FornecedorNaRodada f;
      f.fornecedor = q.value(0).toInt();
      f.representante = q.value(1).toInt();
      f.razaoSocial = q.value(2).toString();
      f.nomeFantasia = q.value(3).toString();
      f.nomeRepresentante = q.value(4).toString();
      f.meepp = q.value(5).toString();
      f.valor = q.value(6).toDouble();
      f.situacao = f.representante < 1 ? QStringLiteral("SR") : QStringLiteral("LV");
      propostas << f;
    }
  }
  m_fornecedores = propostas;
  {
    // Each supplier's highest stored round, used by the free-bidding turn order. Suppliers without
    // bids are not touched.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT\n  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                               "  MAX(PREGAOLANCE.CODIGORODADA) AS RODADA\nFROM\n"
                               "  PREGAOLANCE\nWHERE\n") +
                    ondeSessao + QStringLiteral("\nGROUP BY\n  PREGAOLANCE.CODIGOFORNECEDOR"),
                chave);
    while (q.next())
      for (FornecedorNaRodada& f : m_fornecedores)
        if (f.fornecedor == q.value(0).toInt()) f.rodada = q.value(1).toInt();
  }
  {
    // A supplier with any stored bid outside the live situations drops out, even if it has later
    // live bids.
    QSet<int> sairam;
    for (const LinhaLance& l : gravados)
      if (!naDisputa(l.situacao)) sairam.insert(l.fornecedor);
    m_fornecedores.erase(
        std::remove_if(m_fornecedores.begin(), m_fornecedores.end(),
                       [&](const FornecedorNaRodada& f) { return sairam.contains(f.fornecedor); }),
        m_fornecedores.end());
  }
  // A lone supplier without a representative that once had an 'AH' bid is marked 'AH' here. The
  // replay below still sets its situation from its last stored bid.
  if (m_fornecedores.size() == 1 && m_fornecedores.first().situacao == QLatin1String("SR")) {
    const int f = m_fornecedores.first().fornecedor;
    if (std::any_of(gravados.cbegin(), gravados.cend(), [f](const LinhaLance& l) {
          return l.fornecedor == f && l.situacao == QLatin1String("AH");
        }))
      m_fornecedores.first().situacao = QStringLiteral("AH");
  }

  // Header rows carry situation 'XX' and midnight. Round 0 is labelled as the written proposals,
  // and every other round as its numbered round of bids.
  const auto cabecalho = [](int rodada, const QDate& data) {
    LinhaLance h;
    h.cabecalho = true;
    h.rodada = rodada;
    h.situacao = QStringLiteral("XX");
    h.data = data;
    h.hora = QTime(0, 0);
    h.razaoSocial = rodada == 0 ? QStringLiteral("Propostas Escritas")
                                : QString::number(rodada) + QStringLiteral("a. Rodada de lances");
    return h;
  };
  const auto atualizaFornecedor = [&](const LinhaLance& l) {
    for (FornecedorNaRodada& f : m_fornecedores)
      if (f.fornecedor == l.fornecedor) {
        f.situacao = l.situacao;
        f.valor = l.valor;
      }
  };
  // Replays the stored bids in round, date and time order: a header before each new round, each
  // bid's variation against the best value, and each supplier's situation and value taken from its
  // latest bid. m_rodada ends as the highest stored round.
  if (!gravados.isEmpty()) {
    int rodadaAnterior = -1;
    for (LinhaLance l : gravados) {
      if (l.rodada != rodadaAnterior) m_lances << cabecalho(l.rodada, l.data);
      rodadaAnterior = l.rodada;
      l.variacao = CalculaVariacao(it.tipoCotacao, l.valor, m_melhor);
      m_lances << l;
      atualizaFornecedor(l);
      m_rodada = qMax(m_rodada, l.rodada);
    }
  } else {
    // With no stored bids, round 0 is built in memory from the proposals. Each row is one second
    // apart so their times keep the list order, and the rows stay unsaved until GravaLances.
    m_lances << cabecalho(0, Clock::today());
    QTime hora = Clock::time();
    for (FornecedorNaRodada& f : m_fornecedores) {
      LinhaLance l;
      l.rodada = 0;
      l.fornecedor = f.fornecedor;
      l.representante = f.representante;
      l.razaoSocial = f.razaoSocial;
      l.nomeFantasia = f.nomeFantasia;
      l.nomeRepresentante = f.nomeRepresentante;
      l.meepp = f.meepp;
      l.situacao = f.situacao;
      l.valor = f.valor;
      l.data = Clock::today();
      hora = hora.addSecs(1);
      l.hora = hora;
      l.variacao = CalculaVariacao(it.tipoCotacao, l.valor, m_melhor);
      m_lances << l;
      f.rodada = 0;
    }
  }

  // Whose turn it is.
  if (m_s.lanceLivre)
    std::stable_sort(m_fornecedores.begin(), m_fornecedores.end(),
                     [](const FornecedorNaRodada& a, const FornecedorNaRodada& b) {
                       // Free bidding puts the suppliers behind in rounds first, then orders by
                       // value. Turn-based bidding orders by value only. The stable sort keeps the
                       // proposal order when values tie.
                       return a.rodada != b.rodada ? a.rodada < b.rodada : a.valor < b.valor;
                     });
  else
    std::stable_sort(
        m_fornecedores.begin(), m_fornecedores.end(),
        [](const FornecedorNaRodada& a, const FornecedorNaRodada& b) { return a.valor < b.valor; });
  const int n = int(m_fornecedores.size());
  if (n > 0) {
    if (!m_s.lanceLivre) {
      // Turn-based bidding: for prices the turn goes to the highest value (the end of the list),
      // for discounts to the lowest (the start).
      m_atual = it.tipoCotacao == 1 ? n - 1 : 0;
    } else if (it.tipoCotacao == 1) {
      // Free bidding for prices: searching from the end, the turn goes to the first supplier not
      // yet in the current round. When every supplier is in it, the turn wraps to the last one.
      // For example, rounds 1, 2, 2 after sorting with m_rodada 2 give index 0.
      int i = n - 1;
      while (i >= 0 && m_fornecedores.at(i).rodada == m_rodada) --i;
      m_atual = i < 0 ? n - 1 : i;
    } else {
      // The same search for discounts, from the start; when every supplier is in the round, the
      // turn wraps to the first.
      int i = 0;
      while (i < n && m_fornecedores.at(i).rodada == m_rodada) ++i;
      m_atual = i >= n ? 0 : i;
    }
    // The round moves to the next one when the chosen supplier has already bid in the current
    // round.
    m_rodada = RodadaDoFornecedor(m_fornecedores.at(m_atual).fornecedor, m_rodada);
  } else {
    m_rodada = RodadaDoFornecedor(0, m_rodada);
  }
  // Adds the header of the new round when no stored bid has reached it yet.
  AbreRodada(m_rodada);
  // The hook is called only with chamadaAtiva on and a turn that moved to another supplier; a
  // rebuild that keeps the same supplier calls nobody.
  if (atual() && atual()->fornecedor != lembrado && chamadaAtiva && chamaFornecedor)
    chamaFornecedor(*atual());
}

// The round a supplier's next bid belongs to: the next round when the supplier already has a bid
// in the given one, otherwise the same round; from round 0 or below it is always the next. For
// example, round 2 with the supplier's bid in it gives 3.
int MotorLances::RodadaDoFornecedor(int fornecedor, int rodada) {
  if (rodada <= 0) return rodada + 1;
  QSqlQuery q = m_dm.db().exec(
      QStringLiteral("SELECT\n  PREGAOLANCE.CODIGOFORNECEDOR\nFROM\n  PREGAOLANCE\nWHERE\n"
                     "      PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "  AND PREGAOLANCE.CODIGOITEM = :CODIGOITEM\n"
                     "  AND PREGAOLANCE.CODIGOSESSAO = :CODIGOSESSAO\n"
                     "  AND PREGAOLANCE.CODIGORODADA = :CODIGORODADA"),
      {{QStringLiteral("CODIGOORGAO"), m_s.item.orgao},
       {QStringLiteral("CODIGOPREGAO"), m_s.item.pregao},
       {QStringLiteral("CODIGOITEM"), m_s.item.item},
       {QStringLiteral("CODIGOSESSAO"), m_s.sessao},
       {QStringLiteral("CODIGORODADA"), rodada}});
  while (q.next())
    if (q.value(0).toInt() == fornecedor) return rodada + 1;
  return rodada;
}

// A round already reached by stored bids returns without change, so no header is added twice.
void MotorLances::AbreRodada(int rodada) {
  // A session without bids reads NULL: no round yet.
  const int total =
      m_dm.db()
          .scalar(QStringLiteral("SELECT\n  MAX(PREGAOLANCE.CODIGORODADA) AS TOTAL\nFROM\n"
                                 "  PREGAOLANCE\nWHERE\n"
                                 "      PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
                                 "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
                                 "  AND PREGAOLANCE.CODIGOITEM = :CODIGOITEM\n"
                                 "  AND PREGAOLANCE.CODIGOSESSAO = :CODIGOSESSAO"),
                  {{QStringLiteral("CODIGOORGAO"), m_s.item.orgao},
                   {QStringLiteral("CODIGOPREGAO"), m_s.item.pregao},
                   {QStringLiteral("CODIGOITEM"), m_s.item.item},
                   {QStringLiteral("CODIGOSESSAO"), m_s.sessao}})
          .toInt();
  if (total >= rodada) return;
  const bool temGravados = std::any_of(m_lances.cbegin(), m_lances.cend(), [](const LinhaLance& l) {
    return !l.cabecalho && l.gravada;
  });
  // The new-round notice is given only once some bid is stored, not on the first build from the
  // proposals.
  if (temGravados && avisaRodada) avisaRodada(rodada);
  LinhaLance h;
  h.cabecalho = true;
  h.rodada = rodada;
  h.situacao = QStringLiteral("XX");
  h.data = Clock::today();
  h.hora = QTime(0, 0);
  h.razaoSocial = QString::number(rodada) + QStringLiteral("a. Rodada de lances");
  m_lances << h;
}

// Inserts each unsaved bid line. It skips headers, zero values and any (supplier, round) pair
// already in the table or inserted earlier in this call, so there is at most one row per supplier
// and round. Each line gets its own transaction. A database error shows a message, leaves that
// line unsaved and the loop goes on; the result is false if any line failed.
bool MotorLances::GravaLances() {
  Database& db = m_dm.db();
  QSet<QPair<int, int>> gravados;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOFORNECEDOR, CODIGORODADA FROM PREGAOLANCE "
                                         "WHERE CODIGOORGAO = :O AND CODIGOPREGAO = :P AND "
                                         "CODIGOITEM = :I AND CODIGOSESSAO = :S"),
                          {{QStringLiteral("O"), m_s.item.orgao},
                           {QStringLiteral("P"), m_s.item.pregao},
                           {QStringLiteral("I"), m_s.item.item},
                           {QStringLiteral("S"), m_s.sessao}});
    while (q.next()) gravados.insert({q.value(0).toInt(), q.value(1).toInt()});
  }
  bool tudo = true;
  for (LinhaLance& l : m_lances) {
    if (l.cabecalho || l.valor == 0 || gravados.contains({l.fornecedor, l.rodada})) continue;
    try {
      // Joins a transaction already open instead of leaving the line out.
      Transacao t(db);
      db.exec(QStringLiteral("INSERT INTO PREGAOLANCE(\nCODIGOORGAO,\nCODIGOPREGAO,\nCODIGOITEM,\n"
                             "CODIGOFORNECEDOR,\nCODIGOSESSAO,\nCODIGORODADA,\nDATALANCE,\n"
                             "HORALANCE,\nVALORLANCE,\nOBSERVACAO,\nCODIGOREPRESENTANTE,\n"
                             "CHAMOUEMPATEFICTO,\nSITUACAOLANCE)\nVALUES(\n:P_CODIGOORGAO,\n"
                             ":P_CODIGOPREGAO,\n:P_CODIGOITEM,\n:P_CODIGOFORNECEDOR,\n"
                             ":P_CODIGOSESSAO,\n:P_CODIGORODADA,\n:P_DATALANCE,\n:P_HORALANCE,\n"
                             ":P_VALORLANCE,\n:P_OBSERVACAO,\n:P_CODIGOREPRESENTANTE,\n"
                             ":P_CHAMOUEMPATEFICTO,\n:P_SITUACAOLANCE )"),
              {{QStringLiteral("P_CODIGOORGAO"), m_s.item.orgao},
               {QStringLiteral("P_CODIGOPREGAO"), m_s.item.pregao},
               {QStringLiteral("P_CODIGOITEM"), m_s.item.item},
               {QStringLiteral("P_CODIGOFORNECEDOR"), l.fornecedor},
               {QStringLiteral("P_CODIGOSESSAO"), m_s.sessao},
               {QStringLiteral("P_CODIGORODADA"), l.rodada},
               {QStringLiteral("P_DATALANCE"), l.data},
               {QStringLiteral("P_HORALANCE"), l.hora},
               {QStringLiteral("P_VALORLANCE"), l.valor},
               {QStringLiteral("P_OBSERVACAO"),
                l.observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : l.observacao},
               {QStringLiteral("P_CODIGOREPRESENTANTE"), l.representante},
               {QStringLiteral("P_CHAMOUEMPATEFICTO"), l.chamouEmpateFicto},
               {QStringLiteral("P_SITUACAOLANCE"), l.situacao}});
      t.commit();
      l.gravada = true;
      gravados.insert({l.fornecedor, l.rodada});
    } catch (const DatabaseError&) {
      m_dm.prompt().error(QStringLiteral("Impossível gravar lance!"));
      tudo = false;
    }
  }
  return tudo;
}

// The round comes from RodadaDoFornecedor, so a second bid by the same supplier in the current
// round goes to the next round.
LinhaLance MotorLances::linhaDe(const FornecedorNaRodada& f, double valor,
                                const QString& situacao) {
  LinhaLance l;
  l.fornecedor = f.fornecedor;
  l.representante = f.representante;
  l.razaoSocial = f.razaoSocial;
  l.nomeFantasia = f.nomeFantasia;
  l.nomeRepresentante = f.nomeRepresentante;
  l.meepp = f.meepp;
  l.valor = valor;
  l.rodada = RodadaDoFornecedor(f.fornecedor, m_rodada);
  l.data = Clock::today();
  l.hora = Clock::time();
  l.situacao = situacao;
  l.variacao = CalculaVariacao(m_s.item.tipoCotacao, valor, m_melhor);
  return l;
}

// Searches from the end, so the result is the supplier's latest line. The pointer points into
// m_lances and becomes invalid at the next rebuild, which clears the list.
const LinhaLance* MotorLances::ultimaLinhaDe(int fornecedor) const {
  for (auto it = m_lances.crbegin(); it != m_lances.crend(); ++it)
    if (!it->cabecalho && it->fornecedor == fornecedor) return &*it;
  return nullptr;
}

// Matches the value by exact double equality.
const LinhaLance* MotorLances::linhaDoLance(int fornecedor, double valor) const {
  for (auto it = m_lances.crbegin(); it != m_lances.crend(); ++it)
    if (!it->cabecalho && it->fornecedor == fornecedor && it->valor == valor) return &*it;
  return nullptr;
}

const LinhaLance* MotorLances::ultimoGravado() const {
  for (auto it = m_lances.crbegin(); it != m_lances.crend(); ++it)
    if (!it->cabecalho && it->gravada) return &*it;
  return nullptr;
}

// A No from the confirmation hook stores nothing and leaves the state as it was. Otherwise the
// line is added, stored and the whole state rebuilt, even when storing failed. The result tells
// whether the line was stored.
bool MotorLances::confirmaEGrava(const LinhaLance& linha) {
  if (confirmaLance && !confirmaLance(linha)) return false;
  m_lances << linha;
  const bool gravou = GravaLances();
  MontaRodadas();
  return gravou;
}

// The checks run in a fixed order, and each failure throws Refusal with its message. b is the best
// value and c the current supplier's own value (0 when there is none).
bool MotorLances::lance(double v, bool peloEnter) {
  const int tipo = m_s.item.tipoCotacao;
  const double b = m_melhor;
  const double c = atual() ? atual()->valor : 0;
  // A discount of 100 % or more is refused on every path.
  if (tipo > 1 && v >= 100)
    throw Refusal(QStringLiteral("O valor de desconto não pode ser igual ou superior a 100 %!"));
  // A turn-based bid entered by Enter must beat the best value strictly.
  if (peloEnter && !m_s.lanceLivre) {
    if (tipo > 1 && !(v > b))
      throw Refusal(
          QStringLiteral("O valor do lance deve ser superior ao melhor desconto ou valor limite!"));
    if (tipo == 1 && v >= b)
      throw Refusal(
          QStringLiteral("O valor do lance deve ser inferior ao melhor lance ou valor limite!"));
  }
  if (m_s.situacaoPregao == 4)
    throw Refusal(QStringLiteral(
        "Este pregão não permite lançar valores por estar na situação \"CANCELADO\"!"));
  if (m_s.situacaoPregao == 3)
    throw Refusal(QStringLiteral(
        "Este pregão não permite lançar valores por estar na situação \"ENCERRADO\"!"));
  const int n = int(m_fornecedores.size());
  if (n == 0) throw Refusal(QStringLiteral("Não existem fornecedores para lançar valores!"));
  if (v == 0) throw Refusal(QStringLiteral("O lance deve ser maior do que 0 (zero)!"));
  // A new value must not be worse than the best when one supplier is left. In turn-based bidding
  // it must reach the limit within kTolerancia; in free bidding it must not be worse than the
  // supplier's own last bid. For example, a turn-based price with best value 100 and a 5 %
  // reduction accepts 95 and refuses 95.5.
  if (v != c) {
    if (n == 1) {
      if (tipo == 1 && v > b)
        throw Refusal(QStringLiteral("O valor lançado é superior ao menor preço!"));
      if (tipo > 1 && v < b)
        throw Refusal(QStringLiteral("O valor lançado é inferior ao melhor desconto!"));
    } else if (!m_s.lanceLivre) {
      const double l = limite();
      if ((tipo == 1 && v > l + kTolerancia) || (tipo > 1 && v < l - kTolerancia))
        throw Refusal(QStringLiteral("O valor limite (") + textoLimite() +
                      QStringLiteral(") não foi atingido!"));
    } else {
      if (tipo == 1 && v > c)
        throw Refusal(QStringLiteral("O valor é SUPERIOR ao seu último lance!"));
      if (tipo > 1 && v < c)
        throw Refusal(QStringLiteral("O valor é INFERIOR ao seu último lance!"));
    }
  } else if (!(n != 1 && m_s.lanceLivre)) {
    throw Refusal((tipo == 1 ? QStringLiteral("O valor do lance deve ser inferior a:\r")
                             : QStringLiteral("O valor do lance deve ser superior a:\r")) +
                  QStringLiteral("R$ ") + br().toString(b, 'f', 6));
  }
  // Only a supplier in 'LV' or 'AH' may bid, and an 'AH' supplier keeps 'AH' on its new line.
  const QString situacao = atual()->situacao;
  if (situacao != QLatin1String("LV") && situacao != QLatin1String("AH"))
    throw Refusal(
        QStringLiteral("O Fornecedor não pode mais lançar valores!\rVerifique se existe a "
                       "situação <Sem Representante> e clique em <Declinar>!"));
  return confirmaEGrava(linhaDoAtual(
      v, situacao == QLatin1String("AH") ? QStringLiteral("AH") : QStringLiteral("LV")));
}

// Stores a decline ('PL') at the supplier's own current value. In free bidding, declining while
// holding the best value asks for confirmation first.
bool MotorLances::declina() {
  if (!atual()) throw Refusal(QStringLiteral("Não existem fornecedores para lançar valores!"));
  const double c = atual()->valor;
  if (m_s.lanceLivre && c == m_melhor &&
      !m_dm.prompt().confirm(QStringLiteral(
          "O lance do fornecedor tem a melhor oferta.\rDECLINAR agora obriga os fornecedores "
          "seguintes a cobrir esta oferta!\r\rDeseja continuar?")))
    return false;
  return confirmaEGrava(linhaDoAtual(c, QStringLiteral("PL")));
}

// The stored undo record is tried first. Only when it has nothing to undo is the last bid row
// deleted instead.
void MotorLances::volta() {
  if (DesfazLances(m_dm, m_s).desfaz()) {
    MontaRodadas();
    return;
  }
  while (!m_lances.isEmpty() && m_lances.last().cabecalho) m_lances.removeLast();
  if (m_lances.isEmpty()) return;
  const LinhaLance& ultima = m_lances.last();
  // Steps of the closing whose undo record is missing: removing their last row would undo
  // them by half (a qualification would lose the negotiated bid, a disqualification would
  // leave the supplier brought back).
  const QString& s = ultima.situacao;
  // The cover writes its two rows (the small business's "AH", the displaced "PL") without the
  // call marker.
  bool cobertura = false;
  // Looks at the last two bid lines only. A stored 'AH' line without the call marker among them
  // marks a cover.
  int vistas = 0;
  for (auto it = m_lances.crbegin(); it != m_lances.crend() && vistas < 2; ++it) {
    if (it->cabecalho) continue;
    ++vistas;
    if (it->situacao == QLatin1String("AH") && it->gravada && it->chamouEmpateFicto.isEmpty())
      cobertura = true;
  }
  const QString nome = SituacaoLance::nome(s).isEmpty() ? s : SituacaoLance::nome(s);
  // These closing steps cannot be taken back by deleting one row, so they are refused with the
  // step's name.
  if (s == QLatin1String("HB") || s == QLatin1String("VC") || s == QLatin1String("IN") ||
      s == QLatin1String("PI") || s == QLatin1String("AD") || s == QLatin1String("FR") || cobertura)
    throw Refusal(QStringLiteral("O último passo (") +
                  (cobertura ? QStringLiteral("cobertura de ME/EPP") : nome) +
                  QStringLiteral(") não pode ser desfeito: o registro do que ele alterou não foi "
                                 "encontrado neste computador.\rDesfaça-o no computador em que "
                                 "foi feito."));
  // The line comes out of memory, and the row with its supplier, session and round is deleted. The
  // state is then rebuilt from the tables.
  const LinhaLance l = m_lances.takeLast();
  m_dm.db().exec(QStringLiteral("DELETE FROM\n  PREGAOLANCE\nWHERE\n"
                                "  CODIGOORGAO = :P_CODIGOORGAO\n"
                                "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                "  AND CODIGOITEM = :P_CODIGOITEM\n"
                                "  AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR\n"
                                "  AND CODIGOSESSAO = :P_CODIGOSESSAO\n"
                                "  AND CODIGORODADA = :P_CODIGORODADA"),
                 {{QStringLiteral("P_CODIGOORGAO"), m_s.item.orgao},
                  {QStringLiteral("P_CODIGOPREGAO"), m_s.item.pregao},
                  {QStringLiteral("P_CODIGOITEM"), m_s.item.item},
                  {QStringLiteral("P_CODIGOFORNECEDOR"), l.fornecedor},
                  {QStringLiteral("P_CODIGOSESSAO"), m_s.sessao},
                  {QStringLiteral("P_CODIGORODADA"), l.rodada}});
  MontaRodadas();
}
