#pragma once
#include <QMap>

#include "registers/TdlgCadastro.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QDateEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;
class PainelCredenciamento;
class PainelEquipeApoio;
class PainelItens;
class SideBar;

// The pregão window: the record of one pregão (cdsPregao, opened by the caller on the current
// body and the pregão's code, 0 for a new one) and, from its side bar, the support team, the
// items, the credentialing and the execution of the procedure.
class TdlgPregao : public TdlgCadastro {
  Q_OBJECT

 public:
  static inline const QString kSalveCadastro = QStringLiteral("É necessário salvar o cadastro!");

  explicit TdlgPregao(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgPregao() override;

  // Opens the window on cdsPregao as the caller left it; an empty record set starts a new
  // pregão.
  static void Executa(TmodVESTRA& dm, QWidget* parent);

  // The group shown (1 pregão, 2 support team, 3 items, 4 credentialing, 5 execution, 6 SIM-AM).
  int grupoAtivo() const { return m_grupoAtivo; }
  void selecionaGrupo(int tag);
  QString cabecalho() const;
  SideBar* sideBar() const { return m_sideBar; }
  PainelItens* painelItens() const { return m_painelItens; }
  PainelEquipeApoio* painelEquipe() const { return m_painelEquipe; }
  PainelCredenciamento* painelCredenciamento() const { return m_painelCredenciamento; }

 public slots:
  void Novo();
  void Conferir();
  void CancelarPregao();
  void AlterarParaAndamento();
  // "Cadastrar propostas": the written proposals of the selected item, then its bidding when
  // the proposals screen closes to go to it.
  void CadastrarPropostas();
  // "Fase de lances": the bidding of the selected item (its proposals first while they were
  // never classified).
  void FaseDeLances();
  // The activation rules: which panels may be edited, the header lock, the placement.
  void aplicaRegras();
  void BloqueiaCamposPregao();

 protected:
  void recordStateChanged(RecordSet::State state) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* montaDadosPregao();
  QWidget* montaTitulo();
  void montaGrupos();
  QPushButton* comando(const QString& grupo, const QString& objectName, const QString& caption,
                       std::function<void()> acao, const QString& dica = QString());
  // For a command on the saved pregão: false after "É necessário salvar o cadastro!" while it
  // is being inserted; what was typed is saved first.
  bool registroSalvo();
  // The proposals of the selected item; true when the bidding was opened from them.
  bool propostasDoItem();
  // The bidding screen of the item, then the items and the situations again.
  void abreLances(int codigoItem);
  void mostraGruposDoPregao(bool visiveis);
  void atualizaTitulo();
  void releRegistro();
  // Selects the remembered item again after the list was read again.
  void selecionaItemNoPainel(int codigoItem);
  int codigoOrgao();
  int codigoPregao() const;
  int situacao() const;
  bool inserindo() const;

  RecordSet& m_rs;
  SideBar* m_sideBar = nullptr;
  QLabel* m_lblCabecalho = nullptr;
  QStackedWidget* m_paineis = nullptr;
  QWidget* m_pnlDadosPregao = nullptr;
  PainelEquipeApoio* m_painelEquipe = nullptr;
  PainelItens* m_painelItens = nullptr;
  PainelCredenciamento* m_painelCredenciamento = nullptr;
  QLabel* m_lblCodigo = nullptr;
  QLabel* m_lblSituacao = nullptr;
  QLabel* m_lblNumero = nullptr;
  QLabel* m_lblProcesso = nullptr;
  QLabel* m_lblPregoeiro = nullptr;
  QList<QWidget*> m_cabecalhoBloqueavel;
  QList<QPushButton*> m_comandosFornecedor;
  QMap<QString, int> m_tagDoGrupo;
  int m_grupoAtivo = 0;
  bool m_ufPR = false;
};
