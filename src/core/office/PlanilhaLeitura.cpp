/*
 * Reads the first worksheet of a workbook file into a PlanilhaLeitura. abre looks at the first
 * bytes of the file: one signature sends it to LeitorXlsx, which reads the file as a zip package
 * with minizip; the other sends it to LeitorXls, which reads it with FreeXL; anything else is
 * refused. Both readers store values through poe and check the cell count after each one. Every
 * refusal is thrown as ArquivoRecusado, and abre turns it, or an allocation failure, into a null
 * result with the user's message in *erro. LeitorXlsx reads the workbook, relations, shared
 * strings and styles before the sheet, because each cell indexes into the strings and styles.
 */
#include "core/office/PlanilhaLeitura.h"

#include <freexl.h>
#include <minizip/unzip.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

#include "core/office/Planilha.h"

namespace {
// A refusal of the file, with the message the user sees.
struct ArquivoRecusado {
  QString mensagem;
};

// Never returns, so code after a call can assume the condition it tested held; the exception is
// caught only in PlanilhaLeitura::abre.
[[noreturn]] void recusa(const QString& m) { throw ArquivoRecusado{m}; }

// Messages shared by both readers; the user sees them as they are, through *erro.
const QString kCorrompido =
    QStringLiteral("O arquivo está corrompido ou incompleto e não pode ser lido como planilha.");
const QString kGrande = QStringLiteral(
    "A planilha é grande demais para ser lida (mais dados do que o programa aceita).");
const QString kProtegido =
    QStringLiteral("A planilha está protegida por senha. Salve-a sem senha e tente novamente.");

// Worked examples: "[Red]0.00" skips the bracket and finds no code, so false; "\d0" skips the
// escaped d, so false; "[h]:mm" skips the bracket and returns true at the 'm'. The check is
// case-sensitive, which is why both cases are listed.
bool ehData(const QString& codigo) {
  // A number format is a date or time when it has date or time codes outside quoted text,
  // escapes and colours.
  bool aspas = false, colchete = false;
  for (int i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo.at(i);
    if (aspas) {
      aspas = c != QLatin1Char('"');
    } else if (colchete) {
      colchete = c != QLatin1Char(']');
    } else if (c == QLatin1Char('"')) {
      aspas = true;
    } else if (c == QLatin1Char('[')) {
      colchete = true;
    } else if (c == QLatin1Char('\\') || c == QLatin1Char('_')) {
      // Together with the loop's own ++i, this skips the escaped or padded character, so it is
      // never taken as a code.
      ++i;
    } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
      return true;
    }
  }
  return false;
}

// A cell reference such as "AB12", read without a regular expression (a sheet has hundreds of
// thousands of them): one to three letters, then a row from 1 to 1048576.
bool leEnderecoRapido(QStringView r, int* linha, int* coluna) {
  // Example "AB12": A gives c = 1, then B gives c = 1*26 + 2 = 28, and the digits give l = 12. A
  // fourth letter ends the first loop and is then refused as a non-digit.
  int i = 0, c = 0, l = 0;
  for (; i < r.size() && i < 3; ++i) {
    const char16_t ch = r[i].unicode();
    if (ch >= u'A' && ch <= u'Z')
      c = c * 26 + (ch - u'A' + 1);
    else if (ch >= u'a' && ch <= u'z')
      c = c * 26 + (ch - u'a' + 1);
    else
      break;
  }
  // Refused when there are no letters, no digits, a column past 16384, or more than seven digits;
  // the digit limit keeps l far from int overflow before the range check.
  if (i == 0 || i == r.size() || c > 16384 || r.size() - i > 7) return false;
  for (; i < r.size(); ++i) {
    const char16_t ch = r[i].unicode();
    if (ch < u'0' || ch > u'9') return false;
    l = l * 10 + (ch - u'0');
  }
  if (l < 1 || l > 1048576) return false;
  *linha = l;
  *coluna = c;
  return true;
}

