/*
 * Reads word/document.xml out of a written .docx through PacoteZip::leParte and walks it once with
 * a streaming XML reader, filling DocxLido with body paragraphs, tables, cell looks and the
 * section properties text. leDocx keeps flags for where the reader stands (inside a run, a cell,
 * the paragraph mark's run properties, the section) and a table depth counter. Start tags set
 * fields on the current run, paragraph or cell; end tags hand them upward: a run into its
 * paragraph, a paragraph into the body or the open cell, a cell into the last row of the most
 * recently opened table. ok is set only when the part was read and the XML parsed without error;
 * otherwise erro holds the reason.
 */
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "core/office/PacoteZip.h"

// A written .docx read back through the program's zip reader: the body's paragraphs and tables
// in order, with what the tests check of their looks.
struct DocxLido {
  // One run: its text, with in-run tabs as '\t', its ascii font, its size in points and whether a
  // w:b element appeared inside it.
  struct Trecho {
    QString texto;
    QString fonte;
    // Points, from w:sz half-points divided by 2; stays 0 when the run writes no size.
    double tamanho = 0;
    bool negrito = false;
  };
  // texto is the concatenation of the paragraph's run texts, in order.
  struct Paragrafo {
    QString texto;
    QString alinhamento;  // "left" when none is written
    QList<Trecho> trechos;
    // Tab stop positions as written in the w:pos attribute, from w:tab elements met outside any
    // run.
    QStringList tabulacoes;
    // Size of the paragraph mark, from a w:sz inside a w:rPr that is not within a run.
    double tamanhoMarca = 0;
    // Set only by a w:br whose type is "page"; other breaks add nothing to the text.
    bool quebraPagina = false;
  };
  struct Celula {
    QString texto;  // paragraphs joined by "\n"
    QString alinhamento;
    bool negrito = false;  // the first run's
    double tamanho = 0;
    // The w:shd fill attribute as written; empty when the cell has no shading.
    QString fundo;
    QString bordas;  // "top left bottom right" as written on the cell
    // From w:gridSpan; stays 1 when the cell spans a single grid column.
    int colunas = 1;
    // True only when w:vAlign is "center".
    bool centroVertical = false;
  };
  struct Tabela {
    QList<int> larguras;  // twips of the grid
    // True once a w:tblBorders element appears anywhere inside the table.
    bool bordasDaTabela = false;
    QList<QList<Celula>> linhas;
    // Row and column are 1-based: at(1, 1) is the first cell of the first row.
    const Celula& at(int linha, int coluna) const { return linhas.at(linha - 1).at(coluna - 1); }
  };

  // True only when the zip part was read and the whole XML parsed without error.
  bool ok = false;
  QString erro;
  // The raw part, kept so the section properties can be cut out of it as text.
  QByteArray xml;
  QList<Paragrafo> paragrafos;  // outside tables
  QList<Tabela> tabelas;
  QStringList ordem;  // paragraph texts and "[tabela N]", as the body holds them
  QString secao;      // the body's section properties, as written

  // Only body paragraphs; text inside table cells never appears here.
  QStringList textos() const {
    QStringList r;
    for (const Paragrafo& p : paragrafos) r << p.texto;
    return r;
  }
  // The first paragraph whose text starts with the prefix; null when none.
  const Paragrafo* comeca(const QString& prefixo) const {
    for (const Paragrafo& p : paragrafos)
      if (p.texto.startsWith(prefixo)) return &p;
    return nullptr;
  }
  // The index in ordem of the first entry starting with the prefix, from a position.
  int indice(const QString& prefixo, int de = 0) const {
    for (int i = de; i < ordem.size(); ++i)
      if (ordem[i].startsWith(prefixo)) return i;
    // -1 when no entry matches or when de is at or past the end of ordem.
    return -1;
  }
};

