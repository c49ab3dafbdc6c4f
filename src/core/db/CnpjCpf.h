#pragma once
#include <QString>

// Check digits of company (CNPJ) and individual (CPF) taxpayer numbers. A CNPJ may be
// alphanumeric: twelve characters of A-Z or 0-9, then two numeric check digits, each character
// counting as its code minus 48. A CPF is digits only.
namespace CnpjCpf {
bool isCnpj(const QString& v);  // more than 11 characters
bool allRepeated(const QString& v);
bool validCpf(const QString& v);   // left-padded with zeros to 11
bool validCnpj(const QString& v);  // left-padded with zeros to 14
// The message of the first failed test (repeated characters, check digits), or empty.
QString problem(const QString& v);
}  // namespace CnpjCpf
