#pragma once
#include <QDialog>
#include <QUrl>

class QTextBrowser;
class QPushButton;

// The program's own help window: the help pages (HTML beside the program) shown by Qt's text
// browser, so help works on a machine without a web browser. One window at a time; F1 on
// another screen brings it there with that screen's page.
class TfrmAjuda : public QDialog {
  Q_OBJECT

 public:
  // Shows the page in the help window, over the given window (a modal dialog included: the
  // help window belongs to it, so it can be used while the dialog is open).
  static TfrmAjuda* abre(const QUrl& page, QWidget* over);
  // The help window now open, if any.
  static TfrmAjuda* aberta();

  QTextBrowser* browser() const { return m_browser; }
  void mostra(const QUrl& page);

 private:
  explicit TfrmAjuda(QWidget* parent);
  void atualizaTitulo();

  QTextBrowser* m_browser = nullptr;
  QPushButton* m_btnIndice = nullptr;
  QPushButton* m_btnVoltar = nullptr;
  QPushButton* m_btnFechar = nullptr;
  QUrl m_indice;
};
