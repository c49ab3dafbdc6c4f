#pragma once
#include <QList>
#include <QWidget>

class ComboTabela;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RecordSet;
class TmodVESTRA;

// Credentialing panel of the pregão window: which suppliers take part, with which
// representative and credential document. Browsing shows the selected credential in read-only
// boxes (edtCnpjFornecedor, edtRazaoSocial, edtCnpjRepresentante, edtNomeRepresentante);
// editing puts the look-ups over them (cmbFornecedorCnpj, cmbFornecedorNome,
// cmbRepresentanteCnpj, cmbRepresentanteNome) and enables edtDocumentoCredencial and
// chkRepresentado. Buttons: btnNovoFornecedor, btnNovoRepresentante, btnIncluir, btnExcluir,
// btnEditar, btnSalvar, btnCancelar; the list is grdCredenciados.
class PainelCredenciamento : public QWidget {
  Q_OBJECT

 public:
  PainelCredenciamento(TmodVESTRA& dm, QWidget* parent);
  ~PainelCredenciamento() override;

  // Reads the credentials again and leaves the editing mode.
  void recarrega(int codigoOrgao, int codigoPregao);
  void setEditavel(bool editavel);
  bool emEdicao() const { return m_edicao; }

 public slots:
  void incluirFornecedor();
  void alterarFornecedor();
  void alterarRepresentante();

  void incluir();
  void excluir();
  void editar();
  void salvar();
  void cancelar();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entrada {
    int codigo = 0;
    QString cnpj;
    QString nome;
    QString me;
  };

  void setEdicao(bool edicao);
  void mostraCredencial();
  void leFornecedores();
  void leRepresentantes(int codigoFornecedor);
  // The entry whose number (or, failing that, name) the look-up pair holds; -1 when none.
  static int procura(const QList<Entrada>& lista, const QString& cnpj, const QString& nome);
  void preencheFornecedor(int indice);
  void preencheRepresentante(int indice);
  void escolheFornecedor(ComboTabela* origem);
  void escolheRepresentante(ComboTabela* origem);
  int fornecedorEscolhido() const;
  int representanteEscolhido() const;
  // The supplier or representative register on the selected credential (mode 2) or on a new
  // record (mode 1); selects the remembered credential again afterwards.
  void abreFornecedor(int modo);
  void abreRepresentante(int modo);
  void selecionaFornecedor(int codigoFornecedor);
  void reabreLista();

  TmodVESTRA& m_dm;
  RecordSet& m_credenciais;
  int m_codigoOrgao = 0;
  int m_codigoPregao = 0;
  bool m_edicao = false;
  bool m_preenchendo = false;
  int m_fornecedorAtual = -1;         // whose representatives are listed
  QList<Entrada> m_fornecedores;      // by number
  QList<Entrada> m_fornecedoresNome;  // by name
  QList<Entrada> m_representantes;
  QList<Entrada> m_representantesNome;

  QStackedWidget* m_pilhaFornecedor;
  QStackedWidget* m_pilhaRepresentante;
  QLineEdit* edtCnpjFornecedor;
  QLineEdit* edtRazaoSocial;
  QLineEdit* edtCnpjRepresentante;
  QLineEdit* edtNomeRepresentante;
  ComboTabela* cmbFornecedorCnpj;
  ComboTabela* cmbFornecedorNome;
  ComboTabela* cmbRepresentanteCnpj;
  ComboTabela* cmbRepresentanteNome;
  QPushButton* btnNovoFornecedor;
  QPushButton* btnNovoRepresentante;
  QLineEdit* edtDocumentoCredencial;
  QCheckBox* chkRepresentado;
  QPushButton* btnIncluir;
  QPushButton* btnExcluir;
  QPushButton* btnEditar;
  QPushButton* btnSalvar;
  QPushButton* btnCancelar;
  QTableView* grdCredenciados;
};
