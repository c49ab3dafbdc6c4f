#pragma once
#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RecordSet;
class RecordSetModel;
class TmodVESTRA;

// Support-team panel of the pregão window: the members linked to the pregão
// (cdsPregaoEquipeApoio), linking and unlinking them, and the group's commands that register a
// new member, edit a member's register and change the pregão's auctioneer (cdsPregao).
// Controls: edtCNPJCPF and edtNome (the selected member), in editing mode cmbCNPJCPF and cmbNome,
// btnInserir, btnExcluir, btnEditar, btnSalvar, btnCancelar, grdEquipe.
class PainelEquipeApoio : public QWidget {
  Q_OBJECT

 public:
  PainelEquipeApoio(TmodVESTRA& dm, RecordSet& pregao, QWidget* parent);
  ~PainelEquipeApoio() override;

  // Reads the pregão's members again and leaves the editing mode.
  void recarrega(int codigoOrgao, int codigoPregao);
  void setEditavel(bool editavel);
  bool emEdicao() const { return m_emEdicao; }

 public slots:
  void btnInserirClick();
  void btnEditarClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void btnExcluirClick();
  // "Incluir novo membro", "Alterar membro da equipe", "Alterar Pregoeiro".
  void incluirNovoMembro();
  void alterarMembro();
  void alterarPregoeiro();

 signals:
  void pregoeiroAlterado();

 private:
  struct Membro {
    int codigo = 0;
    QString cnpjCpf;
    QString nome;
  };
  void setEmEdicao(bool emEdicao);
  // The member look-up list: active people other than the pregão's auctioneer, in the order of
  // the look-up being used.
  void leMembros(const QString& ordem);
  void preencheListas(int codigoSelecionado);
  void escolhe(int indice);
  int membroEscolhido() const;
  void releLista(int selecionar);
  void mostraSelecionado();
  int codigoPregoeiro() const;
  // The flagged auctioneer of the team as read now; 0 when none.
  int pregoeiroDaEquipe() const;
  bool vinculado(int codigoMembro) const;
  QString flagPregoeiro(int codigoMembro) const;
  // Opens the member register dialog on a member (0 = a new one). Returns the member saved,
  // 0 when nothing was saved.
  int abreCadastroMembro(int codigoMembro);
  void defineComoPregoeiro(int codigoMembro);

  TmodVESTRA& m_dm;
  RecordSet& m_pregao;
  RecordSet& m_equipe;
  RecordSetModel* m_modelo = nullptr;
  int m_codigoOrgao = 0;
  int m_codigoPregao = 0;
  bool m_emEdicao = false;
  bool m_editavel = true;
  QList<Membro> m_membros;
  QStackedWidget* m_troca = nullptr;
  QLineEdit* m_edtCNPJCPF = nullptr;
  QLineEdit* m_edtNome = nullptr;
  QComboBox* m_cmbCNPJCPF = nullptr;
  QComboBox* m_cmbNome = nullptr;
  QPushButton* m_btnInserir = nullptr;
  QPushButton* m_btnExcluir = nullptr;
  QPushButton* m_btnEditar = nullptr;
  QPushButton* m_btnSalvar = nullptr;
  QPushButton* m_btnCancelar = nullptr;
  QTableView* m_grid = nullptr;
  bool m_preenchendo = false;
};
