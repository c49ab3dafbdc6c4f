/*
 * Keeps the minutes texts in the one row of table ATA, builds the standard wording, splits model
 * files into sections, reads a pregão's data and puts that data in place of the tags. The
 * colunas() table pairs each ATA column with a TextosAta member, so LeTextos, GravaTextos and the
 * TextosAta overload of SubstituiTags all walk the same seven texts in the same order. Both
 * LeTextos and GravaTextos go through abreAta, which drops any unposted edit of cdsAta and rereads
 * it first. LeDadosAta gathers the values, and SubstituiTags swaps each entry of Tags() for the
 * value at the same index of its own list.
 */
#include "pregao/AtaAssistente.h"

#include <QFile>
#include <QStringDecoder>
#include <functional>

#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/Formats.h"
#include "pregao/AtaTextos.h"
#include "pregao/CamposItens.h"
#include "sessao/Propostas.h"
#include "sessao/SituacaoLance.h"

namespace AtaAssistente {

namespace {
// Key column of the ATA row; the row sought and created carries the value 1.
const QString kCodigo = QStringLiteral("CODIGOATA");

// Pairs an ATA column name (Latin-1, converted where used) with the TextosAta member that holds
// its text.
struct Coluna {
  const char* nome;
  QString TextosAta::*texto;
};
// A text missing here is never read, written or tag-substituted, even though TextosAta has a
// member for it.
const QList<Coluna>& colunas() {
  static const QList<Coluna> c = {{"TITULO", &TextosAta::titulo},
                                  {"INTRODUCAO", &TextosAta::introducao},
                                  {"CREDENCIAMENTO", &TextosAta::credenciamento},
                                  {"PROPOSTAS", &TextosAta::propostas},
                                  {"LANCES", &TextosAta::lances},
                                  {"SUMARIO", &TextosAta::sumario},
                                  {"ENCERRAMENTO", &TextosAta::encerramento}};
  return c;
}

// The data set of ATA opened afresh on its one row.
RecordSet& abreAta(TmodVESTRA& dm) {
  // Cancelling first means a pending edit is dropped rather than carried into the refresh or the
  // caller's edit/append.
  RecordSet& ata = dm.cds(QStringLiteral("cdsAta"));
  if (ata.isEditing()) ata.cancel();
  if (ata.isOpen())
    ata.refresh();
  else
    ata.open();
  // When no row has CODIGOATA 1, the first row is used whatever its code; an empty table stays
  // empty and callers check isEmpty.
  if (!ata.locate({kCodigo}, {1})) ata.first();
  return ata;
}

// The forms of the auctioneer's sex: article, form of address.
QString artigo(const QString& sexo) {
  // Case-sensitive exact match, so "m" or an empty sex falls through to the two-form "o(a)".
  if (sexo == QLatin1String("M")) return QStringLiteral("o");
  if (sexo == QLatin1String("F")) return QStringLiteral("a");
  return QStringLiteral("o(a)");
}

// Same choice as artigo, giving the form of address, with "Senhor(a)" for any sex other than "M"
// or "F".
QString tratamento(const QString& sexo) {
  if (sexo == QLatin1String("M")) return QStringLiteral("Senhor");
  if (sexo == QLatin1String("F")) return QStringLiteral("Senhora");
  return QStringLiteral("Senhor(a)");
}

// The fallback is "O/A", whereas TextosPadroes upper-cases artigo and so writes "O(A)" for the
// same sex.
QString artigoMaiusculo(const QString& sexo) {
  if (sexo == QLatin1String("M")) return QStringLiteral("O");
  if (sexo == QLatin1String("F")) return QStringLiteral("A");
  return QStringLiteral("O/A");
}

// Lines of a memo as it holds them.
QString linhas(const QStringList& l) { return l.join(QLatin1Char('\n')); }

// The inner joins leave out proposals whose item or supplier row is absent; the left join keeps
// those with no representative, with NOMEREPRESENTANTE null. The parameters have no P_ prefix,
// matching the names comSituacao binds.
const QString kSqlPropostas = QStringLiteral(
    "SELECT\n"
    "  PREGAOPROPOSTA.*,\n"
    "  FORNECEDOR.RAZAOSOCIAL,\n"
    "  FORNECEDOR.NOMEFANTASIA,\n"
    "  FORNECEDOR.MEEPP,\n"
    "  FORNECEDOR.IE,  \n"
    "  FORNECEDOR.UF,\n"
    "  FORNECEDOR.CNPJCPF,\n"
    "  FORNECEDOR.NRCERTIFREGULARINSS,\n"
    "  FORNECEDOR.DTCERTIFREGULARINSS,\n"
    "  FORNECEDOR.DTVALCERTIFREGULARINSS,\n"
    "  FORNECEDOR.NRCERTIFREGULARFGTS,\n"
    "  FORNECEDOR.DTEMISCERTIFREGULARFGTS,\n"
    "  FORNECEDOR.DTVALCERTIFREGULARFGTS,\n"
    "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
    "  PREGAOITEM.NOMEBASICO\n"
    "FROM\n"
    "  PREGAOPROPOSTA\n"
    "  INNER JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOPROPOSTA.CODIGOORGAO\n"
    "                       AND PREGAOITEM.CODIGOPREGAO = PREGAOPROPOSTA.CODIGOPREGAO\n"
    "                       AND PREGAOITEM.CODIGOITEM = PREGAOPROPOSTA.CODIGOITEM\n"
    "  INNER JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
    "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
    "PREGAOPROPOSTA.CODIGOREPRESENTANTE\n"
    "WHERE\n"
    "      PREGAOPROPOSTA.CODIGOORGAO  = :CODIGOORGAO\n"
    "  AND PREGAOPROPOSTA.CODIGOPREGAO = :CODIGOPREGAO\n"
    "ORDER BY\n"
    "  PREGAOPROPOSTA.CODIGOITEM,\n"
    "  PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
    "  PREGAOPROPOSTA.VALORPROPOSTA");

// Same joins as kSqlPropostas, applied to bids, ordered so each item's rounds come in time order.
const QString kSqlLances = QStringLiteral(
    "SELECT\n"
    "  PREGAOLANCE.*,\n"
    "  FORNECEDOR.NOMEFANTASIA,\n"
    "  FORNECEDOR.RAZAOSOCIAL,\n"
    "  FORNECEDOR.MEEPP,\n"
    "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
    "  PREGAOITEM.NOMEBASICO\n"
    "FROM\n"
    "  PREGAOLANCE\n"
    "  INNER JOIN PREGAOITEM ON PREGAOITEM.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
    "                       AND PREGAOITEM.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
    "                       AND PREGAOITEM.CODIGOITEM = PREGAOLANCE.CODIGOITEM\n"
    "  INNER JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
    "  LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CODIGOREPRESENTANTE = "
    "PREGAOLANCE.CODIGOREPRESENTANTE\n"
    "WHERE\n"
    "      PREGAOLANCE.CODIGOORGAO  = :CODIGOORGAO\n"
    "  AND PREGAOLANCE.CODIGOPREGAO = :CODIGOPREGAO\n"
    "ORDER BY\n"
    "  PREGAOLANCE.CODIGOITEM,\n"
    "  PREGAOLANCE.CODIGORODADA,\n"
    "  PREGAOLANCE.DATALANCE,\n"
    "  PREGAOLANCE.HORALANCE");

// The rows of the pregão with their situation's name as NOMESITUACAO.
RelatoriosDados::Linhas comSituacao(Database& db, const QString& sql, int orgao, int pregao,
                                    const std::function<QString(const QVariantMap&)>& nome) {
  // The binding names must match the :CODIGOORGAO and :CODIGOPREGAO placeholders of kSqlPropostas
  // and kSqlLances.
  RelatoriosDados::Linhas r = RelatoriosDados::leLinhas(
      db, sql, {{QStringLiteral("CODIGOORGAO"), orgao}, {QStringLiteral("CODIGOPREGAO"), pregao}});
  // Inserting replaces any NOMESITUACAO column the query already returned.
  for (QVariantMap& linha : r) linha.insert(QStringLiteral("NOMESITUACAO"), nome(linha));
  return r;
}

// Becomes the value of <%UMAEMPRESA%> only when at most one supplier is credentialed.
const QString kUmaEmpresa = QStringLiteral(
    "Apesar de regularmente ser publicado o aviso do pregão em conformidade com a lei, "
    "compareceu apenas uma empresa interessada no objeto da licitação.");

}  // namespace

TextosAta LeTextos(TmodVESTRA& dm) {
  RecordSet& ata = abreAta(dm);
  TextosAta t;
  // With no row the default TextosAta is returned, all seven texts empty.
  if (ata.isEmpty()) return t;
  for (const Coluna& c : colunas()) {
    const QString campo = QString::fromLatin1(c.nome);
    // A column absent from the data set leaves its text empty instead of failing.
    if (ata.findField(campo)) t.*c.texto = ata.value(campo).toString();
  }
  return t;
}

void GravaTextos(TmodVESTRA& dm, const TextosAta& textos) {
  RecordSet& ata = abreAta(dm);
  // An empty table gets a new row keyed CODIGOATA 1, the key abreAta looks for next time.
  if (ata.isEmpty()) {
    ata.append();
    ata.setValueUnchecked(kCodigo, 1);
  } else {
    ata.edit();
  }
  // On any failure the data set is taken out of edit or insert mode before the exception goes on,
  // so the next abreAta starts clean.
  try {
    for (const Coluna& c : colunas()) ata.setValue(QString::fromLatin1(c.nome), textos.*c.texto);
    ata.post();
  } catch (...) {
    if (ata.isEditing()) ata.cancel();
    throw;
  }
}

// Upper-casing makes the match case-insensitive, and any name containing the substring counts.
bool OrgaoTelum(const QString& nomeOrgao) {
  return nomeOrgao.toUpper().contains(QStringLiteral("TELUM"));
}

// The title is never set. Tags such as <%NOMEPREGOEIRO%> stay in the texts for SubstituiTags. For
// sex "F", a is "a", t is "Senhora" and A is "A", so the introduction reads "reuniram-se a
// pregoeira Senhora <%NOMEPREGOEIRO%>".
TextosAta TextosPadroes(const QString& sexo, bool telum) {
  const QString a = artigo(sexo);
  const QString t = tratamento(sexo);
  const QString A = a.toUpper();
  TextosAta r;
  r.introducao = QStringLiteral("<%DATAHORAEXTENSO%>, no(a) <%LOCAL%>, reuniram-se ") + a +
                 QStringLiteral(" pregoeir") + a + QStringLiteral(" ") + t + QStringLiteral(" ") +
                 QStringLiteral("<%NOMEPREGOEIRO%> e equipe de apoio: <%EQUIPEAPOIO%>, designados "
                                "conforme ") +
                 QStringLiteral("documentos  constantes do referido processo:");

  // The conditional binds looser than +, so the sentence about the date of the law is appended
  // only in the non-TELUM branch.
  const QString responsabilidade =
      telum ? QStringLiteral("responsabilidade ao participarem do Pregão sob regime do "
                             "Regulamento de Licitações e Contratos do TELUM.")
            : QStringLiteral("responsabilidade ao participarem do Pregão. Leu o art. 7º da Lei "
                             "nº 10.520, de 17 de ") +
                  QStringLiteral("julho de 2002. ");
  // Joined with line breaks: the opening paragraph, two empty lines, then the credentialing
  // sentence.
  r.credenciamento = linhas(
      {QStringLiteral("A sessão foi declarada aberta pel") + a + QStringLiteral(" pregoeir") + a +
           QStringLiteral(" que, em voz audível, descreveu ") +
           QStringLiteral("sucintamente os procedimentos a serem obedecidos, bem como alertou os "
                          "presentes da ") +
           responsabilidade,
       QString(), QString(),
       QStringLiteral("Apresentaram-se para o credenciamento objetivando à participação no "
                      "procedimento, os interessados e respectivos representantes legais, como "
                      "segue: ")});

  // As with responsabilidade, each long concatenation belongs wholly to its own branch of the
  // conditional.
  const QString propostas =
      telum ? QStringLiteral("Logo após a assinatura do relatório de credenciamento, ") + a +
                  QStringLiteral(" pregoeir") + a +
                  QStringLiteral(" solicitou dos interessados, a entrega dos envelopes ") +
                  QStringLiteral("contendo as propostas comerciais e a documentação de "
                                 "habilitação. De imediato ") +
                  QStringLiteral("procedeu-se a abertura dos envelopes contendo as propostas "
                                 "comerciais, e ") +
                  QStringLiteral("proclamou os seus valores, e em conjunto com a CPL verificou a "
                                 "conformidade") +
                  QStringLiteral(" ") +
                  QStringLiteral("destas com os requisitos estabelecidos no instrumento "
                                 "convocatório, cujo ") +
                  QStringLiteral("resultado foi o seguinte:")
            : QStringLiteral("Logo após a assinatura do relatório de credenciamento, ") + a +
                  QStringLiteral(" pregoeir") + a + QStringLiteral(" solicitou dos ") +
                  QStringLiteral("interessados, ou de seus representantes legais, a apresentação "
                                 "de declaração dando ") +
                  QStringLiteral("ciência de pleno cumprimento dos requisitos de habilitação, e a "
                                 "entrega dos envelopes ") +
                  QStringLiteral("contendo as propostas comerciais e a documentação de "
                                 "habilitação.");
  // The chosen paragraph, two empty lines, then the opening of the envelopes, the same for both
  // bodies.
  r.propostas = linhas(
      {propostas, QString(), QString(),
       QStringLiteral("De imediato procedeu-se a abertura dos envelopes contendo as propostas "
                      "comerciais, que foram rubricadas pelo Pregoeiro que proclamou os seus "
                      "valores, e em conjunto com a equipe de apoio verificou a conformidade "
                      "destas com os  requisitos estabelecidos no instrumento convocatório, cujo "
                      "resultado foi o seguinte:")});

  r.lances = QStringLiteral("Ato contínuo, ") + a + QStringLiteral(" pregoeir") + a +
             QStringLiteral(" convidou, os autores das propostas escritas classificadas para a ") +
             QStringLiteral("fase de lances, a apresentarem novas ofertas em valores distintos e "
                            "decrescentes, iniciando ") +
             QStringLiteral("com aquele que apresentou a proposta escrita de maior valor, que "
                            "após rodadas de lances e ") +
             QStringLiteral("negociação com o proponente de melhor classificação, apresentou o "
                            "seguinte resultado: ");

  r.sumario = QStringLiteral(
      "Os documentos de habilitacao examinados e as propostas dos credenciados foram rubricados "
      "pelos Pregoeiro e membros da equipe da apoio e colocados à disposição dos licitantes "
      "para exame e rúbrica.");

  // Only the TELUM closing holds <%EMPRESA_VENCEDOR%>; both hold <%NUMERO_PREGAO%>.
  if (telum)
    r.encerramento =
        A + QStringLiteral(" pregoeir") + a + QStringLiteral(", com o auxílio ") +
        QStringLiteral("de membros da CPL, analisou a documentação da proponente que "
                       "apresentou ") +
        QStringLiteral("a melhor oferta e estando esta em conformidade com o instrumento "
                       "convocatório ") +
        QStringLiteral("DECLARA <%EMPRESA_VENCEDOR%> VENCEDORA(S) DO CERTAME. As propostas ") +
        QStringLiteral("e a documentação da proponente vencedora foram colocadas à disposição "
                       "para ") +
        QStringLiteral("vistas e rubrica. Não houve manifestação imediata e motivada de intenção "
                       "de ") +
        QStringLiteral("recurso e ") + a + QStringLiteral(" pregoeir") + a +
        QStringLiteral(" adjudicou o objeto à proponente vencedora. ") +
        QStringLiteral("A presente ata é o fiel registro da sessão pública do Pregão, na forma "
                       "presencial, ") +
        QStringLiteral("nº <%NUMERO_PREGAO%>, que depois de lida e achada conforme é assinada ") +
        QStringLiteral("pel") + a + QStringLiteral(" pregoeir") + a +
        QStringLiteral(", equipe de apoio e proponentes.");
  else
    r.encerramento =
        A + QStringLiteral(" pregoeir") + a +
        QStringLiteral(", com o auxílio da equipe de apoio, analisou a documentação da "
                       "proponente ") +
        QStringLiteral("que apresentou a melhor oferta e estando esta em conformidade com o "
                       "instrumento ") +
        QStringLiteral("convocatório, a declarou vencedora do certame.As propostas e a "
                       "documentação da ") +
        QStringLiteral("proponente vencedora foram colocadas à disposição para vistas e "
                       "rubrica. ") +
        QStringLiteral("Não houve manifestação imediata e motivada de intenção de recurso e o "
                       "Pregoeir") +
        a + QStringLiteral(" ") +
        QStringLiteral("adjudicou o objeto à proponente vencedora.A presente ata é o fiel "
                       "registro da ") +
        QStringLiteral("sessão pública do Pregão, na forma presencial, nº <%NUMERO_PREGAO%> , "
                       "que depois de lida e ") +
        QStringLiteral("achada conforme é assinada pelo Pregoeir") + a +
        QStringLiteral(", equipe de apoio e proponentes.");
  return r;
}

QStringList LeModelo(const QString& caminho) {
  QFile arquivo(caminho);
  // A file that cannot be opened is refused with the path and the device's error text.
  if (!arquivo.open(QIODevice::ReadOnly))
    throw Refusal(QStringLiteral("Não foi possível ler o arquivo de modelo \"%1\": %2")
                      .arg(caminho, arquivo.errorString()));
  const QByteArray bytes = arquivo.readAll();
  // readAll can stop early on an error, so the device is checked before the bytes are trusted.
  if (arquivo.error() != QFileDevice::NoError)
    throw Refusal(QStringLiteral("Não foi possível ler o arquivo de modelo \"%1\": %2")
                      .arg(caminho, arquivo.errorString()));
  // Models written by older versions are Windows-1252; UTF-8 is taken when the bytes are.
  QStringDecoder utf8(QStringDecoder::Utf8);
  // A file that is not valid UTF-8 is decoded again as a whole in Windows-1252, or as Latin-1 when
  // this Qt build lacks that codec. A pure-ASCII file reads the same either way.
  QString texto = utf8.decode(bytes);
  if (utf8.hasError()) {
    QStringDecoder ansi("Windows-1252");
    texto = ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
  }
  // Pairs first, then lone CRs: the other order would turn each CRLF into two breaks and add empty
  // lines.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList l = texto.split(QLatin1Char('\n'));
  // Only one trailing empty entry is dropped: "a\n\n" gives ["a", ""], and an empty file gives an
  // empty list.
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();  // the file's last line break
  return l;
}

// Title and summary are left as they were. Example: lines "[INTRODUCAO]", "X", "[CREDENCIAMENTO]",
// "Y" give introducao "X", credenciamento "Y", and empty texts for the rest.
void ImportaModelo(const QStringList& linhasModelo, TextosAta& t) {
  int i = 0;
  const int n = static_cast<int>(linhasModelo.size());
  // Takes the lines up to the first one holding the next marker, leaving out those that hold
  // the section's own markers.
  auto secao = [&](const QStringList& proprios, const QString& proximo) {
    // i is shared by every call, so each section resumes at the line that stopped the one before,
    // which holds its own marker. Lines before "[INTRODUCAO]" fall into the introduction.
    QStringList out;
    for (; i < n; ++i) {
      const QString& l = linhasModelo.at(i);
      // Markers are found by contains, so a line with text around "[LANCES]" still ends the
      // section and is dropped. The closing section passes no marker and runs to the end. A
      // missing marker lets the section before it take all remaining lines, leaving the sections
      // after it empty.
      if (!proximo.isEmpty() && l.contains(proximo)) break;
      bool marcador = false;
      // Lines holding any of the section's own markers are dropped; in the closing section these
      // are "[ENCERRAMENTO]" and "[SUMARIO]".
      for (const QString& m : proprios) marcador = marcador || l.contains(m);
      if (!marcador) out << l;
    }
    return linhas(out);
  };
  t.introducao = secao({QStringLiteral("[INTRODUCAO]")}, QStringLiteral("[CREDENCIAMENTO]"));
  t.credenciamento = secao({QStringLiteral("[CREDENCIAMENTO]")}, QStringLiteral("[PROPOSTAS]"));
  t.propostas = secao({QStringLiteral("[PROPOSTAS]")}, QStringLiteral("[LANCES]"));
  t.lances = secao({QStringLiteral("[LANCES]")}, QStringLiteral("[SUMARIO]"));
  t.encerramento = secao({QStringLiteral("[ENCERRAMENTO]"), QStringLiteral("[SUMARIO]")}, QString());
}

DadosAta LeDadosAta(TmodVESTRA& dm, int orgao, int pregao) {
  Database& db = dm.db();
  const QVariantMap chave{{QStringLiteral("P_CODIGOORGAO"), orgao},
                          {QStringLiteral("P_CODIGOPREGAO"), pregao}};
  DadosAta d;
  // The sex comes from the logged-in user, not from the pregão's auctioneer.
  d.sexo = dm.login.sexo;
  const QVariantMap p = RelatoriosDados::pregao(db, orgao, pregao);
  d.dataPregao = p.value(QStringLiteral("DATAPREGAO")).toDate();
  d.local = p.value(QStringLiteral("LOCAL")).toString();
  d.pregoeiro = p.value(QStringLiteral("NOMEEQUIPEAPOIO")).toString();
  d.numeroPregao = p.value(QStringLiteral("NUMEROPREGAO")).toString();
  // Number of PREGAOFORNECEDOR rows for the pregão; above 1 SubstituiTags uses the plural forms.
  d.credenciados = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOFORNECEDOR\n"
                                            "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                            "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                             chave)
                       .toInt();
  // Ordered so rows with PREGOEIRO set in descending order come before the rest. The left join
  // keeps team links with no EQUIPEAPOIO row, whose columns read as null.
  d.equipe = RelatoriosDados::leLinhas(
      db,
      QStringLiteral("SELECT EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.CARGO,\n"
                     "  EQUIPEAPOIO.ATODESIGNACAO, EQUIPEAPOIO.DATAATODESIGNACAO\n"
                     "FROM PREGAOEQUIPEAPOIO\n"
                     "  LEFT JOIN EQUIPEAPOIO\n"
                     "    ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
                     "WHERE PREGAOEQUIPEAPOIO.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAOEQUIPEAPOIO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY EQUIPEAPOIO.PREGOEIRO DESC, EQUIPEAPOIO.NOMEEQUIPEAPOIO"),
      chave);
  d.vencedores = ListaVencedores(dm, orgao, pregao).nomes;
  return d;
}

