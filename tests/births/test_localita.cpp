// The locality archive without a window: the range lookup in the index, the
// working values and the name test of the search by name, the coordinate
// test, the cells of a listed locality and the reading of one record.
#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "localita_prova.h"

#include <gtest/gtest.h>

namespace {

QByteArray paese(const char* codice) { return chiave_nazione(QString::fromLatin1(codice)); }
QByteArray iniziali(const QString& luogo) { return valori_ricerca_nome(luogo, "IT").chiave_iniziali; }

// Records of citta.dat whose plain name is `nome`.
qint64 record_di(const std::vector<QString>& nomi, const QString& nome)
{
    for (size_t i = 1; i < nomi.size(); ++i)
        if (nomi[i] == nome)
            return qint64(i);
    return 0;
}

class IntervalloIndice : public ::testing::Test {
protected:
    void SetUp() override
    {
        dati.scrivi_citta(localita_prova());
        nomi = nomi_in_archivio(dati.percorso("citta.dat"));
    }
    CartellaDati dati;
    std::vector<QString> nomi;
};

TEST_F(IntervalloIndice, GroupRunsFromItsFirstRecordToTheRecordBeforeTheNextEntry)
{
    const Intervallo r = cerca_intervallo({paese("IT"), iniziali("Ro")});
    ASSERT_FALSE(r.vuoto());
    EXPECT_EQ(r.inizio, record_di(nomi, "Rocca di Papa"));
    EXPECT_EQ(r.fine, record_di(nomi, "Rovigo"));
    EXPECT_EQ(r.fine - r.inizio + 1, 4);
}

TEST_F(IntervalloIndice, GroupOfOneRecordGivesStartEqualToEnd)
{
    const Intervallo r = cerca_intervallo({paese("IT"), iniziali("Milano")});
    EXPECT_EQ(r.inizio, record_di(nomi, "Milano"));
    EXPECT_EQ(r.fine, r.inizio);
}

TEST_F(IntervalloIndice, LastGroupAndLastCountryRunToTheLastRecord)
{
    const qint64 ultimo = qint64(nomi.size()) - 1;
    ASSERT_EQ(nomi[ultimo], "Hwange");
    const Intervallo gruppo = cerca_intervallo({paese("ZW"), iniziali("Hwange")});
    EXPECT_EQ(gruppo, (Intervallo{ultimo, ultimo}));
    const Intervallo nazione = cerca_intervallo({paese("ZW"), std::nullopt});
    EXPECT_EQ(nazione, (Intervallo{record_di(nomi, "Harare"), ultimo}));
}

TEST_F(IntervalloIndice, CountryRangeCoversEveryGroupOfTheCountry)
{
    const Intervallo r = cerca_intervallo({paese("IT"), std::nullopt});
    for (size_t i = 1; i < nomi.size(); ++i) {
        const bool italiano = i >= size_t(r.inizio) && i <= size_t(r.fine);
        const bool atteso = nomi[i] == "Roma" || nomi[i] == "Milano" || nomi[i] == "--Uno" ||
                            nomi[i].startsWith("Santa Maria") || nomi[i] == "L'Aquila" ||
                            nomi[i] == "Cittadella" || nomi[i] == "Rho";
        if (atteso)
            EXPECT_TRUE(italiano) << nomi[i].toStdString();
        if (nomi[i] == "Rouen" || nomi[i] == "Accra" || nomi[i] == "Centro")
            EXPECT_FALSE(italiano) << nomi[i].toStdString();
    }
}

TEST_F(IntervalloIndice, AbsentCountryOrInitialsOrEmptyCountryTextGiveNoRange)
{
    EXPECT_TRUE(cerca_intervallo({paese("XX"), std::nullopt}).vuoto());
    EXPECT_TRUE(cerca_intervallo({paese("IT"), iniziali("Zz")}).vuoto());
    EXPECT_TRUE(cerca_intervallo({chiave_nazione(""), std::nullopt}).vuoto());
    EXPECT_TRUE(cerca_intervallo({chiave_nazione("I"), std::nullopt}).vuoto());
}

TEST(IntervalloIndiceFile, MissingIndexOrArchiveGiveNoRange)
{
    CartellaDati dati;
    EXPECT_TRUE(cerca_intervallo({paese("IT"), std::nullopt}).vuoto());
    archivi::scrivi_indice(dati.percorso("citta.idx"), {{"IT", "RO", "1"}});
    // An index without its archive: nothing can be read.
    EXPECT_TRUE(cerca_intervallo({paese("IT"), std::nullopt}).vuoto());
}

// Hand-laid indexes over an archive of ten records.
struct CasoIndice {
    const char* nome;
    std::vector<archivi::VoceIndice> voci;
    Intervallo atteso;
};

class IndiceStrano : public ::testing::TestWithParam<CasoIndice> {};

TEST_P(IndiceStrano, ReadsNothingBeyondTheArchiveAndNeverAGuessedRange)
{
    CartellaDati dati;
    std::vector<archivi::Localita> dieci;
    for (int i = 1; i <= 10; ++i)
        dieci.push_back({.nazione = "IT", .fullname = QStringLiteral("Ro%1").arg(i)});
    archivi::scrivi_localita(dati.percorso("citta.dat"), dieci);
    archivi::scrivi_indice(dati.percorso("citta.idx"), GetParam().voci);
    EXPECT_EQ(cerca_intervallo({paese("IT"), iniziali("Ro")}), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, IndiceStrano,
    ::testing::Values(
        CasoIndice{"Normale", {{"IT", "RO", "3"}, {"IT", "SA", "7"}}, {3, 6}},
        CasoIndice{"SpaziIntorno", {{"IT", "RO", " 3 "}, {"IT", "SA", "7"}}, {3, 6}},
        CasoIndice{"RipetutaInMezzo", {{"IT", "RO", "3"}, {"IT", "RO", "5"}, {"FR", "RO", "8"}}, {3, 7}},
        CasoIndice{"PrimoNonNumero", {{"IT", "RO", "x3"}, {"IT", "SA", "7"}}, {}},
        CasoIndice{"PrimoNonNumeroPoiRipetuta", {{"IT", "RO", "abc"}, {"IT", "RO", "4"}, {"IT", "SA", "7"}}, {4, 6}},
        CasoIndice{"FineNonNumero", {{"IT", "RO", "3"}, {"IT", "SA", "?"}}, {}},
        CasoIndice{"FineOltreArchivio", {{"IT", "RO", "3"}, {"IT", "SA", "500"}}, {3, 10}},
        CasoIndice{"InizioOltreArchivio", {{"IT", "RO", "50"}, {"IT", "SA", "60"}}, {}},
        CasoIndice{"UltimoGruppoOltreArchivio", {{"IT", "RO", "11"}}, {}},
        CasoIndice{"ZeroNonEUnInizio", {{"IT", "RO", "0"}, {"IT", "SA", "7"}}, {}},
        CasoIndice{"FinePrimaDellInizio", {{"IT", "RO", "6"}, {"IT", "SA", "2"}}, {}},
        CasoIndice{"UltimoGruppo", {{"IT", "AA", "1"}, {"IT", "RO", "9"}}, {9, 10}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NumeroPrimoRecord, DecodedDigitsOnly)
{
    auto campo = [](const char* t) { return codifica::chiave_campo(QString::fromLatin1(t), 7); };
    EXPECT_EQ(numero_primo_record(campo("1200")), 1200);
    EXPECT_EQ(numero_primo_record(campo("  1200")), 1200);
    EXPECT_EQ(numero_primo_record(campo("0000012")), 12);
    EXPECT_EQ(numero_primo_record(campo("")), std::nullopt);
    EXPECT_EQ(numero_primo_record(campo("12a")), std::nullopt);
    EXPECT_EQ(numero_primo_record(campo("-3")), std::nullopt);
}

// ---- Working values of the search by name --------------------------------

struct CasoNome {
    const char* digitato;
    const char* n;
    int L;
    const char* iniziali;  // plain, two characters
};

class ValoriNome : public ::testing::TestWithParam<CasoNome> {};

TEST_P(ValoriNome, NameLengthKeyAndInitials)
{
    const CasoNome& c = GetParam();
    const ValoriRicercaNome v = valori_ricerca_nome(QString::fromUtf8(c.digitato), "IT-ITALIA");
    EXPECT_EQ(v.n, QString::fromUtf8(c.n));
    EXPECT_EQ(v.L, c.L);
    EXPECT_EQ(v.chiave_ricerca, codifica::chiave_campo(QString::fromUtf8(c.n), 50));
    EXPECT_EQ(v.chiave_iniziali, codifica::chiave_campo(QString::fromUtf8(c.iniziali), 2));
    EXPECT_EQ(v.chiave_nazione, codifica::chiave_campo("IT", 2));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ValoriNome,
    ::testing::Values(CasoNome{"Ro", "RO", 2, "RO"}, CasoNome{"Roma (RM)", "ROMA", 4, "RO"},
                      CasoNome{"l'aquila", "LAQUILA", 7, "LA"},
                      CasoNome{"L Aquila", "LAQUILA", 7, "LA"}, CasoNome{"LAquila", "LAQUILA", 7, "LA"},
                      CasoNome{"San Marino", "SANMARINO", 9, "SA"},
                      CasoNome{"Città", "CITTA", 5, "CI"}, CasoNome{"città", "CITTA", 5, "CI"},
                      CasoNome{"Forlì", "FORLI", 5, "FO"}, CasoNome{"Ürümqi", "URUMQI", 6, "UR"},
                      CasoNome{"D’Aguilar", "DAGUILAR", 8, "DA"}, CasoNome{"Øster", "OSTER", 5, "OS"},
                      CasoNome{"--", "", 0, "  "},
                      CasoNome{"--(RM)", "", 0, "RM"}, CasoNome{" Roma", "ROMA", 4, "RO"},
                      CasoNome{"(Roma)", "", 0, "RO"}));

// The writer groups and keys each stored name, the search folds what is
// typed: both with the same routine, so a name typed with or without its
// accents and typographic marks finds the stored one.
TEST(ValoriNome, WriterAndSearchAgreeOnInitialsAndKey)
{
    CartellaDati dati;
    const std::vector<archivi::Localita> luoghi = {
        {.nazione = "CH", .fullname = "Zürich", .adm = "ZH", .idtz = "0A1",
         .latitudine = "+0472200", .longitudine = "-0083300"},
        {.nazione = "CH", .fullname = "Zug", .adm = "ZG", .idtz = "0A1",
         .latitudine = "+0471000", .longitudine = "-0083100"},
        {.nazione = "AU", .fullname = "D’Aguilar", .adm = "04", .idtz = "0A1",
         .latitudine = "-0272800", .longitudine = "-1525800"},
        {.nazione = "DK", .fullname = "Ærøskøbing", .adm = "21", .idtz = "0A1",
         .latitudine = "+0545300", .longitudine = "-0102500"},
        {.nazione = "IT", .fullname = "Forlì", .adm = "FC", .idtz = "0A1",
         .latitudine = "+0441300", .longitudine = "-0120300"},
        {.nazione = "IT", .fullname = "Forlimpopoli", .adm = "FC", .idtz = "0A1",
         .latitudine = "+0441100", .longitudine = "-0120800"},
    };
    dati.scrivi_citta(luoghi);
    const std::vector<QString> nomi = nomi_in_archivio(dati.percorso("citta.dat"));
    FileRecordFissi dat(dati.percorso("citta.dat"), 128);

    struct Caso { const char* paese; const char* digitato; std::vector<QString> trovati; };
    const Caso casi[] = {
        {"CH", "Zurich", {"Zürich"}}, {"CH", "Zürich", {"Zürich"}}, {"CH", "ZÜ", {"Zug", "Zürich"}},
        {"CH", "zu", {"Zug", "Zürich"}}, {"AU", "D'Aguilar", {"D'Aguilar"}},
        {"AU", "D’Ag", {"D'Aguilar"}}, {"DK", "Aeroskobing", {"Ærøskøbing"}},
        {"DK", "Ærø", {"Ærøskøbing"}}, {"IT", "Forli", {"Forlì", "Forlimpopoli"}},
        {"IT", "Forlì", {"Forlì", "Forlimpopoli"}}, {"IT", "forlim", {"Forlimpopoli"}}, {"CH", "Zx", {}},
    };
    for (const Caso& c : casi) {
        const ValoriRicercaNome v = valori_ricerca_nome(QString::fromUtf8(c.digitato), c.paese);
        const Intervallo r = cerca_intervallo({v.chiave_nazione, v.chiave_iniziali});
        std::vector<QString> trovati;
        QByteArray rec;
        for (qint64 i = r.inizio; !r.vuoto() && i <= r.fine; ++i)
            if (dat.leggi(i, rec) && nome_inizia_con(rec, v))
                trovati.push_back(nomi[size_t(i)]);
        EXPECT_EQ(trovati, c.trovati) << c.paese << " " << c.digitato;
    }
}

TEST(ValoriNome, FiftyCharactersCompareTheWholeKey)
{
    const QString lungo = QString(50, u'A');
    const ValoriRicercaNome v = valori_ricerca_nome(lungo, "IT");
    EXPECT_EQ(v.L, 50);
    QByteArray record(128, char(codifica::K - ' '));
    record.replace(28, 50, codifica::chiave_campo(lungo, 50));
    EXPECT_TRUE(nome_inizia_con(record, v));
    record[28] = char(codifica::K - 'B');  // the last plain character
    EXPECT_FALSE(nome_inizia_con(record, v));
    // A typed name longer than the field is compared on the field's width.
    const ValoriRicercaNome oltre = valori_ricerca_nome(QString(60, u'A'), "IT");
    EXPECT_EQ(oltre.L, 50);
}

TEST(NomeIniziaCon, PrefixOfTheSearchFormAndEveryRecordForLengthZero)
{
    auto record = [](const QString& chiave) {
        return archivi::componi_record(localita_record::layout,
                                       {"", "", "", "IT", "RM", chiave, "Nome"});
    };
    const ValoriRicercaNome roma = valori_ricerca_nome("Roma", "IT");
    EXPECT_TRUE(nome_inizia_con(record("ROMA"), roma));
    EXPECT_TRUE(nome_inizia_con(record("ROMAGNANOSESIA"), roma));
    EXPECT_FALSE(nome_inizia_con(record("ROM"), roma));
    EXPECT_FALSE(nome_inizia_con(record("ROVIGO"), roma));
    EXPECT_FALSE(nome_inizia_con(record("XROMA"), roma));
    const ValoriRicercaNome vuoto = valori_ricerca_nome("--", "IT");
    EXPECT_TRUE(nome_inizia_con(record("QUALSIASI"), vuoto));
    EXPECT_TRUE(nome_inizia_con(record(""), vuoto));
}

// ---- Coordinates and cells ---------------------------------------------------

TEST(ValoreCoordinata, StoredTextReadAsAWholeNumber)
{
    auto campo = [](const char* t) { return codifica::chiave_campo(QString::fromLatin1(t), 8); };
    EXPECT_EQ(valore_coordinata(campo("+0123456")), 123456);
    EXPECT_EQ(valore_coordinata(campo("-0451530")), -451530);
    EXPECT_EQ(valore_coordinata(campo("-1800000")), -1800000);
    EXPECT_EQ(valore_coordinata(campo("0000000")), 0);
    EXPECT_EQ(valore_coordinata(campo(" +000300")), 300);
    EXPECT_EQ(valore_coordinata(campo("")), std::nullopt);
    EXPECT_EQ(valore_coordinata(campo("n/a")), std::nullopt);
    EXPECT_EQ(valore_coordinata(campo("+")), std::nullopt);
    EXPECT_EQ(valore_coordinata(campo("+01.3456")), std::nullopt);
}

TEST(LocalitaNelRettangolo, BothCoordinatesInsideBoundsIncluded)
{
    FinestraPosizione f;
    f.v_lon_min = 120400;
    f.v_lon_max = 130400;
    f.v_lat_min = 443700;
    f.v_lat_max = 453700;
    auto record = [](const char* lat, const char* lon) {
        return archivi::componi_record(localita_record::layout, {"0A1", lat, lon, "XP", "C1", "X", "X"});
    };
    EXPECT_TRUE(localita_nel_rettangolo(record("+0450700", "+0123456"), f));
    EXPECT_TRUE(localita_nel_rettangolo(record("+0453700", "+0120400"), f));
    EXPECT_TRUE(localita_nel_rettangolo(record("+0443700", "+0130400"), f));
    EXPECT_FALSE(localita_nel_rettangolo(record("+0453701", "+0123456"), f));
    EXPECT_FALSE(localita_nel_rettangolo(record("+0450700", "+0120359"), f));
    EXPECT_FALSE(localita_nel_rettangolo(record("+0450700", "-0123456"), f));
    // A coordinate that is no number keeps the record out.
    EXPECT_FALSE(localita_nel_rettangolo(record("", "+0123456"), f));
    EXPECT_FALSE(localita_nel_rettangolo(record("+0450700", "n/a"), f));
    EXPECT_FALSE(localita_nel_rettangolo(QByteArray(20, 'x'), f));
}

TEST(CoordinataMostrata, PointAfterTheFourthCharacter)
{
    EXPECT_EQ(coordinata_mostrata("+0123456"), "+012.3456");
    EXPECT_EQ(coordinata_mostrata("-0451530"), "-045.1530");
    EXPECT_EQ(coordinata_mostrata("-0000100"), "-000.0100");
}

TEST(CelleLocalita, RecordNumberDecodedFieldsAndShownCoordinates)
{
    const QByteArray r = archivi::componi_record(
        localita_record::layout,
        {"0A1xx", "+0415400", "-0122900", "IT", "RM", "ROMA", "Roma"});
    const CelleLocalita c = celle_localita(1234, r);
    EXPECT_EQ(c.indice, "1234");
    EXPECT_EQ(c.fullname, "Roma");
    EXPECT_EQ(c.adm, "RM");
    EXPECT_EQ(c.longitudine, "-012.2900");
    EXPECT_EQ(c.latitudine, "+041.5400");
}

TEST(LeggiLocalita, OneRecordOrNothingForANumberThatIsNoRecord)
{
    CartellaDati dati;
    archivi::scrivi_localita(dati.percorso("citta.dat"),
                             {{.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1x",
                               .latitudine = "+0415400", .longitudine = "-0451530"},
                              {.nazione = "IT", .fullname = "Rovigo", .adm = "RO", .idtz = "0A2",
                               .latitudine = "+0450400", .longitudine = "-0114700"}});
    const auto d = leggi_localita(1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->fullname, "Roma");
    EXPECT_EQ(d->longitudine, "-045.1530");
    EXPECT_EQ(d->latitudine, "+041.5400");
    EXPECT_EQ(d->idtz, "0A1x");
    EXPECT_EQ(leggi_localita(2)->fullname, "Rovigo");
    EXPECT_FALSE(leggi_localita(0));
    EXPECT_FALSE(leggi_localita(3));
    EXPECT_FALSE(leggi_localita(-1));
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
}

TEST(NumeroRecord, WholeNumbersOnly)
{
    EXPECT_EQ(numero_record("12"), 12);
    EXPECT_EQ(numero_record(" 12 "), 12);
    EXPECT_EQ(numero_record("Indice"), std::nullopt);
    EXPECT_EQ(numero_record(""), std::nullopt);
    EXPECT_EQ(numero_record("1,5"), std::nullopt);
    EXPECT_EQ(numero_record("99999999999999999999"), std::nullopt);
}

} // namespace
