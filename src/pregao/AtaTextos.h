#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class TmodVESTRA;

// Words and dates of the minutes of a pregão, shared by the word-processor minutes, the
// customer's edition and the minutes assistant.

// Portuguese cardinal words of 0 to 999999 ("vinte e um", "mil e cem", "dois mil, trezentos e
// quarenta e cinco"); empty outside that range.
QString NumeroExtenso(int numero);

// "janeiro" ... "dezembro"; empty for a month outside 1..12.
QString NomeMes(int mes);

// "05 de março de 2013"; empty for an empty date.
QString DataPorExtenso(const QDate& data);

// The suppliers with an adjudicated bid in the pregão, each once, in the order of the first
// item each won.
struct Vencedores {
  int quantidade = 0;
  QStringList nomes;
  // The names joined by ", " (one name alone, empty when there is none).
  QString texto() const { return nomes.join(QStringLiteral(", ")); }
};
Vencedores ListaVencedores(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);
