#pragma once
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>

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

// A cell's value read where a text is expected (codes, names, CNPJ/CPF, CEP): a whole number
// as its digits (12345678000190, never "1.2345678e+13" or "12.0"), any other number with its
// digits and a decimal comma and no grouping ("1234,5"), a text without the blanks around it,
// a date as dd/MM/yyyy (with " hh:mm:ss" when it has a time), a time as hh:mm:ss, a boolean as
// "S" or "N" (the program's flags); an empty cell gives an empty text.
QString texto(const QVariant& celula);

// True for a value of a numeric type (int, double, ...), which a cell holds as a number.
bool numerico(const QVariant& valor);

// Only the digits 0-9 of a text ("80.010-010" gives "80010010").
QString soDigitos(const QString& texto);

// A CNPJ/CPF from a cell: its digits, and the capital letters of an alphanumeric CNPJ, without
// dots, slashes and dashes. A number cell lost its leading zeros, which come back: to 11
// digits when that makes a valid CPF, else to 14.
QString cnpjCpf(const QVariant& celula);

// A CEP from a cell: its digits, a number cell's leading zeros put back (8 digits).
QString cep(const QVariant& celula);

// Writes a workbook to caminho without ever leaving it half-written: escreve fills a temporary
// file of the same folder (whose path it is given) and returns what went wrong, or nothing; only
// then does that file take caminho's place, an earlier one included, in one step. False, with
// erro telling the workbook and what went wrong, when any of it fails.
bool gravaSubstituindo(const QString& caminho,
                       const std::function<QString(const QString& temporario)>& escreve,
                       QString* erro);

}  // namespace Planilha
