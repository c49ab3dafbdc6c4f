#pragma once
#include "core/db/RecordSet.h"

// A calculated field of a record set: filled by its onCalcFields, never read from or written to
// a table.
inline FieldDef campoCalculado(const QString& nome, FieldType tipo = FieldType::String,
                               int tamanho = 0) {
  FieldDef f;
  f.name = nome;
  f.type = tipo;
  f.size = tamanho;
  f.calculated = true;
  f.inKey = f.inWhere = f.inUpdate = false;
  return f;
}
