/*
 * Builds the minutes of a pregão as a word-processor document in two editions, a standard one and
 * a customer's one, then saves each under the program's hist folder and opens it. Each edition
 * first builds a Leitura. It checks the template and the hist folder, opens the document, and
 * reads the pregão, its órgão, support team, credentialed suppliers and items. It then writes, in
 * order, the header, the credentialing table, per-item proposal and bid tables, the closing text
 * and the signatures, advancing one Progresso window at each section. The read helpers turn SQL
 * rows into small structs listed or keyed by item code, and the table helpers fill 1-based rows
 * and columns of DocumentoTexto tables. gravaEAbre ends both passes and returns the saved path.
 */
#include "pregao/AtaPregao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

#include "core/AbreArquivo.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "core/db/ProgramDir.h"
#include "core/db/TmodVESTRA.h"
#include "core/office/DocumentoTexto.h"
#include "core/ui/Formats.h"
#include "pregao/AtaAssistente.h"
#include "pregao/AtaTextos.h"
#include "sessao/Propostas.h"
#include "sessao/SituacaoLance.h"

namespace AtaPregao {

namespace {
using Alinhamento = DocumentoTexto::Alinhamento;
using Tabela = DocumentoTexto::Tabela;

// The shading of the round titles in the bid tables (the word processor's colour 15132390).
const QColor kCinzaRodada(0xE6, 0xE6, 0xE6);
// Forty-four underscores written above each signer's name in the standard edition; the customer's
// edition prints the names without any line.
const QString kLinhaAssinatura = QString(44, QLatin1Char('_'));

// --- what the minutes read ------------------------------------------------------------------

struct Pregao {
  // Filled by lePregao from one joined row; because of the LEFT JOINs, the órgão and support-team
  // fields come back empty when those rows are missing.
  QString nomeOrgao, nomeSecretaria, numero, processo, objeto, local, jornal;
  QDate data, publicacao;
  QTime hora;
  // The pregoeiro fields come from the EQUIPEAPOIO row linked to the pregão; sexo is trimmed and
  // upper-cased, so a stored "f " still compares equal to "F".
  QString pregoeiro, sexo, cargo;
};

// Read by leOrgao; every field stays empty when the órgão code has no row.
struct Orgao {
  QString nome, cidade, endereco, bairro, uf;
};

// One per PREGAOFORNECEDOR row. The brace initializer in leCredenciados relies on these fields
// being in the same order as the query's columns.
struct Credenciado {
  QString razaoSocial, cnpj, representante, email, celular, documento;
};

struct Item {
  // Matched against the keys of the proposal and bid hashes, so it must hold the same CODIGOITEM
  // those queries return.
  int codigo = 0;
  QString nomeBasico;
  // Kept at least 1 by leItens; values above 1 make melhorValor take the highest proposal as best
  // instead of the lowest.
  int tipoCotacao = 1;
};

struct Proposta {
  QString razaoSocial, marca, observacao;
  QVariant valor;
  int situacao = 0;
};

// situacao already holds the display name from SituacaoLance::nome, not the stored code; rodada 0
// is titled "Propostas Escritas" in the bid tables.
struct Lance {
  int rodada = 0;
  QString razaoSocial, situacao, observacao;
  double valor = 0;
};

// The two named parameters that every per-pregão query binds; leItensVencidos adds a third key to
// the same map.
QVariantMap chave(int orgao, int pregao) {
  return {{QStringLiteral("CODIGOORGAO"), orgao}, {QStringLiteral("CODIGOPREGAO"), pregao}};
}

// Throws Refusal naming the pregão code when no row matches. Leitura runs this after the template
// has been opened, so the document is discarded unsaved.
Pregao lePregao(TmodVESTRA& dm, int orgao, int pregao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT\n"
                     "  ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, PREGAO.NUMEROPREGAO,\n"
                     "  PREGAO.NUMEROPROCESSO, PREGAO.OBJETO, PREGAO.LOCAL, PREGAO.JORNAL,\n"
                     "  PREGAO.DATAPREGAO, PREGAO.DATAPUBLICACAO, PREGAO.HORAPREGAO,\n"
                     "  EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.SEXO, EQUIPEAPOIO.CARGO\n"
                     "FROM\n"
                     "  PREGAO\n"
                     "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                     "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                     "PREGAO.CODIGOEQUIPEAPOIO\n"
                     "WHERE\n"
                     "  PREGAO.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAO.CODIGOPREGAO = :CODIGOPREGAO"),
      chave(orgao, pregao));
  // The query filters on both key columns, so at most the first row is read.
  if (!q.next()) throw Refusal(QStringLiteral("O pregão %1 não foi encontrado.").arg(pregao));
  Pregao p;
  p.nomeOrgao = q.value(0).toString();
  p.nomeSecretaria = q.value(1).toString();
  p.numero = q.value(2).toString();
  p.processo = q.value(3).toString();
  p.objeto = q.value(4).toString();
  p.local = q.value(5).toString();
  p.jornal = q.value(6).toString();
  p.data = q.value(7).toDate();
  p.publicacao = q.value(8).toDate();
  p.hora = q.value(9).toTime();
  p.pregoeiro = q.value(10).toString();
  // Normalised here so that the only test later, equality with "F", ignores case and surrounding
  // blanks.
  p.sexo = q.value(11).toString().trimmed().toUpper();
  p.cargo = q.value(12).toString();
  return p;
}

// Unlike lePregao, a missing órgão row is not an error; the minutes then print empty city, address
// and name pieces.
Orgao leOrgao(TmodVESTRA& dm, int orgao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT NOMEORGAO, CIDADE, ENDERECO, BAIRRO, UF FROM ORGAO\n"
                     "WHERE CODIGOORGAO = :CODIGOORGAO"),
      {{QStringLiteral("CODIGOORGAO"), orgao}});
  Orgao o;
  if (q.next()) {
    o.nome = q.value(0).toString();
    o.cidade = q.value(1).toString();
    o.endereco = q.value(2).toString();
    o.bairro = q.value(3).toString();
    o.uf = q.value(4).toString();
  }
  return o;
}

// Ordered by PREGOEIRO descending, then by name; the same order is used in the opening paragraph
// and in the team signatures.
QStringList leEquipe(TmodVESTRA& dm, int orgao, int pregao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT EQUIPEAPOIO.NOMEEQUIPEAPOIO\n"
                     "FROM PREGAOEQUIPEAPOIO\n"
                     "  LEFT JOIN EQUIPEAPOIO\n"
                     "    ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
                     "WHERE PREGAOEQUIPEAPOIO.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOEQUIPEAPOIO.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "ORDER BY EQUIPEAPOIO.PREGOEIRO DESC, EQUIPEAPOIO.NOMEEQUIPEAPOIO"),
      chave(orgao, pregao));
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

// Sorted by supplier name; a missing supplier or representative row gives empty strings rather
// than skipping the credential.
QList<Credenciado> leCredenciados(TmodVESTRA& dm, int orgao, int pregao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.CNPJCPF AS CNPJCPF_FORNEC,\n"
                     "  REPRESENTANTE.NOMEREPRESENTANTE, REPRESENTANTE.EMAIL AS EMAIL_REPRES,\n"
                     "  REPRESENTANTE.CELULAR AS CELULAR_REPRES, "
                     "PREGAOFORNECEDOR.DOCUMENTOCREDENCIAL\n"
                     "FROM PREGAOFORNECEDOR\n"
                     "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
                     "  LEFT JOIN REPRESENTANTE\n"
                     "    ON REPRESENTANTE.CODIGOREPRESENTANTE = "
                     "PREGAOFORNECEDOR.CODIGOREPRESENTANTE\n"
                     "WHERE PREGAOFORNECEDOR.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOFORNECEDOR.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "ORDER BY FORNECEDOR.RAZAOSOCIAL"),
      chave(orgao, pregao));
  QList<Credenciado> r;
  while (q.next())
    r << Credenciado{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
  return r;
}