RelatoriosDados::Linhas Itens(Database& db, int orgao, int pregao) {
  RelatoriosDados::Linhas itens = RelatoriosDados::leLinhas(
      db,
      QStringLiteral("SELECT CODIGOITEM, NOMEBASICO, SITUACAOITEM, TIPOCOTACAO\n"
                     "FROM PREGAOITEM\n"
                     "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY CODIGOITEM"),
      {{QStringLiteral("P_CODIGOORGAO"), orgao}, {QStringLiteral("P_CODIGOPREGAO"), pregao}});
  for (QVariantMap& r : itens) {
    r.insert(QStringLiteral("NOMESITUACAOITEM"),
             NomeSituacaoItem(r.value(QStringLiteral("SITUACAOITEM")).toString()));
    // A TIPOCOTACAO above 1 means discount; 0, 1 or a null (which toInt reads as 0) means lowest
    // price.
    r.insert(QStringLiteral("NOMETIPOCOTACAO"), r.value(QStringLiteral("TIPOCOTACAO")).toInt() > 1
                                                     ? QStringLiteral("Válido o Maior DESCONTO")
                                                     : QStringLiteral("Válido o Menor PREÇO"));
  }
  return itens;
}

RelatoriosDados::Linhas Propostas(Database& db, int orgao, int pregao) {
  return comSituacao(db, kSqlPropostas, orgao, pregao, [](const QVariantMap& p) {
    // The proposal situation is read as an integer, the bid situation below as a string.
    return SituacaoProposta::nome(p.value(QStringLiteral("SITUACAOPROPOSTA")).toInt());
  });
}

