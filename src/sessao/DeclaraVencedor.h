#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

class EncerramentoLances;
class TmodVESTRA;

// One stored bid of the qualification list. The mark is "HB" (ticked: a stored "HB" or "VC")
// or "AH" (unticked).
struct LinhaHabilitacao {
  int orgao = 0;
  int pregao = 0;
  int item = 0;
  int sessao = 0;
  int rodada = 0;
  int fornecedor = 0;
  QString razaoSocial;
  QString cnpjCpf;
  double quantidade = 0;
  QString unidade;
  QString nomeBasico;
  double valorLance = 0;
  double precoFinal = 0;
  QString situacao;
  QDate data;
  QTime hora;

  bool habilitada() const {
    return situacao == QLatin1String("HB") || situacao == QLatin1String("VC");
  }
};

// The list of the first-placed bids still waiting for qualification ("AH", "HB", "VC") of the
// items in progress, across items and pregões: the marks, their saving and the award of the
// marked bids, each item closed as awarded through the item closing. Asks and tells through
// the prompt seam; refusals are thrown (Refusal). Never touches a widget of its own.
class DeclaraVencedor {
 public:
  // How the hidden closing of one item ended.
  enum class Fecho { Encerrado, Falhou, Interrompido };

  explicit DeclaraVencedor(TmodVESTRA& dm);

  // Progress: a new total, one step, the end (also after a failure).
  std::function<void(int total)> iniciaProgresso;
  std::function<void()> passo;
  std::function<void()> terminaProgresso;
  // The closing of one item as "Adjudicado" without showing it; by default the closing dialog,
  // hidden. Falhou: the failure was already reported; Interrompido: the run must end.
  std::function<Fecho(EncerramentoLances&)> encerraItem;

  // The filters of the next reading: a pregão code and a supplier code, each empty or a whole
  // number. Refuses anything else (nothing is read then).
  void filtra(const QString& pregao, const QString& fornecedor);
  // Runs the query with the current filters and copies every row.
  void le();
  const QList<LinhaHabilitacao>& linhas() const { return m_linhas; }
  bool vazia() const { return m_linhas.isEmpty(); }

  void marca(int linha, bool habilitada);
  // "&Habilitar em Todos": every row ticked, in the list only.
  void habilitaTodos();
  // "Salvar Habilitados": every row's mark written by the bid's key, each write permanent on
  // its own.
  void salvaHabilitados();
  // "Adjudicar Habilitados". Returns the number of items closed as awarded.
  int adjudicaHabilitados();

 private:
  // The award of one item from its marked rows, all of it or nothing.
  Fecho adjudicaItem(const QList<LinhaHabilitacao>& marcadas);
  void inicia(int total);
  void avanca();
  void termina();

  TmodVESTRA& m_dm;
  QVariant m_pregao;
  QVariant m_fornecedor;
  QList<LinhaHabilitacao> m_linhas;
};