QList<Item> leItens(TmodVESTRA& dm, int orgao, int pregao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT CODIGOITEM, NOMEBASICO, TIPOCOTACAO FROM PREGAOITEM\n"
                     "WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = :CODIGOPREGAO\n"
                     "ORDER BY CODIGOITEM"),
      chave(orgao, pregao));
  // Items come in CODIGOITEM order, and porItem walks them in that order in every section.
  QList<Item> r;
  while (q.next())
    r << Item{q.value(0).toInt(), q.value(1).toString(), qMax(1, q.value(2).toInt())};
  return r;
}

// The written proposals of every item, by item.
QHash<int, QList<Proposta>> lePropostas(TmodVESTRA& dm, int orgao, int pregao) {
  // Within each item the rows come grouped by situation code and, within a situation, from the
  // lowest value up; appending keeps that order in each list.
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT PREGAOPROPOSTA.CODIGOITEM, FORNECEDOR.RAZAOSOCIAL,\n"
                     "  PREGAOPROPOSTA.VALORPROPOSTA, PREGAOPROPOSTA.NOMEMARCA,\n"
                     "  PREGAOPROPOSTA.SITUACAOPROPOSTA, PREGAOPROPOSTA.OBSERVACAO\n"
                     "FROM PREGAOPROPOSTA\n"
                     "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
                     "WHERE PREGAOPROPOSTA.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOPROPOSTA.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "ORDER BY PREGAOPROPOSTA.CODIGOITEM, PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
                     "  PREGAOPROPOSTA.VALORPROPOSTA"),
      chave(orgao, pregao));
  QHash<int, QList<Proposta>> r;
  while (q.next())
    r[q.value(0).toInt()] << Proposta{q.value(1).toString(), q.value(3).toString(),
                                      q.value(5).toString(), q.value(2), q.value(4).toInt()};
  return r;
}

// The bids of every item in its last session (a session belongs to one item; an item bid
// again has a later session), by item.
QHash<int, QList<Lance>> leLances(TmodVESTRA& dm, int orgao, int pregao) {
  // The subquery picks each item's highest CODIGOSESSAO, so bids of earlier sessions are left out.
  // Ordering by round, then date and time, keeps each round's bids next to each other.
  // linhasDeLances and preencheLances need this, because they start a new round only when two
  // neighbouring bids differ in rodada.
  QSqlQuery q = dm.freeQuery(
      QStringLiteral(
          "SELECT PREGAOLANCE.CODIGOITEM, PREGAOLANCE.CODIGORODADA, FORNECEDOR.RAZAOSOCIAL,\n"
          "  PREGAOLANCE.VALORLANCE, PREGAOLANCE.SITUACAOLANCE, PREGAOLANCE.OBSERVACAO\n"
          "FROM PREGAOLANCE\n"
          "  INNER JOIN (SELECT CODIGOITEM, MAX(CODIGOSESSAO) AS ULTIMA\n"
          "              FROM PREGAOSESSAO\n"
          "              WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = :CODIGOPREGAO\n"
          "              GROUP BY CODIGOITEM) SESSAO\n"
          "    ON SESSAO.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
          "   AND SESSAO.ULTIMA = PREGAOLANCE.CODIGOSESSAO\n"
          "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
          "WHERE PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
          "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
          "ORDER BY PREGAOLANCE.CODIGOITEM, PREGAOLANCE.CODIGORODADA, PREGAOLANCE.DATALANCE,\n"
          "  PREGAOLANCE.HORALANCE"),
      chave(orgao, pregao));
  QHash<int, QList<Lance>> r;
  while (q.next())
    r[q.value(0).toInt()] << Lance{q.value(1).toInt(), q.value(2).toString(),
                                   SituacaoLance::nome(q.value(4).toString()),
                                   q.value(5).toString(), q.value(3).toDouble()};
  return r;
}

QString ataTitulo(TmodVESTRA& dm) {
  // An empty or missing title makes GeraAtaPadrao fall back to its fixed heading text.
  return dm.db().scalar(QStringLiteral("SELECT TITULO FROM ATA WHERE CODIGOATA = 1")).toString();
}

// --- formats --------------------------------------------------------------------------------

QString item3(int codigo) {
  // CompletaTexto receives width 3, fill '0' and side "L" for the item number printed after "Item:
  // ".
  return CompletaTexto(QString::number(codigo), 3, QLatin1Char('0'), QStringLiteral("L"));
}

// An invalid or null time gives an empty string, so the standard opening then reads "as  horas".
QString hhnn(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString(); }

// Money of the standard minutes: grouped, DECIMAIS decimals, at least one integer digit.
QString moeda(double v, int decimais) { return Formats::number(v, decimais); }

// Money of the customer's edition: no integer digit forced (0.5 reads ",50").
QString moedaCliente(double v, int decimais) {
  // Example with decimais 2: 0.5 formats as "0,50" and becomes ",50"; -0.5 formats as "-0,50" and
  // loses the character at index 1, becoming "-,50"; 12.5 stays "12,50".
  QString s = Formats::number(v, decimais);
  // With no decimals there is no comma after the zero, so a zero result is kept as "0".
  if (decimais > 0) {
    if (s.startsWith(QStringLiteral("0,")))
      s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0,")))
      s.remove(1, 1);
  }
  return s;
}

// "A, B," - each name followed by ", ", the last blank removed.
QString listaComVirgula(const QStringList& nomes) {
  // Example: {"ANA", "BIA"} gives "ANA, BIA,", the final comma kept and only its blank chopped; an
  // empty list gives an empty string, since chop on empty does nothing.
  QString r;
  for (const QString& n : nomes) r += n + QStringLiteral(", ");
  r.chop(1);
  return r;
}

QString contador(const QString& prefixo, int n, int total) {
  // CompletaTexto receives width 5 and fill '0' for both the position and the total, which
  // Progresso shows as the detail line.
  return prefixo + CompletaTexto(QString::number(n), 5, QLatin1Char('0'), QStringLiteral("L")) +
         QStringLiteral(" / ") +
         CompletaTexto(QString::number(total), 5, QLatin1Char('0'), QStringLiteral("L"));
}

// A name for the file out of the pregão's number: letters, digits, "-" and "_" only.
QString nomeArquivo(const QString& numero, int codigo) {
  // Example: " PP 012/A " is trimmed to "PP 012/A", and the blank and slash each become "-",
  // giving "PP-012-A". A number with nothing left after trimming falls back to the pregão code,
  // such as "45".
  QString n = numero.trimmed();
  n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("-"));
  if (n.isEmpty()) n = QString::number(codigo);
  // The timestamp from Clock::now keeps repeated runs on the same pregão apart; the saving call
  // itself also refuses to overwrite.
  return QStringLiteral("ATA_") + n + QLatin1Char('_') +
         Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// --- the pass ---------------------------------------------------------------------------------

// The progress window of the pass, closed however it ends.
struct Progresso {
  // Both editions construct this after Leitura, so a failure while reading never opens the window.
  // The destructor closes it on every exit, including a thrown Refusal.
  TmodVESTRA& dm;
  explicit Progresso(TmodVESTRA& d) : dm(d) { dm.progressStart(7, 1, 0); }
  ~Progresso() { dm.progressFinish(); }
  // Each edition calls this once per section heading and ends with "Pronto!!!" just before saving.
  void passo(const QString& texto) { dm.progressStep(texto); }
  void detalhe(const QString& nome, const QString& prefixo, int n, int total) {
    dm.progressDetail(nome, contador(prefixo, n, total));
  }
};

// The preparation both editions share: the template, the hist folder, the document.
std::unique_ptr<DocumentoTexto> prepara() {
  // Checks run in a fixed order: the template file must exist, then the hist folder must exist or
  // be creatable, then the template must open. Each failure throws Refusal with its own message,
  // and abreModelo supplies the message for the last check.
  const QString modelo = CaminhoModelo();
  if (!QFileInfo(modelo).isFile()) throw Refusal(kModeloAusente);
  if (!QDir().mkpath(ProgramDir::file(QStringLiteral("hist")))) throw Refusal(kPastaHist);
  QString erro;
  std::unique_ptr<DocumentoTexto> doc = DocumentoTexto::abreModelo(modelo, &erro);
  if (!doc) throw Refusal(erro);
  // Set before any text is written, so every section and table inherits the font.
  doc->fonte(QStringLiteral("Arial"));
  return doc;
}

