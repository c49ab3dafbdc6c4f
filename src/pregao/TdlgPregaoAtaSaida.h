#pragma once
#include <QDialog>

class QButtonGroup;
class TmodVESTRA;

// "Saída para Ata de Pregão": how the minutes are produced, the word-processor document or the
// program's own minutes assistant.
class TdlgPregaoAtaSaida : public QDialog {
  Q_OBJECT

 public:
  enum Escolha { MSWord = 0, Assistente = 1 };

  explicit TdlgPregaoAtaSaida(QWidget* parent = nullptr);
  Escolha escolha() const;

  // "Ata do Pregão" of the pregão window, for a saved pregão: the customer's edition for its
  // buying body, otherwise what the user chooses here.
  static void Executa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QWidget* parent);

 private:
  QButtonGroup* m_grupo;
};