// Number format ids taken as dates when the styles part gives no formatCode of its own for that
// id.
bool idData(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

// Serial day number → date (1900 system with its fictitious 29 February 1900, or 1904).
QVariant serialParaData(double serial, bool base1904) {
  // A serial outside this range, or NaN or infinite, stays a plain number instead of becoming a
  // date.
  if (!std::isfinite(serial) || serial < 0 || serial > 2958465) return serial;
  const double dias = std::floor(serial);
  // The fraction of a day becomes milliseconds, rounded to the nearest one.
  const qint64 ms = qint64(std::llround((serial - dias) * 86400000.0));
  QDate base;
  qint64 d = qint64(dias);
  if (base1904) {
    base = QDate(1904, 1, 1);
  } else {
    base = QDate(1899, 12, 31);
    // Example in the 1900 system: serial 61.5 gives dias 61 and ms 43200000; d becomes 60, and
    // 1899-12-31 plus 60 days is 1900-03-01, so the result is 1900-03-01 12:00.
    if (d >= 60) --d;  // day 60 is the 29 February 1900 the spreadsheet counts but never was
  }
  // In the 1900 system a serial below 1 with a fraction is a time of day alone (0.25 gives 06:00).
  // A serial of exactly 0 falls through and becomes the date 1899-12-31.
  if (!base1904 && dias < 1 && ms > 0) return QTime(0, 0).addMSecs(int(ms));
  const QDate data = base.addDays(d);
  if (ms == 0) return data;
  // Rounding can produce 86400000 ms, which addMSecs would wrap to midnight of the same date; the
  // cap keeps the time inside the day.
  return QDateTime(data, QTime(0, 0).addMSecs(int(qMin<qint64>(ms, 86399999))));
}
}  // namespace

// Reads the .xlsx package: workbook, relations, shared strings, styles, the first sheet.
class LeitorXlsx {
 public:
  // The zip is opened here, and a failure leaves m_zip null for le to refuse. The limits and the
  // destination are held by reference, so they must outlive the reader.
  LeitorXlsx(const QString& caminho, const PlanilhaLeitura::Limites& limites,
             PlanilhaLeitura& destino)
      : m_zip(unzOpen64(QFile::encodeName(caminho).constData())),
        m_limites(limites),
        m_destino(destino) {}
  // Closing in the destructor matters because refusals leave le by exception.
  ~LeitorXlsx() {
    if (m_zip) unzClose(m_zip);
  }

  // The order matters: the first sheet's relation id comes from the workbook, its path from the
  // relations, and the strings and styles must be loaded before any cell is read.
  void le() {
    if (!m_zip) recusa(kCorrompido);
    const QByteArray livro = parte(QStringLiteral("xl/workbook.xml"), true);
    QString relacao;
    {
      QXmlStreamReader x(livro);
      while (proximo(x)) {
        if (!x.isStartElement()) continue;
        // Only "1" and "true" select the 1904 system; any other value, or no attribute, keeps
        // 1900.
        if (x.name() == QLatin1String("workbookPr"))
          m_1904 = x.attributes().value(QStringLiteral("date1904")) == QLatin1String("1") ||
                   x.attributes().value(QStringLiteral("date1904")) == QLatin1String("true");
        // Only the first <sheet> in document order is used. With namespace processing, name() is
        // the local name, so "r:id" matches "id".
        if (x.name() == QLatin1String("sheet") && relacao.isEmpty()) {
          for (const QXmlStreamAttribute& a : x.attributes())
            if (a.name() == QLatin1String("id")) relacao = a.value().toString();
        }
      }
    }
    if (relacao.isEmpty()) recusa(QStringLiteral("A pasta de trabalho não tem planilhas."));
    QString alvo;
    {
      QXmlStreamReader x(parte(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
      // If several relations share the id, the last one read wins.
      while (proximo(x))
        if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QStringLiteral("Id")) == relacao)
          alvo = x.attributes().value(QStringLiteral("Target")).toString();
    }
    if (alvo.isEmpty()) recusa(kCorrompido);
    // A leading slash is a path from the package root; anything else is relative to xl/, so
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    alvo = alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
    leTextos();
    leEstilos();
    lePlanilha(parte(alvo, true));
  }

