#pragma once
#include <QChar>
#include <QString>

// Pads a text with the fill character up to the width, on the left when the side is "L" (either
// case) and on the right otherwise, then keeps its first width characters.
QString CompletaTexto(const QString& texto, int largura, QChar preenchimento, const QString& lado);
