#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TmodVESTRA;

// Registers handed over by another system as workbooks: suppliers, groups, subgroups, products
// and the items of a pregão. A workbook is read into an in-memory table (one per kind), shown,
// and its records that the database does not hold yet are inserted. Everything a cell holds is
// bound as a value; no statement is ever built from a workbook's text.
namespace ImportaCadastros {

enum class Pagina { Fornecedores, Grupo, SubGrupo, Produto, Itens };
inline constexpr int kPaginas = 5;

enum class Tipo { Inteiro, Real, Texto, Memo };

struct Coluna {
  QString nome;
  Tipo tipo = Tipo::Texto;
  int largura = 0;  // characters of a text column
  QString titulo;   // grid heading; the column's name when empty
};

// A table column and the workbook heading that fills it.
using Mapeamento = QList<QPair<QString, QString>>;

struct Definicao {
  Pagina pagina;
  QString titulo;   // "Fornecedores"
  QString botao;    // "Importar Fornecedores"
  QString vazia;    // "Não existem fornecedores para importação!"
  QString tabela;   // FORNECEDOR
  QList<Coluna> colunas;
  Mapeamento mapeamento;  // the defaults
  QStringList ordem;      // columns the table is kept ordered by
  QStringList existencia;  // columns of the existence test
};
const Definicao& definicao(Pagina pagina);

// The table column a workbook heading fills: the first mapping row whose heading begins with
// it (letter case counts: "CNPJ" fills CNPJCPF, "TELEFONE" fills TELEFONE1). Empty when none
// does, and for a blank heading.
QString colunaDoCabecalho(const Mapeamento& mapeamento, const QString& cabecalho);

// The in-memory table of one kind: rows of values in the order of its columns (an empty value
// is a null QVariant).
class Tabela {
 public:
  explicit Tabela(Pagina pagina) : m_def(&definicao(pagina)) {}
  const Definicao& def() const { return *m_def; }
  int indice(const QString& coluna) const;
  int linhas() const { return int(m_linhas.size()); }
  const QVariantList& linha(int i) const { return m_linhas.at(i); }
  QVariant valor(int linha, const QString& coluna) const;
  void poe(int linha, const QString& coluna, const QVariant& valor);
  void limpa() { m_linhas.clear(); }
  void acrescenta(const QVariantList& linha) { m_linhas.append(linha); }
  // Sorts the rows by the kind's order columns (empty values first), keeping the workbook's
  // order among equals.
  void ordena();

 private:
  const Definicao* m_def;
  QList<QVariantList> m_linhas;
};

struct Leitura {
  int registros = 0;       // rows that became records
  QStringList recusadas;  // "Linha 7: ..." for rows whose values do not fit their columns
};

// Reads the first sheet of the workbook into the table (emptied first): row 1 holds the
// headings, every following row down to the last used one is a record; a row whose mapped
// cells are all empty is passed over. New item rows belong to the current body and to
// codigoPregao. The progress window shows "Lendo linha 0000000002 ..." after each row.
// Throws Refusal with the reader's message when the file cannot be read (the table is then
// empty).
Leitura LePlanilha(TmodVESTRA& dm, const QString& caminho, Tabela& tabela,
                   const Mapeamento& mapeamento, int codigoPregao = 0);

// Gives every item row the pregão chosen (and the current body).
void DefinePregao(TmodVESTRA& dm, Tabela& tabela, int codigoPregao);

struct Resultado {
  int incluidos = 0;
  int existentes = 0;
  QStringList falhas;  // one line per record that could not be saved, with the reason
};

// Inserts the table's records that do not exist yet, each in a transaction of its own (with
// the units it creates), and tells the user how the run ended. historico receives the lines of
// the product and item history. For items, codigoPregao is the pregão chosen (0 = none).
// Throws Refusal when there is nothing to import or no pregão was chosen.
Resultado Importa(TmodVESTRA& dm, const Tabela& tabela, int codigoPregao = 0,
                  const std::function<void(const QString&)>& historico = {});

// The pregões of the current body for the "Licitação:" list, newest first.
struct PregaoLista {
  int codigo = 0;
  QString objeto;  // first 1000 characters
  QString modalidade;
  QString numero;
  QDate data;
};
QList<PregaoLista> Pregoes(TmodVESTRA& dm);

}  // namespace ImportaCadastros
