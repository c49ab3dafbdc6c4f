#pragma once
#include <QString>
#include <QVariantMap>
#include <memory>

#include "registers/ClasseTree.h"

class RecordSet;
class TmodVESTRA;

// The product search of the item screens: the statement is rebuilt from the choices of the
// search dialog and run again by every trigger, then the result is positioned on the typed
// expression. Typed text and class codes reach the statement only as bound values.
class ProdutoQuery {
 public:
  enum class Procurar { APartirDoInicio, EmQualquerParte };
  enum class Campo { CodigoDoProduto, NomeDoProduto };
  enum class Tipo { PesquisarExpressao, FiltrarExpressao };

  // The selected class node.
  struct Classe {
    QString codigo;  // TTT.GGG.SSS
    ClasseTree::Nivel nivel = ClasseTree::Nivel::Tipo;
  };

  explicit ProdutoQuery(TmodVESTRA& dm);
  ~ProdutoQuery();

  // The choices of the dialog.
  QString expressao;
  Procurar procurar = Procurar::EmQualquerParte;
  Campo campo = Campo::NomeDoProduto;
  Tipo tipo = Tipo::FiltrarExpressao;
  bool filtrarPelaClasse = true;
  bool somenteAtivos = false;
  bool temClasse = false;
  Classe classe;

  // The statement for the current choices, with its bound values.
  QString sql(QVariantMap* params) const;
  // Rebuilds and runs the statement, then positions the result.
  void executa();
  // Moves to the row whose code equals the expression ("Código do Produto") or to the first
  // whose name begins with it, ignoring case ("Nome do Produto"); stays put when none does.
  void posiciona();
  // The search: filtering runs the statement; a plain search runs it only while the result was
  // never filled, and then positions.
  void pesquisa();
  // Typing searches at every change once the expression has more than 2 characters.
  bool digitacaoPesquisa() const;

  bool preenchida() const { return m_preenchida; }
  RecordSet& resultado() { return *m_resultado; }
  // "Registros": the number of rows, five digits.
  QString contador() const;

  // The code the class filter compares: 3 characters for a type, 8 for a group, whole for a
  // subgroup.
  static QString codigoFiltro(const Classe& c);

 private:
  TmodVESTRA& m_dm;
  std::unique_ptr<RecordSet> m_resultado;
  bool m_preenchida = false;
};
