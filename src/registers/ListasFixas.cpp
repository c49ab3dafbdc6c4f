/*
 * Holds the fixed number-and-text choices for a support-team member's attribution and post nature.
 * Each list is built once, on its first call, and returned by reference for the rest of the run.
 */
#include "registers/ListasFixas.h"

namespace ListasFixas {

const QList<QPair<int, QString>>& atribuicoes() {
  static const QList<QPair<int, QString>> list = {
      {1, QStringLiteral("Leiloeiro")},          {2, QStringLiteral("Membro")},
      {3, QStringLiteral("Presidente")},         {4, QStringLiteral("Secretário")},
      {5, QStringLiteral("Servidor Designado")}, {6, QStringLiteral("Pregoeiro")}};
  return list;
}

// The numbers are the stored values, not positions: "Outra" is stored as 99, so a value must never
// be used as an index into this list.
const QList<QPair<int, QString>>& naturezasCargo() {
  static const QList<QPair<int, QString>> list = {{1, QStringLiteral("Servidor Efetivo")},
                                                  {2, QStringLiteral("Empregado Temporário")},
                                                  {3, QStringLiteral("Cargo em Comissão")},
                                                  {4, QStringLiteral("Agente Político")},
                                                  {99, QStringLiteral("Outra")}};
  return list;
}

}  // namespace ListasFixas
