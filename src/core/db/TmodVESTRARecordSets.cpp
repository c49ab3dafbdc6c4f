// The data module's record sets and their shared handlers.
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/db/CnpjCpf.h"
#include "core/db/LogFile.h"
#include "core/db/PasswordHash.h"
#include "core/db/ProgramDir.h"
#include "core/db/CampoCalculado.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/db/TmodVESTRA.h"

namespace {

// Each entry is matched as "TABLE.COLUMN" against the schema's table and column names, so the
// field is made required even where the schema lets the column be null. For example,
// PREGAOITEM.QUANTIDADE must be filled before a post although its column may be nullable.
const QStringList kEntryColumns = {
    QStringLiteral("EQUIPEAPOIO.NOMEEQUIPEAPOIO"), QStringLiteral("FORNECEDOR.CNPJCPF"),
    QStringLiteral("REPRESENTANTE.CNPJCPF"),       QStringLiteral("PREGAO.OBJETO"),
    QStringLiteral("PREGAOITEM.QUANTIDADE"),       QStringLiteral("PREGAOITEM.NOMEBASICO"),
    QStringLiteral("PREGAOITEM.ITEMCOMPOSTO"),     QStringLiteral("PREGAOITEM.TIPOCOTACAO"),
    QStringLiteral("PREGAOLANCE.VALORLANCE")};

// A column brought in by a join. The name must equal the column name the select returns, including
// aliases such as CNPJCPF_FORNEC, and the SQL type only decides the kind of field built for it.
struct Joined {
  QString name;
  QString sqlType;
};

// One record set's recipe, consumed by createRecordSets.
struct Definition {
  QString name;    // cdsXxx
  QString select;  // table columns as T.* plus the joined ones
  QList<Joined> joined;
  // The column giveKey fills on insert; when empty the user types the key, except for
  // cdsPregaoItem and cdsPregaoSessao, which giveKey recognises by name.
  QString generatedKey;
};

// Builds the table's own fields from its schema definition, in column order. A column is in the
// key when the table's key lists it, and required when it is NOT NULL or listed in kEntryColumns.
QList<FieldDef> tableFields(const QString& table) {
  QList<FieldDef> fields;
  const TableDef* t = Schema::table(table);
  for (const ColumnDef& c : t->columns) {
    FieldDef f = fieldFromSqlType(c.name, c.type);
    f.inKey = t->key.contains(c.name);
    f.required = c.notNull || kEntryColumns.contains(table + QLatin1Char('.') + c.name);
    fields << f;
  }
  return fields;
}

// Drops the three-character "cds" prefix and upper-cases the rest: "cdsPregaoItem" gives
// PREGAOITEM and "cdsAMM_Licitacao" gives AMM_LICITACAO.
QString tableOf(const QString& recordSetName) { return recordSetName.mid(3).toUpper(); }

// Same cut as tableOf but keeping the case: "cdsFornecedor" gives "Fornecedor", which
// CNPJCPFValidate uses both in its SQL and in the refusal text.
QString mixedNameOf(const QString& recordSetName) { return recordSetName.mid(3); }

// Simple record sets: the table's rows selected by its key parameters.
Definition byKey(const QString& name, const QString& generatedKey = QString()) {
  // Adds one condition per key column, each bound to a parameter named P_ plus the column, so a
  // key (A, B) on table T gives "T.A = :P_A AND T.B = :P_B".
  const QString table = tableOf(name);
  const TableDef* t = Schema::table(table);
  QStringList where;
  for (const QString& k : t->key) where << QStringLiteral("%1.%2 = :P_%2").arg(table, k);
  return {name,
          QStringLiteral("SELECT %1.*\nFROM %1\nWHERE %2")
              .arg(table, where.join(QStringLiteral(" AND "))),
          {},
          generatedKey};
}

// The order of this list becomes the order of m_recordSets, so it is also the order in which
// openEveryRecordSet opens the tables.
QList<Definition> definitions() {
  // Shared SQL types for the joined columns below; they only shape the fields, they are never
  // written to a table.
  const QString vc100 = QStringLiteral("VARCHAR(100)");
  const QString vc30 = QStringLiteral("VARCHAR(30)");
  const QString vc14 = QStringLiteral("VARCHAR(14)");
  const QString vc1 = QStringLiteral("VARCHAR(1)");
  const QString vc20 = QStringLiteral("VARCHAR(20)");
  const QString vc15 = QStringLiteral("VARCHAR(15)");
  const QString vc2 = QStringLiteral("VARCHAR(2)");
  const QString date = QStringLiteral("DATE");
  // The supplier's certificates, shown with credentialing and with proposals.
  const QList<Joined> certificates = {{QStringLiteral("NRCERTIFREGULARINSS"), vc30},
                                      {QStringLiteral("DTCERTIFREGULARINSS"), date},
                                      {QStringLiteral("DTVALCERTIFREGULARINSS"), date},
                                      {QStringLiteral("NRCERTIFREGULARFGTS"), vc30},
                                      {QStringLiteral("DTEMISCERTIFREGULARFGTS"), date},
                                      {QStringLiteral("DTVALCERTIFREGULARFGTS"), date}};
  // Every joined name listed must appear in the select with that exact name. cdsAta has no WHERE,
  // so it opens every minutes row, and cdsSubGrupo and cdsPregaoItemProduto have no generated key.
  QList<Definition> d = {
      byKey(QStringLiteral("cdsBanco")),
      byKey(QStringLiteral("cdsSituacaoPregao"), QStringLiteral("CODIGOSITUACAOPREGAO")),
      byKey(QStringLiteral("cdsUnidade")),
      {QStringLiteral("cdsOrgao"),
       QStringLiteral(
           "SELECT ORGAO.*, EQUIPEAPOIO.NOMEEQUIPEAPOIO\n"
           "FROM ORGAO\n"
           "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = ORGAO.CODIGOEQUIPEAPOIO\n"
           "WHERE ORGAO.CODIGOORGAO = :P_CODIGOORGAO"),
       {{QStringLiteral("NOMEEQUIPEAPOIO"), vc100}},
       QStringLiteral("CODIGOORGAO")},
      byKey(QStringLiteral("cdsEquipeApoio"), QStringLiteral("CODIGOEQUIPEAPOIO")),
      byKey(QStringLiteral("cdsClasse")),
      {QStringLiteral("cdsProduto"),
       QStringLiteral("SELECT PRODUTO.*, CLASSE.NOMECLASSE, UNIDADE.NOMEUNIDADE, GRUPO.NOMEGRUPO,\n"
                      "  SUBGRUPO.NOMESUBGRUPO\n"
                      "FROM PRODUTO\n"
                      "  LEFT JOIN CLASSE ON CLASSE.CODIGOCLASSE = PRODUTO.CODIGOCLASSE\n"
                      "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PRODUTO.CODIGOUNIDADE\n"
                      "  LEFT JOIN GRUPO ON GRUPO.CODIGOGRUPO = PRODUTO.CODIGOGRUPO\n"
                      "  LEFT JOIN SUBGRUPO ON SUBGRUPO.CODIGOGRUPO = PRODUTO.CODIGOGRUPO\n"
                      "    AND SUBGRUPO.CODIGOSUBGRUPO = PRODUTO.CODIGOSUBGRUPO\n"
                      "WHERE PRODUTO.CODIGOPRODUTO = :P_CODIGOPRODUTO"),
       {{QStringLiteral("NOMECLASSE"), QStringLiteral("VARCHAR(80)")},
        {QStringLiteral("NOMEUNIDADE"), QStringLiteral("VARCHAR(50)")},
        {QStringLiteral("NOMEGRUPO"), vc100},
        {QStringLiteral("NOMESUBGRUPO"), vc100}},
       QStringLiteral("CODIGOPRODUTO")},
      byKey(QStringLiteral("cdsFornecedor"), QStringLiteral("CODIGOFORNECEDOR")),
      byKey(QStringLiteral("cdsRepresentante"), QStringLiteral("CODIGOREPRESENTANTE")),
      byKey(QStringLiteral("cdsGrupo"), QStringLiteral("CODIGOGRUPO")),
      {QStringLiteral("cdsSubGrupo"),
       QStringLiteral("SELECT SUBGRUPO.*, GRUPO.NOMEGRUPO\n"
                      "FROM SUBGRUPO\n"
                      "  LEFT JOIN GRUPO ON GRUPO.CODIGOGRUPO = SUBGRUPO.CODIGOGRUPO\n"
                      "WHERE SUBGRUPO.CODIGOGRUPO = :P_CODIGOGRUPO\n"
                      "  AND SUBGRUPO.CODIGOSUBGRUPO = :P_CODIGOSUBGRUPO"),
       {{QStringLiteral("NOMEGRUPO"), vc100}},
       QString()},
      byKey(QStringLiteral("cdsModalidade"), QStringLiteral("CODIGOMODALIDADE")),
      {QStringLiteral("cdsAta"),
       QStringLiteral("SELECT ATA.*\nFROM ATA"),
       {},
       QStringLiteral("CODIGOATA")},
      {QStringLiteral("cdsPregao"),
       QStringLiteral(
           "SELECT PREGAO.*, ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, EQUIPEAPOIO.NOMEEQUIPEAPOIO,\n"
           "  EQUIPEAPOIO.CNPJCPF, EQUIPEAPOIO.SEXO, SITUACAOPREGAO.NOMESITUACAOPREGAO,\n"
           "  MODALIDADE.NOMEMODALIDADE\n"
           "FROM PREGAO\n"
           "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
           "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAO.CODIGOEQUIPEAPOIO\n"
           "  LEFT JOIN SITUACAOPREGAO\n"
           "    ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = PREGAO.CODIGOSITUACAOPREGAO\n"
           "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = PREGAO.CODIGOMODALIDADE\n"
           "WHERE PREGAO.CODIGOORGAO = :P_CODIGOORGAO AND PREGAO.CODIGOPREGAO = :P_CODIGOPREGAO"),
       {{QStringLiteral("NOMEORGAO"), vc100},
        {QStringLiteral("NOMESECRETARIA"), vc100},
        {QStringLiteral("NOMEEQUIPEAPOIO"), vc100},
        {QStringLiteral("CNPJCPF"), QStringLiteral("VARCHAR(14)")},
        {QStringLiteral("SEXO"), QStringLiteral("VARCHAR(1)")},
        {QStringLiteral("NOMESITUACAOPREGAO"), QStringLiteral("VARCHAR(50)")},
        {QStringLiteral("NOMEMODALIDADE"), QStringLiteral("VARCHAR(50)")}},
       QStringLiteral("CODIGOPREGAO")},
      {QStringLiteral("cdsPregaoItem"),
       QStringLiteral("SELECT PREGAOITEM.*, UNIDADE.NOMEUNIDADE\n"
                      "FROM PREGAOITEM\n"
                      "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PREGAOITEM.CODIGOUNIDADE\n"
                      "WHERE PREGAOITEM.CODIGOORGAO = :P_CODIGOORGAO\n"
                      "  AND PREGAOITEM.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                      "ORDER BY PREGAOITEM.CODIGOITEM"),
       {{QStringLiteral("NOMEUNIDADE"), QStringLiteral("VARCHAR(50)")}},
       QStringLiteral("CODIGOITEM")},
      {QStringLiteral("cdsPregaoItemProduto"),
       QStringLiteral(
           "SELECT PREGAOITEMPRODUTO.*, PRODUTO.NOMEPRODUTO, UNIDADE.NOMEUNIDADE\n"
           "FROM PREGAOITEMPRODUTO\n"
           "  LEFT JOIN PRODUTO ON PRODUTO.CODIGOPRODUTO = PREGAOITEMPRODUTO.CODIGOPRODUTO\n"
           "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PREGAOITEMPRODUTO.CODIGOUNIDADE\n"
           "WHERE PREGAOITEMPRODUTO.CODIGOORGAO = :P_CODIGOORGAO\n"
           "  AND PREGAOITEMPRODUTO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
           "  AND PREGAOITEMPRODUTO.CODIGOITEM = :P_CODIGOITEM"),
       {{QStringLiteral("NOMEPRODUTO"), vc100},
        {QStringLiteral("NOMEUNIDADE"), QStringLiteral("VARCHAR(50)")}},
       QString()},
      {QStringLiteral("cdsPregaoEquipeApoio"),
       QStringLiteral(
           "SELECT PREGAOEQUIPEAPOIO.*, EQUIPEAPOIO.NOMEEQUIPEAPOIO, EQUIPEAPOIO.PREGOEIRO,\n"
           "  EQUIPEAPOIO.CNPJCPF, EQUIPEAPOIO.ATODESIGNACAO, EQUIPEAPOIO.DATAATODESIGNACAO,\n"
           "  EQUIPEAPOIO.IDTIPOATRIBUICAO, EQUIPEAPOIO.IDNATUREZACARGO\n"
           "FROM PREGAOEQUIPEAPOIO\n"
           "  LEFT JOIN EQUIPEAPOIO\n"
           "    ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAOEQUIPEAPOIO.CODIGOEQUIPEAPOIO\n"
           "WHERE PREGAOEQUIPEAPOIO.CODIGOORGAO = :P_CODIGOORGAO\n"
           "  AND PREGAOEQUIPEAPOIO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
           "ORDER BY EQUIPEAPOIO.PREGOEIRO DESC, EQUIPEAPOIO.NOMEEQUIPEAPOIO"),
       {{QStringLiteral("NOMEEQUIPEAPOIO"), vc100},
        {QStringLiteral("PREGOEIRO"), QStringLiteral("VARCHAR(1)")},
        {QStringLiteral("CNPJCPF"), QStringLiteral("VARCHAR(14)")},
        {QStringLiteral("ATODESIGNACAO"), QStringLiteral("VARCHAR(20)")},
        {QStringLiteral("DATAATODESIGNACAO"), QStringLiteral("DATE")},
        {QStringLiteral("IDTIPOATRIBUICAO"), QStringLiteral("INTEGER")},
        {QStringLiteral("IDNATUREZACARGO"), QStringLiteral("INTEGER")}},
       QString()},
      {QStringLiteral("cdsPregaoFornecedor"),
       QStringLiteral(
           "SELECT PREGAOFORNECEDOR.*, FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.NOMEFANTASIA,\n"
           "  FORNECEDOR.CNPJCPF AS CNPJCPF_FORNEC, FORNECEDOR.MEEPP,\n"
           "  FORNECEDOR.IE, FORNECEDOR.UF,\n"
           "  FORNECEDOR.NRCERTIFREGULARINSS, FORNECEDOR.DTCERTIFREGULARINSS,\n"
           "  FORNECEDOR.DTVALCERTIFREGULARINSS, FORNECEDOR.NRCERTIFREGULARFGTS,\n"
           "  FORNECEDOR.DTEMISCERTIFREGULARFGTS, FORNECEDOR.DTVALCERTIFREGULARFGTS,\n"
           "  REPRESENTANTE.NOMEREPRESENTANTE,\n"
           "  REPRESENTANTE.CNPJCPF AS CNPJCPF_REPRES,\n"
           "  REPRESENTANTE.EMAIL AS EMAIL_REPRES,\n"
           "  REPRESENTANTE.CELULAR AS CELULAR_REPRES,\n"
           "  REPRESENTANTE.TELEFONE1 AS TELEFONE1_REPRES, ORGAO.NOMEORGAO\n"
           "FROM PREGAOFORNECEDOR\n"
           "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
           "PREGAOFORNECEDOR.CODIGOFORNECEDOR\n"
           "  LEFT JOIN REPRESENTANTE\n"
           "    ON REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOFORNECEDOR.CODIGOREPRESENTANTE\n"
           "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAOFORNECEDOR.CODIGOORGAO\n"
           "WHERE PREGAOFORNECEDOR.CODIGOORGAO = :P_CODIGOORGAO\n"
           "  AND PREGAOFORNECEDOR.CODIGOPREGAO = :P_CODIGOPREGAO\n"
           "ORDER BY PREGAOFORNECEDOR.CODIGOPREGAO, FORNECEDOR.RAZAOSOCIAL"),
       QList<Joined>{{QStringLiteral("RAZAOSOCIAL"), vc100},
                     {QStringLiteral("NOMEFANTASIA"), vc100},
                     {QStringLiteral("CNPJCPF_FORNEC"), vc14},
                     {QStringLiteral("MEEPP"), vc1},
                     {QStringLiteral("IE"), vc20},
                     {QStringLiteral("UF"), vc2}} +
           certificates +
           QList<Joined>{{QStringLiteral("NOMEREPRESENTANTE"), vc100},
                         {QStringLiteral("CNPJCPF_REPRES"), vc14},
                         {QStringLiteral("EMAIL_REPRES"), vc100},
                         {QStringLiteral("CELULAR_REPRES"), vc15},
                         {QStringLiteral("TELEFONE1_REPRES"), vc15},
                         {QStringLiteral("NOMEORGAO"), vc100}},
       QString()},
      {QStringLiteral("cdsPregaoSessao"),
       QStringLiteral("SELECT PREGAOSESSAO.*\n"
                      "FROM PREGAOSESSAO\n"
                      "WHERE PREGAOSESSAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                      "  AND PREGAOSESSAO.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                      "  AND PREGAOSESSAO.CODIGOITEM = :P_CODIGOITEM\n"
                      "ORDER BY PREGAOSESSAO.CODIGOSESSAO"),
       {},
       QStringLiteral("CODIGOSESSAO")},
      {QStringLiteral("cdsPregaoProposta"),
       QStringLiteral(
           "SELECT PREGAOPROPOSTA.*, FORNECEDOR.RAZAOSOCIAL, FORNECEDOR.NOMEFANTASIA,\n"
           "  FORNECEDOR.MEEPP, FORNECEDOR.IE, FORNECEDOR.UF, FORNECEDOR.CNPJCPF,\n"
           "  FORNECEDOR.NRCERTIFREGULARINSS, FORNECEDOR.DTCERTIFREGULARINSS,\n"
           "  FORNECEDOR.DTVALCERTIFREGULARINSS, FORNECEDOR.NRCERTIFREGULARFGTS,\n"
           "  FORNECEDOR.DTEMISCERTIFREGULARFGTS, FORNECEDOR.DTVALCERTIFREGULARFGTS,\n"
           "  REPRESENTANTE.NOMEREPRESENTANTE\n"
           "FROM PREGAOPROPOSTA\n"
           "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = "
           "PREGAOPROPOSTA.CODIGOFORNECEDOR\n"
           "  LEFT JOIN REPRESENTANTE\n"
           "    ON REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOPROPOSTA.CODIGOREPRESENTANTE\n"
           "WHERE PREGAOPROPOSTA.CODIGOORGAO = :P_CODIGOORGAO\n"
           "  AND PREGAOPROPOSTA.CODIGOPREGAO = :P_CODIGOPREGAO\n"
           "  AND PREGAOPROPOSTA.CODIGOITEM = :P_CODIGOITEM\n"
           "ORDER BY PREGAOPROPOSTA.SITUACAOPROPOSTA, PREGAOPROPOSTA.VALORPROPOSTA"),
       QList<Joined>{{QStringLiteral("RAZAOSOCIAL"), vc100},
                     {QStringLiteral("NOMEFANTASIA"), vc100},
                     {QStringLiteral("MEEPP"), vc1},
                     {QStringLiteral("IE"), vc20},
                     {QStringLiteral("UF"), vc2},
                     {QStringLiteral("CNPJCPF"), vc14}} +
           certificates + QList<Joined>{{QStringLiteral("NOMEREPRESENTANTE"), vc100}},
       QStringLiteral("CODIGOPROPOSTA")},
      {QStringLiteral("cdsPregaoLance"),
       QStringLiteral(
           "SELECT PREGAOLANCE.*, FORNECEDOR.NOMEFANTASIA, FORNECEDOR.RAZAOSOCIAL,\n"
           "  FORNECEDOR.MEEPP, REPRESENTANTE.NOMEREPRESENTANTE\n"
           "FROM PREGAOLANCE\n"
           "  LEFT JOIN FORNECEDOR ON FORNECEDOR.CODIGOFORNECEDOR = PREGAOLANCE.CODIGOFORNECEDOR\n"
           "  LEFT JOIN REPRESENTANTE\n"
           "    ON REPRESENTANTE.CODIGOREPRESENTANTE = PREGAOLANCE.CODIGOREPRESENTANTE\n"
           "WHERE PREGAOLANCE.CODIGOORGAO = :P_CODIGOORGAO\n"
           "  AND PREGAOLANCE.CODIGOPREGAO = :P_CODIGOPREGAO\n"
           "  AND PREGAOLANCE.CODIGOITEM = :P_CODIGOITEM\n"
           "  AND PREGAOLANCE.CODIGOSESSAO = :P_CODIGOSESSAO\n"
           "ORDER BY PREGAOLANCE.CODIGORODADA, PREGAOLANCE.DATALANCE, PREGAOLANCE.HORALANCE"),
       {{QStringLiteral("NOMEFANTASIA"), vc100},
        {QStringLiteral("RAZAOSOCIAL"), vc100},
        {QStringLiteral("MEEPP"), QStringLiteral("VARCHAR(1)")},
        {QStringLiteral("NOMEREPRESENTANTE"), vc100}},
       QString()},
  };
  // The audit-court record sets select one procedure (or, for commissions, one body).
  const QStringList procedures = {
      QStringLiteral("Comissao"),        QStringLiteral("ComposicaoComissao"),
      QStringLiteral("Convenio"),        QStringLiteral("Credenciado"),
      QStringLiteral("Licitacao"),       QStringLiteral("MapaPreco"),
      QStringLiteral("Parecer"),         QStringLiteral("Participacao"),
      QStringLiteral("ReferenciaPreco"), QStringLiteral("Vencedor")};
  // Builds the audit-court sets by rule: "cdsAMM_Licitacao" selects from AMM_LICITACAO where
  // IDPESSOA, CDMODALIDADELICITACAO, NRANOLICITACAO and NRLICITACAO equal their P_ parameters.
  for (const QString& p : procedures) {
    const QString name = QStringLiteral("cdsAMM_") + p;
    const QString table = tableOf(name);
    // Commissions belong to a body, not a procedure, so they are selected by IDPESSOA alone; they
    // are also the only audit-court set whose key (CDCOMISSAO) giveKey generates.
    const QStringList keyParams =
        p == QStringLiteral("Comissao")
            ? QStringList{QStringLiteral("IDPESSOA")}
            : QStringList{QStringLiteral("IDPESSOA"), QStringLiteral("CDMODALIDADELICITACAO"),
                          QStringLiteral("NRANOLICITACAO"), QStringLiteral("NRLICITACAO")};
    QStringList where;
    for (const QString& k : keyParams) where << QStringLiteral("%1.%2 = :P_%2").arg(table, k);
    d << Definition{name,
                    QStringLiteral("SELECT %1.*\nFROM %1\nWHERE %2")
                        .arg(table, where.join(QStringLiteral(" AND "))),
                    {},
                    p == QStringLiteral("Comissao") ? QStringLiteral("CDCOMISSAO") : QString()};
  }
  // Built fresh on every call; createRecordSets calls it once.
  return d;
}

// Opening time of a new pregão dated today: not before now.
void ValidaHoraAnterior(RecordSet& rs, const QVariant& data, const QVariant& hora) {
  // Only new records are checked, so an existing pregão keeps a time that has since passed.
  if (rs.state() != RecordSet::State::Insert) return;
  const QTime t = hora.toTime();
  // Compared only when the date is today: at 14:00 a time of 13:30 today is refused, while 13:30
  // tomorrow passes. A null or invalid time passes, and past dates are left to ValidaDataAnterior.
  if (data.toDate() == Clock::today() && t.isValid() && t < Clock::now().time())
    throw Refusal(QStringLiteral("O horário deve ser superior ao atual!"));
}
}  // namespace

// Must run before any cds() call, since cds() searches only the sets created here; the overrides
// further down replace hooks wired in the loop.
void TmodVESTRA::createRecordSets() {
  for (const Definition& d : definitions()) {
    QList<FieldDef> fields = tableFields(tableOf(d.name));
    for (const Joined& j : d.joined) {
      // Joined fields get their three flags cleared, so they are never written, never part of the
      // update's condition, and never touched by repairColumns.
      FieldDef f = fieldFromSqlType(j.name, j.sqlType);
      f.joined = true;
      f.inKey = f.inWhere = f.inUpdate = false;
      fields << f;
    }
    // The module is passed as parent, and the connection is shared by every set.
    auto* rs = new RecordSet(m_db, d.name, tableOf(d.name), d.select, fields, this);
    rs->generatedKey = d.generatedKey;
    // Every set shares the same four handlers; the delete variant passes true so AplicarAlteracao
    // only records the table.
    rs->beforeOpen = [this](RecordSet& r) { AntesdeAbrir(r); };
    rs->beforePost = [this](RecordSet& r) { AntesdeAtualizar(r); };
    rs->afterPost = [this](RecordSet& r) { AplicarAlteracao(r); };
    rs->beforeDelete = [this](RecordSet& r) { AntesdeExcluir(r); };
    rs->afterDelete = [this](RecordSet& r) { AplicarAlteracao(r, true); };
    m_recordSets << rs;
  }

  // Updates of support-team members overwrite whatever changed meanwhile.
  cds(QStringLiteral("cdsEquipeApoio")).updateMode = RecordSet::UpdateMode::KeyOnly;

  // The role of a linked member, as the minutes and reports name it.
  {
    // The calculated field is added after creation because it has no column in any table.
    RecordSet& equipe = cds(QStringLiteral("cdsPregaoEquipeApoio"));
    // Size 15 fits "Equipe de Apoio" exactly.
    equipe.addField(campoCalculado(QStringLiteral("NomeFuncao"), FieldType::String, 15));
    equipe.onCalcFields = [](RecordSet& r, int row) {
      // Only "S" names the pregoeiro; any other value, null included, yields "Equipe de Apoio".
      r.setCalculated(row, QStringLiteral("NomeFuncao"),
                      r.value(row, QStringLiteral("PREGOEIRO")).toString() == QStringLiteral("S")
                          ? QStringLiteral("Pregoeiro")
                          : QStringLiteral("Equipe de Apoio"));
    };
  }

  // Field checks.
  const QList<QPair<QString, QString>> cnpjFields = {
      {QStringLiteral("cdsOrgao"), QStringLiteral("CNPJCPF")},
      {QStringLiteral("cdsOrgao"), QStringLiteral("CNPJCPFRESPONSAVEL")},
      {QStringLiteral("cdsEquipeApoio"), QStringLiteral("CNPJCPF")},
      {QStringLiteral("cdsFornecedor"), QStringLiteral("CNPJCPF")},
      {QStringLiteral("cdsRepresentante"), QStringLiteral("CNPJCPF")}};
  // cds() throws Refusal for an unknown set name, and field() is looked up by name, so each pair
  // must exist as written.
  for (const auto& [name, field] : cnpjFields) {
    RecordSet* rs = &cds(name);
    // The pointer is captured rather than the reference so the lambda can be stored in the field;
    // the module outlives it as parent of the set.
    rs->field(field).validate = [this, rs](const QVariant& v) { CNPJCPFValidate(*rs, v); };
  }
  const QList<QPair<QString, QString>> passwordFields = {
      {QStringLiteral("cdsEquipeApoio"), QStringLiteral("SENHA")},
      {QStringLiteral("cdsPregao"), QStringLiteral("SENHAPREGAO")}};
  // Marks these fields as passwords so AntesdeAtualizar hashes them and repairColumns sizes a
  // missing column from the schema rather than from the eight typed characters.
  for (const auto& [name, field] : passwordFields) {
    RecordSet* rs = &cds(name);
    FieldDef& f = rs->field(field);
    f.password = true;
    f.size = 8;  // what may be typed; the column holds the hash
    f.validate = [this, rs, field](const QVariant& v) { SenhaValidate(*rs, field, v); };
  }
  // Date and time are checked as typed and again in AntesdeAtualizar, because the time check reads
  // whatever date is current when the time is entered.
  RecordSet* pregao = &cds(QStringLiteral("cdsPregao"));
  pregao->field(QStringLiteral("DATAPREGAO")).validate = [this, pregao](const QVariant& v) {
    ValidaDataAnterior(*pregao, v);
  };
  pregao->field(QStringLiteral("HORAPREGAO")).validate = [pregao](const QVariant& v) {
    // Reads DATAPREGAO from the record at the moment the time is typed, so typing the time before
    // the date checks it against the previous date.
    ValidaHoraAnterior(*pregao, pregao->value(QStringLiteral("DATAPREGAO")), v);
  };

  // New-record defaults of the registers.
  cds(QStringLiteral("cdsFornecedor")).onNewRecord = [](RecordSet& r) {
    // Defaults for a new supplier: active, and not a small business.
    r.setValueUnchecked(QStringLiteral("ATIVO"), QStringLiteral("S"));
    r.setValueUnchecked(QStringLiteral("MEEPP"), QStringLiteral("N"));
  };
  cds(QStringLiteral("cdsEquipeApoio")).onNewRecord = [](RecordSet& r) {
    // A new member is active and not a pregoeiro, so no password is demanded by AntesdeAtualizar.
    r.setValueUnchecked(QStringLiteral("ATIVO"), QStringLiteral("S"));
    r.setValueUnchecked(QStringLiteral("PREGOEIRO"), QStringLiteral("N"));
  };
  cds(QStringLiteral("cdsProduto")).onNewRecord = [](RecordSet& r) {
    // A new product is active with type "M".
    r.setValueUnchecked(QStringLiteral("ATIVO"), QStringLiteral("S"));
    r.setValueUnchecked(QStringLiteral("TIPOPRODUTO"), QStringLiteral("M"));
  };

  // A supplier saved with the company name alone takes it as trade name too.
  cds(QStringLiteral("cdsFornecedor")).beforePost = [this](RecordSet& r) {
    // This lambda replaces the generic beforePost wired in the loop, so it must call
    // AntesdeAtualizar itself to keep key generation and the other checks.
    AntesdeAtualizar(r);
    // asString makes null and empty text alike, so both take the company name.
    if (r.asString(QStringLiteral("NOMEFANTASIA")).isEmpty())  // an empty text counts as null
      r.setValueUnchecked(QStringLiteral("NOMEFANTASIA"), r.value(QStringLiteral("RAZAOSOCIAL")));
  };
}

// A linear, case-insensitive search, so "CDSPREGAO" finds cdsPregao; an unknown name throws
// Refusal instead of returning anything.
RecordSet& TmodVESTRA::cds(const QString& name) {
  for (RecordSet* rs : m_recordSets)
    if (rs->name().compare(name, Qt::CaseInsensitive) == 0) return *rs;
  throw Refusal(QStringLiteral("Conjunto de registros inexistente: %1").arg(name));
}

// The first close makes an already open set open again, so its beforeOpen runs; the last close
// leaves every set closed after AntesdeAbrir has repaired its table.
void TmodVESTRA::openEveryRecordSet() {
  for (RecordSet* rs : m_recordSets) {
    rs->close();
    rs->open();
    rs->close();
  }
}

// Runs before each open. For the representative table it first makes sure the placeholder row with
// code 0 matches the schema's first fixed row, inserting it when absent and rewriting its name and
// document when they differ.
void TmodVESTRA::AntesdeAbrir(RecordSet& rs) {
  if (rs.tableName() == QStringLiteral("REPRESENTANTE")) {
    // The placeholder representative (code 0) as the schema's fixed row has it.
    const FixedRows& fixed = *Schema::fixedRowsOf(QStringLiteral("REPRESENTANTE"));
    // Takes the row's second and third values as name and document, in the fixed row's column
    // order.
    const QVariantList& placeholder = fixed.rows.first();
    const QString name = placeholder.at(1).toString();
    const QString doc = placeholder.at(2).toString();
    QSqlQuery q = freeQuery(QStringLiteral(
        "SELECT NOMEREPRESENTANTE, CNPJCPF FROM REPRESENTANTE WHERE CODIGOREPRESENTANTE = 0"));
    // No row yet: the whole fixed row is inserted with the schema's own statement and parameters.
    if (!q.next()) {
      freeQuery(Schema::insertSql(fixed), Schema::rowParams(fixed, placeholder));
    } else if (q.value(0).toString() != name || q.value(1).toString() != doc) {
      freeQuery(QStringLiteral("UPDATE REPRESENTANTE SET NOMEREPRESENTANTE = :NOME, CNPJCPF = :DOC"
                               " WHERE CODIGOREPRESENTANTE = 0"),
                {{QStringLiteral("NOME"), name}, {QStringLiteral("DOC"), doc}});
    }
  }
  // Column repair runs on every open, not only at start-up.
  repairColumns(rs);
  // Display formats are skipped for the audit-court sets, whose names carry "AMM_".
  if (!rs.name().contains(QStringLiteral("AMM_"))) applyDisplayFormats(rs);
}

// Compares the set's fields with the table's real columns: an updatable field without a column
// gets one added, and a column whose field is in neither update, condition nor key is dropped.
// Each change is logged, whether it succeeded or failed.
void TmodVESTRA::repairColumns(RecordSet& rs) {
  const QString table = rs.tableName();
  // Fails with the database's message when the table is missing: the open fails with it.
  const QSqlRecord columns = freeQuery(QStringLiteral("SELECT FIRST 1 * FROM ") + table).record();
  auto run = [this](const QString& statement) {
    // A schema change is never mixed into a transaction already open, because the commit below
    // would also commit that work; the change is logged as failed and is tried again at the next
    // open.
    if (m_db.inTransaction()) return false;  // never inside someone else's transaction
    try {
      m_db.begin();
      m_db.exec(statement);
      m_db.commit();
      return true;
    } catch (const DatabaseError&) {
      // On a database error the change is rolled back and reported as failed; it never escapes to
      // the open.
      if (m_db.inTransaction()) m_db.rollback();
      return false;
    }
  };
  for (const FieldDef& f : rs.fields()) {
    // Without this skip a joined name that also exists in the table would take the drop branch,
    // since joined fields have all three flags cleared.
    if (f.calculated || f.joined) continue;
    const bool present = columns.indexOf(f.name) >= 0;
    // Only fields both updated and used in the update's condition are added.
    if (f.inUpdate && f.inWhere && !present) {
      // The table's own definition where there is one: a password field limits what is
      // typed, its column holds the longer hash.
      const TableDef* def = Schema::table(table);
      const ColumnDef* column = def ? def->column(f.name) : nullptr;
      // The schema's type is preferred; a password field's size of 8 would make sqlTypeOf build a
      // column too short for the hash.
      const QString type = column ? column->type : sqlTypeOf(f);
      const bool ok = run(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, f.name, type));
      LogFile::append(QStringLiteral("update"),
                      table + QStringLiteral(": ") + f.name +
                          (ok ? QStringLiteral(" -> CAMPO CRIADO!")
                              : QStringLiteral(" -> ERRO NA CRIACAO DE CAMPO!")));
    } else if (!f.inUpdate && !f.inWhere && !f.inKey && present) {
      const bool ok = run(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, f.name));
      LogFile::append(QStringLiteral("delete"),
                      table + QStringLiteral(": ") + f.name +
                          (ok ? QStringLiteral(" -> CAMPO EXCLUIDO!")
                              : QStringLiteral(" -> ERRO NA EXCLUSAO DO CAMPO!")));
    }
  }
}

