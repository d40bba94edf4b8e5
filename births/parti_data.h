#pragma once
// The local moment of a birth as the zone lookup and the Greenwich
// conversion receive it: the date cut from its key, the time as the lists
// give it. Both routines work on these texts as they stand.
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

struct MomentoLocale {
    PartiData data;
    QString h0; // hour
    QString m0; // minute
    QString s0; // second
    bool operator==(const MomentoLocale&) const = default;

    // One of the six texts is blank (empty or spaces only).
    bool incompleto() const;
};
