/*
 * Defines the database schema as constant data: tables with their columns and keys, foreign keys,
 * computed indexes, and rows that every database starts with. It also provides lookups and SQL
 * text generators over that data. createAll builds a new database from it in five phases, each
 * committed before the next begins: tables, named primary keys, fixed rows, foreign keys, and
 * indexes. createTableSql with upgradeForm and the named-key tables let the same definitions also
 * produce statements for tables as they were before some columns existed.
 */
#include "core/db/Schema.h"

#include "core/db/Database.h"

namespace {
// Password columns are wider than the typed limit of 8: they hold salted hashes.
const QList<TableDef> kTables = {
    {"ORGAO",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"NOMEORGAO", "VARCHAR(100)", false, false},
         {"NOMESECRETARIA", "VARCHAR(100)", false, false},
         {"CNPJCPF", "VARCHAR(14)", false, false},
         {"ENDERECO", "VARCHAR(100)", false, false},
         {"NUMERO", "VARCHAR(10)", false, false},
         {"BAIRRO", "VARCHAR(50)", false, false},
         {"CIDADE", "VARCHAR(50)", false, false},
         {"UF", "VARCHAR(2)", false, false},
         {"CEP", "VARCHAR(8)", false, false},
         {"TELEFONE", "VARCHAR(15)", false, false},
         {"TELEFAX", "VARCHAR(15)", false, false},
         {"SITE", "VARCHAR(100)", false, false},
         {"EMAIL", "VARCHAR(100)", false, false},
         {"COMPLEMENTO", "VARCHAR(20)", false, false},
         {"CODIGOEQUIPEAPOIO", "INTEGER", true, false},
         {"NOMERESPONSAVEL", "VARCHAR(100)", false, false},
         {"CNPJCPFRESPONSAVEL", "VARCHAR(14)", false, false},
         {"AMM_IDPESSOA", "VARCHAR(7)", false, false},
     },
     {"CODIGOORGAO"},
     false},
    {"EQUIPEAPOIO",
     {
         {"CODIGOEQUIPEAPOIO", "INTEGER", true, false},
         {"NOMEEQUIPEAPOIO", "VARCHAR(100)", false, false},
         {"CNPJCPF", "VARCHAR(14)", true, false},
         {"ENDERECO", "VARCHAR(100)", false, false},
         {"NUMERO", "VARCHAR(10)", false, false},
         {"BAIRRO", "VARCHAR(50)", false, false},
         {"CIDADE", "VARCHAR(50)", false, false},
         {"UF", "VARCHAR(2)", false, false},
         {"CEP", "VARCHAR(8)", false, false},
         {"COMPLEMENTO", "VARCHAR(20)", false, false},
         {"TELEFONE1", "VARCHAR(15)", false, false},
         {"TELEFONE2", "CHAR(10)", false, false},
         {"CELULAR", "VARCHAR(15)", false, false},
         {"TELEFAX", "VARCHAR(15)", false, false},
         {"EMAIL", "VARCHAR(100)", false, false},
         {"SITE", "VARCHAR(100)", false, false},
         {"PREGOEIRO", "VARCHAR(1)", false, false},
         {"ATIVO", "VARCHAR(1)", true, false},
         {"ATODESIGNACAO", "VARCHAR(20)", true, false},
         {"DATAATODESIGNACAO", "DATE", true, false},
         {"SENHA", "VARCHAR(100)", false, false},
         {"CARGO", "VARCHAR(50)", false, false},
         {"IDTIPOATRIBUICAO", "INTEGER", false, false},
         {"IDNATUREZACARGO", "INTEGER", false, false},
         {"SEXO", "VARCHAR(1)", false, false},
         {"JORNALATODESIGNACAO", "VARCHAR(100)", false, false},
     },
     {"CODIGOEQUIPEAPOIO"},
     false},
    {"FORNECEDOR",
     {
         {"CODIGOFORNECEDOR", "INTEGER", true, false},
         {"RAZAOSOCIAL", "VARCHAR(100)", true, false},
         {"NOMEFANTASIA", "VARCHAR(100)", true, false},
         {"CNPJCPF", "VARCHAR(14)", false, false},
         {"IE", "VARCHAR(20)", false, false},
         {"ENDERECO", "VARCHAR(100)", false, false},
         {"NUMERO", "VARCHAR(10)", false, false},
         {"BAIRRO", "VARCHAR(50)", false, false},
         {"CIDADE", "VARCHAR(50)", false, false},
         {"UF", "VARCHAR(2)", false, false},
         {"CEP", "VARCHAR(8)", false, false},
         {"COMPLEMENTO", "VARCHAR(20)", false, false},
         {"TELEFONE1", "VARCHAR(15)", false, false},
         {"TELEFONE2", "VARCHAR(15)", false, false},
         {"CELULAR", "VARCHAR(15)", false, false},
         {"TELEFAX", "VARCHAR(15)", false, false},
         {"EMAIL", "VARCHAR(100)", false, false},
         {"SITE", "VARCHAR(100)", false, false},
         {"ATIVO", "VARCHAR(1)", true, false},
         {"MEEPP", "VARCHAR(1)", false, false},
         {"NRCERTIFREGULARINSS", "VARCHAR(30)", false, false},
         {"DTCERTIFREGULARINSS", "DATE", false, false},
         {"DTVALCERTIFREGULARINSS", "DATE", false, false},
         {"NRCERTIFREGULARFGTS", "VARCHAR(30)", false, false},
         {"DTEMISCERTIFREGULARFGTS", "DATE", false, false},
         {"DTVALCERTIFREGULARFGTS", "DATE", false, false},
         {"CODIGOINTERNO", "INTEGER", false, false},
     },
     {"CODIGOFORNECEDOR"},
     false},
    {"REPRESENTANTE",
     {
         {"CODIGOREPRESENTANTE", "INTEGER", true, false},
         {"SITE", "VARCHAR(100)", false, false},
         {"COMPLEMENTO", "VARCHAR(20)", false, false},
         {"NOMEREPRESENTANTE", "VARCHAR(100)", true, false},
         {"CNPJCPF", "VARCHAR(14)", false, false},
         {"RG", "VARCHAR(15)", false, false},
         {"ENDERECO", "VARCHAR(100)", false, false},
         {"NUMERO", "VARCHAR(10)", false, false},
         {"BAIRRO", "VARCHAR(50)", false, false},
         {"CIDADE", "VARCHAR(50)", false, false},
         {"UF", "VARCHAR(2)", false, false},
         {"CEP", "VARCHAR(8)", false, false},
         {"TELEFONE1", "VARCHAR(15)", false, false},
         {"TELEFONE2", "VARCHAR(15)", false, false},
         {"CELULAR", "VARCHAR(15)", false, false},
         {"TELEFAX", "VARCHAR(15)", false, false},
         {"EMAIL", "VARCHAR(100)", false, false},
     },
     {"CODIGOREPRESENTANTE"},
     false},
    {"CANALREPRESENTACAO",
     {
         {"CODIGOFORNECEDOR", "INTEGER", true, false},
         {"CODIGOREPRESENTANTE", "INTEGER", true, false},
     },
     {"CODIGOFORNECEDOR", "CODIGOREPRESENTANTE"},
     false},
    {"PRODUTO",
     {
         {"CODIGOPRODUTO", "INTEGER", true, false},
         {"NOMEPRODUTO", "VARCHAR(100)", false, false},
         {"CODIGOCLASSE", "VARCHAR(11)", true, false},
         {"CODIGOUNIDADE", "VARCHAR(20)", true, false},
         {"ESPECIFICACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"TIPOPRODUTO", "VARCHAR(1)", false, false},
         {"ATIVO", "VARCHAR(1)", false, false},
         {"CODIGOINTERNO", "INTEGER", false, false},
         {"CODIGOGRUPO", "INTEGER", false, false},
         {"CODIGOSUBGRUPO", "INTEGER", false, false},
         {"CODIGOUNIDADECOMP", "VARCHAR(20)", false, false},
         {"QTDUNITARIA", "DOUBLE PRECISION", false, false},
         {"CODIGOUNIDADEARMZ", "VARCHAR(20)", false, false},
     },
     {"CODIGOPRODUTO"},
     false},
    {"CLASSE",
     {
         {"CODIGOCLASSE", "VARCHAR(11)", true, false},
         {"NOMECLASSE", "VARCHAR(80)", false, false},
         {"TIPOCLASSE", "VARCHAR(3)", false, false},
         {"GRUPOCLASSE", "VARCHAR(3)", false, false},
         {"SUBGRUPOCLASSE", "VARCHAR(3)", false, false},
     },
     {"CODIGOCLASSE"},
     false},
    {"GRUPO",
     {
         {"CODIGOGRUPO", "INTEGER", true, false},
         {"NOMEGRUPO", "VARCHAR(100)", false, false},
     },
     {"CODIGOGRUPO"},
     true},
    {"SUBGRUPO",
     {
         {"CODIGOGRUPO", "INTEGER", true, false},
         {"CODIGOSUBGRUPO", "INTEGER", true, false},
         {"NOMESUBGRUPO", "VARCHAR(100)", true, false},
     },
     {"CODIGOGRUPO", "CODIGOSUBGRUPO"},
     true},
    {"UNIDADE",
     {
         {"CODIGOUNIDADE", "VARCHAR(20)", true, false},
         {"NOMEUNIDADE", "VARCHAR(50)", false, false},
     },
     {"CODIGOUNIDADE"},
     false},
    {"BANCO",
     {
         {"NUMEROBANCO", "VARCHAR(3)", true, false},
         {"NOMEBANCO", "VARCHAR(100)", false, false},
     },
     {"NUMEROBANCO"},
     false},
    {"SITUACAOPREGAO",
     {
         {"CODIGOSITUACAOPREGAO", "INTEGER", true, false},
         {"NOMESITUACAOPREGAO", "VARCHAR(50)", true, false},
     },
     {"CODIGOSITUACAOPREGAO"},
     false},
    {"MODALIDADE",
     {
         {"CODIGOMODALIDADE", "INTEGER", true, false},
         {"NOMEMODALIDADE", "VARCHAR(50)", true, false},
         {"SIGLAMODALIDADE", "VARCHAR(5)", true, false},
     },
     {"CODIGOMODALIDADE"},
     true},
    {"PREGAO",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOSITUACAOPREGAO", "INTEGER", true, false},
         {"OBJETO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"DATAPREGAO", "DATE", false, false},
         {"HORAPREGAO", "TIME", true, false},
         {"NUMEROPROCESSO", "VARCHAR(20)", false, false},
         {"NUMEROPREGAO", "VARCHAR(10)", true, false},
         {"CODIGOEQUIPEAPOIO", "INTEGER", false, false},
         {"SENHAPREGAO", "VARCHAR(100)", false, false},
         {"LOCAL", "VARCHAR(100)", false, false},
         {"LANCELIVRE", "VARCHAR(1)", false, false},
         {"AMM_IDPESSOA", "VARCHAR(7)", false, false},
         {"VALORMINIMO", "DOUBLE PRECISION", false, false},
         {"DATAJULGAMENTO", "DATE", false, false},
         {"VALORMAXIMO", "DOUBLE PRECISION", false, false},
         {"CODIGOMODALIDADE", "INTEGER", false, false},
         {"JORNAL", "VARCHAR(100)", false, false},
         {"DATAPUBLICACAO", "DATE", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO"},
     false},
    {"PREGAOITEM",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOITEM", "INTEGER", true, false},
         {"REDUCAOMINIMA", "DOUBLE PRECISION", false, false},
         {"QUANTIDADE", "DOUBLE PRECISION", false, false},
         {"CODIGOUNIDADE", "VARCHAR(20)", true, false},
         {"PRECOREFERENCIA", "DOUBLE PRECISION", false, false},
         {"PRECOFINAL", "DOUBLE PRECISION", false, false},
         {"NOMEBASICO", "VARCHAR(100)", false, false},
         {"ESPECIFICACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"CRITERIOJULGAMENTO", "INTEGER", false, false},
         {"ITEMCOMPOSTO", "VARCHAR(1)", false, false},
         {"SITUACAOITEM", "VARCHAR(2)", true, false},
         {"TIPOCOTACAO", "INTEGER", false, false},
         {"PRECOMINIMO", "DOUBLE PRECISION", false, false},
         {"OBSERVACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"CODIGOGRUPO", "INTEGER", false, false},
         {"CODIGOSUBGRUPO", "INTEGER", false, false},
         {"CODIGOINTERNO", "INTEGER", false, false},
         {"TIPOREDUCAO", "INTEGER", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"},
     false},
    {"PREGAOITEMPRODUTO",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOITEM", "INTEGER", true, false},
         {"CODIGOPRODUTO", "INTEGER", true, false},
         {"QUANTIDADE", "DOUBLE PRECISION", false, false},
         {"VALOR", "DOUBLE PRECISION", false, false},
         {"CODIGOUNIDADE", "VARCHAR(20)", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM", "CODIGOPRODUTO"},
     false},
    {"PREGAOEQUIPEAPOIO",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOEQUIPEAPOIO", "INTEGER", true, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOEQUIPEAPOIO"},
     false},
    {"PREGAOFORNECEDOR",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOFORNECEDOR", "INTEGER", true, false},
         {"CODIGOREPRESENTANTE", "INTEGER", true, false},
         {"CREDENCIADO", "VARCHAR(1)", true, false},
         {"MOTIVO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"DOCUMENTOCREDENCIAL", "VARCHAR(50)", false, false},
         {"REPRESENTADO", "VARCHAR(1)", true, false},
         {"HABILITADO", "VARCHAR(1)", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOFORNECEDOR"},
     false},
    {"PREGAOSESSAO",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOITEM", "INTEGER", true, false},
         {"CODIGOSESSAO", "INTEGER", true, false},
         {"SITUACAOSESSAO", "VARCHAR(2)", true, false},
         {"HORAINICIO", "TIME", false, false},
         {"HORAFIM", "TIME", false, false},
         {"DATASESSAO", "DATE", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM", "CODIGOSESSAO"},
     false},
    {"PREGAOPROPOSTA",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOITEM", "INTEGER", true, false},
         {"CODIGOFORNECEDOR", "INTEGER", true, false},
         {"CODIGOPROPOSTA", "INTEGER", true, false},
         {"VALORPROPOSTA", "DOUBLE PRECISION", false, false},
         {"DATAPROPOSTA", "DATE", true, false},
         {"HORAPROPOSTA", "TIME", true, false},
         {"CODIGOAGENCIA", "CHAR(10)", false, false},
         {"CONTACORRENTE", "CHAR(10)", false, false},
         {"NOMEAGENCIA", "CHAR(10)", false, false},
         {"NUMEROBANCO", "VARCHAR(3)", false, false},
         {"CODIGOREPRESENTANTE", "INTEGER", true, false},
         {"SITUACAOPROPOSTA", "INTEGER", true, false},
         {"OBSERVACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"NRQUANTIDADE", "DOUBLE PRECISION", false, false},
         {"DSFORMAPAGAMENTO", "VARCHAR(75)", false, false},
         {"DTVALIDADEPROPOSTA", "DATE", false, false},
         {"DTPRAZOENTREGAEXECUCAO", "DATE", false, false},
         {"NOMEMARCA", "VARCHAR(100)", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM", "CODIGOFORNECEDOR", "CODIGOPROPOSTA"},
     false},
    {"PREGAOLANCE",
     {
         {"CODIGOORGAO", "INTEGER", true, false},
         {"CODIGOPREGAO", "INTEGER", true, false},
         {"CODIGOITEM", "INTEGER", true, false},
         {"CODIGORODADA", "INTEGER", true, false},
         {"CODIGOFORNECEDOR", "INTEGER", true, false},
         {"CODIGOSESSAO", "INTEGER", true, false},
         {"DATALANCE", "DATE", false, false},
         {"HORALANCE", "TIME", false, false},
         {"VALORLANCE", "DOUBLE PRECISION", false, false},
         {"OBSERVACAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"CODIGOREPRESENTANTE", "INTEGER", false, false},
         {"SITUACAOLANCE", "VARCHAR(2)", true, false},
         {"CHAMOUEMPATEFICTO", "VARCHAR(1)", false, false},
         {"PRAZOEXECUCAO", "INTEGER", false, false},
         {"UNIDADEPRAZOEXECUCAO", "VARCHAR(5)", false, false},
     },
     {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM", "CODIGORODADA", "CODIGOFORNECEDOR",
      "CODIGOSESSAO"},
     false},
    {"ATA",
     {
         {"CODIGOATA", "INTEGER", true, false},
         {"INTRODUCAO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"CREDENCIAMENTO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"PROPOSTAS", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"LANCES", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"SUMARIO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"ENCERRAMENTO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, false},
         {"TITULO", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", false, true},
     },
     {"CODIGOATA"},
     true},
    {"TAG_ATA",
     {
         {"CODIGOTAG", "INTEGER", true, false},
         {"NOMETAG", "VARCHAR(100)", true, false},
         {"TEXTOSINGULAR", "VARCHAR(100)", false, false},
         {"TEXTOPLURAL", "VARCHAR(100)", false, false},
     },
     {"CODIGOTAG"},
     true},
    {"AMM_BEMSERVICO",
     {
         {"CDBEMSERVICO", "INTEGER", true, false},
         {"DSBEMSERVICO", "VARCHAR(80)", true, false},
     },
     {"CDBEMSERVICO"},
     true},
    {"AMM_CERTIFREGULARIDADE",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTOCONTRATADO", "VARCHAR(14)", true, false},
         {"NMCREDOR", "VARCHAR(80)", true, false},
         {"TPCERTIFICADO", "VARCHAR(1)", true, false},
         {"NRCERTIFICADO", "VARCHAR(30)", true, false},
         {"DTEMISSAO", "DATE", true, false},
         {"DTVALIDADE", "DATE", true, false},
     },
     {"IDPESSOA", "TPDOCUMENTO", "NRDOCUMENTOCONTRATADO"},
     true},
    {"AMM_COMISSAO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDCOMISSAO", "VARCHAR(10)", true, false},
         {"NRATONOMEACAO", "VARCHAR(7)", true, false},
         {"NRANOATO", "VARCHAR(4)", true, false},
         {"DTPUBLICACAO", "DATE", true, false},
         {"CDTIPOCOMISSAO", "INTEGER", true, false},
         {"DTINICIOVIGENCIA", "DATE", true, false},
         {"DTFINALVIGENCIA", "DATE", true, false},
     },
     {"IDPESSOA", "CDCOMISSAO"},
     true},
    {"AMM_COMPOSICAOCOMISSAO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"NRDOCUMENTOMEMBRO", "VARCHAR(11)", true, false},
         {"NMMEMBRO", "VARCHAR(80)", true, false},
         {"CDCOMISSAO", "VARCHAR(10)", true, false},
         {"TPATRIBUICAO", "INTEGER", true, false},
         {"DSCARGO", "VARCHAR(50)", true, false},
         {"CDNATUREZACARGO", "INTEGER", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "NRDOCUMENTOMEMBRO"},
     true},
    {"AMM_CONVENIO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"CDCONVENIOAUXILIO", "INTEGER", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "CDCONVENIOAUXILIO"},
     true},
    {"AMM_CREDENCIADO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTO", "VARCHAR(14)", true, false},
         {"NRLOTE", "INTEGER", true, false},
         {"NRITEM", "INTEGER", true, false},
         {"DTCREDENCIAMENTO", "DATE", true, false},
         {"NMPESSOA", "VARCHAR(100)", true, false},
         {"NRINSCRICAOESTADUAL", "VARCHAR(30)", false, false},
         {"SGUFINSCRICAOESTADUAL", "VARCHAR(2)", false, false},
         {"NRCERTIFREGULARINSS", "VARCHAR(30)", false, false},
         {"DTCERTIFREGULARINSS", "DATE", false, false},
         {"DTVALCERTIFREGULARINSS", "DATE", false, false},
         {"NRCERTIFREGULARFGTS", "VARCHAR(30)", false, false},
         {"DTEMISCERTIFREGULARFGTS", "DATE", false, false},
         {"DTVALCERTIFREGULARFGTS", "DATE", false, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "TPDOCUMENTO",
      "NRDOCUMENTO", "NRLOTE", "NRITEM"},
     true},
    {"AMM_FUNCPROGRAMATICA",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"CDRUBRICA", "VARCHAR(24)", true, false},
         {"CDIDUSO", "VARCHAR(1)", true, false},
         {"CDGRUPO", "VARCHAR(1)", true, false},
         {"CDFONTE", "VARCHAR(3)", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "CDRUBRICA"},
     true},
    {"AMM_LICITACAO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"DTCONVITE", "DATE", false, false},
         {"DTPUBLICACAOEDITAL_DO", "DATE", false, false},
         {"DTPUBLICACAOEDITAL", "DATE", false, false},
         {"DSVEICULOPUBLICACAO", "VARCHAR(50)", false, false},
         {"DTPUBLICACAOEDITAL2", "DATE", false, false},
         {"DSVEICULOPUBLICACAO2", "VARCHAR(50)", false, false},
         {"DTABERTURA", "DATE", true, false},
         {"DTJULGAMENTO", "DATE", false, false},
         {"CDTIPOAVALIACAO", "INTEGER", false, false},
         {"CDCLASSIFICACAOOBJETO", "INTEGER", true, false},
         {"CDREGIMEEXECUCAO", "INTEGER", false, false},
         {"DSOBJETO", "VARCHAR(1500)", true, false},
         {"NRCONVIDADOS", "INTEGER", true, false},
         {"NRPARTICIPANTES", "INTEGER", true, false},
         {"NRPARTICIPANTESHABILITADOS", "INTEGER", true, false},
         {"VLMINIMO", "DOUBLE PRECISION", true, false},
         {"VLMAXIMO", "DOUBLE PRECISION", true, false},
         {"DSCLAUSULAPROR", "VARCHAR(250)", true, false},
         {"CDNATUREZAPROCEDIMENTO", "INTEGER", true, false},
         {"IDORIGEM", "VARCHAR(7)", true, false},
         {"STLICITACAO", "VARCHAR(1)", true, false},
         {"DTCANCELAMENTO", "DATE", false, false},
         {"DSMOTIVOCANCELA", "VARCHAR(250)", false, false},
         {"CDBEMSERVICO", "VARCHAR(2)", false, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO"},
     true},
    {"AMM_MAPAPRECO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTO", "VARCHAR(14)", true, false},
         {"NRLOTE", "INTEGER", true, false},
         {"NRITEM", "INTEGER", true, false},
         {"FLCOTACAO", "VARCHAR(1)", true, false},
         {"DSPRODUTOSERVICO", "VARCHAR(250)", true, false},
         {"VLUNITARIO", "DOUBLE PRECISION", false, false},
         {"NRQUANTIDADE", "DOUBLE PRECISION", false, false},
         {"DSFORMAPAGAMENTO", "VARCHAR(75)", false, false},
         {"DTVALIDADEPROPOSTA", "DATE", false, false},
         {"DTPRAZOENTREGAEXECUCAO", "DATE", false, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "TPDOCUMENTO",
      "NRDOCUMENTO", "NRLOTE", "NRITEM"},
     true},
    {"AMM_MODALIDADELICITACAO",
     {
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NMMODALIDADELICITACAO", "VARCHAR(30)", true, false},
     },
     {"CDMODALIDADELICITACAO"},
     true},
    {"AMM_NATUREZAPROCEDIMENTO",
     {
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"CDNATUREZAPROCEDIMENTO", "INTEGER", true, false},
         {"NMNATUREZAPROCEDIMENTO", "VARCHAR(30)", true, false},
     },
     {"CDMODALIDADELICITACAO", "CDNATUREZAPROCEDIMENTO"},
     true},
    {"AMM_PARECER",
     {
         {"IDPESSOA", "INTEGER", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTO", "VARCHAR(14)", true, false},
         {"NMPESSOA", "VARCHAR(100)", true, false},
         {"DTPARECER", "DATE", true, false},
         {"TPPARECER", "VARCHAR(1)", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "TPDOCUMENTO",
      "NRDOCUMENTO"},
     true},
    {"AMM_PARTICIPACAO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTO", "VARCHAR(14)", true, false},
         {"NMPESSOA", "VARCHAR(100)", true, false},
         {"NRINSCRICAOESTADUAL", "VARCHAR(30)", false, false},
         {"SGUFINSCRICAOESTADUAL", "VARCHAR(2)", false, false},
         {"NRCERTIFREGULARINSS", "VARCHAR(30)", false, false},
         {"DTCERTIFREGULARINSS", "DATE", false, false},
         {"DTVALCERTIFREGULARINSS", "DATE", false, false},
         {"NRCERTIFREGULARFGTS", "VARCHAR(30)", false, false},
         {"DTEMISCERTIFREGULARFGTS", "DATE", false, false},
         {"DTVALCERTIFREGULARFGTS", "DATE", false, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "TPDOCUMENTO",
      "NRDOCUMENTO"},
     true},
    {"AMM_REFERENCIAPRECO",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"NRLOTE", "INTEGER", true, false},
         {"NRITEM", "INTEGER", true, false},
         {"DSITEM", "VARCHAR(250)", true, false},
         {"VLITEM", "DOUBLE PRECISION", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "NRLOTE", "NRITEM"},
     true},
    {"AMM_SITUACAOEXERCSEGUINTE",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"FLSITUACAOLICITACAO", "VARCHAR(1)", true, false},
         {"TPDESPESA", "VARCHAR(1)", false, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO"},
     true},
    {"AMM_TIPOATRIBUICAO",
     {
         {"TPATRIBUICAO", "INTEGER", true, false},
         {"NMATRIBUICAO", "VARCHAR(30)", false, false},
     },
     {"TPATRIBUICAO"},
     true},
    {"AMM_VENCEDOR",
     {
         {"IDPESSOA", "VARCHAR(7)", true, false},
         {"CDMODALIDADELICITACAO", "INTEGER", true, false},
         {"NRANOLICITACAO", "VARCHAR(4)", true, false},
         {"NRLICITACAO", "VARCHAR(10)", true, false},
         {"TPDOCUMENTO", "VARCHAR(4)", true, false},
         {"NRDOCUMENTO", "VARCHAR(14)", true, false},
         {"NRLOTE", "INTEGER", true, false},
         {"NRITEM", "INTEGER", true, false},
         {"NRCLASSIFICACAO", "INTEGER", true, false},
         {"DTHOMOLOGACAO", "DATE", true, false},
         {"VLLICITACAO", "DOUBLE PRECISION", true, false},
         {"NRPRAZOEXECUCAO", "INTEGER", true, false},
         {"DSUNIDADEMEDIDA", "VARCHAR(5)", true, false},
     },
     {"IDPESSOA", "CDMODALIDADELICITACAO", "NRANOLICITACAO", "NRLICITACAO", "TPDOCUMENTO",
      "NRDOCUMENTO", "NRLOTE", "NRITEM"},
     true},
};

// Relations the database enforces, so that a row still referenced cannot be deleted. Nothing
// cascades. Left out: the audit-court identifier of bodies and pregões (not a key of any
// table), AMM_LICITACAO.CDBEMSERVICO (text against an integer key) and the commission of
// AMM_COMPOSICAOCOMISSAO (the export fills both tables independently).
ForeignKeyDef fk(const char* name, const char* child, QStringList childCols, const char* parent,
                 QStringList parentCols = {}) {
  // When the parent's columns have the same names as the child's, they can be left out.
  // FK_PRODUTO_UNIDADECOMP passes {"CODIGOUNIDADE"} because its child column is named differently.
  if (parentCols.isEmpty()) parentCols = childCols;
  return {QString::fromLatin1(name), QString::fromLatin1(child), childCols,
          QString::fromLatin1(parent), parentCols};
}

// Each referenced column list covers the whole primary key of its parent, which is why a reference
// to SUBGRUPO uses both CODIGOGRUPO and CODIGOSUBGRUPO, and one to PREGAOSESSAO uses all four of
// its columns. createAll adds these only after all tables exist and the fixed rows are in, so the
// order of the table list need not follow these relations.
const QList<ForeignKeyDef> kForeignKeys = {
    fk("FK_ORGAO_EQUIPEAPOIO", "ORGAO", {"CODIGOEQUIPEAPOIO"}, "EQUIPEAPOIO"),
    fk("FK_PREGAO_ORGAO", "PREGAO", {"CODIGOORGAO"}, "ORGAO"),
    fk("FK_PREGAO_EQUIPEAPOIO", "PREGAO", {"CODIGOEQUIPEAPOIO"}, "EQUIPEAPOIO"),
    fk("FK_PREGAO_SITUACAO", "PREGAO", {"CODIGOSITUACAOPREGAO"}, "SITUACAOPREGAO"),
    fk("FK_PREGAO_MODALIDADE", "PREGAO", {"CODIGOMODALIDADE"}, "MODALIDADE"),
    fk("FK_PREGAOITEM_PREGAO", "PREGAOITEM", {"CODIGOORGAO", "CODIGOPREGAO"}, "PREGAO"),
    fk("FK_PREGAOITEM_UNIDADE", "PREGAOITEM", {"CODIGOUNIDADE"}, "UNIDADE"),
    fk("FK_PREGAOITEM_GRUPO", "PREGAOITEM", {"CODIGOGRUPO"}, "GRUPO"),
    fk("FK_PREGAOITEM_SUBGRUPO", "PREGAOITEM", {"CODIGOGRUPO", "CODIGOSUBGRUPO"}, "SUBGRUPO"),
    fk("FK_PREGAOITEMPRODUTO_ITEM", "PREGAOITEMPRODUTO",
       {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"}, "PREGAOITEM"),
    fk("FK_PREGAOITEMPRODUTO_PRODUTO", "PREGAOITEMPRODUTO", {"CODIGOPRODUTO"}, "PRODUTO"),
    fk("FK_PREGAOITEMPRODUTO_UNIDADE", "PREGAOITEMPRODUTO", {"CODIGOUNIDADE"}, "UNIDADE"),
    fk("FK_PREGAOEQUIPEAPOIO_PREGAO", "PREGAOEQUIPEAPOIO", {"CODIGOORGAO", "CODIGOPREGAO"},
       "PREGAO"),
    fk("FK_PREGAOEQUIPEAPOIO_MEMBRO", "PREGAOEQUIPEAPOIO", {"CODIGOEQUIPEAPOIO"}, "EQUIPEAPOIO"),
    fk("FK_PREGAOFORNECEDOR_PREGAO", "PREGAOFORNECEDOR", {"CODIGOORGAO", "CODIGOPREGAO"}, "PREGAO"),
    fk("FK_PREGAOFORNECEDOR_FORNEC", "PREGAOFORNECEDOR", {"CODIGOFORNECEDOR"}, "FORNECEDOR"),
    fk("FK_PREGAOFORNECEDOR_REPRES", "PREGAOFORNECEDOR", {"CODIGOREPRESENTANTE"}, "REPRESENTANTE"),
    fk("FK_PREGAOSESSAO_ITEM", "PREGAOSESSAO", {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"},
       "PREGAOITEM"),
    fk("FK_PREGAOPROPOSTA_ITEM", "PREGAOPROPOSTA", {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"},
       "PREGAOITEM"),
    fk("FK_PREGAOPROPOSTA_FORNEC", "PREGAOPROPOSTA", {"CODIGOFORNECEDOR"}, "FORNECEDOR"),
    fk("FK_PREGAOPROPOSTA_REPRES", "PREGAOPROPOSTA", {"CODIGOREPRESENTANTE"}, "REPRESENTANTE"),
    fk("FK_PREGAOPROPOSTA_BANCO", "PREGAOPROPOSTA", {"NUMEROBANCO"}, "BANCO"),
    fk("FK_PREGAOLANCE_ITEM", "PREGAOLANCE", {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM"},
       "PREGAOITEM"),
    fk("FK_PREGAOLANCE_SESSAO", "PREGAOLANCE",
       {"CODIGOORGAO", "CODIGOPREGAO", "CODIGOITEM", "CODIGOSESSAO"}, "PREGAOSESSAO"),
    fk("FK_PREGAOLANCE_FORNEC", "PREGAOLANCE", {"CODIGOFORNECEDOR"}, "FORNECEDOR"),
    fk("FK_PREGAOLANCE_REPRES", "PREGAOLANCE", {"CODIGOREPRESENTANTE"}, "REPRESENTANTE"),
    fk("FK_PRODUTO_CLASSE", "PRODUTO", {"CODIGOCLASSE"}, "CLASSE"),
    fk("FK_PRODUTO_UNIDADE", "PRODUTO", {"CODIGOUNIDADE"}, "UNIDADE"),
    fk("FK_PRODUTO_UNIDADECOMP", "PRODUTO", {"CODIGOUNIDADECOMP"}, "UNIDADE", {"CODIGOUNIDADE"}),
    fk("FK_PRODUTO_UNIDADEARMZ", "PRODUTO", {"CODIGOUNIDADEARMZ"}, "UNIDADE", {"CODIGOUNIDADE"}),
    fk("FK_PRODUTO_GRUPO", "PRODUTO", {"CODIGOGRUPO"}, "GRUPO"),
    fk("FK_PRODUTO_SUBGRUPO", "PRODUTO", {"CODIGOGRUPO", "CODIGOSUBGRUPO"}, "SUBGRUPO"),
    fk("FK_SUBGRUPO_GRUPO", "SUBGRUPO", {"CODIGOGRUPO"}, "GRUPO"),
    fk("FK_CANAL_FORNECEDOR", "CANALREPRESENTACAO", {"CODIGOFORNECEDOR"}, "FORNECEDOR"),
    fk("FK_CANAL_REPRESENTANTE", "CANALREPRESENTACAO", {"CODIGOREPRESENTANTE"}, "REPRESENTANTE"),
    fk("FK_AMM_LICITACAO_MODALIDADE", "AMM_LICITACAO", {"CDMODALIDADELICITACAO"},
       "AMM_MODALIDADELICITACAO"),
    fk("FK_AMM_LICITACAO_NATUREZA", "AMM_LICITACAO",
       {"CDMODALIDADELICITACAO", "CDNATUREZAPROCEDIMENTO"}, "AMM_NATUREZAPROCEDIMENTO"),
    fk("FK_AMM_COMPOSICAO_ATRIBUICAO", "AMM_COMPOSICAOCOMISSAO", {"TPATRIBUICAO"},
       "AMM_TIPOATRIBUICAO"),
};

// The lists' name searches test UPPER(column) STARTING WITH a bound text. No plain index on
// the name columns: Firebird would walk one to honour ORDER BY and read a whole large table in
// index order, several times slower than reading it and sorting the matches.
const QList<IndexDef> kIndexes = {
    {"IX_FORNECEDOR_RAZAOSOCIAL_UP", "FORNECEDOR", "UPPER(RAZAOSOCIAL)", true},
    {"IX_FORNECEDOR_CNPJCPF_UP", "FORNECEDOR", "UPPER(CNPJCPF)", true},
    {"IX_REPRESENTANTE_NOME_UP", "REPRESENTANTE", "UPPER(NOMEREPRESENTANTE)", true},
    {"IX_PRODUTO_NOMEPRODUTO_UP", "PRODUTO", "UPPER(NOMEPRODUTO)", true},
};

// Each entry gives a table, its columns, and rows whose values follow the column order. rowParams
// pairs values with columns by position, so a short row such as ATA's {1} leaves the remaining
// columns null. The BANCO numbers are text with leading zeros, matching a VARCHAR(3) key, so "001"
// stays distinct from "1". The REPRESENTANTE row 0 is a parent that rows with no representative
// can reference. createAll inserts all of these before the foreign keys exist.
const QList<FixedRows> kFixedRows = {
    {QStringLiteral("MODALIDADE"),
     {QStringLiteral("CODIGOMODALIDADE"), QStringLiteral("NOMEMODALIDADE"),
      QStringLiteral("SIGLAMODALIDADE")},
     {
         {1, QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("PP")},
         {2, QStringLiteral("PREGÃO ELETRONICO"), QStringLiteral("PE")},
         {3, QStringLiteral("CARTA CONVITE"), QStringLiteral("CV")},
         {4, QStringLiteral("TOMADA DE PREÇO"), QStringLiteral("TP")},
         {5, QStringLiteral("CONCORRÊNCIA"), QStringLiteral("C")},
         {6, QStringLiteral("CONCORRÊNCIA INTERNACIONAL"), QStringLiteral("CI")},
         {7, QStringLiteral("SISTEMA DE REGISTRO DE PREÇOS"), QStringLiteral("SRP")},
         {8, QStringLiteral("LEILÃO"), QStringLiteral("LE")},
         {9, QStringLiteral("COMPRAS DIRETAS"), QStringLiteral("CD")},
         {10, QStringLiteral("CONCURSO"), QStringLiteral("CO")},
         {11, QStringLiteral("CREDENCIAMENTO"), QStringLiteral("CR")},
         {12, QStringLiteral("COTAÇÃO ELETRÔNICA"), QStringLiteral("CE")},
         {13, QStringLiteral("COTAÇÃO DE PREÇO"), QStringLiteral("CT")},
         {14, QStringLiteral("COMPARAÇÃO DE PREÇOS"), QStringLiteral("CP")},
         {15, QStringLiteral("OFERTA PÚBLICA"), QStringLiteral("OP")},
         {16, QStringLiteral("CHAMAMENTO PÚBLICO"), QStringLiteral("CHP")},
         {17, QStringLiteral("LICITAÇÃO PÚBLICA NACIONAL"), QStringLiteral("LPN")},
         {18, QStringLiteral("DISPENSA DE LICITAÇÃO"), QStringLiteral("DP")},
         {19, QStringLiteral("MANIFESTAÇÃO DE INTERESSE"), QStringLiteral("MI")},
         {20, QStringLiteral("PROPOSTA DE PREÇOS"), QStringLiteral("PPR")},
     }},
    {QStringLiteral("AMM_BEMSERVICO"),
     {QStringLiteral("CDBEMSERVICO"), QStringLiteral("DSBEMSERVICO")},
     {
         {4, QStringLiteral("Contratação por Tempo Determinado")},
         {8, QStringLiteral("Outros Benefícios Assistenciais")},
         {30, QStringLiteral("Material de Consumo")},
         {31,
          QStringLiteral("Premiações Culturais, Artísticas, Científicas, Desportivas e Outras")},
         {32, QStringLiteral("Material de Distribuição Gratuita")},
         {33, QStringLiteral("Passagens e Despesas com Locomoção")},
         {34,
          QStringLiteral("Outras Despesas de Pessoal decorrentes de Contratos de Terceirização")},
         {35, QStringLiteral("Serviços de Consultoria")},
         {36, QStringLiteral("Outros Serviços de Terceiros - Pessoa Física")},
         {37, QStringLiteral("Locação de Mão-de-Obra")},
         {38, QStringLiteral("Arrendamento Mercantil")},
         {39, QStringLiteral("Outros Serviços de Terceiros - Pessoa Jurídica")},
         {51, QStringLiteral("Obras e Instalações")},
         {52, QStringLiteral("Equipamentos e Material Permanente")},
         {61, QStringLiteral("Aquisição de Imóveis")},
         {62, QStringLiteral("Aquisição de Produtos para Revenda")},
         {63, QStringLiteral("Aquisição de Títulos de Crédito")},
         {64, QStringLiteral("Aquisição de Títulos Representativos de Capital já integralizado")},
     }},
    {QStringLiteral("AMM_MODALIDADELICITACAO"),
     {QStringLiteral("CDMODALIDADELICITACAO"), QStringLiteral("NMMODALIDADELICITACAO")},
     {
         {1, QStringLiteral("Convite")},
         {2, QStringLiteral("Tomada de Preços")},
         {3, QStringLiteral("Concorrência")},
         {4, QStringLiteral("Concurso")},
         {5, QStringLiteral("Leilão")},
         {6, QStringLiteral("Pregão")},
         {7, QStringLiteral("Processo Dispensa")},
         {8, QStringLiteral("Processo Inexigibilidade")},
     }},
    {QStringLiteral("AMM_NATUREZAPROCEDIMENTO"),
     {QStringLiteral("CDMODALIDADELICITACAO"), QStringLiteral("CDNATUREZAPROCEDIMENTO"),
      QStringLiteral("NMNATUREZAPROCEDIMENTO")},
     {
         {1, 1, QStringLiteral("Normal")},
         {2, 1, QStringLiteral("Normal")},
         {3, 1, QStringLiteral("Normal")},
         {3, 2, QStringLiteral("Registro de Preços")},
         {3, 3, QStringLiteral("Credenciamento")},
         {4, 1, QStringLiteral("Normal")},
         {5, 1, QStringLiteral("Normal")},
         {6, 1, QStringLiteral("Presencial")},
         {6, 2, QStringLiteral("Eletrônico")},
         {6, 3, QStringLiteral("Registro de Preços")},
         {7, 1, QStringLiteral("Normal")},
         {8, 1, QStringLiteral("Normal")},
     }},
    {QStringLiteral("AMM_TIPOATRIBUICAO"),
     {QStringLiteral("TPATRIBUICAO"), QStringLiteral("NMATRIBUICAO")},
     {
         {1, QStringLiteral("Leiloeiro")},
         {2, QStringLiteral("Membro")},
         {3, QStringLiteral("Presidente")},
         {4, QStringLiteral("Secretário")},
         {5, QStringLiteral("Servidor Designado")},
         {6, QStringLiteral("Pregoeiro")},
     }},
    {QStringLiteral("SITUACAOPREGAO"),
     {QStringLiteral("CODIGOSITUACAOPREGAO"), QStringLiteral("NOMESITUACAOPREGAO")},
     {
         // 0 has no name: the recomputation's result when no item is in progress and some item
         // is outside the closed and appeal situations.
         {0, QStringLiteral("")},
         {1, QStringLiteral("Andamento")},
         {2, QStringLiteral("Recurso")},
         {3, QStringLiteral("Encerrado")},
         {4, QStringLiteral("Cancelado")},
     }},
    {QStringLiteral("REPRESENTANTE"),
     {QStringLiteral("CODIGOREPRESENTANTE"), QStringLiteral("NOMEREPRESENTANTE"),
      QStringLiteral("CNPJCPF")},
     {
         {0, QStringLiteral("<< Sem Representante >>"), QStringLiteral("<< Não Inf. >>")},
     }},
    {QStringLiteral("ATA"),
     {QStringLiteral("CODIGOATA")},
     {
         {1},
     }},
    {QStringLiteral("BANCO"),
     {QStringLiteral("NUMEROBANCO"), QStringLiteral("NOMEBANCO")},
     {
         {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A.")},
         {QStringLiteral("033"), QStringLiteral("BANCO SANTANDER (BRASIL) S.A.")},
         {QStringLiteral("041"), QStringLiteral("BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.")},
         {QStringLiteral("070"), QStringLiteral("BANCO DE BRASÍLIA S.A.")},
         {QStringLiteral("077"), QStringLiteral("BANCO INTER S.A.")},
         {QStringLiteral("085"), QStringLiteral("COOPERATIVA CENTRAL DE CRÉDITO - AILOS")},
         {QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL")},
         {QStringLiteral("136"), QStringLiteral("UNICRED DO BRASIL")},
         {QStringLiteral("208"), QStringLiteral("BANCO BTG PACTUAL S.A.")},
         {QStringLiteral("237"), QStringLiteral("BANCO BRADESCO S.A.")},
         {QStringLiteral("260"), QStringLiteral("NU PAGAMENTOS S.A.")},
         {QStringLiteral("341"), QStringLiteral("ITAÚ UNIBANCO S.A.")},
         {QStringLiteral("422"), QStringLiteral("BANCO SAFRA S.A.")},
         {QStringLiteral("748"), QStringLiteral("BANCO COOPERATIVO SICREDI S.A.")},
         {QStringLiteral("756"), QStringLiteral("BANCO COOPERATIVO DO BRASIL S.A. - SICOOB")},
     }},
};
}  // namespace

// Case-insensitive; returns the first match or nullptr. The pointer is valid as long as this
// TableDef lives.
const ColumnDef* TableDef::column(const QString& name) const {
  for (const ColumnDef& c : columns)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

namespace Schema {

// Returns the tables in declaration order, the same order createAll creates them in.
const QList<TableDef>& tables() { return kTables; }

// Case-insensitive lookup. The pointer goes into the static list, so it stays valid for the
// program's lifetime; an unknown name gives nullptr.
const TableDef* table(const QString& name) {
  for (const TableDef& t : kTables)
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

// The relations that createAll adds, in the order it adds them.
const QList<ForeignKeyDef>& foreignKeys() { return kForeignKeys; }

// The rows that createAll inserts into every new database.
const QList<FixedRows>& fixedRows() { return kFixedRows; }

// All indexes in creation order.
const QList<IndexDef>& indexes() { return kIndexes; }

// A copy filtered by table name, matched case-insensitively; it is empty when the table has no
// index here.
QList<IndexDef> indexesOf(const QString& table) {
  QList<IndexDef> out;
  for (const IndexDef& i : kIndexes)
    if (i.table.compare(table, Qt::CaseInsensitive) == 0) out << i;
  return out;
}

// A computed index indexes an expression: the FORNECEDOR entry gives "CREATE INDEX
// IX_FORNECEDOR_RAZAOSOCIAL_UP ON FORNECEDOR COMPUTED BY (UPPER(RAZAOSOCIAL))". A plain index
// lists its expression as columns.
QString indexSql(const IndexDef& index) {
  return index.computed ? QStringLiteral("CREATE INDEX %1 ON %2 COMPUTED BY (%3)")
                              .arg(index.name, index.table, index.expression)
                        : QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(index.name, index.table, index.expression);
}

// Unlike table(), this match is case-sensitive, so the name must be upper case as written in
// kFixedRows.
const FixedRows* fixedRowsOf(const QString& table) {
  for (const FixedRows& f : kFixedRows)
    if (f.table == table) return &f;
  return nullptr;
}

// Each column line reads "    NAME  TYPE", with " NOT NULL" added when marked, and the lines are
// joined by commas. No key clause is written. With upgradeForm, columns marked addedLater are left
// out, which gives the table as it was before those columns. The text always ends in "\n);", and
// createWithKey relies on that.
QString createTableSql(const TableDef& t, bool upgradeForm) {
  QStringList lines;
  for (const ColumnDef& c : t.columns) {
    if (upgradeForm && c.addedLater) continue;
    lines << QStringLiteral("    %1  %2%3")
                 .arg(c.name, c.type, c.notNull ? QStringLiteral(" NOT NULL") : QString());
  }
  return QStringLiteral("CREATE TABLE %1 (\n%2\n);").arg(t.name, lines.join(QStringLiteral(",\n")));
}

// The constraint is named PK_ plus the table name; GRUPO gives "ALTER TABLE GRUPO ADD CONSTRAINT
// PK_GRUPO PRIMARY KEY (CODIGOGRUPO);".
QString primaryKeySql(const TableDef& t) {
  return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (%2);")
      .arg(t.name, t.key.join(QStringLiteral(", ")));
}

// Example: FK_PRODUTO_UNIDADECOMP gives "ALTER TABLE PRODUTO ADD CONSTRAINT FK_PRODUTO_UNIDADECOMP
// FOREIGN KEY (CODIGOUNIDADECOMP) REFERENCES UNIDADE (CODIGOUNIDADE);".
QString foreignKeySql(const ForeignKeyDef& fk) {
  return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5);")
      .arg(fk.child, fk.name, fk.childColumns.join(QStringLiteral(", ")), fk.parent,
           fk.parentColumns.join(QStringLiteral(", ")));
}

namespace {
// Base tables keep an unnamed key inside the creating statement; the tables the upgrade
// creates get their PK_ constraint as the upgrade names it.
QString createWithKey(const TableDef& t) {
  // Uses the default form of createTableSql. A table with a named key is returned without a key,
  // and createAll adds one later through primaryKeySql.
  QString sql = createTableSql(t);
  if (t.namedKey) return sql;
  // Removes exactly the closing "\n);" so that the key line can go inside the parentheses. This
  // depends on createTableSql always ending that way.
  sql.chop(3);  // "\n);"
  return sql + QStringLiteral(",\n    PRIMARY KEY (%1)\n);").arg(t.key.join(QStringLiteral(", ")));
}

}  // namespace

// Placeholders carry the column names. BANCO gives "INSERT INTO BANCO (NUMEROBANCO,NOMEBANCO)
// VALUES (:NUMEROBANCO,:NOMEBANCO)", with no spaces after the commas.
QString insertSql(const FixedRows& f) {
  QStringList names;
  for (const QString& c : f.columns) names << QLatin1Char(':') + c;
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(f.table, f.columns.join(QLatin1Char(',')), names.join(QLatin1Char(',')));
}

// Pairs by position, and a missing value becomes an invalid QVariant. For the ATA row {1} this
// gives CODIGOATA = 1 and nothing else.
QVariantMap rowParams(const FixedRows& f, const QVariantList& row) {
  QVariantMap params;
  for (int i = 0; i < f.columns.size(); ++i) params.insert(f.columns[i], row.value(i));
  return params;
}

// Each phase runs in its own transaction and commits before the next. Tables therefore exist
// before the named keys alter them and before rows go into them, and the fixed rows are in before
// the foreign keys, which must accept the data already present. Indexes come last.
void createAll(Database& db) {
  db.begin();
  try {
    for (const TableDef& t : kTables) db.exec(createWithKey(t));
    db.commit();
    db.begin();
    for (const TableDef& t : kTables)
      if (t.namedKey) db.exec(primaryKeySql(t));
    db.commit();
    db.begin();
    for (const FixedRows& f : kFixedRows) {
      for (const QVariantList& row : f.rows) db.exec(insertSql(f), rowParams(f, row));
    }
    db.commit();
    db.begin();
    for (const ForeignKeyDef& k : kForeignKeys) db.exec(foreignKeySql(k));
    db.commit();
    db.begin();
    for (const IndexDef& i : kIndexes) db.exec(indexSql(i));
    db.commit();
  } catch (...) {
    // Rolls back only the phase that failed. Phases already committed stay in the database, and
    // the exception then goes on to the caller.
    if (db.inTransaction()) db.rollback();
    throw;
  }
}

}  // namespace Schema
