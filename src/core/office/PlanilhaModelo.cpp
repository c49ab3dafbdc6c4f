/*
 * Opens an .xlsx as a template and writes it back with cells filled in, editing XML text in place
 * instead of rebuilding it. abre keeps every package part as read and splits the first worksheet
 * into the text before the cells, the rows, and the text after. Each cell is held as its
 * attributes and inner XML. valor, formula and formato change cells, and formato also records
 * looks that salva later turns into new cell styles. salva copies the parts and splices new text
 * in at tag offsets found by Varredor/Caminhante. It rewrites the sheet, the style table and the
 * workbook's calcPr, and drops the calculation chain.
 */
#include "core/office/PlanilhaModelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "core/office/Planilha.h"

namespace {
struct Recusa {
  QString mensagem;
};
// Thrown by the helpers and the parse loops; caught in abre and inside salva, both of which report
// the message through *erro.
[[noreturn]] void recusa(const QString& m) { throw Recusa{m}; }

const QString kNaoXlsx =
    QStringLiteral("O arquivo não é uma pasta de trabalho do Excel no formato .xlsx.");
const QString kCorrompido =
    QStringLiteral("O arquivo está corrompido ou incompleto e não pode ser lido como planilha.");

// "r:id" gives "id"; a name without a prefix comes back whole.
QString local(QStringView qualificado) {
  const qsizetype i = qualificado.indexOf(QLatin1Char(':'));
  return (i < 0 ? qualificado : qualificado.mid(i + 1)).toString();
}

// "x:sheetData" gives "x:", with the colon kept so it can be put straight before new tag names; no
// prefix gives an empty string.
QString prefixoDe(QStringView qualificado) {
  const qsizetype i = qualificado.indexOf(QLatin1Char(':'));
  return i < 0 ? QString() : qualificado.left(i + 1).toString();
}

QString escapa(QString t) {
  // '&' goes first so the entities added next are not escaped a second time. Single quotes stay as
  // they are because every attribute here is written between double quotes.
  t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  t.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  return t;
}

// Characters XML 1.0 cannot carry (control characters other than tab and line breaks).
QString semControles(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
        c == QLatin1Char('\r'))
      r += c;
  return r;
}

// Shortest text that reads back as the same double, always with '.' whatever the locale.
QString numero(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// Walks an XML text without resolving namespaces (prefixes stay as written, so that a part is
// put back exactly as it came) and tells where each element's tags begin and end in the text.
class Varredor {
 public:
  // The text is held by reference and must outlive the walker. The reader parses the same string,
  // so its offsets index m_texto directly.
  explicit Varredor(const QString& texto) : m_texto(texto), m_x(texto) {
    m_x.setNamespaceProcessing(false);
  }
  // The next start or end element; false at the end of the text.
  bool proximo() {
    while (!m_x.atEnd()) {
      m_x.readNext();
      if (m_x.tokenType() == QXmlStreamReader::DTD) recusa(kCorrompido);  // no entities
      if (m_x.hasError()) recusa(kCorrompido);
      if (m_x.isStartElement() || m_x.isEndElement()) {
        // m_fim is one past the tag's '>'. Example "<a><b/></a>": the start of b gives m_fim 7 and
        // m_inicio 3; its end comes at the same offset and gets m_inicio = m_fim = 7.
        m_fim = m_x.characterOffset();
        // A tag starts at its "<", which can be nowhere else inside it. An empty element's end
        // takes no room of its own.
        m_inicio = m_fim == m_fimAnterior && m_x.isEndElement() && m_abertoVazio
                       ? m_fim
                       : m_texto.lastIndexOf(QLatin1Char('<'), m_fim - 1);
        // A '/' just before the '>' marks a self-closing start tag.
        m_abertoVazio = m_x.isStartElement() &&
                        m_texto.at(m_fim - 2) == QLatin1Char('/');
        m_fimAnterior = m_fim;
        return true;
      }
    }
    return false;
  }
  bool abre() const { return m_x.isStartElement(); }
  bool fecha() const { return m_x.isEndElement(); }
  QString nome() const { return local(m_x.qualifiedName()); }
  QString qualificado() const { return m_x.qualifiedName().toString(); }
  // Matched by local name, so "r:id" is found as "id"; the first match wins.
  QString atributo(const QString& nomeLocal) const {
    for (const QXmlStreamAttribute& a : m_x.attributes())
      if (local(a.qualifiedName()) == nomeLocal) return a.value().toString();
    return QString();
  }
  QXmlStreamAttributes atributos() const { return m_x.attributes(); }
  qsizetype inicio() const { return m_inicio; }  // of the tag just read
  qsizetype fim() const { return m_fim; }
  bool vazio() const { return m_abertoVazio; }

 private:
  const QString& m_texto;
  QXmlStreamReader m_x;
  qsizetype m_inicio = 0, m_fim = 0, m_fimAnterior = -1;
  bool m_abertoVazio = false;
};

// Walks with the depth kept: call andar() instead of proximo().
struct Caminhante : Varredor {
  using Varredor::Varredor;
  int profundidade = 0;  // of the element just opened or closed
  // The depth drops only on the call after an end tag, so an end tag reports the same depth as its
  // start. For "<a><b/></a>": a opens at 1, b opens and closes at 2, a closes at 1.
  bool andar() {
    if (fechou) --prof;
    if (!proximo()) return false;
    if (abre()) {
      profundidade = ++prof;
      fechou = false;
    } else {
      profundidade = prof;
      fechou = true;
    }
    return true;
  }

 private:
  int prof = 0;
  bool fechou = false;
};

// An element's place in a text: its start tag, its content, its end tag.
struct Lugar {
  // -1 means not yet seen. For a self-closing element fimAbertura equals fim.
  qsizetype inicio = -1, fimAbertura = -1, inicioFecho = -1, fim = -1;
  QString qualificado;
  bool achado() const { return inicio >= 0; }
};

QString texto(const QByteArray& dados) { return QString::fromUtf8(dados); }

// Only a count attribute already in the tag is rewritten; none is added. \b keeps a longer name
// ending in "count" from matching.
QString trocaContagem(QString tag, int contagem) {
  static const QRegularExpression re(QStringLiteral("\\bcount=\"[^\"]*\""));
  if (re.match(tag).hasMatch())
    tag.replace(re, QStringLiteral("count=\"%1\"").arg(contagem));
  return tag;
}

// Number formats the spreadsheet knows by number without writing them.
int formatoEmbutido(const QString& codigo) {
  static const QHash<QString, int> ids = {{QStringLiteral("General"), 0},
                                          {QStringLiteral("0"), 1},
                                          {QStringLiteral("0.00"), 2},
                                          {QStringLiteral("#,##0"), 3},
                                          {QStringLiteral("#,##0.00"), 4},
                                          {QStringLiteral("0%"), 9},
                                          {QStringLiteral("0.00%"), 10},
                                          {QStringLiteral("@"), 49}};
  return ids.value(codigo, -1);
}

struct Substituicao {
  qsizetype inicio, fim;
  QString texto;
};

// Applied from the last offset back to the first, so each earlier offset still points at the text
// it was computed on. The ranges must not overlap.
QString aplica(QString t, QList<Substituicao> trocas) {
  std::sort(trocas.begin(), trocas.end(),
            [](const Substituicao& a, const Substituicao& b) { return a.inicio > b.inicio; });
  for (const Substituicao& s : trocas) t.replace(s.inicio, s.fim - s.inicio, s.texto);
  return t;
}
}  // namespace

