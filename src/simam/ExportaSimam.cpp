/*
 * Writes the SIM-AM text files of one procurement from the AMM_ tables that preparation filled.
 * exporta first clears the destination of every known file name. It then reads the procurement
 * row, and a missing row refuses the export. Each chosen file is written through escreve, which
 * queries one table by the four-part key and hands every row to a RegistrosSimam writer. Arquivo
 * turns those rows into records: it maps column names to positions once per query, shares that
 * index with each LinhaSimam, and writes the encoded records in blocks of about 64 KiB. The
 * procurement file itself is written last, from the row read at the start.
 */
#include "simam/ExportaSimam.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/ProgramDir.h"
#include "simam/CampoSimam.h"
#include "simam/RegistrosSimam.h"

namespace ExportaSimam {

namespace {
using Escritor = QStringList (*)(const LinhaSimam&, int);

// The twelve file names. arquivosAnteriores lists all of them, so each one is removed before an
// export whether or not it is written again.
const QString kLicitacao = QStringLiteral("ammLicitacao.txt");
const QString kParticipacao = QStringLiteral("ammParticipacaoEmLicitacao.txt");
const QString kMapa = QStringLiteral("ammMapaPrecosLicitacao.txt");
const QString kVencedor = QStringLiteral("ammVencedorLicitacao.txt");
const QString kParecer = QStringLiteral("ammParecerLicitacao.txt");
const QString kComposicao = QStringLiteral("ammComposicaoComissaoLicitacao.txt");
const QString kConvenio = QStringLiteral("ammLicitacaoXConvenio.txt");
const QString kReferencia = QStringLiteral("ammReferenciaPreco.txt");
const QString kCredenciado = QStringLiteral("ammCredenciadoEmLicitacao.txt");
const QString kComissao = QStringLiteral("ammComissaoLicitacao.txt");
const QString kCertificado = QStringLiteral("ammCertificadoRegularidade2007.txt");
const QString kFuncional = QStringLiteral("ammLicitacaoXFuncionalProgramatica.txt");

// The WHERE clause of the procurement key, qualified by the table so it names the same four
// columns in any table; its parameters come from parametros.
QString onde(const QString& tabela) {
  return QStringLiteral(
             "WHERE %1.IDPESSOA = :P_IDPESSOA AND %1.CDMODALIDADELICITACAO = "
             ":P_CDMODALIDADELICITACAO AND %1.NRANOLICITACAO = :P_NRANOLICITACAO AND "
             "%1.NRLICITACAO = :P_NRLICITACAO")
      .arg(tabela);
}

// idInteiro binds the identity as a whole number instead of text, and is used for AMM_PARECER; "
// 0042" binds 42, and text that is not a number binds 0 by toLongLong.
QVariantMap parametros(const ChaveSimam& c, bool idInteiro = false) {
  return {{QStringLiteral("P_IDPESSOA"),
           idInteiro ? QVariant(c.idPessoa.trimmed().toLongLong()) : QVariant(c.idPessoa)},
          {QStringLiteral("P_CDMODALIDADELICITACAO"), c.modalidade},
          {QStringLiteral("P_NRANOLICITACAO"), c.ano},
          {QStringLiteral("P_NRLICITACAO"), c.numero}};
}

// Writes one file, created afresh, with one record per row of the query.
class Arquivo {
 public:
  Arquivo(const QString& pasta, const QString& nome)
      : m_arquivo(QDir(pasta).filePath(nome)), m_nome(nome) {
    // Written in blocks of its own, so the file's buffer would only copy them once more.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
      throw Refusal(QStringLiteral("Não foi possível gravar o arquivo %1:\r%2")
                        .arg(m_arquivo.fileName(), m_arquivo.errorString()));
  }
  // A write shorter than the bytes given refuses the export, naming the file and its error.
  void grava(const QByteArray& bytes) {
    if (m_arquivo.write(bytes) != bytes.size()) falha();
  }
  // Every row of q becomes one record from escritor, which also gets the opening year. Column
  // names are upper-cased so the writers find them whatever case the driver reports.
  void registros(QSqlQuery& q, Escritor escritor, int ano, bool barraFinal = false) {
    // One index for the whole query, shared by every LinhaSimam; its per-call cache works because
    // each row asks for the same columns in the same order.
    auto indice = std::make_shared<LinhaSimam::Indice>();
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i) indice->insere(rec.fieldName(i).toUpper(), i);
    // Records gather in bloco and go to the file once it reaches 65536 bytes; the extra 4096
    // reserved leave room for the record that crosses that mark.
    constexpr qsizetype kBloco = 1 << 16;
    QByteArray bloco;
    bloco.reserve(kBloco + 4096);
    while (q.next()) {
      QVariantList valores;
      valores.reserve(n);
      for (int i = 0; i < n; ++i) valores << q.value(i);
      CampoSimam::acrescentaRegistro(bloco, escritor(LinhaSimam(indice, std::move(valores)), ano),
                                     barraFinal);
      if (bloco.size() >= kBloco) {
        grava(bloco);
        bloco.truncate(0);
      }
    }
    // The remainder, which is empty when there were no rows or the last record ended a block.
    grava(bloco);
  }
  // Flushing and closing are both checked, so an error in the last write still refuses the export.
  void fecha() {
    if (!m_arquivo.flush()) falha();
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError) falha();
  }

