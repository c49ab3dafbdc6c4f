/*
 * Builds word-processor (.docx) documents from a template package. abreModelo reads the template
 * and keeps its parts, the main part's root start tag and its final section properties. The caller
 * then adds text, paragraph breaks, page breaks and tables, which pile up as blocks plus one open
 * paragraph. When saving, escreveCorpo turns the blocks into a new body between the kept root tag
 * and section. gravaPacote writes the template's parts, with the new main part, through a
 * temporary file that is renamed only onto a name not yet taken.
 */
#include "core/office/DocumentoTexto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

#include "core/office/PacoteZip.h"

namespace {
// Namespace URIs are compared with what the reader reports, so a template may use any prefix for
// them; the written body always uses "w:" and "r:".
const QString kNsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kNsR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// The content types of a document and a template main part; abreModelo swaps the second for the
// first in [Content_Types].xml.
const QString kTipoDocumento = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kTipoModelo = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// Points to twentieths of a point, rounded: 12.5 points gives 250.
int twips(double pontos) { return int(std::lround(pontos * 20)); }

// Font sizes are stored in half-points: 10.5 points gives "21".
QString meioPontos(double pontos) { return QString::number(std::lround(pontos * 2)); }

// Esquerda, and any value not listed, maps to "left"; escreveParagrafo writes no jc element at all
// for Esquerda.
const char* jc(DocumentoTexto::Alinhamento a) {
  switch (a) {
    case DocumentoTexto::Alinhamento::Centro:
      return "center";
    case DocumentoTexto::Alinhamento::Direita:
      return "right";
    case DocumentoTexto::Alinhamento::Justificado:
      return "both";
    default:
      return "left";
  }
}

// Characters XML 1.0 cannot hold are left out (control characters other than the tab and the
// line breaks, which the document handles itself).
QString limpa(const QString& t) {
  // First pass only looks, so text with nothing to drop is returned as it is, without a copy being
  // built.
  bool precisa = false;
  for (const QChar c : t)
    if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() >= 0xFFFE) {
      precisa = true;
      break;
    }
  if (!precisa) return t;
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if (!((c.unicode() < 0x20 && c != u'\t') || c.unicode() >= 0xFFFE)) r += c;
  return r;
}

// Splits at "\r\n", "\r" or "\n".
QStringList linhas(const QString& t) {
  // "\r\n" is folded first so it counts as one break, not two: "a\r\nb\nc" becomes "a\rb\rc" and
  // splits into three lines. An empty string gives one empty line.
  QString n = t;
  n.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  n.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return n.split(QLatin1Char('\r'));
}

void escreveRPr(QXmlStreamWriter& w, const DocumentoTexto::Fonte& f) {
  // Nothing set means no rPr element, so the run takes the style's look. The order is rFonts, b,
  // sz.
  if (f.nome.isEmpty() && f.tamanho <= 0 && !f.negrito) return;
  w.writeStartElement(QStringLiteral("w:rPr"));
  if (!f.nome.isEmpty()) {
    w.writeEmptyElement(QStringLiteral("w:rFonts"));
    w.writeAttribute(QStringLiteral("w:ascii"), f.nome);
    w.writeAttribute(QStringLiteral("w:hAnsi"), f.nome);
    w.writeAttribute(QStringLiteral("w:cs"), f.nome);
  }
  if (f.negrito) {
    w.writeEmptyElement(QStringLiteral("w:b"));
    w.writeEmptyElement(QStringLiteral("w:bCs"));
  }
  if (f.tamanho > 0) {
    const QString s = meioPontos(f.tamanho);
    w.writeEmptyElement(QStringLiteral("w:sz"));
    w.writeAttribute(QStringLiteral("w:val"), s);
    w.writeEmptyElement(QStringLiteral("w:szCs"));
    w.writeAttribute(QStringLiteral("w:val"), s);
  }
  w.writeEndElement();
}

// One run of text; tabs become the word processor's tab characters.
void escreveTexto(QXmlStreamWriter& w, const QString& texto, const DocumentoTexto::Fonte& f) {
  w.writeStartElement(QStringLiteral("w:r"));
  escreveRPr(w, f);
  // "a\t\tb" splits into "a", "" and "b" and is written as text, tab, tab, text; empty pieces give
  // no w:t. xml:space keeps leading and trailing spaces.
  const QStringList partes = texto.split(QLatin1Char('\t'));
  for (int i = 0; i < partes.size(); ++i) {
    if (i > 0) w.writeEmptyElement(QStringLiteral("w:tab"));
    if (partes[i].isEmpty()) continue;
    w.writeStartElement(QStringLiteral("w:t"));
    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    w.writeCharacters(partes[i]);
    w.writeEndElement();
  }
  w.writeEndElement();
}

