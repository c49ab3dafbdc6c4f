/*
 * Builds the text-key search by passing every argument unchanged to TdlgPesquisa; only the object
 * name differs.
 */
#include "registers/TdlgPesquisaTexto.h"

TdlgPesquisaTexto::TdlgPesquisaTexto(TmodVESTRA& dm, const QString& caption,
                                     const QStringList& columns, const QString& where,
                                     const QString& table, const QStringList& captions,
                                     QWidget* parent)
    : TdlgPesquisa(dm, caption, columns, where, table, captions, parent) {
  setObjectName(QStringLiteral("dlgPesquisaTexto"));
}
