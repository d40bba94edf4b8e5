#pragma once
// The tests' own view of the zones' mean-time periods, read straight from the
// system's compiled tz files, and of the decisions of data/ora_media.csv on
// them: which clock a birth in such a period had.
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace ora_media {

// A standard-time run of a zone in UTC seconds [da, a), with its offset.
struct Periodo {
    qint64 da, a;
    long scarto;
};

// The runs after a zone's local mean time (or its uninhabited "-00" years)
// whose standard offset is not a whole quarter of an hour, up to the first
// that is; empty when the zone's file cannot be read. A run tz labels LMT at
// another offset than the zone's first LMT is another place's mean time and
// one of them.
std::vector<Periodo> periodi_medi(const QString& zona);
// Every standard-time run after the zone's first local mean time, the
// mean-time ones included: an area may keep a clock of its own in any.
std::vector<Periodo> periodi_standard(const QString& zona);

// The offset as the decision table writes it: h:mm:ss, a minus when west.
QString hms(long secondi);
// Its inverse, for "+h:mm:ss" too; 0 for a text that is no offset.
long secondi_hms(const QString& testo);

// A correction as the window shows it ("-00.4993": hours, two digits of
// minutes, two of hundredths of a minute; "-0.4956" for local mean time) as
// the clock's offset east of Greenwich, in seconds.
double secondi_correzione(const QString& mostrata);

struct Decisione {
    QString zona, periodo, area, dove, dal, al, applica;
};

class Decisioni {
public:
    // Reads the table; throws std::runtime_error when it cannot.
    explicit Decisioni(const QString& percorso);
    const std::vector<Decisione>& righe() const { return righe_; }

    // The decision for a birth in zone `zona` (a derived zone "<zone>~<area>"
    // names its area) at the UTC second `utc` and the local moment `locale`
    // (14 digits, as the zone rows compare it); nullopt outside every
    // mean-time period, save an area's decision on a standard-time period.
    std::optional<Decisione> per(const QString& zona, qint64 utc, const QString& locale) const;

    // True when the tz database's own offset does not hold for that birth.
    bool altro_orologio(const QString& zona, qint64 utc, const QString& locale) const
    {
        const auto d = per(zona, utc, locale);
        return d && d->applica != QLatin1String("tz");
    }

private:
    std::vector<Decisione> righe_;
    mutable QHash<QString, std::vector<Periodo>> periodi_;
    mutable QHash<QString, std::vector<Periodo>> standard_;
};

// The principal zone of a derived zone name, the name itself otherwise.
QString principale(const QString& zona);

} // namespace ora_media
