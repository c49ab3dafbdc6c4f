#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "core/office/PacoteZip.h"

// A word-processor document (.docx) built as a typist builds it: a font and an alignment are
// set, text and paragraph marks are typed, tables are added at the insertion point and filled
// cell by cell. The document starts from a template (.docx) whose styles, headers, footers and
// page set-up it keeps; the template's own text is typed over, as the word processor does when
// the whole new document is selected first. Logic only: nothing is shown.
class DocumentoTexto {
 public:
  enum class Alinhamento { Esquerda = 0, Centro = 1, Direita = 2, Justificado = 3 };

  // The look of the text typed next. An empty name or a size of 0 leaves the template's own.
  struct Fonte {
    QString nome;
    double tamanho = 0;  // points
    bool negrito = false;
    bool operator==(const Fonte&) const = default;
  };

  struct Celula {
    QString texto;  // "\r" (or "\n") separates the cell's paragraphs
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool negrito = false;
    QColor fundo;  // invalid: none
    // Frame sides: 1 top, 2 left, 4 bottom, 8 right.
    int bordas = 0;
    bool centroVertical = false;
    int colunasMescladas = 1;  // > 1 on the first cell of a merge
    bool coberta = false;      // taken by the merge of a cell on its left
  };

  class Tabela {
   public:
    int linhas() const { return m_linhas; }
    int colunas() const { return m_colunas; }
    // Rows and columns count from 1.
    void largura(int coluna, double pontos);
    double larguraColuna(int coluna) const;
    void texto(int linha, int coluna, const QString& texto);  // appended to the cell's text
    void alinhamento(int linha, int coluna, Alinhamento a);
    void negrito(int linha, int coluna, bool negrito);
    void moldura(int linha, int coluna);  // the four sides
    void fundo(int linha, int coluna, const QColor& cor);
    // The whole row.
    void negritoLinha(int linha, bool negrito);
    void fundoLinha(int linha, const QColor& cor);
    void centroVerticalLinha(int linha);
    // Joins the row's cells from coluna over quantas columns into one (a heading over several
    // columns); the joined cell keeps the first cell's text and look.
    void mescla(int linha, int coluna, int quantas);
    const Celula& celula(int linha, int coluna) const;
    Fonte fonte() const { return m_fonte; }

   private:
    friend class DocumentoTexto;
    Tabela(int linhas, int colunas, const Fonte& fonte);
    Celula& cel(int linha, int coluna);
    int m_linhas;
    int m_colunas;
    Fonte m_fonte;
    std::vector<double> m_larguras;
    std::vector<Celula> m_celulas;
  };

  // Grey 25 % of the word processor's shading, for heading rows.
  static inline const QColor kCinza25 = QColor(0xC0, 0xC0, 0xC0);

  // A document on the template file. Null with *erro (for the user) when the file is no
  // word-processor document that can be read.
  static std::unique_ptr<DocumentoTexto> abreModelo(const QString& caminhoModelo, QString* erro);
  // The program's standard template: A4 portrait, margins of 2 cm top and bottom and 1.25 cm
  // at the sides, Arial 10 with single spacing.
  static bool gravaModeloPadrao(const QString& caminho, QString* erro);

  ~DocumentoTexto();

  // --- typing -------------------------------------------------------------------------
  void fonte(const QString& nome);
  void tamanho(double pontos);
  void negrito(bool negrito);
  Fonte fonteAtual() const { return m_fonte; }
  // The alignment and the tab stops (left stops, in points from the margin) of the current
  // paragraph; the next paragraphs inherit them.
  void alinhamento(Alinhamento a);
  void tabulacoes(const QList<double>& pontos);
  // A carriage return (or line feed) in the text starts a new paragraph; a tab goes to the
  // next tab stop.
  void texto(const QString& texto);
  // Ends the current paragraph, n times (n > 1 leaves empty lines).
  void paragrafo(int n = 1);
  void quebraPagina();
  // A table at the insertion point (a paragraph with text is ended first), in the current
  // font; typing goes on after it. Tables are also found by their number, from 1.
  Tabela& tabela(int linhas, int colunas);
  Tabela& tabela(int numero);
  int quantidadeTabelas() const { return int(m_tabelas.size()); }

  // --- output -------------------------------------------------------------------------
  // The main part as it will be written (word/document.xml).
  QByteArray xmlPrincipal() const;
  // Writes the package at caminho through a temporary file in the same folder moved into
  // place only when complete; never replaces an existing file (false with *erro then).
  bool grava(const QString& caminho, QString* erro) const;
  // Writes pasta/nomeBase.docx, or nomeBase_2.docx, _3... when the name is taken; returns
  // the path, or empty with *erro.
  QString gravaSemSobrescrever(const QString& pasta, const QString& nomeBase, QString* erro) const;

 private:
  struct Trecho {
    enum Tipo { Texto, QuebraPagina } tipo = Texto;
    QString texto;
    Fonte fonte;
  };
  struct Paragrafo {
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QList<double> tabulacoes;
    QList<Trecho> trechos;
    Fonte marca;  // the paragraph mark's look: the font when the paragraph was ended
  };
  // The body: paragraphs, and tables standing before the paragraph of the same index.
  struct Bloco {
    int tabela = -1;  // index in m_tabelas, or -1 for a paragraph
    Paragrafo paragrafo;
  };

  DocumentoTexto();
  // The template's parts with the main part written from the document.
  QList<PacoteZip::Parte> partes() const;
  void escreveCorpo(class QXmlStreamWriter& w) const;

  std::vector<Bloco> m_blocos;
  Paragrafo m_atual;
  Fonte m_fonte;
  std::vector<std::unique_ptr<Tabela>> m_tabelas;
  // From the template.
  struct Modelo;
  std::unique_ptr<Modelo> m_modelo;
};
