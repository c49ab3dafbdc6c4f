/*
 * Helpers shared by the workbook code. They convert between column numbers, letters and cell
 * addresses, turn a Brazilian-notation number mask into the file's notation, map palette indices
 * to colours, and read cell values as text for codes such as CNPJ/CPF and CEP. The value readers
 * build on texto, which gives each type one textual form, and on ehNumero, which decides when lost
 * leading zeros are put back. gravaSubstituindo holds no state: the writer it is given does all
 * the writing on the temporary path.
 */
#include "core/office/Planilha.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTime>
#include <cmath>
#include <cstdio>

#include "core/db/CnpjCpf.h"

namespace Planilha {

// Bijective base 26: subtracting 1 before each step makes 26 give Z rather than A0. For 28, 27 %
// 26 = 1 gives B, then 27 / 26 = 1 gives A, so AB.
QString coluna(int c) {
  QString r;
  while (c > 0) {
    const int resto = (c - 1) % 26;
    r.prepend(QChar(u'A' + resto));
    c = (c - 1) / 26;
  }
  return r;
}

QString endereco(int linha, int c) { return coluna(c) + QString::number(linha); }

bool leEndereco(const QString& texto, int* linha, int* c) {
  // At most three letters and a row from 1 to 9999999 with no leading zero, blanks allowed around
  // them.
  static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]{1,3})([1-9][0-9]{0,6})\\s*$"));
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) return false;
  int col = 0;
  // The letters are read in the same bijective base 26: AA is 1 * 26 + 1 = 27. Three letters reach
  // 18278 (ZZZ), hence the bound below.
  for (const QChar ch : m.captured(1).toUpper()) col = col * 26 + (ch.unicode() - u'A' + 1);
  if (col > 16384) return false;  // XFD, the last column of a worksheet
  if (linha) *linha = m.captured(2).toInt();
  if (c) *c = col;
  return true;
}

// Walks the mask once, swapping the two separators and quoting runs of other characters. For R$
// #.##0,00, the R and $ gather into a literal and the blank joins it. The # closes the run, giving
// R$ plus its blank in quotes, followed by #,##0.00.
QString mascaraArquivo(const QString& br) {
  QString r;
  bool aspas = false;
  QString literal;  // letters and symbols outside quotes are quoted as one run
  const auto fechaLiteral = [&] {
    if (!literal.isEmpty()) r += QLatin1Char('"') + literal + QLatin1Char('"');
    literal.clear();
  };
  for (int i = 0; i < br.size(); ++i) {
    const QChar ch = br.at(i);
    // Inside quotes every character is copied as is until the closing quote.
    if (aspas) {
      r += ch;
      if (ch == QLatin1Char('"')) aspas = false;
      continue;
    }
    if (ch == QLatin1Char('"')) {
      fechaLiteral();
      r += ch;
      aspas = true;
    } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_')) {
      // An escaped character or a blank the width of the next one: both kept with it.
      fechaLiteral();
      r += ch;
      // The following character is copied raw, never swapped or quoted; a backslash or underscore
      // at the very end is kept alone.
      if (i + 1 < br.size()) r += br.at(++i);
    } else if (ch == QLatin1Char('.')) {
      fechaLiteral();
      r += QLatin1Char(',');
    } else if (ch == QLatin1Char(',')) {
      fechaLiteral();
      r += QLatin1Char('.');
    } else if (ch == QLatin1Char('#') || ch == QLatin1Char('0') || ch == QLatin1Char('?') ||
               ch == QLatin1Char('%') || ch == QLatin1Char('(') || ch == QLatin1Char(')') ||
               ch == QLatin1Char(';') || ch == QLatin1Char('-') || ch == QLatin1Char('+') ||
               ch == QLatin1Char(' ') || ch == QLatin1Char('/') || ch == QLatin1Char(':') ||
               ch == QLatin1Char('@') || QStringLiteral("dmyhsDMYHSEe").contains(ch)) {
      // Date and time codes, the exponent and the text placeholder keep their meaning.
      // A blank inside a literal run stays in it ("R$ " quoted together).
      if (ch == QLatin1Char(' ') && !literal.isEmpty()) {
        literal += ch;
        continue;
      }
      fechaLiteral();
      r += ch;
    } else {
      literal += ch;
    }
  }
  fechaLiteral();
  return r;
}

