/*
 * Maps each datum of the proposal workbook to a cell, reading PROPOSTA.INI through IniFile. Values
 * missing from the file fall back to a built-in table of standard cells. cell and cells combine
 * the two sources, and setCells writes back only the keys it is given, so other lines in the file
 * survive a save. The ARQUIVO key in the PROPOSTA section holds the path of the model workbook and
 * is never treated as a cell.
 */
#include "core/db/PropostaIni.h"

#include <QHash>

#include "core/db/ProgramDir.h"

namespace {
using Cells = PropostaIni::Cells;

// The table's section names are upper case and are looked up by defaults after toUpper. Each list
// keeps the order in which cells are offered.
const QHash<QString, Cells>& standardCells() {
  static const QHash<QString, Cells> cells = {
      {PropostaIni::kProposta,
       {{"NOMEORGAO", "C3"},
        {"DATAREQUISICAO", "D3"},
        {"CODIGOPREGAO", "E3"},
        {"NUMEROLICITACAO", "F3"},
        {"DATAEMISSAO", "D4"},
        {"NUMEROPROCESSO", "E5"},
        {"DATAPREGAO", "A7"},
        {"OBJETO", "C7"}}},
      {PropostaIni::kItens,
       {{"CODIGOITEM", "A28"},
        {"NOMEMARCA", "B28"},
        {"NOMEBASICO", "C28"},
        {"QUANTIDADE", "D28"},
        {"UNIDADE", "E28"},
        {"VALORPROPOSTA", "F28"},
        {"VALORPROPOSTATOTAL", "G28"}}},
      {PropostaIni::kFornecedor,
       {{"CNPJCPF", "A10"},
        {"RAZAOSOCIAL", "C10"},
        {"IE", "A12"},
        {"NOMEFANTASIA", "C12"},
        {"ENDERECO", "A14"},
        {"NUMERO", "D14"},
        {"COMPLEMENTO", "E14"},
        {"BAIRRO", "A16"},
        {"CIDADE", "C16"},
        {"UF", "D16"},
        {"CEP", "E16"},
        {"TELEFONE1", "A18"},
        // The standard sheet has the e-mail on the city's cell; kept as installations know it.
        {"EMAIL", "C16"},
        {"CELULAR", "D18"},
        {"FAX", "F18"},
        {"TELEFONE2", "A20"},
        {"SITE", "C20"},
        {"MEEPP", "F20"}}},
      {PropostaIni::kRepresentante,
       {{"CNPJCPF", "A23"},
        {"NOMEREPRESENTANTE", "C23"},
        {"TELEFONE1", "A25"},
        {"EMAIL", "C25"},
        {"CELULAR", "D25"}}},
  };
  return cells;
}

// Key names compare without regard to case, matching IniFile's lookups.
bool containsKey(const Cells& cells, const QString& key) {
  for (const auto& c : cells)
    if (c.first.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}
}  // namespace

QString PropostaIni::defaultPath() { return ProgramDir::file(QStringLiteral("PROPOSTA.INI")); }

QString PropostaIni::defaultArquivo() {
  return ProgramDir::file(QStringLiteral("docs/Proposta.xlsx"));
}

const QStringList& PropostaIni::sections() {
  static const QStringList names = {kProposta, kItens, kFornecedor, kRepresentante};
  return names;
}

const PropostaIni::Cells& PropostaIni::defaults(const QString& section) {
  static const Cells none;
  const auto& all = standardCells();
  // "itens" finds the ITENS list. A section not in the table gets an empty list that lives as long
  // as the program.
  const auto it = all.constFind(section.toUpper());
  return it == all.cend() ? none : *it;
}

PropostaIni::PropostaIni(const QString& path) : m_ini(path) {}

// Whether the file loaded is ignored: a missing file leaves an empty IniFile, so every value takes
// its default.
void PropostaIni::load() { m_ini.load(); }

void PropostaIni::save() const { m_ini.save(); }

// Without an ARQUIVO line, the model is docs/Proposta.xlsx in the program directory.
QString PropostaIni::arquivo() const { return m_ini.value(kProposta, kArquivo, defaultArquivo()); }

void PropostaIni::setArquivo(const QString& path) { m_ini.setValue(kProposta, kArquivo, path); }

QString PropostaIni::cell(const QString& section, const QString& key,
                          const QString& fallback) const {
  // A key present in the file wins even when its value is empty, so "OBJETO=" gives an empty cell
  // and not C7.
  if (m_ini.hasKey(section, key)) return m_ini.value(section, key);
  for (const auto& c : defaults(section))
    if (c.first.compare(key, Qt::CaseInsensitive) == 0) return c.second;
  return fallback;
}

PropostaIni::Cells PropostaIni::cells(const QString& section) const {
  Cells out;
  // Standard keys come first in table order, each with the file's value when it has one.
  for (const auto& c : defaults(section)) out.append({c.first, cell(section, c.first)});
  for (const auto& e : m_ini.entries(section)) {
    const bool isModel = section.compare(kProposta, Qt::CaseInsensitive) == 0 &&
                         e.first.compare(kArquivo, Qt::CaseInsensitive) == 0;
    // For example, a file with OBJETO=C8 and EXTRA=H1 gives OBJETO at its standard place as C8,
    // with EXTRA appended at the end. ARQUIVO is left out of PROPOSTA.
    if (!isModel && !containsKey(out, e.first)) out.append(e);
  }
  return out;
}

void PropostaIni::setCells(const QString& section, const Cells& cells) {
  // Keys are only set or added. A key that is absent from cells keeps its line in the file.
  for (const auto& c : cells) m_ini.setValue(section, c.first, c.second);
}
