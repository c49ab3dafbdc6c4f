#pragma once
#include <memory>

#include "registers/TbrwSelecao.h"

class QTableView;
class QWidget;
class RecordSet;
class RecordSetModel;

// The price-registration list: across all bodies and pregões, the best price each supplier
// reached for an item, searched by pregão, process, item name, supplier or brand. A read-only
// browse list; a row expanded shows the row's pregão below the grid.
class TbrwSRP : public TbrwSelecao {
  Q_OBJECT

 public:
  explicit TbrwSRP(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TbrwSRP() override;

  // The list's configuration: chooser, grid, fields and its own search statement.
  static RegisterList lista(TmodVESTRA& dm);
  // The search on the chooser's entry (0 = "Código do Pregão") with the typed text bound as a
  // value; refuses a blank text and a pregão code that is not a number.
  static Statement consulta(int entry, const QString& expression);

  bool expandido() const { return m_expandido; }
  void setExpandido(bool expandido);
  // The pregão of the current row, read while the row is expanded.
  RecordSet& pregaoDaLinha() { return *m_pregao; }
  QTableView* gridPregao() const { return m_gridPregao; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mostraPregao();

  TmodVESTRA& m_dm;
  std::unique_ptr<RecordSet> m_pregao;
  RecordSetModel* m_modelPregao = nullptr;
  QWidget* m_pnlPregao = nullptr;
  QTableView* m_gridPregao = nullptr;
  bool m_expandido = false;
};
