// The airport archive's cells, filters and column widths, without a window.
#include "airports/aeroporto.h"

#include "archives/scrittore.h"
#include "common/codifica.h"
#include "common/record.h"

#include <gtest/gtest.h>

namespace {

QByteArray record_di(const archivi::Aeroporto& a)
{
    return archivi::componi_record(aeroporto_record::layout,
                                   {a.aircode, a.icao, a.airname, a.city, a.country, a.longitudine,
                                    a.latitudine, a.elevation, a.runaway, a.military});
}

const archivi::Aeroporto fiumicino{.aircode = "FCO",
                                   .icao = "LIRF",
                                   .airname = "Leonardo da Vinci-Fiumicino Airport",
                                   .city = "Rome",
                                   .country = "Italy",
                                   .longitudine = "-0121500",
                                   .latitudine = "+0414800",
                                   .elevation = "13 ft",
                                   .runaway = "12795 ft",
                                   .military = "N"};

struct CasoCoordinata {
    const char* campo;
    const char* cella;
};

class CellaCoordinata : public ::testing::TestWithParam<CasoCoordinata> {};

TEST_P(CellaCoordinata, ComeLaMostraLaGriglia)
{
    EXPECT_EQ(cella_coordinata(QString::fromUtf8(GetParam().campo)),
              QString::fromUtf8(GetParam().cella));
}

INSTANTIATE_TEST_SUITE_P(
    Esempi, CellaCoordinata,
    ::testing::Values(CasoCoordinata{"n/a", "n/a"}, CasoCoordinata{"+0123045", "12,3045"},
                      CasoCoordinata{"+0003000", ",3000"}, CasoCoordinata{"-0451530", "-45,1530"},
                      CasoCoordinata{"+0000000", ",0000"}, CasoCoordinata{"+1800000", "180,0000"},
                      CasoCoordinata{"-1800000", "-180,0000"}, CasoCoordinata{"-0003000", "-,3000"},
                      CasoCoordinata{"0415400", "41,5400"},
                      // Not "n/a" and no number: shown (and searched) as "n/a".
                      CasoCoordinata{"N/A", "n/a"}, CasoCoordinata{"", "n/a"},
                      CasoCoordinata{"12.5", "n/a"}, CasoCoordinata{"+01x3045", "n/a"}));

TEST(ValoreCoordinata, NumeroOppureNiente)
{
    EXPECT_EQ(valore_coordinata("-0451530"), -451530.0);
    EXPECT_EQ(valore_coordinata("+0050000"), 50000.0);
    EXPECT_FALSE(valore_coordinata("n/a"));
    EXPECT_FALSE(valore_coordinata("abc"));
    EXPECT_FALSE(valore_coordinata(""));
}

TEST(FileAeroporti, PerMembroDelGruppoDiOpzioni)
{
    EXPECT_EQ(file_aeroporti(0), "airlat.dat");
    EXPECT_EQ(file_aeroporti(1), "airlon.dat");
    EXPECT_EQ(file_aeroporti(2), "aircode.dat");
}

TEST(Intestazioni, NomiDeiCampiInMaiuscolo)
{
    const CelleAeroporto attese{"AIRCODE",     "ICAO",       "AIRNAME",   "CITY",    "COUNTRY",
                                "LONGITUDINE", "LATITUDINE", "ELEVATION", "RUNAWAY", "MILITARY"};
    EXPECT_EQ(intestazioni_aeroporti(), attese);
}

TEST(LarghezzeColonne, GrigliaDiProgetto)
{
    const std::array<int, 10> attese{404, 404, 1615, 1615, 808, 808, 808, 808, 404, 404};
    EXPECT_EQ(larghezze_aeroporti(8175), attese);
}

TEST(LarghezzeColonne, MetaAlPari)
{
    // (W - 100) * w / 20 exactly halfway: 1.5 -> 2, 2.5 -> 2, 0.5 -> 0, 7.5 -> 8.
    EXPECT_EQ(larghezze_aeroporti(130)[0], 2);
    EXPECT_EQ(larghezze_aeroporti(150)[0], 2);
    EXPECT_EQ(larghezze_aeroporti(105)[4], 0);
    EXPECT_EQ(larghezze_aeroporti(175)[4], 8);
    EXPECT_EQ(larghezze_aeroporti(125)[2], 5);  // 25 * 4 / 20 = 5, no rounding
}

TEST(CelleAeroporto, DieciCelleInOrdineDeiCampi)
{
    const CelleAeroporto c = celle_aeroporto(record_di(fiumicino));
    const CelleAeroporto attese{"FCO",      "LIRF",    "Leonardo da Vinci-Fiumicino Airport",
                                "Rome",     "Italy",   "-12,1500",
                                "41,4800",  "13 ft",   "12795 ft",
                                "N"};
    EXPECT_EQ(c, attese);
}

TEST(CelleAeroporto, CoordinateMancantiRestanoNA)
{
    archivi::Aeroporto a = fiumicino;
    a.longitudine = "n/a";
    a.latitudine = "boh";
    const CelleAeroporto c = celle_aeroporto(record_di(a));
    EXPECT_EQ(c[5], "n/a");
    EXPECT_EQ(c[6], "n/a");
}

struct CasoNome {
    const char* codice;
    const char* nome;
    bool trovato;
};

class FiltroNome : public ::testing::TestWithParam<CasoNome> {};

TEST_P(FiltroNome, Fiumicino)
{
    const CasoNome& p = GetParam();
    EXPECT_EQ(filtro_nome(record_di(fiumicino), QString::fromUtf8(p.codice),
                          QString::fromUtf8(p.nome)),
              p.trovato)
        << "codice '" << p.codice << "' nome '" << p.nome << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Criteri, FiltroNome,
    ::testing::Values(
        CasoNome{"", "", true},                  // both empty: every record
        CasoNome{"   ", "  ", true},             // spaces alone are empty
        CasoNome{"FCO", "", true}, CasoNome{"fco", "", true}, CasoNome{"  fCo ", "", true},
        CasoNome{"LIRF", "", false},             // the icao is never searched
        CasoNome{"FC", "", false},               // a prefix is not the code
        CasoNome{"FCOX", "", false},             // longer than the code
        CasoNome{"F CO", "", false},             // inner spaces count
        CasoNome{"", "leonardo", true},          // at the start
        CasoNome{"", "VINCI-FIUMI", true},       // in the middle
        CasoNome{"", "airport", true},           // at the end
        CasoNome{"", " fiumicino ", true},       // surrounding spaces dropped
        CasoNome{"", "DAVINCI", false},          // inner spaces count
        CasoNome{"", "Ciampino", false},
        CasoNome{"FCO", "fiumicino", true},      // both criteria: AND
        CasoNome{"FCO", "ciampino", false}, CasoNome{"CIA", "fiumicino", false}));

TEST(FiltroNome, AccentsAndTypographicMarksAreFolded)
{
    archivi::Aeroporto a = fiumicino;
    a.airname = QString::fromUtf8("Bâle–Mulhouse Saint‑Louis");
    a.aircode = QString::fromUtf8("ÅB");
    const QByteArray r = record_di(a);
    for (const char* nome : {"BÂLE", "bâle", "BALE", "bale-mulhouse", "BÁLE"})
        EXPECT_TRUE(filtro_nome(r, "", QString::fromUtf8(nome))) << nome;
    EXPECT_FALSE(filtro_nome(r, "", "BOLE"));
    EXPECT_TRUE(filtro_nome(r, "ab", ""));
    archivi::Aeroporto d = fiumicino;
    d.airname = QString::fromUtf8("Chek Lap Kok – D’Urville");
    EXPECT_TRUE(filtro_nome(record_di(d), "", "d'urville"));
    EXPECT_TRUE(filtro_nome(record_di(d), "", "KOK - D"));
}

// A code typed as a lone combining mark folds to nothing, yet it was typed:
// it finds no airport with a code, instead of listing every airport.
TEST(FiltroNome, UnCodiceDiSoliSegniNonDiventaVuoto)
{
    const QString segno = QString(QChar(0x06E1));
    EXPECT_FALSE(filtro_nome(record_di(fiumicino), segno, ""));
    EXPECT_FALSE(filtro_nome(record_di(fiumicino), QString(QChar(0x0301)) + " ", ""));
    archivi::Aeroporto senza_codice = fiumicino;
    senza_codice.aircode.clear();
    EXPECT_TRUE(filtro_nome(record_di(senza_codice), "", ""));
}

FinestraPosizione rettangolo(double lon_min, double lon_max, double lat_min, double lat_max)
{
    FinestraPosizione f;
    f.v_lon_min = lon_min;
    f.v_lon_max = lon_max;
    f.v_lat_min = lat_min;
    f.v_lat_max = lat_max;
    return f;
}

// The filter works on the stored bytes; it must answer as decoding the field
// and folding the texts would, for every character of the code page.
TEST(FiltroNome, ComeIlTestoDecodificatoPiegato)
{
    int confronti = 0;
    for (int b = 32; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString c = codifica::da_cp1252(QByteArrayView(&byte, 1));
        if (!codifica::rappresentabile(c))
            continue;
        for (const QString& nome : {"Ai" + c + "rport", c + "x", " " + c + c, c}) {
            archivi::Aeroporto a = fiumicino;
            a.airname = nome;
            a.aircode = c + "b";
            const QByteArray r = record_di(a);
            const QString nel_file = decodifica_campo(aeroporto_record::airname.di(r));
            const QString codice_nel_file = decodifica_campo(aeroporto_record::aircode.di(r));
            for (const QString& criterio : {c, c.toUpper(), c.toLower(), "I" + c, nome.toLower()}) {
                const bool atteso_nome = codifica::senza_spazi(criterio).isEmpty()
                    || codifica::piega(nel_file).contains(codifica::piega(codifica::senza_spazi(criterio)));
                EXPECT_EQ(filtro_nome(r, "", criterio), atteso_nome)
                    << "byte " << b << " criterio " << criterio.toStdString();
                const QString codice = criterio + "B";
                const bool atteso_codice =
                    codifica::piega(codice_nel_file) == codifica::piega(codifica::senza_spazi(codice));
                EXPECT_EQ(filtro_nome(r, codice, ""), atteso_codice)
                    << "byte " << b << " codice " << codice.toStdString();
                ++confronti;
            }
        }
    }
    EXPECT_GT(confronti, 4000);
}

TEST(ValoreCoordinataCampo, ComeIlTestoDecodificato)
{
    const char* campi[] = {"+0050000", "-0050000", "0050000", "-0000000", "+", "-", "", "n/a", "N/A",
                           "12,5", "-,5", "+ 12", "1 2", "--12", "+-12", "99999999", "abc", "+00x0000",
                           "1234567890123456789"};
    for (const char* t : campi) {
        const QByteArray campo = codifica::chiave_campo(QString::fromLatin1(t), 8);
        EXPECT_EQ(valore_coordinata_campo(campo), valore_coordinata(decodifica_campo(QByteArrayView(campo)))) << t;
        const QByteArray largo = codifica::chiave_campo(QString::fromLatin1(t), 30);
        EXPECT_EQ(valore_coordinata_campo(largo), valore_coordinata(decodifica_campo(QByteArrayView(largo)))) << t;
    }
}

TEST(FiltroPosizione, BordiInclusi)
{
    const FinestraPosizione r = rettangolo(-50000, 50000, -50000, 50000);
    struct Caso {
        const char* lon;
        const char* lat;
        bool dentro;
    };
    const Caso casi[] = {
        {"+0050000", "+0000000", true},  {"-0050000", "+0000000", true},
        {"+0000000", "+0050000", true},  {"+0000000", "-0050000", true},
        {"-0050000", "+0050000", true},  {"+0050001", "+0000000", false},
        {"+0000000", "+0050001", false}, {"-0050001", "+0000000", false},
        {"n/a", "+0000000", false},      {"+0000000", "n/a", false},
        {"xyz", "+0000000", false},      {"+0000000", "", false},
    };
    for (const Caso& c : casi) {
        archivi::Aeroporto a = fiumicino;
        a.longitudine = c.lon;
        a.latitudine = c.lat;
        EXPECT_EQ(filtro_posizione(record_di(a), r), c.dentro) << c.lon << " " << c.lat;
    }
}

TEST(FiltroPosizione, LongitudineControLongitudine)
{
    // The longitude is tested only against the longitude bounds.
    const FinestraPosizione r = rettangolo(1730000, 1830000, -50000, 50000);
    archivi::Aeroporto a = fiumicino;
    a.longitudine = "-1790000";
    a.latitudine = "+0000000";
    EXPECT_FALSE(filtro_posizione(record_di(a), r));
    a.longitudine = "+1790000";
    EXPECT_TRUE(filtro_posizione(record_di(a), r));
    a.latitudine = "+1790000";
    EXPECT_FALSE(filtro_posizione(record_di(a), r));
}

} // namespace
