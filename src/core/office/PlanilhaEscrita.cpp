/*
 * Builds one worksheet in memory and writes it as an xlsx workbook through libxlsxwriter. Cells
 * live in a list in first-touch order, and a hash maps each packed row-column key to its position.
 * Looks are interned in m_estilos, so each distinct FormatoCelula has one index. Writing sorts the
 * cells by key when they were added out of order, and turns each look, with its column's font and
 * a date default, into one library format. Row heights and column widths follow. ExibePlanilha
 * saves the sheet under a fresh name in the reports folder and opens it for the user.
 */
#include "core/office/PlanilhaEscrita.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/db/ProgramDir.h"
#include "core/office/Planilha.h"

namespace {
// QColor::rgb carries alpha in the top byte; the library takes only 0xRRGGBB.
lxw_color_t rgb(const QColor& c) { return lxw_color_t(c.rgb() & 0xFFFFFF); }

// Hour, minute and second stay zero, so the cell holds the day alone.
lxw_datetime dataHora(const QDate& d) {
  lxw_datetime r{};
  r.year = d.year();
  r.month = d.month();
  r.day = d.day();
  return r;
}

lxw_datetime dataHora(const QDateTime& d) {
  lxw_datetime r{};
  r.year = d.date().year();
  r.month = d.date().month();
  r.day = d.date().day();
  r.hour = d.time().hour();
  r.min = d.time().minute();
  // Milliseconds go in as a fraction of the second, since sec is a double.
  r.sec = d.time().second() + d.time().msec() / 1000.0;
  return r;
}

// How a value shows in a cell, for the column widths.
QString textoMostrado(const QVariant& v) {
  // Dates without seconds and doubles with two decimals and Brazilian separators; other types use
  // QVariant's text.
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  switch (v.typeId()) {
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
      return br.toString(v.toDouble(), 'f', 2);
    default:
      return v.toString();
  }
}

// The longest line of a text.
int maiorLinha(QStringView texto) {
  int maior = 0;
  // A multi-line text is as wide as its longest line; an empty text gives 0.
  for (const QStringView parte : texto.tokenize(u'\n')) maior = qMax(maior, int(parte.size()));
  return maior;
}

// The width of textoMostrado(v), worked out without building the text for the usual types.
int larguraMostrada(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString:
      return maiorLinha(*static_cast<const QString*>(v.constData()));
    case QMetaType::QDate:
      return 10;
    case QMetaType::Double: {
      // Two decimals, a comma, and a point every three digits of the whole part.
      const double d = v.toDouble();
      // At 1e15 and above, cents no longer fit a qint64 exactly; those values, NaN and infinities
      // fall to the text path.
      if (!std::isfinite(d) || std::fabs(d) >= 1e15) break;
      // Rounds to cents first, so 999.996 counts as 1.000,00: llround gives 100000, and divided by
      // 100 that is 1000, four digits.
      const qint64 inteiro = std::llround(std::fabs(d) * 100) / 100;
      int digitos = 1;
      for (qint64 r = inteiro; r >= 10; r /= 10) ++digitos;
      // Digits, then a comma and two decimals, one point per full group of three after the first
      // digit, and a minus sign. For 1234567.891 that is 7 + 3 + 2 = 12, the length of
      // 1.234.567,89.
      return digitos + 3 + (digitos - 1) / 3 + (d < 0 ? 1 : 0);
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
      const qlonglong i = v.toLongLong();
      // The minus sign counts. Negating in unsigned arithmetic keeps the smallest qlonglong from
      // overflowing; -123 gives 4.
      int n = i < 0 ? 2 : 1;
      for (qulonglong r = i < 0 ? 0 - qulonglong(i) : qulonglong(i); r >= 10; r /= 10) ++n;
      return n;
    }
    default:
      break;
  }
  // Other types, and doubles too large for the counting above, measure the built text.
  return maiorLinha(textoMostrado(v));
}

}  // namespace

// A sheet has thousands of cells and a handful of looks: each look is kept once and found by
// hash.
size_t qHash(const FormatoCelula& f, size_t seed) {
  // Equal looks must hash alike for the QHash lookups in estilo and escreve; colours enter as
  // their rgba values.
  return qHashMulti(seed, f.mascara, f.fonte, f.negrito, f.fundo.rgba(), f.corFonte.rgba(), f.borda,
                    f.alinhaTopo, f.quebraTexto);
}

