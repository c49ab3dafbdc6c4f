/*
 * Imports suppliers, groups, subgroups, products and pregão items from a workbook into the
 * database in two passes. LePlanilha matches the headings in row 1 through a Mapeamento, converts
 * the cells of each later row to the column types of the page's Definicao, applies the record
 * rules, and sorts the rows of the Tabela. Importa then inserts each row in its own transaction.
 * It skips rows the existence test finds, creates missing units, and counts inclusions, existing
 * rows and failures for the closing message. DefinePregao rewrites the body and pregão of item
 * rows that were already read. Both passes close the progress window they open, also when they
 * throw.
 */
#include "interchange/ImportaCadastros.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DatabaseMessages.h"
#include "core/Prompt.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/ui/Formats.h"
#include "registers/BrowseQuery.h"
#include "registers/ObterClasses.h"

namespace ImportaCadastros {

namespace {

// Integer, real and memo columns get width 0; converte checks the width only for Texto.
Coluna inteiro(const QString& nome, const QString& titulo = QString()) {
  return {nome, Tipo::Inteiro, 0, titulo};
}
Coluna real(const QString& nome, const QString& titulo = QString()) {
  return {nome, Tipo::Real, 0, titulo};
}
Coluna texto(const QString& nome, int largura, const QString& titulo = QString()) {
  return {nome, Tipo::Texto, largura, titulo};
}
Coluna memo(const QString& nome, const QString& titulo = QString()) {
  return {nome, Tipo::Memo, 0, titulo};
}

// Builds one definition per page, appended in the order definicao relies on: the page's enum value
// is its index in this list. Each definition holds the table's columns with types and widths,
// pairs of table column and workbook heading, and two lists of column names.
QList<Definicao> montaDefinicoes() {
  QList<Definicao> d;
  d.append({Pagina::Fornecedores,
            QStringLiteral("Fornecedores"),
            QStringLiteral("Importar Fornecedores"),
            QStringLiteral("Não existem fornecedores para importação!"),
            QStringLiteral("FORNECEDOR"),
            {inteiro("CODIGOINTERNO"), texto("CNPJCPF", 14), texto("RAZAOSOCIAL", 100),
             texto("NOMEFANTASIA", 100), texto("IE", 20), texto("ENDERECO", 100),
             texto("NUMERO", 10), texto("BAIRRO", 50), texto("CIDADE", 50), texto("UF", 2),
             texto("CEP", 8), texto("COMPLEMENTO", 20), texto("TELEFONE1", 15),
             texto("TELEFONE2", 15), texto("CELULAR", 15), texto("EMAIL", 100),
             texto("TELEFAX", 15), texto("SITE", 100), texto("ATIVO", 1)},
            {{"CODIGOINTERNO", "CODIGOFORNECEDOR"}, {"RAZAOSOCIAL", "RAZAOSOCIAL"},
             {"CNPJCPF", "CNPJ"},           {"NOMEFANTASIA", "NOMEFANTASIA"},
             {"IE", "IE"},                  {"ENDERECO", "ENDERECO"},
             {"NUMERO", "NUMERO"},          {"BAIRRO", "BAIRRO"},
             {"CIDADE", "CIDADE"},          {"UF", "UF"},
             {"CEP", "CEP"},                {"COMPLEMENTO", "COMPLEMENTO"},
             {"TELEFONE1", "TELEFONE1"},    {"TELEFONE2", "TELEFONE2"},
             {"CELULAR", "CELULAR"},        {"EMAIL", "EMAIL"},
             {"TELEFAX", "TELEFAX"},        {"SITE", "SITE"},
             {"ATIVO", "ATIVO"}},
            {QStringLiteral("CODIGOINTERNO")},
            {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("CNPJCPF")}});
  d.append({Pagina::Grupo,
            QStringLiteral("Grupo"),
            QStringLiteral("Importar Grupo"),
            QStringLiteral("Não existem Grupos para importação!"),
            QStringLiteral("GRUPO"),
            {inteiro("CODIGOGRUPO"), texto("NOMEGRUPO", 100)},
            {{"CODIGOGRUPO", "CODGRUPO"}, {"NOMEGRUPO", "NOMEGRUPO"}},
            {QStringLiteral("CODIGOGRUPO")},
            {QStringLiteral("NOMEGRUPO")}});
  d.append({Pagina::SubGrupo,
            QStringLiteral("SubGrupo"),
            QStringLiteral("Importar SubGrupo"),
            QStringLiteral("Não existem SubGrupos para importação!"),
            QStringLiteral("SUBGRUPO"),
            {inteiro("CODIGOSUBGRUPO"), inteiro("CODIGOGRUPO"), texto("NOMESUBGRUPO", 100)},
            {{"CODIGOGRUPO", "CODGRUPO"},
             {"CODIGOSUBGRUPO", "CODSUBGRUPO"},
             {"NOMESUBGRUPO", "NOMESUBGRUPO"}},
            {QStringLiteral("CODIGOGRUPO")},
            {QStringLiteral("CODIGOGRUPO"), QStringLiteral("NOMESUBGRUPO")}});
  d.append({Pagina::Produto,
            QStringLiteral("Produto"),
            QStringLiteral("Importar Produto"),
            QStringLiteral("Não existem Produtos para importação!"),
            QStringLiteral("PRODUTO"),
            {inteiro("CODIGOINTERNO"), inteiro("CODIGOGRUPO"), inteiro("CODIGOSUBGRUPO"),
             texto("NOMEPRODUTO", 100, "Nome"), texto("CODIGOUNIDADE", 20, "Unidade"),
             memo("ESPECIFICACAO", "Especificacao"), texto("CODIGOUNIDADECOMP", 20),
             texto("ATIVO", 1, "Ativo"), real("QTDUNITARIA"), texto("CODIGOUNIDADEARMZ", 20)},
            {{"CODIGOINTERNO", "CODIGO"},
             {"CODIGOGRUPO", "CODGRUPO"},
             {"CODIGOSUBGRUPO", "CODSUBGRUPO"},
             {"NOMEPRODUTO", "DESCRICAOPRODUTO"},
             {"CODIGOUNIDADE", "CDUNIDBAS"},
             {"ESPECIFICACAO", "DESCCOMPL"},
             {"CODIGOUNIDADECOMP", "CDUNIDCOMP"},
             {"ATIVO", "ATIVO"},
             {"QTDUNITARIA", "QTUNIT"},
             {"CODIGOUNIDADEARMZ", "CDUNIDARMZ"}},
            {QStringLiteral("CODIGOGRUPO"), QStringLiteral("CODIGOSUBGRUPO"),
             QStringLiteral("CODIGOINTERNO")},
            {QStringLiteral("CODIGOINTERNO"), QStringLiteral("CODIGOGRUPO"),
             QStringLiteral("CODIGOSUBGRUPO"), QStringLiteral("NOMEPRODUTO")}});
  // The prices, TIPOCOTACAO, ITEMCOMPOSTO, SITUACAOITEM and the body and pregão codes have no
  // heading pair; their values come from the row template that LePlanilha builds.
  d.append({Pagina::Itens,
            QStringLiteral("Itens"),
            QStringLiteral("Importar Item"),
            QStringLiteral("Não existem Itens para importação!"),
            QStringLiteral("PREGAOITEM"),
            {inteiro("CODIGOORGAO"), inteiro("CODIGOPREGAO"), inteiro("CODIGOITEM", "Código"),
             real("REDUCAOMINIMA", "R$ Redução"), real("QUANTIDADE", "Quantidade"),
             real("PRECOREFERENCIA", "R$ Referência"), real("PRECOFINAL", "R$ Final"),
             real("PRECOMINIMO", "R$ Mínimo"), texto("CODIGOUNIDADE", 20, "Unidade"),
             texto("NOMEBASICO", 100, "Nome Básico"), memo("ESPECIFICACAO", "Especificação"),
             inteiro("TIPOCOTACAO"), texto("ITEMCOMPOSTO", 1, "Composto"),
             texto("SITUACAOITEM", 2), memo("OBSERVACAO"), inteiro("CODIGOINTERNO"),
             inteiro("CODIGOGRUPO"), inteiro("CODIGOSUBGRUPO")},
            {{"CODIGOITEM", "SQ"},
             {"CODIGOUNIDADE", "UNIDADE"},
             {"ESPECIFICACAO", "DESCRICAOITEM"},
             {"QUANTIDADE", "QTDE"},
             {"OBSERVACAO", "OBSITEM"},
             {"CODIGOGRUPO", "GRUPO"},
             {"CODIGOSUBGRUPO", "SUBGRUPO"}},
            {QStringLiteral("CODIGOITEM")},
            {QStringLiteral("CODIGOPREGAO"), QStringLiteral("CODIGOITEM")}});
  return d;
}

// Row numbers in progress texts use width 10; record positions use width 7.
QString zeros(int n, int largura) {
  return CompletaTexto(QString::number(n), largura, u'0', QStringLiteral("L"));
}

// Blank means no value, a null value or an empty string; a string of spaces is not blank here.
bool vazio(const QVariant& v) {
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Only double, int and long long count as numbers; any other type, a numeric string included,
// takes the string branches of converte and compara.
bool ehNumero(const QVariant& v) {
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
         v.typeId() == QMetaType::LongLong;
}

// A cell's value in the column's type; false with the reason when it does not fit.
bool converte(const Coluna& c, const QVariant& celula, QVariant* valor, QString* motivo) {
  *valor = QVariant();
  // An invalid cell converts to no value, with no reason given.
  if (!celula.isValid()) return true;
  switch (c.tipo) {
    case Tipo::Inteiro: {
      if (ehNumero(celula)) {
        const double x = celula.toDouble();
        // A numeric cell is accepted only when whole and within ±2147483647: 12.0 gives 12, while
        // 12.5 or 3e9 is refused.
        if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) <= 2147483647.0) {
          *valor = int(x);
          return true;
        }
      } else if (celula.typeId() == QMetaType::QString) {
        // Text is trimmed first. Blank text gives no value and succeeds; other text must parse
        // whole as an int, so " 42 " gives 42 and "42a" is refused.
        const QString t = celula.toString().trimmed();
        if (t.isEmpty()) return true;
        bool ok = false;
        const int n = t.toInt(&ok);
        if (ok) {
          *valor = n;
          return true;
        }
      }
      *motivo = QStringLiteral("\"%1\" não é um número inteiro").arg(Planilha::texto(celula));
      return false;
    }
    case Tipo::Real: {
      // Infinite and NaN numbers are refused. Text goes through Formats::parseNumber, which
      // decides what notation a typed number may use.
      if (ehNumero(celula) && std::isfinite(celula.toDouble())) {
        *valor = celula.toDouble();
        return true;
      }
      if (celula.typeId() == QMetaType::QString) {
        const QString t = celula.toString().trimmed();
        if (t.isEmpty()) return true;
        double x = 0;
        if (Formats::parseNumber(t, &x) && std::isfinite(x)) {
          *valor = x;
          return true;
        }
      }
      *motivo = QStringLiteral("\"%1\" não é um número").arg(Planilha::texto(celula));
      return false;
    }
    case Tipo::Texto:
    case Tipo::Memo: {
      QString t;
      // CNPJ/CPF and CEP cells go through their own Planilha converters and other text through
      // Planilha::texto, all before the width is checked.
      if (c.nome == QLatin1String("CNPJCPF"))
        t = Planilha::cnpjCpf(celula);
      else if (c.nome == QLatin1String("CEP"))
        t = Planilha::cep(celula);
      else
        t = Planilha::texto(celula);
      // Only Texto has a width limit, so memo text of any length passes; a 3-character value in UF
      // (width 2) is refused.
      if (c.tipo == Tipo::Texto && t.size() > c.largura) {
        *motivo = QStringLiteral("\"%1\" tem mais de %2 caracteres").arg(t).arg(c.largura);
        return false;
      }
      // Empty text leaves the value invalid, so it counts as blank both for the row and for the
      // existence test.
      if (!t.isEmpty()) *valor = t;
      return true;
    }
  }
  return true;
}

int compara(const QVariant& a, const QVariant& b) {
  const bool va = vazio(a), vb = vazio(b);
  // Blanks sort before any value: with a blank and b filled the result is 0 - 1 = -1, and two
  // blanks compare equal.
  if (va || vb) return int(vb) - int(va);
  if (ehNumero(a) && ehNumero(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Any pair that is not two numbers compares as text, so the int 10 against the string "9" puts
  // 10 first.
  return QString::compare(a.toString(), b.toString());
}

// The record rules applied as a row is read.
void regrasDoRegistro(Pagina p, QVariantList& r, const Tabela& t) {
  // Both lambdas index the row by column name; every name used below must be a column of the
  // page's definition.
  const auto poe = [&](const char* c, const QVariant& v) { r[t.indice(QLatin1String(c))] = v; };
  const auto de = [&](const char* c) { return r.at(t.indice(QLatin1String(c))); };
  if (p == Pagina::Fornecedores) {
    const QString ativo = de("ATIVO").toString();
    if (ativo == QLatin1String("A")) poe("ATIVO", QStringLiteral("S"));
    if (ativo == QLatin1String("I")) poe("ATIVO", QStringLiteral("N"));
    // Both are required by the register: a blank trade name is the company name, a blank
    // flag means active.
    if (vazio(de("NOMEFANTASIA"))) poe("NOMEFANTASIA", de("RAZAOSOCIAL"));
    if (vazio(de("ATIVO"))) poe("ATIVO", QStringLiteral("S"));
  } else if (p == Pagina::Itens) {
    const QString espec = de("ESPECIFICACAO").toString();
    // The basic name is always rebuilt from the first 100 characters of the specification,
    // replacing whatever was read for NOMEBASICO. An empty specification leaves it blank.
    poe("NOMEBASICO", espec.isEmpty() ? QVariant() : QVariant(espec.left(100)));
  }
}

// Why the database refused a record, in words that say what to fix in the workbook.
QString motivoDoBanco(const DatabaseError& e, Pagina p) {
  // Classifies the error by its code and message. Duplicates and missing references get texts
  // about the workbook; every other kind keeps the error's own user message.
  switch (DatabaseMessages::classify(e.code(), e.message())) {
    case DatabaseMessages::Kind::Duplicate:
      return QStringLiteral("já existe um registro com este código");
    case DatabaseMessages::Kind::MissingReference:
      return p == Pagina::Itens
                 ? QStringLiteral("o grupo ou subgrupo informado não está cadastrado")
                 : QStringLiteral(
                       "o grupo ou subgrupo informado não está cadastrado (importe os grupos "
                       "e subgrupos antes)");
    default:
      return e.userMessage();
  }
}

// The existence test of one table: integer columns compared with "=" (a blank value with
// IS NULL), text columns by contained text (PAPEL exists where PAPELARIA does); a blank text
// compares nothing. Every value is bound.
class TesteExistencia {
 public:
  TesteExistencia(Database& db, const Tabela& t) : m_db(db), m_tabela(t) {
    // Takes the columns to test from the definition's existence list, looked up by name in its
    // column list, in that list's order.
    for (const QString& c : t.def().existencia) m_colunas << t.def().colunas.at(t.indice(c));
  }

  bool existe(const QVariantList& registro) {
    // Each call builds the statement anew, because which conditions appear depends on which of
    // this record's values are blank. The (1=1) lets every condition start with AND.
    QString sql = QStringLiteral("SELECT FIRST 1 1 FROM ") + m_tabela.def().tabela +
                  QStringLiteral("\nWHERE (1=1)");
    QVariantMap valores;
    for (const Coluna& c : m_colunas) {
      const QVariant v = registro.at(m_tabela.indice(c.nome));
      const QString p = QStringLiteral("P_") + c.nome;
      if (c.tipo == Tipo::Inteiro) {
        // A blank integer must match a NULL column, because = never matches NULL in SQL.
        if (vazio(v)) {
          sql += QStringLiteral("\n  AND ") + c.nome + QStringLiteral(" IS NULL");
        } else {
          sql += QStringLiteral("\n  AND ") + c.nome + QStringLiteral(" = :") + p;
          valores.insert(p, v);
        }
      } else if (!vazio(v)) {
        sql += QStringLiteral("\n  AND ") + c.nome + QLatin1Char(' ') +
               BrowseQuery::textTest(p, true);
        valores.insert(p, BrowseQuery::textParam(BrowseQuery::likePattern(v.toString(), true)));
      }
    }
    // FIRST 1 stops at the first match; the record exists when the query returns a row.
    return m_db.exec(sql, valores).next();
  }

 private:
  Database& m_db;
  const Tabela& m_tabela;
  QList<Coluna> m_colunas;
};

// Units found or created during a run, so each code is looked up once. A unit created in a
// record's transaction counts only once that transaction is committed.
class Unidades {
 public:
  explicit Unidades(Database& db) : m_db(db) {}

  // A blank code is neither looked up nor created.
  void verifica(const QVariant& codigo) {
    const QString c = codigo.toString();
    // Skips codes already seen in this run, whether found or created, so a unit shared by a
    // thousand products is queried once.
    if (c.isEmpty() || m_conhecidas.contains(c) || m_novas.contains(c)) return;
    const QVariantMap p{{QStringLiteral("CODIGOUNIDADE"), c}};
    if (m_db.exec(QStringLiteral("SELECT * FROM UNIDADE WHERE CODIGOUNIDADE = :CODIGOUNIDADE"), p)
            .next()) {
      m_conhecidas.insert(c);
      return;
    }
    // Creates the unit inside the caller's open transaction, named after its code cut to 50
    // characters.
    m_db.exec(QStringLiteral("INSERT INTO\n"
                             "  UNIDADE(\n"
                             "    CODIGOUNIDADE,\n"
                             "    NOMEUNIDADE)\n"
                             "  VALUES (\n"
                             "    :CODIGOUNIDADE,\n"
                             "    :NOMEUNIDADE);"),
              {{QStringLiteral("CODIGOUNIDADE"), c}, {QStringLiteral("NOMEUNIDADE"), c.left(50)}});
    // The code stays apart from the known ones until the outcome of the record's transaction is
    // known.
    m_novas.insert(c);
  }
  void confirmadas() {
    m_conhecidas.unite(m_novas);
    m_novas.clear();
  }
  // After a rollback the insert of the unit is undone too, so its codes are forgotten and the next
  // record that uses them looks them up again.
  void desfeitas() { m_novas.clear(); }

 private:
  Database& m_db;
  QSet<QString> m_conhecidas;
  QSet<QString> m_novas;
};

// Every parameter name in these statements is followed by a comma or a line break, which the
// parameter search in Importa relies on.
const QString kInsereFornecedor = QStringLiteral(
    "INSERT INTO FORNECEDOR (\n  CODIGOFORNECEDOR,\n  CODIGOINTERNO,\n  RAZAOSOCIAL,\n"
    "  CNPJCPF,\n  NOMEFANTASIA,\n  IE,\n  ENDERECO,\n  NUMERO,\n  BAIRRO,\n  CIDADE,\n  UF,\n"
    "  CEP,\n  COMPLEMENTO,\n  TELEFONE1,\n  TELEFONE2,\n  CELULAR,\n  EMAIL,\n  TELEFAX,\n"
    "  SITE,\n  ATIVO\n)\nVALUES (\n  :CODIGOFORNECEDOR,\n  :CODIGOINTERNO,\n  :RAZAOSOCIAL,\n"
    "  :CNPJCPF,\n  :NOMEFANTASIA,\n  :IE,\n  :ENDERECO,\n  :NUMERO,\n  :BAIRRO,\n"
    "  :CIDADE,\n  :UF,\n  :CEP,\n  :COMPLEMENTO,\n  :TELEFONE1,\n  :TELEFONE2,\n"
    "  :CELULAR,\n  :EMAIL,\n  :TELEFAX,\n  :SITE,\n  :ATIVO\n)");
const QString kInsereGrupo = QStringLiteral(
    "INSERT INTO\n  GRUPO (\n  CODIGOGRUPO,\n  NOMEGRUPO\n  )\nVALUES (\n  :CODIGOGRUPO,\n"
    "  :NOMEGRUPO\n  );");
const QString kInsereSubGrupo = QStringLiteral(
    "INSERT INTO\nSUBGRUPO (\n  CODIGOGRUPO,\n  CODIGOSUBGRUPO,\n  NOMESUBGRUPO\n  )\n"
    "VALUES (\n  :CODIGOGRUPO,\n  :CODIGOSUBGRUPO,\n  :NOMESUBGRUPO\n);");
const QString kInsereProduto = QStringLiteral(
    "INSERT INTO\n  PRODUTO (\n    CODIGOPRODUTO,\n    CODIGOCLASSE,\n    NOMEPRODUTO,\n"
    "    CODIGOUNIDADE,\n    ESPECIFICACAO,\n    TIPOPRODUTO,\n    ATIVO,\n    CODIGOINTERNO,\n"
    "    CODIGOGRUPO,\n    CODIGOSUBGRUPO,\n    CODIGOUNIDADECOMP,\n    QTDUNITARIA,\n"
    "    CODIGOUNIDADEARMZ\n    )\n  VALUES (\n    :CODIGOPRODUTO,\n    :CODIGOCLASSE,\n"
    "    :NOMEPRODUTO,\n    :CODIGOUNIDADE,\n    :ESPECIFICACAO,\n    :TIPOPRODUTO,\n"
    "    :ATIVO,\n    :CODIGOINTERNO,\n    :CODIGOGRUPO,\n    :CODIGOSUBGRUPO,\n"
    "    :CODIGOUNIDADECOMP,\n    :QTDUNITARIA,\n    :CODIGOUNIDADEARMZ\n    )");
const QString kInsereItem = QStringLiteral(
    "INSERT INTO\n  PREGAOITEM (\n    CODIGOORGAO,\n    CODIGOPREGAO,\n    CODIGOITEM,\n"
    "    REDUCAOMINIMA,\n    QUANTIDADE,\n    CODIGOUNIDADE,\n    PRECOREFERENCIA,\n"
    "    PRECOFINAL,\n    NOMEBASICO,\n    ESPECIFICACAO,\n    ITEMCOMPOSTO,\n"
    "    SITUACAOITEM,\n    TIPOCOTACAO,\n    PRECOMINIMO,\n    CODIGOINTERNO,\n"
    "    CODIGOGRUPO,\n    CODIGOSUBGRUPO,\n    OBSERVACAO\n  )\n  VALUES (\n"
    "    :CODIGOORGAO,\n    :CODIGOPREGAO,\n    :CODIGOITEM,\n    :REDUCAOMINIMA,\n"
    "    :QUANTIDADE,\n    :CODIGOUNIDADE,\n    :PRECOREFERENCIA,\n    :PRECOFINAL,\n"
    "    :NOMEBASICO,\n    :ESPECIFICACAO,\n    :ITEMCOMPOSTO,\n    :SITUACAOITEM,\n"
    "    :TIPOCOTACAO,\n    :PRECOMINIMO,\n    :CODIGOINTERNO,\n    :CODIGOGRUPO,\n"
    "    :CODIGOSUBGRUPO,\n    :OBSERVACAO\n  );");

// Items, and any value outside the four other cases, get the item statement.
const QString& insercao(Pagina p) {
  switch (p) {
    case Pagina::Fornecedores:
      return kInsereFornecedor;
    case Pagina::Grupo:
      return kInsereGrupo;
    case Pagina::SubGrupo:
      return kInsereSubGrupo;
    case Pagina::Produto:
      return kInsereProduto;
    case Pagina::Itens:
      break;
  }
  return kInsereItem;
}

// The record's name in messages and history.
QString nomeDoRegistro(const Tabela& t, int linha) {
  // The name column differs per page. An item is named by its basic name, which regrasDoRegistro
  // derived from the specification.
  switch (t.def().pagina) {
    case Pagina::Fornecedores:
      return t.valor(linha, QStringLiteral("RAZAOSOCIAL")).toString();
    case Pagina::Grupo:
      return t.valor(linha, QStringLiteral("NOMEGRUPO")).toString();
    case Pagina::SubGrupo:
      return t.valor(linha, QStringLiteral("NOMESUBGRUPO")).toString();
    case Pagina::Produto:
      return t.valor(linha, QStringLiteral("NOMEPRODUTO")).toString();
    case Pagina::Itens:
      break;
  }
  return t.valor(linha, QStringLiteral("NOMEBASICO")).toString();
}

QString recordSetDe(Pagina p) {
  switch (p) {
    case Pagina::Fornecedores:
      return QStringLiteral("cdsFornecedor");
    case Pagina::Grupo:
      return QStringLiteral("cdsGrupo");
    case Pagina::SubGrupo:
      return QStringLiteral("cdsSubGrupo");
    case Pagina::Produto:
      return QStringLiteral("cdsProduto");
    case Pagina::Itens:
      break;
  }
  return QStringLiteral("cdsPregaoItem");
}

// With no failures the success message is shown, even when every record already existed. Otherwise
// the message gives the counts and at most ten failure lines, joined by carriage returns; with 13
// failures it shows 10 of them and "... e mais 3.".
void mensagemFinal(Prompt& prompt, const Resultado& r) {
  if (r.falhas.isEmpty()) {
    prompt.inform(QStringLiteral("Terminado com sucesso!"));
    return;
  }
  QString m = QStringLiteral(
                  "Importação terminada com registros não gravados.\r"
                  "Incluídos: %1\rJá existentes: %2\rNão gravados: %3\r")
                  .arg(r.incluidos)
                  .arg(r.existentes)
                  .arg(r.falhas.size());
  const int mostra = qMin(10, int(r.falhas.size()));
  for (int i = 0; i < mostra; ++i) m += QLatin1Char('\r') + r.falhas.at(i);
  if (r.falhas.size() > mostra)
    m += QStringLiteral("\r... e mais %1.").arg(r.falhas.size() - mostra);
  m += QStringLiteral("\r\rCorrija a planilha e importe-a de novo: os registros já gravados não "
                      "se repetem.");
  prompt.warn(m);
}

}  // namespace

const Definicao& definicao(Pagina pagina) {
  // Built once, on first use; the page's enum value indexes the list, so the list's order must
  // match montaDefinicoes.
  static const QList<Definicao> definicoes = montaDefinicoes();
  return definicoes.at(int(pagina));
}

QString colunaDoCabecalho(const Mapeamento& mapeamento, const QString& cabecalho) {
  const QString h = cabecalho.trimmed();
  if (h.isEmpty()) return QString();
  // The trimmed heading must be a prefix of a mapped heading, and the first such pair wins:
  // "RAZAO" finds the column paired with RAZAOSOCIAL. A blank or unmatched heading gives a null
  // name, for which Tabela::indice returns -1.
  for (const auto& [coluna, titulo] : mapeamento)
    if (titulo.startsWith(h)) return coluna.trimmed();
  return QString();
}

int Tabela::indice(const QString& coluna) const {
  // Searches linearly for the exact name and returns -1 when the page has no such column; valor
  // then returns no value and poe changes nothing.
  for (int i = 0; i < m_def->colunas.size(); ++i)
    if (m_def->colunas.at(i).nome == coluna) return i;
  return -1;
}

QVariant Tabela::valor(int linha, const QString& coluna) const {
  const int i = indice(coluna);
  return i < 0 ? QVariant() : m_linhas.at(linha).at(i);
}

void Tabela::poe(int linha, const QString& coluna, const QVariant& valor) {
  const int i = indice(coluna);
  if (i >= 0) m_linhas[linha][i] = valor;
}

void Tabela::ordena() {
  QList<int> chaves;
  // Sorts by the definition's ordering columns, in order, each compared by compara. The sort is
  // stable, so rows equal on every key keep their workbook order. Every name in that list must be
  // a column of the page.
  for (const QString& c : m_def->ordem) chaves << indice(c);
  std::stable_sort(m_linhas.begin(), m_linhas.end(),
                   [&](const QVariantList& a, const QVariantList& b) {
                     for (int k : chaves)
                       if (const int r = compara(a.at(k), b.at(k)); r != 0) return r < 0;
                     return false;
                   });
}

Leitura LePlanilha(TmodVESTRA& dm, const QString& caminho, Tabela& tabela,
                   const Mapeamento& mapeamento, int codigoPregao) {
  // Cleared first, so a failed open or a refused workbook leaves an empty table rather than the
  // one read before.
  tabela.limpa();
  Leitura r;
  QString erro;
  const std::unique_ptr<PlanilhaLeitura> planilha = PlanilhaLeitura::abre(caminho, &erro);
  if (!planilha) throw Refusal(erro);
  // Formula cells without a stored result cannot be read as values. The refusal names at most five
  // such cells, followed by ... when there are more.
  if (!planilha->formulasSemValor().isEmpty()) {
    QStringList celulas = planilha->formulasSemValor().mid(0, 5);
    if (planilha->formulasSemValor().size() > 5) celulas << QStringLiteral("...");
    throw Refusal(QStringLiteral("A planilha tem fórmulas sem o valor calculado (%1).\r"
                                 "Abra-a na planilha eletrônica, salve-a e tente novamente.")
                      .arg(celulas.join(QStringLiteral(", "))));
  }
  const Definicao& def = tabela.def();
  const int R = planilha->ultimaLinha();
  const int C = planilha->ultimaColuna();
  // Which table column each workbook column fills (by its heading in row 1).
  QList<QPair<int, int>> colunas;  // workbook column, table column
  QStringList cabecalhos;
  // Headings are matched once for the whole sheet. A column whose heading maps to no table column
  // is ignored, and headings are kept only for matched columns, so cabecalhos lines up with
  // colunas by position.
  for (int c = 1; c <= C; ++c) {
    const QString cabecalho = Planilha::texto(planilha->celula(1, c));
    const int i = tabela.indice(colunaDoCabecalho(mapeamento, cabecalho));
    if (i < 0) continue;
    colunas.append({c, i});
    cabecalhos << cabecalho;
  }
  // Every row starts from this template, which is blank for most pages. Item rows start with the
  // login's body, the chosen pregão or none, zero prices, and fixed values for quote type,
  // composite flag and situation.
  QVariantList modelo(def.colunas.size());
  if (def.pagina == Pagina::Itens) {
    const auto poe = [&](const char* c, const QVariant& v) {
      modelo[tabela.indice(QLatin1String(c))] = v;
    };
    poe("CODIGOORGAO", dm.login.codigoOrgao);
    poe("CODIGOPREGAO", codigoPregao > 0 ? QVariant(codigoPregao) : QVariant());
    poe("REDUCAOMINIMA", 0.0);
    poe("PRECOREFERENCIA", 0.0);
    poe("PRECOFINAL", 0.0);
    poe("PRECOMINIMO", 0.0);
    poe("TIPOCOTACAO", 1);
    poe("ITEMCOMPOSTO", QStringLiteral("N"));
    poe("SITUACAOITEM", QStringLiteral("AN"));
  }
  // Closes the progress window on every exit from here on, the rethrow below included.
  struct Fim {
    TmodVESTRA& dm;
    ~Fim() { dm.progressFinish(); }
  } fim{dm};
  dm.progressStart(R);
  try {
    // Row 1 holds the headings. qMax still reads row 2 when the sheet's last row is 1, so a sheet
    // with only headings makes one empty pass.
    for (int linha = 2; linha <= qMax(R, 2); ++linha) {
      QVariantList registro = modelo;
      bool algum = false;
      QString motivo;
      // Conversion stops at the first bad cell of the row. The row is then refused with that
      // cell's heading and reason, as in "Linha 7: UF "SPX" tem mais de 2 caracteres.".
      for (int k = 0; k < colunas.size() && motivo.isEmpty(); ++k) {
        const auto [c, i] = colunas.at(k);
        const QVariant celula = planilha->celula(linha, c);
        // An absent cell keeps the template's value; a present but blank cell replaces it with no
        // value.
        if (!celula.isValid()) continue;
        QVariant valor;
        QString porque;
        if (!converte(def.colunas.at(i), celula, &valor, &porque))
          motivo = QStringLiteral("Linha %1: %2 %3.").arg(linha).arg(cabecalhos.at(k), porque);
        registro[i] = valor;
        // Only converted values mark the row as filled, so template defaults alone never make an
        // item row; a row with no filled cell is dropped without a message.
        algum = algum || !vazio(valor);
      }
      if (!motivo.isEmpty()) {
        r.recusadas << motivo;
      } else if (algum) {
        // The record rules run only on accepted rows, after all their cells are converted.
        regrasDoRegistro(def.pagina, registro, tabela);
        tabela.acrescenta(registro);
      }
      // One step per sheet row, refused and blank rows included, matching the R steps the window
      // was started with.
      dm.progressStep(QStringLiteral("Lendo linha ") + zeros(linha, 10) +
                      QStringLiteral(" ..."));
    }
    dm.progressStep(QStringLiteral("Finalizando, Aguarde ..."));
  } catch (...) {
    // A failure in the middle of the read leaves no partial table behind.
    tabela.limpa();
    throw;
  }
  // Sorted only after a complete read; the count returned is of accepted rows only.
  tabela.ordena();
  r.registros = tabela.linhas();
  return r;
}

void DefinePregao(TmodVESTRA& dm, Tabela& tabela, int codigoPregao) {
  // Rewrites the body and pregão of every item row, with no value when the code is not positive;
  // the other pages are left as they are.
  if (tabela.def().pagina != Pagina::Itens) return;
  for (int i = 0; i < tabela.linhas(); ++i) {
    tabela.poe(i, QStringLiteral("CODIGOORGAO"), dm.login.codigoOrgao);
    tabela.poe(i, QStringLiteral("CODIGOPREGAO"),
               codigoPregao > 0 ? QVariant(codigoPregao) : QVariant());
  }
}

Resultado Importa(TmodVESTRA& dm, const Tabela& tabela, int codigoPregao,
                  const std::function<void(const QString&)>& historico) {
  const Definicao& def = tabela.def();
  const Pagina p = def.pagina;
  // An empty table is refused with the page's own message before the progress window opens.
  if (tabela.linhas() == 0) throw Refusal(def.vazia);
  Database& db = dm.db();
  if (p == Pagina::Itens) {
    // Items need a chosen pregão that belongs to the logged-in body; both checks refuse before
    // anything is written.
    if (codigoPregao <= 0)
      throw Refusal(QStringLiteral("É necessário selecionar a licitação para exportar itens!"));
    // Only a pregão of the current body takes items.
    if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAO\n"
                                  "  WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                  "    AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                   {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao},
                    {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}})
             .toInt())
      throw Refusal(QStringLiteral("Licitação não encontrada!"));
  }
  dm.cds(recordSetDe(p)).close();

  Resultado r;
  const int total = tabela.linhas();
  struct Fim {
    TmodVESTRA& dm;
    ~Fim() { dm.progressFinish(); }
  } fim{dm};
  dm.progressStart(total);

  TesteExistencia existencia(db, tabela);
  Unidades unidades(db);
  const QString& sql = insercao(p);
  // Parameters of the statement filled from the same-named column of the record.
  QList<QPair<QString, int>> parametros;
  for (int i = 0; i < def.colunas.size(); ++i) {
    const QString nome = QLatin1Char(':') + def.colunas.at(i).nome;
    // A column becomes a parameter only when its name, followed by a line break or a comma, occurs
    // in the statement. So :CODIGOUNIDADE is not found inside :CODIGOUNIDADECOMP, and columns the
    // statement lacks are not bound.
    if (sql.contains(nome + QLatin1Char('\n')) || sql.contains(nome + QLatin1Char(',')))
      parametros.append({def.colunas.at(i).nome, i});
  }

  int contador = 0;
  bool codigoDaPlanilha = false;
  // When FORNECEDOR is empty, MAX gives no value, which reads as 0, and each supplier keeps its
  // workbook CODIGOINTERNO as its code. Otherwise the codes are numbered on from the current
  // maximum.
  if (p == Pagina::Fornecedores) {
    contador = db.scalar(QStringLiteral("SELECT MAX(CODIGOFORNECEDOR) FROM FORNECEDOR")).toInt();
    codigoDaPlanilha = contador <= 0;
    ++contador;
  } else if (p == Pagina::Produto) {
    // Product codes continue from the current maximum: with a MAX of 57 the first inserted product
    // gets 58.
    contador = db.scalar(QStringLiteral("SELECT MAX(CODIGOPRODUTO) FROM PRODUTO")).toInt();
    // The class of every imported product (a database made by this program has no classes).
    ObterClasses::garanteBensComuns(db);
  }
  const QString rotulo = p == Pagina::Produto ? QStringLiteral("PRODUTO: ")
                                              : QStringLiteral("ITEM: ");
  // Only products and items write history lines; the other pages report through the progress text
  // instead.
  const bool comHistorico = p == Pagina::Produto || p == Pagina::Itens;
  const auto linhaHistorico = [&](const QString& texto) {
    if (historico) historico(texto);
  };

  for (int n = 0; n < total; ++n) {
    const QVariantList& registro = tabela.linha(n);
    const QString posicao = zeros(n + 1, 7) + QStringLiteral(" de ") + zeros(total, 7);
    const QString nome = nomeDoRegistro(tabela, n);
    {
      // Each record has its own transaction, so a refused record does not undo the ones before it.
      Transacao t(db);
      if (existencia.existe(registro)) {
        ++r.existentes;
        if (comHistorico) linhaHistorico(rotulo + nome + QStringLiteral(" JÁ EXISTENTE !!!"));
      } else {
        try {
          if (!comHistorico)
            dm.progressStep(QStringLiteral("Criando registro: ") + posicao);
          QVariantMap valores;
          for (const auto& [nome, i] : parametros) valores.insert(nome, registro.at(i));
          if (p == Pagina::Fornecedores) {
            valores.insert(QStringLiteral("CODIGOFORNECEDOR"),
                           codigoDaPlanilha ? registro.at(tabela.indice("CODIGOINTERNO"))
                                            : QVariant(++contador));
          } else if (p == Pagina::Produto) {
            // All three unit codes of a product are looked up, or created, inside this transaction
            // before the product is inserted.
            for (const char* u : {"CODIGOUNIDADE", "CODIGOUNIDADECOMP", "CODIGOUNIDADEARMZ"})
              unidades.verifica(registro.at(tabela.indice(QLatin1String(u))));
            valores.insert(QStringLiteral("CODIGOPRODUTO"), ++contador);
            // Every product goes into the same class, which garanteBensComuns is called to
            // provide, with type M.
            valores.insert(QStringLiteral("CODIGOCLASSE"), QStringLiteral("001.000.000"));
            valores.insert(QStringLiteral("TIPOPRODUTO"), QStringLiteral("M"));
          } else if (p == Pagina::Itens) {
            unidades.verifica(registro.at(tabela.indice("CODIGOUNIDADE")));
          }
          // A failed insert throws DatabaseError before the commit, the counters and the history.
          // The catch below records the reason and forgets the units created for this record.
          db.exec(sql, valores);
          t.commit();
          unidades.confirmadas();
          ++r.incluidos;
          if (comHistorico) linhaHistorico(rotulo + nome + QStringLiteral(" Adicionado !!!"));
        } catch (const DatabaseError& e) {
          unidades.desfeitas();
          const QString motivo = motivoDoBanco(e, p);
          // Failures are numbered by position in the sorted table, not by workbook row.
          r.falhas << QStringLiteral("Registro %1 (%2): %3.").arg(zeros(n + 1, 7), nome, motivo);
          if (comHistorico)
            linhaHistorico(rotulo + nome + QStringLiteral(" NÃO PODE SER SALVO: ") + motivo);
        }
      }
    }
    // For products and items the progress step comes after the transaction, for existing, inserted
    // and failed records alike.
    if (comHistorico) dm.progressStep(QStringLiteral("Verificando registro: ") + posicao);
  }
  mensagemFinal(dm.prompt(), r);
  return r;
}

QList<PregaoLista> Pregoes(TmodVESTRA& dm) {
  QList<PregaoLista> r;
  // Lists the pregões of the logged-in body only, newest code first; a missing modality leaves the
  // acronym blank through the left join.
  QSqlQuery q = dm.freeQuery(
      QStringLiteral("SELECT\n"
                     "  PREGAO.CODIGOPREGAO,\n"
                     "  PREGAO.OBJETO,\n"
                     "  MODALIDADE.SIGLAMODALIDADE,\n"
                     "  PREGAO.NUMEROPREGAO,\n"
                     "  PREGAO.DATAPREGAO\n"
                     "FROM\n"
                     "  PREGAO\n"
                     "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = "
                     "PREGAO.CODIGOMODALIDADE\n"
                     "WHERE\n"
                     "  PREGAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "ORDER BY\n"
                     "  PREGAO.CODIGOPREGAO DESC"),
      {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao}});
  while (q.next())
    r.append({q.value(0).toInt(), q.value(1).toString().left(1000), q.value(2).toString(),
              q.value(3).toString(), q.value(4).toDate()});
  return r;
}

}  // namespace ImportaCadastros
