#pragma once
#include <QString>
#include <functional>

class TmodVESTRA;

// Situations of a written proposal (PREGAOPROPOSTA.SITUACAOPROPOSTA).
namespace SituacaoProposta {
constexpr int kClassificado = 1;
constexpr int kLimiteDeTres = 2;
constexpr int kPregoeiro = 3;
constexpr int kForaDoLimite = 4;
constexpr int kAbaixoDoMinimo = 5;
constexpr int kAcimaDoMaximo = 6;
constexpr int kDesclassificado = 98;
constexpr int kSemProposta = 99;
// The name shown for a code; empty for a code outside the table.
QString nome(int codigo);
// The status picture: 0 classified, 1 admitted by a rule or the auctioneer, 2 out, 3 none.
int imagem(int codigo);
}  // namespace SituacaoProposta

// The item whose proposals are handled, as the pregão window has it.
struct ItemDaProposta {
  int orgao = 0;
  int pregao = 0;
  int item = 0;
  int tipoCotacao = 1;  // 1 lowest price wins; above 1 the highest discount wins
  double precoMinimo = 0;
  double precoFinal = 0;
  double quantidade = 0;
};

// Percentage by which value is worse than the best (0 for the best itself, or when best is 0).
double CalculaVariacao(int tipo, double valor, double melhor);
// Rounds to n decimals by the fraction's digits; an exact half rounds down (0.0125 → 0.012).
double ArredondaValor(int n, double x);
// "Classificado devido a falta de participantes dentro do limite de 10% sobre a proposta de
// melhor valor." with the limit in its shortest decimal form, decimal comma.
QString TextoLimiteDeTres(double limite);

// One proposal row per credentialed supplier: missing rows are created (situation 99, value 0)
// and a representative changed in the credentialing is copied into the proposal.
void CarregaPropostas(TmodVESTRA& dm, const ItemDaProposta& item);

// Classifies the item's proposals (credentialing check, price bounds, the percentage limit,
// then the limit of three when SUPLENTE is on). Returns true when every proposal has a value
// and the auctioneer answered Yes to going to the bidding. releLista, when given, runs once the
// proposals are classified and before that question, so a screen shows the outcome first.
bool ClassificaPropostas(TmodVESTRA& dm, const ItemDaProposta& item,
                         const std::function<void()>& releLista = {});

// Admits out-of-limit proposals with code 2 while fewer than three distinct values qualify.
void AplicaLimiteDeTres(TmodVESTRA& dm, const ItemDaProposta& item, const QString& texto);

// The best value among the proposals with a value and a code up to ateSituacao (4 for the
// classification, 3 for the bidding), 0 when none.
double MelhorProposta(TmodVESTRA& dm, const ItemDaProposta& item, int ateSituacao = 4);
