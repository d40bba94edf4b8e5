#include "archives/dati.h"

#include "archives/scrittore.h"
#include "archives/tabella.h"
#include "common/codifica.h"
#include "common/record.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <stdexcept>

namespace archivi {
namespace {

[[noreturn]] void errore(const QString& testo)
{
    throw std::runtime_error(testo.toStdString());
}

QString testo_1252(const QString& testo, const QString& dove)
{
    if (!codifica::rappresentabile(testo))
        errore(QStringLiteral("%1: \"%2\" has characters Windows-1252 cannot hold").arg(dove, testo));
    return testo;
}

QString coordinata(const QString& gradi, bool ovest, const QString& dove)
{
    const auto c = compatta_da_decimali(gradi, ovest);
    if (!c || c->size() != 8)
        errore(QStringLiteral("%1: \"%2\" is no coordinate").arg(dove, gradi));
    return *c;
}

// zone.csv: the 3-character key of every zone in use, by its IANA name.
struct Zone {
    QHash<QString, QString> chiave_di; // IANA name -> key
    QSet<QString> chiavi;
};

Zone leggi_zone(const Tabella& zone)
{
    Zone z;
    const int c = zone.colonna(QStringLiteral("chiave")), n = zone.colonna(QStringLiteral("zona"));
    for (const QStringList& riga : zone.righe) {
        if (riga[c].size() != 3 || z.chiavi.contains(riga[c]) || z.chiave_di.contains(riga[n]))
            errore(QStringLiteral("zone.csv: bad or repeated key %1 / zone %2").arg(riga[c], riga[n]));
        z.chiavi.insert(riga[c]);
        z.chiave_di.insert(riga[n], riga[c]);
    }
    return z;
}

// fusi.csv: the rows of the time-zone history, each of a known zone key.
struct Fusi {
    std::vector<RigaFuso> righe;
    QSet<QString> chiavi_con_righe;
};

Fusi leggi_fusi(const Tabella& fusi, const Zone& zone)
{
    Fusi f;
    const int c = fusi.colonna(QStringLiteral("chiave")), t = fusi.colonna(QStringLiteral("tipo")),
              i = fusi.colonna(QStringLiteral("inizio")), s = fusi.colonna(QStringLiteral("scarto")),
              n = fusi.colonna(QStringLiteral("nota"));
    for (const QStringList& riga : fusi.righe) {
        if (!zone.chiavi.contains(riga[c]))
            errore(QStringLiteral("fusi.csv: unknown zone key %1").arg(riga[c]));
        if (riga[i].size() != 14 || riga[s].size() > 10 || riga[t].size() != 1)
            errore(QStringLiteral("fusi.csv: malformed row of zone %1 at %2").arg(riga[c], riga[i]));
        f.righe.push_back({riga[c], riga[t], riga[i], riga[s], riga[n]});
        f.chiavi_con_righe.insert(riga[c]);
    }
    return f;
}

// nazioni.csv: the lines of the country list and the codes it knows.
struct Nazioni {
    QStringList righe;
    QSet<QString> codici;
};

Nazioni leggi_nazioni(const Tabella& nazioni)
{
    Nazioni r;
    const int c = nazioni.colonna(QStringLiteral("codice")), n = nazioni.colonna(QStringLiteral("nome"));
    for (const QStringList& riga : nazioni.righe) {
        if (riga[c].size() != 2 || r.codici.contains(riga[c]))
            errore(QStringLiteral("nazioni.csv: bad or repeated code %1").arg(riga[c]));
        r.codici.insert(riga[c]);
        r.righe.append(riga_nazione(riga[c], testo_1252(riga[n], QStringLiteral("nazioni.csv"))));
    }
    return r;
}

// localita.csv: every locality of a known country and of a zone with rows.
struct Atlante {
    std::vector<Localita> localita;
    QSet<QString> gruppi, zone_usate;
    qsizetype nomi_tagliati = 0;
};

Atlante leggi_localita(const Tabella& loc, const Nazioni& nazioni, const Zone& zone, const Fusi& fusi)
{
    Atlante a;
    const int na = loc.colonna(QStringLiteral("nazione")), no = loc.colonna(QStringLiteral("nome")),
              ad = loc.colonna(QStringLiteral("adm")), zo = loc.colonna(QStringLiteral("zona")),
              la = loc.colonna(QStringLiteral("latitudine")), lo = loc.colonna(QStringLiteral("longitudine"));
    a.localita.reserve(loc.righe.size());
    for (const QStringList& riga : loc.righe) {
        const QString dove = QStringLiteral("localita.csv: %1 %2").arg(riga[na], riga[no]);
        if (!nazioni.codici.contains(riga[na]))
            errore(dove + QStringLiteral(": country not in nazioni.csv"));
        const auto k = zone.chiave_di.constFind(riga[zo]);
        if (k == zone.chiave_di.constEnd())
            errore(dove + QStringLiteral(": zone %1 not in zone.csv").arg(riga[zo]));
        if (!fusi.chiavi_con_righe.contains(*k))
            errore(dove + QStringLiteral(": zone %1 has no rows in fusi.csv").arg(riga[zo]));
        if (riga[no].isEmpty())
            errore(dove + QStringLiteral(": empty name"));
        if (riga[no].size() > localita_record::fullname.larghezza)
            ++a.nomi_tagliati;
        a.localita.push_back({riga[na], testo_1252(riga[no], dove), testo_1252(riga[ad], dove), *k,
                              coordinata(riga[la], false, dove), coordinata(riga[lo], true, dove)});
        a.gruppi.insert(riga[na] + iniziali_di(riga[no]));
        a.zone_usate.insert(*k);
    }
    return a;
}

// aeroporti.csv: every airport, its position in the compact form or "n/a".
std::vector<Aeroporto> leggi_aeroporti(const Tabella& aer)
{
    std::vector<Aeroporto> aeroporti;
    const QStringList nomi = {"aircode", "icao", "airname", "city", "country",
                              "latitudine", "longitudine", "elevation", "runaway", "military"};
    std::vector<int> c;
    for (const QString& n : nomi)
        c.push_back(aer.colonna(n));
    for (const QStringList& riga : aer.righe) {
        const QString dove = QStringLiteral("aeroporti.csv: %1 %2").arg(riga[c[0]], riga[c[1]]);
        for (int i : c)
            testo_1252(riga[i], dove);
        if (riga[c[0]].size() > 4 || riga[c[1]].size() > 4 || riga[c[9]].size() > 1)
            errore(dove + QStringLiteral(": code or military field too long"));
        const auto posizione = [&](int i, bool ovest) {
            return riga[i].isEmpty() ? QStringLiteral("n/a") : coordinata(riga[i], ovest, dove);
        };
        aeroporti.push_back({riga[c[0]], riga[c[1]], riga[c[2]], riga[c[3]], riga[c[4]],
                             posizione(c[6], true), posizione(c[5], false),
                             riga[c[7]], riga[c[8]], riga[c[9]]});
    }
    return aeroporti;
}

QByteArray leggi_guida(const QString& percorso)
{
    QFile guida(percorso);
    if (!guida.open(QIODevice::ReadOnly))
        errore(QStringLiteral("cannot read %1").arg(guida.fileName()));
    return guida.readAll();
}

} // namespace

Riepilogo scrivi_cartella_dati(const QString& sorgenti, const QString& destinazione)
{
    const auto tabella = [&](const char* nome) {
        return leggi_tabella(in_cartella(sorgenti, QLatin1StringView(nome)));
    };
    // Each table is checked against the ones read before it.
    const Zone zone = leggi_zone(tabella("zone.csv"));
    const Fusi fusi = leggi_fusi(tabella("fusi.csv"), zone);
    const Nazioni nazioni = leggi_nazioni(tabella("nazioni.csv"));
    const Atlante atlante = leggi_localita(tabella("localita.csv"), nazioni, zone, fusi);
    const std::vector<Aeroporto> aeroporti = leggi_aeroporti(tabella("aeroporti.csv"));
    // The help page is shipped as it stands, under the same name.
    const QByteArray pagina = leggi_guida(in_cartella(sorgenti, nomi_dati::guida));

    scrivi_nazioni(in_cartella(destinazione, nomi_dati::nazioni), nazioni.righe);
    scrivi_citta(destinazione, atlante.localita);
    scrivi_fusi(in_cartella(destinazione, fuso_record::file), fusi.righe);
    scrivi_aeroporti(destinazione, aeroporti);
    scrivi_byte(in_cartella(destinazione, nomi_dati::guida), pagina);

    Riepilogo r;
    r.localita = static_cast<qsizetype>(atlante.localita.size());
    r.gruppi = atlante.gruppi.size();
    r.nomi_tagliati = atlante.nomi_tagliati;
    r.zone = atlante.zone_usate.size();
    r.righe_fuso = static_cast<qsizetype>(fusi.righe.size());
    r.aeroporti = static_cast<qsizetype>(aeroporti.size());
    r.nazioni = nazioni.righe.size();
    return r;
}

} // namespace archivi
