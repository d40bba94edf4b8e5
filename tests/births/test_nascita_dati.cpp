// The birth-data window on the shipped world data: a few births end to end,
// and the Greenwich time of thousands of births against the system's tz
// database.
#include "archives/scrittore.h"
#include "births/datinascita.h"
#include "births/fuso.h"
#include "births/gregoriano.h"
#include "births/parti_data.h"
#include "births/ricalcolo.h"
#include "births/sceltazona.h"

#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "tests/births/stampa.h"
#include "tests/support/ora_media.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <random>

namespace {

const QString cartella_dati = QStringLiteral(TERVALO_DATI_DIR);

class NascitaDati : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(cartella_dati + "/tzone3.dat")) << "build the target dati";
        percorso_dati = cartella_dati;
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        Orologio::imposta(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
        Programma::imposta_fine([] {});
        zonascelta = 0;
        f = Forms::mostra<datinascita>();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        Forms::imposta_risposta_modale(nullptr);
        Forms::ripristina();
        ripristina_servizi();
        percorso_dati.clear();
        zonascelta = 0;
    }

    bool paese(const QString& codice)
    {
        for (int i = 0; i < f->Combo1().ListCount(); ++i)
            if (f->Combo1().List(i).startsWith(codice + "-")) {
                f->Combo1().setListIndex(i);
                return true;
            }
        return false;
    }
    void data(int giorno, int mese, int anno, int ora, int minuto)
    {
        f->Combo2(0).setListIndex(giorno - 1);
        f->Combo2(1).setListIndex(mese - 1);
        f->Combo2(2).setListIndex(anno + 500);
        f->Combo2(3).setListIndex(ora);
        f->Combo2(4).setListIndex(minuto);
    }
    // Searches the name and clicks the row of the locality with that full name.
    void scegli(const QString& nome)
    {
        f->Text1(0).setText(nome);
        f->Command1().pulsante()->click();
        MSFlexGrid& g = f->MSFlexGrid1();
        int riga = -1;
        for (int r = 1; r < g.Rows() && riga < 0; ++r)
            if (g.TextMatrix(r, 1) == nome)
                riga = r;
        ASSERT_GT(riga, 0) << nome.toStdString() << " is not in the shipped archive";
        QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {},
                          g.rettangolo_cella(riga, 1).center());
        ASSERT_EQ(f->Text1(0).Text(), nome);
    }
    QStringList greenwich() const
    {
        return {f->Text1(5).Text(), f->Text1(6).Text(), f->Text1(7).Text(), f->Text1(8).Text(),
                f->Text1(9).Text()};
    }

    datinascita* f = nullptr;
};

TEST_F(NascitaDati, RomaInWinterAndInSummer)
{
    ASSERT_TRUE(paese("IT"));
    data(31, 12, 1950, 23, 59);
    scegli("Roma");
    EXPECT_EQ(f->Text1(2).Text(), QStringLiteral("-01.0000"));
    // Italy had ended daylight saving by then: a zero advance.
    EXPECT_EQ(f->Text1(1).Text(), QStringLiteral("00.0000"));
    EXPECT_EQ(greenwich(), QStringList({"31", "12", "1950", "22", "59"}));
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("NO"));

    data(15, 7, 2000, 12, 0);
    EXPECT_EQ(f->Text1(1).Text(), QStringLiteral("-01.0000"));
    EXPECT_EQ(f->Text1(2).Text(), QStringLiteral("-01.0000"));
    EXPECT_EQ(greenwich(), QStringList({"15", "07", "2000", "10", "00"}));
}

