#pragma once
#include "registers/TdlgPesquisa.h"

// The search dialog of tables with a text key; it returns texts and the whole row.
class TdlgPesquisaTexto : public TdlgPesquisa {
  Q_OBJECT

 public:
  TdlgPesquisaTexto(TmodVESTRA& dm, const QString& caption, const QStringList& columns,
                    const QString& where, const QString& table, const QStringList& captions,
                    QWidget* parent = nullptr);
};