PlanilhaEscrita::PlanilhaEscrita(const QString& nomeAba) : m_nomeAba(nomeAba) {}

PlanilhaEscrita::Celula& PlanilhaEscrita::celula(int linha, int coluna) {
  // The sheet's extent grows even when the cell already exists; ajustaColunas sizes its table from
  // m_ultimaColuna.
  m_ultimaLinha = qMax(m_ultimaLinha, linha);
  m_ultimaColuna = qMax(m_ultimaColuna, coluna);
  // The key holds the row in its high 32 bits and the column in its low 32, as escreve unpacks it,
  // so key order is row by row, left to right.
  const quint64 k = chave(linha, coluna);
  const auto it = m_indice.constFind(k);
  if (it != m_indice.cend()) return m_celulas[*it].second;
  // A key below the last one appended means the list is out of order, and escreve must sort it.
  if (!m_celulas.isEmpty() && k < m_celulas.last().first) m_emOrdem = false;
  m_indice.insert(k, int(m_celulas.size()));
  // The reference stays valid only until the next new cell, whose append may move the list's
  // storage.
  m_celulas.append({k, Celula()});
  return m_celulas.last().second;
}

const PlanilhaEscrita::Celula* PlanilhaEscrita::achaCelula(int linha, int coluna) const {
  const auto it = m_indice.constFind(chave(linha, coluna));
  return it == m_indice.cend() ? nullptr : &m_celulas.at(*it).second;
}

void PlanilhaEscrita::valor(int linha, int coluna, const QVariant& v) {
  Celula& c = celula(linha, coluna);
  c.valor = v;
  // A plain value drops any formula set earlier on the cell; the cell's style stays.
  c.formula.clear();
}

void PlanilhaEscrita::formula(int linha, int coluna, const QString& f, double resultado) {
  Celula& c = celula(linha, coluna);
  c.formula = f;
  // The result is kept as the value and written as the formula's cached result.
  c.valor = resultado;
}

void PlanilhaEscrita::formato(int linha, int coluna, const FormatoCelula& f) {
  formato(linha, coluna, estilo(f));
}

// Interns the look: the same FormatoCelula always gives the same index, so cells share one entry.
int PlanilhaEscrita::estilo(const FormatoCelula& f) {
  const auto it = m_numeroEstilo.constFind(f);
  if (it != m_numeroEstilo.cend()) return *it;
  m_estilos.append(f);
  m_numeroEstilo.insert(f, int(m_estilos.size()) - 1);
  return int(m_estilos.size()) - 1;
}

// Sets the value and the look together; unlike the three-argument form, this replaces the cell's
// style.
void PlanilhaEscrita::valor(int linha, int coluna, const QVariant& v, int estilo) {
  Celula& c = celula(linha, coluna);
  c.valor = v;
  c.formula.clear();
  c.estilo = estilo;
}

void PlanilhaEscrita::formato(int linha, int coluna, int estilo) {
  celula(linha, coluna).estilo = estilo;
}

FormatoCelula PlanilhaEscrita::formatoDe(int linha, int coluna) const {
  const Celula* c = achaCelula(linha, coluna);
  // A cell without a look, or one never touched, reads as the default FormatoCelula.
  return c && c->estilo >= 0 ? m_estilos.at(c->estilo) : FormatoCelula();
}

QVariant PlanilhaEscrita::valorDe(int linha, int coluna) const {
  const Celula* c = achaCelula(linha, coluna);
  return c ? c->valor : QVariant();
}

void PlanilhaEscrita::fonteColunas(int primeira, int ultima, double pontos) {
  // Both ends are included; escreve uses the size only for cells whose look sets none.
  for (int c = primeira; c <= ultima; ++c) m_fonteColuna[c] = pontos;
}

void PlanilhaEscrita::alturaLinha(int linha, double pontos) { m_alturaLinha[linha] = pontos; }

void PlanilhaEscrita::ajustaColunas() {
  // Indexed by column number, so index 0 stays unused.
  QList<int> maior(m_ultimaColuna + 1, -1);  // by column; -1 = no cell
  for (const auto& [k, c] : m_celulas) {
    // A formula's shown text is not known here, so it counts as 12 characters.
    const int largura = c.formula.isEmpty() ? larguraMostrada(c.valor) : 12;
    int& m = maior[int(k & 0xFFFFFFFF)];
    m = qMax(m, largura);
  }
  // Each column is about 10 per cent wider than its longest text, plus 2 of margin, kept between 4
  // and 100; a 10-character value gives 13. Columns without cells keep any width set before, while
  // the others are overwritten.
  for (int coluna = 1; coluna < maior.size(); ++coluna)
    if (maior.at(coluna) >= 0)
      m_larguraColuna[coluna] = qBound(4.0, maior.at(coluna) * 1.1 + 2, 100.0);
}