 private:
  // The XML of one part, refused beyond the limits (declared or actual size) and when it
  // declares a document type (no entity of any kind is expanded).
  QByteArray parte(const QString& nome, bool obrigatoria) {
    // The lookup is case-sensitive. A missing required part means the zip is not a workbook at
    // all, hence that message rather than kCorrompido.
    if (unzLocateFile(m_zip, nome.toUtf8().constData(), 1) != UNZ_OK) {
      if (obrigatoria)
        recusa(QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx ou .xls)."));
      return {};
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      recusa(kCorrompido);
    // Bit 0 of the zip entry's flags marks an encrypted entry, which is reported as a
    // password-protected sheet.
    if (info.flag & 1) recusa(kProtegido);
    // The declared size is checked before anything is inflated. The loop below checks the bytes
    // actually read as well, since a declared size can be wrong.
    if (qint64(info.uncompressed_size) > m_limites.bytesPorParte) recusa(kGrande);
    if (unzOpenCurrentFile(m_zip) != UNZ_OK) recusa(kCorrompido);
    QByteArray dados;
    char bloco[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(m_zip, bloco, sizeof bloco)) > 0) {
      dados.append(bloco, n);
      // m_total counts the bytes of every part this reader has read, so bytesTotal bounds the
      // whole file and not one part.
      m_total += n;
      if (dados.size() > m_limites.bytesPorParte || m_total > m_limites.bytesTotal) {
        // The entry is closed before throwing, so minizip is not left with an open entry when the
        // destructor runs.
        unzCloseCurrentFile(m_zip);
        recusa(kGrande);
      }
    }
    // A read error, or a part whose checksum does not match what was read.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0) recusa(kCorrompido);
    return dados;
  }

  // Every XML read goes through here. A DTD is refused before any entity could be declared, and
  // any parse error becomes kCorrompido. Returns false once the end is reached, so callers' loops
  // stop there.
  bool proximo(QXmlStreamReader& x) {
    if (x.atEnd()) return false;
    x.readNext();
    if (x.tokenType() == QXmlStreamReader::DTD) recusa(kCorrompido);
    if (x.hasError()) recusa(kCorrompido);
    return !x.atEnd();
  }

  // Called just after a start element. Nested elements are skipped whole, so the first end element
  // met is this element's own. The length is checked as the text grows, so an oversized text stops
  // the read early.
  QString texto(QXmlStreamReader& x) {
    // Text of an element such as <t>, limited to one cell's length.
    QString r;
    while (proximo(x)) {
      if (x.isCharacters()) {
        r += x.text();
        if (r.size() > m_limites.tamanhoTexto)
          recusa(QStringLiteral("A planilha tem um texto maior do que uma célula aceita."));
      } else if (x.isEndElement()) {
        break;
      } else if (x.isStartElement()) {
        x.skipCurrentElement();
      }
    }
    return r;
  }

  // Text of a shared or inline string: its <t> pieces, phonetic runs left out.
  QString textoRico(QXmlStreamReader& x, const QString& fim) {
    QString r;
    while (proximo(x)) {
      if (x.isStartElement() && x.name() == QLatin1String("t")) {
        r += texto(x);
        if (r.size() > m_limites.tamanhoTexto)
          recusa(QStringLiteral("A planilha tem um texto maior do que uma célula aceita."));
      } else if (x.isStartElement() && x.name() == QLatin1String("rPh")) {
        x.skipCurrentElement();
      } else if (x.isEndElement() && x.name() == fim) {
        break;
      }
    }
    return r;
  }

