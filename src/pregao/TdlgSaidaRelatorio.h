#pragma once
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class UiService;

// "Relatório": where a report goes. The caller sets the choices (the first is selected) and
// may show the header height "Cabeçalho (cm)".
class TdlgSaidaRelatorio : public QDialog {
  Q_OBJECT

 public:
  static inline const QStringList kPadrao = {QStringLiteral("&Visualizar"), QStringLiteral("&PDF"),
                                             QStringLiteral("&Excel (XLS)")};

  explicit TdlgSaidaRelatorio(const QStringList& opcoes = kPadrao, bool mostraCabecalho = false,
                              QWidget* parent = nullptr);

  int escolha() const;
  double cabecalhoCm() const;

  struct Resultado {
    int escolha = -1;  // -1 when cancelled
    double cabecalhoCm = 5.5;
  };
  // Opens it through the UI service.
  static Resultado pergunta(UiService& ui, const QStringList& opcoes, bool mostraCabecalho,
                            QWidget* parent = nullptr);

 private:
  QButtonGroup* m_grupo;
  QDoubleSpinBox* m_cabecalho;
};
