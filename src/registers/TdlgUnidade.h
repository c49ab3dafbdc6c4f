#pragma once
#include "registers/TdlgCadastro.h"

// Maintenance of a unit of supply (cdsUnidade); its code is typed by the user.
class TdlgUnidade : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgUnidade(TmodVESTRA& dm, QWidget* parent = nullptr);
};
