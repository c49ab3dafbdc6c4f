#pragma once
#include <QDialog>

#include "registers/ClasseTree.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TmodVESTRA;

// Picks a class of goods and services from the classification tree.
class TdlgPesquisaClasse : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgPesquisaClasse(TmodVESTRA& dm, QWidget* parent = nullptr);

  // The chosen class after "&Confirmar"; empty after "&Fechar".
  const QString& codigo() const { return m_codigo; }
  const QString& nome() const { return m_nome; }

  // Reads the classification with the busy cursor and shows it in the tree fully expanded,
  // each item holding its node's index; the first node is selected (which the caller's
  // reaction to a new current item sees). The product search builds its tree the same way.
  static ClasseTree montaArvore(TmodVESTRA& dm, QTreeWidget* tree);
  // The node index an item holds, -1 for none.
  static int indiceNo(const QTreeWidgetItem* item);
  // Makes the item of a node the current one.
  static void selecionaNo(QTreeWidget* tree, int index);

 public slots:
  void btnConfirmarClick();

 private:
  TmodVESTRA& m_dm;
  ClasseTree m_arvore;
  QTreeWidget* tvClasse;
  QString m_codigo;
  QString m_nome;
};