// Saves under hist and opens the document; the user is told where it is only when nothing
// could open it.
QString gravaEAbre(TmodVESTRA& dm, const DocumentoTexto& doc, const Pregao& p, int pregao) {
  // On a failed save the returned path is empty and erro carries the reason, which is thrown as
  // Refusal.
  QString erro;
  const QString caminho = doc.gravaSemSobrescrever(ProgramDir::file(QStringLiteral("hist")),
                                                  nomeArquivo(p.numero, pregao), &erro);
  if (caminho.isEmpty()) throw Refusal(erro);
  // Failing to open the file is not an error: the user is warned with the native path and the path
  // is still returned.
  if (!AbreArquivo(caminho))
    dm.prompt().warn(QStringLiteral("Nenhum programa do computador abriu a ata. Ela foi gravada "
                                    "em \"%1\".")
                         .arg(QDir::toNativeSeparators(caminho)));
  return caminho;
}

void titulos(Tabela& t, const QStringList& titulos, bool moldura) {
  // Row 1 is always the heading, shaded and bold. moldura frames its cells only when asked; the
  // standard credentialing table passes false, while its data rows are framed by linha.
  t.fundoLinha(1, DocumentoTexto::kCinza25);
  t.negritoLinha(1, true);
  for (int c = 0; c < titulos.size(); ++c) {
    t.alinhamento(1, c + 1, Alinhamento::Esquerda);
    t.texto(1, c + 1, titulos[c]);
    if (moldura) t.moldura(1, c + 1);
  }
}

void larguras(Tabela& t, const QList<double>& pontos) {
  // Column c+1 gets pontos[c] points; each caller passes one width per column given to tabela.
  for (int c = 0; c < pontos.size(); ++c) t.largura(c + 1, pontos[c]);
}

// One row of a table: texts with their alignments, framed.
void linha(Tabela& t, int l, const QStringList& textos, const QList<Alinhamento>& alinhamentos) {
  // alinhamentos may be shorter than textos: value(c, Esquerda) fills the missing entries, so
  // passing {} left-aligns every cell. Every cell written is framed.
  for (int c = 0; c < textos.size(); ++c) {
    t.alinhamento(l, c + 1, alinhamentos.value(c, Alinhamento::Esquerda));
    t.texto(l, c + 1, textos[c]);
    t.moldura(l, c + 1);
  }
}

QString representante(const Credenciado& c) {
  // Puts name, lower-cased e-mail and phone in one cell, separated by carriage returns.
  return c.representante + QStringLiteral("\re-mail: ") + c.email.toLower() +
         QStringLiteral("\rcelular: ") + c.celular;
}

// Rows of a bid table: the heading, a title per round and the bids.
int linhasDeLances(const QList<Lance>& lances) {
  // Example: rounds 0,0,1,1,1,2 hold three distinct runs, so the table needs 1 heading + 3 round
  // titles + 6 bids = 10 rows, the count preencheLances then fills.
  int rodadas = 0;
  for (int i = 0; i < lances.size(); ++i)
    if (i == 0 || lances[i].rodada != lances[i - 1].rodada) ++rodadas;
  return 1 + rodadas + int(lances.size());
}

QString tituloRodada(int rodada) {
  // Round 0 holds the written proposals; round 2, for example, reads "2a. Rodada de lances".
  return rodada == 0 ? QStringLiteral("Propostas Escritas")
                     : QString::number(rodada) + QStringLiteral("a. Rodada de lances");
}

// Fills the bid table from row 2: a shaded bold title row before each round, then its bids.
// colunasTitulo: the title row's cells that are framed.
template <typename LinhaLance>
void preencheLances(Tabela& t, const QList<Lance>& lances, int colunasTitulo,
                    LinhaLance&& linhaLance, Progresso& progresso) {
  // Trace for rounds 0,0,1,1,1,2: row 2 is the "Propostas Escritas" title, rows 3–4 its bids, row
  // 5 the round 1 title, rows 6–8 its bids, row 9 the round 2 title and row 10 its bid.
  int l = 2;
  for (int i = 0; i < lances.size(); ++i) {
    const Lance& b = lances[i];
    if (i == 0 || b.rodada != lances[i - 1].rodada) {
      // Shading, bold and alignment cover every column of the title row, but only the first
      // colunasTitulo cells are framed; the standard edition passes 3 for its four columns,
      // leaving the Observação cell unframed.
      for (int c = 1; c <= t.colunas(); ++c) {
        t.fundo(l, c, kCinzaRodada);
        t.negrito(l, c, true);
        t.alinhamento(l, c, Alinhamento::Esquerda);
        if (c <= colunasTitulo) t.moldura(l, c);
      }
      // Only column 1 gets the round title; the other shaded cells stay empty.
      t.texto(l, 1, tituloRodada(b.rodada));
      ++l;
    }
    // The caller's lambda writes the bid row; the progress counter counts bids, not table rows.
    linhaLance(l, b);
    progresso.detalhe(b.razaoSocial, QStringLiteral("Lance: "), i + 1, int(lances.size()));
    ++l;
  }
}

// Each item in turn, its counter shown once it is written.
template <typename Escreve>
void porItem(const QList<Item>& itens, Progresso& progresso, Escreve&& escreve) {
  // The counter advances only after escreve returns, so it always shows the last item fully
  // written.
  for (int k = 0; k < itens.size(); ++k) {
    escreve(itens[k]);
    progresso.detalhe(itens[k].nomeBasico, QStringLiteral("Item: "), k + 1, int(itens.size()));
  }
}

// What both editions read before writing, with the document on the template.
struct Leitura {
  // Members are initialised in declaration order, so prepara runs before any query. Template and
  // folder problems are reported first, and a failing query destroys the already-opened document
  // unsaved.
  std::unique_ptr<DocumentoTexto> documento;
  Pregao pregao;
  Orgao orgao;
  QStringList equipe;
  QList<Credenciado> credenciados;
  QList<Item> itens;
  Leitura(TmodVESTRA& dm, int codigoOrgao, int codigoPregao)
      : documento(prepara()),
        pregao(lePregao(dm, codigoOrgao, codigoPregao)),
        orgao(leOrgao(dm, codigoOrgao)),
        equipe(leEquipe(dm, codigoOrgao, codigoPregao)),
        credenciados(leCredenciados(dm, codigoOrgao, codigoPregao)),
        itens(leItens(dm, codigoOrgao, codigoPregao)) {}
};

// True when the órgão name contains a fixed marker, ignoring case. It switches the standard
// edition's proposal and closing paragraphs to their alternative wording.
bool ehTelum(const QString& nome) { return nome.contains(QStringLiteral("TELUM"), Qt::CaseInsensitive); }

}  // namespace

// Shared by prepara and the install functions below, so both read and write the same docs file
// under the program directory.
QString CaminhoModelo() { return ProgramDir::file(QStringLiteral("docs/padrao.docx")); }

bool InstalaModeloPadrao(QString* erro) {
  const QString caminho = CaminhoModelo();
  // An existing template is never overwritten, even if it differs from the built-in one.
  if (QFileInfo::exists(caminho)) return true;
  return DocumentoTexto::gravaModeloPadrao(caminho, erro);
}

void InstalaModeloEmPastaNova() {
  // Acts only when the docs folder itself is absent. A folder that exists without the template is
  // left alone here, and prepara then refuses with kModeloAusente.
  if (QFileInfo::exists(ProgramDir::file(QStringLiteral("docs")))) return;
  QString erro;
  InstalaModeloPadrao(&erro);  // a folder that cannot be written is told of by the minutes
}

bool EdicaoCliente(const QString& nomeOrgao) {
  // Upper-cases the name and looks for a longer marker than ehTelum does, so a name can satisfy
  // ehTelum without satisfying this test.
  return nomeOrgao.toUpper().contains(QStringLiteral("TELUM/QD-TV"));
}

// --- the standard minutes -----------------------------------------------------------------------

