#pragma once
#include <QString>
#include <functional>

class Database;
class TmodVESTRA;

// Rules of a pregão's items and lots that do not depend on a screen.

// True when any item of the pregão has a bid: no item may be added any more.
bool PregaoTemLance(Database& db, int codigoPregao);
// True when the item has a bid: its kind of quotation is frozen.
bool ItemTemLance(Database& db, int codigoPregao, int codigoItem);

// Refusals of the item commands, shown as they stand.
QString MensagemInclusaoComLance();
QString MensagemCotacaoComLance();
QString MensagemSomenteAndamento();

// The estimated value of a lot: the sum over its product sheet of the quantity rounded to the
// nearest whole number (halves to the even one) times the product's value.
double ValorEstimadoLote(Database& db, int codigoOrgao, int codigoPregao, int codigoItem);
// Stores that value as the item's PRECOREFERENCIA and returns it.
double AtualizaValorEstimadoLote(Database& db, int codigoOrgao, int codigoPregao, int codigoItem);

// "Excluir item selecionado" on an item in situacao: the refusal, the questions (with the
// counts of its sessions, proposals and products), the access confirmation, then its bids,
// proposals, sessions, products and the item in one transaction. True when deleted.
bool ExcluiItemPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int codigoItem,
                      const QString& situacao, const std::function<bool()>& confirmaAcesso);

// "Excluir Itens deste Pregão...": every item of the pregão with all that depends on it, in one
// transaction. quantidade is the number of items listed. True when deleted.
bool ExcluiItensPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int quantidade,
                       const std::function<bool()>& confirmaAcesso);

// "Refazer Execução do Item": deletes the item's proposals, bids and sessions and sets it back to
// "AN", in one transaction. True when done.
bool RefazExecucaoItem(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, int situacaoPregao,
                       int codigoItem, const QString& situacaoItem);
