#pragma once
#include <QWidget>

class TmodVESTRA;

// Credentialing panel of the pregão window: which suppliers take part, with which
// representative and credential document.
class PainelCredenciamento : public QWidget {
  Q_OBJECT

 public:
  PainelCredenciamento(TmodVESTRA& dm, QWidget* parent);
  ~PainelCredenciamento() override;

  // Reads the credentials again and leaves the editing mode.
  void recarrega(int codigoOrgao, int codigoPregao);
  void setEditavel(bool editavel);

 public slots:
  void incluirFornecedor();
  void alterarFornecedor();
  void alterarRepresentante();

 private:
  TmodVESTRA& m_dm;
  int m_codigoOrgao = 0;
  int m_codigoPregao = 0;
};
