// The archive writer: what it writes is read back by the program's own
// reader and codec, field by field.
#include "archives/dati.h"
#include "archives/scrittore.h"
#include "archives/tabella.h"
#include "lettura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace archivi;

namespace {

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scrivi_testo(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

// The range of records the search by name reads for a country and initials:
// start from the first matching entry, end in front of the next entry that
// differs from it, or the last record when the matching group is the last.
std::pair<qint64, qint64> intervallo(const std::vector<QByteArray>& indice, qint64 record_archivio,
                                     const QString& nazione, const QString& iniziali)
{
    const QByteArray chiave_nazione = codifica_chiave_byte(nazione);
    const QByteArray chiave_iniziali = codifica_chiave_byte(iniziali);
    qint64 inizio = 0, fine = 0;
    for (const QByteArray& v : indice) {
        const bool uguale = indice_record::nazione.di(v) == chiave_nazione
                         && indice_record::iniziali.di(v) == chiave_iniziali;
        if (inizio == 0 && uguale)
            inizio = lettura::primo_record(v);
        else if (inizio != 0 && !uguale) {
            fine = lettura::primo_record(v) - 1;
            break;
        }
    }
    if (inizio != 0 && fine == 0)
        fine = record_archivio;
    return {inizio, fine};
}

} // namespace

TEST(ScrittoreRecord, OgniCampoSiRileggeDecodificato)
{
    const QStringList campi = {"0A1", "+0415400", "-0122900", "IT", "RM", "ROMA", "Roma"};
    const QByteArray r = componi_record(localita_record::layout, campi);
    ASSERT_EQ(r.size(), localita_record::layout.lunghezza);
    for (std::size_t i = 0; i < localita_record::campi.size(); ++i)
        EXPECT_EQ(lettura::campo(r, localita_record::campi[i]), campi[static_cast<qsizetype>(i)])
            << localita_record::campi[i].nome;
    // Stored at full width with the filling spaces: the name is the last of the coded field.
    EXPECT_EQ(lettura::campo_intero(r, localita_record::fullname), QString("Roma").leftJustified(50));
    EXPECT_EQ(static_cast<unsigned char>(r[localita_record::fullname.offset + 49]),
              codifica::K - static_cast<unsigned char>('R'));
}

TEST(ScrittoreRecord, CampiMancantiVuotiTroppiRifiutatiLunghiTagliati)
{
    const QByteArray r = componi_record(aeroporto_record::layout, {"FCO", "LIRF"});
    ASSERT_EQ(r.size(), aeroporto_record::layout.lunghezza);
    EXPECT_EQ(lettura::campo(r, aeroporto_record::aircode), "FCO");
    EXPECT_EQ(lettura::campo(r, aeroporto_record::icao), "LIRF");
    EXPECT_EQ(lettura::campo_intero(r, aeroporto_record::airname), QString(50, u' '));

    EXPECT_THROW(componi_record(indice_record::layout, {"IT", "RO", "1", "troppo"}), std::runtime_error);

    const QByteArray t = componi_record(aeroporto_record::layout, {"ABCDEF"});
    EXPECT_EQ(lettura::campo(t, aeroporto_record::aircode), "ABCD");
}

TEST(ScrittoreRecord, TestoWindows1252)
{
    // Accented letters keep their Windows-1252 byte; the euro sign is byte 0x80.
    const QByteArray r = componi_record(indice_record::layout, {"IT", QString::fromUtf8("CÀ"), "7"});
    EXPECT_EQ(static_cast<unsigned char>(indice_record::iniziali.di(r)[0]), codifica::K - 0xC0);
    EXPECT_EQ(lettura::campo(r, indice_record::iniziali), QString::fromUtf8("CÀ"));
    const QByteArray e = componi_record(fuso_record::layout, {"", "", "", "", QString::fromUtf8("€")});
    EXPECT_EQ(static_cast<unsigned char>(fuso_record::nota.di(e)[9]), codifica::K - 0x80);
}

TEST(ScrittoreRecord, FileDiRecordEByteGrezzi)
{
    QTemporaryDir d;
    const QString p = d.filePath("prova.dat");
    scrivi_record(p, indice_record::layout, {{"IT", "RO", "1"}, {"IT", "SA", "12"}});
    const auto r = lettura::record(p, indice_record::layout);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(lettura::primo_record(r[1]), 12);
    EXPECT_EQ(lettura::campo(r[1], indice_record::iniziali), "SA");

    scrivi_byte(p, QByteArray(25, 'x'));
    EXPECT_EQ(contenuto(p).size(), 25);
    EXPECT_EQ(lettura::record(p, indice_record::layout).size(), 2u);

    EXPECT_THROW(scrivi_byte(d.filePath("manca/prova.dat"), "x"), std::runtime_error);
}

TEST(ScrittoreCitta, RaggruppaPerNazioneInizialiENome)
{
    QTemporaryDir d;
    const std::vector<Localita> date = {
        {"IT", "Rovigo", "RO", "0A1", "+0450417", "-0114727"},
        {"FR", "Rouen", "76", "0B2", "+0492634", "-0010557"},
        {"IT", "Roma", "RM", "0A1", "+0415331", "-0123007"},
        {"IT", "L'Aquila", "AQ", "0A1", "+0422102", "-0132355"},
        {"IT", QString::fromUtf8("Città di Castello"), "PG", "0A1", "+0432726", "-0121413"},
        {"IT", "rocca di Papa", "RM", "0A1", "+0414542", "-0124235"},
        {"IT", "Savona", "SV", "0A1", "+0441829", "-0082853"},
        {"IT", "Lu", "AL", "0A1", "+0450001", "-0082903", "LUMONFERRATO"},
    };
    scrivi_citta(d.path(), date);

    const auto archivio = lettura::record(d.filePath("citta.dat"), localita_record::layout);
    const auto indice = lettura::record(d.filePath("citta.idx"), indice_record::layout);
    ASSERT_EQ(archivio.size(), date.size());

    QStringList nomi;
    for (const QByteArray& r : archivio)
        nomi << lettura::campo(r, localita_record::fullname);
    EXPECT_EQ(nomi, (QStringList{"Rouen", QString::fromUtf8("Città di Castello"), "L'Aquila", "Lu",
                                 "rocca di Papa", "Roma", "Rovigo", "Savona"}));

    // One entry per country and initials, in the archive's order; no closing entry.
    struct Atteso { QString nazione, iniziali; qint64 primo; };
    const std::vector<Atteso> voci = {{"FR", "RO", 1}, {"IT", "CI", 2}, {"IT", "LA", 3},
                                      {"IT", "LU", 4}, {"IT", "RO", 5}, {"IT", "SA", 8}};
    ASSERT_EQ(indice.size(), voci.size());
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(lettura::campo(indice[i], indice_record::nazione), voci[i].nazione);
        EXPECT_EQ(lettura::campo(indice[i], indice_record::iniziali), voci[i].iniziali);
        EXPECT_EQ(lettura::primo_record(indice[i]), voci[i].primo);
    }

