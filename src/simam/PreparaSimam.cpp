/*
 * Fills the AMM_ audit-court tables of one pregão so that the export can write them. prepara reads
 * the pregão, its items, proposals, credentialed suppliers, awarded bids and support team. From
 * these it writes the procurement row and one lot per item, each with its price reference,
 * price-map, credential and winner rows, followed by the participants and the commission members.
 * All of this runs in one transaction committed at the end. Gravador does each table's writes by
 * key: a plain INSERT first, then an UPDATE OR INSERT when the key repeats or the insert fails. An
 * earlier preparation of the same key is rebuilt only after the user confirms, and its dependent
 * rows are deleted first.
 */
#include "simam/PreparaSimam.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/ListasFixas.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"

namespace PreparaSimam {

namespace {
// Creates or updates rows of one table by their key, with statements prepared once: an INSERT
// for a key not written yet (the common case, and the quicker one), an UPDATE OR INSERT for a
// key met again or for a row an earlier preparation left behind.
class Gravador {
 public:
  // colunas and chave are column names. Each column gets a named marker of the same name, but
  // values are bound by position, so valores must follow colunas' order. A statement that fails to
  // prepare throws the database failure with its SQL.
  Gravador(Database& db, const QString& tabela, const QStringList& colunas,
           const QStringList& chave)
      : m_insere(db.sql()), m_atualiza(db.sql()), m_tamanhoChave(int(chave.size())) {
    QStringList marcas;
    for (const QString& c : colunas) marcas << QLatin1Char(':') + c;
    m_sqlInsere = QStringLiteral("INSERT INTO %1 (%2)\n  VALUES (%3)")
                      .arg(tabela, colunas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", ")));
    m_sqlAtualiza = QStringLiteral("UPDATE OR INSERT INTO %1 (%2)\n  VALUES (%3)\n  MATCHING (%4)")
                        .arg(tabela, colunas.join(QStringLiteral(", ")),
                             marcas.join(QStringLiteral(", ")), chave.join(QStringLiteral(", ")));
    if (!m_insere.prepare(m_sqlInsere)) throw Database::failure(m_insere.lastError(), m_sqlInsere);
    if (!m_atualiza.prepare(m_sqlAtualiza))
      throw Database::failure(m_atualiza.lastError(), m_sqlAtualiza);
  }
  // The key columns come first in valores.
  void grava(const QVariantList& valores) {
    // The key is the first m_tamanhoChave values joined with the unit separator 0x1f, so the keys
    // ("1","23") and ("12","3") stay distinct.
    QStringList chave;
    for (int i = 0; i < m_tamanhoChave; ++i) chave << valores.at(i).toString();
    const QString k = chave.join(QChar(0x1f));
    // A key seen for the first time tries the INSERT; if that fails, for example because a row
    // from an earlier preparation holds the key, the UPDATE OR INSERT runs instead. A repeated key
    // goes straight to the UPDATE OR INSERT, so the last values written for a key are the ones
    // kept.
    if (!m_escritas.contains(k)) {
      m_escritas.insert(k);
      if (executa(m_insere, valores)) return;
    }
    // Only this statement's failure throws; a failed INSERT never throws by itself.
    if (!executa(m_atualiza, valores)) throw Database::failure(m_atualiza.lastError(), m_sqlAtualiza);
  }

 private:
  static bool executa(QSqlQuery& q, const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    return q.exec();
  }
  QSqlQuery m_insere;
  QSqlQuery m_atualiza;
  QString m_sqlInsere;
  QString m_sqlAtualiza;
  int m_tamanhoChave;
  // Keys already written by this Gravador, in the joined form above; the set lives only as long as
  // the Gravador.
  QSet<QString> m_escritas;
};

// The procurement key that leads every AMM_ table's columns, in the same order as chaveValores.
const QStringList kChave = {QStringLiteral("IDPESSOA"), QStringLiteral("CDMODALIDADELICITACAO"),
                            QStringLiteral("NRANOLICITACAO"), QStringLiteral("NRLICITACAO")};
// The supplier register columns, in the order fornecedorDe reads them from kColunasFornecedor.
const QStringList kCadastro = {
    QStringLiteral("NMPESSOA"),            QStringLiteral("NRINSCRICAOESTADUAL"),
    QStringLiteral("SGUFINSCRICAOESTADUAL"), QStringLiteral("NRCERTIFREGULARINSS"),
    QStringLiteral("DTCERTIFREGULARINSS"), QStringLiteral("DTVALCERTIFREGULARINSS"),
    QStringLiteral("NRCERTIFREGULARFGTS"), QStringLiteral("DTEMISCERTIFREGULARFGTS"),
    QStringLiteral("DTVALCERTIFREGULARFGTS")};