// A thin single line; the caller passes the side's element name, such as "w:top" or "w:insideV".
void escreveBorda(QXmlStreamWriter& w, const QString& lado) {
  w.writeEmptyElement(lado);
  w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
  w.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
  w.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
  w.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
}

// Two upper-case hex digits per channel, alpha ignored: QColor(255, 128, 0) gives "FF8000".
QString corHex(const QColor& c) {
  return QStringLiteral("%1%2%3")
      .arg(c.red(), 2, 16, QLatin1Char('0'))
      .arg(c.green(), 2, 16, QLatin1Char('0'))
      .arg(c.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Used for the values put back into the rebuilt root tag, which is assembled as plain text.
QString escapaAtributo(const QString& v) {
  QString r = v.toHtmlEscaped();
  return r;
}

// Declared here because gravaModeloPadrao calls it before its definition further down.
QString gravaPacote(const QList<PacoteZip::Parte>& partes, const QString& pasta,
                    const QStringList& nomes, QString* erro);

// Reads only up to the first start element; true when a DTD appears before it. Both parts
// abreModelo parses are refused on true.
bool xmlComDtd(const QByteArray& xml) {
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.tokenType() == QXmlStreamReader::DTD) return true;
    if (r.isStartElement()) return false;
  }
  return false;
}
}  // namespace

// What the document keeps of its template.
struct DocumentoTexto::Modelo {
  // The template's parts as read; the main part's data is replaced only in the copy made by
  // partes().
  QList<PacoteZip::Parte> partes;
  int principal = -1;          // index of the main part in partes
  QByteArray raiz;             // the start tag of the main part's root, with its namespaces
  QByteArray secao;            // the body's final section properties, as written
};

// --- table ----------------------------------------------------------------------------------

DocumentoTexto::Tabela::Tabela(int linhas, int colunas, const Fonte& fonte)
    : m_linhas(qMax(1, linhas)),
      m_colunas(qMax(1, colunas)),
      m_fonte(fonte),
      m_larguras(size_t(m_colunas), 0.0),
      m_celulas(size_t(m_linhas) * size_t(m_colunas)) {
  // Cells start with the table font's boldness; negrito and negritoLinha can override it per cell.
  for (Celula& c : m_celulas) c.negrito = fonte.negrito;
}

// Rows and columns count from 1. The assert stops bad indices in debug builds; otherwise they are
// clamped, so cel(0, 9) on a 3 x 3 table reaches cell (1, 3).
DocumentoTexto::Celula& DocumentoTexto::Tabela::cel(int linha, int coluna) {
  Q_ASSERT(linha >= 1 && linha <= m_linhas && coluna >= 1 && coluna <= m_colunas);
  linha = qBound(1, linha, m_linhas);
  coluna = qBound(1, coluna, m_colunas);
  return m_celulas[size_t(linha - 1) * size_t(m_colunas) + size_t(coluna - 1)];
}

const DocumentoTexto::Celula& DocumentoTexto::Tabela::celula(int linha, int coluna) const {
  // cel only computes an index, so the const_cast adds no change to the table.
  return const_cast<Tabela*>(this)->cel(linha, coluna);
}

void DocumentoTexto::Tabela::largura(int coluna, double pontos) {
  // An index out of range is ignored; a width of zero or less leaves the column on its default
  // share.
  if (coluna >= 1 && coluna <= m_colunas) m_larguras[size_t(coluna - 1)] = pontos;
}

double DocumentoTexto::Tabela::larguraColuna(int coluna) const {
  if (coluna < 1 || coluna > m_colunas) return 0;
  // A column without a width takes an equal share of a 500-point table.
  const double l = m_larguras[size_t(coluna - 1)];
  // With four columns and no widths set, each column gets 125 points, written as 2500 twips.
  return l > 0 ? l : 500.0 / m_colunas;
}

void DocumentoTexto::Tabela::texto(int linha, int coluna, const QString& texto) {
  // Appends rather than replaces, so repeated calls build up one text. Line breaks in it become
  // separate paragraphs of the cell when written.
  cel(linha, coluna).texto += texto;
}

