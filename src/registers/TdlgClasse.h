#pragma once
#include "registers/TdlgCadastro.h"

// Maintenance of a class of goods and services (cdsClasse). The code and its three parts are
// all typed by the user; nothing checks that they agree.
class TdlgClasse : public TdlgCadastro {
  Q_OBJECT

 public:
  explicit TdlgClasse(TmodVESTRA& dm, QWidget* parent = nullptr);
};
