#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "registers/TrelPadrao.h"

class QWidget;
class TmodVESTRA;

// The list reports of the registers: each is the base list report with its own title, query
// and columns, listing every row of its table (inactive rows and placeholders included).
namespace ListReports {
// The report class names, in the order of the report menu.
QStringList names();
// The report of that class name over the data module's connection; null for an unknown name.
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm, const QString& reportClassName);
// Runs the report's query and shows it in the preview; the report is freed when the preview
// closes. A failing query throws DatabaseError before anything is shown. False for an unknown
// name.
bool preview(TmodVESTRA& dm, const QString& reportClassName, QWidget* parent = nullptr);
}  // namespace ListReports

namespace TrelClasse {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelOrgao {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelEquipeApoio {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelFornecedor {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelRepresentante {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelUnidade {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
namespace TrelProduto {
std::unique_ptr<TrelPadrao> create(TmodVESTRA& dm);
}
