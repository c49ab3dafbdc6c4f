#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>
#include <functional>

class PropostaIni;
class TmodVESTRA;

// The proposal workbook sent to suppliers and read back from them: where each datum sits
// (PROPOSTA.INI), the export from the template and the import into the registers, the
// credentialing and the written proposals. No screen here; the two dialogs call it.

// Cells of the proposal workbook, read from PROPOSTA.INI with the standard cell of each key.
// The supplier's and the representative's cells are those of their own sections (what the
// configuration screen edits); a key of section PROPOSTA stands for both, as in older files.
struct MapaProposta {
  struct Celula {
    int linha = 0;
    int coluna = 0;
  };
  QString modelo;  // the template's path
  bool modeloPadrao = false;  // the program's own template (docs/Proposta.xlsx)
  QMap<QString, Celula> cabecalho;      // NOMEORGAO, CODIGOPREGAO, ... (section PROPOSTA)
  QMap<QString, Celula> fornecedor;     // CNPJCPF, RAZAOSOCIAL, ..., FAX, MEEPP
  QMap<QString, Celula> representante;  // CNPJCPF, NOMEREPRESENTANTE, TELEFONE1, EMAIL, CELULAR
  QMap<QString, int> colunas;           // section ITENS: the column of each item datum
  int primeiraLinha = 28;               // the row of CODIGOITEM

  // Throws Refusal naming the key whose cell is not an address ("AA28": column AA, row 28).
  static MapaProposta le(const PropostaIni& ini);
};

// The pregão as both dialogs show it.
struct PregaoDaProposta {
  int codigo = 0;
  QString numero, processo, orgao, secretaria, modalidade, local, objeto;
  QDate data;
  QTime hora;
};

struct ItemDaPlanilha {
  int codigo = 0;
  double quantidade = 0;
  QString unidade, nome, composto, situacao, especificacao, observacao;
  int tipoCotacao = 1;
  double precoMinimo = 0;
};

// What a returned workbook holds.
struct PropostaLida {
  struct Linha {
    int item = 0;
    QString unidade, nome, marca;
    double quantidade = 0;
    double valor = 0;
    double total() const { return valor * quantidade; }
  };
  int pregao = 0;
  QMap<QString, QString> fornecedor;     // by column: RAZAOSOCIAL, ..., TELEFAX, MEEPP
  QMap<QString, QString> representante;  // NOMEREPRESENTANTE, CNPJCPF, TELEFONE1, CELULAR, EMAIL
  QList<Linha> linhas;                   // in item order
};

namespace PropostaExcel {

// Widths of the register columns the import writes (longer texts are cut to them).
int larguraFornecedor(const QString& coluna);
int larguraRepresentante(const QString& coluna);

// The pregão of the current body; false when the body has no such pregão.
bool LePregao(TmodVESTRA& dm, int codigoPregao, PregaoDaProposta* pregao);
QList<ItemDaPlanilha> LeItens(TmodVESTRA& dm, int codigoPregao);

// "Proposta" beside the program (made when missing) and the standard file name
// ("PROPOSTA_PREGAO_0000007").
QString Pasta();
QString NomePadrao(int codigoPregao);

// The template to fill: the file PROPOSTA.INI names, the program folder's PROPOSTA.xlsx when
// the file names none, else docs/Proposta.xlsx, which the program writes when it is missing.
// Throws Refusal "Não foi possível encontrar o modelo de proposta XLS !!!" when the named file
// does not exist.
QString Modelo(const MapaProposta& mapa);
// Writes the program's own template, laid out on the standard cells.
void CriaModeloPadrao(const QString& caminho);

// Progress of a long step: the maximum once, then one call per unit done.
struct Andamento {
  std::function<void(int maximo)> inicio;
  std::function<void()> passo;
};

// Writes the proposal workbook of the pregão (heading, one row per item in progress from the
// first item row, the total formula) at pasta/nome.xlsx and returns the path. Throws Refusal
// with the message for the user; nothing is written then.
QString Exporta(TmodVESTRA& dm, int codigoPregao, const QString& pasta, const QString& nome,
                const Andamento& andamento = {});
// pasta/nome with ".xlsx" (kept when typed); refuses an empty name and a name with a folder.
QString CaminhoExportacao(const QString& pasta, const QString& nome);

// Reads a returned workbook (.xlsx or .xls, told by its content). Throws Refusal for a file
// that cannot be read, a value that is no number where one is expected, or a formula whose
// value the file does not hold.
PropostaLida Le(const QString& arquivo, const MapaProposta& mapa);

// The import's log: a line per step, the step's line completed with "  Pronto!".
struct Registro {
  std::function<void(const QString& linha)> linha;
  std::function<void()> pronto;
};

// What an import did.
struct Resultado {
  int fornecedor = 0;
  int representante = 0;
  int importadas = 0;     // proposals written
  int naoImportadas = 0;  // lines left out (no price, unknown item, item not in progress)
};

// Checks everything that can be checked before a write (the pregão of the current body, the
// supplier's number and name, the representative's), then writes the supplier, the
// representative, their link, the credentialing when the supplier has none in the pregão, and
// one proposal per priced item in progress. Throws Refusal with the message for the user.
Resultado Importa(TmodVESTRA& dm, const PropostaLida& proposta, const Registro& registro = {});

}  // namespace PropostaExcel
