// The shipped data folder, as the build writes it: the files agree with each
// other, the time-zone rows give the offsets of the system tz database, and
// where a birthplace kept another clock they follow data/ora_media.csv.
#include "archives/tabella.h"
#include "births/fuso.h"
#include "births/localita.h"
#include "common/file_record.h"
#include "lettura.h"
#include "tests/support/ora_media.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace {

const QString dati = QStringLiteral(TERVALO_DATI_DIR);
const QString sorgenti = QStringLiteral(TERVALO_DATI_SORGENTI);

QString file_dati(const char* nome)
{
    return dati + QLatin1Char('/') + QLatin1String(nome);
}

// A compact coordinate of the archive: sign, three digits of degrees, two of
// minutes and two of seconds, within the given number of degrees.
bool coordinata_valida(const QString& c, int massimo)
{
    if (c.size() != 8 || (c[0] != u'+' && c[0] != u'-'))
        return false;
    for (qsizetype i = 1; i < 8; ++i)
        if (!c[i].isDigit())
            return false;
    const int g = c.mid(1, 3).toInt(), m = c.mid(4, 2).toInt(), s = c.mid(6, 2).toInt();
    return m < 60 && s < 60 && (g < massimo || (g == massimo && m == 0 && s == 0));
}

class DatiSpediti : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        citta = new std::vector<QByteArray>(lettura::record(file_dati("citta.dat"), localita_record::layout));
        indice = new std::vector<QByteArray>(lettura::record(file_dati("citta.idx"), indice_record::layout));
        fusi = new std::vector<QByteArray>(lettura::record(file_dati("tzone3.dat"), fuso_record::layout));
    }
    static void TearDownTestSuite()
    {
        delete citta;
        delete indice;
        delete fusi;
    }
    static std::vector<QByteArray>* citta;
    static std::vector<QByteArray>* indice;
    static std::vector<QByteArray>* fusi;
};
std::vector<QByteArray>* DatiSpediti::citta = nullptr;
std::vector<QByteArray>* DatiSpediti::indice = nullptr;
std::vector<QByteArray>* DatiSpediti::fusi = nullptr;

// The build knows the writer's outputs by the names it reads from the
// program's declarations: every file the program reads or opens is among
// them, nothing else is, and the build has written each one.
TEST(CartellaSpedita, IFileDellaCompilazioneSonoQuelliDelProgramma)
{
    QStringList attesi(nomi_dati::archivi.begin(), nomi_dati::archivi.end());
    attesi << nomi_dati::guida;
    QStringList compilazione = QStringLiteral(TERVALO_DATI_NOMI).split(u' ', Qt::SkipEmptyParts);
    attesi.sort();
    compilazione.sort();
    EXPECT_EQ(compilazione.join(u' ').toStdString(), attesi.join(u' ').toStdString());
    for (const QString& nome : attesi)
        EXPECT_TRUE(QFile::exists(dati + QLatin1Char('/') + nome)) << nome.toStdString();
}

TEST_F(DatiSpediti, IndiceCopreLArchivioSenzaBuchiNeSovrapposizioni)
{
    ASSERT_GT(citta->size(), 100000u);
    ASSERT_FALSE(indice->empty());
    const qint64 n = static_cast<qint64>(citta->size());
    QSet<QByteArray> coppie;
    qint64 atteso = 1;
    for (std::size_t i = 0; i < indice->size(); ++i) {
        const QByteArray& v = (*indice)[i];
        // Each group starts where the one before ended, and the last one runs
        // to the last record.
        ASSERT_EQ(lettura::primo_record(v), atteso) << "entry " << i + 1;
        const qint64 fine = i + 1 < indice->size() ? lettura::primo_record((*indice)[i + 1]) - 1 : n;
        ASSERT_GE(fine, atteso) << "entry " << i + 1 << " has no records";
        // The search takes the first entry of a country and initials: no pair twice.
        const QByteArray coppia = indice_record::nazione.di(v).toByteArray() + indice_record::iniziali.di(v).toByteArray();
        EXPECT_FALSE(coppie.contains(coppia)) << "entry " << i + 1 << " repeats "
                                               << lettura::campo(v, indice_record::nazione).toStdString()
                                               << lettura::campo(v, indice_record::iniziali).toStdString();
        coppie.insert(coppia);
        atteso = fine + 1;
    }
    EXPECT_EQ(atteso, n + 1);
}

