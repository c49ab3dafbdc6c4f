/*
 * Formats field values as text and writes pipe-separated records as Windows-1252 bytes. The
 * formatters start from textoDe or numero, which turn null or invalid values into an empty text or
 * zero. acrescentaRegistro joins the formatted fields with '|', converts each character through
 * byteDe and ends the record with CR LF. Numbers are rounded with printf formats rather than the
 * Qt locale, and the decimal separator written is a comma. LinhaSimam::de builds a row whose field
 * names map to the positions of their values.
 */
#include "simam/CampoSimam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace CampoSimam {

namespace {
// Windows-1252 bytes 0x80..0x9F and the characters they stand for (0 = unused byte).
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteDe(char16_t c) {
  // Characters below 0x80 and from 0xA0 to 0xFF keep their own code as the byte. Other characters
  // are searched in the table, skipping its zero slots, and a match gives 0x80 plus its index.
  // Anything else becomes '?'.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kFaixa80[i] != 0 && kFaixa80[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

bool vazio(const QVariant& v) { return v.isNull() || !v.isValid(); }

double numero(const QVariant& v) { return vazio(v) ? 0.0 : v.toDouble(); }

// "yyyy-MM-dd" of a valid date of the years 1 to 9999, without going through a locale.
QString ymd(const QDate& d) {
  const int ano = d.year(), mes = d.month(), dia = d.day();
  // Years outside 1 to 9999 fall back to QDate::toString. Inside that range each year field is
  // padded to four digits, e.g. year 987 gives "0987".
  if (ano < 1 || ano > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
  char16_t b[10] = {char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                    char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10), u'-',
                    char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'-',
                    char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10)};
  return QString(reinterpret_cast<const QChar*>(b), 10);
}

// The text of a value as the fields take it: whole numbers without decimals.
QString textoDe(const QVariant& v) {
  if (vazio(v)) return QString();
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    // Whole doubles below 1e15 in magnitude print without decimals, e.g. 12.0 gives "12". Other
    // doubles use 15 significant digits with a point, e.g. 0.1 gives "0.1".
    if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
  }
  if (v.typeId() == QMetaType::QDate) return ymd(v.toDate());
  return v.toString();
}

// The 13 significant digits of a number (trailing zeros dropped), its sign and the exponent of
// its first digit. Zero gives an empty digit string.
struct Decomposto {
  bool negativo = false;
  QString digitos;
  int expoente = 0;
  double arredondado = 0;  // the number at 13 significant digits
};

Decomposto decompoe(double x) {
  Decomposto d;
  if (x == 0 || !std::isfinite(x)) return d;
  char buf[64];
  // Example: 1234.5 prints as "1.234500000000e+03". The digits "1234500000000" are trimmed to
  // "12345" and the exponent read is 3.
  std::snprintf(buf, sizeof buf, "%.12e", x);  // [-]d.dddddddddddde[+-]xx
  d.arredondado = std::strtod(buf, nullptr);
  const char* p = buf;
  if (*p == '-') {
    d.negativo = true;
    ++p;
  }
  QString digitos;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digitos += QLatin1Char(*p);
  d.expoente = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) digitos.chop(1);
  d.digitos = digitos;
  return d;
}
}  // namespace

QString pad(const QVariant& valor, int n) {
  const QString t = textoDe(valor);
  // Longer text is cut to its first n characters, and n of 0 or less gives an empty text. For
  // example, pad(42, 5) gives "00042".
  if (t.size() >= n) return t.left(qMax(0, n));
  return QString(n - t.size(), u'0') + t;
}