QString GeraAtaPadrao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  // Everything is read before the progress window opens; a Refusal here leaves no file and no
  // window behind.
  const Leitura leitura(dm, codigoOrgao, codigoPregao);
  DocumentoTexto& d = *leitura.documento;
  const Pregao& p = leitura.pregao;
  const Orgao& orgao = leitura.orgao;
  const QStringList& equipe = leitura.equipe;
  const QList<Credenciado>& credenciados = leitura.credenciados;
  const QList<Item>& itens = leitura.itens;
  // The configured number of decimals used for every proposal and bid value of this edition.
  const int decimais = dm.config.DECIMAIS;
  // Only an exact "F" after normalisation selects the feminine forms; any other or empty value
  // gives the masculine ones.
  const bool feminino = p.sexo == QStringLiteral("F");
  const bool telum = ehTelum(orgao.nome);
  // A blank cargo falls back to a gendered title, which is used in the alternative wording of the
  // proposals and closing paragraphs.
  const QString cargo = !p.cargo.trimmed().isEmpty()
                            ? p.cargo
                            : (feminino ? QStringLiteral(" Pregoeira") : QStringLiteral(" Pregoeiro"));
  Progresso progresso(dm);

  // Header.
  progresso.passo(QStringLiteral("Montando o cabeçalho..."));
  // Header: órgão and secretariat at size 10, then the title at size 14, all bold and centred.
  d.paragrafo(2);
  d.tamanho(10);
  d.negrito(true);
  d.alinhamento(Alinhamento::Centro);
  d.texto(p.nomeOrgao);
  d.paragrafo();
  d.texto(p.nomeSecretaria);
  d.paragrafo();
  d.tamanho(14);
  const QString titulo = ataTitulo(dm);
  d.texto(!titulo.isEmpty() ? titulo
                            : QStringLiteral("ATA DE PROCEDIMENTO LICITATÓRIO, NA FORMA PRESENCIAL"));
  d.paragrafo(2);

  // Opening.
  d.tamanho(8);
  d.negrito(false);
  d.alinhamento(Alinhamento::Esquerda);
  // With an invalid date the month and year pieces are empty, leaving only the surrounding fixed
  // words.
  d.texto(AtaAssistente::DiaPorExtenso(p.data) + QStringLiteral(" do mês de ") +
          (p.data.isValid() ? NomeMes(p.data.month()) : QString()) + QStringLiteral(" de ") +
          (p.data.isValid() ? QString::number(p.data.year()) : QString()) + QStringLiteral(" as ") +
          hhnn(p.hora) + QStringLiteral(" horas") + QStringLiteral(", no ") + p.local +
          QStringLiteral(", reuniram-se o Agente de Licitação ") +
          (feminino ? QStringLiteral(" Senhora ") : QStringLiteral(" Senhor ")) +
          p.pregoeiro.toUpper() + QStringLiteral(" e equipe de apoio: ") +
          listaComVirgula(equipe).toUpper() +
          QStringLiteral(" designados conforme documentos constantes do referido processo:"));
  d.paragrafo();
  d.paragrafo(2);

  // The pregão.
  const auto rotulo = [&](const QString& r, const QString& valor) {
    d.negrito(true);
    d.texto(r);
    d.negrito(false);
    d.texto(valor);
    d.paragrafo();
  };
  // rotulo writes a bold label, then a plain value, then ends the paragraph; the object below is
  // written wholly in bold instead.
  rotulo(QStringLiteral("Procedimento Licitatório:\t"), p.numero);
  rotulo(QStringLiteral("Processo:\t"), p.processo);
  d.negrito(true);
  d.texto(QStringLiteral("Objeto:\t") + p.objeto);
  d.negrito(false);
  d.paragrafo(2);

  d.texto(QStringLiteral(
      "A sessão foi declarada aberta pelo Agente de Licitação que,  em voz audível, descreveu "
      "sucintamente os procedimentos a serem obedecidos, bem como alertou os presentes da "
      "responsabilidade ao participarem do Procedimento Licitatório."));
  d.paragrafo(2);
  d.texto(QStringLiteral(
      "Apresentaram-se para o credenciamento objetivando à participação no procedimento, os "
      "interessados e respectivos representantes legais, como segue:"));
  d.paragrafo();

  // Credentialing.
  progresso.passo(QStringLiteral("Fornecedores Credenciados..."));
  d.tamanho(8);
  {
    // One row per credentialed supplier plus the heading row; with no credentials the table holds
    // only the heading.
    Tabela& t = d.tabela(int(credenciados.size()) + 1, 3);
    larguras(t, {180, 140, 180});
    titulos(t, {QStringLiteral("Proponente"), QStringLiteral("CNPJ"), QStringLiteral("Representante")},
            false);
    for (int i = 0; i < credenciados.size(); ++i) {
      const Credenciado& c = credenciados[i];
      // Data start at row 2 because row 1 is the heading; {} leaves all three cells left-aligned.
      linha(t, i + 2, {c.razaoSocial, c.cnpj, representante(c)}, {});
      progresso.detalhe(c.razaoSocial, QStringLiteral("Fornecedor: "), i + 1,
                        int(credenciados.size()));
    }
  }
  d.paragrafo(3);

  // Written proposals.
  progresso.passo(QStringLiteral("Propostas Apresentadas..."));
  d.tamanho(14);
  d.negrito(true);
  d.alinhamento(Alinhamento::Centro);
  d.texto(QStringLiteral("REGISTRO DO PROCEDIMENTO LICITATÓRIO"));
  d.paragrafo(3);
  d.tamanho(8);
  d.negrito(false);
  d.alinhamento(Alinhamento::Esquerda);
  // The alternative branch merges the two paragraphs into one and uses the pregoeiro's cargo with
  // a gendered article.
  if (!telum) {
    d.texto(QStringLiteral(
        "Logo após a assinatura do relatório de credenciamento, o Agente de Licitação solicitou "
        "dos interessados, ou de seus representantes legais, a apresentação de declaração dando "
        "ciência de pleno cumprimento dos requisitos de habilitação, e a entrega dos envelopes "
        "contendo as propostas comerciais e a documentação de habilitação."));
    d.paragrafo();
    d.texto(QStringLiteral(
        "De imediato procedeu-se a abertura dos envelopes contendo as propostas comerciais, que "
        "foram rubricadas pelo Agente de Licitação que proclamou os seus valores, e em conjunto "
        "com a equipe de apoio verificou a conformidade destas com os requisitos estabelecidos no "
        "instrumento convocatório, cujo resultado foi o seguinte:"));
    d.paragrafo(2);
  } else {
    d.texto(QStringLiteral("Logo após a assinatura do relatório de credenciamento, ") +
            (feminino ? QStringLiteral("a ") : QStringLiteral("o ")) + cargo +
            QStringLiteral(" solicitou dos interessados, a entrega dos envelopes contendo "
                           "as propostas comerciais e a documentação de habilitação. De imediato "
                           "procedeu-se a abertura dos envelopes contendo as propostas comerciais, "
                           "e proclamou os seus valores, e em conjunto com a CPL verificou a "
                           "conformidade destas com os requisitos estabelecidos no instrumento "
                           "convocatório, cujo resultado foi o seguinte:"));
    d.paragrafo();
  }
  const auto cabecalhoItem = [&](const Item& item) {
    // Writes the item header at whatever size and weight are current; both the proposal and bid
    // sections call it before each item's table or note.
    d.texto(QStringLiteral("Item: ") + item3(item.codigo) + QLatin1Char(' ') + item.nomeBasico);
    d.paragrafo();
  };
  {
    // Read once for all items; an item without proposals gets an empty list from value() and
    // prints the "Não existem propostas" note instead of a table.
    const QHash<int, QList<Proposta>> propostas = lePropostas(dm, codigoOrgao, codigoPregao);
    porItem(itens, progresso, [&](const Item& item) {
      cabecalhoItem(item);
      const QList<Proposta> lista = propostas.value(item.codigo);
      if (lista.isEmpty()) {
        d.texto(QStringLiteral("Não existem propostas apresentadas"));
        d.paragrafo(2);
      } else {
        d.tamanho(8);
        // Five columns; only the first two alignments are given, so the value is right-aligned and
        // the other cells fall back to left.
        Tabela& t = d.tabela(int(lista.size()) + 1, 5);
        larguras(t, {140, 60, 100, 80, 140});
        titulos(t,
                {QStringLiteral("Proponente"), QStringLiteral("Proposta"), QStringLiteral("Marca"),
                 QStringLiteral("Situação"), QStringLiteral("Observação")},
                true);
        for (int i = 0; i < lista.size(); ++i) {
          const Proposta& pr = lista[i];
          // SituacaoProposta::nome turns the stored code into its display text; a null value
          // prints as zero.
          linha(t, i + 2,
                {pr.razaoSocial, moeda(pr.valor.toDouble(), decimais), pr.marca,
                 SituacaoProposta::nome(pr.situacao), pr.observacao},
                {Alinhamento::Esquerda, Alinhamento::Direita});
          progresso.detalhe(pr.razaoSocial, QStringLiteral("Proposta: "), i + 1,
                            int(lista.size()));
        }
        d.paragrafo(2);
      }
    });
  }

  // Bids.
  progresso.passo(QStringLiteral("Lances Apresentados..."));
  d.paragrafo(2);
  d.negrito(false);
  d.paragrafo();
  d.texto(QStringLiteral(
      "Ato contínuo, o Agente de Licitação convidou os autores das propostas escritas "
      "classificadas para a fase de lances, a apresentarem novas ofertas em valores distintos e "
      "decrescentes, iniciando com aquele que apresentou a proposta escrita de maior valor, que "
      "após rodadas de lances e negociação com o proponente de melhor classificação, apresentou "
      "o seguinte resultado:"));
  d.paragrafo(2);
  {
    // Bids of each item's last session only, already ordered by round, as preencheLances needs.
    const QHash<int, QList<Lance>> lances = leLances(dm, codigoOrgao, codigoPregao);
    porItem(itens, progresso, [&](const Item& item) {
      cabecalhoItem(item);
      const QList<Lance> lista = lances.value(item.codigo);
      if (lista.isEmpty()) {
        d.texto(QStringLiteral("Não existem lances apresentados"));
        d.paragrafo(2);
      } else {
        d.tamanho(8);
        // Sized by linhasDeLances so that every round title and bid has its own row after the
        // heading.
        Tabela& t = d.tabela(linhasDeLances(lista), 4);
        larguras(t, {160, 60, 80, 200});
        titulos(t,
                {QStringLiteral("Proponente"), QStringLiteral("Lance"), QStringLiteral("Situação"),
                 QStringLiteral("Observação")},
                true);
        // The title rows frame three of the four columns, leaving the Observação cell of each
        // round title unframed.
        preencheLances(
            t, lista, 3,
            [&](int l, const Lance& b) {
              linha(t, l, {b.razaoSocial, moeda(b.valor, decimais), b.situacao, b.observacao},
                    {Alinhamento::Esquerda, Alinhamento::Direita});
            },
            progresso);
        d.paragrafo(2);
      }
    });
  }

  // Final considerations.
  progresso.passo(QStringLiteral("Considerações Finais..."));
  d.alinhamento(Alinhamento::Esquerda);
  d.tamanho(8);
  d.negrito(false);
  d.texto(QStringLiteral(
      "Os documentos de habilitação examinados e as propostas dos credenciados foram rubricados "
      "pelo Agente de Licitação e pelos membros da equipe da apoio e colocados à disposição dos "
      "licitantes para exame e rubrica. "));
  d.paragrafo();

  // Closing.
  progresso.passo(QStringLiteral("Encerramento..."));
  d.paragrafo(2);
  d.tamanho(14);
  d.negrito(true);
  d.alinhamento(Alinhamento::Centro);
  d.texto(QStringLiteral("ENCERRAMENTO"));
  d.tamanho(8);
  d.negrito(false);
  d.paragrafo(3);
  d.alinhamento(Alinhamento::Esquerda);
  // The alternative branch names the winners read by ListaVencedores and uses gendered wording for
  // the pregoeiro.
  if (!telum) {
    d.texto(QStringLiteral(
                "O Agente de Licitação, com o auxílio da equipe de apoio, analisou a documentação "
                "da proponente que apresentou a melhor oferta e estando esta em conformidade com o "
                "instrumento convocatório, a declarou vencedora do certame. "
                "As propostas e a documentação da proponente vencedora foram colocadas à "
                "disposição para vistas e rubrica. "
                "Não houve manifestação imediata e motivada de intenção de recurso e o Agente de "
                "Licitação adjudicou o objeto à proponente vencedora. "
                "A presente ata é o fiel registro da sessão pública do Procedimento Licitatório, "
                "na forma presencial, nº ") +
            p.numero +
            QStringLiteral(" , que depois de lida e achada conforme é "
                           "assinada pelo Agente de Licitação, equipe de apoio e proponentes."));
  } else {
    // With more than one winner the plural phrase is used, with exactly one the singular; with
    // none, neither phrase is written, but the bold winners text and ". " still follow.
    const Vencedores vencedores = ListaVencedores(dm, codigoOrgao, codigoPregao);
    d.texto((feminino ? QStringLiteral("A ") : QStringLiteral("O ")) + cargo +
            QStringLiteral(", com o auxílio de membros "
                           "da CPL, analisou a documentação da proponente que apresentou a melhor "
                           "oferta e estando esta em conformidade com o instrumento convocatório"));
    d.negrito(true);
    d.texto(QStringLiteral(" DECLARA "));
    d.negrito(false);
    if (vencedores.quantidade > 1)
      d.texto(QStringLiteral(" vencedoras do certame as empresas "));
    else if (vencedores.quantidade == 1)
      d.texto(QStringLiteral(" vencedora do certame a empresa "));
    d.negrito(true);
    d.texto(vencedores.texto() + QStringLiteral(". "));
    d.negrito(false);
    d.texto(QStringLiteral("As propostas e a documentação da proponente vencedora foram colocadas "
                           "à disposição para vistas e rubrica. Não houve manifestação imediata e "
                           "motivada de intenção de recurso e ") +
            (feminino ? QStringLiteral("a ") : QStringLiteral("o ")) + cargo +
            QStringLiteral(" adjudicou o objeto à proponente vencedora. "));
    d.paragrafo();
    d.texto(QStringLiteral("A presente ata é o fiel registro da sessão pública do Pregão, na forma "
                           "presencial, nº ") +
            p.numero +
            QStringLiteral(", que depois de lida e achada conforme é assinada pel") +
            (feminino ? QStringLiteral("a Pregoeira") : QStringLiteral("o Pregoeiro")) +
            QStringLiteral(", equipe de apoio e proponentes."));
  }

  // Place and date.
  d.paragrafo(2);
  d.alinhamento(Alinhamento::Direita);
  // Right-aligned line with the órgão's city and the pregão date spelled out by DataPorExtenso.
  d.texto(orgao.cidade + QStringLiteral(", ") + DataPorExtenso(p.data) + QLatin1Char('.'));
  d.paragrafo();
  d.alinhamento(Alinhamento::Esquerda);
  d.tamanho(8);
  d.negrito(false);
  d.paragrafo(2);

  // Signatures.
  d.paragrafo();
  const auto assinatura = [&](const QString& nome, const QString& abaixo) {
    d.texto(kLinhaAssinatura);
    d.paragrafo();
    d.texto(nome);
    d.paragrafo();
    d.texto(abaixo);
    d.paragrafo(2);
  };
  // Signers in order: the pregoeiro, each team member in leEquipe order, then each supplier with
  // its representative below the name.
  assinatura(p.pregoeiro, QStringLiteral("Agente de Licitação"));
  for (int i = 0; i < equipe.size(); ++i) {
    assinatura(equipe[i], QStringLiteral("Membro da Equipe de Apoio"));
    progresso.detalhe(equipe[i], QStringLiteral("Equipe: "), i + 1, int(equipe.size()));
  }
  for (int i = 0; i < credenciados.size(); ++i) {
    assinatura(credenciados[i].razaoSocial, credenciados[i].representante);
    progresso.detalhe(credenciados[i].razaoSocial, QStringLiteral("Fornecedores: "), i + 1,
                      int(credenciados.size()));
  }

  // The last step message is shown before saving, so a save failure is raised after "Pronto!!!"
  // has already appeared.
  progresso.passo(QStringLiteral("Pronto!!!"));
  const QString caminho = gravaEAbre(dm, d, p, codigoPregao);
  // Only this edition shows the completion message, and only after a successful save and open
  // attempt.
  dm.prompt().inform(kAtaGerada);
  return caminho;
}

