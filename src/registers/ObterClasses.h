#pragma once
#include <QList>
#include <QString>

class TmodVESTRA;

// Loads the standard classification of common goods and services into CLASSE, moving every
// product to the class "BENS COMUNS" first.
class ObterClasses {
 public:
  struct Classe {
    QString codigo;  // TTT.GGG.SSS
    QString nome;
  };

  // Asks the two questions (a No refuses with "Procedimento de geração de classificação
  // abortado!") and runs the statements one by one; a statement that fails is rolled back
  // silently and the next one runs.
  static void executar(TmodVESTRA& dm);
  // The 70 rows of the standard classification, in insertion order.
  static const QList<Classe>& classificacaoPadrao();
};
