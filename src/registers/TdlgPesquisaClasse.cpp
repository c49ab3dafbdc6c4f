/*
 * Shows the classification tree in a modal dialog and returns the code and name of the class
 * confirmed. The constructor lays out the title, tree and buttons, then loads the tree and keeps
 * the loaded ClasseTree in m_arvore. Each tree item stores its node's index under kIndiceNo, so
 * confirming maps the current item back to its node. The static helpers montaArvore, indiceNo and
 * selecionaNo are also used by the product search to build and drive its own tree.
 */
#include "registers/TdlgPesquisaClasse.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/db/TmodVESTRA.h"
#include "core/ActionGuard.h"

namespace {
// The role under which each tree item keeps the index of its ClasseTree node; indiceNo reads it
// back.
constexpr int kIndiceNo = Qt::UserRole;
}

TdlgPesquisaClasse::TdlgPesquisaClasse(TmodVESTRA& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("dlgPesquisaClasse"));
  setWindowTitle(QStringLiteral("Pesquisa de Classe"));
  setModal(true);
  resize(480, 520);

  auto* lblTitulo = new QLabel(QStringLiteral("Selecione a Classificação"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setStyleSheet(
      QStringLiteral("background-color: #1f4e79; color: white; padding: 6px; font-weight: bold;"));

  tvClasse = new QTreeWidget(this);
  tvClasse->setObjectName(QStringLiteral("tvClasse"));
  tvClasse->setHeaderHidden(true);

  auto* btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  connect(btnConfirmar, &QPushButton::clicked, this, &TdlgPesquisaClasse::btnConfirmarClick);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnConfirmar);
  buttons->addWidget(btnFechar);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 5);
  layout->addWidget(lblTitulo);
  layout->addWidget(tvClasse, 1);
  layout->addLayout(buttons);

  runGuarded(dm.prompt(), [this] { m_arvore = montaArvore(m_dm, tvClasse); });
}

ClasseTree TdlgPesquisaClasse::montaArvore(TmodVESTRA& dm, QTreeWidget* tree) {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // The guard restores the cursor on every exit from this function, normal or by an exception from
  // ClasseTree::load.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const ClasseTree arvore = ClasseTree::load(dm);
  tree->clear();
  QList<QTreeWidgetItem*> items;
  for (int i = 0; i < arvore.count(); ++i) {
    const ClasseTree::No& no = arvore.no(i);
    // A root hangs on the widget, and any other node hangs on its parent's item, looked up in
    // items by index. A parent must therefore come before its children. For example, node 3 with
    // pai 1 attaches under items[1], which is already built.
    auto* item = no.pai < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[no.pai]);
    item->setText(0, no.nome);
    item->setData(0, kIndiceNo, i);
    items << item;
  }
  tree->expandAll();
  // Selecting the first item emits currentItemChanged unless the caller has blocked the tree's
  // signals, as the product search does.
  if (!items.isEmpty()) tree->setCurrentItem(items.first());
  tree->update();
  return arvore;
}

int TdlgPesquisaClasse::indiceNo(const QTreeWidgetItem* item) {
  // A null item, which currentItem gives on an empty tree, yields -1.
  return item ? item->data(0, kIndiceNo).toInt() : -1;
}

void TdlgPesquisaClasse::selecionaNo(QTreeWidget* tree, int index) {
  // Walks every item depth-first and stops at the first that holds the index; an index that no
  // item holds leaves the current item as it was.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (indiceNo(*it) == index) {
      tree->setCurrentItem(*it);
      return;
    }
}

void TdlgPesquisaClasse::btnConfirmarClick() {
  const int i = indiceNo(tvClasse->currentItem());
  // With no current item, or an index outside the loaded tree, nothing is confirmed and the dialog
  // stays open.
  if (i < 0 || i >= m_arvore.count()) return;
  // Only the first 11 characters of the code are returned.
  m_codigo = m_arvore.no(i).codigo.left(11);
  m_nome = m_arvore.no(i).nome;
  accept();
}
