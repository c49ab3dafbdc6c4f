#pragma once
#include <QList>
#include <QString>

class TmodVESTRA;

// The classification of goods and services (TTT.GGG.SSS) as a tree of types, their groups and
// the groups' subgroups, read in code order. Node codes are rebuilt from the three parts, never
// copied from CODIGOCLASSE, so the tree does not depend on how the code was typed.
class ClasseTree {
 public:
  enum class Nivel { Tipo, Grupo, SubGrupo };

  struct No {
    QString codigo;  // TTT.GGG.SSS
    QString nome;
    Nivel nivel = Nivel::Tipo;
    int pai = -1;  // index of the parent node, -1 at the top level
  };

  // Reads every class through the data module's free query.
  static ClasseTree load(TmodVESTRA& dm);

  // Adds one row, in the order of the types, groups and subgroups. A row whose three parts are
  // zero is skipped; a group without its type above it, or a subgroup without its group, goes
  // to the top level.
  void add(const QString& tipo, const QString& grupo, const QString& subgrupo, const QString& nome);

  const QList<No>& nos() const { return m_nos; }
  int count() const { return int(m_nos.size()); }
  const No& no(int i) const { return m_nos.at(i); }

  // The names from the top down to the node, separated by "/".
  QString caminho(int i) const;
  // First node whose code begins with the prefix, or -1.
  int primeiroComPrefixo(const QString& prefixo) const;

  // A part of the code as a number: left-padded with zeros to 3 characters first; anything
  // that is not a number counts as 0.
  static int parte(const QString& texto);
  static QString codigo(int tipo, int grupo, int subgrupo);

 private:
  QList<No> m_nos;
  int m_tipo = -1;   // current type node
  int m_grupo = -1;  // current group node
  int m_t = 0;       // type part of the current type
};
