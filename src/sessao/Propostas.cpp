/*
 * Prepares the written proposals of one pregão item for the bidding. CarregaPropostas gives every
 * credentialed supplier a proposal row of value 0 and situation 99, or updates its representative.
 * ClassificaPropostas then removes rows of suppliers no longer credentialed, marks values outside
 * the item's price bounds, and places each remaining row inside or outside the percentage limit
 * measured from MelhorProposta. When configured, it lets AplicaLimiteDeTres admit further rows
 * until three distinct values are classified. Every query is keyed by organ, pregão and item
 * through chave and kOndeItem; when tipoCotacao is above 1 the highest value is the best,
 * otherwise the lowest.
 */
#include "sessao/Propostas.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>
#include <cmath>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/db/TmodVESTRA.h"

namespace SituacaoProposta {
// Display name of a proposal situation; any code not listed gives an empty string.
QString nome(int codigo) {
  switch (codigo) {
    case kClassificado:
      return QStringLiteral("Classificado");
    case kLimiteDeTres:
      return QStringLiteral("Class. Limite de 3");
    case kPregoeiro:
      return QStringLiteral("Class. Pregoeiro");
    case kForaDoLimite:
      return QStringLiteral("Fora do Limite");
    case kAbaixoDoMinimo:
      return QStringLiteral("Abaixo do valor mínimo");
    case kAcimaDoMaximo:
      return QStringLiteral("Acima do valor máximo");
    case kDesclassificado:
      return QStringLiteral("Desclassificado");
    case kSemProposta:
      return QStringLiteral("Sem Proposta");
    default:
      return QString();
  }
}

// Image index of a situation for the grid: 0 classified, 1 admitted by the limit of three or by
// the auctioneer, 2 out of the limit or the price bounds, 3 anything else.
int imagem(int codigo) {
  switch (codigo) {
    case kClassificado:
      return 0;
    case kLimiteDeTres:
    case kPregoeiro:
      return 1;
    case kForaDoLimite:
    case kAbaixoDoMinimo:
    case kAcimaDoMaximo:
      return 2;
    default:
      return 3;
  }
}
}  // namespace SituacaoProposta

namespace {
// Bind values named as in kOndeItem, so the two are always used together.
QVariantMap chave(const ItemDaProposta& i) {
  return {{QStringLiteral("CODIGOORGAO"), i.orgao},
          {QStringLiteral("CODIGOPREGAO"), i.pregao},
          {QStringLiteral("CODIGOITEM"), i.item}};
}

// Starts with a line break because it is appended right after a bare "WHERE".
const QString kOndeItem = QStringLiteral(
    "\n      PREGAOPROPOSTA.CODIGOORGAO  = :CODIGOORGAO"
    "\n  AND PREGAOPROPOSTA.CODIGOPREGAO = :CODIGOPREGAO"
    "\n  AND PREGAOPROPOSTA.CODIGOITEM   = :CODIGOITEM");

// True when the highest value is the best, so ordering by value DESC puts the best proposal first.
bool melhorPrimeiro(const ItemDaProposta& i) { return i.tipoCotacao > 1; }

// The limit-of-three sentence kept on a line of its own in the remark; the user's text stays.
QString comFrase(const QString& observacao, const QString& frase) {
  // A blank remark becomes the sentence alone; a remark that already holds it is returned
  // unchanged, so repeated runs never add it twice.
  if (observacao.trimmed().isEmpty()) return frase;
  if (observacao.contains(frase)) return observacao;
  return observacao + QLatin1Char('\n') + frase;
}

// Removes the first occurrence of the sentence and one adjoining line break. For example,
// "abc\nFRASE" finds it at 4, leaves "abc\n", and the break before it goes, giving "abc".
QString semFrase(const QString& observacao, const QString& frase) {
  QString r = observacao;
  const int at = r.indexOf(frase);
  if (at < 0) {
    // A remark that is the sentence in other capitals or blanks is the sentence.
    return r.trimmed().toUpper() == frase.trimmed().toUpper() ? QString() : r;
  }
  r.remove(at, frase.size());
  // The line break that set it apart goes with it.
  if (at > 0 && at <= r.size() && r.at(at - 1) == QLatin1Char('\n'))
    r.remove(at - 1, 1);
  else if (at < r.size() && r.at(at) == QLatin1Char('\n'))
    r.remove(at, 1);
  return r;
}
}  // namespace