// The supplier columns read for the registration and certificates, in kCadastro's order.
const QString kColunasFornecedor = QStringLiteral(
    "FORNECEDOR.CNPJCPF, FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.IE, FORNECEDOR.UF,\n"
    "  FORNECEDOR.NRCERTIFREGULARINSS, FORNECEDOR.DTCERTIFREGULARINSS,\n"
    "  FORNECEDOR.DTVALCERTIFREGULARINSS, FORNECEDOR.NRCERTIFREGULARFGTS,\n"
    "  FORNECEDOR.DTEMISCERTIFREGULARFGTS, FORNECEDOR.DTVALCERTIFREGULARFGTS");

// A supplier as it is written to the tables: document type, trimmed document number and its nine
// register values.
struct Fornecedor {
  QString tipo;
  QString numero;
  QVariantList cadastro;  // kCadastro's values
};

// The supplier's columns read from position inicio of the query (kColunasFornecedor).
Fornecedor fornecedorDe(const QSqlQuery& q, int inicio) {
  Fornecedor f;
  f.numero = q.value(inicio).toString().trimmed();
  // Fewer than 12 characters after trimming makes a CPF, anything else a CNPJ: "12345678901" (11)
  // is a CPF, a 14-digit number a CNPJ. The SQL of step 7 applies the same rule.
  f.tipo = f.numero.size() < 12 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
  f.cadastro << QVariant(q.value(inicio + 1).toString());  // NOT NULL in the tables
  // Positions inicio+2 to inicio+9 add the remaining eight values, so cadastro ends with nine
  // values, matching kCadastro.
  for (int i = 2; i < 10; ++i) f.cadastro << q.value(inicio + i);
  return f;
}

// Null, or text that is blank once trimmed.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A missing or invalid date becomes today plus dias; with 30, a proposal without a validity date
// gets one thirty days ahead.
QVariant dataOuHojeMais(const QVariant& v, int dias) {
  return v.isNull() || !v.toDate().isValid() ? QVariant(Clock::today().addDays(dias)) : v;
}

QVariantMap pregaoParams(int orgao, int pregao) {
  return {{QStringLiteral("P_CODIGOORGAO"), orgao}, {QStringLiteral("P_CODIGOPREGAO"), pregao}};
}
}  // namespace

// The key derived from the pregão: its body identity, the year of DATAPREGAO as text (1899 when
// missing), its number, and ChaveSimam's default modalidade.
ChaveSimam chaveDoPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT AMM_IDPESSOA, DATAPREGAO, NUMEROPREGAO FROM PREGAO\n"
                     "WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO"),
      pregaoParams(codigoOrgao, codigoPregao));
  if (!q.next()) throw Refusal(QStringLiteral("Pregão não encontrado!"));
  ChaveSimam c;
  c.idPessoa = q.value(0).toString();
  const QDate data = q.value(1).toDate();
  c.ano = QString::number(data.isValid() ? data.year() : 1899);
  c.numero = q.value(2).toString();
  return c;
}

