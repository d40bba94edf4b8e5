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
        // Cagliari took Rome time in 1886; the rest of Sardinia kept
        // Cagliari time until 1893.
        {"IT", {"Cagliari"}, 1890, 6, 15, 12, 49 * 60 + 56},
        {"IT", {"Sassari"}, 1890, 6, 15, 12, 36 * 60 + 32},
        // The lands Austrian until 1918, communes of Belluno and Udine
        // among them: their own mean time, then Vienna's CET from 1 April
        // 1893, seven months before Italy's.
        {"IT", {"Trieste"}, 1880, 6, 15, 12, propria},
        {"IT", {"Cortina d'Ampezzo"}, 1880, 6, 15, 12, propria},
        {"IT", {"Tarvisio"}, 1880, 6, 15, 12, propria},
        {"IT", {"Cervignano del Friuli"}, 1880, 6, 15, 12, propria},
        {"IT", {"Trento"}, 1893, 6, 15, 12, 3600},
        {"IT", {"Bolzano"}, 1893, 6, 15, 12, 3600},
        {"IT", {"Trieste"}, 1893, 6, 15, 12, 3600},
        {"IT", {"Gorizia"}, 1893, 6, 15, 12, 3600},
        {"IT", {"Cortina d'Ampezzo"}, 1893, 6, 15, 12, 3600},
        {"IT", {"Udine"}, 1893, 6, 15, 12, 49 * 60 + 56},
        {"IT", {"Belluno"}, 1880, 6, 15, 12, 49 * 60 + 56},
        // Ireland on Dublin mean time from the 1880 Act to 1916, the North
        // included; before it Belfast kept its own.
        {"GB", {"Belfast"}, 1875, 6, 15, 12, propria},
        {"GB", {"Belfast"}, 1890, 6, 15, 12, -(25 * 60 + 21)},
        {"GB", {"Derry"}, 1900, 6, 15, 12, -(25 * 60 + 21)},
        {"GB", {"Belfast"}, 1920, 6, 15, 12, 3600},
        {"GB", {"London"}, 1890, 6, 15, 12, 0},
        // Switzerland on Bern time, Geneva on its own until 1894.
        {"CH", {"Genève", "Geneva"}, 1880, 6, 15, 12, propria},
        {"CH", {"Bern"}, 1880, 6, 15, 12, 29 * 60 + 46},
        {"CH", {"Zürich", "Zurich"}, 1880, 6, 15, 12, 29 * 60 + 46},
        {"CH", {"Zürich", "Zurich"}, 1850, 6, 15, 12, propria},
        // No common clock in Russia or India before standard time.
        {"RU", {"Kazan"}, 1900, 6, 15, 12, propria},
        {"IN", {"Mumbai"}, 1900, 6, 15, 12, propria},
        // After 1906 Calcutta and Bombay kept their own times, Calcutta's to
        // 1948, Bombay's to 1955; the rest of India took +5:30.
        {"IN", {"Kolkata"}, 1920, 6, 15, 12, 5 * 3600 + 53 * 60 + 20},
        {"IN", {"Howrah"}, 1920, 6, 15, 12, 5 * 3600 + 53 * 60 + 20},
        {"IN", {"Mumbai"}, 1920, 6, 15, 12, 4 * 3600 + 51 * 60},
        {"IN", {"Mumbai"}, 1950, 6, 15, 12, 4 * 3600 + 51 * 60},
        {"IN", {"Kolkata"}, 1950, 6, 15, 12, 5 * 3600 + 30 * 60},
        {"IN", {"Mumbai"}, 1960, 6, 15, 12, 5 * 3600 + 30 * 60},
        {"IN", {"Delhi"}, 1920, 6, 15, 12, 5 * 3600 + 30 * 60},
        {"BD", {"Dhaka"}, 1920, 6, 15, 12, 5 * 3600 + 53 * 60 + 20},
        // A capital's clock as the zone data give it: Paris time in Tunisia,
        // Istanbul time in Bulgaria, Lisbon time in São Tomé.
        {"TN", {"Tunis"}, 1900, 6, 15, 12, 9 * 60 + 21},
        {"BG", {"Sofia"}, 1890, 6, 15, 12, 3600 + 56 * 60 + 56},
        {"ST", {"São Tomé"}, 1900, 6, 15, 12, -(36 * 60 + 45)},
        // Prussian and Austrian Poland on CET from April 1893, Russian
        // Poland on local mean time until 1915; Hungary's CET from 1890.
        {"PL", {"Poznan", "Poznań"}, 1900, 6, 15, 12, 3600},
        {"PL", {"Kraków"}, 1900, 6, 15, 12, 3600},
        {"PL", {"Kraków"}, 1890, 6, 15, 12, propria},
        {"PL", {"Warsaw"}, 1900, 6, 15, 12, propria},
        {"SK", {"Bratislava"}, 1891, 6, 15, 12, 3600},
        {"LT", {"Klaipeda", "Klaipėda"}, 1910, 6, 15, 12, 3600},
        {"LT", {"Kaunas"}, 1910, 6, 15, 12, propria},
        // The Austrian and Hungarian lands now in Ukraine and Romania: CET
        // from 1893 (1890 in Hungary); Lviv on Poland's CET between the
        // wars, Chernivtsi on Romania's EET, where Kyiv kept Soviet time.
        {"UA", {"Lviv"}, 1900, 6, 15, 12, 3600},
        {"UA", {"Lviv"}, 1935, 6, 15, 12, 3600},
        {"UA", {"Uzhhorod"}, 1935, 6, 15, 12, 3600},
        {"UA", {"Chernivtsi"}, 1935, 6, 15, 12, 2 * 3600},
        {"UA", {"Kyiv"}, 1935, 6, 15, 12, 3 * 3600},
        {"RO", {"Cluj-Napoca"}, 1900, 6, 15, 12, 3600},
        {"RO", {"Bucharest"}, 1900, 6, 15, 12, propria},
        // Java and Sumatra on +7:20 from 1924.
        {"ID", {"Medan"}, 1926, 6, 15, 12, 7 * 3600 + 20 * 60},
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