PlanilhaModelo::~PlanilhaModelo() = default;

// Part names are compared without case. Linear search; -1 when absent.
int PlanilhaModelo::parte(const QString& nome) const {
  for (int i = 0; i < m_partes.size(); ++i)
    if (m_partes.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::unique_ptr<PlanilhaModelo> PlanilhaModelo::abre(const QString& caminho, QString* erro) {
  return abre(caminho, Limites(), erro);
}

std::unique_ptr<PlanilhaModelo> PlanilhaModelo::abre(const QString& caminho,
                                                     const Limites& limites, QString* erro) {
  std::unique_ptr<PlanilhaModelo> m(new PlanilhaModelo);
  try {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
      recusa(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                 .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    const QByteArray assinatura = arquivo.read(8);
    arquivo.close();
    // A file of the older binary format is refused with advice to re-save it, since there is no
    // package to edit.
    if (assinatura.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
      recusa(QStringLiteral("O arquivo está no formato antigo do Excel (.xls). Abra-o na "
                            "planilha eletrônica e salve-o como .xlsx."));
    if (!assinatura.startsWith("PK\x03\x04")) recusa(kNaoXlsx);
    QString erroPacote;
    // PacoteZip::le fills m_partes under the limits; its message is passed on unchanged.
    if (!PacoteZip::le(caminho, &m->m_partes, &erroPacote, limites)) recusa(erroPacote);

    // The first sheet of the workbook, through the workbook's relations.
    const int livro = m->parte(QStringLiteral("xl/workbook.xml"));
    const int relacoes = m->parte(QStringLiteral("xl/_rels/workbook.xml.rels"));
    m->m_parteEstilos = m->parte(QStringLiteral("xl/styles.xml"));
    if (livro < 0 || relacoes < 0 || m->parte(QStringLiteral("[Content_Types].xml")) < 0)
      recusa(kNaoXlsx);
    // The styles part is required because salva edits it for every look that is asked for.
    if (m->m_parteEstilos < 0)
      recusa(QStringLiteral("A pasta de trabalho não tem a tabela de estilos e não pode servir "
                            "de modelo. Salve-a novamente na planilha eletrônica."));
    QString relacao;
    {
      const QString t = texto(m->m_partes.at(livro).dados);
      Varredor v(t);
      // The first <sheet> gives the relation. Only an id attribute written with a prefix is taken,
      // and a first sheet without one is refused as corrupt.
      while (relacao.isEmpty() && v.proximo())
        if (v.abre() && v.nome() == QLatin1String("sheet")) {
          for (const QXmlStreamAttribute& a : v.atributos())
            if (local(a.qualifiedName()) == QLatin1String("id") &&
                a.qualifiedName().contains(QLatin1Char(':')))
              relacao = a.value().toString();
          if (relacao.isEmpty()) recusa(kCorrompido);
        }
    }
    if (relacao.isEmpty()) recusa(QStringLiteral("A pasta de trabalho não tem planilhas."));
    QString alvo;
    {
      const QString t = texto(m->m_partes.at(relacoes).dados);
      Varredor v(t);
      while (v.proximo())
        if (v.abre() && v.nome() == QLatin1String("Relationship") &&
            v.atributo(QStringLiteral("Id")) == relacao) {
          // A chart sheet has no cells to fill, so it is refused here rather than at save.
          if (v.atributo(QStringLiteral("Type")).endsWith(QLatin1String("/chartsheet")))
            recusa(QStringLiteral("A primeira aba da pasta de trabalho é um gráfico, não uma "
                                  "planilha."));
          alvo = v.atributo(QStringLiteral("Target"));
        }
    }
    if (alvo.isEmpty()) recusa(kCorrompido);
    alvo = alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
    // cleanPath folds "." and ".." segments: "worksheets/../worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", the name stored in the package.
    m->m_parteFolha = m->parte(QDir::cleanPath(alvo));
    if (m->m_parteFolha < 0) recusa(kCorrompido);

    // The sheet: the text before and after the cells, the column looks and every row.
    const QString folha = texto(m->m_partes.at(m->m_parteFolha).dados);
    Caminhante v(folha);
    Lugar dados;
    bool dadosVazio = false;
    int linhaAtual = 0, colunaAtual = 0;
    Linha* linha = nullptr;
    // Depths: worksheet 1, sheetData 2, row 3, c 4. The col elements inside cols are also at depth
    // 3.
    while (v.andar()) {
      if (v.abre() && v.profundidade == 2 && v.nome() == QLatin1String("sheetData")) {
        dados.inicio = v.inicio();
        dados.fimAbertura = v.fim();
        dados.qualificado = v.qualificado();
        dadosVazio = v.vazio();
        // New tags take the prefix sheetData was written with, so they match the template's
        // namespace prefix.
        m->m_prefixo = prefixoDe(v.qualificado());
      } else if (v.fecha() && v.profundidade == 2 && v.nome() == QLatin1String("sheetData")) {
        dados.inicioFecho = v.inicio();
        dados.fim = v.fim();
      } else if (v.abre() && v.profundidade == 3 && v.nome() == QLatin1String("col")) {
        Colunas c;
        c.primeira = v.atributo(QStringLiteral("min")).toInt();
        c.ultima = v.atributo(QStringLiteral("max")).toInt();
        bool ok = false;
        c.estilo = v.atributo(QStringLiteral("style")).toInt(&ok);
        // A column range without a style gets -1, which gives new cells no s attribute.
        if (!ok) c.estilo = -1;
        m->m_colunas.append(c);
      } else if (v.abre() && v.profundidade == 3 && v.nome() == QLatin1String("row") &&
                 dados.achado()) {
        const QString r = v.atributo(QStringLiteral("r"));
        // A row without r follows the previous row, as in PlanilhaLeitura.
        linhaAtual = r.isEmpty() ? linhaAtual + 1 : r.toInt();
        if (linhaAtual < 1 || linhaAtual > 1048576) recusa(kCorrompido);
        colunaAtual = 0;
        // A repeated row number reuses the same entry, so its cells merge.
        linha = &m->m_linhas[linhaAtual];
        // r is written again at save from the row's key, and spans is dropped rather than left
        // stale after cells change.
        for (const QXmlStreamAttribute& a : v.atributos())
          if (a.qualifiedName() != QLatin1String("r") &&
              a.qualifiedName() != QLatin1String("spans"))
            linha->atributos.append({a.qualifiedName().toString(), a.value().toString()});
      } else if (v.abre() && v.profundidade == 4 && v.nome() == QLatin1String("c") && linha) {
        Celula c;
        // A cell without r takes the next column. A cell whose r names another row is refused,
        // since it is stored under the current row.
        int l = linhaAtual, col = colunaAtual + 1;
        for (const QXmlStreamAttribute& a : v.atributos()) {
          const QString n = a.qualifiedName().toString();
          if (n == QLatin1String("r")) {
            if (!Planilha::leEndereco(a.value().toString(), &l, &col) || l != linhaAtual)
              recusa(kCorrompido);
          } else if (n == QLatin1String("s")) {
            c.estilo = a.value().toInt();
          } else if (n == QLatin1String("t")) {
            c.tipo = a.value().toString();
          } else {
            // Attributes other than r, s and t are kept as written and copied back at save.
            c.atributos.append({n, a.value().toString()});
          }
        }
        colunaAtual = col;
        const qsizetype inicioConteudo = v.fim();
        const bool vazio = v.vazio();
        // The inner XML between the start tag and </c> is kept verbatim as the cell's content.
        while (v.andar() && !(v.fecha() && v.profundidade == 4)) {
        }
        if (!vazio) c.conteudo = folha.mid(inicioConteudo, v.inicio() - inicioConteudo);
        linha->celulas.insert(col, c);
      }
    }
    // The sheet must have a sheetData that was closed, since the rows are written between its
    // tags.
    if (!dados.achado() || dados.fim < 0) recusa(kCorrompido);
    // A self-closing sheetData is split into separate start and end tags, so m_antes always ends
    // with the start tag and m_depois begins with the end tag.
    if (dadosVazio) {  // <sheetData/>
      m->m_antes = folha.left(dados.inicio) + QLatin1Char('<') + dados.qualificado +
                   QLatin1Char('>');
      m->m_depois = QStringLiteral("</") + dados.qualificado + QLatin1Char('>') +
                    folha.mid(dados.fim);
    } else {
      m->m_antes = folha.left(dados.fimAbertura);
      m->m_depois = folha.mid(dados.inicioFecho);
    }
  } catch (const Recusa& r) {
    if (erro) *erro = r.mensagem;
    return nullptr;
  } catch (const std::bad_alloc&) {
    if (erro) *erro = QStringLiteral("A planilha é grande demais para ser usada como modelo.");
    return nullptr;
  }
  return m;
}

// The style a new cell takes: the row's s when the row has customFormat 1 or true, otherwise the
// first col range that holds the column, otherwise -1. Example: row 5 with s="3" customFormat="1"
// gives 3 in every column.
int PlanilhaModelo::estiloPadrao(int linha, int coluna) const {
  const auto l = m_linhas.constFind(linha);
  if (l != m_linhas.cend()) {
    bool propria = false;
    int s = -1;
    for (const Atributo& a : l->atributos) {
      if (a.nome == QLatin1String("customFormat"))
        propria = a.valor == QLatin1String("1") || a.valor == QLatin1String("true");
      if (a.nome == QLatin1String("s")) s = a.valor.toInt();
    }
    if (propria && s >= 0) return s;
  }
  for (const Colunas& c : m_colunas)
    if (coluna >= c.primeira && coluna <= c.ultima) return c.estilo;
  return -1;
}

// Only a cell created here takes the default style; an existing cell keeps its own.
PlanilhaModelo::Celula& PlanilhaModelo::celula(int linha, int coluna) {
  Linha& l = m_linhas[linha];
  auto it = l.celulas.find(coluna);
  if (it == l.celulas.end()) {
    Celula c;
    c.estilo = estiloPadrao(linha, coluna);
    it = l.celulas.insert(coluna, c);
  }
  return *it;
}

// Values Planilha::numerico accepts are written as plain numbers. A NaN or infinite number leaves
// the cell with no value.
void PlanilhaModelo::valor(int linha, int coluna, const QVariant& v) {
  Celula& c = celula(linha, coluna);
  const QString p = m_prefixo;
  if (Planilha::numerico(v)) {
    const double d = v.toDouble();
    c.tipo.clear();
    c.conteudo = std::isfinite(d) ? QStringLiteral("<%1v>%2</%1v>").arg(p, numero(d)) : QString();
    return;
  }
  if (v.typeId() == QMetaType::Bool) {
    c.tipo = QStringLiteral("b");
    c.conteudo = QStringLiteral("<%1v>%2</%1v>").arg(p, v.toBool() ? QStringLiteral("1")
                                                                    : QStringLiteral("0"));
    return;
  }
  // Anything else is written as its toString text, with control characters dropped. An empty
  // result clears the value and type but keeps the cell and its style.
  const QString t = v.isValid() ? semControles(v.toString()) : QString();
  if (t.isEmpty()) {
    c.tipo.clear();
    c.conteudo.clear();
    return;
  }
  c.tipo = QStringLiteral("inlineStr");
  // xml:space="preserve" keeps leading and trailing spaces of the text.
  c.conteudo = QStringLiteral("<%1is><%1t xml:space=\"preserve\">%2</%1t></%1is>").arg(p, escapa(t));
}

// The file stores a formula without its '='. Example: "=SUM(A1:A3)" with result 6 becomes
// <f>SUM(A1:A3)</f><v>6</v>. A non-finite result leaves out <v>.
void PlanilhaModelo::formula(int linha, int coluna, const QString& formula, double resultado) {
  Celula& c = celula(linha, coluna);
  QString f = semControles(formula.trimmed());
  if (f.startsWith(QLatin1Char('='))) f.remove(0, 1);
  c.tipo.clear();
  c.conteudo = QStringLiteral("<%1f>%2</%1f>").arg(m_prefixo, escapa(f));
  if (std::isfinite(resultado)) c.conteudo += QStringLiteral("<%1v>%2</%1v>").arg(m_prefixo, numero(resultado));
}

void PlanilhaModelo::formato(int linha, int coluna, const FormatoModelo& f) {
  // Ensures the cell exists, so salva finds its template style as the base of the new look.
  celula(linha, coluna);
  FormatoModelo& atual = m_formatos[(quint64(quint32(linha)) << 32) | quint32(coluna)];
  // Looks accumulate: a mask replaces the earlier one only when one is given, and the flags are
  // OR-ed, so a later call can add a look but never remove one.
  if (!f.mascara.isEmpty()) atual.mascara = f.mascara;
  atual.borda = atual.borda || f.borda;
  atual.alinhaTopo = atual.alinhaTopo || f.alinhaTopo;
  atual.quebraTexto = atual.quebraTexto || f.quebraTexto;
}

// Works on a copy of the parts, so the model is left unchanged and can be saved again.
bool PlanilhaModelo::salva(const QString& caminho, QString* erro) const {
  const auto falha = [&](const QString& detalhe) {
    if (erro)
      *erro = QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                  .arg(QDir::toNativeSeparators(caminho), detalhe);
    return false;
  };

  // --- styles: each distinct (template look, filled look) becomes one new cell format ------
  struct Pedido {
    int base;
    FormatoModelo formato;
  };
  QList<Pedido> pedidos;
  QHash<quint64, int> pedidoDaCelula;
  // Cells sharing a template style and a requested look share one request. For example, 100 cells
  // on style 2 with the same look make one new style. pedidoDaCelula maps each cell's key to its
  // request.
  for (auto it = m_formatos.cbegin(); it != m_formatos.cend(); ++it) {
    const int l = int(it.key() >> 32), c = int(it.key() & 0xFFFFFFFF);
    const int base = m_linhas.value(l).celulas.value(c).estilo;
    int i = 0;
    while (i < pedidos.size() && !(pedidos[i].base == base && pedidos[i].formato == it.value()))
      ++i;
    if (i == pedidos.size()) pedidos.append({base, it.value()});
    pedidoDaCelula.insert(it.key(), i);
  }

  QString estilos = texto(m_partes.at(m_parteEstilos).dados);
  QList<int> novoEstilo;  // per pedido
  // With no looks requested the style table is written back exactly as read.
  if (!pedidos.isEmpty()) {
    Caminhante v(estilos);
    Lugar raiz, formatos, bordas, xfs;
    // Starting at 163 makes the first new format id at least 164, even when the template has no
    // custom formats.
    int maiorFormato = 163, nBordas = 0, nFormatos = 0, nNovosFormatos = 0;
    QHash<QString, int> formatoPorCodigo;
    struct Xf {
      QList<Atributo> atributos;
      QString conteudo;
    };
    QList<Xf> listaXf;
    // Called for both the start and the end tag of the same element. A self-closing one gets its
    // closing offsets from the start tag alone.
    const auto marca = [&](Lugar& l) {
      if (v.abre()) {
        l.inicio = v.inicio();
        l.fimAbertura = v.fim();
        l.qualificado = v.qualificado();
        if (v.vazio()) l.inicioFecho = l.fim = v.fim();
      } else {
        l.inicioFecho = v.inicio();
        l.fim = v.fim();
      }
    };
    try {
      while (v.andar()) {
        const QString n = v.nome();
        if (v.profundidade == 1 && v.abre()) {
          marca(raiz);
        } else if (v.profundidade == 2 && n == QLatin1String("numFmts")) {
          marca(formatos);
        } else if (v.profundidade == 2 && n == QLatin1String("borders")) {
          marca(bordas);
        } else if (v.profundidade == 2 && n == QLatin1String("cellXfs")) {
          marca(xfs);
        } else if (v.abre() && v.profundidade == 3 && n == QLatin1String("numFmt")) {
          const int id = v.atributo(QStringLiteral("numFmtId")).toInt();
          maiorFormato = qMax(maiorFormato, id);
          ++nFormatos;
          formatoPorCodigo.insert(v.atributo(QStringLiteral("formatCode")), id);
        } else if (v.abre() && v.profundidade == 3 && n == QLatin1String("border")) {
          ++nBordas;
        } else if (v.abre() && v.profundidade == 3 && n == QLatin1String("xf") && xfs.achado() &&
                   xfs.fim < 0) {
          Xf x;
          for (const QXmlStreamAttribute& a : v.atributos())
            x.atributos.append({a.qualifiedName().toString(), a.value().toString()});
          const qsizetype inicio = v.fim();
          const bool vazio = v.vazio();
          while (v.andar() && !(v.fecha() && v.profundidade == 3)) {
          }
          if (!vazio) x.conteudo = estilos.mid(inicio, v.inicio() - inicio);
          listaXf.append(x);
        }
      }
    } catch (const Recusa& r) {
      return falha(r.mensagem);
    }
    // numFmts may be missing and is created below; the root, borders and cellXfs must be present
    // and closed.
    if (!raiz.achado() || !bordas.achado() || bordas.fim < 0 || !xfs.achado() || xfs.fim < 0)
      return falha(QStringLiteral("a tabela de estilos do modelo está incompleta."));
    const QString p = prefixoDe(raiz.qualificado);

    QString novosFormatos, novasBordas, novosXf;
    int bordaFina = -1;
    for (const Pedido& pedido : pedidos) {
      // A base outside the template's list, including -1, copies the first xf, or a default xf
      // when the list is empty.
      Xf x = pedido.base >= 0 && pedido.base < listaXf.size() ? listaXf.at(pedido.base)
             : listaXf.isEmpty()
                 ? Xf{{{QStringLiteral("numFmtId"), QStringLiteral("0")},
                       {QStringLiteral("fontId"), QStringLiteral("0")},
                       {QStringLiteral("fillId"), QStringLiteral("0")},
                       {QStringLiteral("borderId"), QStringLiteral("0")},
                       {QStringLiteral("xfId"), QStringLiteral("0")}},
                      QString()}
                 : listaXf.first();
      const auto poe = [&x](const QString& nome, const QString& valor) {
        for (Atributo& a : x.atributos)
          if (a.nome == nome) {
            a.valor = valor;
            return;
          }
        x.atributos.append({nome, valor});
      };
      const FormatoModelo& f = pedido.formato;
      if (!f.mascara.isEmpty()) {
        // The mask is translated to the file's notation. The id is a built-in one, else one
        // already defined for the same code, else a new one; the new id is recorded so later
        // requests for that code reuse it.
        const QString codigo = Planilha::mascaraArquivo(f.mascara);
        int id = formatoEmbutido(codigo);
        if (id < 0) id = formatoPorCodigo.value(codigo, -1);
        if (id < 0) {
          id = ++maiorFormato;
          ++nNovosFormatos;
          formatoPorCodigo.insert(codigo, id);
          novosFormatos += QStringLiteral("<%1numFmt numFmtId=\"%2\" formatCode=\"%3\"/>")
                               .arg(p)
                               .arg(id)
                               .arg(escapa(codigo));
        }
        poe(QStringLiteral("numFmtId"), QString::number(id));
        poe(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
      }
      if (f.borda) {
        // At most one thin-border element is added per save, at the end of the list. With 3
        // borders it becomes index 3, and nBordas becomes 4 for the count.
        if (bordaFina < 0) {
          bordaFina = nBordas++;
          QString lados;
          for (const char* lado : {"left", "right", "top", "bottom"})
            lados += QStringLiteral("<%1%2 style=\"thin\"><%1color indexed=\"64\"/></%1%2>")
                         .arg(p, QLatin1String(lado));
          novasBordas += QStringLiteral("<%1border>%2<%1diagonal/></%1border>").arg(p, lados);
        }
        poe(QStringLiteral("borderId"), QString::number(bordaFina));
        poe(QStringLiteral("applyBorder"), QStringLiteral("1"));
      }
      if (f.alinhaTopo || f.quebraTexto) {
        // The alignment keeps what the template set (horizontal, indent) and takes ours on top.
        QList<Atributo> alinhamento;
        QString resto;
        if (!x.conteudo.isEmpty()) {
          // The content can hold several sibling elements, so it is wrapped in <r> to parse as one
          // document. desde starts past "<r>" and the last slice stops before "</r>".
          const QString embrulho = QStringLiteral("<r>") + x.conteudo + QStringLiteral("</r>");
          Caminhante a(embrulho);
          qsizetype desde = 3;
          try {
            while (a.andar()) {
              if (a.abre() && a.profundidade == 2 && a.nome() == QLatin1String("alignment")) {
                for (const QXmlStreamAttribute& at : a.atributos())
                  alinhamento.append({at.qualifiedName().toString(), at.value().toString()});
                // Everything outside <alignment> is kept in resto; the alignment's attributes are
                // merged and its tag rebuilt.
                resto += embrulho.mid(desde, a.inicio() - desde);
                while (!(a.fecha() && a.profundidade == 2) && a.andar()) {
                }
                desde = a.fim();
              }
            }
          } catch (const Recusa& r) {
            return falha(r.mensagem);
          }
          resto += embrulho.mid(desde, embrulho.size() - 4 - desde);
        }
        const auto alinha = [&alinhamento](const QString& nome, const QString& valor) {
          for (Atributo& at : alinhamento)
            if (at.nome == nome) {
              at.valor = valor;
              return;
            }
          alinhamento.append({nome, valor});
        };
        if (f.alinhaTopo) alinha(QStringLiteral("vertical"), QStringLiteral("top"));
        if (f.quebraTexto) alinha(QStringLiteral("wrapText"), QStringLiteral("1"));
        QString tag = QStringLiteral("<%1alignment").arg(p);
        for (const Atributo& at : alinhamento)
          tag += QStringLiteral(" %1=\"%2\"").arg(at.nome, escapa(at.valor));
        // The rebuilt alignment goes first, ahead of the template's other children.
        x.conteudo = tag + QStringLiteral("/>") + resto;
        poe(QStringLiteral("applyAlignment"), QStringLiteral("1"));
      }
      QString xf = QStringLiteral("<%1xf").arg(p);
      for (const Atributo& a : x.atributos)
        xf += QStringLiteral(" %1=\"%2\"").arg(a.nome, escapa(a.valor));
      xf += x.conteudo.isEmpty() ? QStringLiteral("/>")
                                 : QStringLiteral(">%1</%2xf>").arg(x.conteudo, p);
      // New styles follow the template's: with 10 xfs, the requests get 10, 11, and so on,
      // matching the order of novosXf.
      novoEstilo.append(int(listaXf.size()) + novoEstilo.size());
      novosXf += xf;
    }

    QList<Substituicao> trocas;
    const auto acrescenta = [&](const Lugar& l, const QString& novos, int total,
                                const QString& nome) {
      if (novos.isEmpty()) return;
      // A self-closing list is reopened: its "/>" becomes ">", the count is updated, and the new
      // items and an end tag follow.
      if (l.fimAbertura == l.fim) {  // an empty element: opened and closed again
        QString tag = estilos.mid(l.inicio, l.fimAbertura - l.inicio);
        tag.chop(2);
        tag = trocaContagem(tag + QLatin1Char('>'), total);
        trocas.append({l.inicio, l.fim, tag + novos + QStringLiteral("</%1%2>").arg(p, nome)});
        return;
      }
      // Otherwise the items go just before the end tag, and the count in the start tag is
      // rewritten.
      trocas.append({l.inicioFecho, l.inicioFecho, novos});
      trocas.append({l.inicio, l.fimAbertura,
                     trocaContagem(estilos.mid(l.inicio, l.fimAbertura - l.inicio), total)});
    };
    if (!novosFormatos.isEmpty()) {
      if (formatos.achado()) {
        acrescenta(formatos, novosFormatos, nFormatos + nNovosFormatos, QStringLiteral("numFmts"));
      } else {
        // The formats come first in the style sheet.
        trocas.append({raiz.fimAbertura, raiz.fimAbertura,
                       QStringLiteral("<%1numFmts count=\"%2\">%3</%1numFmts>")
                           .arg(p)
                           .arg(nNovosFormatos)
                           .arg(novosFormatos)});
      }
    }
    // nBordas already includes the added border.
    acrescenta(bordas, novasBordas, nBordas, QStringLiteral("borders"));
    acrescenta(xfs, novosXf, int(listaXf.size() + pedidos.size()), QStringLiteral("cellXfs"));
    estilos = aplica(estilos, trocas);
  }

  // --- the sheet's cells ---------------------------------------------------------------
  const QString p = m_prefixo;
  QString celulas;
  int minL = 0, maxL = 0, minC = 0, maxC = 0;
  // Every row of m_linhas is written with r from its key and its kept attributes; a row without
  // cells becomes self-closing.
  for (auto l = m_linhas.cbegin(); l != m_linhas.cend(); ++l) {
    celulas += QStringLiteral("<%1row r=\"%2\"").arg(p).arg(l.key());
    for (const Atributo& a : l->atributos)
      celulas += QStringLiteral(" %1=\"%2\"").arg(a.nome, escapa(a.valor));
    if (l->celulas.isEmpty()) {
      celulas += QStringLiteral("/>");
      continue;
    }
    celulas += QLatin1Char('>');
    for (auto c = l->celulas.cbegin(); c != l->celulas.cend(); ++c) {
      const quint64 chave = (quint64(quint32(l.key())) << 32) | quint32(c.key());
      int estilo = c->estilo;
      // A cell given a look gets its new style number in place of the template's.
      if (const auto pd = pedidoDaCelula.constFind(chave); pd != pedidoDaCelula.cend())
        estilo = novoEstilo.at(*pd);
      celulas += QStringLiteral("<%1c r=\"%2\"").arg(p, Planilha::endereco(l.key(), c.key()));
      if (estilo >= 0) celulas += QStringLiteral(" s=\"%1\"").arg(estilo);
      if (!c->tipo.isEmpty()) celulas += QStringLiteral(" t=\"%1\"").arg(escapa(c->tipo));
      for (const Atributo& a : c->atributos)
        celulas += QStringLiteral(" %1=\"%2\"").arg(a.nome, escapa(a.valor));
      celulas += c->conteudo.isEmpty() ? QStringLiteral("/>")
                                       : QStringLiteral(">%1</%2c>").arg(c->conteudo, p);
      // The extents cover only cells that were written, and feed the dimension below.
      if (minL == 0 || l.key() < minL) minL = l.key();
      maxL = qMax(maxL, l.key());
      if (minC == 0 || c.key() < minC) minC = c.key();
      maxC = qMax(maxC, c.key());
    }
    celulas += QStringLiteral("</%1row>").arg(p);
  }
  QString antes = m_antes;
  {
    static const QRegularExpression dimensao(
        QStringLiteral("(<(?:[A-Za-z_][\\w.-]*:)?dimension\\s+ref=\")([^\"]*)(\")"));
    // No cells gives "A1", one cell its own address, and otherwise a range: cells at B2 and D5
    // give "B2:D5".
    const QString ref = minL == 0 ? QStringLiteral("A1")
                        : minL == maxL && minC == maxC
                            ? Planilha::endereco(minL, minC)
                            : Planilha::endereco(minL, minC) + QLatin1Char(':') +
                                  Planilha::endereco(maxL, maxC);
    // Only the ref value of the dimension tag changes, whatever its prefix.
    antes.replace(dimensao, QStringLiteral("\\1") + ref + QStringLiteral("\\3"));
  }
  const QByteArray folha = (antes + celulas + m_depois).toUtf8();

  // --- the package: the calculation chain goes (cells it lists may now hold values) ----
  QList<PacoteZip::Parte> partes = m_partes;
  // The indices of m_partes still hold in the copy, since removing the calc chain comes last.
  partes[m_parteFolha].dados = folha;
  partes[m_parteEstilos].dados = estilos.toUtf8();
  // The workbook is calculated when opened: values cached in the template or given with a
  // formula are never shown stale.
  {
    const int livro = parte(QStringLiteral("xl/workbook.xml"));
    const QString t = texto(partes.at(livro).dados);
    Caminhante v(t);
    qsizetype depoisDe = -1;
    QString prefixo;
    QList<Substituicao> trocas;
    try {
      while (v.andar()) {
        if (v.profundidade == 1 && v.abre()) prefixo = prefixoDe(v.qualificado());
        if (v.profundidade != 2) continue;
        const QString n = v.nome();
        // An existing calcPr gets fullCalcOnLoad="1" right after its name, replacing any value it
        // had. Example: "<calcPr calcId=...>" becomes "<calcPr fullCalcOnLoad="1" calcId=...>". -2
        // marks that nothing more is needed.
        if (v.abre() && n == QLatin1String("calcPr")) {
          QString tag = t.mid(v.inicio(), v.fim() - v.inicio());
          static const QRegularExpression atual(QStringLiteral("\\s+fullCalcOnLoad=\"[^\"]*\""));
          tag.remove(atual);
          const qsizetype fimNome = v.inicio() + 1 + v.qualificado().size();
          tag.insert(fimNome - v.inicio(), QStringLiteral(" fullCalcOnLoad=\"1\""));
          trocas.append({v.inicio(), v.fim(), tag});
          depoisDe = -2;
          break;
        }
        // Without a calcPr, a new one goes after the last of these lists met; when none is met,
        // nothing is added.
        if (v.fecha() && (n == QLatin1String("sheets") || n == QLatin1String("functionGroups") ||
                          n == QLatin1String("externalReferences") ||
                          n == QLatin1String("definedNames")))
          depoisDe = v.fim();
      }
    } catch (const Recusa& r) {
      return falha(r.mensagem);
    }
    if (depoisDe >= 0)
      trocas.append({depoisDe, depoisDe, QStringLiteral("<%1calcPr fullCalcOnLoad=\"1\"/>").arg(prefixo)});
    partes[livro].dados = aplica(t, trocas).toUtf8();
  }

  // The chain can list cells that now hold values, so the chain part and the entries naming it in
  // the content types and the workbook relations are removed.
  const int cadeia = parte(QStringLiteral("xl/calcChain.xml"));
  if (cadeia >= 0) {
    for (const QString& nome :
         {QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/_rels/workbook.xml.rels")}) {
      // Both parts were required by abre, so i is always a valid index.
      const int i = parte(nome);
      const QString t = texto(partes.at(i).dados);
      QList<Substituicao> trocas;
      Caminhante v(t);
      try {
        while (v.andar())
          if (v.abre() && v.profundidade == 2 &&
              (v.atributo(QStringLiteral("PartName")).compare(QLatin1String("/xl/calcChain.xml"),
                                                              Qt::CaseInsensitive) == 0 ||
               v.atributo(QStringLiteral("Type")).endsWith(QLatin1String("/calcChain")))) {
            const qsizetype inicio = v.inicio();
            while (!(v.fecha() && v.profundidade == 2) && v.andar()) {
            }
            // The whole entry, from its start tag to its end, is cut out.
            trocas.append({inicio, v.fim(), QString()});
          }
      } catch (const Recusa& r) {
        return falha(r.mensagem);
      }
      partes[i].dados = aplica(t, trocas).toUtf8();
    }
    partes.removeAt(cadeia);
  }

  // The writer returns an empty string on success, or the reason for failure; gravaSubstituindo
  // turns that into the result and *erro.
  return Planilha::gravaSubstituindo(
      caminho,
      [&](const QString& temporario) {
        QString detalhe;
        if (PacoteZip::grava(temporario, partes, &detalhe)) return QString();
        return detalhe.isEmpty() ? QStringLiteral("o pacote não pôde ser gravado.") : detalhe;
      },
      erro);
}
