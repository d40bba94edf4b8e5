#pragma once
// Day, month and year cut from a date key, as the zone lookup and the
// Greenwich conversion receive them.
#include <QString>

struct PartiData {
    QString d; // the last two characters
    QString m; // the two before them
    QString Y; // the rest, space-filled on the left to five characters
    bool operator==(const PartiData&) const = default;
};

// Works alike on a date key (19501231, -05000305) and on a corrected key
// (" 1582 3 5"); spaces and leading zeros are kept.
PartiData taglia_data(const QString& v);