// Only Float fields are formatted, and formats already ending in '%' are kept. Quantities follow
// DECIMAIS_QTD and other values DECIMAIS, except a pregão's limits.
void TmodVESTRA::applyDisplayFormats(RecordSet& rs) {
  for (const FieldDef& f : rs.fields()) {
    if (f.type != FieldType::Float || f.displayFormat.endsWith(QLatin1Char('%'))) continue;
    // The limits of a pregão are shown with six decimals whatever the money setting.
    if (rs.tableName() == QStringLiteral("PREGAO") &&
        (f.name == QStringLiteral("VALORMINIMO") || f.name == QStringLiteral("VALORMAXIMO"))) {
      rs.field(f.name).displayFormat = QStringLiteral("#,##0.000000");
      continue;
    }
    // Matched by substring, so any field name containing QUANTIDADE, such as
    // PREGAOITEM.QUANTIDADE, takes the quantity decimals.
    const int decimals = f.name.toUpper().contains(QStringLiteral("QUANTIDADE"))
                             ? config.DECIMAIS_QTD
                             : config.DECIMAIS;
    rs.field(f.name).displayFormat = Settings::displayFormat(decimals);
  }
}

// Fills the generated key of a record being inserted with the current maximum plus one. Items and
// sessions are numbered within their pregão, a text key by scanning every row, and any other key
// over the whole table.
void TmodVESTRA::giveKey(RecordSet& rs) {
  const QString name = rs.name();
  QString statement;
  QVariantMap params;
  QString keyField = rs.generatedKey;
  // Item numbers restart per pregão: with items 1, 2 and 5 under a CODIGOPREGAO the new item gets
  // 6.
  if (name == QStringLiteral("cdsPregaoItem")) {
    statement = QStringLiteral(
        "SELECT MAX(CODIGOITEM) FROM PREGAOITEM\nWHERE CODIGOPREGAO = :P_CODIGOPREGAO");
    params.insert(QStringLiteral("P_CODIGOPREGAO"), rs.value(QStringLiteral("CODIGOPREGAO")));
    keyField = QStringLiteral("CODIGOITEM");
  } else if (name == QStringLiteral("cdsPregaoSessao")) {
    statement = QStringLiteral(
        "SELECT MAX(CODIGOSESSAO) FROM PREGAOSESSAO\nWHERE CODIGOPREGAO = :P_CODIGOPREGAO");
    params.insert(QStringLiteral("P_CODIGOPREGAO"), rs.value(QStringLiteral("CODIGOPREGAO")));
    keyField = QStringLiteral("CODIGOSESSAO");
  } else if (keyField.isEmpty()) {
    return;  // the key is typed by the user
  } else if (rs.field(keyField).type == FieldType::String) {
    // A numeric code kept as text: "9" is the text maximum over "10", so the largest number
    // is found here.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT %1 FROM %2").arg(keyField, rs.tableName()));
    // Starts at 0 and turns each non-numeric text into 0, so an empty table or text-only codes
    // give "1".
    qlonglong max = 0;
    while (q.next()) max = qMax(max, q.value(0).toString().trimmed().toLongLong());
    rs.setValueUnchecked(keyField, QString::number(max + 1));
    return;
  } else {
    // Numeric keys use the database's maximum over the whole table.
    statement = QStringLiteral("SELECT Max(%1) FROM %2").arg(keyField, rs.tableName());
  }
  const QVariant max = m_db.scalar(statement, params);
  // A null maximum means an empty table or pregão, so numbering starts at 1.
  rs.setValueUnchecked(keyField, max.isNull() || !max.isValid() ? 1 : max.toInt() + 1);
}

