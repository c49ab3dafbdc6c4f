#pragma once
#include <QList>

#include "registers/TdlgCadastro.h"
#include "simam/ExportaSimam.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class PainelCampos;
class RecordSetModel;

// "SIM - AM": review and completion of a prepared procurement and the writing of its files.
// One page per audit-court table; the footer buttons follow the record set of the page shown.
class TdlgSIMAM : public TdlgCadastro {
  Q_OBJECT

 public:
  TdlgSIMAM(TmodVESTRA& dm, const ChaveSimam& chave, QWidget* parent = nullptr);
  ~TdlgSIMAM() override;

  // Opens the dialog on a prepared procurement.
  static void Executa(TmodVESTRA& dm, const ChaveSimam& chave, QWidget* parent = nullptr);

  QTabWidget* paginas() const { return m_paginas; }
  QString pasta() const { return m_pasta; }
  OpcoesSimam opcoes() const;

  void Exportar();

 private:
  QWidget* montaCabecalho();
  QWidget* montaLicitacao();
  QWidget* montaLotes();
  QWidget* montaExportar();
  // A grid of the table with the form of its current row below it.
  QWidget* montaGrade(RecordSet& rs, const QString& nome,
                      const QList<std::pair<QString, QString>>& colunas,
                      const std::function<void(PainelCampos&)>& campos);
  void paginaSelecionada(int indice);
  void preparaPasta();
  void escolhePasta();
  void filtraLote();
  void atualizaNomeBem();
  void pesquisaBem();
  void acompanhaLotes(bool marcado);
  void novo();
  void exclui();
  RecordSet* recordSetDaPagina(int indice) const;

  ChaveSimam m_chave;
  RecordSet& m_licitacao;
  QTabWidget* m_paginas = nullptr;
  QList<RecordSet*> m_rsDaPagina;
  QList<QTableView*> m_gradesDoLote;
  QTableView* m_grdLotes = nullptr;
  QLabel* m_lblBem = nullptr;
  QLineEdit* m_edtPasta = nullptr;
  QLabel* m_lblAndamento = nullptr;
  QPushButton* m_btnNovo = nullptr;
  QPushButton* m_btnExcluir = nullptr;
  QCheckBox* m_chkLotes = nullptr;
  QCheckBox* m_chkMapas = nullptr;
  QCheckBox* m_chkVencedores = nullptr;
  QCheckBox* m_chkCredenciados = nullptr;
  QCheckBox* m_chkParticipacao = nullptr;
  QCheckBox* m_chkPareceres = nullptr;
  QCheckBox* m_chkComposicao = nullptr;
  QCheckBox* m_chkConvenios = nullptr;
  QString m_pasta;
  bool m_pastaEscolhida = false;
  int m_paginaAtual = 0;
};
