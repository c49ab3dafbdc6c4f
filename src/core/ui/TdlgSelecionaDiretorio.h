#pragma once
#include <QDialog>

class QFileSystemModel;
class QTreeView;
class UiService;

// Chooses a folder from a tree of the machine's folders.
class TdlgSelecionaDiretorio : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgSelecionaDiretorio(QWidget* parent = nullptr);

  // The folder shown and selected when the dialog opens.
  void setDiretorio(const QString& path);
  // The chosen folder with a trailing separator; empty when none is chosen.
  QString diretorio() const;

  // Opens the dialog through the UI service with the folder preset; empty when closed with
  // "&Fechar".
  static QString seleciona(UiService& ui, const QString& preset, QWidget* parent = nullptr);

 private:
  void btnConfirmarClick();
  QFileSystemModel* m_model;
  QTreeView* m_tree;
  QString m_chosen;
};
