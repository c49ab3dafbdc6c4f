#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/db/IniFile.h"

// PROPOSTA.INI beside the program: the cell of each datum of the proposal workbook and the
// path of its model. Values missing from the file take the standard cells; lines edited by
// hand survive a save.
class PropostaIni {
 public:
  using Cells = QList<QPair<QString, QString>>;  // key, cell

  static inline const QString kProposta = QStringLiteral("PROPOSTA");
  static inline const QString kItens = QStringLiteral("ITENS");
  static inline const QString kFornecedor = QStringLiteral("FORNECEDOR");
  static inline const QString kRepresentante = QStringLiteral("REPRESENTANTE");
  static inline const QString kArquivo = QStringLiteral("ARQUIVO");

  static QString defaultPath();     // PROPOSTA.INI in the program directory
  static QString defaultArquivo();  // docs/Proposta.xlsx in the program directory
  static const QStringList& sections();
  // The standard cells of a section, in their order (ARQUIVO is not a cell).
  static const Cells& defaults(const QString& section);

  explicit PropostaIni(const QString& path = defaultPath());
  void load();        // a missing file leaves every value at its default
  void save() const;  // throws Refusal with the write error
  const QString& path() const { return m_ini.path(); }

  bool has(const QString& section, const QString& key) const { return m_ini.hasKey(section, key); }
  QString arquivo() const;
  void setArquivo(const QString& path);
  // The cell of one key: the file's value, else the standard cell, else fallback.
  QString cell(const QString& section, const QString& key,
               const QString& fallback = QString()) const;
  // The standard keys with their cells, followed by any other key the file holds.
  Cells cells(const QString& section) const;
  void setCells(const QString& section, const Cells& cells);

 private:
  IniFile m_ini;
};