// Only the listed indices have colours; any other index gives an invalid QColor.
QColor corDoIndice(int indice) {
  switch (indice) {
    case 1:
      return QColor(0x00, 0x00, 0x00);
    case 2:
      return QColor(0xFF, 0xFF, 0xFF);
    case 3:
      return QColor(0xFF, 0x00, 0x00);
    case 4:
      return QColor(0x00, 0xFF, 0x00);
    case 5:
      return QColor(0x00, 0x00, 0xFF);
    case 6:
      return QColor(0xFF, 0xFF, 0x00);
    case 15:
      return QColor(0xC0, 0xC0, 0xC0);
    case 34:
      return QColor(0xCC, 0xFF, 0xFF);
    case 35:
      return QColor(0xCC, 0xFF, 0xCC);
    case 36:
      return QColor(0xFF, 0xFF, 0x99);
    default:
      return QColor();
  }
}

namespace {
// Narrower than numerico: Short, Long and their unsigned forms fail here. They get no zero padding
// in cnpjCpf and cep, and texto formats them through toString.
bool ehNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}
}  // namespace

QString texto(const QVariant& v) {
  // An invalid and a null variant both give an empty text, as do NaN and infinities below.
  if (!v.isValid() || v.isNull()) return QString();
  if (ehNumero(v)) {
    const double x = v.toDouble();
    if (!std::isfinite(x)) return QString();
    if (x == 0) return QStringLiteral("0");  // also -0
    // The shortest digits that read back as the same number, never with an exponent.
    QString r = QString::number(x, 'f', QLocale::FloatingPointShortest);
    // 12.0 reads 12 and 0.1 reads 0.1 before the point becomes a comma, so a whole number never
    // shows a decimal part.
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
      // Any other type goes through QVariant's own conversion, with the blanks around it removed.
      return v.toString().trimmed();
  }
}

QString soDigitos(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

QString cnpjCpf(const QVariant& celula) {
  // Upper-cased first, so lower-case letters of an alphanumeric CNPJ are kept as capitals.
  const QString t = texto(celula).toUpper();
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r += c;
  // A text cell keeps exactly the characters it holds. Only a number cell of 1 to 14 characters,
  // which lost its leading zeros, is padded.
  if (!ehNumero(celula) || r.isEmpty() || r.size() > 14) return r;
  // A number cell 1234567890 is tried as 01234567890; when that is no valid CPF it becomes
  // 00001234567890.
  if (r.size() <= 11 && CnpjCpf::validCpf(r.rightJustified(11, u'0')))
    return r.rightJustified(11, u'0');
  return r.rightJustified(14, u'0');
}

QString cep(const QVariant& celula) {
  const QString r = soDigitos(texto(celula));
  // Only a number cell shorter than 8 digits is padded, so 1310100 gives 01310100; a text cell
  // keeps its digits as they are.
  return ehNumero(celula) && !r.isEmpty() && r.size() < 8 ? r.rightJustified(8, u'0') : r;
}

bool numerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool gravaSubstituindo(const QString& caminho,
                       const std::function<QString(const QString& temporario)>& escreve,
                       QString* erro) {
  // Builds the message from the workbook's native path and the detail; it is stored only when erro
  // is given, and false is returned either way.
  const auto falha = [&](const QString& detalhe) {
    if (erro)
      *erro = QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                  .arg(QDir::toNativeSeparators(caminho), detalhe);
    return false;
  };
  const QFileInfo destino(caminho);
  // The destination folder is created when missing, so the temporary file can sit beside the
  // target.
  if (!QDir().mkpath(destino.absolutePath()))
    return falha(QStringLiteral("a pasta não pode ser criada."));
  // Removed with the object unless it takes the workbook's place.
  QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.vestra_XXXXXX.xlsx"));
  // Opened only to create the unique name on disk, then closed so escreve can open the path
  // itself.
  if (!temporario.open()) return falha(temporario.errorString());
  temporario.close();
  // An empty detail means escreve succeeded; any text goes into the message, and the temporary
  // file is removed with the object.
  const QString detalhe = escreve(temporario.fileName());
  if (!detalhe.isEmpty()) return falha(detalhe);
  // rename replaces an earlier file in one step.
  if (std::rename(QFile::encodeName(temporario.fileName()).constData(),
                  QFile::encodeName(caminho).constData()) != 0)
    return falha(QStringLiteral("o arquivo existente está em uso ou protegido."));
  // After the move the temporary name no longer leads to the workbook, so the object must not try
  // to remove it.
  temporario.setAutoRemove(false);
  return true;
}

}  // namespace Planilha
