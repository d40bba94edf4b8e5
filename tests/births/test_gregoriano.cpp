#include "births/gregoriano.h"

#include "tests/births/stampa.h"

#include <gtest/gtest.h>

namespace {

// A region question answered by the test, remembering what it was asked.
struct Dialogo {
    qint16 risposta = 0;
    int volte = 0;
    std::array<QString, 5> didascalie;
    ChiediZona chiedi()
    {
        return [this](const std::array<QString, 5>& d) {
            ++volte;
            didascalie = d;
            return risposta;
        };
    }
};

struct Caso {
    const char* nazione;
    const char* data;
    const char* atteso;     // the returned key
    const char* indicatore; // "Sì", "NO", "--"
};

void verifica(const Caso& c, Dialogo& dialogo, int dialoghi_attesi)
{
    QString nazione = QString::fromUtf8(c.nazione);
    const int prima = dialogo.volte;
    const EsitoGregoriano r = gregoriano(1, nazione, c.data, dialogo.chiedi());
    const std::string caso = std::string(c.nazione) + " " + c.data;
    EXPECT_EQ(r.data, QString::fromLatin1(c.atteso)) << caso;
    ASSERT_TRUE(r.indicatore.has_value()) << caso;
    EXPECT_EQ(*r.indicatore, QString::fromUtf8(c.indicatore)) << caso;
    EXPECT_EQ(dialogo.volte - prima, dialoghi_attesi) << caso;
}

void verifica_senza_dialogo(std::initializer_list<Caso> casi)
{
    Dialogo dialogo;
    for (const Caso& c : casi)
        verifica(c, dialogo, 0);
}

TEST(Gregoriano, ThresholdsOfCountries)
{
    verifica_senza_dialogo({
        {"IT-ITALIA (ITALY)", "15821015", " 15821025", "Sì"},
        {"IT-ITALIA (ITALY)", "15821016", "15821016", "NO"},
        // After Italy's threshold, whatever the day arithmetic would give.
        {"IT-ITALIA (ITALY)", "15821031", "15821031", "NO"},
        {"IT-ITALIA (ITALY)", "15821225", "15821225", "NO"},
        {"IT-ITALIA (ITALY)", "19501231", "19501231", "NO"},
        {"FR-FRANCIA (FRANCE)", "15821031", " 15821110", "Sì"},
        {"FR-FRANCIA (FRANCE)", "15821220", " 15821230", "Sì"},
        {"FR-FRANCIA (FRANCE)", "15821221", "15821221", "NO"},
        {"LU-LUXEMBOURG", "15821225", " 1583 1 4", "Sì"},
        {"LU-LUXEMBOURG", "15821226", "15821226", "NO"},
        {"US-SAMOA", "17000101", " 1700 111", "Sì"},
        {"US-NORTHERN MARIANA ISLANDS", "17520914", " 1752 925", "Sì"},
        {"US-NORTHERN MARIANA ISLANDS", "17520915", "17520915", "NO"},
        {"GB-UNITED KINGDOM", "17520902", " 1752 913", "Sì"},
        {"GB-MAN, ISLE OF", "17520915", "17520915", "NO"},
        {"GB-JERSEY", "17000101", " 1700 111", "Sì"},
        {"RU-RUSSIA", "19180201", " 1918 214", "Sì"},
        {"RU-RUSSIA", "19180215", "19180215", "NO"},
        {"JP-GIAPPONE (JAPAN)", "18721231", " 1873 112", "Sì"},
        {"NO-NORVEGIA (NORWAY)", "17000301", " 1700 312", "Sì"},
        {"YU-SERBIA", "19500101", "19500101", "NO"},
        {"YU-YUGOSLAVIA", "19180214", " 1918 227", "Sì"},
        {"CN-CINA (CHINA)", "19120101", " 1912 114", "Sì"},
        {"CN-CINA (CHINA)", "19120102", "19120102", "NO"},
        {"CN-CINA (CHINA) REPUBBLICA POPOLARE", "19500101", "19500101", "NO"},
        {"VA-CITTA' DEL VATICANO (VATICAN CITY)", "15821016", "15821016", "NO"},
        {"MK-MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF", "19500101", "19500101", "NO"},
    });
}

TEST(Gregoriano, NamesNotAccepted)
{
    verifica_senza_dialogo({
        // Corrected on every date, also after the threshold.
        {"IT-ITALIA", "19501231", " 1951 113", "Sì"},
        {"YU-KOSOVO", "19500101", " 1950 114", "Sì"},
        {"YU-KOSOVO", "21000601", " 2100 6 1", "Sì"},
        {"CN-CHINA", "19500101", " 1950 114", "Sì"},
        {"CN-CINA (CHIN", "19500101", " 1950 114", "Sì"},
        {"DE-GERMANY", "19500101", " 1950 114", "Sì"},
        // Not covered.
        {"US-STATI UNITI", "17000101", "17000101", "--"},
        {"FR-FRANCE", "15821031", "15821031", "--"},
        {"GB-INGHILTERRA", "17000101", "17000101", "--"},
        {"XX-ATLANTIDE", "15821015", "15821015", "--"},
        {"", "15821015", "15821015", "--"},
        {"I", "15821015", "15821015", "--"},
    });
}

TEST(Gregoriano, ItemIsUpperCasedAndTrimmed)
{
    Dialogo dialogo;
    QString nazione = "  it-italia (italy)  ";
    const EsitoGregoriano r = gregoriano(1, nazione, "15821015", dialogo.chiedi());
    EXPECT_EQ(r.data, QStringLiteral(" 15821025"));
    EXPECT_EQ(nazione, QStringLiteral("ITALIA (ITALY)"));

    // Accented small letters become accented capitals.
    nazione = QStringLiteral("xx-città");
    EXPECT_EQ(*gregoriano(1, nazione, "15821015", dialogo.chiedi()).indicatore, QStringLiteral("--"));
    EXPECT_EQ(nazione, QStringLiteral("CITTÀ"));
}

TEST(Gregoriano, WhileTheWindowLoads)
{
    Dialogo dialogo;
    QString nazione = "de-germania (germany)";
    const EsitoGregoriano r = gregoriano(0, nazione, "16000101", dialogo.chiedi());
    EXPECT_EQ(r.data, QStringLiteral("16000101"));
    EXPECT_FALSE(r.indicatore.has_value());
    EXPECT_EQ(nazione, QStringLiteral("de-germania (germany)"));
    EXPECT_EQ(dialogo.volte, 0);
}

TEST(Gregoriano, RegionsOfGermany)
{
    Dialogo dialogo;
    verifica({"DE-GERMANIA (GERMANY)", "17001213", "17001213", "NO"}, dialogo, 0);

    dialogo.risposta = 2; // Utrecht
    verifica({"DE-GERMANIA (GERMANY)", "17001212", " 17001223", "Sì"}, dialogo, 1);
    EXPECT_EQ(dialogo.didascalie, (std::array<QString, 5>{"Baviera", "Strasburgo", "Utrecht",
                                                          "Zone cattoliche", "Zone Protestanti"}));
    dialogo.risposta = 0; // Baviera
    verifica({"DE-GERMANIA (GERMANY)", "17001212", "17001212", "NO"}, dialogo, 1);
    dialogo.risposta = -1;
    verifica({"DE-GERMANIA (GERMANY)", "17001212", "17001212", "NO"}, dialogo, 1);

    // Each region on 1 January 1690.
    const struct { qint16 risposta; const char *atteso, *indicatore; } regioni[] = {
        {0, "16900101", "NO"},        {1, "16900101", "NO"}, {2, " 1690 111", "Sì"},
        {3, "16900101", "NO"},        {4, " 1690 111", "Sì"}, {-1, "16900101", "NO"},
        {5, " 1690 111", "Sì"},       {-2, " 1690 111", "Sì"},
    };
    for (const auto& r : regioni) {
        dialogo.risposta = r.risposta;
        verifica({"DE-GERMANIA (GERMANY)", "16900101", r.atteso, r.indicatore}, dialogo, 1);
    }
}

TEST(Gregoriano, RegionsOfSwitzerland)
{
    Dialogo dialogo;
    verifica({"CH-SVIZZERA (SWITZERLAND)", "17240102", "17240102", "NO"}, dialogo, 0);
    dialogo.risposta = -1; // no cancel case: the correction
    verifica({"CH-SVIZZERA (SWITZERLAND)", "17100101", " 1710 112", "Sì"}, dialogo, 1);
    EXPECT_EQ(dialogo.didascalie,
              (std::array<QString, 5>{"Berna, Ginevra, Bale, Zurigo etc.", "Distretti protestanti",
                                      "Paesi cattolici", "", ""}));
    dialogo.risposta = 0;
    verifica({"CH-SVIZZERA (SWITZERLAND)", "17100101", "17100101", "NO"}, dialogo, 1);
    dialogo.risposta = 1;
    verifica({"CH-SVIZZERA (SWITZERLAND)", "17240101", " 1724 112", "Sì"}, dialogo, 1);
    dialogo.risposta = 2;
    verifica({"CH-SVIZZERA (SWITZERLAND)", "15840123", "15840123", "NO"}, dialogo, 1);
    dialogo.risposta = 3; // an answer left from Germany
    verifica({"CH-SVIZZERA (SWITZERLAND)", "17100101", " 1710 112", "Sì"}, dialogo, 1);
}

TEST(Gregoriano, GreeceAndTurkeyAfterAnEarlierAnswer)
{
    Dialogo dialogo;
    // The answer left from an earlier German dialog (title-bar close now).
    for (qint16 rimasta : {2, 3, 4}) {
        dialogo.risposta = rimasta;
        verifica({"GR-GRECIA (GREECE)", "19200101", " 1920 114", "Sì"}, dialogo, 1);
        verifica({"TR-TURCHIA (TURKEY)", "19100101", " 1910 114", "Sì"}, dialogo, 1);
    }
    EXPECT_EQ(dialogo.didascalie, (std::array<QString, 5>{"Zona Asiatica", "Zona Europea", "", "", ""}));
    // No answer yet in the run: region 0.
    dialogo.risposta = 0;
    verifica({"GR-GRECIA (GREECE)", "19200101", "19200101", "NO"}, dialogo, 1);
    verifica({"TR-TURCHIA (TURKEY)", "19100101", " 1910 114", "Sì"}, dialogo, 1);
    dialogo.risposta = 1;
    verifica({"GR-GRECIA (GREECE)", "19200101", " 1920 114", "Sì"}, dialogo, 1);
    verifica({"TR-TURCHIA (TURKEY)", "19100101", "19100101", "NO"}, dialogo, 1);
    dialogo.risposta = -1;
    verifica({"GR-GRECIA (GREECE)", "19200101", "19200101", "NO"}, dialogo, 1);
    verifica({"TR-TURCHIA (TURKEY)", "19100101", "19100101", "NO"}, dialogo, 1);
    verifica({"GR-GRECIA (GREECE)", "19231015", "19231015", "NO"}, dialogo, 0);
    verifica({"TR-TURCHIA (TURKEY)", "19170708", "19170708", "NO"}, dialogo, 0);
}

TEST(Gregoriano, DayArithmetic)
{
    // A name the table does not accept is corrected on every date.
    verifica_senza_dialogo({
        {"IT-ITALIA", "17000220", " 1700 3 1", "Sì"},
        {"IT-ITALIA", "17000219", " 1700 229", "Sì"},
        {"IT-ITALIA", "01000301", "  100 229", "Sì"},
        {"IT-ITALIA", "00010101", "    01230", "Sì"},
        {"IT-ITALIA", "-05000101", " -5011227", "Sì"},
        {"IT-ITALIA", "-05000306", " -500 3 6", "Sì"},
        {"IT-ITALIA", "-05000305", " -500 229", "Sì"},
        {"IT-ITALIA", "-00010101", "   -21230", "Sì"},
        {"IT-ITALIA", "-01000301", " -100 227", "Sì"},
        {"IT-ITALIA", "02500231", "  250 3 3", "Sì"},
        {"IT-ITALIA", "02500615", "  250 615", "Sì"},
        {"IT-ITALIA", "02510230", "  251 3 2", "Sì"},
        {"IT-ITALIA", "15000301", " 1500 311", "Sì"},
        {"IT-ITALIA", "15820425", " 1582 5 5", "Sì"},
        {"IT-ITALIA", "15820625", " 1582 7 5", "Sì"},
        {"IT-ITALIA", "15820925", " 158210 5", "Sì"},
        {"IT-ITALIA", "15821125", " 158212 5", "Sì"},
        {"IT-ITALIA", "15820131", " 1582 210", "Sì"},
        {"IT-ITALIA", "15810228", " 1581 310", "Sì"},
        {"IT-ITALIA", "20000101", " 2000 114", "Sì"},
        {"IT-ITALIA", "21000301", " 2100 3 1", "Sì"},
        {"IT-ITALIA", "21000229", " 2100 313", "Sì"},
        {"IT-ITALIA", "19000230", " 1900 3 1", "Sì"},
    });
}

TEST(Gregoriano, BackIntoThePreviousMonth)
{
    // Years -99 to -1 go back two days (c = -2): every month's carry.
    verifica_senza_dialogo({
        {"IT-ITALIA (ITALY)", "-00500101", "  -511230", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500201", "  -50 130", "Sì"},
        {"IT-ITALIA (ITALY)", "-00520301", "  -52 228", "Sì"},
        {"IT-ITALIA (ITALY)", "-00510301", "  -51 227", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500401", "  -50 330", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500501", "  -50 429", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500601", "  -50 530", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500701", "  -50 629", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500801", "  -50 730", "Sì"},
        {"IT-ITALIA (ITALY)", "-00500901", "  -50 830", "Sì"},
        {"IT-ITALIA (ITALY)", "-00501001", "  -50 929", "Sì"},
        {"IT-ITALIA (ITALY)", "-00501101", "  -501030", "Sì"},
        {"IT-ITALIA (ITALY)", "-00501201", "  -501129", "Sì"},
    });
}

TEST(Gregoriano, CorrectionTable)
{
    const struct { double d; int c; } casi[] = {
        {-5000305, -5}, {-5000306, 0},   {-5001231, 0},   {-4990101, -5}, {-3000303, -5},
        {-3000304, -5}, {-3000101, -4},  {-2000302, -4},  {-2000303, -4}, {-2000101, -3},
        {-1000301, -3}, {-1000302, -3},  {-1000229, -2},  {-1000101, -2}, {-10101, -2},
        {101, -2},      {1000229, -2},   {1000230, 0},    {1000231, 0},   {1000301, -1},
        {2000229, -1},  {2000301, 0},    {2991231, 0},    {3000229, 0},   {3000301, 1},
        {5000229, 1},   {5000301, 2},    {6000301, 3},    {7000301, 4},   {9000301, 5},
        {10000301, 6},  {11000301, 7},   {13000301, 8},   {14000301, 9},  {15000301, 10},
        {17000229, 10}, {17000230, 0},   {17000301, 11},  {18000301, 12}, {19000229, 12},
        {19000301, 13}, {21000229, 13},  {21000230, 0},   {21000301, 0},  {21001231, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(giorni_correzione(c.d), c.c) << qint64(c.d);
}

TEST(Gregoriano, KeyThatIsNoDate)
{
    Dialogo dialogo;
    QString nazione = "IT-ITALIA (ITALY)";
    const EsitoGregoriano r = gregoriano(1, nazione, "1582xx15", dialogo.chiedi());
    EXPECT_EQ(r.data, QStringLiteral("1582xx15"));
    EXPECT_EQ(*r.indicatore, QStringLiteral("--"));
}

} // namespace