  // The part is optional. The position of each <si> is the index that a cell of type "s" refers
  // to. Their count is held to the cell limit.
  void leTextos() {
    const QByteArray dados = parte(QStringLiteral("xl/sharedStrings.xml"), false);
    if (dados.isEmpty()) return;
    QXmlStreamReader x(dados);
    while (proximo(x))
      if (x.isStartElement() && x.name() == QLatin1String("si")) {
        m_textos << textoRico(x, QStringLiteral("si"));
        if (m_textos.size() > m_limites.celulas) recusa(kGrande);
      }
  }

  // Only the <xf> elements inside cellXfs are numbered, because a cell's s attribute indexes that
  // list; emXfs keeps out the xf elements of other lists. A custom formatCode of the same id wins
  // over the built-in table.
  void leEstilos() {
    const QByteArray dados = parte(QStringLiteral("xl/styles.xml"), false);
    if (dados.isEmpty()) return;
    QXmlStreamReader x(dados);
    QHash<int, QString> codigos;
    bool emXfs = false;
    while (proximo(x)) {
      if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
        codigos.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                       x.attributes().value(QStringLiteral("formatCode")).toString());
      } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
        emXfs = true;
      } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
        emXfs = false;
      } else if (emXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
        const int id = x.attributes().value(QStringLiteral("numFmtId")).toInt();
        m_estiloData << (codigos.contains(id) ? ehData(codigos.value(id)) : idData(id));
        if (m_estiloData.size() > 100000) recusa(kGrande);
      }
    }
  }

  // A row without r follows the previous row. A cell without r takes the next column after the
  // previous cell of its row, and a cell's own r takes precedence over its row.
  void lePlanilha(const QByteArray& dados) {
    QXmlStreamReader x(dados);
    int linhaAtual = 0, colunaAtual = 0;
    while (proximo(x)) {
      if (x.isStartElement() && x.name() == QLatin1String("row")) {
        const QString r = x.attributes().value(QStringLiteral("r")).toString();
        linhaAtual = r.isEmpty() ? linhaAtual + 1 : r.toInt();
        colunaAtual = 0;
        if (linhaAtual < 1 || linhaAtual > 1048576) recusa(kCorrompido);
      } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
        const QXmlStreamAttributes a = x.attributes();
        int linha = linhaAtual, coluna = colunaAtual + 1;
        const QStringView endereco = a.value(QLatin1String("r"));
        if (!endereco.isEmpty() && !leEnderecoRapido(endereco, &linha, &coluna))
          recusa(kCorrompido);
        colunaAtual = coluna;
        // An absent s attribute reads as 0, so such a cell is judged by style 0.
        celula(x, linha, coluna, a.value(QLatin1String("t")).toString(),
               a.value(QLatin1String("s")).toInt());
      }
    }
  }

  // Reads up to the cell's </c>. An inline string wins over everything else. A cell with neither
  // an inline string nor a <v> is skipped, and its address is recorded when it has a formula.
  void celula(QXmlStreamReader& x, int linha, int coluna, const QString& tipo, int estilo) {
    QString v;
    bool temValor = false, temFormula = false, inline_ = false;
    QString textoInline;
    while (proximo(x)) {
      if (x.isStartElement() && x.name() == QLatin1String("v")) {
        v = texto(x);
        temValor = true;
      } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
        temFormula = true;
        x.skipCurrentElement();
      } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
        textoInline = textoRico(x, QStringLiteral("is"));
        inline_ = true;
      } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
        break;
      } else if (x.isStartElement()) {
        x.skipCurrentElement();
      }
    }
    QVariant valor;
    if (inline_) {
      valor = textoInline;
    } else if (!temValor) {
      if (temFormula) m_destino.m_formulasSemValor << Planilha::endereco(linha, coluna);
      return;
    } else if (tipo == QLatin1String("s")) {
      bool ok = false;
      const int i = v.toInt(&ok);
      // A shared-string index that is missing, negative or past the strings read means a broken
      // file, not an empty cell.
      if (!ok || i < 0 || i >= m_textos.size()) recusa(kCorrompido);
      valor = m_textos.at(i);
    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("inlineStr")) {
      valor = v;
    } else if (tipo == QLatin1String("b")) {
      // Any value other than "1" reads as false.
      valor = v.trimmed() == QLatin1String("1");
    } else if (tipo == QLatin1String("e")) {
      valor = v;  // an error value shows as its text (#DIV/0!, ...)
    } else {
      bool ok = false;
      const double numero = v.toDouble(&ok);
      if (!ok) recusa(kCorrompido);
      // A style number outside the styles read, including when there is no styles part, keeps the
      // value a plain number.
      valor = estilo >= 0 && estilo < m_estiloData.size() && m_estiloData.at(estilo)
                  ? serialParaData(numero, m_1904)
                  : QVariant(numero);
    }
    // Empty strings are never stored, so such a cell reads as empty, like one that was never
    // written.
    if (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()) return;
    m_destino.poe(linha, coluna, valor);
    // poe overwrites a repeated address, so duplicates do not raise the count.
    if (m_destino.quantidade() > m_limites.celulas) recusa(kGrande);
  }

  unzFile m_zip;
  const PlanilhaLeitura::Limites& m_limites;
  PlanilhaLeitura& m_destino;
  qint64 m_total = 0;
  bool m_1904 = false;
  QStringList m_textos;
  // One entry per cellXfs style, in file order: true when its number format shows dates or times.
  QList<bool> m_estiloData;
};

