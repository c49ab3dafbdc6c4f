#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The parts of a zip package (.docx, .xlsx) held in memory: read whole, within limits, and
// written in the order given. Messages are for the user.
namespace PacoteZip {

struct Parte {
  QString nome;  // path inside the package, "word/document.xml"
  QByteArray dados;
};

struct Limites {
  qint64 bytesPorParte = 100LL * 1024 * 1024;  // uncompressed
  qint64 bytesTotal = 300LL * 1024 * 1024;
  int partes = 10000;
};

// Every part of the package. False with *erro when the file is no zip package, is encrypted,
// broken or beyond the limits.
bool le(const QString& caminho, QList<Parte>* partes, QString* erro, const Limites& limites = {});

// One part; false with *erro when it is missing or cannot be read.
bool leParte(const QString& caminho, const QString& nome, QByteArray* dados, QString* erro);

// Writes a new package at caminho (an existing file is replaced: callers write a temporary
// file and move it into place). Parts larger than a few megabytes are compressed for speed
// rather than size.
bool grava(const QString& caminho, const QList<Parte>& partes, QString* erro);

}  // namespace PacoteZip
