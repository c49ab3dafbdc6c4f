#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "registers/CanalRepresentacao.h"
#include "registers/TdlgCadastro.h"

class PainelCampos;
class QStackedWidget;
class QTableView;
class QToolButton;

// What the supplier and the representative dialogs share: pages chosen on a side bar ("Dados
// Cadastrais", the channels of the other side, "Histórico"), the channel buttons, and the
// button that starts a new record. The descendant fills the first page and opens the other
// side's dialog.
class TdlgCadastroCanal : public TdlgCadastro {
  Q_OBJECT

 public:
  enum Pagina { pgDados = 0, pgCanais = 1, pgHistorico = 2 };

  // One editor of the first page, bound to a field of the dialog's record set. Uf is the
  // state list of the field "UF"; Marca a check box captioned by itself.
  struct Campo {
    enum class Tipo { Texto, Codigo, CnpjCpf, Cep, Uf, Marca };
    Campo(const QString& c, const QString& f, Tipo t = Tipo::Texto, const QString& h = QString())
        : caption(c), field(f), tipo(t), hint(h) {}
    QString caption;
    QString field;
    Tipo tipo = Tipo::Texto;
    QString hint;
  };

  TdlgCadastroCanal(TmodVESTRA& dm, CanalRepresentacao::Lado lado, QWidget* parent);
  ~TdlgCadastroCanal() override;

  CanalRepresentacao& canal() { return *m_canal; }
  int paginaAtual() const;
  bool paginaVisivel(int pagina) const;
  // Shows a page and reloads its list; a hidden page is not shown.
  void mostraPagina(int pagina);

 public slots:
  void btnVincularClick();
  void btnDesvincularClick();
  void btnIncluirClick();
  void btnAlterarClick();
  void btnPregoesClick();
  void btnNovoClick();

 protected:
  QWidget* paginaDados() const { return m_paginaDados; }
  // Lays the editors out through the first page's panel in two columns, in the order given,
  // from the given row on; returns the next free row.
  int montaCampos(PainelCampos& painel, int row, const QList<Campo>& campos);
  // The editors both registers have: code, name, CNPJ/CPF, address and contacts, with "UF"
  // after "Cidade" or last.
  QList<Campo> camposComuns(const QString& captionNome, bool ufAposCidade) const;
  // Opened from the other side's dialog: the channel page stays hidden.
  void setAbertoDoOutro(bool aberto);
  // Creates the other side's dialog over this one; for "Incluir" it inserts the new record.
  virtual void abreOutro(RecordSet& outro, bool incluir) = 0;
  void recordStateChanged(RecordSet::State state) override;
  void showEvent(QShowEvent* event) override;

 private:
  QVariant codigo() const;
  void carregaListas();
  void atualizaPaginas();
  void atualizaNome();
  void manutencao(bool incluir);

  std::unique_ptr<CanalRepresentacao> m_canal;
  QString m_campoNome;
  bool m_abertoDoOutro = false;
  QStackedWidget* m_paginas;
  QWidget* m_paginaDados;
  QList<QToolButton*> m_botoesPagina;
  QTableView* m_grdCanais;
  QTableView* m_grdHistorico;
};
