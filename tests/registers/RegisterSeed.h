/*
 * Header-only seed helpers for the register tests. Each one inserts rows through the TestFixture's
 * database with named parameters, and count reads a table's row total. suppliers() holds one fixed
 * list of seven that addSuppliers writes in full, so tests can build their expected results on its
 * codes, names, cities and phone prefixes.
 */
#pragma once
#include <QStringList>
#include <QVariantList>

#include "TestFixture.h"

// Register rows shared by the list and search-dialog tests.
namespace RegisterSeed {

// One supplier row as UTF-8 C strings, converted with QString::fromUtf8 when bound; code is the
// key the tests compare.
struct Supplier {
  int code;
  const char* name;
  const char* city;
  const char* phone;
  const char* cnpj;
};

// Names chosen so that quotes, % and _ can be told from wildcards and statement text.
inline const QList<Supplier>& suppliers() {
  // Built once on first call and returned by reference. Codes 4, 5 and 6 carry the quote, % and _.
  // "ALFA" starts names 1 and 2 only, "DISTRIB" occurs inside 1 and 7, and the phones starting
  // "45" are 5 and 6.
  static const QList<Supplier> rows = {
      {1, "ALFA DISTRIBUIDORA LTDA", "CURITIBA", "4133330001", "11111111000111"},
      {2, "ALFAIATARIA CENTRAL", "LONDRINA", "4333330002", "22222222000122"},
      {3, "BETA COMERCIO DE ALIMENTOS", "MARINGA", "4433330003", "33333333000133"},
      {4, "O'BRIEN IMPORTACAO", "CURITIBA", "4133330004", "44444444000144"},
      {5, "100% ALGODAO CONFECCOES", "CASCAVEL", "4533330005", "55555555000155"},
      {6, "MAIS_VALIA SERVICOS", "TOLEDO", "4533330006", "66666666000166"},
      {7, "GAMA DISTRIBUIDORA", "PONTA GROSSA", "4233330007", "77777777000177"},
  };
  return rows;
}

inline void addSuppliers(TestFixture& f) {
  // :N is bound to both RAZAOSOCIAL and NOMEFANTASIA, and every row gets UF 'PR' and ATIVO 'S'.
  for (const Supplier& s : suppliers())
    f.db().exec(
        QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, NOMEFANTASIA,\n"
                       "  CIDADE, UF, TELEFONE1, CNPJCPF, ATIVO)\n"
                       "  VALUES (:C, :N, :N, :CI, 'PR', :T, :D, 'S')"),
        {{QStringLiteral("C"), s.code},
         {QStringLiteral("N"), QString::fromUtf8(s.name)},
         {QStringLiteral("CI"), QString::fromUtf8(s.city)},
         {QStringLiteral("T"), QString::fromUtf8(s.phone)},
         {QStringLiteral("D"), QString::fromUtf8(s.cnpj)}});
}

inline void addRepresentative(TestFixture& f, int code, const QString& name, const QString& doc) {
  f.db().exec(
      QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, NOMEREPRESENTANTE,\n"
                     "  CNPJCPF) VALUES (:C, :N, :D)"),
      {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("D"), doc}});
}

inline void addClass(TestFixture& f, const QString& code, const QString& name) {
  // A dotted code such as "001.002.005" yields "001", "002" and "005" for type, group and
  // subgroup; QStringList::value returns an empty QString for a missing part instead of failing.
  const QStringList parts = code.split(QLatin1Char('.'));
  f.db().exec(
      QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE, TIPOCLASSE, GRUPOCLASSE,\n"
                     "  SUBGRUPOCLASSE) VALUES (:C, :N, :T, :G, :S)"),
      {{QStringLiteral("C"), code},
       {QStringLiteral("N"), name},
       {QStringLiteral("T"), parts.value(0)},
       {QStringLiteral("G"), parts.value(1)},
       {QStringLiteral("S"), parts.value(2)}});
}

inline void addUnit(TestFixture& f, const QString& code, const QString& name) {
  f.db().exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES (:C, :N)"),
              {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}

inline void addProduct(TestFixture& f, int code, const QString& name, const QString& classe,
                       const QString& unit) {
  // TIPOPRODUTO 'M' and ATIVO 'S' are fixed; class and unit are passed as codes, and the tests
  // insert those rows first.
  f.db().exec(
      QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE,\n"
                     "  CODIGOUNIDADE, TIPOPRODUTO, ATIVO) VALUES (:C, :N, :CL, :U, 'M', 'S')"),
      {{QStringLiteral("C"), code},
       {QStringLiteral("N"), name},
       {QStringLiteral("CL"), classe},
       {QStringLiteral("U"), unit}});
}

inline int count(TestFixture& f, const QString& table) {
  // The table name is concatenated into the statement, so callers pass only fixed table names.
  return f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

}  // namespace RegisterSeed
