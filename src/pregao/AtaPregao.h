#pragma once
#include <QString>

class TmodVESTRA;

// The minutes of a pregão's session written as a word-processor document (.docx) on the
// template docs/padrao.docx of the program directory, saved under hist and opened with the
// desktop's default application: the standard minutes and one customer's edition.
namespace AtaPregao {

inline const QString kModeloAusente = QStringLiteral("Impossível localizar o arquivo \"padrao.docx\"");
inline const QString kPastaHist = QStringLiteral(
    "Impossível criar o diretorio \"VESTRA\\Hist\"\rVefifique seus privilégios de acesso com o "
    "Administrador da Rede");
inline const QString kAtaGerada =
    QStringLiteral("O arquivo de ata foi gerado a partir do pregão selecionado!");

// docs/padrao.docx of the program directory.
QString CaminhoModelo();
// Places the program's standard template there when a database is created for the program
// directory (a template already there is the user's and stays). False with *erro when it
// cannot be written.
bool InstalaModeloPadrao(QString* erro);
// At the start: a program directory without a docs folder is a new one and gets the standard
// template; one whose docs folder lacks it had it removed, and the minutes will say so.
void InstalaModeloEmPastaNova();

// The buying body whose minutes are the customer's edition (name in upper case containing
// "TELUM/QD-TV").
bool EdicaoCliente(const QString& nomeOrgao);

// Each builds the document, saves it as hist/ATA_<number>_<date>_<time>.docx (never over an
// earlier one) and opens it. Returns the path written. Throws Refusal (template missing or
// unusable, hist not creatable, the file not writable) or DatabaseError; the progress window is
// closed in every case.
QString GeraAtaPadrao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);
QString GeraAtaCliente(TmodVESTRA& dm, int codigoOrgao, int codigoPregao);

}  // namespace AtaPregao
