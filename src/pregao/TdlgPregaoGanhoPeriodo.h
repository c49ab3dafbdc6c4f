#pragma once
#include <QDialog>

class DateBox;
class TmodVESTRA;

// "Pregão - Ganho/Perda por Período": the period of the gain/loss report, proposed as the
// current month, and its preview.
class TdlgPregaoGanhoPeriodo : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgPregaoGanhoPeriodo(TmodVESTRA& dm, QWidget* parent = nullptr);

  DateBox* dataInicial() const { return m_inicio; }
  DateBox* dataFinal() const { return m_fim; }

  static void Executa(TmodVESTRA& dm, QWidget* parent);

 public slots:
  // Checks the dates and previews the report; the dialog stays open.
  void btnVisualizarClick();

 private:
  TmodVESTRA& m_dm;
  DateBox* m_inicio;
  DateBox* m_fim;
};
