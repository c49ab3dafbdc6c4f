#pragma once
#include <QDialog>
#include <functional>

class QPlainTextEdit;
class TmodVESTRA;

// "Executar Comandos no Banco de Dados": a text area run as one statement.
class TdlgExecutaSQL : public QDialog {
  Q_OBJECT

 public:
  explicit TdlgExecutaSQL(TmodVESTRA& dm, QWidget* parent = nullptr);
  QPlainTextEdit* texto() const { return m_texto; }
  // The file dialog of "Localizar"; tests replace it.
  std::function<QString(QWidget*)> escolheArquivo;

 public slots:
  void btnLocalizarClick();
  void btnExecutarClick();

 private:
  TmodVESTRA& m_dm;
  QPlainTextEdit* m_texto;
};