// Percentage by which valor is worse than melhor; a better value gives 0, and a best of 0 gives 0.
// With tipo 1, valor 110 and melhor 100 give 10; with tipo 2, valor 90 and melhor 100 give 10.
double CalculaVariacao(int tipo, double valor, double melhor) {
  double d = tipo > 1 ? melhor - valor : valor - melhor;
  if (d < 0) d = 0;
  return melhor > 0 ? d * 100 / melhor : 0;
}

// Rounds the fractional part to n decimals, going up only when the remainder is above one half.
// With n 3 and x 2.12345: the whole part is 2, t is 123 and r is about 0.45, so the result is
// 2.123.
double ArredondaValor(int n, double x) {
  const double inteiro = std::trunc(x);
  const double f = x - inteiro;
  const double c = std::pow(10.0, n);
  const double t = std::trunc(f * c);
  const double r = f * c - t;
  const double arredondado = (r > 0.5 ? t + 1 : t) / c;
  return arredondado + (x >= 1 ? inteiro : 0);
}

// Writes the limit with Brazilian decimals and no thousands separator. 10 gives "10,000000",
// trimmed to "10"; 12.5 gives "12,5"; 1500 gives "1500".
QString TextoLimiteDeTres(double limite) {
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  QString numero = br.toString(limite, 'f', 6);
  // The comma test stops the trimming once the decimals are gone, so the zeros of "10" stay.
  while (numero.contains(QLatin1Char(',')) &&
         (numero.endsWith(QLatin1Char('0')) || numero.endsWith(QLatin1Char(','))))
    numero.chop(1);
  numero.remove(br.groupSeparator());
  return QStringLiteral("Classificado devido a falta de participantes dentro do limite de ") +
         numero + QStringLiteral("% sobre a proposta de melhor valor.");
}