// The shipped zone file cut short, inside a row or 24 bytes past one: no
// corrections and no Greenwich time, with a message, instead of what the
// rows left give (for Roma, whose rows lie in the lost half: 0 and 0, and a
// Greenwich time equal to the local one).
TEST_F(NascitaDati, RomaWithTheShippedZoneFileCutShortShowsNoTime)
{
    ASSERT_TRUE(paese("IT"));
    data(15, 7, 1980, 12, 0);
    scegli("Roma");
    EXPECT_EQ(f->Text1(1).Text(), QStringLiteral("-01.0000"));
    EXPECT_EQ(f->Text1(2).Text(), QStringLiteral("-01.0000"));
    EXPECT_EQ(greenwich(), QStringList({"15", "07", "1980", "10", "00"}));

    QFile intero(cartella_dati + "/tzone3.dat");
    ASSERT_TRUE(intero.open(QIODevice::ReadOnly));
    const QByteArray fusi = intero.readAll();
    const qsizetype meta = fusi.size() / 2 / 38 * 38;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* nome : {"citta.dat", "citta.idx", "iso3166.txt"})
        ASSERT_TRUE(QFile::link(cartella_dati + '/' + nome, dir.filePath(nome)));
    QStringList messaggi;
    Messaggi::imposta_registratore([&](const QString& t) { messaggi << t; });
    percorso_dati = dir.path();
    for (const qsizetype lunghezza : {meta + 16, meta + 24}) {
        SCOPED_TRACE(lunghezza);
        archivi::scrivi_byte(dir.filePath("tzone3.dat"), fusi.left(lunghezza));
        messaggi.clear();
        f->Combo2(4).setListIndex(1);
        EXPECT_EQ(f->Text1(0).Text(), QStringLiteral("Roma"));
        EXPECT_EQ(f->Text1(1).Text(), QString());
        EXPECT_EQ(f->Text1(2).Text(), QString());
        EXPECT_EQ(greenwich(), QStringList(5, QString()));
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_TRUE(messaggi[0].contains(dir.filePath("tzone3.dat"))) << messaggi[0].toStdString();
        EXPECT_TRUE(messaggi[0].contains(QStringLiteral("incompleto"))) << messaggi[0].toStdString();
    }
}

TEST_F(NascitaDati, RomaBefore1830UsesItsOwnMeridian)
{
    ASSERT_TRUE(paese("IT"));
    data(1, 1, 1800, 12, 0);
    scegli("Roma");
    // 12.51133 degrees east is stored as 12°30'41": read as 30.41 minutes of
    // arc, that is 50 minutes 1.6 seconds of time, seconds truncated.
    ASSERT_EQ(f->Text1(3).Text(), QStringLiteral("-012.3041"));
    EXPECT_EQ(f->Text1(2).Text(), QStringLiteral("-0.5001"));
    EXPECT_EQ(f->Text1(1).Text(), QStringLiteral("0"));
    EXPECT_EQ(greenwich(), QStringList({"01", "01", "1800", "11", "10"}));
}

TEST_F(NascitaDati, GermanyBefore13December1700AsksTheRegion)
{
    int dialoghi = 0;
    QStringList viste;
    Forms::imposta_risposta_modale([&](Form& m) {
        ++dialoghi;
        auto& s = dynamic_cast<sceltazona&>(m);
        viste.clear();
        for (int i = 0; i < s.Combo1().ListCount(); ++i)
            viste << s.Combo1().List(i);
        s.Combo1().setListIndex(2); // Utrecht
        s.Command1(1).pulsante()->click();
    });
    ASSERT_TRUE(paese("DE"));
    data(12, 12, 1700, 12, 0);
    scegli("Berlin");
    EXPECT_EQ(dialoghi, 1);
    EXPECT_EQ(viste, QStringList({"Baviera", "Strasburgo", "Utrecht", "Zone cattoliche",
                                  "Zone Protestanti"}));
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("Sì"));
    EXPECT_EQ(QStringList(greenwich().mid(0, 3)), QStringList({"23", "12", "1700"}));

    f->Combo2(0).setListIndex(12);
    EXPECT_EQ(dialoghi, 1) << "no dialog after the latest threshold";
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("NO"));
    EXPECT_EQ(QStringList(greenwich().mid(0, 3)), QStringList({"13", "12", "1700"}));
}

// ---- Accuracy against the tz database -------------------------------------

