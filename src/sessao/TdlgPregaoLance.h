#pragma once
#include <QColor>
#include <QIcon>
#include <QDialog>
#include <QPointer>
#include <memory>

#include "sessao/AvisoRodada.h"
#include "sessao/EncerramentoLances.h"
#include "sessao/EntradaLances.h"
#include "sessao/MotorLances.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class ModeloLances;
class DelegadoLances;

// Columns of the bids grid.
namespace ColunaLance {
enum { Fornecedor = 0, Valor, Variacao, Horario, Situacao, Imagem, ME, Total };
}

// How one cell of the bids grid is painted; invalid colours leave the view's own.
struct EstiloCelula {
  QColor fundo;
  QColor fonte;
  bool negrito = false;
  bool italico = false;
  bool ocultaTexto = false;
  QString familia;  // a round heading's supplier cell: Tahoma 10
  int tamanho = 0;
};
// The four status pictures of proposals and bids: 0 valid, 1 admitted by a rule, 2 out, 3 none.
QIcon ImagemSituacao(int indice);

EstiloCelula EstiloCelulaLance(const LinhaLance& linha, int coluna, bool selecionada,
                               double melhor);

// "Lances": the bidding of one item's session, usually on a projector. The header names the
// body, the pregão and the item; the tabs show the written proposals, the item's sessions and
// the bids round by round. Below the bids: the supplier whose turn it is, the best value, the
// value field with its improvement over the best value, the limit and the actions. Every action
// goes to the round engine, after which the screen is rebuilt from what is stored.
//
// Controls: lblOrgao, lblPregao, lblProcesso, lblSituacaoPregao, btnFechar, btnTelaGrande;
// lblItemRotulo, lblCodigoItem, lblTipoCotacao, lblNomeBasico, lblQuantidade, lblUnidade;
// tabLances (tabPropostas with grdPropostas, tabSessao with grdSessoes, tabLance with
// grdLances); lblFornecedor (and lblFornecedorAnimado while it appears), lblLanceAtualRotulo,
// lblLanceAtual, lblMelhorLance, lblValorRotulo, edtValor, btnLance, lblLimiteRotulo,
// lblLimite, lblDiferenca, btnVoltar, btnDeclinar, btnEncerrar, btnInabilitar,
// lblSituacaoSessao.
class TdlgPregaoLance : public QDialog {
  Q_OBJECT

 public:
  // What the closing button does now, by its caption.
  enum class Encerramento { PrimeiroColocado, Habilitar, Vencedor, EncerrarItem };

  TdlgPregaoLance(TmodVESTRA& dm, const SessaoDeLances& sessao, QWidget* parent = nullptr);
  ~TdlgPregaoLance() override;

  const MotorLances& motor() const { return m_motor; }
  EncerramentoLances& fechamento() { return m_fechamento; }
  Encerramento encerramento() const { return m_encerramento; }

  // The large display: maximised with grid fonts 5 points larger, or back to 900 × 540.
  void alternaTelaGrande();
  bool telaGrande() const { return m_telaGrande; }

  // The appearing of the supplier's name: one 10 ms step of it.
  void passoAnimacao();
  bool animacaoAtiva() const { return m_passoAnimacao >= 0; }
  // The new-round alert last shown (null before any).
  AvisoRodada* aviso() const { return m_aviso; }

 public slots:
  void lancePeloEnter();
  void lancePeloBotao();
  void declinar();
  void voltar();
  void encerrar();
  void inabilitar();
  // Shows the call of the supplier whose turn it is.
  void ChamaFornecedor();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void montaTela();
  QWidget* montaCabecalho();
  QWidget* montaItem();
  QWidget* montaPainelLances();
  // Rebuilds the engine's state and everything shown from it.
  void monta();
  void mostra();
  void regrasDosBotoes();
  void mostraDiferenca();
  void mostraFornecedor();
  void lePropostas();
  void leSessoes();
  void lance(bool peloEnter);
  // After a bid or decline: the value field as the bidding wants it, with the focus.
  void aposAcao();
  void valorParaUltimoLance();
  void focoNoValor();
  void aplicaFontes(int delta);
  bool valorDigitado(double* v) const;

  TmodVESTRA& m_dm;
  SessaoDeLances m_sessao;
  CabecalhoLance m_cabecalho;
  MotorLances m_motor;
  EncerramentoLances m_fechamento;
  Encerramento m_encerramento = Encerramento::PrimeiroColocado;
  QString m_situacaoItem;
  QString m_situacaoSessao;
  int m_decimais = 6;
  bool m_telaGrande = false;
  bool m_ativadaUmaVez = false;
  bool m_chamadaPendente = false;
  int m_passoAnimacao = -1;
  QPointer<AvisoRodada> m_aviso;

  QLabel* lblOrgao;
  QLabel* lblPregao;
  QLabel* lblProcesso;
  QLabel* lblSituacaoPregao;
  QPushButton* btnFechar;
  QToolButton* btnTelaGrande;
  QTabWidget* tabLances;
  QTableView* grdPropostas;
  QTableView* grdSessoes;
  QTableView* grdLances;
  QStandardItemModel* m_propostas;
  QStandardItemModel* m_sessoes;
  ModeloLances* m_modelo;
  DelegadoLances* m_delegado;
  QWidget* pnlFornecedor;
  QLabel* lblFornecedor;
  QLabel* lblFornecedorAnimado;
  QTimer* m_timerAnimacao;
  QLabel* lblLanceAtualRotulo;
  QLabel* lblLanceAtual;
  QLabel* lblMelhorLance;
  QLabel* lblValorRotulo;
  QLineEdit* edtValor;
  QPushButton* btnLance;
  QLabel* lblLimiteRotulo;
  QLabel* lblLimite;
  QLabel* lblDiferenca;
  QPushButton* btnVoltar;
  QPushButton* btnDeclinar;
  QPushButton* btnEncerrar;
  QPushButton* btnInabilitar;
  QLabel* lblSituacaoSessao;
};
