#pragma once
#include <QList>
#include <QString>

#include "pregao/RelatoriosDados.h"

class PlanilhaEscrita;
class TmodVESTRA;

// The spreadsheet of a winners report: a heading row, one row per record, and for the
// by-supplier report a subtotal row of formulas after each supplier.
namespace ExportaVencedores {

struct Campo {
  enum class Tipo { Texto, Inteiro, Data, Decimal };
  QString nome;
  QString rotulo;
  Tipo tipo = Tipo::Texto;
  bool mascaraQuantidade = false;  // else money, for decimals
  bool total = false;              // summed in the subtotal rows
};

QList<Campo> camposPorItem();
QList<Campo> camposPorFornecedor();

// "#.##0,000_);(#.##0,000)" and "R$ #.##0,00_);(R$ #.##0,00)" with the given decimals.
QString mascaraQuantidade(int decimais);
QString mascaraMoeda(int decimais);

// Fills the sheet, stepping the data module's progress window once per record
// ("Registro: n/N"). Subtotals after each supplier when some field is marked for totals.
// Throws what the progress or the data throw; what was written stays in the sheet.
void preenche(PlanilhaEscrita& planilha, TmodVESTRA& dm, const RelatoriosDados::Linhas& linhas,
              const QList<Campo>& campos);

// The whole export: hourglass, fill, save in relatorios and open. When filling fails, what
// was written is still saved and opened, and the user is told the export failed. Returns the
// saved path, empty when nothing could be saved.
QString exporta(TmodVESTRA& dm, const RelatoriosDados::Linhas& linhas, const QList<Campo>& campos,
                const QString& nomeAba, const QString& nomeBase);

}  // namespace ExportaVencedores
