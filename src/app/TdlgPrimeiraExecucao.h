#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class TmodVESTRA;

// Offered at the first start, when the default database does not exist: creates it with the
// buying body and its first user. "&Cancelar" goes on to the usual connection questions.
class TdlgPrimeiraExecucao : public QDialog {
  Q_OBJECT

 public:
  TdlgPrimeiraExecucao(TmodVESTRA& dm, const QString& path, QWidget* parent = nullptr);

  // The hook the data module calls on a first start; true when the database was created.
  static bool executa(TmodVESTRA& dm, const QString& path);

 private:
  void btnCriarClick();

  TmodVESTRA& m_dm;
  QString m_path;
  QLineEdit* m_orgao;
  QLineEdit* m_secretaria;
  QComboBox* m_uf;
  QLineEdit* m_usuario;
  QLineEdit* m_senha;
  QLineEdit* m_confirmacao;
};
