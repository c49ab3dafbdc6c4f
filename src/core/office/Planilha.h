#pragma once
#include <QColor>
#include <QString>

// Cell addresses and formats shared by the workbook reader and writer. Rows and columns count
// from 1, as the spreadsheet shows them.
namespace Planilha {

// Column letters: 1..26 are "A".."Z", then "AA" for 27, and so on. Empty for column < 1.
QString coluna(int coluna);
// "B7" for row 7, column 2.
QString endereco(int linha, int coluna);
// Reads an address such as "b7" or "AA12"; false when it is not one.
bool leEndereco(const QString& endereco, int* linha, int* coluna);

// A number mask written the Brazilian way ("#.##0,000", "R$ #.##0,00_);(R$ #.##0,00)") in the
// file format's own notation (comma for thousands, point for decimals, literal text quoted);
// the spreadsheet shows it with the reader's separators.
QString mascaraArquivo(const QString& mascaraBrasileira);

// The colours of the spreadsheet's standard palette that the program uses, by index
// (1 black, 2 white, 35 light green, ...). Invalid for an index outside the palette.
QColor corDoIndice(int indice);

}  // namespace Planilha