void DocumentoTexto::Tabela::alinhamento(int linha, int coluna, Alinhamento a) {
  cel(linha, coluna).alinhamento = a;
}

void DocumentoTexto::Tabela::negrito(int linha, int coluna, bool negrito) {
  cel(linha, coluna).negrito = negrito;
}

// 15 sets all four bits that escreveCorpo reads: 1 top, 2 left, 4 bottom, 8 right.
void DocumentoTexto::Tabela::moldura(int linha, int coluna) { cel(linha, coluna).bordas = 15; }

void DocumentoTexto::Tabela::fundo(int linha, int coluna, const QColor& cor) {
  cel(linha, coluna).fundo = cor;
}

void DocumentoTexto::Tabela::negritoLinha(int linha, bool negrito) {
  for (int c = 1; c <= m_colunas; ++c) cel(linha, c).negrito = negrito;
}

void DocumentoTexto::Tabela::fundoLinha(int linha, const QColor& cor) {
  for (int c = 1; c <= m_colunas; ++c) cel(linha, c).fundo = cor;
}

void DocumentoTexto::Tabela::centroVerticalLinha(int linha) {
  for (int c = 1; c <= m_colunas; ++c) cel(linha, c).centroVertical = true;
}

void DocumentoTexto::Tabela::mescla(int linha, int coluna, int quantas) {
  // The span is cut at the table's edge: with 5 columns, mescla(1, 4, 5) becomes a span of 2, so
  // column 4 spans two and column 5 is covered. A span under 2 changes nothing.
  quantas = qMin(quantas, m_colunas - coluna + 1);
  if (quantas < 2) return;
  cel(linha, coluna).colunasMescladas = quantas;
  // Covered cells are skipped when writing, and the spanning cell's gridSpan fills their place in
  // the row.
  for (int c = coluna + 1; c < coluna + quantas; ++c) cel(linha, c).coberta = true;
}

// --- document -------------------------------------------------------------------------------

DocumentoTexto::DocumentoTexto() = default;
DocumentoTexto::~DocumentoTexto() = default;

