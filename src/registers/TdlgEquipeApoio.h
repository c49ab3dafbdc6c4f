#pragma once
#include "registers/TdlgCadastro.h"

// Maintenance of a support-team member (cdsEquipeApoio), who is also a user of the system.
class TdlgEquipeApoio : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgEquipeApoio(TmodVESTRA& dm, QWidget* parent = nullptr);
};