bool PlanilhaEscrita::salva(const QString& caminho, QString* erro) const {
  // An empty result from escreve tells gravaSubstituindo that the temporary file is complete.
  return Planilha::gravaSubstituindo(
      caminho, [this](const QString& temporario) { return escreve(temporario); }, erro);
}

QString PlanilhaEscrita::escreve(const QString& arquivo) const {
  const QByteArray nomeArquivo = QFile::encodeName(arquivo);
  lxw_workbook_options opcoes{};
  // Without constant-memory mode the library keeps the whole sheet in memory, so cells need not
  // arrive in row order.
  opcoes.constant_memory = LXW_FALSE;
  const QByteArray pastaTemporaria = QFile::encodeName(QFileInfo(arquivo).absolutePath());
  // The library's scratch files go in the destination folder.
  opcoes.tmpdir = const_cast<char*>(pastaTemporaria.constData());
  lxw_workbook* livro = workbook_new_opt(nomeArquivo.constData(), &opcoes);
  if (!livro) return QStringLiteral("memória insuficiente.");
  // The library refuses sheet names longer than 31 characters, so the name is cut first.
  const QByteArray aba = m_nomeAba.left(31).toUtf8();
  lxw_worksheet* folha = workbook_add_worksheet(livro, aba.constData());
  if (!folha) {
    // The workbook is still closed before returning, so the library releases it.
    workbook_close(livro);
    return QStringLiteral("nome de planilha inválido.");
  }

  // One format object per distinct look, as the file format keeps them in one table.
  QHash<FormatoCelula, lxw_format*> formatos;
  const FormatoCelula semFormato;
  // The key is taken by reference: a date cell without a mask gets dd/mm/yyyy put in before the
  // lookup, so that default is part of the stored key.
  const auto formatoXlsx = [&](FormatoCelula& chave, bool data) -> lxw_format* {
    if (data && chave.mascara.isEmpty()) chave.mascara = QStringLiteral("dd/mm/yyyy");
    // A look equal to the default needs no format object; nullptr lets the library use its own.
    if (chave == semFormato) return nullptr;
    if (const auto it = formatos.constFind(chave); it != formatos.cend()) return *it;
    lxw_format* fmt = workbook_add_format(livro);
    // Masks are stored in Brazilian notation and converted to the file's notation only here.
    if (!chave.mascara.isEmpty())
      format_set_num_format(fmt, Planilha::mascaraArquivo(chave.mascara).toUtf8().constData());
    if (chave.fonte > 0) format_set_font_size(fmt, chave.fonte);
    if (chave.negrito) format_set_bold(fmt);
    if (chave.fundo.isValid()) {
      format_set_pattern(fmt, LXW_PATTERN_SOLID);
      format_set_bg_color(fmt, rgb(chave.fundo));
    }
    if (chave.corFonte.isValid()) format_set_font_color(fmt, rgb(chave.corFonte));
    if (chave.borda) format_set_border(fmt, LXW_BORDER_THIN);
    if (chave.alinhaTopo) format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP);
    if (chave.quebraTexto) format_set_text_wrap(fmt);
    formatos.insert(chave, fmt);
    return fmt;
  };

  lxw_error resultado = LXW_NO_ERROR;
  // Keeps the first error; later calls still run, but their errors are dropped.
  const auto confere = [&](lxw_error e) {
    if (resultado == LXW_NO_ERROR && e != LXW_NO_ERROR) resultado = e;
  };
  QHash<quint64, lxw_format*> porCaso;
  // Row by row, left to right, as the file keeps them.
  QList<QPair<quint64, const Celula*>> ordem;
  ordem.reserve(m_celulas.size());
  for (const auto& [k, c] : m_celulas) ordem.append({k, &c});
  if (!m_emOrdem)
    std::sort(ordem.begin(), ordem.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [k, it] : ordem) {
    // Keys count from 1, while the library counts rows and columns from 0.
    const lxw_row_t linha = lxw_row_t((k >> 32) - 1);
    const lxw_col_t coluna = lxw_col_t((k & 0xFFFFFFFF) - 1);
    const QVariant& v = it->valor;
    const bool data = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    // The file's format of a cell follows from its look, its column's font and whether it holds
    // a date; found once for each such combination.
    const quint64 caso = (quint64(quint32(it->estilo + 1)) << 32) | (quint64(coluna) << 1) | data;
    auto achado = porCaso.constFind(caso);
    if (achado == porCaso.cend()) {
      FormatoCelula f = it->estilo >= 0 ? m_estilos.at(it->estilo) : FormatoCelula();
      // The column's font fills in only when the look sets no size; coluna is 0-based here, while
      // m_fonteColuna is keyed from 1.
      if (f.fonte <= 0 && m_fonteColuna.contains(coluna + 1))
        f.fonte = m_fonteColuna.value(coluna + 1);
      achado = porCaso.insert(caso, formatoXlsx(f, data));
    }
    lxw_format* fmt = *achado;
    if (!it->formula.isEmpty()) {
      confere(worksheet_write_formula_num(folha, linha, coluna, it->formula.toUtf8().constData(),
                                          fmt, v.toDouble()));
    } else if (!v.isValid() || v.isNull()) {
      // An empty cell is written only when it has a format to show; otherwise it is left out.
      if (fmt) confere(worksheet_write_blank(folha, linha, coluna, fmt));
    } else if (v.typeId() == QMetaType::Bool) {
      confere(worksheet_write_boolean(folha, linha, coluna, v.toBool(), fmt));
    } else if (Planilha::numerico(v)) {
      // Reached after the Bool case, so a boolean stays a boolean; every numeric type, Short and
      // Long included, goes in as a double.
      confere(worksheet_write_number(folha, linha, coluna, v.toDouble(), fmt));
    } else if (data) {
      // A date is the day itself: no clock time, no time zone to look up.
      lxw_datetime dt =
          v.typeId() == QMetaType::QDate ? dataHora(v.toDate()) : dataHora(v.toDateTime());
      confere(worksheet_write_datetime(folha, linha, coluna, &dt, fmt));
    } else {
      // Any other type is written as its QVariant text.
      confere(worksheet_write_string(folha, linha, coluna, v.toString().toUtf8().constData(), fmt));
    }
  }
  // Heights and widths use 1-based keys, shifted here to the library's 0-based rows and columns;
  // widths from ajustaColunas appear only if it ran before salva.
  for (auto it = m_alturaLinha.cbegin(); it != m_alturaLinha.cend(); ++it)
    confere(worksheet_set_row(folha, lxw_row_t(it.key() - 1), it.value(), nullptr));
  for (auto it = m_larguraColuna.cbegin(); it != m_larguraColuna.cend(); ++it)
    confere(worksheet_set_column(folha, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1),
                                 it.value(), nullptr));
  // Closing writes the file; its error counts only when no earlier call failed.
  const lxw_error fechamento = workbook_close(livro);
  if (resultado == LXW_NO_ERROR) resultado = fechamento;
  // An empty result means success, as gravaSubstituindo expects.
  return resultado == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(resultado));
}