// Reads the older binary format through FreeXL.
class LeitorXls {
 public:
  // Only the path is kept; the file is opened in le, so a failure can be reported by exception.
  LeitorXls(const QString& caminho, const PlanilhaLeitura::Limites& limites,
            PlanilhaLeitura& destino)
      : m_caminho(caminho), m_limites(limites), m_destino(destino) {}
  ~LeitorXls() {
    if (m_handle) freexl_close(m_handle);
  }

  void le() {
    const int r = freexl_open(QFile::encodeName(m_caminho).constData(), &m_handle);
    if (r == FREEXL_INSUFFICIENT_MEMORY) recusa(kGrande);
    if (r != FREEXL_OK) recusa(kCorrompido);
    unsigned int senha = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &senha) == FREEXL_OK &&
        senha == FREEXL_BIFF_OBFUSCATED)
      recusa(kProtegido);
    // Worksheet 0, the first one, as with the .xlsx reader.
    if (freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK) recusa(kCorrompido);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_worksheet_dimensions(m_handle, &linhas, &colunas) != FREEXL_OK) recusa(kCorrompido);
    // Every cell of the sheet's dimensions is visited. FreeXL counts from 0, and the values are
    // stored one place further on.
    for (unsigned int l = 0; l < linhas; ++l)
      for (unsigned short c = 0; c < colunas; ++c) {
        FreeXL_CellValue v;
        // A cell FreeXL cannot give is skipped without refusing the file.
        if (freexl_get_cell_value(m_handle, l, c, &v) != FREEXL_OK) continue;
        QVariant valor;
        switch (v.type) {
          case FREEXL_CELL_INT:
            // Integers become doubles, so both formats give numbers of the same type.
            valor = double(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            valor = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: {
            const QString t = QString::fromUtf8(v.value.text_value);
            if (t.size() > m_limites.tamanhoTexto)
              recusa(QStringLiteral("A planilha tem um texto maior do que uma célula aceita."));
            if (!t.isEmpty()) valor = t;
            break;
          }
          case FREEXL_CELL_DATE:
            // FreeXL hands dates over as text. Text that does not parse gives an invalid value,
            // and the cell is skipped below.
            valor = QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
            break;
          case FREEXL_CELL_DATETIME:
            valor = QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            break;
          case FREEXL_CELL_TIME:
            valor = QTime::fromString(QString::fromLatin1(v.value.text_value),
                                      QStringLiteral("HH:mm:ss"));
            break;
          default:
            break;
        }
        if (!valor.isValid()) continue;
        m_destino.poe(int(l) + 1, int(c) + 1, valor);
        if (m_destino.quantidade() > m_limites.celulas) recusa(kGrande);
      }
  }

 private:
  QString m_caminho;
  const PlanilhaLeitura::Limites& m_limites;
  PlanilhaLeitura& m_destino;
  const void* m_handle = nullptr;
};

