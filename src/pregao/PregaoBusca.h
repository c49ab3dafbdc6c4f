#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "registers/RegisterList.h"

class RecordSet;
class TmodVESTRA;

// The search of the pregão list and of the pregão search dialog: the current body's pregões by
// code, number, process number or object, optionally within a period and of one auctioneer.
namespace PregaoBusca {

// The list's rows (pregão, auctioneer's and modality's names) or, for the search dialog, the
// rows with the body's, the situation's and the auctioneer's taxpayer number too.
RegisterList lista(TmodVESTRA& dm, bool dialogoPesquisa = false);

// "Andamento", "Recurso", "Encerrado", "Cancelado" for 1 to 4; nothing for any other code.
QString nomeSituacao(const QVariant& codigo);
// Adds the calculated column SituacaoPregao to a closed record set of pregões.
void calculaSituacao(RecordSet& rs);

// The period and the auctioneer filter as extra conditions and their values.
struct Filtros {
  bool periodo = false;
  QDate inicio;
  QDate fim;
  int pregoeiro = 0;  // 0 = any
};
QStringList condicoes(const Filtros& f);
QVariantMap valores(const Filtros& f);

}  // namespace PregaoBusca