    // The search by name finds each group's run with the program's own lookup.
    EXPECT_EQ(intervallo(indice, 8, "IT", "RO"), std::make_pair(qint64{5}, qint64{7}));
    EXPECT_EQ(intervallo(indice, 8, "IT", "SA"), std::make_pair(qint64{8}, qint64{8}));
    EXPECT_EQ(intervallo(indice, 8, "FR", "RO"), std::make_pair(qint64{1}, qint64{1}));
    EXPECT_EQ(intervallo(indice, 8, "IT", "ZZ").first, 0);

    // Every field of a record, the search form computed from the name unless given.
    const QByteArray& roma = archivio[5];
    EXPECT_EQ(lettura::campo(roma, localita_record::idtz), "0A1");
    EXPECT_EQ(lettura::campo(roma, localita_record::latitudine), "+0415331");
    EXPECT_EQ(lettura::campo(roma, localita_record::longitudine), "-0123007");
    EXPECT_EQ(lettura::campo(roma, localita_record::nazione), "IT");
    EXPECT_EQ(lettura::campo(roma, localita_record::adm), "RM");
    EXPECT_EQ(localita_record::chiave.di(roma), codifica_chiave_byte(QString("ROMA").leftJustified(50)));
    EXPECT_EQ(lettura::campo(archivio[1], localita_record::chiave), "CITTADICASTELLO");
    EXPECT_EQ(lettura::campo(archivio[2], localita_record::chiave), "LAQUILA");
    EXPECT_EQ(lettura::campo(archivio[3], localita_record::chiave), "LUMONFERRATO");
}

