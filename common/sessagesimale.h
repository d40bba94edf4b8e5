#pragma once
// Sexagesimal arithmetic and the conversions between times and arcs.
//
// Values in "dot notation" have a whole part of hours or degrees and two
// decimals of minutes (then two of seconds where a routine yields them).
// Arguments are loosely typed: a number, or a text read in the decimal-comma
// convention. Three conversions write their cleaned argument back into the
// caller's variable. A result that cannot be computed (an argument that is no
// number after cleaning) is std::nullopt.
#include <QString>
#include <QVariant>
#include <optional>

// Units, minutes, seconds and hundredths of two quantities (the minutes,
// seconds and hundredths carry the sign of the units) and an operator
// "+", "-", "*" or "/"; the result is a signed compact coordinate text such
// as -0173000, or "ERRORE DIVISIONE PER ZERO". A null first argument gives
// the empty value (std::nullopt).
std::optional<QString> calcolo_sessagesimale(std::optional<double> unita1, double minuti1,
                                             double secondi1, double centesimi1, double unita2,
                                             double minuti2, double secondi2, double centesimi2,
                                             const QString& operatore);

// Time (marker T) -> arc; the caller's variable holds the number afterwards.
std::optional<double> tempo_in_gradi(QVariant& tempo);
// Arc (marker G) -> time with seconds; the caller's variable holds the cleaned
// text (markers removed, points turned into commas).
std::optional<double> gradi_in_tempo(QVariant& angolo);
// Decimal degrees (marker C) -> degrees and arcminutes; the caller's variable
// loses its markers when it had one.
std::optional<double> decimali_in_sessagesimali(QVariant& gradi);
// x minus its whole part truncated toward zero.
double parte_frazionaria(double x);
