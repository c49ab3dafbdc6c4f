/*
 * Reads and writes zip packages through minizip, holding every part in memory. Reading walks the
 * archive entry by entry: nomeAtual names each entry, folder entries are skipped, and leAtual
 * inflates each file entry whole. One running total is shared across all entries, so the package
 * as a whole stays within its Limites. leParte finds a single entry by name instead. Writing
 * creates a new archive, adds the parts in the order given, all with one timestamp, and closes it;
 * any failure gives false and a message for the user.
 */
#include "core/office/PacoteZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDateTime>
#include <QFile>

namespace PacoteZip {

namespace {
// User-facing messages shared by every failure of the same kind.
const QString kCorrompido =
    QStringLiteral("O arquivo está corrompido ou incompleto e não pode ser lido.");
const QString kGrande =
    QStringLiteral("O arquivo é grande demais para ser lido (mais dados do que o programa aceita).");

// Closes the reader on every return path of le and leParte; a null handle is left alone.
struct Unz {
  unzFile f;
  ~Unz() {
    if (f) unzClose(f);
  }
};

// The current entry, read whole within the limits; total counts what was read so far.
bool leAtual(unzFile f, const Limites& limites, qint64* total, QByteArray* dados, QString* erro) {
  // Looked up before opening, so an encrypted or oversized entry is refused before anything is
  // inflated.
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    *erro = kCorrompido;
    return false;
  }
  // Bit 0 of the general-purpose flag marks an encrypted entry, which this reader cannot inflate.
  if (info.flag & 1) {
    *erro = QStringLiteral("O arquivo está protegido por senha. Salve-o sem senha e tente "
                           "novamente.");
    return false;
  }
  if (qint64(info.uncompressed_size) > limites.bytesPorParte) {
    *erro = kGrande;
    return false;
  }
  if (unzOpenCurrentFile(f) != UNZ_OK) {
    *erro = kCorrompido;
    return false;
  }
  // Emptied first so a part never keeps bytes of an earlier read; reserve trusts the declared
  // size, already capped by bytesPorParte above.
  dados->clear();
  dados->reserve(qint64(info.uncompressed_size));
  char bloco[65536];
  int n = 0;
  // unzReadCurrentFile returns the bytes read, 0 at the end of the entry, or a negative code on
  // error; a negative code ends the loop and is checked after the close.
  while ((n = unzReadCurrentFile(f, bloco, sizeof bloco)) > 0) {
    dados->append(bloco, n);
    *total += n;
    // The declared sizes may lie: the limits hold on what is really inflated.
    if (dados->size() > limites.bytesPorParte || *total > limites.bytesTotal) {
      // The entry is closed before returning so the archive is left in a state the Unz destructor
      // can close.
      unzCloseCurrentFile(f);
      *erro = kGrande;
      return false;
    }
  }
  // A bad checksum shows at the close.
  if (unzCloseCurrentFile(f) != UNZ_OK || n < 0) {
    *erro = kCorrompido;
    return false;
  }
  return true;
}

// Empty when the entry's header cannot be read; le treats an empty name as a broken package.
QString nomeAtual(unzFile f) {
  char nome[1024];
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(f, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) != UNZ_OK)
    return QString();
  return QString::fromUtf8(nome);
}
}  // namespace