TEST(ScrittoreCitta, NomiPiegatiNelGruppoESegniTipograficiPiani)
{
    QTemporaryDir d;
    scrivi_citta(d.path(), {{"CH", QString::fromUtf8("Zürich"), "ZH", "0A1", "+0472200", "-0083300"},
                            {"CH", "Zuoz", "GR", "0A1", "+0463600", "-0095700"},
                            {"CH", "Zug", "ZG", "0A1", "+0471000", "-0083100"},
                            {"AU", QString::fromUtf8("D’Aguilar – Nord"), "04", "0A1", "-0272800", "-1525800"}});
    const auto archivio = lettura::record(d.filePath("citta.dat"), localita_record::layout);
    const auto indice = lettura::record(d.filePath("citta.idx"), indice_record::layout);
    QStringList nomi, chiavi;
    for (const QByteArray& r : archivio) {
        nomi << lettura::campo(r, localita_record::fullname);
        chiavi << lettura::campo(r, localita_record::chiave);
    }
    // Letters are kept; the typographic apostrophe and dash are stored plain.
    EXPECT_EQ(nomi, (QStringList{"D'Aguilar - Nord", "Zug", "Zuoz", QString::fromUtf8("Zürich")}));
    EXPECT_EQ(chiavi, (QStringList{"DAGUILARNORD", "ZUG", "ZUOZ", "ZURICH"}));
    ASSERT_EQ(indice.size(), 2u);
    EXPECT_EQ(lettura::campo(indice[0], indice_record::iniziali), "DA");
    EXPECT_EQ(lettura::campo(indice[1], indice_record::iniziali), "ZU");
    EXPECT_EQ(iniziali_di(QString::fromUtf8("Ørsta")), "OR");
}

TEST(ScrittoreCitta, NomeLungoTagliatoEChiaveDelNomeTagliato)
{
    QTemporaryDir d;
    const QString lungo = QString("Poselok ").repeated(8); // 64 characters
    scrivi_citta(d.path(), {{"RU", lungo, "47", "0C3", "+0555942", "-0374019"}});
    const auto r = lettura::record(d.filePath("citta.dat"), localita_record::layout);
    ASSERT_EQ(r.size(), 1u);
    QString tagliato = lungo.left(50);
    EXPECT_EQ(lettura::campo(r[0], localita_record::fullname), tagliato.trimmed());
    EXPECT_EQ(lettura::campo(r[0], localita_record::chiave), normalizza_nome(tagliato));
    EXPECT_EQ(lettura::campo(r[0], localita_record::chiave).size(), 44);
}

TEST(ScrittoreCitta, FileGrezziNellOrdineDato)
{
    QTemporaryDir d;
    scrivi_localita(d.filePath("citta.dat"), {{"IT", "Zeri", "MS", "0A1", "+0442100", "-0094500"},
                                             {"IT", "Acqui", "AL", "0A1", "+0444100", "-0082800"}});
    scrivi_indice(d.filePath("citta.idx"), {{"IT", "ZE", "1"}, {"IT", "AC", " 2 "}, {"IT", "XX", "abc"}});
    const auto archivio = lettura::record(d.filePath("citta.dat"), localita_record::layout);
    const auto indice = lettura::record(d.filePath("citta.idx"), indice_record::layout);
    ASSERT_EQ(archivio.size(), 2u);
    ASSERT_EQ(indice.size(), 3u);
    EXPECT_EQ(lettura::campo(archivio[0], localita_record::fullname), "Zeri");
    EXPECT_EQ(lettura::campo(archivio[1], localita_record::chiave), "ACQUI");
    EXPECT_EQ(lettura::primo_record(indice[1]), 2);
    EXPECT_EQ(lettura::primo_record(indice[2]), -1);
}