TEST_F(DatiSpediti, OgniGruppoHaLaSuaNazioneELeSueIniziali)
{
    std::size_t errori = 0;
    for (std::size_t i = 0; i < indice->size() && errori < 20; ++i) {
        const QByteArray& v = (*indice)[i];
        const qint64 da = lettura::primo_record(v);
        const qint64 a = i + 1 < indice->size() ? lettura::primo_record((*indice)[i + 1]) - 1
                                                : static_cast<qint64>(citta->size());
        for (qint64 k = da; k <= a && k >= 1 && k <= static_cast<qint64>(citta->size()); ++k) {
            const QByteArray& r = (*citta)[static_cast<std::size_t>(k - 1)];
            QString nome = lettura::campo(r, localita_record::fullname);
            // The initials key the search forms from the name as typed.
            const QString iniziali = codifica::iniziali(nome);
            const bool ok = localita_record::nazione.di(r) == indice_record::nazione.di(v)
                         && codifica_chiave_byte(iniziali) == indice_record::iniziali.di(v);
            if (!ok && ++errori <= 20)
                ADD_FAILURE() << "record " << k << " " << nome.toStdString() << " in the group "
                              << lettura::campo(v, indice_record::nazione).toStdString() << "/"
                              << lettura::campo(v, indice_record::iniziali).toStdString();
        }
    }
}

// Every locality is found by its name typed in plain ASCII (its folded form
// without the characters ASCII lacks, punctuation and spaces as they come):
// the typed text's country and initials open the record's group and the
// record's search form begins with the typed name. Every 400th record goes
// through the program's own range lookup on the index file as well.
TEST_F(DatiSpediti, OgniLocalitaSiTrovaDigitataInAscii)
{
    QHash<QByteArray, std::pair<qint64, qint64>> gruppi;
    for (std::size_t i = 0; i < indice->size(); ++i) {
        const QByteArray& v = (*indice)[i];
        const qint64 fine = i + 1 < indice->size() ? lettura::primo_record((*indice)[i + 1]) - 1
                                                   : static_cast<qint64>(citta->size());
        gruppi.insert(indice_record::nazione.di(v).toByteArray() + indice_record::iniziali.di(v).toByteArray(),
                      {lettura::primo_record(v), fine});
    }
    FileRecordFissi idx(file_dati("citta.idx"), indice_record::layout.lunghezza);
    int persi = 0, cercati = 0;
    for (std::size_t i = 0; i < citta->size(); ++i) {
        const QByteArray& r = (*citta)[i];
        const qint64 k = static_cast<qint64>(i) + 1;
        QString ascii;
        for (QChar c : codifica::piega(lettura::campo(r, localita_record::fullname)))
            if (c.unicode() < 128)
                ascii.append(c);
        const QString paese = lettura::campo(r, localita_record::nazione);
        const ValoriRicercaNome v = valori_ricerca_nome(ascii, paese);
        const auto g = gruppi.value(v.chiave_nazione + v.chiave_iniziali, {0, -1});
        bool trovato = g.first <= k && k <= g.second && nome_inizia_con(r, v);
        if (i % 400 == 0) {
            const Intervallo vero = cerca_intervallo(idx, {v.chiave_nazione, v.chiave_iniziali},
                                                     static_cast<qint64>(citta->size()));
            trovato = trovato && vero.inizio <= k && k <= vero.fine;
            ++cercati;
        }
        if (!trovato && ++persi <= 20)
            ADD_FAILURE() << paese.toStdString() << " " << ascii.toStdString() << " does not find record " << k;
    }
    EXPECT_EQ(persi, 0);
    EXPECT_GT(cercati, 400);
}