std::unique_ptr<PlanilhaLeitura> PlanilhaLeitura::abre(const QString& caminho, QString* erro) {
  // The same read with the default Limites.
  return abre(caminho, Limites(), erro);
}

std::unique_ptr<PlanilhaLeitura> PlanilhaLeitura::abre(const QString& caminho,
                                                       const Limites& limites, QString* erro) {
  const auto falha = [&](const QString& m) {
    if (erro) *erro = m;
    return std::unique_ptr<PlanilhaLeitura>();
  };
  // The file is opened only to report an unreadable path with the system's reason and to read its
  // first bytes; the readers open it again themselves.
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    return falha(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                     .arg(caminho, arquivo.errorString()));
  const QByteArray inicio = arquivo.read(8);
  arquivo.close();
  auto r = std::make_unique<PlanilhaLeitura>();
  // Kept so that bloco later applies the same cell limit.
  r->m_limites = limites;
  try {
    if (inicio.startsWith("PK\x03\x04")) {
      // The reader is a temporary and its destructor closes the zip before abre returns, even when
      // le throws.
      LeitorXlsx(caminho, limites, *r).le();
    } else if (inicio.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
      LeitorXls(caminho, limites, *r).le();
    } else {
      return falha(QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx ou .xls)."));
    }
  } catch (const ArquivoRecusado& e) {
    return falha(e.mensagem);
  } catch (const std::bad_alloc&) {
    // Running out of memory on a large file is reported like any file over the limits. The partly
    // filled result is dropped.
    return falha(kGrande);
  }
  return r;
}

// A later value for the same cell replaces the earlier one. The last row and column only grow.
void PlanilhaLeitura::poe(int linha, int coluna, const QVariant& valor) {
  m_celulas.insert(chave(linha, coluna), valor);
  m_ultimaLinha = qMax(m_ultimaLinha, linha);
  m_ultimaColuna = qMax(m_ultimaColuna, coluna);
}

QVariant PlanilhaLeitura::celula(int linha, int coluna) const {
  // A cell never stored gives an invalid QVariant.
  return m_celulas.value(chave(linha, coluna));
}

QVariant PlanilhaLeitura::celula(const QString& endereco) const {
  int linha = 0, coluna = 0;
  // An address Planilha::leEndereco cannot read gives an empty value, as an empty cell does.
  return Planilha::leEndereco(endereco, &linha, &coluna) ? celula(linha, coluna) : QVariant();
}

QList<QVariantList> PlanilhaLeitura::bloco(QString* erro) const {
  QList<QVariantList> r;
  // The product is taken in 64 bits before anything is allocated. Cells at A1 and at column 16384,
  // row 1048576 span about 17.2 billion cells, which is refused. An empty sheet returns no rows
  // and no error.
  if (qint64(m_ultimaLinha) * m_ultimaColuna > m_limites.celulas) {
    if (erro) *erro = kGrande;
    return r;
  }
  r.reserve(m_ultimaLinha);
  for (int l = 1; l <= m_ultimaLinha; ++l) {
    QVariantList linha;
    linha.reserve(m_ultimaColuna);
    for (int c = 1; c <= m_ultimaColuna; ++c) linha << celula(l, c);
    r << linha;
  }
  return r;
}
