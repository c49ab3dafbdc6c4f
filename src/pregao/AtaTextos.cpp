/*
 * Turns numbers, months and dates into Portuguese words for the minutes, and reads the winning
 * suppliers of a pregão from the database. NumeroExtenso splits a number into a thousands part and
 * a low part of three digits; grupo spells each part from three word tables, and junta glues the
 * words while dropping any empty piece. DataPorExtenso builds on NomeMes. ListaVencedores runs one
 * grouped query and keeps only the supplier names.
 */
#include "pregao/AtaTextos.h"

#include <QSqlQuery>

#include "core/db/TmodVESTRA.h"

namespace {
// Indexed by the value 0..19; entry 0 is empty so that a zero units digit disappears when junta
// joins it.
const char* const kUnidades[] = {"",       "um",      "dois",      "tres",      "quatro",
                                 "cinco",  "seis",    "sete",      "oito",      "nove",
                                 "dez",    "onze",    "doze",      "treze",     "quatorze",
                                 "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit; entries 0 and 1 are empty because values under 20 come from
// kUnidades.
const char* const kDezenas[] = {"",         "",          "vinte",    "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// Indexed by the hundreds digit; entry 1 is "cento" because an exact 100 is answered as "cem"
// before this table is used.
const char* const kCentenas[] = {"",           "cento",      "duzentos",   "trezentos",
                                 "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                 "oitocentos", "novecentos"};

// Joins two parts with the joiner, leaving out an empty one.
QString junta(const QString& antes, const QString& joiner, const QString& depois) {
  // Two empty parts give an empty result.
  if (antes.isEmpty()) return depois;
  if (depois.isEmpty()) return antes;
  return antes + joiner + depois;
}

// A group of three digits (0 to 999); empty for 0.
QString grupo(int g) {
  // Only exactly 100 is "cem"; 101 to 199 go through "cento", e.g. 150 gives "cento e cinquenta".
  if (g == 100) return QStringLiteral("cem");
  const int r = g % 100;
  QString baixo;
  // Example: 345 gives r = 45, so baixo is "quarenta e cinco", and the hundreds word "trezentos"
  // is joined in front: "trezentos e quarenta e cinco". For g = 0 every piece is empty and so is
  // the result.
  if (r < 20) {
    baixo = QString::fromUtf8(kUnidades[r]);
  } else {
    // 20 is the tens word alone: the list of words stops at 19.
    baixo = junta(QString::fromUtf8(kDezenas[r / 10]), QStringLiteral(" e "),
                  QString::fromUtf8(kUnidades[r % 10]));
  }
  return junta(QString::fromUtf8(kCentenas[g / 100]), QStringLiteral(" e "), baixo);
}
}  // namespace

QString NumeroExtenso(int numero) {
  // Anything above 999999 would need a millions word, so it is refused with an empty text, like
  // negatives.
  if (numero < 0 || numero > 999999) return QString();
  if (numero == 0) return QStringLiteral("zero");
  const int milhar = numero / 1000;
  const int resto = numero % 1000;
  const QString baixo = grupo(resto);
  if (milhar == 0) return baixo;
  // One thousand is "mil", never "um mil".
  const QString alto =
      milhar == 1 ? QStringLiteral("mil") : grupo(milhar) + QStringLiteral(" mil");
  // The joiner is " e " when the low part is 100 or less: 1100 gives "mil e cem", while 2345 gives
  // "dois mil, trezentos e quarenta e cinco". With a low part of 0 baixo is empty, so 3000 is just
  // "tres mil".
  return junta(alto, resto <= 100 ? QStringLiteral(" e ") : QStringLiteral(", "), baixo);
}

QString NomeMes(int mes) {
  static const char* const nomes[] = {"janeiro", "fevereiro", "março",    "abril",
                                      "maio",    "junho",     "julho",    "agosto",
                                      "setembro", "outubro",  "novembro", "dezembro"};
  // The month is shifted by one to index the array.
  return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString DataPorExtenso(const QDate& data) {
  if (!data.isValid()) return QString();
  // The day is padded to two digits and the year to four, so 5 March 2013 gives "05 de março de
  // 2013".
  return QStringLiteral("%1 de %2 de %3")
      .arg(data.day(), 2, 10, QLatin1Char('0'))
      .arg(NomeMes(data.month()))
      .arg(data.year(), 4, 10, QLatin1Char('0'));
}

// Only bids in situation 'AD' whose item and supplier rows exist are counted; ORDER BY 3, 1 sorts
// by the lowest item code each supplier won, then by supplier code when two share it.
Vencedores ListaVencedores(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  // Each supplier once, in the order of the first item it won (a DISTINCT list cannot be
  // ordered by a column it does not select).
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT\n"
                     "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                     "  FORNECEDOR.RAZAOSOCIAL,\n"
                     "  MIN(PREGAOLANCE.CODIGOITEM) AS PRIMEIROITEM\n"
                     "FROM\n"
                     "  PREGAOLANCE\n"
                     "  INNER JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
                     "                      AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
                     "                      AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
                     "  INNER JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOLANCE.CODIGOFORNECEDOR\n"
                     "WHERE\n"
                     "  PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "  AND PREGAOLANCE.SITUACAOLANCE = 'AD'\n"
                     "GROUP BY\n"
                     "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                     "  FORNECEDOR.RAZAOSOCIAL\n"
                     "ORDER BY\n"
                     "  3, 1"),
      {{QStringLiteral("CODIGOORGAO"), codigoOrgao},
       {QStringLiteral("CODIGOPREGAO"), codigoPregao}});
  Vencedores v;
  while (q.next()) v.nomes << q.value(1).toString();
  v.quantidade = int(v.nomes.size());
  return v;
}