// Returns null with *erro set on any refusal, so erro must point to a string. Only the package,
// its relationships, the main part and the content types are checked; the other parts are kept as
// read.
std::unique_ptr<DocumentoTexto> DocumentoTexto::abreModelo(const QString& caminhoModelo,
                                                          QString* erro) {
  const QString nome = QFileInfo(caminhoModelo).fileName();
  // Every refusal message names the template file and the reason.
  const auto recusa = [&](const QString& motivo) {
    *erro = QStringLiteral("O modelo \"%1\" não pode ser usado: %2").arg(nome, motivo);
    return nullptr;
  };
  auto modelo = std::make_unique<Modelo>();
  QString e;
  if (!PacoteZip::le(caminhoModelo, &modelo->partes, &e)) return recusa(e);
  const QString kNaoDocumento =
      QStringLiteral("o arquivo não é um documento do Word (.docx). Salve-o nesse formato.");
  // Index of the first part with exactly that name, or -1.
  const auto acha = [&](const QString& parte) {
    for (int i = 0; i < modelo->partes.size(); ++i)
      if (modelo->partes[i].nome == parte) return i;
    return -1;
  };

  // The main part, named by the package's relationships.
  const int rels = acha(QStringLiteral("_rels/.rels"));
  if (rels < 0) return recusa(kNaoDocumento);
  QString alvo;
  {
    // Parts declaring a DTD are refused before being read for their content.
    if (xmlComDtd(modelo->partes[rels].dados)) return recusa(kNaoDocumento);
    QXmlStreamReader r(modelo->partes[rels].dados);
    // Takes the first relationship whose Type ends with "/officeDocument".
    while (!r.atEnd() && alvo.isEmpty()) {
      r.readNext();
      if (r.isStartElement() && r.name() == QLatin1String("Relationship") &&
          r.attributes().value(QStringLiteral("Type")).endsWith(QLatin1String("/officeDocument")))
        alvo = r.attributes().value(QStringLiteral("Target")).toString();
    }
  }
  // Part names are kept without a leading slash, so an absolute target such as
  // "/word/document.xml" must lose it to be found.
  if (alvo.startsWith(QLatin1Char('/'))) alvo = alvo.mid(1);
  modelo->principal = acha(alvo);
  if (modelo->principal < 0) return recusa(kNaoDocumento);

  // Its root's namespaces and the body's last section properties.
  const QByteArray& xml = modelo->partes[modelo->principal].dados;
  // Checked for a DTD before the main part is read.
  if (xmlComDtd(xml)) return recusa(kNaoDocumento);
  // characterOffset counts characters of the reader's input, so parsing a QString keeps those
  // offsets valid as indices into texto.
  const QString texto = QString::fromUtf8(xml);
  QXmlStreamReader r(texto);
  int profundidade = 0;
  bool corpo = false;
  bool temW = false, temR = false;
  qint64 inicioSecao = -1, fimSecao = -1;
  QString nomeSecao;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      ++profundidade;
      if (profundidade == 1) {
        // The root must be document in the word-processing namespace, whatever its prefix.
        if (r.namespaceUri() != kNsW || r.name() != QLatin1String("document"))
          return recusa(kNaoDocumento);
        // The root tag is rebuilt with the "w:" prefix, since the written body uses that prefix.
        QString raiz = QStringLiteral("<w:document");
        for (const QXmlStreamNamespaceDeclaration& ns : r.namespaceDeclarations()) {
          if (ns.prefix().isEmpty()) continue;  // the default namespace is not used below
          if (ns.prefix() == QLatin1String("w")) {
            // "w" and "r" may only be bound to the namespaces the body is written with; any other
            // binding is refused.
            if (ns.namespaceUri() != kNsW) return recusa(kNaoDocumento);
            temW = true;
          }
          if (ns.prefix() == QLatin1String("r")) {
            if (ns.namespaceUri() != kNsR) return recusa(kNaoDocumento);
            temR = true;
          }
          raiz += QStringLiteral(" xmlns:%1=\"%2\"")
                      .arg(ns.prefix().toString(), escapaAtributo(ns.namespaceUri().toString()));
        }
        // Missing bindings for "w" or "r" are added so the written body and section resolve.
        if (!temW) raiz += QStringLiteral(" xmlns:w=\"%1\"").arg(kNsW);
        if (!temR) raiz += QStringLiteral(" xmlns:r=\"%1\"").arg(kNsR);
        for (const QXmlStreamAttribute& a : r.attributes())
          raiz += QStringLiteral(" %1=\"%2\"")
                      .arg(a.qualifiedName().toString(), escapaAtributo(a.value().toString()));
        raiz += QLatin1Char('>');
        modelo->raiz = raiz.toUtf8();
      } else if (profundidade == 2) {
        // Only a body in the word-processing namespace has its children examined.
        corpo = r.namespaceUri() == kNsW && r.name() == QLatin1String("body");
      } else if (profundidade == 3 && corpo && r.namespaceUri() == kNsW &&
                 r.name() == QLatin1String("sectPr")) {
        nomeSecao = r.qualifiedName().toString();
        // The offset stands after the start tag: its beginning is the last "<name" before.
        inicioSecao = texto.lastIndexOf(QLatin1Char('<') + nomeSecao, r.characterOffset() - 1);
        // A new section start clears any end found for an earlier one.
        fimSecao = -1;
      } else if (profundidade == 3 && corpo) {
        inicioSecao = -1;  // only the body's last child counts
      }
    } else if (r.isEndElement()) {
      if (profundidade == 3 && corpo && inicioSecao >= 0 && fimSecao < 0)
        fimSecao = r.characterOffset();
      --profundidade;
    }
  }
  // Any parse error, even after the root and section were found, refuses the template.
  if (r.hasError()) return recusa(kNaoDocumento);
  // Kept as the template's own text, prefixes included; without a final section the body ends with
  // no section properties.
  if (inicioSecao >= 0 && fimSecao > inicioSecao)
    modelo->secao = texto.mid(inicioSecao, fimSecao - inicioSecao).toUtf8();

  // A template saved as such (.dotx) gives a document.
  const int tipos = acha(QStringLiteral("[Content_Types].xml"));
  if (tipos < 0) return recusa(kNaoDocumento);
  // A byte replace over the whole part, so every main-part template type in it becomes the
  // document type.
  modelo->partes[tipos].dados.replace(kTipoModelo.toUtf8(), kTipoDocumento.toUtf8());

  // m_modelo is set only here in this code, and xmlPrincipal and partes() read it.
  std::unique_ptr<DocumentoTexto> d(new DocumentoTexto);
  d->m_modelo = std::move(modelo);
  return d;
}