// Every Italian name of the tables of data/ stands in the shipped archive: an
// exonym as "Italian (local)" at the local place's coordinates, adm and zone,
// an Italian city under its Italian name alone. A table and an archive that
// drift apart fail here.
TEST_F(DatiSpediti, NomiItalianiDelleTabelle)
{
    struct Luogo { QString adm, idtz, lat, lon; };
    QHash<QString, std::vector<Luogo>> per_nome; // country and folded name
    for (const QByteArray& r : *citta)
        per_nome[lettura::campo(r, localita_record::nazione) + u'|'
                 + codifica::piega(lettura::campo(r, localita_record::fullname))]
            .push_back({lettura::campo(r, localita_record::adm), lettura::campo(r, localita_record::idtz),
                        lettura::campo(r, localita_record::latitudine),
                        lettura::campo(r, localita_record::longitudine)});
    const auto luoghi = [&](const QString& nazione, const QString& nome, const QString& adm) {
        std::vector<Luogo> v;
        for (const Luogo& l : per_nome.value(nazione + u'|' + codifica::piega(nome)))
            if (adm.isEmpty() || l.adm == adm)
                v.push_back(l);
        return v;
    };

    const archivi::Tabella esonimi = archivi::leggi_tabella(sorgenti + QStringLiteral("/esonimi.csv"));
    const int na = esonimi.colonna("nazione"), ad = esonimi.colonna("adm"), ge = esonimi.colonna("geonames"),
              no = esonimi.colonna("nome");
    ASSERT_GE(esonimi.righe.size(), 150u);
    for (const QStringList& e : esonimi.righe) {
        SCOPED_TRACE((e[na] + u' ' + e[no]).toStdString());
        const auto locale = luoghi(e[na], e[ge], e[ad]);
        ASSERT_EQ(locale.size(), 1u);
        const auto italiano = luoghi(e[na], e[no] + QStringLiteral(" (") + e[ge] + u')', e[ad]);
        ASSERT_EQ(italiano.size(), 1u);
        EXPECT_EQ(italiano[0].adm, locale[0].adm);
        EXPECT_EQ(italiano[0].idtz, locale[0].idtz);
        EXPECT_EQ(italiano[0].lat, locale[0].lat);
        EXPECT_EQ(italiano[0].lon, locale[0].lon);
    }

    const archivi::Tabella italiani = archivi::leggi_tabella(sorgenti + QStringLiteral("/nomi_italiani.csv"));
    const int ia = italiani.colonna("adm"), ig = italiani.colonna("geonames"), in = italiani.colonna("nome");
    for (const QStringList& e : italiani.righe) {
        SCOPED_TRACE(e[in].toStdString());
        EXPECT_EQ(luoghi("IT", e[in], e[ia]).size(), 1u);
        EXPECT_TRUE(luoghi("IT", e[ig], e[ia]).empty());
    }
}

TEST_F(DatiSpediti, CampiDelleLocalita)
{
    int errori = 0;
    for (std::size_t k = 0; k < citta->size() && errori < 20; ++k) {
        const QByteArray& r = (*citta)[k];
        QString nome = lettura::campo(r, localita_record::fullname);
        const QString chiave = lettura::campo(r, localita_record::chiave);
        const QString lat = lettura::campo(r, localita_record::latitudine);
        const QString lon = lettura::campo(r, localita_record::longitudine);
        const QString nazione = lettura::campo(r, localita_record::nazione);
        const bool ok = !nome.isEmpty() && chiave == normalizza_nome(nome) && coordinata_valida(lat, 90)
                     && coordinata_valida(lon, 180) && nazione.size() == 2
                     && lettura::campo(r, localita_record::idtz).size() == 3;
        if (!ok) {
            ++errori;
            ADD_FAILURE() << "record " << k + 1 << ": " << nome.toStdString() << " " << chiave.toStdString()
                          << " " << lat.toStdString() << " " << lon.toStdString();
        }
    }
}

TEST_F(DatiSpediti, OgniZonaDelleLocalitaHaLeSueRighe)
{
    const QByteArray standard = codifica_chiave_byte(QStringLiteral("G"));
    QSet<QByteArray> con_standard;
    QHash<QByteArray, QString> ultimo_g, ultimo_d;
    for (const QByteArray& f : *fusi) {
        const QByteArray zona = fuso_record::zona.di(f).toByteArray();
        const QString inizio = lettura::campo_intero(f, fuso_record::inizio);
        const bool g = fuso_record::tipo.di(f) == standard;
        QString& ultimo = g ? ultimo_g[zona] : ultimo_d[zona];
        // The last applicable row of each kind stands: rows in increasing order of start.
        EXPECT_LE(ultimo, inizio) << lettura::campo(f, fuso_record::zona).toStdString();
        ultimo = inizio;
        if (g)
            con_standard.insert(zona);
    }
    QSet<QString> mancanti;
    for (const QByteArray& r : *citta) {
        // The zone key: the first three characters of the zone ID.
        const QString idtz = lettura::campo(r, localita_record::idtz);
        if (!con_standard.contains(codifica_chiave_byte((idtz + QStringLiteral("   ")).left(3))))
            mancanti.insert(idtz);
    }
    EXPECT_TRUE(mancanti.isEmpty()) << QStringList(mancanti.values()).join(u' ').toStdString();
}