// Runs before each post, in this order: key on insert, checks, defaults, and password hashing
// last.
void TmodVESTRA::AntesdeAtualizar(RecordSet& rs) {
  const QString name = rs.name();
  // The key is computed on every attempt, so a post refused below and retried gets a fresh
  // maximum.
  if (rs.state() == RecordSet::State::Insert) giveKey(rs);
  // A pregoeiro cannot be saved without a password.
  if (name == QStringLiteral("cdsEquipeApoio") &&
      rs.asString(QStringLiteral("PREGOEIRO")) == QStringLiteral("S") &&
      rs.asString(QStringLiteral("SENHA")).trimmed().isEmpty())
    throw Refusal(QStringLiteral("Informe a senha para o pregoeiro!"));
  // Every post of a body, insert or edit, links it to the member logged in.
  if (name == QStringLiteral("cdsOrgao"))
    rs.setValueUnchecked(QStringLiteral("CODIGOEQUIPEAPOIO"), login.codigoEquipeApoio);
  // A new pregão cannot open in the past, however its date and time were typed.
  if (name == QStringLiteral("cdsPregao") && rs.state() == RecordSet::State::Insert) {
    ValidaDataAnterior(rs, rs.value(QStringLiteral("DATAPREGAO")));
    ValidaHoraAnterior(rs, rs.value(QStringLiteral("DATAPREGAO")),
                       rs.value(QStringLiteral("HORAPREGAO")));
  }
  // A pregão without modality takes code 1, on insert and on edit.
  if (name == QStringLiteral("cdsPregao") && rs.isNull(QStringLiteral("CODIGOMODALIDADE")))
    rs.setValueUnchecked(QStringLiteral("CODIGOMODALIDADE"), 1);
  // Only edits fill the missing quote type with 1; inserts are left as they are.
  if (name == QStringLiteral("cdsPregaoItem") && rs.state() == RecordSet::State::Edit &&
      rs.isNull(QStringLiteral("TIPOCOTACAO")))
    rs.setValueUnchecked(QStringLiteral("TIPOCOTACAO"), 1);

  // Passwords reach the database only as salted hashes: members' in upper case, so the login
  // stays case-insensitive; the pregão's exactly as typed.
  for (const FieldDef& f : rs.fields()) {
    if (!f.password) continue;
    const QString typed = rs.asString(f.name);
    // Skips empty passwords and values already hashed, so re-posting an unchanged record does not
    // hash the stored hash again.
    if (typed.trimmed().isEmpty() || PasswordHash::isHash(typed)) continue;
    // Members are hashed in their member form (upper case, per the comment above), the pregão's
    // password as typed.
    const bool member = rs.tableName() == QStringLiteral("EQUIPEAPOIO");
    rs.setValueUnchecked(f.name,
                         PasswordHash::hash(member ? PasswordHash::memberForm(typed) : typed));
  }
}