// The IANA zone of each zone key, from the source table the archive was built from.
QHash<QString, QByteArray> zone_per_chiave()
{
    QHash<QString, QByteArray> z;
    QFile f(QStringLiteral(TERVALO_SORGENTI_DATI "/zone.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return z;
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        if (c.size() == 2)
            z.insert(QString::fromLatin1(c[0]), c[1]);
    }
    return z;
}

int giorni_nel_mese(int anno, int mese)
{
    return QDate(anno, mese, 1).daysInMonth();
}

struct Locale {
    int anno, mese, giorno, ora, minuto;
};

// What the tz database says for a local time in a zone.
struct Atteso {
    enum { Esiste, Inesistente, TempoMedio } tipo;
    qint64 utc_minuti = 0; // minutes since the epoch
};

float minuti_dapunti(long scarto_secondi)
{
    // The offset as the zone file holds it: hours, minutes and the seconds
    // as two decimals of the minute, read by dapunti (to the nearest minute).
    const long a = std::labs(scarto_secondi);
    const long centesimi = std::lround((a % 60) * 100 / 60.0);
    const double x = a / 3600 + ((a % 3600) / 60 + centesimi / 100.0) / 100.0;
    const float m = dapunti(x);
    return scarto_secondi < 0 ? -m : m;
}

Atteso utc_da_tz(const QByteArray& zona, const Locale& l)
{
    static QByteArray attuale;
    if (attuale != zona) {
        setenv("TZ", (":" + zona).constData(), 1);
        tzset();
        attuale = zona;
    }
    std::tm t{};
    t.tm_year = l.anno - 1900;
    t.tm_mon = l.mese - 1;
    t.tm_mday = l.giorno;
    t.tm_hour = l.ora;
    t.tm_min = l.minuto;
    const time_t come_utc = timegm(&t);
    // Every offset in force within a day either way; the valid readings are
    // those whose local fields give back the local time; the earliest wins.
    std::map<long, int> scarti;
    for (int k = -30; k <= 30; ++k) {
        const time_t u = come_utc + k * 3600;
        std::tm r{};
        localtime_r(&u, &r);
        scarti[r.tm_gmtoff] = 0;
    }
    std::optional<time_t> migliore;
    bool tempo_medio = false;
    for (const auto& [scarto, _] : scarti) {
        const time_t u = come_utc - scarto;
        std::tm r{};
        localtime_r(&u, &r);
        if (r.tm_gmtoff != scarto || r.tm_year != t.tm_year || r.tm_mon != t.tm_mon
            || r.tm_mday != t.tm_mday || r.tm_hour != t.tm_hour || r.tm_min != t.tm_min)
            continue;
        if (!migliore || u < *migliore) {
            migliore = u;
            // "-00": years the tz database leaves uninhabited; the
            // birthplace's mean time stands there as before its zone began.
            tempo_medio = QByteArray(r.tm_zone) == "LMT" || QByteArray(r.tm_zone) == "-00";
        }
    }
    if (!migliore)
        return {Atteso::Inesistente};
    if (tempo_medio)
        return {Atteso::TempoMedio};
    const long scarto = static_cast<long>(come_utc - *migliore);
    return {Atteso::Esiste, static_cast<qint64>(come_utc) / 60 - qint64(minuti_dapunti(scarto))};
}

// The zone of TZ for the lookups above, put back at the end.
class TzSalvato {
public:
    TzSalvato()
    {
        if (const char* v = std::getenv("TZ"))
            valore_ = QByteArray(v);
    }
    ~TzSalvato()
    {
        if (valore_)
            setenv("TZ", valore_->constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> valore_;
};

// The instants of a year (UTC) at which the zone's offset changes: the first
// second of each new offset, with the offsets before and after.
struct Cambio {
    time_t istante;
    long prima, dopo;
};
std::vector<Cambio> cambi_dell_anno(const QByteArray& zona, int anno)
{
    utc_da_tz(zona, {2000, 1, 1, 0, 0}); // selects the zone
    std::tm t{};
    t.tm_year = anno - 1900;
    t.tm_mday = 1;
    const time_t inizio = timegm(&t);
    t.tm_year += 1;
    const time_t fine = timegm(&t);
    const auto scarto = [](time_t u) {
        std::tm r{};
        localtime_r(&u, &r);
        return r.tm_gmtoff;
    };
    std::vector<Cambio> c;
    for (time_t u = inizio; u < fine; u += 6 * 3600) {
        const long a = scarto(u), b = scarto(u + 6 * 3600);
        if (a == b)
            continue;
        time_t lo = u, hi = u + 6 * 3600;
        while (hi - lo > 1) {
            const time_t m = lo + (hi - lo) / 2;
            (scarto(m) == a ? lo : hi) = m;
        }
        c.push_back({hi, a, b});
    }
    return c;
}

Locale locale_di(time_t utc, long scarto)
{
    const time_t u = utc + scarto;
    std::tm r{};
    gmtime_r(&u, &r);
    return {r.tm_year + 1900, r.tm_mon + 1, r.tm_mday, r.tm_hour, r.tm_min};
}

class AccuratezzaFusi : public NascitaDati {
protected:
    void SetUp() override
    {
        NascitaDati::SetUp();
        zone = zone_per_chiave();
        ASSERT_GT(zone.size(), 300);
        archivio.emplace(cartella_dati + "/citta.dat", localita_record::layout.lunghezza);
        ASSERT_GT(archivio->conta(), 100000);
        // A zone whose regions are asked: the first region.
        Forms::imposta_risposta_modale([](Form& m) {
            dynamic_cast<sceltazona&>(m).Command1(1).pulsante()->click();
        });
    }

    // The first locality of every zone key of the archive, in key order (so
    // that the samples are the same on every run).
    std::map<QString, qint64> prima_di_zona()
    {
        std::map<QString, qint64> prime;
        QByteArray r;
        for (qint64 n = 1; n <= archivio->conta(); ++n) {
            EXPECT_TRUE(archivio->leggi(n, r));
            const QString chiave = decodifica_campo(localita_record::idtz.di(r)).left(3);
            prime.emplace(chiave, n);
        }
        return prime;
    }

    // One birth: locality `n` at local time `l`, with the locality's country
    // or with none (no calendar correction), computed by the window and
    // compared with the tz database.
    void confronta(qint64 n, Locale l, bool con_paese)
    {
        QByteArray r;
        ASSERT_TRUE(archivio->leggi(n, r));
        const QString chiave = decodifica_campo(localita_record::idtz.di(r)).left(3);
        const QString nazione = decodifica_campo(localita_record::nazione.di(r));
        ASSERT_TRUE(zone.contains(chiave)) << chiave.toStdString();
        if (l.anno < 1900 || l.anno > 2037)
            return;

        // The locality in the grid's current row, its country, the date and
        // time; the last list change recomputes.
        if (!con_paese || !paese(nazione))
            f->Combo1().setListIndex(-1);
        MSFlexGrid& g = f->MSFlexGrid1();
        g.setTextMatrix(1, 0, QString::number(n));
        g.setRow(1);
        stato_datinascita.attivo = 0;
        data(l.giorno, l.mese, l.anno, l.ora, l.minuto);
        stato_datinascita.attivo = 1;
        f->Combo2_Click(4);

        // The tz database is asked about the Gregorian date the window used.
        QString voce = f->Combo1().Text();
        const QString chiave_data =
            f->Combo2(2).Text() + f->Combo2(1).Text() + f->Combo2(0).Text();
        const PartiData p = taglia_data(
            gregoriano(1, voce, chiave_data, [](const auto&) { return qint16(0); }).data);
        l.anno = p.Y.trimmed().toInt();
        l.mese = p.m.trimmed().toInt();
        l.giorno = p.d.trimmed().toInt();

        const QString nome = QString::fromLatin1(zone.value(chiave));
        const Atteso a = utc_da_tz(ora_media::principale(nome).toLatin1(), l);
        if (a.tipo == Atteso::TempoMedio) {
            ++tempo_medio;
            return;
        }
        if (a.tipo == Atteso::Inesistente) {
            ++inesistenti;
            return;
        }
        // A period in which the birthplace kept another clock than the one
        // the tz database gives for its principal city.
        const QString locale = QStringLiteral("%1%2%3%4%500")
                                   .arg(l.anno, 4, 10, QLatin1Char('0'))
                                   .arg(l.mese, 2, 10, QLatin1Char('0'))
                                   .arg(l.giorno, 2, 10, QLatin1Char('0'))
                                   .arg(l.ora, 2, 10, QLatin1Char('0'))
                                   .arg(l.minuto, 2, 10, QLatin1Char('0'));
        if (decisioni.altro_orologio(nome, a.utc_minuti * 60, locale)) {
            ++tempo_medio;
            return;
        }
        ++confrontati;
        const QDateTime mostrata(QDate(f->Text1(7).Text().toInt(), f->Text1(6).Text().toInt(),
                                       f->Text1(5).Text().toInt()),
                                 QTime(f->Text1(8).Text().toInt(), f->Text1(9).Text().toInt()),
                                 Qt::UTC);
        const QDateTime attesa = QDateTime::fromSecsSinceEpoch(a.utc_minuti * 60, Qt::UTC);
        if (mostrata == attesa)
            ++uguali;
        else if (differenze.size() < 20)
            differenze << QStringLiteral("%1 %2 %3 %4-%5-%6 %7:%8: shown %9, tz %10")
                              .arg(n)
                              .arg(chiave, QString::fromLatin1(zone.value(chiave)))
                              .arg(l.anno)
                              .arg(l.mese)
                              .arg(l.giorno)
                              .arg(l.ora)
                              .arg(l.minuto)
                              .arg(mostrata.toString(Qt::ISODate), attesa.toString(Qt::ISODate));
    }

    void riporta(const char* cosa, int campioni)
    {
        const QString figura =
            QStringLiteral("%1: %2 of %3 compared births agree (%4 on the birthplace's own clock, %5 local "
                           "times that do not exist, of %6 samples)")
                .arg(QLatin1String(cosa))
                .arg(uguali)
                .arg(confrontati)
                .arg(tempo_medio)
                .arg(inesistenti)
                .arg(campioni);
        std::printf("%s\n", qPrintable(figura));
        RecordProperty("agreement", figura.toStdString());
    }

    TzSalvato tz;
    const ora_media::Decisioni decisioni{QStringLiteral(TERVALO_SORGENTI_DATI "/ora_media.csv")};
    QHash<QString, QByteArray> zone;
    std::optional<FileRecordFissi> archivio;
    std::mt19937 caso{20240314};
    int confrontati = 0, uguali = 0, tempo_medio = 0, inesistenti = 0;
    QStringList differenze;
};

TEST_F(AccuratezzaFusi, RandomBirthsFrom1900To2037)
{
    std::vector<qint64> scelte;
    for (const auto& [chiave, n] : prima_di_zona())
        for (int k = 0; k < 4; ++k)
            scelte.push_back(n);
    std::uniform_int_distribution<qint64> record(1, archivio->conta());
    for (int k = 0; k < 2000; ++k)
        scelte.push_back(record(caso));

    for (qint64 n : scelte) {
        Locale l;
        l.anno = std::uniform_int_distribution<int>(1900, 2037)(caso);
        l.mese = std::uniform_int_distribution<int>(1, 12)(caso);
        l.giorno = std::uniform_int_distribution<int>(1, giorni_nel_mese(l.anno, l.mese))(caso);
        l.ora = std::uniform_int_distribution<int>(0, 23)(caso);
        l.minuto = std::uniform_int_distribution<int>(0, 59)(caso);
        confronta(n, l, true);
    }
    riporta("random births", int(scelte.size()));
    EXPECT_GT(confrontati, 3000);
    EXPECT_EQ(uguali, confrontati) << differenze.join("\n").toStdString();
}

TEST_F(AccuratezzaFusi, BirthsAroundTheChangesOfTheClock)
{
    // Two random years of every zone; at every change in them, the minutes
    // on both sides of it on both clocks (a repeated hour has two readings:
    // the earlier one counts; the minutes a change skips do not exist).
    int campioni = 0;
    for (const auto& [chiave, n] : prima_di_zona()) {
        for (int k = 0; k < 2; ++k) {
            const int anno = std::uniform_int_distribution<int>(1900, 2037)(caso);
            for (const Cambio& c : cambi_dell_anno(ora_media::principale(QString::fromLatin1(zone.value(chiave))).toLatin1(), anno)) {
                for (long scarto : {c.prima, c.dopo})
                    for (int minuti : {-1, 0, 1}) {
                        ++campioni;
                        confronta(n, locale_di(c.istante + 60 * minuti, scarto), false);
                    }
            }
        }
    }
    riporta("births at the changes", campioni);
    EXPECT_GT(confrontati, 1000);
    EXPECT_EQ(uguali, confrontati) << differenze.join("\n").toStdString();
}

} // namespace