TEST_F(DatiSpediti, OgniNazioneDelleLocalitaHaUnaRiga)
{
    QFile f(file_dati("iso3166.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    ASSERT_TRUE(testo.endsWith("\r\n"));
    QHash<QString, QString> nomi;
    for (const QByteArray& riga : testo.chopped(1).split('\n')) {
        ASSERT_TRUE(riga.endsWith('\r')) << riga.constData();
        const QString r = codifica::da_cp1252(riga.chopped(1));
        ASSERT_EQ(r.indexOf(u'\t'), 2) << r.toStdString();
        EXPECT_FALSE(nomi.contains(r.left(2))) << r.toStdString();
        nomi.insert(r.left(2), r.mid(3));
    }
    QSet<QString> mancanti;
    for (const QByteArray& r : *citta) {
        const QString n = lettura::campo(r, localita_record::nazione);
        if (!nomi.contains(n))
            mancanti.insert(n);
    }
    EXPECT_TRUE(mancanti.isEmpty()) << QStringList(mancanti.values()).join(u' ').toStdString();

    // The calendar correction compares these names letter for letter.
    const std::map<QString, QString> corretti = {
        {"AD", "ANDORRA"}, {"AT", "AUSTRIA"}, {"BA", "BOSNIA AND HERZEGOVINA"}, {"BE", "BELGIO (BELGIUM)"},
        {"BG", "BULGARIA"}, {"BY", "BIELORUSSIA (BELARUS)"}, {"CA", "CANADA"},
        {"CH", "SVIZZERA (SWITZERLAND)"}, {"CN", "CINA (CHINA)"}, {"DE", "GERMANIA (GERMANY)"},
        {"DK", "DANIMARCA (DENMARK)"}, {"EE", "ESTONIA"}, {"ES", "SPAGNA (SPAIN)"},
        {"FI", "FINLANDIA (FINLAND)"}, {"FR", "FRANCIA (FRANCE)"}, {"GB", "UNITED KINGDOM"},
        {"GI", "GIBILTERRA (GIBRALTAR)"}, {"GR", "GRECIA (GREECE)"}, {"HK", "HONG KONG"},
        {"HR", "CROAZIA (CROATIA)"}, {"HU", "UNGHERIA (HUNGARY)"}, {"IE", "IRLANDA (IRELAND)"},
        {"IS", "ISLANDA (ICELAND)"}, {"IT", "ITALIA (ITALY)"}, {"JP", "GIAPPONE (JAPAN)"},
        {"KG", "KYRGYZSTAN"}, {"KZ", "KAZAKIHSTAN (KAZAKHSTAN)"}, {"LT", "LITUANIA (LITHUANIA)"},
        {"LU", "LUXEMBOURG"}, {"LV", "LETTONIA (LATVIA)"}, {"MC", "MONACO"}, {"MD", "MOLDAVIA (MOLDOVA)"},
        {"MK", "MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF"}, {"NL", "OLANDA (NETHERLANDS)"},
        {"NO", "NORVEGIA (NORWAY)"}, {"PL", "POLONIA (POLAND)"}, {"PT", "PORTOGALLO (PORTUGAL)"},
        {"RO", "ROMANIA"}, {"RU", "RUSSIA"}, {"SE", "SVEZIA (SWEDEN)"}, {"SI", "SLOVENIA"},
        {"SM", "SAN MARINO"}, {"TJ", "TAJIKISTAN"}, {"TM", "TURKMENISTAN"}, {"TR", "TURCHIA (TURKEY)"},
        {"UA", "UCRAINA (UKRAINE)"}, {"UZ", "UZBEKISTAN"}, {"VA", "CITTA' DEL VATICANO (VATICAN CITY)"},
    };
    for (const auto& [codice, nome] : corretti)
        EXPECT_EQ(nomi.value(codice), nome) << codice.toStdString();
    EXPECT_TRUE(QSet<QString>({"MONTENEGRO", "SERBIA", "YUGOSLAVIA"}).contains(nomi.value("YU")));
    // US keeps its own name, which is none of the two territories the table accepts.
    EXPECT_FALSE(nomi.value("US").isEmpty());
    EXPECT_NE(nomi.value("US"), "NORTHERN MARIANA ISLANDS");
    EXPECT_NE(nomi.value("US"), "SAMOA");
}

TEST(AeroportiSpediti, TreFileDegliStessiRecordInTreOrdini)
{
    const auto codice = lettura::record(file_dati("aircode.dat"), aeroporto_record::layout);
    const auto lat = lettura::record(file_dati("airlat.dat"), aeroporto_record::layout);
    const auto lon = lettura::record(file_dati("airlon.dat"), aeroporto_record::layout);
    ASSERT_GT(codice.size(), 1000u);

    const auto ordinati = [](std::vector<QByteArray> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto insieme = ordinati(codice);
    EXPECT_TRUE(ordinati(lat) == insieme);
    EXPECT_TRUE(ordinati(lon) == insieme);

    // "n/a" after every coordinate.
    const auto chiave = [](const QByteArray& r, const Campo& c) {
        const QString t = lettura::campo(r, c);
        if (t == QStringLiteral("n/a"))
            return std::make_pair(1, qint64{0});
        const qint64 v = t.toLongLong();
        return std::make_pair(0, v);
    };
    for (std::size_t i = 1; i < codice.size(); ++i) {
        EXPECT_LE(lettura::campo(codice[i - 1], aeroporto_record::aircode),
                  lettura::campo(codice[i], aeroporto_record::aircode)) << i;
        EXPECT_LE(chiave(lat[i - 1], aeroporto_record::latitudine), chiave(lat[i], aeroporto_record::latitudine)) << i;
        EXPECT_LE(chiave(lon[i - 1], aeroporto_record::longitudine), chiave(lon[i], aeroporto_record::longitudine)) << i;
    }
    int con_codice = 0;
    for (const QByteArray& r : codice) {
        const QString la = lettura::campo(r, aeroporto_record::latitudine);
        const QString lo = lettura::campo(r, aeroporto_record::longitudine);
        EXPECT_TRUE(la == "n/a" || coordinata_valida(la, 90)) << la.toStdString();
        EXPECT_TRUE(lo == "n/a" || coordinata_valida(lo, 180)) << lo.toStdString();
        EXPECT_FALSE(lettura::campo(r, aeroporto_record::airname).isEmpty());
        if (!lettura::campo(r, aeroporto_record::aircode).isEmpty()
            || !lettura::campo(r, aeroporto_record::icao).isEmpty())
            ++con_codice;
    }
    EXPECT_EQ(con_codice, static_cast<int>(codice.size()));
}

// ---- Time-zone rows against the system tz database ---------------------------

qint64 giorni_da_civile(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

// Offset in seconds of a row's scarto: sign, two digits of hours, then the
// minutes with any further digits as their decimal fraction.
double secondi_scarto(const QString& scarto)
{
    const QString s = scarto.trimmed();
    const double segno = s.startsWith(u'-') ? -1 : 1;
    const double ore = s.mid(1, 2).toDouble();
    const QString resto = s.mid(3);
    double minuti = resto.left(2).toDouble();
    if (resto.size() > 2)
        minuti += (QStringLiteral("0.") + resto.mid(2)).toDouble();
    return segno * (ore * 3600 + minuti * 60);
}

struct Riga {
    bool standard;
    QString inizio;
    double secondi;
};

struct Campione {
    QString zona; // IANA name
    QString chiave;
    qint64 locale; // the local wall-clock minute, in seconds as if it were UTC
};

// The glibc offset of the earliest UTC instant whose local time is `locale`;
// false when that local time does not exist.
bool scarto_glibc(qint64 locale, long& scarto)
{
    std::set<long> candidati;
    for (qint64 d : {-17, -12, -6, 0, 6, 12, 17}) {
        const std::time_t t = static_cast<std::time_t>(locale + d * 3600);
        std::tm tm{};
        if (localtime_r(&t, &tm))
            candidati.insert(tm.tm_gmtoff);
    }
    bool trovato = false;
    qint64 primo = 0;
    for (long o : candidati) {
        const std::time_t u = static_cast<std::time_t>(locale - o);
        std::tm tm{};
        if (localtime_r(&u, &tm) && tm.tm_gmtoff == o && (!trovato || u < primo)) {
            trovato = true;
            primo = u;
            scarto = o;
        }
    }
    return trovato;
}

TEST_F(DatiSpediti, RigheDeiFusiControIlDatabaseDelSistema)
{
    const archivi::Tabella zone = archivi::leggi_tabella(sorgenti + QStringLiteral("/zone.csv"));
    const int ck = zone.colonna(QStringLiteral("chiave")), cz = zone.colonna(QStringLiteral("zona"));
    QHash<QString, QString> nome_di;
    for (const QStringList& r : zone.righe)
        nome_di.insert(r[ck], r[cz]);
    const ora_media::Decisioni decisioni(sorgenti + QStringLiteral("/ora_media.csv"));

    const QByteArray standard = codifica_chiave_byte(QStringLiteral("G"));
    std::map<QString, std::vector<Riga>> righe;
    for (const QByteArray& f : *fusi)
        righe[lettura::campo(f, fuso_record::zona)].push_back(
            {fuso_record::tipo.di(f) == standard, lettura::campo_intero(f, fuso_record::inizio),
             secondi_scarto(lettura::campo_intero(f, fuso_record::scarto))});
    ASSERT_FALSE(righe.empty());
    std::vector<QString> chiavi;
    for (const auto& [k, v] : righe) {
        ASSERT_TRUE(nome_di.contains(k)) << k.toStdString();
        chiavi.push_back(k);
    }

    const qint64 dal = giorni_da_civile(1900, 1, 1) * 86400;
    const qint64 al = giorni_da_civile(2038, 1, 1) * 86400;
    std::mt19937_64 caso(20240611);
    std::vector<Campione> campioni;
    // Minutes spread over the whole span...
    for (int i = 0; i < 4000; ++i) {
        const QString& k = chiavi[caso() % chiavi.size()];
        campioni.push_back({nome_di[k], k, dal + static_cast<qint64>(caso() % ((al - dal) / 60)) * 60});
    }
    // ...and around the changes, where the start of a row decides.
    std::vector<std::pair<QString, qint64>> cambi;
    for (const auto& [k, v] : righe)
        for (const Riga& r : v) {
            if (r.inizio.startsWith(u'0'))
                continue;
            const qint64 t = giorni_da_civile(r.inizio.left(4).toLongLong(), r.inizio.mid(4, 2).toUInt(),
                                              r.inizio.mid(6, 2).toUInt()) * 86400
                           + r.inizio.mid(8, 2).toLongLong() * 3600 + r.inizio.mid(10, 2).toLongLong() * 60;
            if (t >= dal && t < al)
                cambi.emplace_back(k, t);
        }
    std::shuffle(cambi.begin(), cambi.end(), caso);
    cambi.resize(std::min<std::size_t>(cambi.size(), 1000));
    for (const auto& [k, t] : cambi)
        for (qint64 d : {-121, -61, -60, -31, -1, 0, 1, 2, 29, 59, 60, 61, 121})
            campioni.push_back({nome_di[k], k, t + d * 60});
    std::sort(campioni.begin(), campioni.end(),
              [](const Campione& a, const Campione& b) { return a.zona < b.zona; });

    const QByteArray tz_prima = qgetenv("TZ");
    const bool tz_c_era = qEnvironmentVariableIsSet("TZ");
    int concordi = 0, discordi = 0, inesistenti = 0, altro_orologio = 0;
    QString zona_attiva;
    for (const Campione& c : campioni) {
        if (c.zona != zona_attiva) {
            qputenv("TZ", ora_media::principale(c.zona).toUtf8());
            tzset();
            zona_attiva = c.zona;
        }
        long atteso = 0;
        if (!scarto_glibc(c.locale, atteso)) {
            ++inesistenti;
            continue;
        }
        // The program's rule: the last row of each kind whose start is strictly
        // less than the moment.
        const qint64 giorno = c.locale >= 0 ? c.locale / 86400 : -((-c.locale + 86399) / 86400);
        const std::time_t mezzanotte = static_cast<std::time_t>(giorno * 86400);
        std::tm g{};
        gmtime_r(&mezzanotte, &g);
        const qint64 sec = c.locale - giorno * 86400;
        const QString momento = QStringLiteral("%1%2%3%4%5")
                                    .arg(g.tm_year + 1900, 4, 10, QLatin1Char('0'))
                                    .arg(g.tm_mon + 1, 2, 10, QLatin1Char('0'))
                                    .arg(g.tm_mday, 2, 10, QLatin1Char('0'))
                                    .arg(sec / 3600, 2, 10, QLatin1Char('0'))
                                    .arg(sec % 3600 / 60, 2, 10, QLatin1Char('0'))
                              + QStringLiteral("00");
        EXPECT_EQ(momento.size(), 14);
        // Where the table gives the birthplace another clock than the tz
        // database's, the rows follow the table (checked on its own).
        if (decisioni.altro_orologio(c.zona, c.locale - atteso, momento)) {
            ++altro_orologio;
            continue;
        }
        double fuso = 0, legale = 0;
        for (const Riga& r : righe[c.chiave])
            if (r.inizio < momento)
                (r.standard ? fuso : legale) = r.secondi;
        if (std::lround((fuso + legale) / 60) == std::lround(atteso / 60.0)) {
            ++concordi;
        } else if (++discordi <= 20) {
            std::cout << "disagreement: " << c.zona.toStdString() << " " << momento.toStdString() << ": rows give "
                          << (fuso + legale) << " s, the tz database " << atteso << " s\n";
        }
    }
    if (tz_c_era)
        qputenv("TZ", tz_prima);
    else
        qunsetenv("TZ");
    tzset();

    std::cout << "time-zone rows against the tz database: " << concordi << " of " << concordi + discordi
              << " local minutes agree (" << inesistenti << " non-existent minutes and " << altro_orologio
              << " minutes on the birthplace's own clock skipped)\n";
    RecordProperty("accordo", concordi);
    RecordProperty("campioni", concordi + discordi);
    EXPECT_GT(concordi, 10000);
    // The rows are generated from the tz database of their day; a machine with
    // a newer tzdata may differ on a few recent rule changes, never on many.
    EXPECT_LE(discordi * 100, concordi + discordi) << "more than 1% of the samples disagree";
}

// ---- The birthplace's own clock before standard time -----------------------

QHash<QString, QString> zone_per_chiave()
{
    const archivi::Tabella zone = archivi::leggi_tabella(sorgenti + QStringLiteral("/zone.csv"));
    const int ck = zone.colonna(QStringLiteral("chiave")), cz = zone.colonna(QStringLiteral("zona"));
    QHash<QString, QString> nome_di;
    for (const QStringList& r : zone.righe)
        nome_di.insert(r[ck], r[cz]);
    return nome_di;
}

TEST_F(DatiSpediti, NessunaLocalitaHaUnaZonaEtc)
{
    const QHash<QString, QString> nome_di = zone_per_chiave();
    QSet<QString> etc;
    for (const QByteArray& r : *citta) {
        const QString zona = nome_di.value(lettura::campo(r, localita_record::idtz).left(3));
        EXPECT_FALSE(zona.isEmpty());
        if (zona.startsWith(QStringLiteral("Etc/")))
            etc.insert(lettura::campo(r, localita_record::fullname) + QStringLiteral(": ") + zona);
    }
    EXPECT_TRUE(etc.isEmpty()) << QStringList(etc.values()).join(u'\n').toStdString();
}

// A local moment (seconds as if UTC) as the window's lists give it.
struct Data {
    QString Y, m, d, h, mi;
};
MomentoLocale momento_di(const Data& t)
{
    return {.data = {.d = t.d, .m = t.m, .Y = t.Y}, .h0 = t.h, .m0 = t.mi, .s0 = QStringLiteral("0")};
}
Data data_di(qint64 locale)
{
    const std::time_t t = static_cast<std::time_t>(locale);
    std::tm g{};
    gmtime_r(&t, &g);
    return {QString::number(g.tm_year + 1900), QString::number(g.tm_mon + 1), QString::number(g.tm_mday),
            QString::number(g.tm_hour), QString::number(g.tm_min)};
}

qint64 secondi_data(const QString& iso) // YYYY-MM-DD, local 00:00
{
    return giorni_da_civile(iso.left(4).toLongLong(), iso.mid(5, 2).toUInt(), iso.mid(8, 2).toUInt()) * 86400;
}

TEST_F(DatiSpediti, OgniPeriodoDiTempoMedioHaLaSuaDecisioneELArchivioLaSegue)
{
    const QHash<QString, QString> nome_di = zone_per_chiave();
    QHash<QString, QString> chiave_di;
    QSet<QString> principali;
    for (auto it = nome_di.begin(); it != nome_di.end(); ++it) {
        chiave_di.insert(it.value(), it.key());
        principali.insert(ora_media::principale(it.value()));
    }
    const ora_media::Decisioni decisioni(sorgenti + QStringLiteral("/ora_media.csv"));

    // Every mean-time period of the tz database, read from its compiled files,
    // has a decision for the whole zone; every decision meets such a period.
    std::map<std::pair<QString, QString>, ora_media::Periodo> periodi;
    for (const QString& z : principali)
        for (const ora_media::Periodo& p : ora_media::periodi_medi(z))
            periodi.emplace(std::make_pair(z, ora_media::hms(p.scarto)), p);
    ASSERT_GT(periodi.size(), 50u);
    // An area may also keep a clock of its own inside a standard-time period
    // (Northern Ireland on Dublin time under London's GMT): the run of that
    // offset that holds the decision's dates.
    const auto periodo_di = [&](const ora_media::Decisione& d) -> std::optional<ora_media::Periodo> {
        if (const auto p = periodi.find({d.zona, d.periodo}); p != periodi.end())
            return p->second;
        if (d.area == QLatin1String("*"))
            return std::nullopt;
        // A date may fall on the day the run starts or ends.
        constexpr qint64 margine = 2 * 86400;
        for (const ora_media::Periodo& p : ora_media::periodi_standard(d.zona)) {
            if (ora_media::hms(p.scarto) != d.periodo)
                continue;
            const bool aperto = p.a == std::numeric_limits<qint64>::max();
            const qint64 dal = d.dal.isEmpty() ? 0 : secondi_data(d.dal) - p.scarto;
            const qint64 al = d.al.isEmpty() ? 0 : secondi_data(d.al) - p.scarto;
            if ((d.dal.isEmpty() || (dal >= p.da - margine && (aperto || dal < p.a)))
                && (d.al.isEmpty() || (al > p.da && (aperto || al <= p.a + margine))))
                return p;
        }
        return std::nullopt;
    };
    QSet<std::pair<QString, QString>> decisi;
    for (const ora_media::Decisione& d : decisioni.righe()) {
        EXPECT_TRUE(periodo_di(d))
            << d.zona.toStdString() << " " << d.periodo.toStdString() << ": no such period";
        if (d.area == QLatin1String("*"))
            decisi.insert({d.zona, d.periodo});
        else
            EXPECT_TRUE(chiave_di.contains(d.zona + u'~' + d.area)) << d.area.toStdString() << ": no zone";
    }
    for (const auto& [k, p] : periodi)
        EXPECT_TRUE(decisi.contains(k)) << k.first.toStdString() << " " << k.second.toStdString()
                                        << ": mean-time period without a decision";

    // The archive follows each decision: a birth in the middle of its span,
    // at a few localities of the zone it concerns, gets the clock decided.
    QFile f(file_dati("tzone3.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray righe = f.readAll();
    QHash<QString, QStringList> longitudini; // zone key -> shown longitudes of its first localities
    for (const QByteArray& r : *citta) {
        QStringList& l = longitudini[lettura::campo(r, localita_record::idtz).left(3)];
        if (l.size() < 3) {
            const QString c = lettura::campo(r, localita_record::longitudine);
            l << c.left(4) + u'.' + c.mid(4);
        }
    }
    int verificate = 0;
    for (const ora_media::Decisione& d : decisioni.righe()) {
        const auto trovato = periodo_di(d);
        if (!trovato)
            continue;
        const ora_media::Periodo* const p = &*trovato;
        qint64 da = p->da + p->scarto;
        // A period that runs on to the end is sampled up to the decision's
        // end, or twenty years from its start.
        qint64 a = p->a == std::numeric_limits<qint64>::max()
                       ? (d.al.isEmpty() ? (d.dal.isEmpty() ? da : secondi_data(d.dal)) + 20 * 365 * 86400LL
                                         : secondi_data(d.al))
                       : p->a + p->scarto;
        if (!d.dal.isEmpty())
            da = std::max(da, secondi_data(d.dal));
        if (!d.al.isEmpty())
            a = std::min(a, secondi_data(d.al));
        ASSERT_LT(da, a) << d.zona.toStdString();
        const qint64 mezzo = da + (a - da) / 2 / 60 * 60;
        const Data t = data_di(mezzo);
        const Data prima{QStringLiteral("1800"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12"),
                         QStringLiteral("0")};
        // The zones the decision speaks for: its area's, or the principal
        // zone and each area that has no decision of its own at that moment.
        QStringList zone;
        if (d.area != QLatin1String("*")) {
            zone << d.zona + u'~' + d.area;
        } else {
            zone << d.zona;
            const QString momento = QStringLiteral("%1%2%3120000")
                                        .arg(t.Y.toInt(), 4, 10, QLatin1Char('0'))
                                        .arg(t.m.toInt(), 2, 10, QLatin1Char('0'))
                                        .arg(t.d.toInt(), 2, 10, QLatin1Char('0'));
            for (const QString& n : nome_di)
                if (n.startsWith(d.zona + u'~')) {
                    const auto propria = decisioni.per(n, mezzo - p->scarto, momento);
                    if (propria && propria->area == QLatin1String("*"))
                        zone << n;
                }
        }
        for (const QString& z : zone) {
            const QString chiave = chiave_di.value(z);
            ASSERT_FALSE(longitudini.value(chiave).isEmpty()) << z.toStdString();
            for (const QString& lon : longitudini.value(chiave)) {
                QString l1 = lon, l2 = lon;
                const auto c = scansione_fusi(l1, momento_di(t), chiave, righe);
                const auto m = scansione_fusi(l2, momento_di(prima), chiave, righe);
                ASSERT_TRUE(c && m);
                const std::string dove = (z + u' ' + t.Y + u'-' + t.m + u'-' + t.d + u' ' + lon).toStdString();
                if (d.applica == QLatin1String("LMT")) {
                    EXPECT_EQ(c->fuso, m->fuso) << dove << ": not the birthplace's mean time";
                } else {
                    const double atteso = d.applica == QLatin1String("tz")
                                              ? double(p->scarto)
                                              : double(ora_media::secondi_hms(d.applica));
                    EXPECT_NEAR(ora_media::secondi_correzione(c->fuso), atteso, 1.0) << dove << ": " << c->fuso.toStdString();
                }
                ++verificate;
            }
        }
    }
    EXPECT_GE(verificate, static_cast<int>(decisioni.righe().size()));
}

} // namespace
