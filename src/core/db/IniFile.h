#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A plain INI file kept line by line. Blanks around the '=' separate the key from the value,
// as in the INI readers users know ("User_Name = SYSDBA" is the value "SYSDBA"); otherwise
// values are read and written exactly as they stand in the file (backslashes, trailing blanks
// and commas included); unknown lines and comments survive a
// save untouched, and so do the file's line endings, a leading byte-order mark and a Latin-1
// text (settings files brought from Windows). Section and key names are matched without
// regard to case.
class IniFile {
 public:
  explicit IniFile(const QString& path);

  bool exists() const;
  bool load();  // false when the file is missing or unreadable (the object is then empty)
  // Writes the file readable and writable by its owner only (it holds the database password).
  // Throws Refusal with the write error when it cannot be written.
  void save() const;

  const QString& path() const { return m_path; }
  bool hasKey(const QString& section, const QString& key) const;
  QString value(const QString& section, const QString& key,
                const QString& fallback = QString()) const;
  void setValue(const QString& section, const QString& key, const QString& value);
  QStringList keys(const QString& section) const;
  QList<QPair<QString, QString>> entries(const QString& section) const;

 private:
  int findSection(const QString& section) const;
  int findKey(int sectionLine, const QString& key) const;

  QString m_path;
  QStringList m_lines;
  bool m_crlf = true;  // new files get Windows line endings, like the program always wrote
  bool m_bom = false;
  bool m_latin1 = false;
};
