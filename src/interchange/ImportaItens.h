#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Database;
class PlanilhaLeitura;
class TmodVESTRA;

// Loading a pregão's items from a workbook or from another pregão, without screens: the work
// list the user reviews, the column mapping of the workbook, and the import into the pregão.

// One record of the work list: the columns of PREGAOITEM the import fills, and the unit's
// description for the unit register.
struct ItemImportacao {
  int codigoItem = 0;  // 0: the import gives it the next number
  double quantidade = 1;
  QString codigoUnidade;
  QString nomeBasico;
  double reducaoMinima = 0;
  double precoReferencia = 0;
  double precoFinal = 0;
  QVariant precoMinimo;  // null: not considered
  QString especificacao;
  QVariant criterioJulgamento;
  QString itemComposto = QStringLiteral("N");
  QString nomeUnidade;
  QString observacao;
  int tipoCotacao = 1;
  int linha = 0;  // the sheet's row it was read from; 0 when copied or typed
};

// One row of the column mapping: the item field and the sheet's column letters ("" = none).
struct CampoImportacao {
  int id = 0;
  QString campo;
  QString nome;
  bool obrigatorio = false;
  QString celula;
};

// A column of the sheet: the heading in its first row and its letters. The first entry is
// "Nenhum" with no letters.
struct ColunaPlanilha {
  QString titulo;
  QString celula;
};

namespace ImportaItens {

// The ten fixed mapping rows, none mapped.
QList<CampoImportacao> campos();
// "Nenhum", then every column up to the last used one with its row-1 heading.
QList<ColunaPlanilha> colunas(const PlanilhaLeitura& planilha);
// Refuses the first required field without a column.
void confereMapeamento(const QList<CampoImportacao>& campos);

// The work list from row 2 down to the sheet's last used row, one record per row with any
// mapped cell filled. A formula of a mapped cell that the file keeps without its value, or a
// cell that is not a number where one is needed, is refused naming the cell.
QList<ItemImportacao> lePlanilha(Database& db, const PlanilhaLeitura& planilha,
                                 const QList<CampoImportacao>& campos);

// The items of another pregão of the same body, for the work list (progress window, one step
// per item).
QList<ItemImportacao> copiaPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregaoOrigem);

// The unit register's name of a code, or the code itself when the unit is not registered.
QString nomeUnidade(Database& db, const QString& codigoUnidade);

// The order of the work list and of the import: by item number, the records without a number
// last in the order they came.
void ordena(QList<ItemImportacao>& lista);

struct Resultado {
  int incluidos = 0;
  int atualizados = 0;
  int unidades = 0;  // units added to the register
};

// Imports the work list into the pregão. With apenasAtualizar, a record whose number the
// pregão already has updates that item, and a new one keeps its number when free (else the
// next one); without it every record is a new item with the next number. Every record is
// checked against the item rules before anything is written; then missing units and the
// items are written in one transaction, so a refusal or a failure leaves the database as it
// was; the refusal's field is the refused record's position in the list as ordena() orders it.
// passo is called after each record.
Resultado importa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QList<ItemImportacao> lista,
                  bool apenasAtualizar, const std::function<void(int)>& passo = {});

}  // namespace ImportaItens
