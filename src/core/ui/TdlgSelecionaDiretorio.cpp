/*
 * Builds a dialog that shows only the folders and drives of the file system in a one-column tree,
 * and returns the folder the user confirms. The constructor selects the desktop first.
 * setDiretorio moves the selection to another path when the model finds it. seleciona applies the
 * preset after construction, so a valid preset replaces the desktop. Confirming stores the
 * selected path and accepts; closing rejects, and seleciona then returns an empty string.
 */
#include "core/ui/TdlgSelecionaDiretorio.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/UiService.h"

TdlgSelecionaDiretorio::TdlgSelecionaDiretorio(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgSelecionaDiretorio"));
  setWindowTitle(QStringLiteral("Seleciona Diretório"));
  resize(420, 460);

  m_model = new QFileSystemModel(this);
  // Lists folders only, without . and .., with the drives as the top level.
  m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  m_model->setRootPath(QString());

  m_tree = new QTreeView(this);
  m_tree->setObjectName(QStringLiteral("tvDiretorio"));
  m_tree->setModel(m_model);
  m_tree->setHeaderHidden(true);
  // Only the name column stays; the size, type and date columns are hidden.
  for (int column = 1; column < m_model->columnCount(); ++column) m_tree->hideColumn(column);
  m_tree->header()->setStretchLastSection(true);

  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  confirmar->setDefault(true);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("btnFechar"));
  connect(confirmar, &QPushButton::clicked, this, &TdlgSelecionaDiretorio::btnConfirmarClick);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(confirmar);
  buttons->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tree);
  layout->addLayout(buttons);

  setDiretorio(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void TdlgSelecionaDiretorio::setDiretorio(const QString& path) {
  const QModelIndex index = m_model->index(QDir::cleanPath(path));
  // An unknown or empty path leaves the current selection as it was.
  if (!index.isValid()) return;
  m_tree->setCurrentIndex(index);
  m_tree->scrollTo(index);
  m_tree->expand(index);
}

QString TdlgSelecionaDiretorio::diretorio() const { return m_chosen; }

void TdlgSelecionaDiretorio::btnConfirmarClick() {
  const QModelIndex index = m_tree->currentIndex();
  // With nothing selected the click does nothing and the dialog stays open.
  if (!index.isValid()) return;
  QString path = QDir::toNativeSeparators(m_model->filePath(index));
  // Converts to native separators and adds a trailing one, so on Windows C:/Dados becomes
  // C:\Dados\.
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  m_chosen = path;
  accept();
}

QString TdlgSelecionaDiretorio::seleciona(UiService& ui, const QString& preset, QWidget* parent) {
  TdlgSelecionaDiretorio dlg(parent);
  dlg.setDiretorio(preset);
  return ui.exec(dlg) == QDialog::Accepted ? dlg.diretorio() : QString();
}
