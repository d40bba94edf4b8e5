#pragma once
// The Julian-to-Gregorian calendar correction of a birth date.
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Asks which region of the country is meant: receives the captions of the
// country's regions (entries past the last region empty) and returns the
// chosen index, or -1 for cancel, or whatever answer was left from before.
using ChiediZona = std::function<qint16(const std::array<QString, 5>& didascalie)>;

struct EsitoGregoriano {
    // The date key itself when nothing was corrected, else the corrected
    // key: year, month and day right-aligned in 5, 2 and 2 characters.
    QString data;
    // "Sì", "NO" or "--"; none when the window is still filling its lists.
    std::optional<QString> indicatore;
};

// `nazione` is a country list entry (code, dash, name); unless `attivo` is 0
// it comes back as the name part, trimmed and upper-cased. `data` is the
// date key: year ("0000", a minus sign in front of a negative year), month
// and day in two digits. `chiedi_zona` is called for the four countries whose
// regions changed calendar on different dates.
EsitoGregoriano gregoriano(int attivo, QString& nazione, const QString& data,
                           const ChiediZona& chiedi_zona);

// The days between the two calendars on the date whose key has the value d
// (0 outside the table).
int giorni_correzione(double d);

// The verdict texts.
inline const QString indicatore_si = QStringLiteral("Sì");
inline const QString indicatore_no = QStringLiteral("NO");
inline const QString indicatore_non_coperto = QStringLiteral("--");