QString ExibePlanilha(const PlanilhaEscrita& planilha, const QString& nomeBase, Prompt& prompt) {
  // The folder comes from ProgramDir::file, and the name joins the base with the current date and
  // time.
  const QString pasta = ProgramDir::file(QStringLiteral("relatorios"));
  const QString base =
      nomeBase + QLatin1Char('_') + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString caminho = QDir(pasta).filePath(base + QStringLiteral(".xlsx"));
  // A name already taken gets _2, _3 and so on, since two reports in the same second share a
  // timestamp.
  for (int n = 2; QFileInfo::exists(caminho); ++n)
    caminho = QDir(pasta).filePath(base + QStringLiteral("_%1.xlsx").arg(n));
  QString erro;
  // On failure the user sees the message, and an empty path is returned.
  if (!planilha.salva(caminho, &erro)) {
    prompt.error(erro);
    return QString();
  }
  const QString nativo = QDir::toNativeSeparators(caminho);
  // The path is returned whether or not a program opened the workbook; only the message differs.
  if (AbreArquivo(caminho))
    prompt.inform(QStringLiteral("A planilha foi gravada em \"%1\".").arg(nativo));
  else
    prompt.warn(QStringLiteral("Nenhum programa do computador abriu a planilha. Ela foi gravada "
                               "em \"%1\".")
                    .arg(nativo));
  return caminho;
}
