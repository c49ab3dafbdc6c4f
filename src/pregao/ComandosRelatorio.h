#pragma once
#include <QString>

class QWidget;
class Report;
class TmodVESTRA;

// The report commands of the pregão window and of the main window's report menu.
namespace ComandosRelatorio {

inline const QString kPastaRelatorios = QStringLiteral(
    "Não foi possível criar o diretório \"relatorios\" na pasta do VESTRA, tente criar "
    "manualmente ou contate o administrador da rede!");

// The program directory's relatorios folder, created when missing; empty after telling the
// user it could not be created.
QString pastaRelatorios(TmodVESTRA& dm);

// Writes the report as relatorios/<arquivo> and opens it with the desktop's viewer. The PDF
// is written aside and takes the place of an earlier one only when complete; when it cannot
// (the earlier one open in a viewer, a full disk) the user is told and nothing is opened.
bool gravaPdf(TmodVESTRA& dm, Report& report, const QString& arquivo);
// Opens a PDF the program wrote with the desktop's viewer; when no program takes it the user is
// told where the file is.
void abrePdf(TmodVESTRA& dm, const QString& caminho);

// The pregão window's commands, for the pregão given.
void historico(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela);
// porFornecedor: "Rel. Vencedores (fornecedor)", else "(item)". The window counts its
// spreadsheet exports to name their sheets Plan1, Plan2, ...
void vencedores(TmodVESTRA& dm, int orgao, int pregao, bool porFornecedor, QWidget* janela);
void classificacao(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela);
void registroPrecos(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela);
void credenciados(TmodVESTRA& dm, int orgao, int pregao, QWidget* janela);

// The main window's "Pregões Realizados".
void pregoesRealizados(TmodVESTRA& dm, QWidget* janela);

}  // namespace ComandosRelatorio
