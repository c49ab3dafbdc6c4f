#pragma once
#include "registers/TdlgCadastroCanal.h"

// The representative dialog: its data, the suppliers it speaks for and the pregões it was
// credentialed in.
class TdlgRepresentante : public TdlgCadastroCanal {
  Q_OBJECT

 public:
  explicit TdlgRepresentante(TmodVESTRA& dm, QWidget* parent = nullptr);

  // Opened from a supplier's dialog: the title band names the supplier and the page
  // "Fornecedores" stays hidden.
  void abertoDoFornecedor(const QString& razaoSocial);

 protected:
  void abreOutro(RecordSet& outro, bool incluir) override;
};