// Walks the credentialed suppliers in company-name order. One whose proposal has the same
// representative is skipped, and one with a different representative gets it updated. Any other
// gets a new row: value 0, situation 99, the item quantity, payment 'A VISTA', and validity and
// delivery dates 30 days ahead.
void CarregaPropostas(TmodVESTRA& dm, const ItemDaProposta& item) {
  Database& db = dm.db();
  struct Credencial {
    int fornecedor;
    int representante;
  };
  QList<Credencial> credenciais;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT PREGAOFORNECEDOR.CODIGOFORNECEDOR, "
                                         "PREGAOFORNECEDOR.CODIGOREPRESENTANTE\n"
                                         "FROM PREGAOFORNECEDOR\n"
                                         "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                                         "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
                                         "WHERE PREGAOFORNECEDOR.CODIGOORGAO = :CODIGOORGAO\n"
                                         "  AND PREGAOFORNECEDOR.CODIGOPREGAO = :CODIGOPREGAO\n"
                                         "ORDER BY PREGAOFORNECEDOR.CODIGOPREGAO, "
                                         "FORNECEDOR.RAZAOSOCIAL"),
                          {{QStringLiteral("CODIGOORGAO"), item.orgao},
                           {QStringLiteral("CODIGOPREGAO"), item.pregao}});
    while (q.next()) credenciais.append({q.value(0).toInt(), q.value(1).toInt()});
  }
  struct Existente {
    int proposta;
    int representante;
  };
  QHash<int, Existente> propostas;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOFORNECEDOR, CODIGOPROPOSTA, "
                                         "CODIGOREPRESENTANTE FROM PREGAOPROPOSTA WHERE") +
                              kOndeItem,
                          chave(item));
    while (q.next()) propostas.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toInt()});
  }
  // On an item with no proposals, the new rows take the current time. Otherwise they take
  // 00:00:01, 00:00:02 and so on, because the counter advances before each use, which keeps the
  // name order in the times.
  const bool listaVazia = propostas.isEmpty();
  QTime contador(0, 0);
  for (const Credencial& c : credenciais) {
    auto it = propostas.constFind(c.fornecedor);
    QVariantMap p = chave(item);
    p.insert(QStringLiteral("CODIGOFORNECEDOR"), c.fornecedor);
    p.insert(QStringLiteral("CODIGOREPRESENTANTE"), c.representante);
    if (it != propostas.constEnd()) {
      if (it->representante == c.representante) continue;
      p.insert(QStringLiteral("CODIGOPROPOSTA"), it->proposta);
      db.exec(QStringLiteral("UPDATE PREGAOPROPOSTA SET CODIGOREPRESENTANTE = "
                             ":CODIGOREPRESENTANTE WHERE") +
                  kOndeItem +
                  QStringLiteral("\n  AND PREGAOPROPOSTA.CODIGOFORNECEDOR = :CODIGOFORNECEDOR"
                                 "\n  AND PREGAOPROPOSTA.CODIGOPROPOSTA = :CODIGOPROPOSTA"),
              p);
      continue;
    }
    // The code is one above the highest in the whole table and is read again for each insert, so
    // successive inserts get successive codes; an empty table gives 1.
    const QVariant maior =
        db.scalar(QStringLiteral("SELECT Max(CODIGOPROPOSTA) FROM PREGAOPROPOSTA"));
    p.insert(QStringLiteral("CODIGOPROPOSTA"), maior.isNull() ? 1 : maior.toInt() + 1);
    p.insert(QStringLiteral("DATAPROPOSTA"), Clock::today());
    if (!listaVazia) contador = contador.addSecs(1);
    p.insert(QStringLiteral("HORAPROPOSTA"), listaVazia ? Clock::time() : contador);
    p.insert(QStringLiteral("NRQUANTIDADE"), item.quantidade);
    p.insert(QStringLiteral("VALIDADE"), Clock::today().addDays(30));
    db.exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                           "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                           "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA, NRQUANTIDADE, "
                           "DSFORMAPAGAMENTO, DTVALIDADEPROPOSTA, DTPRAZOENTREGAEXECUCAO)\n"
                           "VALUES (:CODIGOORGAO, :CODIGOPREGAO, :CODIGOITEM, :CODIGOFORNECEDOR, "
                           ":CODIGOPROPOSTA, 0, :DATAPROPOSTA, :HORAPROPOSTA, "
                           ":CODIGOREPRESENTANTE, 99, :NRQUANTIDADE, 'A VISTA', :VALIDADE, "
                           ":VALIDADE)"),
            p);
  }
}