// Writes a minimal package: content types, relationships, an empty main part with its A4 section,
// styles and settings. Returns false with *erro set on failure, and also when a file with that
// name already exists, since it is never replaced.
bool DocumentoTexto::gravaModeloPadrao(const QString& caminho, QString* erro) {
  const QByteArray cabeca = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  const QByteArray w = "xmlns:w=\"" + kNsW.toUtf8() + "\"";
  QList<PacoteZip::Parte> partes;
  partes << PacoteZip::Parte{
      QStringLiteral("[Content_Types].xml"),
      cabeca +
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"" +
          kTipoDocumento.toUtf8() +
          "\"/>"
          "<Override PartName=\"/word/styles.xml\" "
          "ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
          "<Override PartName=\"/word/settings.xml\" "
          "ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
          "</Types>"};
  partes << PacoteZip::Parte{
      QStringLiteral("_rels/.rels"),
      cabeca +
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "officeDocument\" Target=\"word/document.xml\"/>"
          "</Relationships>"};
  partes << PacoteZip::Parte{
      QStringLiteral("word/_rels/document.xml.rels"),
      cabeca +
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/>"
          "<Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "settings\" Target=\"settings.xml\"/>"
          "</Relationships>"};
  // A4 (11906 x 16838 twips); 2 cm top and bottom, 1.25 cm at the sides, so the minutes'
  // widest tables (520 points) fit between the margins.
  partes << PacoteZip::Parte{
      QStringLiteral("word/document.xml"),
      cabeca + "<w:document " + w + " xmlns:r=\"" + kNsR.toUtf8() +
          "\"><w:body><w:p/>"
          "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
          "<w:pgMar w:top=\"1134\" w:right=\"709\" w:bottom=\"1134\" w:left=\"709\" "
          "w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>"
          "<w:cols w:space=\"708\"/></w:sectPr></w:body></w:document>"};
  // Defaults of Arial at size 20 half-points (10 points), no space after paragraphs, single line
  // spacing.
  partes << PacoteZip::Parte{
      QStringLiteral("word/styles.xml"),
      cabeca + "<w:styles " + w +
          "><w:docDefaults><w:rPrDefault><w:rPr>"
          "<w:rFonts w:ascii=\"Arial\" w:eastAsia=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
          "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
          "<w:lang w:val=\"pt-BR\" w:eastAsia=\"pt-BR\" w:bidi=\"ar-SA\"/>"
          "</w:rPr></w:rPrDefault>"
          "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
          "</w:pPr></w:pPrDefault></w:docDefaults>"
          "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
          "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
          "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
          "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/>"
          "<w:semiHidden/><w:unhideWhenUsed/></w:style>"
          "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
          "<w:name w:val=\"Normal Table\"/><w:uiPriority w:val=\"99\"/><w:semiHidden/>"
          "<w:unhideWhenUsed/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
          "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
          "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
          "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
          "</w:styles>"};
  partes << PacoteZip::Parte{
      QStringLiteral("word/settings.xml"),
      cabeca + "<w:settings " + w +
          "><w:defaultTabStop w:val=\"709\"/>"
          "<w:characterSpacingControl w:val=\"doNotCompress\"/>"
          "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
          "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
          "</w:settings>"};

  const QFileInfo destino(caminho);
  // One name only, so an existing file makes the call fail.
  return !gravaPacote(partes, destino.absolutePath(), {destino.fileName()}, erro).isEmpty();
}

// The font, size and boldness set here apply to text added afterwards, not to runs already added.
void DocumentoTexto::fonte(const QString& nome) { m_fonte.nome = nome; }
void DocumentoTexto::tamanho(double pontos) { m_fonte.tamanho = pontos; }
void DocumentoTexto::negrito(bool negrito) { m_fonte.negrito = negrito; }
// Alignment and tab stops belong to the open paragraph and carry on into the next ones.
void DocumentoTexto::alinhamento(Alinhamento a) { m_atual.alinhamento = a; }
void DocumentoTexto::tabulacoes(const QList<double>& pontos) { m_atual.tabulacoes = pontos; }

