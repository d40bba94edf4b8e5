#pragma once
// Digit patterns and numbers in the decimal-comma convention.
//
// A pattern such as "00.0000" writes at least as many whole digits as it has
// "0" before the separator ("#" digits appear only when significant) and
// exactly as many decimals as it has after it; the separator is the comma.
// Halves round away from zero. A result whose digits are all zero carries no
// minus sign.
#include <QString>
#include <optional>
#include <string_view>

QString formato(double valore, std::string_view pattern);

// The number a text denotes in the decimal-comma convention: optional spaces
// around, an optional sign, digits with at most one comma (",5" is 0.5).
// A point, letters or an empty text denote no number.
std::optional<double> numero_virgola(const QString& testo);

// A number written as text in its shortest form (at most 15 significant
// digits), with the decimal comma.
QString testo_numero(double valore);

// Rounds half away from zero, tolerant of binary noise just below a half.
double arrotonda(double valore);
