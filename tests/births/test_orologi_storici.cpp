// The clock a birthplace kept before standard time, computed by the program
// over the shipped data: a place's own mean time where no common clock ran,
// a region's own clock where it kept one, the capital's where it was the
// civil time; places put at sea by the boundary data take their country's
// clock.
#include "births/fuso.h"
#include "common/codifica.h"
#include "common/file_record.h"
#include "common/record.h"
#include "tests/support/ora_media.h"

#include <gtest/gtest.h>

namespace {

const QString cartella = QStringLiteral(TERVALO_DATI_DIR);

struct Luogo {
    QString idtz, longitudine; // longitude as shown, west positive
};

// The first locality of the country with one of the names.
std::optional<Luogo> trova(const QString& nazione, const QStringList& nomi)
{
    FileRecordFissi f(cartella + QStringLiteral("/citta.dat"), localita_record::layout.lunghezza);
    QByteArray r;
    for (qint64 n = 1; n <= f.conta(); ++n) {
        if (!f.leggi(n, r))
            break;
        if (decodifica_campo(localita_record::nazione.di(r)) != nazione
            || !nomi.contains(decodifica_campo(localita_record::fullname.di(r))))
            continue;
        const QString lon = decodifica_campo(localita_record::longitudine.di(r));
        return Luogo{decodifica_campo(localita_record::idtz.di(r)), lon.left(4) + u'.' + lon.mid(4)};
    }
    return std::nullopt;
}

Correzioni correzioni(const Luogo& l, int anno, int mese, int giorno, int ora)
{
    QString lon = l.longitudine;
    const MomentoLocale t{.data = {.d = QString::number(giorno), .m = QString::number(mese),
                                   .Y = QString::number(anno)},
                          .h0 = QString::number(ora),
                          .m0 = QStringLiteral("0"),
                          .s0 = QStringLiteral("0")};
    const auto c = calcola_fuso(lon, t, l.idtz, cartella + QStringLiteral("/tzone3.dat"));
    return c.value_or(Correzioni{});
}

constexpr long propria = 1 << 30; // the birthplace's own mean time

struct Caso {
    const char* nazione;
    QStringList nomi;
    int anno, mese, giorno, ora;
    long scarto; // the clock's offset east of Greenwich, daylight saving included, or `propria`
};

TEST(OrologiStorici, IlLuogoDiNascitaHaLOrologioCheTeneva)
{
    const Caso casi[] = {
        // Uninhabited years of the tz database: the place's own mean time.
        {"CA", {"Iqaluit"}, 1930, 6, 15, 12, propria},
        {"CA", {"Inuvik"}, 1950, 6, 15, 12, propria},
        // A place the boundary data put at sea: Croatia's clock in summer.
        {"HR", {"Liberpolis"}, 2000, 7, 15, 12, 2 * 3600},
        // Italy: Rome time from 12 December 1866, but Sicily and Sardinia
        // kept their own until 1893, Turin and Venice joined later.
        {"IT", {"Cagliari"}, 1880, 6, 15, 12, 36 * 60 + 32},
        {"IT", {"Sassari"}, 1880, 6, 15, 12, 36 * 60 + 32},
        {"IT", {"Palermo"}, 1880, 6, 15, 12, 53 * 60 + 28},
        {"IT", {"Messina"}, 1880, 6, 15, 12, 53 * 60 + 28},
        {"IT", {"Venezia"}, 1870, 6, 15, 12, propria},
        {"IT", {"Venezia"}, 1885, 6, 15, 12, 49 * 60 + 56},
        {"IT", {"Milano"}, 1870, 6, 15, 12, 49 * 60 + 56},
        {"IT", {"Torino"}, 1866, 12, 20, 12, propria},
        {"IT", {"Torino"}, 1870, 6, 15, 12, 49 * 60 + 56},
        {"IT", {"Napoli"}, 1880, 6, 15, 12, 49 * 60 + 56},
        // Trieste was Austrian, on its own mean time until 1893.
        {"IT", {"Trieste"}, 1880, 6, 15, 12, propria},
        // Switzerland on Bern time, Geneva on its own until 1894.
        {"CH", {"Genève", "Geneva"}, 1880, 6, 15, 12, propria},
        {"CH", {"Bern"}, 1880, 6, 15, 12, 29 * 60 + 46},
        {"CH", {"Zürich", "Zurich"}, 1880, 6, 15, 12, 29 * 60 + 46},
        {"CH", {"Zürich", "Zurich"}, 1850, 6, 15, 12, propria},
        // No common clock in Russia or India before standard time.
        {"RU", {"Kazan"}, 1900, 6, 15, 12, propria},
        {"IN", {"Mumbai"}, 1900, 6, 15, 12, propria},
        // France's legal time of 1891 was Paris time everywhere.
        {"FR", {"Brest"}, 1900, 6, 15, 12, 9 * 60 + 21},
    };
    for (const Caso& c : casi) {
        const std::string chi = c.nazione + std::string(" ") + c.nomi.first().toStdString() + " "
                                + std::to_string(c.anno);
        const auto l = trova(QLatin1String(c.nazione), c.nomi);
        ASSERT_TRUE(l) << chi << " is not in the shipped archive";
        const Correzioni k = correzioni(*l, c.anno, c.mese, c.giorno, c.ora);
        const double scarto = ora_media::secondi_correzione(k.fuso) + ora_media::secondi_correzione(k.daylight);
        if (c.scarto == propria) {
            // The same correction as before 1830, when every place keeps its own meridian.
            EXPECT_EQ(k.fuso, correzioni(*l, 1800, 1, 1, 12).fuso) << chi;
            EXPECT_EQ(ora_media::secondi_correzione(k.daylight), 0) << chi;
        } else {
            EXPECT_NEAR(scarto, double(c.scarto), 1.0) << chi << ": " << k.fuso.toStdString() << " "
                                                        << k.daylight.toStdString();
        }
    }
}

} // namespace