inline DocxLido leDocx(const QString& caminho) {
  DocxLido d;
  // On a failed read ok stays false and erro holds what leParte reported.
  if (!PacoteZip::leParte(caminho, QStringLiteral("word/document.xml"), &d.xml, &d.erro))
    return d;
  QXmlStreamReader r(d.xml);
  int tabela = 0;  // depth of tables
  DocxLido::Paragrafo p;
  DocxLido::Trecho t;
  DocxLido::Celula c;
  bool emRPrDaMarca = false, emRun = false, emCelula = false, emSecao = false;
  // Reader offset just after the w:sectPr start tag, used later to search back for where the tag
  // begins.
  int secaoInicio = -1;
  QStringList paragrafosCelula;
  const auto val = [&](const char* nome = "val") {
    return r.attributes().value(QStringLiteral("w:") + QLatin1String(nome)).toString();
  };
  while (!r.atEnd()) {
    r.readNext();
    const QString n = r.qualifiedName().toString();
    if (r.isStartElement()) {
      // Only section properties outside tables are captured; if several appear, the last one
      // closed is what secao keeps.
      if (n == QLatin1String("w:sectPr") && tabela == 0) {
        emSecao = true;
        secaoInicio = int(r.characterOffset());
      } else if (n == QLatin1String("w:tbl")) {
        ++tabela;
        d.tabelas.append(DocxLido::Tabela{});
        // N is 1-based and the entry is added when the table opens, so its place in ordem follows
        // the paragraphs before it; cell paragraphs never enter ordem.
        d.ordem << QStringLiteral("[tabela %1]").arg(d.tabelas.size());
      } else if (n == QLatin1String("w:tblBorders")) {
        d.tabelas.last().bordasDaTabela = true;
      } else if (n == QLatin1String("w:gridCol")) {
        // Grid column width from the w:w attribute, in twips; a missing attribute gives 0.
        d.tabelas.last().larguras << val("w").toInt();
      } else if (n == QLatin1String("w:tr")) {
        d.tabelas.last().linhas.append(QList<DocxLido::Celula>{});
      } else if (n == QLatin1String("w:tc")) {
        emCelula = true;
        // Reset so nothing from the previous cell carries over.
        c = {};
        paragrafosCelula.clear();
      } else if (emCelula && n == QLatin1String("w:shd")) {
        c.fundo = val("fill");
      } else if (emCelula && n == QLatin1String("w:gridSpan")) {
        c.colunas = val().toInt();
      } else if (emCelula && n == QLatin1String("w:vAlign")) {
        c.centroVertical = val() == QLatin1String("center");
      } else if (emCelula && (n == QLatin1String("w:top") || n == QLatin1String("w:left") ||
                              n == QLatin1String("w:bottom") || n == QLatin1String("w:right"))) {
        // Any w:top, w:left, w:bottom or w:right inside the cell counts, in the order met, with
        // the "w:" prefix cut off: top then bottom gives "top bottom".
        c.bordas += (c.bordas.isEmpty() ? QString() : QStringLiteral(" ")) + n.mid(2);
      } else if (n == QLatin1String("w:p")) {
        p = {};
        // A paragraph without w:jc keeps "left".
        p.alinhamento = QStringLiteral("left");
      } else if (n == QLatin1String("w:jc")) {
        p.alinhamento = val();
      } else if (n == QLatin1String("w:tab") && !emRun) {
        p.tabulacoes << val("pos");
      } else if (n == QLatin1String("w:tab") && emRun) {
        t.texto += QLatin1Char('\t');
      } else if (n == QLatin1String("w:br") && val("type") == QLatin1String("page")) {
        p.quebraPagina = true;
      } else if (n == QLatin1String("w:rPr") && !emRun) {
        emRPrDaMarca = true;
      } else if (n == QLatin1String("w:r")) {
        emRun = true;
        // Each run starts empty; its text is collected until w:r closes.
        t = {};
      } else if (n == QLatin1String("w:rFonts") && emRun) {
        // Only the ascii font attribute is read.
        t.fonte = val("ascii");
      } else if (n == QLatin1String("w:b")) {
        // The element's presence alone counts; its value attribute is not read.
        if (emRun) t.negrito = true;
      } else if (n == QLatin1String("w:sz")) {
        // w:sz is in half-points: a value of 24 gives 12.
        if (emRun)
          t.tamanho = val().toDouble() / 2;
        else if (emRPrDaMarca)
          p.tamanhoMarca = val().toDouble() / 2;
      } else if (n == QLatin1String("w:t")) {
        // readElementText consumes the element through its end tag, so the end-element branch
        // never sees w:t.
        t.texto += r.readElementText();
      }
    } else if (r.isEndElement()) {
      if (n == QLatin1String("w:sectPr") && emSecao && tabela == 0) {
        emSecao = false;
        const QString todo = QString::fromUtf8(d.xml);
        // The offset taken at the start tag lies past "<w:sectPr", so the search runs backward
        // from it to find where the tag begins.
        const int inicio = todo.lastIndexOf(QStringLiteral("<w:sectPr"), secaoInicio);
        // The slice runs from the start tag to the reader's offset after the closing tag, so secao
        // holds the whole element as written.
        d.secao = todo.mid(inicio, int(r.characterOffset()) - inicio);
      } else if (n == QLatin1String("w:rPr") && !emRun) {
        emRPrDaMarca = false;
      } else if (n == QLatin1String("w:r")) {
        emRun = false;
        p.texto += t.texto;
        p.trechos << t;
      } else if (n == QLatin1String("w:p")) {
        // In a cell only the paragraph's text is kept; the first paragraph alone sets the cell's
        // alignment and, through its first run, its bold and size.
        if (emCelula) {
          paragrafosCelula << p.texto;
          if (paragrafosCelula.size() == 1) {
            c.alinhamento = p.alinhamento;
            if (!p.trechos.isEmpty()) {
              c.negrito = p.trechos.first().negrito;
              c.tamanho = p.trechos.first().tamanho;
            }
          }
        } else {
          d.paragrafos << p;
          d.ordem << p.texto;
        }
      } else if (n == QLatin1String("w:tc")) {
        // Two paragraphs "A" and "B" give "A\nB"; a cell with no paragraphs gives an empty string.
        c.texto = paragrafosCelula.join(QLatin1Char('\n'));
        d.tabelas.last().linhas.last() << c;
        emCelula = false;
      } else if (n == QLatin1String("w:tbl")) {
        // Only the depth drops; the finished table stays in tabelas.
        --tabela;
      }
    }
  }
  // On an XML error ok stays false, though whatever was collected before the error remains in d.
  if (r.hasError()) {
    d.erro = r.errorString();
    return d;
  }
  d.ok = true;
  return d;
}