// Returns the key in every case; when the user declines to rebuild an earlier preparation, nothing
// is written.
ChaveSimam prepara(TmodVESTRA& dm, int codigoOrgao, int codigoPregao) {
  Database& db = dm.db();
  const QVariantMap pp = pregaoParams(codigoOrgao, codigoPregao);

  // 1. The body's identity at the court, copied into a pregão that has none.
  const QString idOrgao =
      db.scalar(QStringLiteral("SELECT AMM_IDPESSOA FROM ORGAO WHERE CODIGOORGAO = :P_CODIGOORGAO"),
                {{QStringLiteral("P_CODIGOORGAO"), codigoOrgao}})
          .toString();
  // Refused before anything is written, since without the body's identity no key can be formed.
  if (idOrgao.trimmed().isEmpty())
    throw Refusal(QStringLiteral(
        "É necessário informar a IDENTIFICAÇÃO da ENTIDADE no cadastro de orgão!"));
  QSqlQuery pregao = dm.freeQuery(
      QStringLiteral("SELECT * FROM PREGAO\n"
                     "WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO"),
      pp);
  if (!pregao.next()) throw Refusal(QStringLiteral("Pregão não encontrado!"));
  auto campo = [&pregao](const char* nome) { return pregao.value(QString::fromLatin1(nome)); };
  // The pregão row was read before this update, so the key is read again below through
  // chaveDoPregao to pick up the identity just written.
  if (campo("AMM_IDPESSOA").toString().trimmed().isEmpty()) {
    QVariantMap p = pp;
    p.insert(QStringLiteral("P_AMM_IDPESSOA"), idOrgao);
    dm.freeQuery(QStringLiteral("UPDATE PREGAO SET AMM_IDPESSOA = :P_AMM_IDPESSOA\n"
                                "WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = "
                                ":P_CODIGOPREGAO"),
                 p);
  }
  const ChaveSimam chave = chaveDoPregao(dm, codigoOrgao, codigoPregao);
  const QVariantMap pc = {{QStringLiteral("P_IDPESSOA"), chave.idPessoa},
                          {QStringLiteral("P_CDMODALIDADELICITACAO"), chave.modalidade},
                          {QStringLiteral("P_NRANOLICITACAO"), chave.ano},
                          {QStringLiteral("P_NRLICITACAO"), chave.numero}};

  // 2-3. An earlier preparation is rebuilt only when the user says so.
  QSqlQuery anterior = db.exec(
      QStringLiteral("SELECT STLICITACAO FROM AMM_LICITACAO\n"
                     "WHERE IDPESSOA = :P_IDPESSOA AND CDMODALIDADELICITACAO = "
                     ":P_CDMODALIDADELICITACAO AND NRANOLICITACAO = :P_NRANOLICITACAO AND "
                     "NRLICITACAO = :P_NRLICITACAO"),
      pc);
  // The previous STLICITACAO is kept for the situation switch below, which preserves it for codes
  // it does not map.
  const bool existe = anterior.next();
  const QVariant situacaoAnterior = existe ? anterior.value(0) : QVariant();
  // Declining returns the key without touching the tables.
  if (existe &&
      !dm.prompt().confirm(QStringLiteral("Já houve uma exportação deste pregão!\rDeseja atualizar?")))
    return chave;

  // The identity is written back as a whole number: checked before anything is deleted.
  bool inteiro = false;
  // " 0042" gives 42 and passes; "42A" fails and refuses before any deletion.
  const qlonglong idOrigem = chave.idPessoa.trimmed().toLongLong(&inteiro);
  if (!inteiro)
    throw Refusal(QStringLiteral("'%1' não é um valor inteiro válido.\rO ID TCE (SIM-AM) deve "
                                 "conter apenas números.")
                      .arg(chave.idPessoa));

  // Ends the progress display on every exit after it is created, including a thrown refusal or
  // database failure.
  struct Fecha {
    TmodVESTRA& dm;
    ~Fecha() { dm.progressFinish(); }
  };
  // Every write below belongs to this transaction, which is committed only at the end of prepara.
  Transacao transacao(db);
  // The dependent tables are emptied for the key before they are rebuilt. AMM_LICITACAO is not
  // deleted; its row is overwritten by the Gravador.
  if (existe) {
    for (const QString& tabela :
         {QStringLiteral("AMM_MAPAPRECO"), QStringLiteral("AMM_VENCEDOR"),
          QStringLiteral("AMM_CREDENCIADO"), QStringLiteral("AMM_PARTICIPACAO"),
          QStringLiteral("AMM_COMPOSICAOCOMISSAO"), QStringLiteral("AMM_CONVENIO"),
          QStringLiteral("AMM_PARECER"), QStringLiteral("AMM_REFERENCIAPRECO")}) {
      QVariantMap p = pc;
      // AMM_PARECER is matched by the identity as an integer, the same way the export binds it.
      if (tabela == QStringLiteral("AMM_PARECER")) p.insert(QStringLiteral("P_IDPESSOA"), idOrigem);
      // A failed deletion is reported to the user and the loop goes on to the next table.
      try {
        db.exec(QStringLiteral("DELETE FROM %1\nWHERE\n%1.IDPESSOA = :P_IDPESSOA AND \n"
                               "%1.CDMODALIDADELICITACAO = :P_CDMODALIDADELICITACAO AND \n"
                               "%1.NRANOLICITACAO = :P_NRANOLICITACAO AND \n"
                               "%1.NRLICITACAO = :P_NRLICITACAO")
                    .arg(tabela),
                p);
      } catch (const DatabaseError&) {
        dm.prompt().error(QStringLiteral("Não foi possível excluir os registros SIM-AMM-") +
                          tabela + QStringLiteral("!"));
      }
    }
  }

  // 4. The procurement.
  QSqlQuery itens = db.exec(
      QStringLiteral("SELECT CODIGOITEM, ESPECIFICACAO, NOMEBASICO, QUANTIDADE, PRECOREFERENCIA,\n"
                     "  SITUACAOITEM\nFROM PREGAOITEM\n"
                     "WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY CODIGOITEM"),
      pp);
  struct Item {
    int codigo;
    QString descricao;
    double quantidade;
    double total;
    QString situacao;
  };
  QList<Item> lista;
  // A blank specification falls back to the basic name. The description is cut to 250 characters,
  // and the total is quantity times reference price, so 10 units at 2.5 give 25.
  while (itens.next()) {
    QString descricao = itens.value(1).toString();
    if (descricao.trimmed().isEmpty()) descricao = itens.value(2).toString();
    const double quantidade = itens.value(3).toDouble();
    lista.append({itens.value(0).toInt(), descricao.left(250), quantidade,
                  quantidade * itens.value(4).toDouble(), itens.value(5).toString()});
  }
  // The first argument counts the items plus one for the procurement step.
  dm.progressStart(int(lista.size()) + 1, 1, 0);
  Fecha fecha{dm};
  dm.progressStep(QStringLiteral("Gerando arquivo de licitações ..."));

  const QDate dataPregao = campo("DATAPREGAO").toDate();
  // A missing pregão date or judgement date becomes today.
  const QDate abertura = dataPregao.isValid() ? dataPregao : Clock::today();
  const QDate julgamento = campo("DATAJULGAMENTO").toDate().isValid()
                               ? campo("DATAJULGAMENTO").toDate()
                               : Clock::today();
  // Every credentialed supplier counts both as invited and as participant in the procurement row.
  const int credenciais =
      db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOFORNECEDOR\n"
                               "WHERE CODIGOORGAO = :P_CODIGOORGAO AND CODIGOPREGAO = "
                               ":P_CODIGOPREGAO"),
                pp)
          .toInt();
  // A supplier counts as habilitated once, if it has at least one bid in situation HB, VC or AD.
  int habilitados = 0;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT CODIGOFORNECEDOR FROM PREGAOLANCE\n"
                                         "WHERE\n    CODIGOORGAO = :P_CODIGOORGAO\n"
                                         "AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                         "AND SITUACAOLANCE IN('HB','VC','AD')"),
                          pp);
    while (q.next()) ++habilitados;
  }
  QString situacao;
  // Codes 1 and 2 give T, 3 gives H and 4 gives A.
  switch (campo("CODIGOSITUACAOPREGAO").toInt()) {
    case 1:
    case 2:
      situacao = QStringLiteral("T");
      break;
    case 3:
      situacao = QStringLiteral("H");
      break;
    case 4:
      situacao = QStringLiteral("A");
      break;
    default:  // kept; a new row starts in progress
      situacao = vazio(situacaoAnterior) ? QStringLiteral("T") : situacaoAnterior.toString();
  }
  const QVariantList chaveValores = {chave.idPessoa, chave.modalidade, chave.ano, chave.numero};
  // The procurement row, written before its dependents. Fixed values fill the nature (1),
  // goods/services code "30", object class 1 and the extension clause text. The origin is the
  // integer identity as text, so "0042" is written "42".
  Gravador(db, QStringLiteral("AMM_LICITACAO"),
           kChave + QStringList{QStringLiteral("DTABERTURA"), QStringLiteral("DSOBJETO"),
                                QStringLiteral("NRCONVIDADOS"), QStringLiteral("NRPARTICIPANTES"),
                                QStringLiteral("NRPARTICIPANTESHABILITADOS"),
                                QStringLiteral("VLMINIMO"), QStringLiteral("VLMAXIMO"),
                                QStringLiteral("CDNATUREZAPROCEDIMENTO"), QStringLiteral("IDORIGEM"),
                                QStringLiteral("CDBEMSERVICO"),
                                QStringLiteral("CDCLASSIFICACAOOBJETO"),
                                QStringLiteral("STLICITACAO"), QStringLiteral("DTJULGAMENTO"),
                                QStringLiteral("DSCLAUSULAPROR")},
           kChave)
      .grava(chaveValores +
             QVariantList{abertura, campo("OBJETO").toString().left(1500), credenciais,
                          credenciais, habilitados, campo("VALORMINIMO").toDouble(),
                          campo("VALORMAXIMO").toDouble(), 1, QString::number(idOrigem),
                          QStringLiteral("30"), 1, situacao, julgamento,
                          QStringLiteral("Informar clausula de prorrogação!")});

  // The pregão's suppliers: proposals by item, credentials, winners by item.
  QHash<int, QList<std::pair<Fornecedor, QVariantList>>> propostas;  // item → (supplier, proposal)
  {
    // Proposals are ordered by item, situation and value. Supplier columns start at position 7,
    // and the six proposal values keep select order: situation, quantity, payment, validity,
    // delivery date, value.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT PREGAOPROPOSTA.CODIGOITEM, PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
                       "  PREGAOPROPOSTA.NRQUANTIDADE, PREGAOPROPOSTA.DSFORMAPAGAMENTO,\n"
                       "  PREGAOPROPOSTA.DTVALIDADEPROPOSTA, PREGAOPROPOSTA.DTPRAZOENTREGAEXECUCAO,\n"
                       "  PREGAOPROPOSTA.VALORPROPOSTA, ") +
            kColunasFornecedor +
            QStringLiteral("\nFROM PREGAOPROPOSTA\n"
                           "  JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                           "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
                           "WHERE PREGAOPROPOSTA.CODIGOORGAO = :P_CODIGOORGAO\n"
                           "  AND PREGAOPROPOSTA.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                           "ORDER BY PREGAOPROPOSTA.CODIGOITEM, PREGAOPROPOSTA.SITUACAOPROPOSTA,\n"
                           "  PREGAOPROPOSTA.VALORPROPOSTA"),
        pp);
    while (q.next())
      propostas[q.value(0).toInt()].append(
          {fornecedorDe(q, 7), {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                                q.value(6)}});
  }
  QList<Fornecedor> credenciados;
  {
    // The credentialed suppliers, used for the participants; their supplier columns start at
    // position 0.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT ") + kColunasFornecedor +
            QStringLiteral("\nFROM PREGAOFORNECEDOR\n"
                           "  JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                           "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
                           "WHERE PREGAOFORNECEDOR.CODIGOORGAO = :P_CODIGOORGAO\n"
                           "  AND PREGAOFORNECEDOR.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                           "ORDER BY PREGAOFORNECEDOR.CODIGOFORNECEDOR"),
        pp);
    while (q.next()) credenciados << fornecedorDe(q, 0);
  }
  QHash<int, QList<std::pair<Fornecedor, QVariantList>>> vencedores;  // item → (supplier, bid)
  {
    // The awarded bids of each item's last session.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT DISTINCT PREGAOLANCE.CODIGOITEM, PREGAOLANCE.CODIGOFORNECEDOR,\n"
            "  PREGAOLANCE.DATALANCE, PREGAOLANCE.VALORLANCE, PREGAOLANCE.PRAZOEXECUCAO,\n"
            "  PREGAOLANCE.UNIDADEPRAZOEXECUCAO, ") +
            kColunasFornecedor +
            QStringLiteral(
                "\nFROM PREGAOLANCE\n"
                "  JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
                "WHERE PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
                "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                "  AND PREGAOLANCE.SITUACAOLANCE = 'AD'\n"
                "  AND PREGAOLANCE.CODIGOSESSAO = (SELECT MAX(PREGAOSESSAO.CODIGOSESSAO)\n"
                "    FROM PREGAOSESSAO WHERE PREGAOSESSAO.CODIGOORGAO = PREGAOLANCE.CODIGOORGAO\n"
                "    AND PREGAOSESSAO.CODIGOPREGAO = PREGAOLANCE.CODIGOPREGAO\n"
                "    AND PREGAOSESSAO.CODIGOITEM = PREGAOLANCE.CODIGOITEM)"),
        pp);
    // For each item, the supplier (columns from position 6) with its bid value, execution term and
    // term unit, in that order.
    while (q.next())
      vencedores[q.value(0).toInt()].append(
          {fornecedorDe(q, 6), {q.value(3), q.value(4), q.value(5)}});
  }

  // NRLOTE and NRITEM complete the key of the lot tables; each item below becomes lot = item code,
  // item = 1.
  Gravador referencia(db, QStringLiteral("AMM_REFERENCIAPRECO"),
                      kChave + QStringList{QStringLiteral("NRLOTE"), QStringLiteral("NRITEM"),
                                           QStringLiteral("DSITEM"), QStringLiteral("VLITEM")},
                      kChave + QStringList{QStringLiteral("NRLOTE"), QStringLiteral("NRITEM")});
  // The lot tables' key is the procurement key, the supplier's document type and number, the lot
  // and the item, so a supplier has at most one row per lot in each table.
  const QStringList chaveLote = kChave + QStringList{QStringLiteral("TPDOCUMENTO"),
                                                     QStringLiteral("NRDOCUMENTO"),
                                                     QStringLiteral("NRLOTE"),
                                                     QStringLiteral("NRITEM")};
  Gravador mapa(db, QStringLiteral("AMM_MAPAPRECO"),
                chaveLote + QStringList{QStringLiteral("FLCOTACAO"),
                                        QStringLiteral("DSPRODUTOSERVICO"),
                                        QStringLiteral("NRQUANTIDADE"),
                                        QStringLiteral("DSFORMAPAGAMENTO"),
                                        QStringLiteral("DTVALIDADEPROPOSTA"),
                                        QStringLiteral("DTPRAZOENTREGAEXECUCAO"),
                                        QStringLiteral("VLUNITARIO")},
                chaveLote);
  // Columns are the lot key, the nine register values and DTCREDENCIAMENTO, matching
  // chaveFornecedor + f.cadastro + abertura below.
  Gravador credenciado(db, QStringLiteral("AMM_CREDENCIADO"),
                       chaveLote + kCadastro + QStringList{QStringLiteral("DTCREDENCIAMENTO")},
                       chaveLote);
  Gravador vencedor(db, QStringLiteral("AMM_VENCEDOR"),
                    chaveLote + QStringList{QStringLiteral("NRCLASSIFICACAO"),
                                            QStringLiteral("DTHOMOLOGACAO"),
                                            QStringLiteral("VLLICITACAO"),
                                            QStringLiteral("NRPRAZOEXECUCAO"),
                                            QStringLiteral("DSUNIDADEMEDIDA")},
                    chaveLote);

  // 5, 6, 8. Lots, price maps of the proposals, credentials and winners, item by item.
  const int n = int(lista.size());
  for (int i = 0; i < n; ++i) {
    const Item& item = lista.at(i);
    const QString registro = QStringLiteral("Registro: %1/%2").arg(i + 1).arg(n);
    dm.progressStep(registro + QStringLiteral(" , LOTES / ITENS ..."));
    // Item code 7 gives lot 7, item 1.
    const QVariantList lote = {item.codigo, 1};
    referencia.grava(chaveValores + lote + QVariantList{item.descricao, item.total});

    // An item without proposals gets only its price reference here; its price-map rows come from
    // step 7.
    const auto& doItem = propostas.value(item.codigo);
    if (!doItem.isEmpty()) dm.progressDetail(registro, QStringLiteral(" , MAPA DE PREÇOS ..."));
    for (const auto& [f, p] : doItem) {
      const QVariantList chaveFornecedor = chaveValores + QVariantList{f.tipo, f.numero} + lote;
      const int sit = p.at(0).toInt();
      const double quantidade = p.at(1).toDouble();
      // FLCOTACAO is S for proposal situations 1 to 3 and N otherwise. A non-positive quantity
      // takes the item's, a blank payment form becomes "A VISTA", missing dates fall thirty days
      // from today, and VLUNITARIO is the proposal value. A second proposal from the same supplier
      // for the same item repeats the key and overwrites the first.
      mapa.grava(chaveFornecedor +
                 QVariantList{sit >= 1 && sit <= 3 ? QStringLiteral("S") : QStringLiteral("N"),
                              item.descricao, quantidade > 0 ? quantidade : item.quantidade,
                              vazio(p.at(2)) ? QVariant(QStringLiteral("A VISTA")) : p.at(2),
                              dataOuHojeMais(p.at(3), 30), dataOuHojeMais(p.at(4), 30),
                              p.at(5)});
      // A supplier with a proposal for a lot is credentialed in that lot, dated with the opening.
      credenciado.grava(chaveFornecedor + f.cadastro + QVariantList{abertura});
    }
    // Winners are written only for items in situation AD, from the awarded bids of each item's
    // last session.
    if (item.situacao == QStringLiteral("AD")) {
      dm.progressDetail(registro, QStringLiteral(" , VENCEDORES DO ITEM ..."));
      for (const auto& [f, lance] : vencedores.value(item.codigo)) {
        const int prazo = lance.at(1).toInt();
        const QString unidade = lance.at(2).toString().trimmed();
        // Classification 1, with the judgement date as homologation; a zero term becomes 1 and a
        // blank unit "Dias".
        vencedor.grava(chaveValores + QVariantList{f.tipo, f.numero} + lote +
                       QVariantList{1, julgamento, lance.at(0).toDouble(), prazo != 0 ? prazo : 1,
                                    unidade.isEmpty() ? QStringLiteral("Dias") : unidade});
      }
    }
  }

  // 7. Every credentialed supplier without a row in a lot's price map gets one without a
  // quotation; its document type and number are those of its own register, as above.
  dm.progressStep(QStringLiteral(" , MAPA DE PREÇOS ..."));
  {
    // The same document and type as fornecedorDe, computed in SQL so that NOT EXISTS matches the
    // rows written above. A null CNPJCPF becomes an empty document, and so a CPF.
    const QString documento = QStringLiteral("TRIM(COALESCE(FORNECEDOR.CNPJCPF, ''))");
    const QString tipo =
        QStringLiteral("TRIM(IIF(CHAR_LENGTH(%1) < 12, 'CPF', 'CNPJ'))")
            .arg(documento);  // IIF gives CHAR(4): "CPF " without the trim
    QVariantMap p = pc;
    p.insert(QStringLiteral("P_CODIGOORGAO"), codigoOrgao);
    p.insert(QStringLiteral("P_CODIGOPREGAO"), codigoPregao);
    // Pairs every lot of this key's price reference with every credentialed supplier of the
    // pregão. Where that supplier has no row for that lot, it inserts one with quotation N and
    // quantity 0. DISTINCT keeps a supplier credentialed twice to one row, and the rows written
    // above are visible because they are in the same transaction.
    db.exec(QStringLiteral(
                "INSERT INTO AMM_MAPAPRECO (IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO,\n"
                "  NRLICITACAO, TPDOCUMENTO, NRDOCUMENTO, NRLOTE, NRITEM, FLCOTACAO,\n"
                "  DSPRODUTOSERVICO, NRQUANTIDADE)\n"
                "SELECT DISTINCT R.IDPESSOA, R.CDMODALIDADELICITACAO, R.NRANOLICITACAO,\n"
                "  R.NRLICITACAO, %1, %2, R.NRLOTE, R.NRITEM, 'N', R.DSITEM, 0\n"
                "FROM AMM_REFERENCIAPRECO R\n"
                "  JOIN PREGAOFORNECEDOR ON PREGAOFORNECEDOR.CODIGOORGAO = :P_CODIGOORGAO\n"
                "    AND PREGAOFORNECEDOR.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                "  JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
                "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
                "WHERE R.IDPESSOA = :P_IDPESSOA AND R.CDMODALIDADELICITACAO = "
                ":P_CDMODALIDADELICITACAO\n"
                "  AND R.NRANOLICITACAO = :P_NRANOLICITACAO AND R.NRLICITACAO = :P_NRLICITACAO\n"
                "  AND NOT EXISTS (SELECT 1 FROM AMM_MAPAPRECO M\n"
                "    WHERE M.IDPESSOA = R.IDPESSOA AND M.CDMODALIDADELICITACAO = "
                "R.CDMODALIDADELICITACAO\n"
                "      AND M.NRANOLICITACAO = R.NRANOLICITACAO AND M.NRLICITACAO = "
                "R.NRLICITACAO\n"
                "      AND M.NRLOTE = R.NRLOTE AND M.NRITEM = R.NRITEM\n"
                "      AND M.TPDOCUMENTO = %1 AND M.NRDOCUMENTO = %2)")
                .arg(tipo, documento),
            p);
  }

  // 9. Participants.
  dm.progressStep(QStringLiteral(" , PARTICIPANTES ..."));
  {
    Gravador participacao(db, QStringLiteral("AMM_PARTICIPACAO"),
                          kChave + QStringList{QStringLiteral("TPDOCUMENTO"),
                                               QStringLiteral("NRDOCUMENTO")} +
                              kCadastro,
                          kChave + QStringList{QStringLiteral("TPDOCUMENTO"),
                                               QStringLiteral("NRDOCUMENTO")});
    // One row per credentialed supplier; a supplier met twice updates its row.
    for (const Fornecedor& f : credenciados)
      participacao.grava(chaveValores + QVariantList{f.tipo, f.numero} + f.cadastro);
  }

  // 10-11. The support team and the auctioneer.
  dm.progressStep(QStringLiteral(" , COMPOSICAO DA COMISSAO ..."));
  {
    // "1" when the body has no commission.
    QString comissao = QStringLiteral("1");
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT CDCOMISSAO, DTINICIOVIGENCIA, DTFINALVIGENCIA FROM AMM_COMISSAO\n"
                       "WHERE IDPESSOA = :P_IDPESSOA"),
        {{QStringLiteral("P_IDPESSOA"), chave.idPessoa}});
    // The commission in force today; else the one numbered last.
    qlonglong maior = -1;
    bool vigente = false;
    // A commission in force today wins wherever it falls in the query; while none is in force, the
    // highest numeric code is taken. Expired codes 3 and 5 give 5; with 4 in force, 4 wins.
    while (q.next()) {
      const QString codigo = q.value(0).toString();
      const QDate inicio = q.value(1).toDate(), fim = q.value(2).toDate();
      if (inicio <= Clock::today() && Clock::today() <= fim) {
        comissao = codigo;
        vigente = true;
      } else if (!vigente && codigo.trimmed().toLongLong() > maior) {
        maior = codigo.trimmed().toLongLong();
        comissao = codigo;
      }
    }
    // The pregão's CODIGOEQUIPEAPOIO marks which member is the auctioneer.
    const int pregoeiro = campo("CODIGOEQUIPEAPOIO").toInt();
    Gravador membro(db, QStringLiteral("AMM_COMPOSICAOCOMISSAO"),
                    kChave + QStringList{QStringLiteral("NRDOCUMENTOMEMBRO"),
                                         QStringLiteral("NMMEMBRO"), QStringLiteral("CDCOMISSAO"),
                                         QStringLiteral("TPATRIBUICAO"),
                                         QStringLiteral("CDNATUREZACARGO"),
                                         QStringLiteral("DSCARGO")},
                    kChave + QStringList{QStringLiteral("NRDOCUMENTOMEMBRO")});
    auto grava = [&](QSqlQuery& m) {
      while (m.next()) {
        const int codigo = m.value(0).toInt();
        const int atribuicao = m.value(3).toInt();
        // A zero nature becomes 3, and its text is looked up in the fixed list of natures.
        const int natureza = m.value(4).toInt() != 0 ? m.value(4).toInt() : 3;
        // A zero attribution becomes 6 for the auctioneer and 2 for other members. The document is
        // trimmed and cut to 11 characters, the name to 80. Members are keyed by document alone,
        // so two members with the same document share one row.
        membro.grava(chaveValores +
                     QVariantList{m.value(2).toString().trimmed().left(11),
                                  m.value(1).toString().left(80), comissao,
                                  atribuicao != 0 ? atribuicao : (codigo == pregoeiro ? 6 : 2),
                                  natureza, ListasFixas::texto(ListasFixas::naturezasCargo(), natureza)});
      }
    };
    const QString colunas = QStringLiteral(
        "SELECT EQUIPEAPOIO.CODIGOEQUIPEAPOIO, EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.CNPJCPF,\n"
        "  EQUIPEAPOIO.IDTIPOATRIBUICAO, EQUIPEAPOIO.IDNATUREZACARGO\n");
    QSqlQuery equipe = db.exec(
        colunas + QStringLiteral("FROM PREGAOEQUIPEAPOIO\n"
                                 "  JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = "
                                 "PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
                                 "WHERE PREGAOEQUIPEAPOIO.CODIGOORGAO = :P_CODIGOORGAO\n"
                                 "  AND PREGAOEQUIPEAPOIO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                                 "ORDER BY EQUIPEAPOIO.CODIGOEQUIPEAPOIO"),
        pp);
    grava(equipe);
    QSqlQuery doPregoeiro = db.exec(
        colunas + QStringLiteral("FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO"),
        {{QStringLiteral("P_CODIGOEQUIPEAPOIO"), pregoeiro}});
    // The auctioneer is written after the team; when it is also a team member its document
    // repeats, and the row is rewritten with the same values.
    grava(doPregoeiro);
  }
  // The whole preparation becomes visible at once; a throw before this line leaves it uncommitted.
  transacao.commit();
  return chave;
}

}  // namespace PreparaSimam