 private:
  [[noreturn]] void falha() {
    throw Refusal(QStringLiteral("Não foi possível gravar o arquivo %1:\r%2")
                      .arg(m_arquivo.fileName(), m_arquivo.errorString()));
  }
  QFile m_arquivo;
  QString m_nome;
};
}  // namespace

QStringList arquivosAnteriores() {
  return {kLicitacao, kParticipacao, kMapa,       kVencedor,  kParecer,     kComposicao,
          kConvenio,  kReferencia,   kCredenciado, kComissao, kCertificado, kFuncional};
}

QString mensagemPasta(const QString& caminho) {
  return QStringLiteral("Não foi possível criar o diretório de destino:\r") + caminho;
}

// A missing opening date files the export under 1899, the same year exporta and chaveDoPregao use.
// Opened in 2005 with number "0012/2005", the path is SIMAM/2005/12 beside the program.
QString caminhoPadrao(const QDate& abertura, const QString& numeroLicitacao) {
  const int ano = abertura.isValid() ? abertura.year() : 1899;
  return ProgramDir::file(QStringLiteral("SIMAM/%1/%2").arg(ano).arg(
      CampoSimam::numeroLicitacao(numeroLicitacao, ano)));
}

QString pastaPadrao(const QDate& abertura, const QString& numeroLicitacao) {
  const QString caminho = caminhoPadrao(abertura, numeroLicitacao);
  if (!QDir().mkpath(caminho)) throw Refusal(mensagemPasta(QDir::toNativeSeparators(caminho)));
  return caminho;
}

