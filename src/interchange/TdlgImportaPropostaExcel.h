#pragma once
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "interchange/PropostaExcel.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TmodVESTRA;

// "Importação de Proposta": a supplier's returned proposal workbook is opened and shown
// (pregão, supplier, representative, the priced lines), may be corrected in the supplier's and
// representative's boxes, and is imported into the registers, the credentialing and the written
// proposals with a log of what was done.
class TdlgImportaPropostaExcel : public QDialog {
  Q_OBJECT

 public:
  // pregaoAberto: the pregão of the window the dialog was opened from (0: none), whose
  // proposals are the only ones accepted then.
  TdlgImportaPropostaExcel(TmodVESTRA& dm, int pregaoAberto = 0, QWidget* parent = nullptr);
  // True when something was imported.
  static bool Executa(TmodVESTRA& dm, int pregaoAberto = 0, QWidget* parent = nullptr);

  // Chooses the workbook; the program's file dialog unless a test puts another.
  std::function<QString(QWidget* parent)> escolheArquivo;

  void btnAbrirClick();
  void btnImportarClick();
  bool importou() const { return m_importou; }
  QPlainTextEdit* log() const { return m_log; }

 private:
  QLineEdit* campo(QGroupBox* grupo, QGridLayout* g, int linha, int coluna,
                   const QString& rotulo, const QString& nome, int largura, int vao = 1);
  void limpa();
  void mostra(const PropostaLida& lida, const PregaoDaProposta& pregao);
  PropostaLida lidaDaTela() const;

  TmodVESTRA& m_dm;
  int m_pregaoAberto;
  std::optional<PropostaLida> m_lida;
  bool m_importou = false;
  QLineEdit* m_edtArquivo = nullptr;
  QHash<QString, QLineEdit*> m_pregao;
  QHash<QString, QLineEdit*> m_fornecedor;
  QHash<QString, QLineEdit*> m_representante;
  QComboBox* m_cbxUF = nullptr;
  QCheckBox* m_chkMEEPP = nullptr;
  QTableWidget* m_grdLinhas = nullptr;
  QPushButton* m_btnAbrir = nullptr;
  QPushButton* m_btnImportar = nullptr;
  QTabWidget* m_paginas = nullptr;
  QWidget* m_pnlMensagens = nullptr;
  QPlainTextEdit* m_log = nullptr;
  QProgressBar* m_progresso = nullptr;
};
