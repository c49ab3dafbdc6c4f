#pragma once
#include <QDialog>

#include "sessao/EntradaLances.h"
#include "sessao/MotorLances.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class RecordSetModel;
class TmodVESTRA;

// Gives the proposal list (cdsPregaoProposta) its calculated columns: the situation's name
// (NomeSituacao), its picture (StatusImgIndex) and how many percent each live proposal is worse
// than the best (VARIACAOPERC), and the value's display format. Runs once; later calls do nothing.
void InstalaCamposPropostas(TmodVESTRA& dm);

// "Proposta de Pregão": the written proposals of one item, one per credentialed supplier. The
// auctioneer types each supplier's value and terms ("&Proposta", a double click or Enter in the
// grid), marks a supplier without proposal, classifies or disqualifies one by hand; after every
// change the proposals are classified again. When no proposal is left without a value and the
// auctioneer accepts going to the bidding, the screen closes within a second with
// vaiParaLances() set.
//
// Controls: lblOrgao, lblPregao, lblProcesso, lblSituacaoPregao; lblItemRotulo, lblCodigoItem,
// lblTipoCotacao, lblNomeBasico, lblQuantidade, lblUnidade; grdPropostas; edtMarca,
// memObservacao; btnProposta, btnSemProposta, btnClassificar, btnDesclassificar, btnFechar,
// lblPregoeiro.
class TdlgPregaoProposta : public QDialog {
  Q_OBJECT

 public:
  TdlgPregaoProposta(TmodVESTRA& dm, int orgao, int pregao, int item, QWidget* parent = nullptr);
  ~TdlgPregaoProposta() override;

  // Runs the screen for the item; true when it closed to go to the bidding.
  static bool Executa(TmodVESTRA& dm, int orgao, int pregao, int item, QWidget* parent = nullptr);

  bool vaiParaLances() const { return m_vaiParaLances; }
  const ItemDaProposta& item() const { return m_item; }

 public slots:
  void proposta();
  void semProposta();
  void classificar();
  void desclassificar();
  void observacao();
  // The one-second check: closes the screen once the bidding is to start.
  void verificaFechamento();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* montaCabecalho(const CabecalhoLance& c);
  QWidget* montaItem(const CabecalhoLance& c);
  void aoMostrar();
  // Classifies, reads the list again and goes to the first row without a value (the first row
  // when every proposal has one).
  void classifica();
  void releLista();
  void mostraLinha();
  // The situation code of the current row written with a bound statement.
  void gravaSituacao(int codigo, bool zeraValor = false);
  bool temLinha() const;
  // The first row without a value, -1 when every proposal has one.
  int primeiraSemValor() const;
  int situacaoAtual() const;
  double valorAtual() const;

  TmodVESTRA& m_dm;
  ItemDaProposta m_item;
  int m_situacaoPregao = 1;
  bool m_vaiParaLances = false;
  bool m_mostrada = false;

  QTableView* grdPropostas;
  RecordSetModel* m_modelo;
  QLineEdit* edtMarca;
  QPlainTextEdit* memObservacao;
  QPushButton* btnProposta;
  QPushButton* btnSemProposta;
  QPushButton* btnClassificar;
  QPushButton* btnDesclassificar;
  QPushButton* btnFechar;
  QTimer* m_timer;
};