TEST(ScrittoreFusi, RigheRilette)
{
    QTemporaryDir d;
    const std::vector<RigaFuso> righe = {{"0A1", "G", "00000000000000", "+004993", "LMT"},
                                         {"0A1", "G", "18931031235959", "+0100", ""},
                                         {"0A1", "D", "19160604005959", "+0100", ""},
                                         {"B", "g", "19200101000000", "-0330", "x"}};
    scrivi_fusi(d.filePath("tzone3.dat"), righe);
    const auto r = lettura::record(d.filePath("tzone3.dat"), fuso_record::layout);
    ASSERT_EQ(r.size(), righe.size());
    for (std::size_t i = 0; i < righe.size(); ++i) {
        // The zone key and the kind are compared coded, the rest decoded untrimmed.
        EXPECT_EQ(fuso_record::zona.di(r[i]), codifica_chiave_byte(righe[i].zona.leftJustified(3)));
        EXPECT_EQ(fuso_record::tipo.di(r[i]), codifica_chiave_byte(righe[i].tipo));
        EXPECT_EQ(lettura::campo_intero(r[i], fuso_record::inizio), righe[i].inizio);
        EXPECT_EQ(lettura::campo_intero(r[i], fuso_record::scarto), righe[i].scarto.leftJustified(10));
        EXPECT_EQ(lettura::campo(r[i], fuso_record::nota), righe[i].nota);
    }
    EXPECT_NE(fuso_record::tipo.di(r[3]), codifica_chiave_byte("G"));
}

TEST(ScrittoreAeroporti, TreFileNelleTreOrdini)
{
    QTemporaryDir d;
    const std::vector<Aeroporto> a = {
        {"FCO", "LIRF", "Fiumicino", "Roma", "Italy", "-0121500", "+0414800", "13 ft", "", ""},
        {"AAA", "NTGA", "Anaa", "Anaa", "French Polynesia", "+1452950", "-0172110", "10 ft", "", ""},
        {"", "ZZZZ", "Senza posizione", "", "", "n/a", "n/a", "", "", ""},
        {"LIN", "LIML", "Linate", "Milano", "Italy", "-0091636", "+0452700", "353 ft", "2440 m", "N"},
    };
    scrivi_aeroporti(d.path(), a);
    const auto codici = [&](const char* file) {
        QStringList c;
        for (const QByteArray& r : lettura::record(d.filePath(file), aeroporto_record::layout))
            c << lettura::campo(r, aeroporto_record::icao);
        return c;
    };
    EXPECT_EQ(codici("aircode.dat"), (QStringList{"ZZZZ", "NTGA", "LIRF", "LIML"}));
    EXPECT_EQ(codici("airlat.dat"), (QStringList{"NTGA", "LIRF", "LIML", "ZZZZ"}));
    EXPECT_EQ(codici("airlon.dat"), (QStringList{"LIRF", "LIML", "NTGA", "ZZZZ"}));

    const auto r = lettura::record(d.filePath("aircode.dat"), aeroporto_record::layout);
    ASSERT_EQ(r.size(), 4u);
    const QStringList attesi = {"LIN", "LIML", "Linate", "Milano", "Italy", "-0091636",
                                "+0452700", "353 ft", "2440 m", "N"};
    for (std::size_t i = 0; i < aeroporto_record::campi.size(); ++i)
        EXPECT_EQ(lettura::campo(r[3], aeroporto_record::campi[i]), attesi[static_cast<qsizetype>(i)])
            << aeroporto_record::campi[i].nome;
    EXPECT_EQ(lettura::campo(r[0], aeroporto_record::longitudine), "n/a");
}

TEST(ScrittoreNazioni, RigheCp1252ConCrLf)
{
    QTemporaryDir d;
    scrivi_nazioni(d.filePath("iso3166.txt"),
                   {riga_nazione("AD", "ANDORRA"), QString(), riga_nazione("CI", QString::fromUtf8("CÔTE"))});
    EXPECT_EQ(contenuto(d.filePath("iso3166.txt")), QByteArray("AD\tANDORRA\r\n\r\nCI\tC\xD4TE\r\n"));
}