RelatoriosDados::Linhas Lances(Database& db, int orgao, int pregao) {
  return comSituacao(db, kSqlLances, orgao, pregao, [](const QVariantMap& l) {
    return SituacaoLance::nome(l.value(QStringLiteral("SITUACAOLANCE")).toString());
  });
}

QString DiaPorExtenso(const QDate& data) {
  // An invalid date leaves <%DATAHORAEXTENSO%> empty. Only the day is written; the day is never
  // formatted as a digit.
  if (!data.isValid()) return QString();
  if (data.day() == 1) return QStringLiteral("Ao primeiro dia");
  return QStringLiteral("Aos ") + NumeroExtenso(data.day()) + QStringLiteral(" dias");
}

// The order here must match the valores list of SubstituiTags entry by entry: inserting a tag
// without its value shifts every later replacement.
const QStringList& Tags() {
  static const QStringList t = {
      QStringLiteral("<%O_A%>"),           QStringLiteral("<%TRATA%>"),
      QStringLiteral("<%o_a%>"),           QStringLiteral("<%UMAEMPRESA%>"),
      QStringLiteral("<%OBSERVACAO%>"),    QStringLiteral("<%fezse_fizeram%>"),
      QStringLiteral("<%teve_tiveram%>"),  QStringLiteral("<%foi_foram%>"),
      QStringLiteral("<%s%>"),             QStringLiteral("<%l_is%>"),
      QStringLiteral("<%ao_aos%>"),        QStringLiteral("<%representacao%>"),
      QStringLiteral("<%DATAHORAEXTENSO%>"), QStringLiteral("<%LOCAL%>"),
      QStringLiteral("<%NOMEPREGOEIRO%>"), QStringLiteral("<%EQUIPEAPOIO%>"),
      QStringLiteral("<%NUMERO_PREGAO%>"), QStringLiteral("<%EMPRESA_VENCEDOR%>")};
  return t;
}