// Best positive value among rows whose situation is at most ateSituacao; the maximum when
// tipoCotacao is above 1, else the minimum. No matching row yields a null result, read as 0.
double MelhorProposta(TmodVESTRA& dm, const ItemDaProposta& item, int ateSituacao) {
  const QString funcao = item.tipoCotacao > 1
                             ? QStringLiteral("  MAX(VALORPROPOSTA) AS VALORMAXIMO")
                             : QStringLiteral("  MIN(VALORPROPOSTA) AS VALORMINIMO");
  return dm.db()
      .scalar(QStringLiteral("SELECT\n") + funcao +
                  QStringLiteral(" FROM PREGAOPROPOSTA\nWHERE\n      SITUACAOPROPOSTA <= ") +
                  QString::number(ateSituacao) +
                  QStringLiteral("\n  AND VALORPROPOSTA > 0\n"
                                 "  AND CODIGOORGAO = :CODIGOORGAO\n"
                                 "  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                                 "  AND CODIGOITEM = :CODIGOITEM"),
              chave(item))
      .toDouble();
}

// Rewrites the situation of every proposal of the item and returns true only when no proposal
// lacks a value and the auctioneer agrees to move on to the bids.
bool ClassificaPropostas(TmodVESTRA& dm, const ItemDaProposta& item,
                         const std::function<void()>& releLista) {
  Database& db = dm.db();
  const QVariantMap k = chave(item);
  // The sentence this run strips from remarks and AplicaLimiteDeTres puts back where the rule
  // still holds.
  const QString texto = TextoLimiteDeTres(dm.config.LIMITEPROPOSTA);

  // Proposals of suppliers no longer credentialed. The credentialing is read first: when that
  // fails, nothing is deleted.
  QSet<int> credenciados;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOFORNECEDOR FROM PREGAOFORNECEDOR\n"
                                         "WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = "
                                         ":CODIGOPREGAO"),
                          {{QStringLiteral("CODIGOORGAO"), item.orgao},
                           {QStringLiteral("CODIGOPREGAO"), item.pregao}});
    while (q.next()) credenciados.insert(q.value(0).toInt());
  }
  {
    // The rows to delete are collected completely before any DELETE runs, one by supplier and
    // proposal code.
    QList<QPair<int, int>> sobras;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT CODIGOFORNECEDOR, CODIGOPROPOSTA FROM PREGAOPROPOSTA WHERE") +
            kOndeItem,
        k);
    while (q.next())
      if (!credenciados.contains(q.value(0).toInt()))
        sobras.append({q.value(0).toInt(), q.value(1).toInt()});
    for (const auto& [fornecedor, proposta] : sobras)
      db.exec(QStringLiteral("DELETE FROM PREGAOPROPOSTA WHERE\n"
                             "    CODIGOORGAO  = :P_CODIGOORGAO\n"
                             "AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                             "AND CODIGOITEM = :P_CODIGOITEM\n"
                             "AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR\n"
                             "AND CODIGOPROPOSTA = :P_CODIGOPROPOSTA"),
              {{QStringLiteral("P_CODIGOORGAO"), item.orgao},
               {QStringLiteral("P_CODIGOPREGAO"), item.pregao},
               {QStringLiteral("P_CODIGOITEM"), item.item},
               {QStringLiteral("P_CODIGOFORNECEDOR"), fornecedor},
               {QStringLiteral("P_CODIGOPROPOSTA"), proposta}});
  }

  // Every proposal that received a value is a live one.
  db.exec(QStringLiteral("UPDATE\n  PREGAOPROPOSTA SET SITUACAOPROPOSTA = 1\nWHERE\n"
                         "      SITUACAOPROPOSTA = 99\n  AND VALORPROPOSTA > 0\n"
                         "  AND CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                         "  AND CODIGOITEM = :CODIGOITEM"),
          k);

  struct Linha {
    int proposta;
    int situacao;
    double valor;
    QString observacao;
  };
  // Reads every proposal of the item, best value first.
  const auto le = [&] {
    QList<Linha> r;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT CODIGOPROPOSTA, SITUACAOPROPOSTA, VALORPROPOSTA, OBSERVACAO\n"
                       "FROM\n  PREGAOPROPOSTA\nWHERE") +
            kOndeItem + QStringLiteral("\nORDER BY\n  PREGAOPROPOSTA.VALORPROPOSTA") +
            (melhorPrimeiro(item) ? QStringLiteral(" DESC") : QString()),
        k);
    while (q.next())
      r.append(
          {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString()});
    return r;
  };
  // Writes situation, value and remark of one proposal; an empty remark is stored as a null
  // string.
  const auto grava = [&](const Linha& l) {
    QVariantMap p = k;
    p.insert(QStringLiteral("CODIGOPROPOSTA"), l.proposta);
    p.insert(QStringLiteral("SITUACAO"), l.situacao);
    p.insert(QStringLiteral("VALOR"), l.valor);
    p.insert(QStringLiteral("OBSERVACAO"),
             l.observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : l.observacao);
    db.exec(QStringLiteral("UPDATE PREGAOPROPOSTA SET SITUACAOPROPOSTA = :SITUACAO, "
                           "VALORPROPOSTA = :VALOR, OBSERVACAO = :OBSERVACAO WHERE") +
                kOndeItem +
                QStringLiteral("\n  AND PREGAOPROPOSTA.CODIGOPROPOSTA = :CODIGOPROPOSTA"),
            p);
  };
  // Rows set by the auctioneer, or with codes 90 and above, are never reclassified here.
  const auto decididaPeloPregoeiro = [](const Linha& l) {
    return l.situacao == SituacaoProposta::kPregoeiro || l.situacao >= 90;
  };

  // The item's price bounds first, so that the best value is read over exactly the proposals
  // this run leaves inside them (a second run then gives the same result).
  QList<Linha> linhas = le();
  QSet<int> foraDosPrecos;
  for (Linha& l : linhas) {
    // A proposal without a value is no proposal, not one below the minimum price.
    if (decididaPeloPregoeiro(l) || l.valor <= 0) continue;
    int nova = 0;
    // A bound of 0 means no bound. With precoMinimo 10, a value of 8 is below the minimum.
    if (item.precoMinimo > 0 && item.precoMinimo > l.valor)
      nova = SituacaoProposta::kAbaixoDoMinimo;
    else if (item.precoFinal > 0 && item.precoFinal < l.valor)
      nova = SituacaoProposta::kAcimaDoMaximo;
    if (!nova) continue;
    foraDosPrecos.insert(l.proposta);
    // Only a changed situation is written back.
    if (l.situacao != nova) {
      l.situacao = nova;
      grava(l);
    }
  }
  // Rows that were out of the bounds before and are inside them now take part again.
  for (Linha& l : linhas)
    if (!foraDosPrecos.contains(l.proposta) && !decididaPeloPregoeiro(l) &&
        (l.situacao == SituacaoProposta::kAbaixoDoMinimo ||
         l.situacao == SituacaoProposta::kAcimaDoMaximo)) {
      // Dropping the bound marking is enough; the pass below reclassifies these rows against the
      // limit.
      l.situacao = SituacaoProposta::kForaDoLimite;
      grava(l);
    }

  const double melhor = MelhorProposta(dm, item);
  // The limit and each variation are both rounded to three decimals, so they are compared at the
  // same precision.
  const double limite = ArredondaValor(3, dm.config.LIMITEPROPOSTA);
  for (Linha l : le()) {
    if (decididaPeloPregoeiro(l) || foraDosPrecos.contains(l.proposta)) continue;
    const Linha antes = l;
    const double p = CalculaVariacao(item.tipoCotacao, l.valor, melhor);
    // With limit 10, best 100 and lowest-best pricing, a value of 110.0004 varies by 10.0004,
    // rounds to 10.000 and is classified. A value of 0 varies by 0 here and becomes Sem Proposta;
    // under highest-best pricing it varies by 100 instead.
    if (limite >= ArredondaValor(3, p)) {
      if (l.valor > 0) {
        l.situacao = SituacaoProposta::kClassificado;
      } else {
        l.valor = 0;
        l.situacao = SituacaoProposta::kSemProposta;
      }
    } else {
      l.situacao = SituacaoProposta::kForaDoLimite;
    }
    // The limit-of-three sentence goes whenever the rule no longer admits the proposal.
    l.observacao = semFrase(l.observacao, texto);
    // Only rows whose situation, value or remark changed are written.
    if (l.situacao != antes.situacao || l.valor != antes.valor || l.observacao != antes.observacao)
      grava(l);
  }

  // SUPLENTE switches on the limit-of-three admission; without it the classification above is
  // final.
  if (dm.config.SUPLENTE) AplicaLimiteDeTres(dm, item, texto);
  // Called after every write, so the list shows the final situations.
  if (releLista) releLista();

  // A NULL value counts as missing, like 0.
  const int semValor =
      db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOPROPOSTA WHERE") + kOndeItem +
                    QStringLiteral("\n  AND (PREGAOPROPOSTA.VALORPROPOSTA = 0 OR "
                                   "PREGAOPROPOSTA.VALORPROPOSTA IS NULL)"),
                k)
          .toInt();
  // Any proposal without a value ends the call with false, without asking.
  if (semValor > 0) return false;
  return dm.prompt().confirm(
      QStringLiteral("Não existem mais propostas sem valor, deseja ir para a fase de lances?"));
}