TEST(Coordinate, DaGradiDecimali)
{
    struct Caso { const char* gradi; bool negato; const char* atteso; };
    const Caso casi[] = {
        {"41.89193", false, "+0415331"},  // 150810.948 s
        {"12.51133", true, "-0123041"},   // east becomes negative
        {"-9.3025", true, "+0091809"},    // west becomes positive
        {"-0.5", false, "-0003000"},
        {"12", false, "+0120000"},
        {"+7.25", false, "+0071500"},
        {"0.00125", false, "+0000005"},   // 4.5 s: a half goes away from zero
        {"-0.00125", false, "-0000005"},
        {"0.0001", true, "+0000000"},     // rounds to zero: always "+"
        {"-0.0001", false, "+0000000"},
        {"179.99999", false, "+1800000"}, // 59.964 s carries into degrees
        {"-89.9999999999", false, "-0900000"},
        {" 45.5 ", false, "+0453000"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(compatta_da_decimali(c.gradi, c.negato), QString(c.atteso)) << c.gradi;
    for (const char* no : {"", "abc", "1.2.3", "1e5", "12,5", "+", "."})
        EXPECT_FALSE(compatta_da_decimali(no).has_value()) << no;
}

TEST(Coordinate, ValoreCompatta)
{
    EXPECT_EQ(valore_compatta("+0415400"), 415400);
    EXPECT_EQ(valore_compatta("-0451530"), -451530);
    EXPECT_EQ(valore_compatta("0000000"), 0);
    for (const char* no : {"n/a", "", "+", "+04154 0", "-"})
        EXPECT_FALSE(valore_compatta(no).has_value()) << no;
}

TEST(Tabella, CampiTraVirgoletteERigheCrLf)
{
    const Tabella t = analizza_tabella("a,b,c\r\n1,\"x, y\",\"dice \"\"ciao\"\"\"\n2,,\"a\nb\"");
    EXPECT_EQ(t.intestazione, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(t.righe.size(), 2u);
    EXPECT_EQ(t.righe[0], (QStringList{"1", "x, y", "dice \"ciao\""}));
    EXPECT_EQ(t.righe[1], (QStringList{"2", "", "a\nb"}));
    EXPECT_EQ(t.colonna("c"), 2);
    EXPECT_THROW(t.colonna("d"), std::runtime_error);
    EXPECT_THROW(analizza_tabella("a,b\n1\n"), std::runtime_error);
    EXPECT_THROW(analizza_tabella("a,b\n1,\"2\n"), std::runtime_error);
    EXPECT_THROW(analizza_tabella(""), std::runtime_error);
    EXPECT_THROW(leggi_tabella("/nessuna/cartella/tabella.csv"), std::runtime_error);
}

class CartellaDati : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(sorgenti()));
        ASSERT_TRUE(QDir().mkpath(uscita()));
        scrivi("zone.csv", "chiave,zona\n000,Europe/Rome\n001,Europe/Paris\n");
        scrivi("fusi.csv", "chiave,tipo,inizio,scarto,nota\n"
                           "000,G,00000000000000,+004993,LMT\n000,G,18931031235959,+0100,\n"
                           "001,G,00000000000000,+000921,LMT\n");
        scrivi("nazioni.csv", "codice,nome\nFR,FRANCIA (FRANCE)\nIT,ITALIA (ITALY)\n");
        scrivi("localita.csv", "nazione,nome,adm,zona,latitudine,longitudine\n"
                               "IT,Roma,RM,Europe/Rome,41.89193,12.51133\n"
                               "FR,Paris,11,Europe/Paris,48.85341,2.3488\n");
        scrivi("aeroporti.csv", "aircode,icao,airname,city,country,latitudine,longitudine,elevation,runaway,military\n"
                                "FCO,LIRF,\"Roma, Fiumicino\",Roma,Italy,41.8002778,12.2388889,13 ft,,\n"
                                ",ZZZZ,Nessuna,,,,,,,\n");
        scrivi("vorel.htm", "<html></html>\n");
    }
    QString sorgenti() const { return dir_.filePath("data"); }
    QString uscita() const { return dir_.filePath("dati"); }
    void scrivi(const char* nome, const QByteArray& testo)
    {
        scrivi_testo(sorgenti() + "/" + nome, testo);
    }

    QTemporaryDir dir_;
};

