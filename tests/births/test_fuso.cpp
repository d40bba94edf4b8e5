#include "births/fuso.h"

#include "common/dichiarazioni.h"
#include "archives/scrittore.h"
#include "common/record.h"

#include "common/file_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "tests/births/stampa.h"

#include <gtest/gtest.h>

namespace {

TEST(Dapunti, MinutesOfDotNotation)
{
    struct Caso { double xx; float minuti; };
    const Caso casi[] = {
        {14.30, 870}, {23.59, 1439}, {-1.30, -90}, {5.3, 330},   {-0.4956, -50},
        {0.485, 48},  {0.495, 50},   {0, 0},       {0.4950, 50}, {0.4850, 48},
        {-1, -60},    {1, 60},       {3.3, 210},   {-5.3, -330}, {0.005, 0},
        {0.015, 2},   {-0.025, -2},  {12.2956, 750}, {-6.4, -400}, {99.59, 5999},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(dapunti(c.xx), c.minuti) << c.xx;
}

TEST(Dapunti, StoresSinglePrecisionBack)
{
    double xx = 14.3;
    EXPECT_EQ(dapunti(xx), 870.0f);
    EXPECT_EQ(xx, static_cast<double>(14.3f));
    EXPECT_NE(xx, 14.3);

    const double costante = 14.3;
    EXPECT_EQ(dapunti(costante), 870.0f);
    EXPECT_EQ(costante, 14.3);
}

TEST(ChiaveMomento, Forms)
{
    struct Caso { const char *Y, *m, *d, *h0, *m0, *s0, *atteso; };
    const Caso casi[] = {
        {"1950", "12", "31", "23", "59", "0", "19501231235900"},
        {" 1582", " 3", " 5", "12", "00", "0", "15820305120000"},
        {"-0500", "03", "05", "12", "00", "0", "-05000305120000"},
        {"5", "1", "1", "0", "0", "0", "00050101000000"},
        {" 0005", "01", "01", "00", "00", "0", "00050101000000"},
        {"0", "12", "31", "23", "59", "0", "00001231235900"},
        {"-1", "12", "31", "23", "59", "0", "-00011231235900"},
        {" -501", "12", "27", "01", "02", "3", "-05011227010203"},
        {"2100", "123", "  7 ", "8", "09", "59", "21002307080959"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(chiave_momento({.data = {.d = c.d, .m = c.m, .Y = c.Y}, .h0 = c.h0, .m0 = c.m0,
                                  .s0 = c.s0}),
                  QString::fromLatin1(c.atteso))
            << c.atteso;
    EXPECT_TRUE(chiave_momento({.data = {.d = "01", .m = "01", .Y = "anno"}, .h0 = "00",
                                .m0 = "00", .s0 = "0"})
                    .isEmpty());
}

// One moment at one locality.
struct Momento {
    const char* Y = "1950";
    const char* m = "12";
    const char* d = "31";
    const char* h0 = "23";
    const char* m0 = "59";
    const char* s0 = "0";
    const char* idtz = "0A1";
    const char* longitudine = "-012.2900";

    MomentoLocale locale() const
    {
        return {.data = {.d = d, .m = m, .Y = Y}, .h0 = h0, .m0 = m0, .s0 = s0};
    }
};

// The test's usual moment, 31 December 1950 at 23:59, in year `Y`.
MomentoLocale fine_anno(const char* Y = "1950") { return Momento{.Y = Y}.locale(); }

class CalcolaFuso : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString percorso() const { return dir.filePath("tzone3.dat"); }
    QByteArray contenuto() const
    {
        QFile f(percorso());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::optional<Correzioni> calcola(const std::vector<archivi::RigaFuso>& righe, const Momento& x = {},
                                      QString* longitudine_dopo = nullptr)
    {
        archivi::scrivi_fusi(percorso(), righe);
        QString lon = QString::fromLatin1(x.longitudine);
        const auto r = calcola_fuso(lon, x.locale(), x.idtz, percorso());
        if (longitudine_dopo)
            *longitudine_dopo = lon;
        // The scan over the same bytes in memory must agree with the file's.
        QString lon2 = QString::fromLatin1(x.longitudine);
        EXPECT_EQ(r, scansione_fusi(lon2, x.locale(), x.idtz, contenuto()));
        EXPECT_EQ(lon, lon2);
        return r;
    }
};

using R = archivi::RigaFuso;

TEST_F(CalcolaFuso, ShownForms)
{
    struct Caso {
        const char* nome;
        std::vector<R> righe;
        Momento x;
        const char* daylight;
        const char* fuso;
    };
    const std::vector<Caso> casi = {
        {"one standard row, no daylight", {{"0A1", "G", "19000101000000", "+0100", ""}}, {}, "0",
         "-01.0000"},
        {"daylight row of one hour",
         {{"0A1", "G", "19000101000000", "+0100", ""}, {"0A1", "D", "19500101000000", "+0100", ""}},
         {}, "-01.0000", "-01.0000"},
        {"daylight ended by a zero advance",
         {{"0A1", "G", "19000101000000", "+0100", ""},
          {"0A1", "D", "19500101000000", "+0100", ""},
          {"0A1", "D", "19501001000000", "+0000", ""}},
         {}, "00.0000", "-01.0000"},
        {"zone at Greenwich shows no minus", {{"0A1", "G", "19000101000000", "+0000", ""}}, {}, "0",
         "00.0000"},
        {"west of Greenwich", {{"0A1", "G", "19000101000000", "-0330", ""}}, {}, "0", "03.3000"},
        {"half hour east", {{"0A1", "G", "19000101000000", "+0530", ""}}, {}, "0", "-05.3000"},
        {"three quarters east", {{"0A1", "G", "19000101000000", "+0545", ""}}, {}, "0", "-05.4500"},
        {"more than two minute digits", {{"0A1", "G", "19000101000000", "+001953", ""}}, {}, "0",
         "-00.1953"},
        {"a row starting at the moment does not apply",
         {{"0A1", "G", "19501231235900", "+0100", ""}}, {}, "0", "0"},
        {"a row starting a minute before applies",
         {{"0A1", "G", "19501231235800", "+0100", ""}}, {}, "0", "-01.0000"},
        {"daylight row starting at the moment does not apply",
         {{"0A1", "D", "19501231235900", "+0100", ""}}, {}, "0", "0"},
        {"the later row in the file wins over an earlier start",
         {{"0A1", "G", "19200101000000", "+0200", ""}, {"0A1", "G", "19100101000000", "+0100", ""}},
         {}, "0", "-01.0000"},
        {"a later row of another zone leaves the value",
         {{"0A1", "G", "19000101000000", "+0100", ""}, {"0B2", "G", "19000101000000", "+0500", ""},
          {"0B2", "D", "19000101000000", "+0100", ""}},
         {}, "0", "-01.0000"},
        {"a later row starting after the moment leaves the value",
         {{"0A1", "G", "19000101000000", "+0100", ""}, {"0A1", "G", "19600101000000", "+0200", ""}},
         {}, "0", "-01.0000"},
        {"zone keys differing in case do not match", {{"0a1", "G", "19000101000000", "+0100", ""}},
         {}, "0", "0"},
        {"first standard row after the moment keeps 0",
         {{"0A1", "G", "19600101000000", "+0100", ""}}, {}, "0", "0"},
        {"LMT up to 1 January 1830 00:00",
         {{"0A1", "G", "18000101000000", "+0100", ""}},
         {.Y = "1830", .m = "01", .d = "01", .h0 = "00", .m0 = "00"}, "0", "-0.4956"},
        {"rows from 1 January 1830 00:01",
         {{"0A1", "G", "18000101000000", "+0100", ""}},
         {.Y = "1830", .m = "01", .d = "01", .h0 = "00", .m0 = "01"}, "0", "-01.0000"},
        {"LMT before 1830 whatever the rows' zone",
         {{"ZZZ", "D", "20000101000000", "+0100", ""}},
         {.Y = "1700", .m = "06", .d = "15", .h0 = "12", .m0 = "00"}, "0", "-0.4956"},
        {"a daylight row before 1830 applies before 1830",
         {{"0A1", "D", "17000101000000", "+0100", ""}},
         {.Y = "1750", .m = "06", .d = "15", .h0 = "12", .m0 = "00"}, "-01.0000", "-0.4956"},
        {"an LMT row after 1830 gives local mean time",
         {{"0A1", "G", "18000101000000", "+0100", ""}, {"0A1", "G", "19000101000000", "+0049", "LMT"}},
         {}, "0", "-0.4956"},
        {"small lmt is an ordinary row",
         {{"0A1", "G", "18000101000000", "+0100", ""}, {"0A1", "G", "19000101000000", "+0049", "lmt"}},
         {}, "0", "-00.4900"},
        {"LMT with spaces around is recognised",
         {{"0A1", "G", "19000101000000", "+0049", " LMT "}}, {}, "0", "-0.4956"},
        {"small g marks a daylight row",
         {{"0A1", "G", "19000101000000", "+0100", ""}, {"0A1", "g", "19000101000000", "+0100", ""}},
         {}, "-01.0000", "-01.0000"},
        {"a space marks a daylight row", {{"0A1", " ", "19000101000000", "+0200", ""}}, {},
         "-02.0000", "0"},
        {"negative year: local mean time, no daylight",
         {{"0A1", "G", "00000101000000", "+0100", ""}, {"0A1", "D", "00000101000000", "+0100", ""}},
         {.Y = "-0500", .m = "03", .d = "05", .h0 = "12", .m0 = "00"}, "0", "-0.4956"},
        {"year 5 is compared with four-digit starts",
         {{"0A1", "D", "00040101000000", "+0100", ""}, {"0A1", "D", "00060101000000", "+0200", ""}},
         {.Y = " 0005", .m = "06", .d = "01", .h0 = "12", .m0 = "00"}, "-01.0000", "-0.4956"},
        {"year 999 before a start of 1000",
         {{"0A1", "D", "09980101000000", "+0100", ""}, {"0A1", "D", "10000101000000", "+0200", ""}},
         {.Y = "0999", .m = "06", .d = "01", .h0 = "12", .m0 = "00"}, "-01.0000", "-0.4956"},
        {"two-character zone ID", {{"AB", "G", "19000101000000", "+0100", ""}}, {.idtz = "AB"}, "0",
         "-01.0000"},
        {"eight-character zone ID uses its first three",
         {{"0A1", "G", "19000101000000", "+0100", ""}}, {.idtz = "0A1X7Y8Z"}, "0", "-01.0000"},
        {"offset that is no number passed on", {{"0A1", "G", "19000101000000", "+0x00", ""}}, {},
         "0", "+0x.00     "},
        {"daylight offset that is no number passed on",
         {{"0A1", "D", "19000101000000", "n/a", ""}}, {}, "n/a.       ", "0"},
        {"only another zone's rows", {{"ZZZ", "G", "19000101000000", "+0100", ""}}, {}, "0", "0"},
        {"local mean time at 100 degrees west", {{"ZZZ", "G", "0", "+0000", ""}},
         {.Y = "1700", .longitudine = "+100.0000"}, "0", "6.4"},
        {"local mean time at 100 degrees east", {{"ZZZ", "G", "0", "+0000", ""}},
         {.Y = "1700", .longitudine = "-100.0000"}, "0", "-6.4"},
        {"local mean time at Greenwich", {{"ZZZ", "G", "0", "+0000", ""}},
         {.Y = "1700", .longitudine = "+000.0000"}, "0", "0"},
        {"local mean time of a longitude that is no number", {{"ZZZ", "G", "0", "+0000", ""}},
         {.Y = "1700", .longitudine = "abc"}, "0", "abc"},
    };
    for (const Caso& c : casi) {
        const auto r = calcola(c.righe, c.x);
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->daylight, QString::fromLatin1(c.daylight)) << c.nome;
        EXPECT_EQ(r->fuso, QString::fromLatin1(c.fuso)) << c.nome;
    }
}

TEST_F(CalcolaFuso, BlankInputsComputeNothing)
{
    const std::vector<R> righe = {{"0A1", "G", "19000101000000", "+0100", ""}};
    std::vector<Momento> casi(8);
    casi[0].idtz = "";
    casi[1].idtz = "   ";
    casi[2].d = " ";
    casi[3].m = "";
    casi[4].Y = "     ";
    casi[5].h0 = "";
    casi[6].m0 = " ";
    casi[7].s0 = "";
    for (const Momento& x : casi)
        EXPECT_FALSE(calcola(righe, x).has_value()) << x.idtz << "|" << x.d << "|" << x.Y;

    // The longitude is not one of the tested inputs.
    EXPECT_TRUE(calcola(righe, {.longitudine = ""}).has_value());
}

TEST_F(CalcolaFuso, BlankInputsOpenNoFile)
{
    QString lon = "-012.2900";
    buffer_fuso = "untouched";
    archivi::scrivi_fusi(percorso(), {{"0A1", "G", "19000101000000", "+0100", ""}});
    EXPECT_FALSE(calcola_fuso(lon, fine_anno(), "", percorso()));
    EXPECT_EQ(buffer_fuso, QByteArray("untouched"));
}

TEST_F(CalcolaFuso, LongitudeCleanedOnlyWhenLocalMeanTimeIsUsed)
{
    QString dopo;
    calcola({{"0A1", "G", "19000101000000", "+0100", ""}}, {}, &dopo);
    EXPECT_EQ(dopo, QStringLiteral("-012.2900"));
    calcola({{"0A1", "G", "19000101000000", "+0100", ""}}, {.Y = "1700"}, &dopo);
    EXPECT_EQ(dopo, QStringLiteral("-012,2900"));
    calcola({{"0A1", "G", "19000101000000", "+0049", "LMT"}}, {.longitudine = "g-012.2900"}, &dopo);
    EXPECT_EQ(dopo, QStringLiteral("-012,2900"));
}

// Only a whole zone file gives corrections: one that is missing, empty or
// cut inside a row (some rows lost with it) gives none, with the message an
// unreadable file gives, before 1830 too, and buffer_fuso keeps what it had.
TEST_F(CalcolaFuso, AZoneFileThatIsNotWholeGivesNoCorrectionsAndAMessage)
{
    const std::vector<R> righe = {{"0A1", "G", "19000101000000", "+0100", ""},
                                  {"0A1", "D", "19400101000000", "+0100", ""}};
    archivi::scrivi_fusi(percorso(), righe);
    const QByteArray intere = contenuto();
    ASSERT_EQ(intere.size(), 2 * 38);
    const QString incompleto = QStringLiteral("non sono un numero intero di righe da 38 byte");
    const struct {
        const char* nome;
        std::optional<QByteArray> byte; // absent: no file
        QString motivo;
    } casi[] = {
        {"missing", std::nullopt, QStringLiteral("il file manca")},
        {"empty", QByteArray(), QStringLiteral("il file è vuoto")},
        {"cut inside the second row", intere.left(38 + 16), QStringLiteral("54 byte ") + incompleto},
        {"24 bytes past a whole row", intere.left(38) + intere.mid(38, 24), QStringLiteral("62 byte ") + incompleto},
        {"one byte short", intere.chopped(1), incompleto},
    };
    for (const auto& c : casi) {
        for (const char* Y : {"1950", "1700"}) {
            SCOPED_TRACE(std::string(c.nome) + " " + Y);
            QFile::remove(percorso());
            if (c.byte)
                archivi::scrivi_byte(percorso(), *c.byte);
            buffer_fuso = "untouched";
            QString lon = "-012.2900";
            std::optional<QString> guasto;
            EXPECT_EQ(calcola_fuso(lon, fine_anno(Y), "0A1", percorso(), &guasto), std::nullopt);
            ASSERT_TRUE(guasto);
            EXPECT_EQ(*guasto, messaggio_guasto(percorso(), *difetto_fusi(bool(c.byte), c.byte ? c.byte->size() : 0)));
            EXPECT_TRUE(guasto->startsWith(QStringLiteral("Impossibile leggere il file ")));
            EXPECT_TRUE(guasto->contains(percorso())) << guasto->toStdString();
            EXPECT_TRUE(guasto->contains(c.motivo)) << guasto->toStdString();
            EXPECT_EQ(buffer_fuso, QByteArray("untouched"));
            EXPECT_EQ(lon, QStringLiteral("-012.2900"));
        }
    }
    // A folder where the file should be is no file either.
    QFile::remove(percorso());
    ASSERT_TRUE(QDir().mkdir(percorso()));
    std::optional<QString> guasto;
    QString lon = "-012.2900";
    EXPECT_EQ(calcola_fuso(lon, fine_anno(), "0A1", percorso(), &guasto), std::nullopt);
    ASSERT_TRUE(guasto);
    EXPECT_TRUE(guasto->contains(QStringLiteral("il file manca o non è un file ordinario")));
}

TEST_F(CalcolaFuso, AWholeFileGivesItsCorrectionsAndKeepsItsLastRowInBuffer)
{
    const std::vector<R> righe = {{"0A1", "G", "19000101000000", "+0100", ""},
                                  {"0A1", "D", "19400101000000", "+0100", ""}};
    archivi::scrivi_fusi(percorso(), righe);
    QString lon = "-012.2900";
    std::optional<QString> guasto;
    const auto r = calcola_fuso(lon, fine_anno(), "0A1", percorso(), &guasto);
    EXPECT_EQ(r, (Correzioni{"-01.0000", "-01.0000"}));
    EXPECT_FALSE(guasto);
    EXPECT_EQ(buffer_fuso, contenuto().right(38));
}

} // namespace