// --- the customer's edition ---------------------------------------------------------------------

namespace {
// One per supplier holding awarded ('AD') bids; total is the SQL sum of each such bid times its
// item quantity.
struct Vencedor {
  int codigo = 0;
  QString razaoSocial;
  double total = 0;
};

QList<Vencedor> leVencedores(TmodVESTRA& dm, int orgao, int pregao) {
  // Groups the awarded bids by supplier. Because the item join is a LEFT JOIN, a bid without an
  // item row gives a null product, which SUM leaves out. Without ORDER BY, the order of the
  // winners is whatever the database returns.
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT\n"
                     "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                     "  FORNECEDOR.RAZAOSOCIAL,\n"
                     "  FORNECEDOR.CNPJCPF,\n"
                     "  SUM(PREGAOLANCE.VALORLANCE * PREGAOITEM.QUANTIDADE) AS VALORTOTAL\n"
                     "FROM\n"
                     "  PREGAOLANCE\n"
                     "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                     "PREGAOLANCE.CODIGOFORNECEDOR\n"
                     "  LEFT JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
                     "  AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
                     "  AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
                     "WHERE\n"
                     "  PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
                     "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
                     "  AND PREGAOLANCE.SITUACAOLANCE = 'AD'\n"
                     "GROUP BY\n"
                     "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
                     "  FORNECEDOR.RAZAOSOCIAL,\n"
                     "  FORNECEDOR.CNPJCPF"),
      chave(orgao, pregao));
  QList<Vencedor> r;
  while (q.next()) r << Vencedor{q.value(0).toInt(), q.value(1).toString(), q.value(3).toDouble()};
  return r;
}