QString SubstituiTags(const QString& texto, const DadosAta& d) {
  // Zero credentialed counts as singular and also gets the one-company sentence.
  const bool plural = d.credenciados > 1;
  auto forma = [plural](const char* singular, const char* pl) {
    return QString::fromUtf8(plural ? pl : singular);
  };
  QString equipe;
  // Each member becomes "<name> credenciado p/ <act> de <date>," with Formats::date giving the
  // date. The trailing comma is chopped, and members are separated by a bare comma with no space.
  for (const QVariantMap& m : d.equipe)
    equipe += m.value(QStringLiteral("NOMEEQUIPEAPOIO")).toString() +
              QStringLiteral(" credenciado p/ ") +
              m.value(QStringLiteral("ATODESIGNACAO")).toString() + QStringLiteral(" de ") +
              Formats::date(m.value(QStringLiteral("DATAATODESIGNACAO")).toDate()) +
              QLatin1Char(',');
  if (equipe.endsWith(QLatin1Char(','))) equipe.chop(1);
  QString vencedor;
  // With no winners this gives "a empresa " followed by nothing, since value(0) of an empty list
  // is an empty string.
  if (d.vencedores.size() > 1)
    vencedor = QStringLiteral("as empresas ") + d.vencedores.join(QStringLiteral(", "));
  else
    vencedor = QStringLiteral("a empresa ") + d.vencedores.value(0);

  // <%OBSERVACAO%> and <%representacao%> always become empty. For two credentialed, <%s%> becomes
  // "s" and <%ao_aos%> becomes "aos".
  const QStringList valores = {artigoMaiusculo(d.sexo),
                               tratamento(d.sexo),
                               artigo(d.sexo),
                               plural ? QString() : kUmaEmpresa,
                               QString(),
                               forma("fez-se", "fizeram"),
                               forma("teve", "tiveram"),
                               forma("foi", "foram"),
                               forma("", "s"),
                               forma("l", "is"),
                               forma("ao", "aos"),
                               QString(),
                               DiaPorExtenso(d.dataPregao),
                               d.local,
                               d.pregoeiro,
                               equipe,
                               d.numeroPregao,
                               vencedor};
  QString r = texto;
  const QStringList& tags = Tags();
  // Case-sensitive, so <%O_A%> and <%o_a%> stay distinct. A value holding a later tag, such as a
  // place name containing "<%NOMEPREGOEIRO%>", is replaced in turn.
  for (int i = 0; i < tags.size(); ++i) r.replace(tags.at(i), valores.at(i), Qt::CaseSensitive);
  return r;
}

TextosAta SubstituiTags(const TextosAta& textos, const DadosAta& dados) {
  TextosAta r;
  // All seven texts, the title included, go through the same replacement.
  for (const Coluna& c : colunas()) r.*c.texto = SubstituiTags(textos.*c.texto, dados);
  return r;
}

}  // namespace AtaAssistente