// Each line break closes the open paragraph: "a\nb" puts "a" in one paragraph and opens the next
// with "b". A trailing break leaves a new, empty paragraph open.
void DocumentoTexto::texto(const QString& texto) {
  const QStringList partes = linhas(texto);
  for (int i = 0; i < partes.size(); ++i) {
    if (i > 0) paragrafo();
    if (partes[i].isEmpty()) continue;
    // Cleaned after splitting, since limpa also drops "\r" and "\n".
    QString t = limpa(partes[i]);
    // Text in the same look as the run before it goes on in that run.
    if (!m_atual.trechos.isEmpty() && m_atual.trechos.last().tipo == Trecho::Texto &&
        m_atual.trechos.last().fonte == m_fonte)
      m_atual.trechos.last().texto += t;
    else
      m_atual.trechos.append(Trecho{Trecho::Texto, std::move(t), m_fonte});
  }
}

// Closes the open paragraph n times; after the first, each adds an empty paragraph with the same
// alignment and tab stops.
void DocumentoTexto::paragrafo(int n) {
  for (int i = 0; i < n; ++i) {
    // The mark takes the current font, which sets the look of the paragraph mark, such as the
    // height of an empty line.
    m_atual.marca = m_fonte;
    Bloco b;
    b.paragrafo = m_atual;
    m_blocos.push_back(std::move(b));
    // The next paragraph keeps the alignment and the tab stops.
    m_atual.trechos.clear();
  }
}

void DocumentoTexto::quebraPagina() {
  // The break goes into the open paragraph as a run of its own, keeping that paragraph open.
  m_atual.trechos.append(Trecho{Trecho::QuebraPagina, QString(), m_fonte});
}

// An open paragraph with content is closed first so the table follows it; an empty one stays open
// and is written after all blocks.
DocumentoTexto::Tabela& DocumentoTexto::tabela(int linhas, int colunas) {
  if (!m_atual.trechos.isEmpty()) paragrafo();
  m_tabelas.push_back(std::unique_ptr<Tabela>(new Tabela(linhas, colunas, m_fonte)));
  Bloco b;
  b.tabela = int(m_tabelas.size()) - 1;
  m_blocos.push_back(std::move(b));
  // Tables are held by pointer, so the returned reference stays valid when more tables are added.
  return *m_tabelas.back();
}

DocumentoTexto::Tabela& DocumentoTexto::tabela(int numero) {
  // Counts from 1 in the order tables were created.
  Q_ASSERT(numero >= 1 && numero <= int(m_tabelas.size()));
  return *m_tabelas[size_t(numero - 1)];
}

namespace {
// Opens w:p and its properties but leaves w:p open; the caller writes the runs and closes it.
void escreveParagrafo(QXmlStreamWriter& w, DocumentoTexto::Alinhamento alinhamento,
                      const QList<double>& tabulacoes, const DocumentoTexto::Fonte& marca) {
  w.writeStartElement(QStringLiteral("w:p"));
  w.writeStartElement(QStringLiteral("w:pPr"));
  if (!tabulacoes.isEmpty()) {
    w.writeStartElement(QStringLiteral("w:tabs"));
    for (double t : tabulacoes) {
      w.writeEmptyElement(QStringLiteral("w:tab"));
      w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("left"));
      w.writeAttribute(QStringLiteral("w:pos"), QString::number(twips(t)));
    }
    w.writeEndElement();
  }
  if (alinhamento != DocumentoTexto::Alinhamento::Esquerda) {
    w.writeEmptyElement(QStringLiteral("w:jc"));
    w.writeAttribute(QStringLiteral("w:val"), QLatin1String(jc(alinhamento)));
  }
  escreveRPr(w, marca);
  w.writeEndElement();
}
}  // namespace

