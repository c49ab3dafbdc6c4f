#pragma once
#include "registers/TdlgCadastroCanal.h"

class QLineEdit;

// The supplier dialog: its data with the regularity certificates, its representatives and the
// pregões it was credentialed in.
class TdlgFornecedor : public TdlgCadastroCanal {
  Q_OBJECT

 public:
  explicit TdlgFornecedor(TmodVESTRA& dm, QWidget* parent = nullptr);

  // Opened from a representative's dialog: the page "Representantes" stays hidden.
  void abertoDoRepresentante();

 protected:
  void abreOutro(RecordSet& outro, bool incluir) override;
  void recordStateChanged(RecordSet::State state) override;

 private:
  void mostraSituacoes();

  QLineEdit* m_situacaoInss;
  QLineEdit* m_situacaoFgts;
};