// Runs after every post and delete. It records the table for GetTableName, refreshes the login
// context when the logged-in body or member was saved, and offers a representation channel for a
// saved representative.
void TmodVESTRA::AplicarAlteracao(RecordSet& rs, bool aposExclusao) {
  m_lastTable = rs.tableName();
  const QString name = rs.name();
  // After a delete the current row, if any, is another record, which was not saved.
  if (aposExclusao) return;
  // Only a save of the logged-in body refreshes its names and emits loginChanged.
  if (name == QStringLiteral("cdsOrgao") &&
      rs.asInt(QStringLiteral("CODIGOORGAO")) == login.codigoOrgao) {
    login.nomeOrgao = rs.asString(QStringLiteral("NOMEORGAO"));
    login.nomeSecretaria = rs.asString(QStringLiteral("NOMESECRETARIA"));
    emit loginChanged();
  }
  // A save of the logged-in member refreshes only the stored sex, with no signal.
  if (name == QStringLiteral("cdsEquipeApoio") &&
      rs.asInt(QStringLiteral("CODIGOEQUIPEAPOIO")) == login.codigoEquipeApoio) {
    login.sexo = rs.asString(QStringLiteral("SEXO"));
  }
  if (name == QStringLiteral("cdsRepresentante")) askRepresentationChannel(rs);
}