QString digitos(const QVariant& valor) {
  const QString t = textoDe(valor);
  // Text that is already all digits is returned as it is; otherwise every non-digit is dropped.
  if (std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return t;
  QString r;
  r.reserve(t.size());
  for (QChar c : t)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

QString numeroLicitacao(const QString& numero, int anoAbertura) {
  // Example: with anoAbertura 987, the year text is "0987". The digits "0050987" lose their
  // leading zeros to become "50987" and then the trailing year, leaving "5". A text that is only
  // the four year digits is kept.
  QString r = digitos(numero);
  int zeros = 0;
  while (zeros < r.size() && r.at(zeros) == u'0') ++zeros;
  r.remove(0, zeros);
  const QString ano = QString::number(anoAbertura).rightJustified(4, u'0');
  if (r.size() > 4 && r.right(4) == ano) r.chop(4);
  return r;
}

QString data(const QVariant& valor, bool sempre) {
  const QDate d = vazio(valor) ? QDate() : valor.toDate();
  // An empty or invalid date gives the fixed text when sempre is set, otherwise an empty text.
  if (!d.isValid()) return sempre ? QStringLiteral("1899-12-30") : QString();
  return ymd(d);
}

QString geral(const QVariant& valor, int digitosExpoente) {
  const double x = numero(valor);
  const Decomposto d = decompoe(x);
  // Zero, NaN and infinities have no digits and print as "0".
  if (d.digitos.isEmpty()) return QStringLiteral("0");
  QString r = d.negativo ? QStringLiteral("-") : QString();
  // Scientific form is used above 13 integer digits or below 0.00001. Example: 0.000001234 gives
  // digits "1234" and exponent -6, which with digitosExpoente 2 prints "1,234E-06".
  if (d.expoente + 1 > 13 || std::fabs(d.arredondado) < 0.00001) {
    r += d.digitos.at(0);
    if (d.digitos.size() > 1) r += u',' + d.digitos.mid(1);
    r += u'E';
    if (d.expoente < 0) r += u'-';
    r += QString::number(std::abs(d.expoente)).rightJustified(digitosExpoente, u'0');
    return r;
  }
  if (d.expoente >= 0) {
    const int inteiros = d.expoente + 1;
    // Example: 1200 has digits "12" and exponent 3, so it is padded on the right to "1200". 1234.5
    // gives "1234" followed by ",5".
    r += d.digitos.left(inteiros).leftJustified(inteiros, u'0');
    if (d.digitos.size() > inteiros) r += u',' + d.digitos.mid(inteiros);
  } else {
    // Example: 0.05 has digits "5" and exponent -2, giving "0," + "0" + "5" = "0,05".
    r += QStringLiteral("0,") + QString(-d.expoente - 1, u'0') + d.digitos;
  }
  return r;
}

QString agrupado(const QVariant& valor) {
  // Rounded to 13 significant digits first, then to three decimals.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12e", numero(valor));
  // Example: 1234567.5 prints as "1234567.500", and the grouping below turns it into
  // "1.234.567,500".
  std::snprintf(buf, sizeof buf, "%.3f", std::strtod(buf, nullptr));
  QString t = QString::fromLatin1(buf);
  bool negativo = t.startsWith(u'-');
  if (negativo) t.remove(0, 1);
  const int ponto = t.indexOf(u'.');
  const QString inteiros = t.left(ponto);
  const QString decimais = t.mid(ponto + 1);
  QString agrupados;
  for (int i = 0; i < inteiros.size(); ++i) {
    if (i > 0 && (inteiros.size() - i) % 3 == 0) agrupados += u'.';
    agrupados += inteiros.at(i);
  }
  // The minus sign is dropped when the rounded value is zero, e.g. -0.0004 gives "0,000".
  if (negativo && (inteiros != QStringLiteral("0") || decimais != QStringLiteral("000")))
    agrupados.prepend(u'-');
  return agrupados + u',' + decimais;
}

QString texto(const QVariant& valor) {
  const QString t = textoDe(valor);
  // Texts with no CR, LF or pipe are returned unchanged.
  if (!t.contains(u'\r') && !t.contains(u'\n') && !t.contains(u'|')) return t;
  QString r;
  r.reserve(t.size());
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == u'\r') {
      r += u' ';
      // A CR LF pair becomes one space, and a lone CR or LF also becomes one space. A pipe becomes
      // '/' so it cannot split a field.
      if (i + 1 < t.size() && t.at(i + 1) == u'\n') ++i;
    } else if (c == u'\n') {
      r += u' ';
    } else if (c == u'|') {
      r += u'/';
    } else {
      r += c;
    }
  }
  return r;
}

namespace {
// Appends the Windows-1252 bytes of a text.
void acrescentaCp1252(QByteArray& r, const QString& texto) {
  const qsizetype inicio = r.size();
  // The buffer is first sized at one byte per UTF-16 unit. It is shrunk afterwards because each
  // surrogate pair writes only one byte.
  r.resize(inicio + texto.size());
  char* saida = r.data() + inicio;
  const char16_t* c = reinterpret_cast<const char16_t*>(texto.constData());
  const char16_t* fim = c + texto.size();
  for (; c < fim; ++c) {
    // A surrogate without its partner is passed to byteDe, which turns it into '?'.
    if (QChar::isHighSurrogate(*c) && c + 1 < fim && QChar::isLowSurrogate(c[1])) {
      *saida++ = '?';  // one character outside the code page
      ++c;
      continue;
    }
    *saida++ = byteDe(*c);
  }
  r.resize(saida - r.constData());
}
}  // namespace

QByteArray cp1252(const QString& texto) {
  QByteArray r;
  acrescentaCp1252(r, texto);
  return r;
}

void acrescentaRegistro(QByteArray& destino, const QStringList& campos, bool barraFinal) {
  for (qsizetype i = 0; i < campos.size(); ++i) {
    // Example: fields {"A","B"} with barraFinal give "A|B|\r\n". An empty list with barraFinal
    // gives "|\r\n".
    if (i > 0) destino += '|';
    acrescentaCp1252(destino, campos.at(i));
  }
  if (barraFinal) destino += '|';
  destino += "\r\n";
}

QByteArray registro(const QStringList& campos, bool barraFinal) {
  QByteArray r;
  acrescentaRegistro(r, campos, barraFinal);
  return r;
}

}  // namespace CampoSimam

LinhaSimam LinhaSimam::de(std::initializer_list<std::pair<QString, QVariant>> campos) {
  auto indice = std::make_shared<Indice>();
  QVariantList valores;
  for (const auto& [nome, valor] : campos) {
    // Each name is inserted with the position its value takes in valores, so the order of campos
    // fixes the positions.
    indice->insere(nome, int(valores.size()));
    valores << valor;
  }
  return LinhaSimam(std::move(indice), std::move(valores));
}