// Writes the blocks in the order they were added, then always the open paragraph, so the body ends
// with a paragraph even after a table.
void DocumentoTexto::escreveCorpo(QXmlStreamWriter& w) const {
  const auto paragrafo = [&](const Paragrafo& p) {
    escreveParagrafo(w, p.alinhamento, p.tabulacoes, p.marca);
    for (const Trecho& t : p.trechos) {
      if (t.tipo == Trecho::QuebraPagina) {
        w.writeStartElement(QStringLiteral("w:r"));
        w.writeEmptyElement(QStringLiteral("w:br"));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
        w.writeEndElement();
      } else {
        escreveTexto(w, t.texto, t.fonte);
      }
    }
    // Closes the w:p that escreveParagrafo left open.
    w.writeEndElement();
  };

  for (const Bloco& b : m_blocos) {
    if (b.tabela < 0) {
      paragrafo(b.paragrafo);
      continue;
    }
    const Tabela& t = *m_tabelas[size_t(b.tabela)];
    // A table framed all over gets its lines once, for the whole table.
    bool todaMoldurada = true;
    for (const Celula& c : t.m_celulas)
      if (c.bordas != 15) {
        todaMoldurada = false;
        break;
      }
    // Sum of the column widths: widths 100, unset, unset in three columns give 100 + 166.67 +
    // 166.67 = 433.33 points, written as 8667 twips.
    double total = 0;
    for (int c = 1; c <= t.colunas(); ++c) total += t.larguraColuna(c);
    w.writeStartElement(QStringLiteral("w:tbl"));
    w.writeStartElement(QStringLiteral("w:tblPr"));
    w.writeEmptyElement(QStringLiteral("w:tblW"));
    w.writeAttribute(QStringLiteral("w:w"), QString::number(twips(total)));
    w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    if (todaMoldurada) {
      w.writeStartElement(QStringLiteral("w:tblBorders"));
      for (const QString& lado :
           {QStringLiteral("w:top"), QStringLiteral("w:left"), QStringLiteral("w:bottom"), QStringLiteral("w:right"), QStringLiteral("w:insideH"), QStringLiteral("w:insideV")})
        escreveBorda(w, lado);
      w.writeEndElement();
    }
    // A fixed layout keeps the column widths as given instead of fitting them to the content.
    w.writeEmptyElement(QStringLiteral("w:tblLayout"));
    w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
    w.writeEmptyElement(QStringLiteral("w:tblLook"));
    w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0000"));
    w.writeEndElement();  // tblPr
    w.writeStartElement(QStringLiteral("w:tblGrid"));
    // Each column's width in twips is kept for the cells that span one column.
    QStringList larguras;
    for (int c = 1; c <= t.colunas(); ++c) {
      larguras << QString::number(twips(t.larguraColuna(c)));
      w.writeEmptyElement(QStringLiteral("w:gridCol"));
      w.writeAttribute(QStringLiteral("w:w"), larguras.last());
    }
    w.writeEndElement();
    const Fonte fonteTabela = t.fonte();
    for (int l = 1; l <= t.linhas(); ++l) {
      w.writeStartElement(QStringLiteral("w:tr"));
      for (int c = 1; c <= t.colunas(); ++c) {
        const Celula& cel = t.celula(l, c);
        if (cel.coberta) continue;
        w.writeStartElement(QStringLiteral("w:tc"));
        w.writeStartElement(QStringLiteral("w:tcPr"));
        w.writeEmptyElement(QStringLiteral("w:tcW"));
        if (cel.colunasMescladas > 1) {
          double soma = 0;
          // A merged cell's width is the sum of the columns it spans.
          for (int k = c; k < c + cel.colunasMescladas; ++k) soma += t.larguraColuna(k);
          w.writeAttribute(QStringLiteral("w:w"), QString::number(twips(soma)));
        } else {
          w.writeAttribute(QStringLiteral("w:w"), larguras[c - 1]);
        }
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        if (cel.colunasMescladas > 1) {
          w.writeEmptyElement(QStringLiteral("w:gridSpan"));
          w.writeAttribute(QStringLiteral("w:val"), QString::number(cel.colunasMescladas));
        }
        // Per-cell borders are written only when the table is not framed as a whole; bordas of 0
        // writes none.
        if (!todaMoldurada && cel.bordas) {
          w.writeStartElement(QStringLiteral("w:tcBorders"));
          if (cel.bordas & 1) escreveBorda(w, QStringLiteral("w:top"));
          if (cel.bordas & 2) escreveBorda(w, QStringLiteral("w:left"));
          if (cel.bordas & 4) escreveBorda(w, QStringLiteral("w:bottom"));
          if (cel.bordas & 8) escreveBorda(w, QStringLiteral("w:right"));
          w.writeEndElement();
        }
        if (cel.fundo.isValid()) {
          w.writeEmptyElement(QStringLiteral("w:shd"));
          w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
          w.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
          w.writeAttribute(QStringLiteral("w:fill"), corHex(cel.fundo));
        }
        if (cel.centroVertical) {
          w.writeEmptyElement(QStringLiteral("w:vAlign"));
          w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("center"));
        }
        w.writeEndElement();  // tcPr
        Fonte f = fonteTabela;
        // The cell's boldness overrides the table font's; name and size come from the table.
        f.negrito = cel.negrito;
        // Every cell holds at least one paragraph.
        const QStringList ps = linhas(cel.texto);
        for (const QString& p : ps) {
          // The mark's look matters only for an empty paragraph (its height).
          escreveParagrafo(w, cel.alinhamento, {}, p.isEmpty() ? f : Fonte{});
          if (!p.isEmpty()) escreveTexto(w, limpa(p), f);
          // Closes the w:p opened by escreveParagrafo.
          w.writeEndElement();
        }
        w.writeEndElement();  // tc
      }
      w.writeEndElement();  // tr
    }
    w.writeEndElement();  // tbl
  }
  paragrafo(m_atual);
}

