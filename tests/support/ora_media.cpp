#include "tests/support/ora_media.h"

#include "archives/tabella.h"

#include <QFile>

#include <limits>
#include <stdexcept>

namespace ora_media {
namespace {

struct Tipo {
    long scarto;
    bool legale;
    QByteArray sigla;
};

qint64 intero(const QByteArray& b, qsizetype o, int byte)
{
    quint64 v = 0;
    for (int i = 0; i < byte; ++i)
        v = v << 8 | static_cast<quint8>(b[o + i]);
    if (byte == 4)
        return static_cast<qint32>(static_cast<quint32>(v));
    return static_cast<qint64>(v);
}

// The periods of a compiled tz file (its 64-bit part): start, and the type in
// force from it; the first from the beginning of time.
bool leggi_tzif(const QString& zona, std::vector<std::pair<qint64, Tipo>>& periodi)
{
    QFile f(QStringLiteral("/usr/share/zoneinfo/") + zona);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    if (b.size() < 44 || !b.startsWith("TZif") || b[4] < '2')
        return false;
    const auto conteggi = [&](qsizetype o, qint64 (&c)[6]) {
        for (int i = 0; i < 6; ++i)
            c[i] = intero(b, o + 20 + 4 * i, 4);
    };
    qint64 c[6];
    conteggi(0, c);
    const qsizetype o = 44 + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
    if (b.size() < o + 44)
        return false;
    conteggi(o, c);
    const qint64 tempi = c[3], tipi = c[4], caratteri = c[5];
    const qsizetype t0 = o + 44, i0 = t0 + tempi * 8, y0 = i0 + tempi, s0 = y0 + tipi * 6;
    if (b.size() < s0 + caratteri || tipi == 0)
        return false;
    std::vector<Tipo> tipo;
    for (qint64 k = 0; k < tipi; ++k) {
        const qsizetype p = y0 + k * 6;
        const int indice = static_cast<quint8>(b[p + 5]);
        if (indice >= caratteri)
            return false;
        tipo.push_back({static_cast<long>(intero(b, p, 4)), b[p + 4] != 0,
                        QByteArray(b.constData() + s0 + indice)});
    }
    periodi.emplace_back(std::numeric_limits<qint64>::min(), tipo[0]);
    for (qint64 k = 0; k < tempi; ++k) {
        const int t = static_cast<quint8>(b[i0 + k]);
        if (t >= tipi)
            return false;
        periodi.emplace_back(intero(b, t0 + k * 8, 8), tipo[static_cast<std::size_t>(t)]);
    }
    return true;
}

bool copre(const Decisione& d, const QString& locale)
{
    const auto limite = [](QString data) { return data.remove(u'-') + QStringLiteral("000000"); };
    return (d.dal.isEmpty() || locale >= limite(d.dal)) && (d.al.isEmpty() || locale < limite(d.al));
}

} // namespace

QString hms(long secondi)
{
    const long s = secondi < 0 ? -secondi : secondi;
    return QStringLiteral("%1%2:%3:%4")
        .arg(secondi < 0 ? QStringLiteral("-") : QString())
        .arg(s / 3600)
        .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

double secondi_correzione(const QString& mostrata)
{
    const bool est = mostrata.startsWith(u'-');
    const QString a = est ? mostrata.mid(1) : mostrata;
    const QString resto = (a.section(u'.', 1) + QStringLiteral("0000")).left(4);
    const double s = a.section(u'.', 0, 0).toDouble() * 3600 + resto.left(2).toDouble() * 60 + resto.mid(2).toDouble() * 0.6;
    return est ? s : -s;
}

long secondi_hms(const QString& testo)
{
    const bool ovest = testo.startsWith(u'-');
    QString t = testo;
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t.remove(0, 1);
    const QStringList p = t.split(u':');
    if (p.size() != 3)
        return 0;
    const long s = p[0].toLong() * 3600 + p[1].toLong() * 60 + p[2].toLong();
    return ovest ? -s : s;
}

namespace {
// The standard runs after the zone's first local mean time; `medio` marks the
// mean-time ones. tz labels LMT a few later runs that are another place's
// mean time (Sao Tome on Lisbon's until 1912): a run labelled LMT whose
// offset is not the first LMT one, give or take a minute and whole days, is
// such a clock and counts as a mean-time run.
struct Corsa {
    Periodo p;
    bool medio;
};
std::vector<Corsa> corse(const QString& zona)
{
    std::vector<std::pair<qint64, Tipo>> p;
    std::vector<Corsa> uscita;
    if (!leggi_tzif(zona, p))
        return uscita;
    std::optional<long> prima_lmt;
    for (const auto& [da, t] : p)
        if (!t.legale && t.sigla == "LMT") {
            prima_lmt = t.scarto;
            break;
        }
    const auto propria = [&](const Tipo& t) {
        if (t.sigla == "-00")
            return true;
        if (t.sigla != "LMT" || !prima_lmt)
            return false;
        const long d = ((t.scarto - *prima_lmt) % 86400 + 86400 + 43200) % 86400 - 43200;
        return d >= -60 && d <= 60;
    };
    // Standard runs: a daylight period whose advance over the standard offset
    // is a whole half hour belongs to the run it interrupts.
    bool dopo_tempo_medio = false, medi_finiti = false;
    std::optional<Corsa> corso;
    const auto chiudi = [&](qint64 fine) {
        if (corso) {
            corso->p.a = fine;
            uscita.push_back(*corso);
            corso.reset();
        }
    };
    for (std::size_t k = 0; k < p.size(); ++k) {
        const auto& [da, t] = p[k];
        const bool medio = propria(t);
        if (corso && t.legale && (t.scarto - corso->p.scarto) % 1800 == 0)
            continue;
        if (corso && !t.legale && !medio && t.scarto == corso->p.scarto)
            continue;
        chiudi(da);
        if (medio) {
            dopo_tempo_medio = true;
            continue;
        }
        if (!dopo_tempo_medio || t.legale)
            continue;
        const bool di_tempo_medio = !medi_finiti && t.scarto % 900 != 0;
        if (!di_tempo_medio)
            medi_finiti = true;
        corso = Corsa{Periodo{da, 0, t.scarto}, di_tempo_medio};
    }
    chiudi(std::numeric_limits<qint64>::max());
    return uscita;
}
} // namespace

std::vector<Periodo> periodi_medi(const QString& zona)
{
    std::vector<Periodo> uscita;
    for (const Corsa& c : corse(zona))
        if (c.medio)
            uscita.push_back(c.p);
    return uscita;
}

std::vector<Periodo> periodi_standard(const QString& zona)
{
    std::vector<Periodo> uscita;
    for (const Corsa& c : corse(zona))
        uscita.push_back(c.p);
    return uscita;
}

QString principale(const QString& zona)
{
    return zona.section(u'~', 0, 0);
}

Decisioni::Decisioni(const QString& percorso)
{
    const archivi::Tabella t = archivi::leggi_tabella(percorso);
    const QStringList nomi = {"zona", "periodo", "area", "dove", "dal", "al", "applica"};
    std::vector<int> c;
    for (const QString& n : nomi)
        c.push_back(t.colonna(n));
    for (const QStringList& r : t.righe)
        righe_.push_back({r[c[0]], r[c[1]], r[c[2]].isEmpty() ? QStringLiteral("*") : r[c[2]], r[c[3]],
                          r[c[4]], r[c[5]], r[c[6]]});
}

std::optional<Decisione> Decisioni::per(const QString& zona, qint64 utc, const QString& locale) const
{
    const QString base = principale(zona);
    const QString area = zona.contains(u'~') ? zona.section(u'~', 1) : QString();
    auto it = periodi_.find(base);
    if (it == periodi_.end())
        it = periodi_.insert(base, periodi_medi(base));
    for (const Periodo& p : *it) {
        if (utc < p.da || utc >= p.a)
            continue;
        const QString periodo = hms(p.scarto);
        std::optional<Decisione> tutta;
        for (const Decisione& d : righe_) {
            if (d.zona != base || d.periodo != periodo || !copre(d, locale))
                continue;
            if (!area.isEmpty() && d.area == area)
                return d;
            if (d.area == QLatin1String("*"))
                tutta = d;
        }
        return tutta;
    }
    // Outside the mean-time periods only an area's own clock departs from
    // the tz database.
    if (area.isEmpty())
        return std::nullopt;
    auto st = standard_.find(base);
    if (st == standard_.end())
        st = standard_.insert(base, periodi_standard(base));
    for (const Periodo& p : *st) {
        if (utc < p.da || utc >= p.a)
            continue;
        for (const Decisione& d : righe_)
            if (d.zona == base && d.area == area && d.periodo == hms(p.scarto) && copre(d, locale))
                return d;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ora_media
