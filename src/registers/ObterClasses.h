#pragma once
#include <QList>
#include <QString>

class Database;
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
  // abortado!"), makes the class "BENS COMUNS" when it is missing, and runs the statements in
  // one transaction: a failure undoes them all and is raised with the engine's text.
  static void executar(TmodVESTRA& dm);
  // Makes the class "BENS COMUNS" (001.000.000) when it is missing: a database made by this
  // program does not have it, and products could not point at it.
  static void garanteBensComuns(Database& db);
  // The 70 rows of the standard classification, in insertion order.
  static const QList<Classe>& classificacaoPadrao();

 private:
  static void carrega(Database& db);
};