// The main part is assembled as bytes: header, the template's root tag, the written body, the
// template's section and the closing tags.
QByteArray DocumentoTexto::xmlPrincipal() const {
  QByteArray xml;
  // Reserves 1 MiB up front for the bytes the writer appends.
  xml.reserve(1 << 20);
  xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  xml += m_modelo->raiz;
  xml += "<w:body>";
  {
    // The buffer appends straight into xml; the enclosing scope closes it before more bytes are
    // added directly. No writeStartDocument call, so the writer adds no second declaration.
    QBuffer buffer(&xml);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter w(&buffer);
    escreveCorpo(w);
  }
  xml += m_modelo->secao;
  xml += "</w:body></w:document>";
  return xml;
}

namespace {
// Writes the parts into a temporary file of the folder, then moves it to the first of the names
// that is free; a name taken meanwhile is skipped, never replaced.
QString gravaPacote(const QList<PacoteZip::Parte>& partes, const QString& pasta,
                    const QStringList& nomes, QString* erro) {
  // Creates the folder and any missing parents; returns an empty path with *erro set on failure,
  // as every failing branch does.
  if (!QDir().mkpath(pasta)) {
    *erro = QStringLiteral("A pasta \"%1\" não pode ser criada.").arg(QDir::toNativeSeparators(pasta));
    return QString();
  }
  // The temporary file sits in the target folder, so the final step is a rename within one folder.
  QTemporaryFile temp(pasta + QStringLiteral("/.vestra_XXXXXX.docx"));
  if (!temp.open()) {
    *erro = QStringLiteral("Não foi possível gravar na pasta \"%1\": %2")
                .arg(QDir::toNativeSeparators(pasta), temp.errorString());
    return QString();
  }
  // Closed so PacoteZip::grava can write the file by its name.
  temp.close();
  if (!PacoteZip::grava(temp.fileName(), partes, erro)) return QString();
  // A document as any other the user saves, not private as a temporary file is made.
  temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  for (const QString& nome : nomes) {
    const QString caminho = QDir(pasta).filePath(nome);
    // An existing name is skipped; rename also fails rather than replace a file created meanwhile.
    if (QFileInfo::exists(caminho)) continue;
    if (QFile::rename(temp.fileName(), caminho)) {
      // Only a successful rename keeps the file; otherwise the temporary file is removed when temp
      // goes out of scope.
      temp.setAutoRemove(false);
      return caminho;
    }
  }
  *erro = QStringLiteral("O arquivo \"%1\" já existe ou não pode ser criado.")
              .arg(QDir::toNativeSeparators(QDir(pasta).filePath(nomes.value(0))));
  return QString();
}
}  // namespace

QList<PacoteZip::Parte> DocumentoTexto::partes() const {
  // A copy of the template's parts with only the main part's data replaced; the template stays
  // unchanged.
  QList<PacoteZip::Parte> p = m_modelo->partes;
  p[m_modelo->principal].dados = xmlPrincipal();
  return p;
}

// Fails, with *erro set, if the file already exists.
bool DocumentoTexto::grava(const QString& caminho, QString* erro) const {
  const QFileInfo destino(caminho);
  return !gravaPacote(partes(), destino.absolutePath(), {destino.fileName()}, erro).isEmpty();
}

QString DocumentoTexto::gravaSemSobrescrever(const QString& pasta, const QString& nomeBase,
                                            QString* erro) const {
  // Tries "base.docx", then "base_2.docx" up to "base_999.docx", 999 names in all, returning the
  // path written or an empty string.
  QStringList nomes = {nomeBase + QStringLiteral(".docx")};
  for (int n = 2; n < 1000; ++n) nomes << nomeBase + QStringLiteral("_%1.docx").arg(n);
  return gravaPacote(partes(), pasta, nomes, erro);
}
