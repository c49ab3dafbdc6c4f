#pragma once
#include <QString>
#include <functional>

// Opens a file the program wrote (a PDF, a workbook, a document) with the desktop's default
// application. False when no application took it. Tests install their own opener.
bool AbreArquivo(const QString& caminho);
void DefineAbridorDeArquivos(std::function<bool(const QString&)> abridor);
