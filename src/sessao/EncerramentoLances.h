#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "sessao/DesfazLances.h"
#include "sessao/MotorLances.h"

// A small business (ME/EPP) that declined in the session, with its best offer among its
// declines: a candidate of the deemed tie.
struct CandidatoMEEPP {
  int fornecedor = 0;
  int representante = 0;
  QString razaoSocial;
  QString nomeFantasia;
  QString meepp;
  QString nomeRepresentante;
  double melhorLance = 0;
};

// Whether a small business's best offer x is close enough to the first place's offer v: within
// `percentual` % above it for prices (type 1), below it for discounts.
bool DentroLimiteMEEPP(int tipoCotacao, double x, double v, double percentual);

// The end of the bidding of one session, with one supplier left or none: the deemed tie of the
// small businesses, the closing button's roles ("1º Colocado", "Habilitar", "Vencedor",
// "Encerrar"), "Inaceitável", "Inabilitar" and the closing of the item. Every action stores its
// changes in one transaction together with its undo record, and tells its outcome only once
// they are stored. Dialogs are reached through the hooks; refusals are thrown (Refusal).
class EncerramentoLances {
 public:
  enum class Papel { PrimeiroColocado, Habilitar, Vencedor, EncerrarItem };
  enum class Empate { NaoAplicavel, NaoCobriu, Cobriu, Cancelado };

  explicit EncerramentoLances(MotorLances& motor);

  // The list of the small businesses in the band (true: "&Continuar").
  std::function<bool(const QList<CandidatoMEEPP>&)> exibeMEEPP;
  // The call of one small business to cover the first place (true: it covered, through cobre()).
  std::function<bool(const CandidatoMEEPP&)> chamaMEEPP;
  // The remark of a stored bid (after "Inaceitável" and "Inabilitar").
  std::function<void(const LinhaLance&)> observacao;
  // The item closing dialog (true: the item was closed).
  std::function<bool()> encerraItem;

  // The closing button's role: from the remaining supplier's own latest bid ("LV" or none:
  // first place; "AH": qualify; "HB": winner); no supplier left: the item closing.
  Papel papel() const;

  // The closing button.
  void encerra();
  // "Inaceitável": the last supplier's price is unacceptable; the most recent decliner comes
  // back. False when the confirmation was cancelled.
  bool inaceitavel();
  // "Inabilitar": the last supplier is disqualified; the most recent decliner comes back with a
  // new valid bid. False when the confirmation was cancelled (nothing changes).
  bool inabilita();

  // The deemed tie for the current first place.
  Empate VerificaEmpateFicto(bool aposInaceitavel);
  // While the tie runs: the first place and its bid line.
  const FornecedorNaRodada& primeiroLugar() const { return m_primeiro; }
  const LinhaLance& lanceDoPrimeiro() const { return m_lancePrimeiro; }
  // The covering bid of a small business at v. True once stored; false when the auctioneer
  // answered No to the confirmation.
  bool cobre(const CandidatoMEEPP& candidato, double v);
  // The band of the small businesses, in percent.
  int percentualMEEPP() const;

  // The winner of the session: the first "VC" bid of the supplier with "VC" bids and no "IN"
  // or "PI" bid; null when none.
  const LinhaLance* vencedor() const;
  // The line the item closing decides on: the winner's, or the last stored bid.
  const LinhaLance* linhaDoEncerramento() const;
  // Closes the item as "AD", "RA", "FR" or "RE"; an award carries the execution term.
  void EncerraItem(const QString& situacao, int prazo, const QString& unidade);

  MotorLances& motor() { return m_motor; }

 private:
  void registraNegociacao();
  void mudaSituacao(const QString& de, const QString& para);
  void encerraItemAcao();
  // Brings the most recent decliner back ("PL" → "LV"), by its key; false when none.
  bool trazDeVoltaUltimoQueDeclinou();
  void marcaEmpate(const LinhaLance& linha, const QString& marca);
  // Changes one bid of the session, found by its key (round and supplier): "SET" assignments
  // with their bound values, and an optional further condition.
  void atualizaLance(int rodada, int fornecedor, const QString& atribuicoes,
                     const QVariantMap& valores = {}, const QString& condicao = QString());
  // Runs writes in one transaction with the undo record; on failure the rounds are rebuilt
  // from what is stored and the failure goes on.
  void grava(const std::function<void()>& escritas);
  QVariantMap chaveSessao() const;

  MotorLances& m_motor;
  TmodVESTRA& m_dm;
  DesfazLances m_desfaz;
  FornecedorNaRodada m_primeiro;
  LinhaLance m_lancePrimeiro;
};