TEST_F(CartellaDati, ScriveLOttoFileDalleTabelle)
{
    const Riepilogo r = scrivi_cartella_dati(sorgenti(), uscita());
    EXPECT_EQ(r.localita, 2);
    EXPECT_EQ(r.gruppi, 2);
    EXPECT_EQ(r.zone, 2);
    EXPECT_EQ(r.righe_fuso, 3);
    EXPECT_EQ(r.aeroporti, 2);
    EXPECT_EQ(r.nazioni, 2);

    const auto citta = lettura::record(uscita() + "/citta.dat", localita_record::layout);
    ASSERT_EQ(citta.size(), 2u);
    EXPECT_EQ(lettura::campo(citta[1], localita_record::fullname), "Roma");
    EXPECT_EQ(lettura::campo(citta[1], localita_record::idtz), "000");
    EXPECT_EQ(lettura::campo(citta[1], localita_record::longitudine), "-0123041");
    EXPECT_EQ(lettura::campo(citta[1], localita_record::latitudine), "+0415331");
    EXPECT_EQ(lettura::campo(citta[0], localita_record::idtz), "001");
    EXPECT_EQ(lettura::record(uscita() + "/citta.idx", indice_record::layout).size(), 2u);
    EXPECT_EQ(lettura::record(uscita() + "/tzone3.dat", fuso_record::layout).size(), 3u);

    const auto aer = lettura::record(uscita() + "/airlat.dat", aeroporto_record::layout);
    ASSERT_EQ(aer.size(), 2u);
    EXPECT_EQ(lettura::campo(aer[0], aeroporto_record::airname), "Roma, Fiumicino");
    EXPECT_EQ(lettura::campo(aer[0], aeroporto_record::longitudine), "-0121420");
    EXPECT_EQ(lettura::campo(aer[1], aeroporto_record::latitudine), "n/a");
    for (const char* f : {"aircode.dat", "airlon.dat"})
        EXPECT_EQ(lettura::record(uscita() + "/" + f, aeroporto_record::layout).size(), 2u) << f;

    EXPECT_EQ(contenuto(uscita() + "/iso3166.txt"), QByteArray("FR\tFRANCIA (FRANCE)\r\nIT\tITALIA (ITALY)\r\n"));
    EXPECT_EQ(contenuto(uscita() + "/vorel.htm"), QByteArray("<html></html>\n"));
}

TEST_F(CartellaDati, TabelleIncoerentiNonScrivonoNulla)
{
    struct Caso { const char* file; QByteArray testo; };
    const Caso casi[] = {
        {"localita.csv", "nazione,nome,adm,zona,latitudine,longitudine\nIT,Roma,RM,Europe/Nowhere,41.9,12.5\n"},
        {"localita.csv", "nazione,nome,adm,zona,latitudine,longitudine\nXX,Roma,RM,Europe/Rome,41.9,12.5\n"},
        {"localita.csv", "nazione,nome,adm,zona,latitudine,longitudine\nIT,Roma,RM,Europe/Rome,41.9,dodici\n"},
        {"localita.csv", "nazione,nome,adm,zona,latitudine,longitudine\nIT,\xC5\x81\xC3\xB3" "d\xC5\xBA,RM,Europe/Rome,41.9,12.5\n"},
        {"fusi.csv", "chiave,tipo,inizio,scarto,nota\n000,G,00000000000000,+0100,\n"},
        {"fusi.csv", "chiave,tipo,inizio,scarto,nota\n000,G,0000,+0100,\n001,G,00000000000000,+0000,\n"},
        {"zone.csv", "chiave,zona\n000,Europe/Rome\n000,Europe/Paris\n"},
        {"nazioni.csv", "codice,nome\nITA,ITALIA\nFR,FRANCIA (FRANCE)\n"},
        {"aeroporti.csv", "aircode,icao,airname,city,country,latitudine,longitudine,elevation,runaway,military\n"
                          "FCOXY,LIRF,Fiumicino,Roma,Italy,41.8,12.2,,,\n"},
    };
    for (const Caso& c : casi) {
        SetUp();
        scrivi(c.file, c.testo);
        EXPECT_THROW(scrivi_cartella_dati(sorgenti(), uscita()), std::runtime_error) << c.file << ": " << c.testo.constData();
        EXPECT_TRUE(QDir(uscita()).isEmpty()) << c.file << ": " << c.testo.constData();
    }
    SetUp();
    QFile::remove(sorgenti() + "/vorel.htm");
    EXPECT_THROW(scrivi_cartella_dati(sorgenti(), uscita()), std::runtime_error);
}
