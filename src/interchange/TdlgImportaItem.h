#pragma once
#include <QDialog>
#include <QList>

#include "interchange/ImportaItens.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ModeloItensImportacao;
class TmodVESTRA;

// "Importação de Itens do Pregão": loads a work list from the first sheet of a workbook (with
// the column mapping of TdlgImportaItemCampos) or from another pregão of the body, lets the
// user review and edit it, and imports it into the pregão's items.
// Controls: tabOrigem (pages "Importa do Excel": edtArquivo, btnAbrirArquivo; "Pregão
// Existente": btnAbrirPregao, edtCodigoOrigem, edtNumeroOrigem, edtProcessoOrigem,
// memObjetoOrigem), grdItens, rdgMenorPreco / rdgMaiorDesconto, memEspecificacao,
// memObservacao, chkItemComposto, edtNomeUnidade, btnImportar, btnFechar, pgbImportacao,
// chkApenasAtualizar.
class TdlgImportaItem : public QDialog {
  Q_OBJECT

 public:
  TdlgImportaItem(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QWidget* parent = nullptr);
  ~TdlgImportaItem() override;

  // Opens the window on the pregão; true when items were imported.
  static bool Executa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QWidget* parent);

  const QList<ItemImportacao>& lista() const;

 public slots:
  void btnAbrirArquivoClick();
  void btnAbrirPregaoClick();
  void btnImportarClick();

 private:
  QWidget* montaPregao();
  QWidget* montaPaginaExcel();
  QWidget* montaPaginaPregao();
  QWidget* montaEditores();
  // The editors show the current record of the work list.
  void mostraRegistro();
  ItemImportacao* registroAtual();
  void mostraQuantidade();
  void leArquivo(const QString& caminho);

  TmodVESTRA& m_dm;
  int m_codigoOrgao;
  int m_codigoPregao;
  bool m_mostrando = false;
  ModeloItensImportacao* m_modelo = nullptr;

  QTabWidget* tabOrigem = nullptr;
  QLineEdit* edtArquivo = nullptr;
  QPushButton* btnAbrirArquivo = nullptr;
  QPushButton* btnAbrirPregao = nullptr;
  QLineEdit* edtCodigoOrigem = nullptr;
  QLineEdit* edtNumeroOrigem = nullptr;
  QLineEdit* edtProcessoOrigem = nullptr;
  QPlainTextEdit* memObjetoOrigem = nullptr;
  QLabel* lblItens = nullptr;
  QTableView* grdItens = nullptr;
  QRadioButton* rdgMenorPreco = nullptr;
  QRadioButton* rdgMaiorDesconto = nullptr;
  QPlainTextEdit* memEspecificacao = nullptr;
  QPlainTextEdit* memObservacao = nullptr;
  QCheckBox* chkItemComposto = nullptr;
  QLineEdit* edtNomeUnidade = nullptr;
  QPushButton* btnImportar = nullptr;
  QPushButton* btnFechar = nullptr;
  QProgressBar* pgbImportacao = nullptr;
  QCheckBox* chkApenasAtualizar = nullptr;
};
