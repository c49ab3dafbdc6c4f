#pragma once
#include <QDialog>
#include <QList>

#include "pregao/AtaAssistente.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class TmodVESTRA;

// "Assistente de Ata": the pregão's data and the seven texts of the minutes, one page per
// entry of the list on the left, with the standard texts, a model file, the preview and the
// PDF of the minutes. The texts reach table ATA only when the minutes are previewed or written
// as PDF; closing with texts changed since then asks before discarding them.
// Keyboard: the page list has the focus first (arrows change the page, Alt+G comes back to it),
// Tab goes through the page shown and on to the buttons, Ctrl+PgDown / Ctrl+PgUp turn the pages
// from anywhere, each text has its Alt letter.
class TdlgPregaoAtaAssistente : public QDialog {
  Q_OBJECT

 public:
  enum Pagina { pgDados = 0, pgIntroducao, pgCredenciamento, pgPropostas, pgLances, pgEncerramento };

  TdlgPregaoAtaAssistente(TmodVESTRA& dm, int codigoOrgao, int codigoPregao,
                          QWidget* parent = nullptr);
  ~TdlgPregaoAtaAssistente() override;

  QListWidget* categorias() const { return m_categorias; }
  QStackedWidget* paginas() const { return m_paginas; }
  QLabel* tituloPagina() const { return m_tituloPagina; }
  // The memos in the order of TextosAta: title, introduction, ..., closing.
  const QList<QPlainTextEdit*>& memos() const { return m_memos; }
  QTableView* gradeItensPropostas() const { return m_itensPropostas; }
  QTableView* gradeItensLances() const { return m_itensLances; }
  QTableView* gradePropostas() const { return m_propostas; }
  QTableView* gradeLances() const { return m_lances; }
  QTableView* gradeCredenciados() const { return m_credenciados; }

  AtaAssistente::TextosAta textos() const;
  void mostraTextos(const AtaAssistente::TextosAta& textos);
  void mostraPagina(int pagina);
  // Ctrl+PgDown / Ctrl+PgUp: the page after or before, the focus on its first field.
  void vaiPara(int pagina);

 public slots:
  void btnTextosPadroesClick();
  void btnImportaModeloClick();
  void btnVisualizarClick();
  void btnGerarPdfClick();
  // Closes; texts changed since they were stored are discarded only when the user says so.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* montaDados();
  QWidget* montaIntroducao();
  QWidget* montaCredenciamento();
  // A text above the item grid and the grid of the current item's rows.
  QWidget* montaPaginaItens(const char* memo, const QString& rotuloMemo, QTableView* itens,
                            const QString& rotuloItens, QTableView* linhas,
                            const QString& rotuloLinhas);
  QWidget* montaEncerramento();
  QPlainTextEdit* novoMemo(const char* nome);
  QTableView* novaGrade(const char* nome, QStandardItemModel* modelo);
  void carrega();
  void gravaTextos();
  void filtraPropostas();
  void filtraLances();

  TmodVESTRA& m_dm;
  int m_orgao;
  int m_pregao;
  QVariantMap m_dadosPregao;
  RelatoriosDados::Linhas m_listaItens;
  RelatoriosDados::Linhas m_listaPropostas;
  RelatoriosDados::Linhas m_listaLances;
  AtaAssistente::TextosAta m_gravados;  // as stored in ATA
  bool m_posicionada = false;

  QLabel* m_tituloPagina = nullptr;
  QListWidget* m_categorias = nullptr;
  QStackedWidget* m_paginas = nullptr;
  QList<QPlainTextEdit*> m_memos;
  QStandardItemModel* m_modeloCredenciados = nullptr;
  QStandardItemModel* m_modeloItens = nullptr;
  QStandardItemModel* m_modeloPropostas = nullptr;
  QStandardItemModel* m_modeloLances = nullptr;
  QTableView* m_credenciados = nullptr;
  QTableView* m_itensPropostas = nullptr;
  QTableView* m_itensLances = nullptr;
  QTableView* m_propostas = nullptr;
  QTableView* m_lances = nullptr;
};
