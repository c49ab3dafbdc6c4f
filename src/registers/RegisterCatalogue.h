#pragma once
#include <QStringList>

#include "registers/RegisterList.h"

class TbrwSelecao;
class TmodVESTRA;

// The settings of the seven register lists, and the maintenance dialog each one opens.
namespace RegisterCatalogue {

// TbrwOrgao, TbrwEquipeApoio, TbrwFornecedor, TbrwRepresentante, TbrwUnidade, TbrwClasse,
// TbrwProduto.
QStringList classNames();
// The settings of one list, with the dialog registered for it (if any).
RegisterList list(const QString& className);
// Connects a list to its maintenance dialog: one line per register at start-up.
void setDialog(const QString& className, DialogFactory factory);
// A new list window for the class name.
TbrwSelecao* createList(const QString& className, TmodVESTRA& dm, QWidget* parent = nullptr);

}  // namespace RegisterCatalogue

// The lists by their class names.
TbrwSelecao* TbrwOrgao(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwEquipeApoio(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwFornecedor(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwRepresentante(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwUnidade(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwClasse(TmodVESTRA& dm, QWidget* parent = nullptr);
TbrwSelecao* TbrwProduto(TmodVESTRA& dm, QWidget* parent = nullptr);