bool le(const QString& caminho, QList<Parte>* partes, QString* erro, const Limites& limites) {
  // Cleared first, so after a failure the list holds only the parts read before the error.
  partes->clear();
  Unz z{unzOpen64(QFile::encodeName(caminho).constData())};
  if (!z.f) {
    *erro = QFile::exists(caminho) ? kCorrompido
                                   : QStringLiteral("O arquivo \"%1\" não foi encontrado.")
                                         .arg(caminho);
    return false;
  }
  qint64 total = 0;
  int r = unzGoToFirstFile(z.f);
  while (r == UNZ_OK) {
    // Only file entries are counted, since folders are never appended; with the default of 10000,
    // the 10001st file entry fails.
    if (partes->size() >= limites.partes) {
      *erro = kGrande;
      return false;
    }
    Parte p;
    p.nome = nomeAtual(z.f);
    if (p.nome.isEmpty()) {
      *erro = kCorrompido;
      return false;
    }
    if (!p.nome.endsWith(QLatin1Char('/'))) {  // folders are no parts
      if (!leAtual(z.f, limites, &total, &p.dados, erro)) return false;
      partes->append(std::move(p));
    }
    r = unzGoToNextFile(z.f);
  }
  // Any result other than the end-of-list mark means the directory could not be walked to its end.
  if (r != UNZ_END_OF_LIST_OF_FILE) {
    *erro = kCorrompido;
    return false;
  }
  return true;
}

bool leParte(const QString& caminho, const QString& nome, QByteArray* dados, QString* erro) {
  Unz z{unzOpen64(QFile::encodeName(caminho).constData())};
  if (!z.f) {
    *erro = kCorrompido;
    return false;
  }
  // The last argument asks for a case-sensitive match of the path inside the package.
  if (unzLocateFile(z.f, nome.toUtf8().constData(), 1) != UNZ_OK) {
    *erro = QStringLiteral("O arquivo não contém \"%1\".").arg(nome);
    return false;
  }
  qint64 total = 0;
  // Default limits and a fresh total, since only this one entry is read.
  return leAtual(z.f, Limites{}, &total, dados, erro);
}

bool grava(const QString& caminho, const QList<Parte>& partes, QString* erro) {
  zipFile z = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
  if (!z) {
    *erro = QStringLiteral("O arquivo \"%1\" não pode ser criado.").arg(caminho);
    return false;
  }
  // Taken once, so every part carries the same timestamp; tm_mon counts months from 0, as struct
  // tm does.
  const QDateTime agora = QDateTime::currentDateTime();
  zip_fileinfo info{};
  info.tmz_date.tm_sec = uInt(agora.time().second());
  info.tmz_date.tm_min = uInt(agora.time().minute());
  info.tmz_date.tm_hour = uInt(agora.time().hour());
  info.tmz_date.tm_mday = uInt(agora.date().day());
  info.tmz_date.tm_mon = uInt(agora.date().month() - 1);
  info.tmz_date.tm_year = uInt(agora.date().year());
  bool ok = true;
  for (const Parte& p : partes) {
    // A long document is compressed at the fastest level: a few per cent larger, several
    // times quicker.
    const int nivel = p.dados.size() > 4 * 1024 * 1024 ? 1 : 6;
    // Zip64 headers are asked for only when a part reaches 0xFFFFFFFF bytes, beyond the classic
    // 32-bit size fields.
    ok = zipOpenNewFileInZip64(z, p.nome.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                               nullptr, Z_DEFLATED, nivel, p.dados.size() >= 0xFFFFFFFFLL) ==
         ZIP_OK;
    qint64 feito = 0;
    while (ok && feito < p.dados.size()) {
      // zipWriteInFileInZip takes an unsigned length, so the data is fed in chunks of at most 1
      // GiB; a 3 GiB part takes three writes.
      const unsigned n = unsigned(qMin<qint64>(p.dados.size() - feito, 1 << 30));
      ok = zipWriteInFileInZip(z, p.dados.constData() + feito, n) == ZIP_OK;
      feito += n;
    }
    if (ok) ok = zipCloseFileInZip(z) == ZIP_OK;
    if (!ok) break;
  }
  // The archive is closed even after a failed part, so the handle is released; a failed close also
  // fails the write.
  if (zipClose(z, nullptr) != ZIP_OK) ok = false;
  if (!ok)
    *erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\" (disco cheio ou sem "
                           "permissão de escrita).")
                .arg(caminho);
  return ok;
}

}  // namespace PacoteZip