// Each pass stops when situations 1 and 2 together hold at least three distinct values, or when
// nothing is left to admit. Otherwise it admits rows of situation 4, best first, as long as each
// is as good as the third-best distinct value among situations 1 and 4. The admitted rows get
// kLimiteDeTres and the sentence in their remark.
void AplicaLimiteDeTres(TmodVESTRA& dm, const ItemDaProposta& item, const QString& texto) {
  Database& db = dm.db();
  const QVariantMap k = chave(item);
  const QString ordem = QStringLiteral("\nORDER BY\n  PREGAOPROPOSTA.VALORPROPOSTA") +
                        (melhorPrimeiro(item) ? QStringLiteral(" DESC") : QString());
  const auto valores = [&](const QString& situacoes, const QString& ordenacao) {
    QList<double> r;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT\n    PREGAOPROPOSTA.VALORPROPOSTA\n"
                               "FROM\n  PREGAOPROPOSTA\nWHERE") +
                    kOndeItem + QStringLiteral("\n  AND PREGAOPROPOSTA.SITUACAOPROPOSTA ") +
                    situacoes + ordenacao,
                k);
    while (q.next()) r << q.value(0).toDouble();
    return r;
  };
  for (;;) {
    if (valores(QStringLiteral("IN (1,2)"),
                QStringLiteral("\nORDER BY\n  PREGAOPROPOSTA.VALORPROPOSTA"))
            .size() >= 3)
      return;
    // vaga keeps the three best distinct values in order; the slots stay 0 when there are fewer.
    const QList<double> melhores = valores(QStringLiteral("IN (1,4)"), ordem);
    double vaga[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < melhores.size(); ++i) vaga[i] = melhores.at(i);

    struct Fora {
      int fornecedor;
      double valor;
      QString observacao;
    };
    QList<Fora> fora;
    {
      QSqlQuery q = db.exec(
          QStringLiteral("SELECT CODIGOFORNECEDOR, VALORPROPOSTA, OBSERVACAO "
                         "FROM PREGAOPROPOSTA WHERE") +
              kOndeItem + QStringLiteral("\n  AND PREGAOPROPOSTA.SITUACAOPROPOSTA = 4") + ordem,
          k);
      while (q.next())
        fora.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString()});
    }
    if (fora.isEmpty()) return;
    int admitidas = 0;
    for (const Fora& f : fora) {
      // With fewer than three values every row fits. Otherwise a row fits when it is as good as
      // the third slot. With lowest-best pricing and slots {5,7,9}, 9 fits and 10 does not.
      bool cabe = vaga[2] == 0;
      for (int s = 2; s >= 0 && !cabe; --s)
        if (vaga[s] != 0) cabe = item.tipoCotacao > 1 ? f.valor >= vaga[s] : f.valor <= vaga[s];
      // The rows come best first, so once one does not fit, none after it can.
      if (!cabe) break;
      QVariantMap p = k;
      p.insert(QStringLiteral("P_SITUACAOPROPOSTA"), SituacaoProposta::kLimiteDeTres);
      p.insert(QStringLiteral("P_OBSERVACAO"), comFrase(f.observacao, texto));
      p.insert(QStringLiteral("CODIGOFORNECEDOR"), f.fornecedor);
      // Keyed by supplier alone, so every proposal of that supplier on the item is updated.
      db.exec(QStringLiteral("UPDATE\n  PREGAOPROPOSTA\nSET\n"
                             "  SITUACAOPROPOSTA = :P_SITUACAOPROPOSTA,\n"
                             "  OBSERVACAO = :P_OBSERVACAO\nWHERE") +
                  kOndeItem +
                  QStringLiteral("\n  AND PREGAOPROPOSTA.CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
              p);
      // The count only tells whether this pass changed anything; the next pass counts the
      // classified values again.
      ++admitidas;
    }
    // A pass that admits nobody would be repeated unchanged for ever.
    if (admitidas == 0) return;
  }
}
