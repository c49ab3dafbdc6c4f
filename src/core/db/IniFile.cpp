/*
 * Reads an INI file into a list of lines, answers lookups by scanning those lines, and rewrites
 * only the lines it changes. Callers call load before reading or changing values, and save
 * afterwards. The line ending, the byte-order mark and the Latin-1 flag found by load are kept in
 * the object and reused by save. Section and key lookups both go through the same line scanners,
 * so a key belongs to the nearest section line above it.
 */
#include "core/db/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/Refusal.h"

namespace {
// A section line is any trimmed line in brackets. Its name is trimmed too, so "[ Proposta ]" names
// "Proposta".
bool isSectionLine(const QString& line, QString* name = nullptr) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
  if (name) *name = t.mid(1, t.size() - 2).trimmed();
  return true;
}

// Spaces and tabs right after the '=' at eq: they separate, they are not part of the value.
int blanksAfter(const QString& line, int eq) {
  int n = 0;
  while (eq + 1 + n < line.size() &&
         (line.at(eq + 1 + n) == QLatin1Char(' ') || line.at(eq + 1 + n) == QLatin1Char('\t')))
    ++n;
  return n;
}

// Blank lines, comments starting with ';' or '#', and lines without '=' are not entries. The key
// is the text before the first '=', so "a = b = c" gives key "a" and value "b = c". The value
// keeps its trailing blanks.
bool splitKey(const QString& line, QString* key, QString* value) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return false;
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return false;
  if (key) *key = line.left(eq).trimmed();
  if (value) *value = line.mid(eq + 1 + blanksAfter(line, eq));
  return true;
}
}  // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

bool IniFile::exists() const { return QFileInfo::exists(m_path); }

bool IniFile::load() {
  m_lines.clear();
  // These are reset first, so a missing file leaves an empty object that saves with CRLF, no mark
  // and UTF-8.
  m_crlf = true;
  m_bom = false;
  m_latin1 = false;
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray data = file.readAll();
  m_bom = data.startsWith("\xEF\xBB\xBF");
  if (m_bom) data.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(data);
  // Stateless decoding marks any invalid sequence as an error, so a single Latin-1 accent switches
  // the whole file to Latin-1.
  if (utf8.hasError()) {
    // Not UTF-8: a file written by a Windows editor; keep its encoding so values survive.
    m_latin1 = true;
    text = QString::fromLatin1(data);
  }
  const int firstBreak = text.indexOf(QLatin1Char('\n'));
  // The first line break decides the ending for the whole file. "a\r\nb" gives CRLF and "a\nb"
  // gives LF. A file without any break keeps CRLF.
  if (firstBreak >= 0) m_crlf = firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r');
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_lines = text.split(QLatin1Char('\n'));
  // A final line break leaves an empty last element. Dropping it stops save, which ends every line
  // with a break, from adding a blank line each round.
  if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
  return true;
}

void IniFile::save() const {
  const auto fail = [this](const QString& reason) {
    return Refusal(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, reason));
  };
  QString text;
  for (const QString& line : m_lines) {
    text += line;
    text += m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  }
  bool latin1 = m_latin1;
  // Latin-1 is kept only while every character fits in it. A value with a character above U+00FF
  // turns the whole file into UTF-8.
  for (const QChar ch : text) latin1 = latin1 && ch.unicode() < 0x100;
  QByteArray data = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  data += latin1 ? text.toLatin1() : text.toUtf8();

  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file whole.
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly)) throw fail(file.errorString());
  // Owner-only before any byte is written, so the password is never readable by others.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(data) != data.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw fail(reason);
  }
  if (!file.commit()) throw fail(file.errorString());
  // Permissions are applied again to the path after the rename, so the final file is owner-only.
  QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Returns the first matching section. Any later section with the same name is never read or
// written.
int IniFile::findSection(const QString& section) const {
  for (int i = 0; i < m_lines.size(); ++i) {
    QString name;
    if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
  // The scan stops at the next section line, so a key is only looked up inside its own section.
  for (int i = sectionLine + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
    QString k;
    if (splitKey(m_lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
  const int s = findSection(section);
  return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
  const int s = findSection(section);
  if (s < 0) return fallback;
  const int k = findKey(s, key);
  if (k < 0) return fallback;
  // The key was found by splitKey, so this call always succeeds here.
  QString v;
  splitKey(m_lines[k], nullptr, &v);
  return v;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  int s = findSection(section);
  if (s < 0) {
    // When the file does not end blank, a blank line is added before a new section.
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty()) m_lines << QString();
    m_lines << QStringLiteral("[%1]").arg(section);
    s = m_lines.size() - 1;
  }
  const int k = findKey(s, key);
  if (k >= 0) {
    // Keep the line's own spelling of the key and its blanks around the '='.
    QString& line = m_lines[k];
    const int eq = line.indexOf(QLatin1Char('='));
    // For example, "User_Name = SYSDBA" set to "X" becomes "User_Name = X". The key's spelling and
    // the blanks on both sides of the '=' stay as they were.
    line = line.left(eq + 1 + blanksAfter(line, eq)) + value;
    return;
  }
  const QString line = key + QLatin1Char('=') + value;
  // The new key goes after the section's last non-blank line. Blank lines that separate it from
  // the next section stay below the new key.
  int insertAt = s + 1;
  while (insertAt < m_lines.size() && !isSectionLine(m_lines[insertAt])) ++insertAt;
  while (insertAt > s + 1 && m_lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
  m_lines.insert(insertAt, line);
}

QStringList IniFile::keys(const QString& section) const {
  QStringList out;
  // Keys come in file order, and a key written twice is listed twice.
  for (const auto& e : entries(section)) out << e.first;
  return out;
}

QList<QPair<QString, QString>> IniFile::entries(const QString& section) const {
  QList<QPair<QString, QString>> out;
  const int s = findSection(section);
  if (s < 0) return out;
  for (int i = s + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
    QString k, v;
    if (splitKey(m_lines[i], &k, &v)) out.append({k, v});
  }
  return out;
}
