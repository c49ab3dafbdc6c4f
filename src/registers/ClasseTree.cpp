/*
 * Builds a flat list of class nodes from the CLASSE rows, read in type, group and subgroup order,
 * each node holding its parent's index. add depends on that order: it remembers the last type and
 * group node and attaches a group or subgroup to them only when the codes match. Node codes are
 * rebuilt from the numeric parts.
 */
#include "registers/ClasseTree.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/db/TmodVESTRA.h"

ClasseTree ClasseTree::load(TmodVESTRA& dm) {
  QSqlQuery q =
      dm.freeQuery(QStringLiteral("SELECT\n"
                                  "  CLASSE.*\n"
                                  "FROM\n"
                                  "  CLASSE\n"
                                  "ORDER BY\n"
                                  "  CLASSE.TIPOCLASSE,\n"
                                  "  CLASSE.GRUPOCLASSE,\n"
                                  "  CLASSE.SUBGRUPOCLASSE"));
  ClasseTree tree;
  while (q.next())
    tree.add(q.value(QStringLiteral("TIPOCLASSE")).toString(),
             q.value(QStringLiteral("GRUPOCLASSE")).toString(),
             q.value(QStringLiteral("SUBGRUPOCLASSE")).toString(),
             q.value(QStringLiteral("NOMECLASSE")).toString());
  return tree;
}

int ClasseTree::parte(const QString& texto) {
  bool ok = false;
  // Example: " 7" becomes "007" and 7; an empty text becomes "000" and 0; "x" becomes "00x", which
  // fails and gives 0.
  const int n = texto.trimmed().rightJustified(3, QLatin1Char('0')).toInt(&ok);
  return ok ? n : 0;
}

QString ClasseTree::codigo(int tipo, int grupo, int subgrupo) {
  // Example: codigo(1, 2, 0) gives "001.002.000".
  auto three = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
  return three(tipo) + QLatin1Char('.') + three(grupo) + QLatin1Char('.') + three(subgrupo);
}

void ClasseTree::add(const QString& tipo, const QString& grupo, const QString& subgrupo,
                     const QString& nome) {
  const int t = parte(tipo);
  const int g = parte(grupo);
  const int s = parte(subgrupo);
  No no;
  no.nome = nome;
  // A row whose three parts are all zero matches none of the branches and adds no node.
  if (t > 0 && g + s == 0) {
    no.nivel = Nivel::Tipo;
    no.codigo = codigo(t, 0, 0);
    m_nos.append(no);
    m_tipo = count() - 1;
    m_t = t;
    m_grupo = -1;  // a group of another type is never a parent here
  } else if (g > 0 && s == 0) {
    no.nivel = Nivel::Grupo;
    no.codigo = codigo(t, g, 0);
    // Only under its own type: a missing type row puts the group at the top level.
    no.pai = (m_tipo >= 0 && m_t == t) ? m_tipo : -1;
    m_nos.append(no);
    m_grupo = count() - 1;
  } else if (s > 0) {
    no.nivel = Nivel::SubGrupo;
    no.codigo = codigo(t, g, s);
    // The subgroup finds its parent only when the last group read has the same type and group
    // parts.
    no.pai = (m_grupo >= 0 && m_nos[m_grupo].codigo == codigo(t, g, 0)) ? m_grupo : -1;
    m_nos.append(no);
  }
}

QString ClasseTree::caminho(int i) const {
  QStringList nomes;
  // Follows the parent links up to -1; an index out of range gives an empty path.
  for (int n = i; n >= 0 && n < count(); n = m_nos[n].pai) nomes.prepend(m_nos[n].nome);
  return nomes.join(QLatin1Char('/'));
}

int ClasseTree::primeiroComPrefixo(const QString& prefixo) const {
  // Scans in list order, which is the reading order.
  for (int i = 0; i < count(); ++i)
    if (m_nos[i].codigo.startsWith(prefixo)) return i;
  return -1;
}