void exporta(Database& db, const ChaveSimam& chave, const QString& pasta, const OpcoesSimam& o,
             const std::function<void(const QString&)>& andamento) {
  auto mostra = [&](const QString& t) {
    if (andamento) andamento(t);
  };
  // A blank path is refused before anything is created or removed.
  if (pasta.trimmed().isEmpty()) throw Refusal(mensagemPasta(pasta));
  if (!QDir(pasta).exists() && !QDir().mkpath(pasta)) throw Refusal(mensagemPasta(pasta));
  QDir destino(pasta);
  // Each known file is removed first, so a file the options leave out this time does not keep an
  // earlier export's records; a removal that fails refuses the export.
  for (const QString& nome : arquivosAnteriores())
    if (destino.exists(nome) && !destino.remove(nome))
      throw Refusal(QStringLiteral("Não foi possível excluir o arquivo %1!")
                        .arg(QDir::toNativeSeparators(destino.filePath(nome))));

  mostra(QStringLiteral("Exportando arquivo de licitações ..."));
  const QVariantMap p = parametros(chave);
  QSqlQuery licitacao =
      db.exec(QStringLiteral("SELECT * FROM AMM_LICITACAO\n") + onde(QStringLiteral("AMM_LICITACAO")), p);
  // No row means the procurement was never prepared; at this point files have only been removed,
  // none written.
  if (!licitacao.next()) throw Refusal(QStringLiteral("Pregão não encontrado!"));
  const QDate abertura = licitacao.value(QStringLiteral("DTABERTURA")).toDate();
  // The year handed to every writer, with 1899 when the opening date is missing or invalid.
  const int ano = abertura.isValid() ? abertura.year() : 1899;
  const int modalidade = licitacao.value(QStringLiteral("CDMODALIDADELICITACAO")).toInt();

  // One file from one table of the procurement, lot after lot where the table has lots.
  auto escreve = [&](const QString& nome, const QString& tabela, const QString& ordem,
                     Escritor escritor, bool barraFinal = false) {
    // An empty tabela still creates the file, which then has no records; this is how the
    // functional-programmatic and certificate files are always written empty.
    Arquivo arquivo(pasta, nome);
    if (!tabela.isEmpty()) {
      // AMM_PARECER alone binds the identity as an integer, through parametros' idInteiro.
      QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1\n%2\nORDER BY %3")
                                .arg(tabela, onde(tabela), ordem),
                            parametros(chave, tabela == QStringLiteral("AMM_PARECER")));
      arquivo.registros(q, escritor, ano, barraFinal);
    }
    arquivo.fecha();
    mostra(QStringLiteral("Exportado arquivo ") + nome + QStringLiteral(" !!!"));
  };
  const QString porLote = QStringLiteral("NRLOTE, NRITEM, TPDOCUMENTO, NRDOCUMENTO");

  if (o.lotesItens) {
    // The price-reference file has records only for modalidade 8; otherwise it is written empty,
    // as the credentialed file is when its option is off.
    escreve(kReferencia, modalidade == 8 ? QStringLiteral("AMM_REFERENCIAPRECO") : QString(),
            QStringLiteral("NRLOTE, NRITEM"), RegistrosSimam::referenciaPreco);
    if (o.mapas)
      escreve(kMapa, QStringLiteral("AMM_MAPAPRECO"), porLote, RegistrosSimam::mapaPreco);
    // Credentialed records end with an extra "|" after the last field.
    escreve(kCredenciado, o.credenciados ? QStringLiteral("AMM_CREDENCIADO") : QString(), porLote,
            RegistrosSimam::credenciado, true);
    if (o.vencedores)
      escreve(kVencedor, QStringLiteral("AMM_VENCEDOR"), porLote, RegistrosSimam::vencedor);
  }
  if (o.participacao)
    escreve(kParticipacao, QStringLiteral("AMM_PARTICIPACAO"),
            QStringLiteral("TPDOCUMENTO, NRDOCUMENTO"), RegistrosSimam::participacao);
  if (o.pareceres) {
    escreve(kParecer, QStringLiteral("AMM_PARECER"), QStringLiteral("TPDOCUMENTO, NRDOCUMENTO"),
            RegistrosSimam::parecer);
    escreve(kConvenio, QStringLiteral("AMM_CONVENIO"), QStringLiteral("CDCONVENIOAUXILIO"),
            RegistrosSimam::convenio);
  }
  if (o.composicao)
    escreve(kComposicao, QStringLiteral("AMM_COMPOSICAOCOMISSAO"),
            QStringLiteral("NRDOCUMENTOMEMBRO"), RegistrosSimam::composicaoComissao);
  // The commission file depends on the convenios option and is filtered by the body's identity
  // alone.
  if (o.convenios) {
    // The commissions belong to the body, not to one procedure.
    Arquivo arquivo(pasta, kComissao);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT * FROM AMM_COMISSAO\nWHERE AMM_COMISSAO.IDPESSOA = :P_IDPESSOA\n"
                       "ORDER BY CDCOMISSAO"),
        {{QStringLiteral("P_IDPESSOA"), chave.idPessoa}});
    arquivo.registros(q, RegistrosSimam::comissao, ano);
    arquivo.fecha();
    mostra(QStringLiteral("Exportado arquivo ") + kComissao + QStringLiteral(" !!!"));
  }
  // Written on every export, always without records.
  escreve(kFuncional, QString(), QString(), nullptr);
  escreve(kCertificado, QString(), QString(), nullptr);

  {
    // Written last, from the row read at the start, as a single record without a final bar.
    Arquivo arquivo(pasta, kLicitacao);
    auto indice = std::make_shared<LinhaSimam::Indice>();
    const QSqlRecord rec = licitacao.record();
    QVariantList valores;
    for (int i = 0; i < rec.count(); ++i) {
      indice->insere(rec.fieldName(i).toUpper(), i);
      valores << licitacao.value(i);
    }
    arquivo.grava(CampoSimam::registro(
        RegistrosSimam::licitacao(LinhaSimam(indice, std::move(valores)), ano)));
    arquivo.fecha();
    mostra(QStringLiteral("Exportado arquivo ") + kLicitacao + QStringLiteral(" !!!"));
  }
}

}  // namespace ExportaSimam