// After a representative is saved without any channel, asks whether to link a supplier, lets the
// user pick one through the text search and inserts the channel row.
void TmodVESTRA::askRepresentationChannel(RecordSet& rs) {
  // One-shot: the flag silences exactly one question and is cleared on use.
  if (suppressChannelQuestion) {
    suppressChannelQuestion = false;
    return;
  }
  const QVariant code = rs.value(QStringLiteral("CODIGOREPRESENTANTE"));
  QSqlQuery q = freeQuery(QStringLiteral("SELECT * FROM CANALREPRESENTACAO WHERE\n"
                                         "CODIGOREPRESENTANTE = :P_CODIGOREPRESENTANTE"),
                          {{QStringLiteral("P_CODIGOREPRESENTANTE"), code}});
  // Any existing channel row for the representative ends the question.
  if (q.next()) return;
  if (!prompt().confirm(
          QStringLiteral("Não existe canal de representação, deseja selecionar um fornecedor?")))
    return;
  // Without an installed search hook nothing is offered, even after the user said yes.
  if (!pesquisaTexto) return;
  const PesquisaTextoResultado chosen = pesquisaTexto(
      QStringLiteral("Pesquisa de Fornecedor"),
      {QStringLiteral("CNPJCPF"), QStringLiteral("RAZAOSOCIAL"),
       QStringLiteral("CODIGOFORNECEDOR")},
      QString(), QStringLiteral("FORNECEDOR"),
      {QStringLiteral("CNPJ / CPF"), QStringLiteral("Nome"), QStringLiteral("Código")});
  // An empty key means the search dialog was closed.
  if (chosen.chave.isEmpty()) return;
  try {
    // The third value follows the third requested column, CODIGOFORNECEDOR; value() gives null if
    // fewer values came back.
    freeQuery(QStringLiteral("INSERT INTO CANALREPRESENTACAO\n"
                             "(CODIGOFORNECEDOR,CODIGOREPRESENTANTE)\n"
                             "VALUES (:P_CODIGOFORNECEDOR,\n"
                             ":P_CODIGOREPRESENTANTE)"),
              {{QStringLiteral("P_CODIGOFORNECEDOR"), chosen.valores.value(2)},
               {QStringLiteral("P_CODIGOREPRESENTANTE"), code}});
  } catch (const DatabaseError&) {
    // An insert rejected by the database is reported and not rethrown, so the representative's
    // save stands.
    prompt().error(QStringLiteral(
        "Não foi possível incluir o canal de representação.\rVerifique duplicidades."));
  }
}