struct ItemVencido {
  int codigo = 0;
  QString nomeBasico, marca;
  double quantidade = 0, valor = 0;
};

// Lists one supplier's awarded bids in item order, with the brand taken from that supplier's
// proposal for the same item.
QList<ItemVencido> leItensVencidos(TmodVESTRA& dm, int orgao, int pregao, int fornecedor) {
  QVariantMap k = chave(orgao, pregao);
  k.insert(QStringLiteral("CODIGOFORNECEDOR"), fornecedor);
  QSqlQuery q = dm.freeQuery(
      QStringLiteral(
          "SELECT\n"
          "  PREGAOLANCE.CODIGOORGAO,\n"
          "  PREGAOLANCE.CODIGOPREGAO,\n"
          "  PREGAOITEM.CODIGOUNIDADE,\n"
          "  PREGAOITEM.NOMEBASICO,\n"
          "  PREGAOITEM.QUANTIDADE,\n"
          "  PREGAOLANCE.DATALANCE,\n"
          "  PREGAOLANCE.HORALANCE,\n"
          "  PREGAOLANCE.CODIGOITEM,\n"
          "  PREGAOLANCE.CODIGOSESSAO,\n"
          "  PREGAOLANCE.CODIGORODADA,\n"
          "  PREGAOLANCE.CODIGOFORNECEDOR,\n"
          "  FORNECEDOR.RAZAOSOCIAL,\n"
          "  FORNECEDOR.CNPJCPF,\n"
          "  PREGAOLANCE.SITUACAOLANCE,\n"
          "  PREGAOITEM.PRECOFINAL,\n"
          "  PREGAOITEM.PRECOREFERENCIA,\n"
          "  PREGAOLANCE.VALORLANCE,\n"
          "  PREGAOPROPOSTA.NOMEMARCA\n"
          "FROM\n"
          "  PREGAOLANCE\n"
          "  LEFT JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
          "  AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
          "  AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
          "  LEFT JOIN PREGAOPROPOSTA ON PREGAOPROPOSTA.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
          "  AND PREGAOPROPOSTA.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
          "  AND PREGAOPROPOSTA.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
          "  AND PREGAOPROPOSTA.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
          "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
          "WHERE\n"
          "  PREGAOLANCE.CODIGOORGAO = :CODIGOORGAO\n"
          "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
          "  AND PREGAOLANCE.SITUACAOLANCE = 'AD'\n"
          "  AND PREGAOLANCE.CODIGOFORNECEDOR = :CODIGOFORNECEDOR\n"
          "ORDER BY\n"
          "  PREGAOLANCE.CODIGOITEM"),
      k);
  QList<ItemVencido> r;
  while (q.next())
    r << ItemVencido{q.value(7).toInt(), q.value(3).toString(), q.value(17).toString(),
                     q.value(4).toDouble(), q.value(16).toDouble()};
  return r;
}

// The best value of an item's proposals, as the proposals list computes its percentages: the
// lowest (or, for a discount, the highest) among those with a value up to "Fora do Limite".
double melhorValor(const QList<Proposta>& lista, int tipoCotacao) {
  // Example: values 100, 90, 0 and 120, all with situations up to kForaDoLimite. The 0 is skipped,
  // so tipoCotacao 1 gives 90 and tipoCotacao 2 gives 120. With nothing eligible the result stays
  // 0.
  double melhor = 0;
  bool achou = false;
  for (const Proposta& p : lista) {
    const double v = p.valor.toDouble();
    // Situations ranked above kForaDoLimite and non-positive values never compete for the best
    // value.
    if (p.situacao > SituacaoProposta::kForaDoLimite || v <= 0) continue;
    if (!achou || (tipoCotacao > 1 ? v > melhor : v < melhor)) melhor = v;
    achou = true;
  }
  return melhor;
}

// Formats the item quantity for the winners' table with Formats::number and an empty second
// argument.
QString quantidade(double q) { return Formats::number(q, QString()); }
}  // namespace

