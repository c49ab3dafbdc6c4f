/*
 * Builds zip packages part by part with minizip and reads single parts back, plus a minimal
 * workbook whose one sheet, named P, is linked through rId1 to worksheets/sheet1.xml. Tests supply
 * the sheet's rows and optional shared strings as raw XML and can encrypt every part with a
 * password. zip fails the calling test through QVERIFY and QCOMPARE on any minizip error; parteDe
 * reports failure only as an empty result.
 */
#pragma once
// Workbook packages written part by part, for tests of files a spreadsheet program would never
// write (broken, hostile or minimal ones).
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

namespace PacoteXlsx {
using Partes = QList<QPair<QString, QByteArray>>;

// A package with the given parts; password encrypts them.
inline void zip(const QString& caminho, const Partes& partes, const char* senha = nullptr) {
  // APPEND_STATUS_CREATE starts a new archive at the path.
  zipFile z = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
  QVERIFY(z);
  for (const auto& [nome, dados] : partes) {
    zip_fileinfo info{};
    // The CRC is passed up front because minizip needs it to encrypt an entry when a password is
    // given.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(dados.constData()), uInt(dados.size()));
    // Parts are written in list order as raw deflate streams (negative window bits), as zip
    // entries require.
    QCOMPARE(zipOpenNewFileInZip3_64(z, nome.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, senha, crc, 0),
             ZIP_OK);
    QCOMPARE(zipWriteInFileInZip(z, dados.constData(), unsigned(dados.size())), ZIP_OK);
    QCOMPARE(zipCloseFileInZip(z), ZIP_OK);
  }
  QCOMPARE(zipClose(z, nullptr), ZIP_OK);
}

inline QByteArray parteDe(const QString& caminho, const QString& nome) {
  // Returns an empty array when the file, the part or its stream cannot be opened; the name lookup
  // is case-sensitive.
  unzFile z = unzOpen64(QFile::encodeName(caminho).constData());
  QByteArray r;
  if (z && unzLocateFile(z, nome.toUtf8().constData(), 1) == UNZ_OK &&
      unzOpenCurrentFile(z) == UNZ_OK) {
    char bloco[4096];
    int n = 0;
    while ((n = unzReadCurrentFile(z, bloco, sizeof bloco)) > 0) r.append(bloco, n);
    unzCloseCurrentFile(z);
  }
  if (z) unzClose(z);
  return r;
}

inline const QByteArray kLivro =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"P\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The target is relative to xl/, so it names the same part that pacote stores at
// xl/worksheets/sheet1.xml.
inline const QByteArray kRelacoes =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

inline QByteArray folha(const QByteArray& linhas) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         linhas + "</sheetData></worksheet>";
}

inline Partes pacote(const QByteArray& linhas, const QByteArray& textos = {}) {
  Partes p{{QStringLiteral("xl/workbook.xml"), kLivro},
           {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelacoes},
           {QStringLiteral("xl/worksheets/sheet1.xml"), folha(linhas)}};
  // The shared strings part is added only when text is given, so a workbook without it can be
  // tested.
  if (!textos.isEmpty()) p << qMakePair(QStringLiteral("xl/sharedStrings.xml"), textos);
  return p;
}
}  // namespace PacoteXlsx