void TmodVESTRA::AntesdeExcluir(RecordSet&) {
  // Declining throws Abort out of the beforeDelete hook, before any row is removed.
  if (!prompt().confirm(QStringLiteral("Deseja excluir o registro corrente?"))) throw Abort();
}

// Runs when a CNPJ/CPF field is typed, and only while config.VALIDACNPJCPF is set. Non-empty
// values must pass the format check; on insert, outside the proposal import, an existing equal
// document in the set's table refuses the value.
void TmodVESTRA::CNPJCPFValidate(RecordSet& rs, const QVariant& value) {
  if (!config.VALIDACNPJCPF) return;
  const QString v = value.toString();
  if (!v.isEmpty()) {
    const QString problem = CnpjCpf::problem(v);
    if (!problem.isEmpty()) throw Refusal(problem);
  }
  // Edits skip the duplicate lookup, so an existing record may keep or change its document without
  // finding itself.
  if (rs.state() != RecordSet::State::Insert || importandoProposta) return;
  // The lookup always compares the CNPJCPF column of that table, also when the field being typed
  // is CNPJCPFRESPONSAVEL.
  const QString table = mixedNameOf(rs.name());
  QSqlQuery q =
      freeQuery(QStringLiteral("SELECT CNPJCPF FROM %1\nWHERE CNPJCPF = :P_CNPJCPF").arg(table),
                {{QStringLiteral("P_CNPJCPF"), v}});
  if (q.next())
    throw Refusal((CnpjCpf::isCnpj(v) ? QStringLiteral("O CNPJ já existe no cadastro de ")
                                      : QStringLiteral("O CPF já existe no cadastro de ")) +
                  table);
}

// Runs when a password is typed: asks for it again through the installed hook, or through the
// prompt when none is installed, and refuses unless confirmed and identical.
void TmodVESTRA::SenhaValidate(RecordSet&, const QString&, const QVariant& value) {
  QString typed;
  bool confirmed = false;
  if (confirmaSenha) {
    confirmed = confirmaSenha(QStringLiteral("Confirme a senha"), &typed);
  } else {
    confirmed = prompt().inputText(QStringLiteral("Confirme a senha"), QStringLiteral("Senha:"),
                                   typed, true);
  }
  // The comparison is exact and case-sensitive, for members too; the upper-case form applies only
  // when hashing.
  if (!confirmed || typed != value.toString())
    throw Refusal(QStringLiteral("A senha esta errada ou não foi confirmada!"));
}

// Only new records are checked; a null or invalid date passes, and today passes so that
// ValidaHoraAnterior can judge the time.
void TmodVESTRA::ValidaDataAnterior(RecordSet& rs, const QVariant& value) {
  if (rs.state() != RecordSet::State::Insert) return;
  const QDate d = value.toDate();
  if (d.isValid() && d < Clock::today())
    throw Refusal(QStringLiteral("A data  não pode ser inferior a atual!"));
}