QString GeraAtaCliente(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  // Same reading as the standard edition; this edition formats money with moedaCliente, so values
  // below one print without their leading zero.
  const Leitura leitura(dm, codigoOrgao, codigoPregao);
  DocumentoTexto& d = *leitura.documento;
  const Pregao& p = leitura.pregao;
  const Orgao& orgao = leitura.orgao;
  const QStringList& equipe = leitura.equipe;
  const QList<Credenciado>& credenciados = leitura.credenciados;
  const QList<Item>& itens = leitura.itens;
  const int decimais = dm.config.DECIMAIS;
  Progresso progresso(dm);
  // Every table of this edition has its rows centred vertically.
  const auto centraliza = [](Tabela& t) {
    // Applied after each table is filled, so every row created by tabela, including blank ones, is
    // centred vertically.
    for (int l = 1; l <= t.linhas(); ++l) t.centroVerticalLinha(l);
  };
  const auto trecho = [&](bool negrito, const QString& texto) {
    // Leaves the bold setting as given, so the next plain text must reset it; this is why the
    // calls alternate between true and false.
    d.negrito(negrito);
    d.texto(texto);
  };

  // Header.
  progresso.passo(QStringLiteral("Montando o cabeçalho..."));
  // Fixed header lines at size 10, bold and centred, followed by the process and pregão numbers
  // joined directly after "N.º".
  d.tamanho(10);
  d.paragrafo(2);
  d.negrito(true);
  d.alinhamento(Alinhamento::Centro);
  d.texto(QStringLiteral("ATA DA SESSÃO DA COMISSÃO PERMANENTE DE LICITAÇÃO DO"));
  d.paragrafo();
  d.texto(QStringLiteral("KORVANDIA - TELUM/QD-TV PARA ABERTURA DOS ENVELOPES E"));
  d.paragrafo();
  d.texto(QStringLiteral("JULGAMENTO DAS PROPOSTAS REFERENTES AO EDITAL/PREGÃO, PUBLICADO EM"));
  d.paragrafo();
  d.texto(QStringLiteral("JORNAL DE GRANDE CIRCULAÇÃO."));
  d.paragrafo(2);
  d.texto(QStringLiteral("PROCESSO N.º") + p.processo);
  d.paragrafo();
  d.texto(QStringLiteral("PREGÃO N.º") + p.numero);
  d.paragrafo(2);
  d.alinhamento(Alinhamento::Justificado);
  d.texto(QStringLiteral("Objeto: ") + p.objeto);
  d.paragrafo(2);

  // Opening, with the date and the time spelled out.
  if (p.data.isValid()) {
    // Day 1 reads "Ao primeiro dia"; any other day reads "Aos", the digits and NumeroExtenso in
    // parentheses, then "dias".
    if (p.data.day() == 1) {
      trecho(false, QStringLiteral("Ao "));
      trecho(true, QStringLiteral("primeiro"));
      trecho(false, QStringLiteral(" dia do mês de "));
    } else {
      trecho(false, QStringLiteral("Aos "));
      trecho(true, QString::number(p.data.day()) + QStringLiteral(" (") +
                       NumeroExtenso(p.data.day()) + QLatin1Char(')'));
      trecho(false, QStringLiteral(" dias do mês de "));
    }
    trecho(true, NomeMes(p.data.month()));
    trecho(false, QStringLiteral(" do ano de  "));
    trecho(true, QString::number(p.data.year()) + QStringLiteral(" (") +
                     NumeroExtenso(p.data.year()) + QLatin1Char(')'));
  } else {
    // With an invalid date only the year phrase is written, without day, month or year.
    trecho(false, QStringLiteral(" do ano de  "));
  }
  trecho(false, QStringLiteral(" às "));
  // Example: 14:30 gives "14:30 (" then NumeroExtenso(14), " horas e ", NumeroExtenso(30), "
  // minutos)"; at 14:00 the minutes part is left out.
  if (p.hora.isValid()) {
    QString hora = hhnn(p.hora) + QStringLiteral(" (") + NumeroExtenso(p.hora.hour()) +
                   QStringLiteral(" horas");
    if (p.hora.minute() >= 1)
      hora += QStringLiteral(" e ") + NumeroExtenso(p.hora.minute()) + QStringLiteral(" minutos");
    trecho(true, hora + QLatin1Char(')'));
  }
  // The address pieces come from the órgão row; when that row is missing they print as empty
  // pieces between the commas.
  trecho(false, QStringLiteral(", na ") + p.local + QStringLiteral(", ") + orgao.endereco +
                    QStringLiteral(", ") + orgao.bairro + QStringLiteral(", ") + orgao.cidade +
                    QStringLiteral(", ") + orgao.uf + QStringLiteral(", "));
  trecho(false,
         QStringLiteral("reuniram-se o(a) Pregoeiro(a) ") + p.pregoeiro.toUpper() +
             QStringLiteral(" e a Comissão de Licitação Composta por: ") +
             listaComVirgula(equipe).toUpper() +
             QStringLiteral(" designados conforme Portaria <DATA_PORTARIA>, do Presidente do "
                            "Conselho Administrativo do Telum/QD-TV, para os atos de abertura e "
                            "julgamento das propostas referentes ao Pregão Presencial nº. ") +
             p.numero + QStringLiteral(", Processo Administrativo nº ") + p.processo +
             QStringLiteral(", edital publicado no dia ") +
             (p.publicacao.isValid() ? DataPorExtenso(p.publicacao)
                                     : QStringLiteral("<DATA_PUBLICACAO>")) +
             QStringLiteral(" em jornal de grande circulação, ") + p.jornal +
             QStringLiteral(" (Anexo cópia ao processo), para os procedimentos inerentes a Sessão "
                            "do Pregão em epígrafe que tem por finalidade a "));
  trecho(true, p.objeto);
  trecho(false,
         QStringLiteral(", conforme Edital do Pregão N.º") + p.numero +
             QStringLiteral(" e seus anexos. A sessão foi declarada aberta pelo Pregoeiro (a) que, "
                            "em voz audível, descreveu sucintamente os procedimentos a serem "
                            "obedecidos, e que, na condução dos trabalhos, seguiria as regras do "
                            "Edital/Pregão nº ") +
             p.numero +
             QStringLiteral(", seus anexos, as normas do Regulamento de Licitações e Contratos do ") +
             orgao.nome + QStringLiteral(" e demais Legislações pertinentes."));
  d.paragrafo();
  d.texto(QStringLiteral(
      "Apresentaram-se para o credenciamento objetivando à participação no procedimento, os "
      "interessados e respectivos representantes legais, como segue:"));
  d.paragrafo();

  // Credentialing.
  progresso.passo(QStringLiteral("Fornecedores Credenciados..."));
  d.tamanho(10);
  {
    // Four framed heading columns here, adding the credential document, where the standard table
    // has three unframed ones.
    Tabela& t = d.tabela(int(credenciados.size()) + 1, 4);
    larguras(t, {120, 100, 120, 100});
    titulos(t,
            {QStringLiteral("Proponente"), QStringLiteral("CNPJ"), QStringLiteral("Representante"),
             QStringLiteral("Doc. Identificação")},
            true);
    for (int i = 0; i < credenciados.size(); ++i) {
      const Credenciado& c = credenciados[i];
      linha(t, i + 2, {c.razaoSocial, c.cnpj, representante(c), c.documento}, {});
      progresso.detalhe(c.razaoSocial, QStringLiteral("Fornecedor: "), i + 1,
                        int(credenciados.size()));
    }
    centraliza(t);
  }
  d.paragrafo();

  // Written proposals.
  progresso.passo(QStringLiteral("Propostas Apresentadas..."));
  // Justified text from here on, with bold reset after the credentialing table.
  d.alinhamento(Alinhamento::Justificado);
  d.tamanho(10);
  d.negrito(false);
  d.texto(QStringLiteral(
      "Em seguida o Pregoeiro (a) solicitou os envelopes contendo as propostas, cujos lacres "
      "foram rubricados pelo (a) Pregoeiro (a), CPL e licitantes presentes. Após a respectiva "
      "análise, tiveram os seus valores anunciados, a todos os presentes, resultando nas "
      "seguintes propostas escritas em ordem crescente:"));
  d.paragrafo(2);
  const auto cabecalhoItem = [&](const Item& item) {
    // Unlike the standard edition, each item header is set at size 10 in bold and bold is turned
    // off again afterwards.
    d.tamanho(10);
    d.negrito(true);
    d.texto(QStringLiteral("Item: ") + item3(item.codigo) + QLatin1Char(' ') + item.nomeBasico);
    d.paragrafo();
    d.negrito(false);
  };
  {
    const QHash<int, QList<Proposta>> propostas = lePropostas(dm, codigoOrgao, codigoPregao);
    porItem(itens, progresso, [&](const Item& item) {
      cabecalhoItem(item);
      const QList<Proposta> lista = propostas.value(item.codigo);
      // Computed once per item from the whole list before the rows are written, so every
      // percentage refers to the same best value.
      const double melhor = melhorValor(lista, item.tipoCotacao);
      // A table is created even without proposals; it then holds only the heading row.
      Tabela& t = d.tabela(int(lista.size()) + 1, 4);
      larguras(t, {180, 70, 100, 90});
      titulos(t,
              {QStringLiteral("Proponente"), QStringLiteral("Proposta"), QStringLiteral("Situação"),
               QStringLiteral("Percentual")},
              true);
      for (int i = 0; i < lista.size(); ++i) {
        const Proposta& pr = lista[i];
        const double v = pr.valor.toDouble();
        // Only situations up to kAcimaDoMaximo with a positive value get a variation; any other
        // gets 0, which prints as an empty cell.
        const double variacao = pr.situacao <= SituacaoProposta::kAcimaDoMaximo && v > 0
                                    ? CalculaVariacao(item.tipoCotacao, v, melhor)
                                    : 0;
        linha(t, i + 2,
              {pr.razaoSocial, moedaCliente(v, decimais), SituacaoProposta::nome(pr.situacao),
               variacao > 0 ? moedaCliente(variacao, 2) : QString()},
              {Alinhamento::Esquerda, Alinhamento::Direita, Alinhamento::Esquerda,
               Alinhamento::Direita});
        progresso.detalhe(pr.razaoSocial, QStringLiteral("Proposta: "), i + 1, int(lista.size()));
      }
      centraliza(t);
      d.paragrafo();
    });
  }
  d.alinhamento(Alinhamento::Justificado);
  d.tamanho(10);
  // Fixed note explaining the disqualification label, written once after all the items.
  trecho(true, QStringLiteral("Desclassificado: "));
  trecho(false, QStringLiteral("Fora do limite estabelecido no inciso II, art.20 do Regulamento de "
                               "Licitações e Contratos do ") +
                    orgao.nome + QStringLiteral(", Resolução nº 1/2006"));
  d.paragrafo(3);
  d.texto(QStringLiteral(
      "Dando continuidade ao certame, foi solicitado às licitantes classificadas, conforme "
      "critérios estabelecidos no Edital e no Regulamento de Licitações e Contratos do Telum, para "
      "apresentarem seus lances. Após rodadas de lances e negociação direta com a(s) licitante(s) "
      "de melhor(s) oferta(s), obteve-se o(s) seguinte(s) resultado(s):"));
  d.paragrafo();

  // Bids.
  progresso.passo(QStringLiteral("Lances Apresentados..."));
  {
    const QHash<int, QList<Lance>> lances = leLances(dm, codigoOrgao, codigoPregao);
    porItem(itens, progresso, [&](const Item& item) {
      cabecalhoItem(item);
      const QList<Lance> lista = lances.value(item.codigo);
      // Without bids the table keeps one empty row under its heading.
      Tabela& t = d.tabela(lista.isEmpty() ? 2 : linhasDeLances(lista), 3);
      larguras(t, {200, 110, 130});
      titulos(t, {QStringLiteral("Proponente"), QStringLiteral("Lance"), QStringLiteral("Situação")},
              true);
      // preencheLances writes nothing for an empty list, so this framed blank row 2 is the table's
      // only body.
      if (lista.isEmpty())
        linha(t, 2, {QString(), QString(), QString()}, {});
      preencheLances(
          t, lista, 3,
          [&](int l, const Lance& b) {
            // Three columns with no observation; all of them are framed on the round title rows.
            linha(t, l, {b.razaoSocial, moedaCliente(b.valor, decimais), b.situacao},
                  {Alinhamento::Esquerda, Alinhamento::Direita});
          },
          progresso);
      centraliza(t);
      d.paragrafo(2);
    });
  }

  // Winners.
  progresso.passo(QStringLiteral("Considerações Finais..."));
  d.tamanho(10);
  d.negrito(false);
  d.paragrafo();
  // Read once; the names are listed in the habilitação paragraph and each winner then gets its own
  // table.
  const QList<Vencedor> vencedores = leVencedores(dm, codigoOrgao, codigoPregao);
  QStringList nomes;
  for (const Vencedor& v : vencedores) nomes << v.razaoSocial;
  // Shown before the winner tables are written, so the window reports "Encerramento..." while they
  // are written.
  progresso.passo(QStringLiteral("Encerramento..."));
  d.alinhamento(Alinhamento::Justificado);
  d.texto(QStringLiteral("Em seguida foi solicitada a documentação de habilitação da(s) "
                         "empresa(s) licitante(s) classificada(s) com o melhor preço por item: ") +
          listaComVirgula(nomes) +
          QStringLiteral(". Encerrada a fase de análise de documentos de habilitação e estando "
                         "toda documentação da(s) empresa(s) classificada(s) em conformidade com "
                         "as exigências do Edital Pregão nº ") +
          p.numero + QStringLiteral(" e do Regulamento de Licitações e Contratos do ") +
          orgao.nome +
          QStringLiteral(", foram declaradas pela CPL vencedoras do certame conforme segue:"));
  // Runs one leItensVencidos query per winner, after writing that winner's name in bold.
  for (const Vencedor& v : vencedores) {
    d.paragrafo();
    d.alinhamento(Alinhamento::Esquerda);
    d.tamanho(10);
    d.negrito(true);
    d.texto(v.razaoSocial);
    const QList<ItemVencido> vencidos = leItensVencidos(dm, codigoOrgao, codigoPregao, v.codigo);
    // Heading, one row per awarded item, and a final TOTAL row.
    Tabela& t = d.tabela(int(vencidos.size()) + 2, 6);
    larguras(t, {40, 140, 40, 100, 60, 60});
    titulos(t,
            {QStringLiteral("Item"), QStringLiteral("Especificação/Bem"), QStringLiteral("Qtd"),
             QStringLiteral("Marca"), QStringLiteral("Unitário (R$)"),
             QStringLiteral("Valor Total (R$)")},
            true);
    const QList<Alinhamento> direitaNumeros = {Alinhamento::Esquerda, Alinhamento::Esquerda,
                                               Alinhamento::Direita,  Alinhamento::Esquerda,
                                               Alinhamento::Direita,  Alinhamento::Direita};
    for (int i = 0; i < vencidos.size(); ++i) {
      const ItemVencido& iv = vencidos[i];
      // Item rows are set explicitly to not bold, so they do not depend on the bold that was on
      // for the winner's name.
      t.negritoLinha(i + 2, false);
      linha(t, i + 2,
            {QString::number(iv.codigo), iv.nomeBasico, quantidade(iv.quantidade), iv.marca,
             moedaCliente(iv.valor, decimais), moedaCliente(iv.valor * iv.quantidade, decimais)},
            direitaNumeros);
    }
    // The TOTAL row index: with 3 items, rows 2–4 hold the items and row 5 the total.
    const int total = int(vencidos.size()) + 2;
    t.negritoLinha(total, true);
    // The printed total is the SQL sum from leVencedores, not a sum of the cells above; the
    // "TOTAL:" label sits in the fifth column.
    linha(t, total,
          {QString(), QString(), QString(), QString(), QStringLiteral("TOTAL:"),
           moedaCliente(v.total, decimais)},
          {Alinhamento::Esquerda, Alinhamento::Esquerda, Alinhamento::Esquerda,
           Alinhamento::Esquerda, Alinhamento::Esquerda, Alinhamento::Direita});
    centraliza(t);
  }

  // Closing.
  d.negrito(false);
  d.alinhamento(Alinhamento::Justificado);
  // Fixed closing paragraph, justified and not bold.
  d.texto(QStringLiteral(
      "E nada mais havendo a ser consignado, foi encerrado este ato formal de procedimento "
      "licitatório. Eu, <RESPONSAVEL_ATA>, <RESPONSAVEL_CARGO>, lavrei a presente ata, que segue "
      "devidamente assinada"));
  d.paragrafo(3);

  // Signatures, without lines.
  d.alinhamento(Alinhamento::Centro);
  d.tamanho(10);
  d.negrito(false);
  d.paragrafo(2);
  // Centred signatures without underscore lines; the caption under the pregoeiro is always
  // "Pregoeiro", whatever the value of sexo.
  d.texto(p.pregoeiro);
  d.paragrafo();
  d.texto(QStringLiteral("Pregoeiro"));
  d.paragrafo(2);
  for (int i = 0; i < equipe.size(); ++i) {
    d.paragrafo();
    d.texto(equipe[i]);
    d.paragrafo();
    d.texto(QStringLiteral("Membro da Equipe de Apoio"));
    d.paragrafo(2);
    progresso.detalhe(equipe[i], QStringLiteral("Equipe: "), i + 1, int(equipe.size()));
  }
  // Each supplier signs with its representative's name below the company name, in the credential
  // order.
  for (int i = 0; i < credenciados.size(); ++i) {
    d.paragrafo();
    d.texto(credenciados[i].razaoSocial);
    d.paragrafo();
    d.texto(credenciados[i].representante);
    d.paragrafo(2);
    progresso.detalhe(credenciados[i].razaoSocial, QStringLiteral("Fornecedores: "), i + 1,
                      int(credenciados.size()));
  }

  progresso.passo(QStringLiteral("Pronto!!!"));
  // Returns the saved path without the completion message the standard edition shows.
  return gravaEAbre(dm, d, p, codigoPregao);
}

}  // namespace AtaPregao
