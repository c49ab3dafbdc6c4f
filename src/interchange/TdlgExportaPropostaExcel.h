#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TmodVESTRA;

// "Exporta Proposta para o Excel": the pregão with its items and the file the proposal
// workbook is written to, in the program's Proposta folder.
class TdlgExportaPropostaExcel : public QDialog {
  Q_OBJECT

 public:
  TdlgExportaPropostaExcel(TmodVESTRA& dm, int codigoPregao, QWidget* parent = nullptr);
  static void Executa(TmodVESTRA& dm, int codigoPregao, QWidget* parent = nullptr);

  QLineEdit* nomeArquivo() const { return m_edtNome; }
  QString pasta() const { return m_pasta; }
  QString ultimoArquivo() const { return m_ultimo; }

  void btnGerarClick();
  void btnAbrirClick();

 private:
  void mostraItem();

  TmodVESTRA& m_dm;
  int m_codigoPregao;
  QString m_pasta;
  QString m_ultimo;
  QLineEdit* m_edtNome = nullptr;
  QTableWidget* m_grdItens = nullptr;
  QPlainTextEdit* m_memEspecificacao = nullptr;
  QPlainTextEdit* m_memObservacao = nullptr;
  QProgressBar* m_progresso = nullptr;
  QStringList m_especificacoes, m_observacoes;
};
