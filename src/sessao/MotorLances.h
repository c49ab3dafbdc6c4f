#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

#include "sessao/Propostas.h"

class TmodVESTRA;

// One line of the bidding grid: a round's heading or a bid, stored or about to be.
struct LinhaLance {
  bool cabecalho = false;  // heading of a round: supplier 0, situation "XX", no value
  int rodada = 0;
  int fornecedor = 0;
  int representante = 0;
  QString razaoSocial;  // for a heading: "Propostas Escritas" or "1a. Rodada de lances"
  QString nomeFantasia;
  QString nomeRepresentante;
  QString meepp;
  QString situacao;
  double valor = 0;
  QDate data;
  QTime hora;
  QString observacao;
  QString chamouEmpateFicto = QStringLiteral("N");
  double variacao = 0;  // percentage worse than the best value
  bool gravada = false;
};

// A supplier still in the bidding, with its latest offer.
struct FornecedorNaRodada {
  int fornecedor = 0;
  int representante = 0;
  QString razaoSocial;
  QString nomeFantasia;
  QString nomeRepresentante;
  QString meepp;
  QString situacao;
  double valor = 0;
  int rodada = 0;  // the highest round in which it has a bid
};

// What the bidding of one item's session needs from the pregão and the item.
struct SessaoDeLances {
  ItemDaProposta item;
  int sessao = 0;
  bool lanceLivre = false;  // LANCELIVRE "S": any bid equal to or better than one's own last
  double reducaoMinima = 0;
  int tipoReducao = 0;  // 1: a percentage of the best value; otherwise an amount
  int situacaoPregao = 1;
};

// The rounds of verbal bids of one session, rebuilt from the stored bids after every action.
// Asks the auctioneer through the prompt seam and the confirmation hook; never touches a widget.
class MotorLances {
 public:
  MotorLances(TmodVESTRA& dm, const SessaoDeLances& sessao);

  // The screen's hooks: the bid confirmation dialog (true = accepted), the new-round alert
  // (only while the bids are shown and some bid is stored), the call of the next supplier.
  std::function<bool(const LinhaLance&)> confirmaLance;
  std::function<void(int rodada)> avisaRodada;
  std::function<void(const FornecedorNaRodada&)> chamaFornecedor;
  bool chamadaAtiva = false;

  void MontaRodadas();
  int RodadaDoFornecedor(int fornecedor, int rodada);
  void AbreRodada(int rodada);
  // Stores the lines not yet in the table; false when some line could not be stored (each such
  // line was reported with "Impossível gravar lance!").
  bool GravaLances();

  // A bid of the supplier whose turn it is. peloEnter: typed and confirmed with Enter (the bid
  // button skips the Enter pre-checks). Refusals are thrown (Refusal) with the message shown.
  // True when the bid was accepted and stored.
  bool lance(double valor, bool peloEnter);
  // "Declinar": the supplier leaves the bidding. True when stored.
  bool declina();
  // "Voltar": undoes the most recent step. A closing action (negotiation, qualification,
  // winner, unacceptable price, disqualification, the small-business cover) is undone exactly
  // from its undo record; any other step is the last stored bid, removed. A closing action
  // without its record is refused rather than half undone.
  void volta();

  // A bid line of a supplier of the list at value, in its round, dated now, not yet stored;
  // it joins the bid list with acrescenta() and is stored by GravaLances().
  LinhaLance linhaDe(const FornecedorNaRodada& f, double valor, const QString& situacao);
  void acrescenta(const LinhaLance& linha) { m_lances << linha; }
  // The supplier's latest line of the bid list (its latest stored bid), null when none.
  const LinhaLance* ultimaLinhaDe(int fornecedor) const;
  // The line of the bid list of the supplier at that value, the latest one; null when none.
  const LinhaLance* linhaDoLance(int fornecedor, double valor) const;
  // The last stored bid of the session, null when none.
  const LinhaLance* ultimoGravado() const;
  const SessaoDeLances& sessao() const { return m_s; }
  TmodVESTRA& dm() { return m_dm; }

  double melhor() const { return m_melhor; }
  int rodada() const { return m_rodada; }
  double limite() const;
  // The limit as the screen shows it: three decimals, or "<< não existe >>" without a minimum
  // reduction.
  QString textoLimite() const;
  const QList<FornecedorNaRodada>& fornecedores() const { return m_fornecedores; }
  // The supplier whose turn it is (null when none is left).
  const FornecedorNaRodada* atual() const;
  const QList<LinhaLance>& lances() const { return m_lances; }

 private:
  LinhaLance linhaDoAtual(double valor, const QString& situacao) {
    return linhaDe(*atual(), valor, situacao);
  }
  bool confirmaEGrava(const LinhaLance& linha);

  TmodVESTRA& m_dm;
  SessaoDeLances m_s;
  double m_melhor = 0;
  int m_rodada = 0;
  int m_atual = -1;
  QList<FornecedorNaRodada> m_fornecedores;
  QList<LinhaLance> m_lances;
};
