// Build tool: writes the data folder from the source tables.
//   scrivi_dati <folder of the source tables> <data folder>
#include "archives/dati.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scrivi_dati <source tables> <data folder>\n");
        return 2;
    }
    const QString sorgenti = QString::fromLocal8Bit(argv[1]);
    const QString destinazione = QString::fromLocal8Bit(argv[2]);
    try {
        if (!QDir().mkpath(destinazione)) {
            std::fprintf(stderr, "scrivi_dati: cannot create %s\n", argv[2]);
            return 1;
        }
        const archivi::Riepilogo r = archivi::scrivi_cartella_dati(sorgenti, destinazione);
        std::printf("scrivi_dati: %lld localities in %lld index groups (%lld names cut to 50 characters), "
                    "%lld zones with %lld rows, %lld airports, %lld countries\n",
                    static_cast<long long>(r.localita), static_cast<long long>(r.gruppi),
                    static_cast<long long>(r.nomi_tagliati), static_cast<long long>(r.zone),
                    static_cast<long long>(r.righe_fuso), static_cast<long long>(r.aeroporti),
                    static_cast<long long>(r.nazioni));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scrivi_dati: %s\n", e.what());
        return 1;
    }
}
