#pragma once
#include <QDialog>
#include <QList>
#include <memory>

#include "interchange/ImportaCadastros.h"

class ComboTabela;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class TabelaImportacaoModel;
class TmodVESTRA;

// "Importação / Exportação": registers of another system read from workbooks and inserted.
// Five pages (suppliers, groups, subgroups, products, items), each with its file, the mapping
// of the workbook's headings, the grid of what was read and its import button; products and
// items keep a history of the run; items go into the pregão chosen in "Licitação:".
class TdlgImportaExportaExcel : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgImportaExportaExcel(TmodVESTRA& dm, QWidget* parent = nullptr);
  ~TdlgImportaExportaExcel() override;

  static void Executa(TmodVESTRA& dm, QWidget* parent = nullptr);

  using Pagina = ImportaCadastros::Pagina;
  QTabWidget* paginas() const { return m_paginas; }
  const ImportaCadastros::Tabela& tabela(Pagina p) const;
  // The mapping as the page shows it now (the user may have changed its headings).
  ImportaCadastros::Mapeamento mapeamento(Pagina p) const;
  // Reads the file into the page's table, as the file button does after its dialog.
  void leArquivo(Pagina p, const QString& caminho);
  void importa(Pagina p);
  int pregaoEscolhido() const;

 private:
  struct Controles {
    QLineEdit* arquivo = nullptr;
    QToolButton* abrir = nullptr;
    QTableWidget* mapa = nullptr;
    QTableView* grade = nullptr;
    QLabel* rodape = nullptr;
    QPushButton* importar = nullptr;
    QListWidget* historico = nullptr;
    TabelaImportacaoModel* modelo = nullptr;
    std::unique_ptr<ImportaCadastros::Tabela> tabela;
  };
  QWidget* montaPagina(Pagina p);
  void escolheArquivo(Pagina p);
  void atualizaRodape(Pagina p);
  void carregaPregoes();
  void pregaoMudou();

  TmodVESTRA& m_dm;
  QTabWidget* m_paginas = nullptr;
  QTabWidget* m_importacao = nullptr;
  ComboTabela* m_licitacao = nullptr;
  QList<ImportaCadastros::PregaoLista> m_pregoes;
  Controles m_controles[ImportaCadastros::kPaginas];
};
