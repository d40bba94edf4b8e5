#include "archives/dati.h"

#include "archives/scrittore.h"
#include "archives/tabella.h"
#include "common/codifica.h"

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

} // namespace

Riepilogo scrivi_cartella_dati(const QString& sorgenti, const QString& destinazione)
{
    const auto tabella = [&](const char* nome) {
        return leggi_tabella(sorgenti + QLatin1Char('/') + QLatin1String(nome));
    };
    Riepilogo r;

    const Tabella zone = tabella("zone.csv");
    QHash<QString, QString> chiave_di; // IANA name -> key
    QSet<QString> chiavi;
    {
        const int c = zone.colonna(QStringLiteral("chiave")), z = zone.colonna(QStringLiteral("zona"));
        for (const QStringList& riga : zone.righe) {
            if (riga[c].size() != 3 || chiavi.contains(riga[c]) || chiave_di.contains(riga[z]))
                errore(QStringLiteral("zone.csv: bad or repeated key %1 / zone %2").arg(riga[c], riga[z]));
            chiavi.insert(riga[c]);
            chiave_di.insert(riga[z], riga[c]);
        }
    }

    const Tabella fusi = tabella("fusi.csv");
    std::vector<RigaFuso> righe_fuso;
    QSet<QString> chiavi_con_righe;
    {
        const int c = fusi.colonna(QStringLiteral("chiave")), t = fusi.colonna(QStringLiteral("tipo")),
                  i = fusi.colonna(QStringLiteral("inizio")), s = fusi.colonna(QStringLiteral("scarto")),
                  n = fusi.colonna(QStringLiteral("nota"));
        for (const QStringList& riga : fusi.righe) {
            if (!chiavi.contains(riga[c]))
                errore(QStringLiteral("fusi.csv: unknown zone key %1").arg(riga[c]));
            if (riga[i].size() != 14 || riga[s].size() > 10 || riga[t].size() != 1)
                errore(QStringLiteral("fusi.csv: malformed row of zone %1 at %2").arg(riga[c], riga[i]));
            righe_fuso.push_back({riga[c], riga[t], riga[i], riga[s], riga[n]});
            chiavi_con_righe.insert(riga[c]);
        }
    }

    const Tabella nazioni = tabella("nazioni.csv");
    QStringList righe_nazioni;
    QSet<QString> codici;
    {
        const int c = nazioni.colonna(QStringLiteral("codice")), n = nazioni.colonna(QStringLiteral("nome"));
        for (const QStringList& riga : nazioni.righe) {
            if (riga[c].size() != 2 || codici.contains(riga[c]))
                errore(QStringLiteral("nazioni.csv: bad or repeated code %1").arg(riga[c]));
            codici.insert(riga[c]);
            righe_nazioni.append(riga_nazione(riga[c], testo_1252(riga[n], QStringLiteral("nazioni.csv"))));
        }
    }

    const Tabella loc = tabella("localita.csv");
    std::vector<Localita> localita;
    QSet<QString> gruppi, zone_usate;
    {
        const int na = loc.colonna(QStringLiteral("nazione")), no = loc.colonna(QStringLiteral("nome")),
                  ad = loc.colonna(QStringLiteral("adm")), zo = loc.colonna(QStringLiteral("zona")),
                  la = loc.colonna(QStringLiteral("latitudine")), lo = loc.colonna(QStringLiteral("longitudine"));
        localita.reserve(loc.righe.size());
        for (const QStringList& riga : loc.righe) {
            const QString dove = QStringLiteral("localita.csv: %1 %2").arg(riga[na], riga[no]);
            if (!codici.contains(riga[na]))
                errore(dove + QStringLiteral(": country not in nazioni.csv"));
            const auto k = chiave_di.constFind(riga[zo]);
            if (k == chiave_di.constEnd())
                errore(dove + QStringLiteral(": zone %1 not in zone.csv").arg(riga[zo]));
            if (!chiavi_con_righe.contains(*k))
                errore(dove + QStringLiteral(": zone %1 has no rows in fusi.csv").arg(riga[zo]));
            if (riga[no].isEmpty())
                errore(dove + QStringLiteral(": empty name"));
            if (riga[no].size() > localita_record::fullname.larghezza)
                ++r.nomi_tagliati;
            localita.push_back({riga[na], testo_1252(riga[no], dove), testo_1252(riga[ad], dove), *k,
                                coordinata(riga[la], false, dove), coordinata(riga[lo], true, dove)});
            gruppi.insert(riga[na] + iniziali_di(riga[no]));
            zone_usate.insert(*k);
        }
    }

    const Tabella aer = tabella("aeroporti.csv");
    std::vector<Aeroporto> aeroporti;
    {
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
    }

    QFile guida(sorgenti + QStringLiteral("/vorel.htm"));
    if (!guida.open(QIODevice::ReadOnly))
        errore(QStringLiteral("cannot read %1").arg(guida.fileName()));
    const QByteArray pagina = guida.readAll();

    scrivi_nazioni(destinazione + QStringLiteral("/iso3166.txt"), righe_nazioni);
    scrivi_citta(destinazione, localita);
    scrivi_fusi(destinazione + QStringLiteral("/tzone3.dat"), righe_fuso);
    scrivi_aeroporti(destinazione, aeroporti);
    scrivi_byte(destinazione + QStringLiteral("/vorel.htm"), pagina);

    r.localita = static_cast<qsizetype>(localita.size());
    r.gruppi = gruppi.size();
    r.zone = zone_usate.size();
    r.righe_fuso = static_cast<qsizetype>(righe_fuso.size());
    r.aeroporti = static_cast<qsizetype>(aeroporti.size());
    r.nazioni = righe_nazioni.size();
    return r;
}

} // namespace archivi
