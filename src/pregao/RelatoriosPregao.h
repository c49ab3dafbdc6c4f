#pragma once
#include <QDate>
#include <QString>

#include "core/report/Report.h"
#include "pregao/RelatoriosDados.h"
#include "registers/TrelPadrao.h"

class TmodVESTRA;

// The pregão reports. Each reads its rows when built (a query may throw DatabaseError) and
// keeps them: rows() is what the report prints, computed fields included.

// A standard layout (title with logo, body name and date, page number) whose bands below the
// title are built by the report itself.
class TrelPregaoPadrao : public TrelPadrao {
 public:
  TrelPregaoPadrao(const QString& titulo, RelatoriosDados::Linhas linhas);
  const RelatoriosDados::Linhas& rows() const { return m_linhas; }

 protected:
  void prepare(ReportLayout& layout) override;
  // Fills the layout's title extras, headers, detail, groups, totals; width is the page's.
  virtual void monta(ReportLayout& layout, double width) = 0;
  // Adds lines of "caption value" pairs under the standard title.
  static void acrescentaTitulo(ReportLayout& layout, const QList<QPair<QString, QString>>& pares,
                               double width);

  RelatoriosDados::Linhas m_linhas;
};

// "Fornecedores Vencedores/Adjudicados por Item".
class TrelPregaoAdjudicado : public TrelPregaoPadrao {
 public:
  TrelPregaoAdjudicado(TmodVESTRA& dm, int orgao, int pregao, const QString& situacao);

 protected:
  void monta(ReportLayout& layout, double width) override;

 private:
  QVariantMap m_pregao;
  QString m_moeda;
};

// "Itens Vencidos por Fornecedores".
class TrelPregaoAdjudicadoFornec : public TrelPregaoPadrao {
 public:
  TrelPregaoAdjudicadoFornec(TmodVESTRA& dm, int orgao, int pregao, const QString& situacao);

 protected:
  void monta(ReportLayout& layout, double width) override;

 private:
  QVariantMap m_pregao;
  QString m_moeda;
  QString m_quantidade;
};

// "Classificação de Fornecedores por Melhor Lance".
class TrelPregaoClassificacao : public TrelPregaoPadrao {
 public:
  TrelPregaoClassificacao(TmodVESTRA& dm, int orgao, int pregao);

 protected:
  void monta(ReportLayout& layout, double width) override;

 private:
  QString m_moeda;
};

// "RELATÓRIO DE CLASSIFICAÇÃO PARA SISTEMA DE REGISTRO DE PREÇO".
class TrelPregaoSRP : public TrelPregaoPadrao {
 public:
  TrelPregaoSRP(TmodVESTRA& dm, int orgao, int pregao);

 protected:
  void monta(ReportLayout& layout, double width) override;

 private:
  QVariantMap m_pregao;
  QString m_quantidade;
};

// "Pregões Realizados".
class TrelPregao : public TrelPregaoPadrao {
 public:
  explicit TrelPregao(TmodVESTRA& dm);

 protected:
  void monta(ReportLayout& layout, double width) override;
};

// "Pregão - Ganho/Perda por Período".
class TrelPregaoGanhoPeriodo : public TrelPregaoPadrao {
 public:
  TrelPregaoGanhoPeriodo(TmodVESTRA& dm, const QDate& inicio, const QDate& fim);

 protected:
  void monta(ReportLayout& layout, double width) override;

 private:
  QString m_moeda;
};

// "Credenciamento de Fornecedores do Pregão" (own layout, landscape).
class TrelPregaoFornecedor : public Report {
 public:
  TrelPregaoFornecedor(TmodVESTRA& dm, int orgao, int pregao);
  const RelatoriosDados::Linhas& rows() const { return m_linhas; }

 private:
  RelatoriosDados::Linhas m_linhas;
};

// "Histórico do Pregão" (own layout, portrait): items, their sessions, proposals and bids. The
// top margin (mm) leaves room for the body's letterhead.
class TrelPregaoHistorico : public Report {
 public:
  TrelPregaoHistorico(TmodVESTRA& dm, int orgao, int pregao, double margemSuperior);
  const RelatoriosDados::Linhas& rows() const { return m_linhas; }

 private:
  RelatoriosDados::Linhas m_linhas;
};
