// The birth-data and airport windows on archives that are empty, missing,
// truncated, of the wrong record length or full of random bytes. Every
// search must end with its button reading "&Ricerca" again, its file closed
// and the grid holding only records that the file really holds, shown as
// they are stored; nothing may crash, also when a listed row is clicked.
#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "airports/ingrandi.h"
#include "ambiente.h"
#include "archives/scrittore.h"
#include "births/datinascita.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "common/record.h"
#include "platform/flexgrid.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

namespace {

using archivi::Localita;
using archivi::VoceIndice;

const std::vector<Localita>& quattro = quattro_localita();
const std::vector<VoceIndice> indice_quattro = {{"IT", "MI", "1"}, {"IT", "RO", "2"}, {"ZW", "HA", "4"}};

QByteArray componi_localita(const std::vector<Localita>& v)
{
    QTemporaryDir d;
    archivi::scrivi_localita(d.filePath("x"), v);
    QFile f(d.filePath("x"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray componi_indice(const std::vector<VoceIndice>& v)
{
    QTemporaryDir d;
    archivi::scrivi_indice(d.filePath("x"), v);
    QFile f(d.filePath("x"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray componi_aeroporti(const std::vector<archivi::Aeroporto>& v)
{
    QTemporaryDir d;
    archivi::scrivi_file_aeroporti(d.filePath("x"), v);
    QFile f(d.filePath("x"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A whole zone file for the localities' zones: the cases are about the
// locality archive, and a zone file that is not whole has a message of its own.
QByteArray fusi_sani()
{
    QTemporaryDir d;
    archivi::scrivi_fusi(d.filePath("x"), {{"0A1", "G", "18930101000000", "+0100", ""},
                                           {"0E1", "G", "19030301000000", "+0200", ""}});
    QFile f(d.filePath("x"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every record cut to `lunghezza` bytes and the pieces laid one after the
// other: a file whose records have the wrong length.
QByteArray ritagliati(const QByteArray& file, int lunghezza_vera, int lunghezza)
{
    QByteArray r;
    for (qsizetype da = 0; da + lunghezza_vera <= file.size(); da += lunghezza_vera)
        r += file.mid(da, lunghezza);
    return r;
}

// ---- Birth-data window --------------------------------------------------------------------

// One hostile locality archive: the bytes of citta.idx and citta.dat (absent:
// no file), a search by name and a neighbour search, and the record numbers
// each must list (absent: whatever the bytes give, checked row by row).
struct CasoNascita {
    const char* nome;
    std::function<std::optional<QByteArray>()> indice;
    std::function<std::optional<QByteArray>()> archivio;
    QString paese;  // the code the country list is set to
    QString luogo;  // typed place name
    std::optional<std::vector<qint64>> per_nome;
    std::optional<std::vector<qint64>> limitrofe;
    std::function<std::optional<QByteArray>()> fusi = [] { return fusi_sani(); };
};

void PrintTo(const CasoNascita& c, std::ostream* os) { *os << c.nome; }

// Localities of which the neighbour search (5 degrees around 0, 0) sees
// the coordinates: only records 5 and 6 denote numbers inside.
const std::vector<Localita> coordinate_strane = {
    {.nazione = "IT", .fullname = "Aa lettere", .adm = "AA", .idtz = "0A1",
     .latitudine = "abc", .longitudine = "+0010000"},
    {.nazione = "IT", .fullname = "Aa vuota", .adm = "AA", .idtz = "0A1",
     .latitudine = "+0010000", .longitudine = ""},
    {.nazione = "IT", .fullname = "Aa segno", .adm = "AA", .idtz = "0A1",
     .latitudine = "+", .longitudine = "-"},
    {.nazione = "IT", .fullname = "Aa lettera dentro", .adm = "AA", .idtz = "0A1",
     .latitudine = "+00x0000", .longitudine = "+0010000"},
    {.nazione = "IT", .fullname = "Aa dentro", .adm = "AA", .idtz = "0A1",
     .latitudine = "-0010000", .longitudine = "+0010000"},
    {.nazione = "IT", .fullname = "Aa sul bordo", .adm = "AA", .idtz = "0A1",
     .latitudine = "+0050000", .longitudine = "-0050000"},
    {.nazione = "IT", .fullname = "Aa virgola", .adm = "AA", .idtz = "0A1",
     .latitudine = "+00,5", .longitudine = "+0010000"},
    {.nazione = "IT", .fullname = "Aa n/a", .adm = "AA", .idtz = "0A1",
     .latitudine = "n/a", .longitudine = "n/a"},
};

// The centre as the load step leaves it, 0 degrees 0 minutes on both axes
// (a click on a listed row moves it).
void centro_a_zero(const std::array<ComboBox*, 4>& centro)
{
    seleziona_voce(*centro[0], QStringLiteral("000"));
    seleziona_voce(*centro[1], QStringLiteral("00"));
    seleziona_voce(*centro[2], QStringLiteral("000"));
    seleziona_voce(*centro[3], QStringLiteral("00"));
    ASSERT_EQ(centro[0]->Text() + centro[1]->Text() + centro[2]->Text() + centro[3]->Text(),
              "0000000000");
}

std::vector<qint64> da_a(qint64 a, qint64 b)
{
    std::vector<qint64> v;
    for (qint64 i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}

const CasoNascita casi_nascita[] = {
    {"FileVuoti", [] { return QByteArray(); }, [] { return QByteArray(); }, "IT", "Ro",
     std::vector<qint64>{}, std::vector<qint64>{}},
    {"FileMancanti", [] { return std::nullopt; }, [] { return std::nullopt; }, "IT", "Ro",
     std::vector<qint64>{}, std::vector<qint64>{}},
    {"ArchivioMancanteAccantoAllIndice", [] { return componi_indice(indice_quattro); },
     [] { return std::nullopt; }, "IT", "Ro", std::vector<qint64>{}, std::vector<qint64>{}},
    // The last entry is cut: the RO group is then the index's last and runs
    // to the archive's end, where Harare does not begin with RO.
    {"IndiceTroncato", [] { return componi_indice(indice_quattro).chopped(5); },
     [] { return componi_localita(quattro); }, "IT", "Ro", std::vector<qint64>{2, 3},
     std::vector<qint64>{}},
    // Harare's record is cut: the partial record is never read.
    {"ArchivioTroncatoNelGruppoDiHarare", [] { return componi_indice(indice_quattro); },
     [] { return componi_localita(quattro).chopped(60); }, "ZW", "Ha", std::vector<qint64>{},
     std::vector<qint64>{}},
    {"ArchivioTroncatoNelRecordDiRovigo", [] { return componi_indice(indice_quattro); },
     [] { return componi_localita(quattro).chopped(128 + 60); }, "IT", "Ro",
     std::vector<qint64>{2}, std::vector<qint64>{}},
    // A range that reaches past the last record stops there.
    {"IntervalloOltreLaFine",
     [] { return componi_indice({{"IT", "MI", "1"}, {"IT", "RO", "2"}, {"ZW", "HA", "900"}}); },
     [] { return componi_localita(quattro); }, "IT", "Ro", std::vector<qint64>{2, 3},
     std::vector<qint64>{}},
    {"InizioOltreLaFine",
     [] { return componi_indice({{"IT", "MI", "1"}, {"IT", "RO", "2"}, {"ZW", "HA", "900"}}); },
     [] { return componi_localita(quattro); }, "ZW", "Ha", std::vector<qint64>{},
     std::vector<qint64>{}},
    // A first record that is no number: the next entry of the group that
    // holds one opens it.
    {"PrimoRecordNonNumero",
     [] { return componi_indice({{"IT", "MI", "1"}, {"IT", "RO", "x1"}, {"IT", "RO", "2"}, {"ZW", "HA", "4"}}); },
     [] { return componi_localita(quattro); }, "IT", "Ro", std::vector<qint64>{2, 3},
     std::vector<qint64>{}},
    // A bounding entry that is no number leaves the end unknown: nothing.
    {"FineNonNumero", [] { return componi_indice({{"IT", "RO", "2"}, {"ZW", "HA", "-4"}}); },
     [] { return componi_localita(quattro); }, "IT", "Ro", std::vector<qint64>{},
     std::vector<qint64>{}},
    {"CoordinateNonNumero", [] { return componi_indice({{"IT", "AA", "1"}}); },
     [] { return componi_localita(coordinate_strane); }, "IT", "Aa", da_a(1, 8),
     std::vector<qint64>{5, 6}},
    // Records of 100 bytes read as records of 128.
    {"ArchivioDiRecordTroppoCorti", [] { return componi_indice({{"IT", "MI", "1"}}); },
     [] { return ritagliati(componi_localita(quattro), 128, 100); }, "IT", "Mi", std::nullopt,
     std::nullopt},
    // Index entries of 12 bytes read as entries of 11.
    {"IndiceDiVociTroppoLunghe",
     [] {
         const QByteArray v = componi_indice(indice_quattro);
         QByteArray r;
         for (qsizetype da = 0; da + 11 <= v.size(); da += 11)
             r += v.mid(da, 11) + char(255 - ' ');
         return r;
     },
     [] { return componi_localita(quattro); }, "IT", "Ro", std::nullopt, std::nullopt},
    // Airport records where the localities should be.
    {"ArchivioDiAeroporti", [] { return componi_indice({{"IT", "LE", "1"}}); },
     [] {
         return componi_aeroporti({{"FCO", "LIRF", "Leonardo da Vinci", "Rome", "Italy",
                                    "-0121400", "+0414800", "13 ft", "", "N"},
                                   {"CIA", "LIRA", "Ciampino", "Rome", "Italy", "-0123540",
                                    "+0414756", "", "", ""}});
     },
     "IT", "Le", std::nullopt, std::nullopt},
    {"TuttoCasuale", [] { return casuali(3000, 1); }, [] { return casuali(20000, 2); }, "IT",
     "Ro", std::nullopt, std::nullopt, [] { return casuali(3800, 3); }},
    // A sound index over a random archive: "--" has no letter or digit, so
    // its initials are two spaces and the name test holds for every record of
    // the run: every whole record is listed.
    {"ArchivioCasualeConIndiceValido", [] { return componi_indice({{"IT", "  ", "1"}}); },
     [] { return casuali(30 * 128 + 77, 4); }, "IT", "--", da_a(1, 30), std::nullopt,
     [] { return casuali(38 * 40 + 5, 5); }},
    {"ArchivioCasualeNeighbour", [] { return componi_indice({{"IT", "--", "1"}}); },
     [] {
         // Random records with a few sound ones among them.
         QByteArray r = casuali(10 * 128, 6);
         r += componi_localita(coordinate_strane);
         r += casuali(5 * 128 + 3, 7);
         return r;
     },
     "IT", "--", std::nullopt, std::vector<qint64>{15, 16}},
};

class NascitaOstile : public ProgrammaProva, public ::testing::WithParamInterface<CasoNascita> {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        // The region dialog, should a country name ask for it, is cancelled.
        Forms::imposta_risposta_modale([](Form& f) { f.Unload(); });
        archivi::scrivi_nazioni(dati("iso3166.txt"),
                                {archivi::riga_nazione("FR", "FRANCIA"),
                                 archivi::riga_nazione("IT", "ITALIA (ITALY)"),
                                 archivi::riga_nazione("ZW", "ZIMBABWE")});
    }
    void scegli_paese(datinascita& f, const QString& codice)
    {
        for (int i = 0; i < f.Combo1().ListCount(); ++i)
            if (f.Combo1().List(i).startsWith(codice + "-")) {
                f.Combo1().setListIndex(i);
                return;
            }
        FAIL() << "no country " << codice.toStdString();
    }
    // Every row of the grid that the view shows, clicked in turn: loads the
    // row's locality (or clears the results) and computes its corrections.
    void clicca_righe(datinascita& f)
    {
        MSFlexGrid& g = f.MSFlexGrid1();
        for (int r = 1; r < g.Rows(); ++r) {
            const QRect q = g.rettangolo_cella(r, 1);
            if (!q.isValid())
                break;
            QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
            EXPECT_EQ(g.Row(), r);
            // A listed row's locality is loaded as the grid shows it.
            if (!g.TextMatrix(r, 0).isEmpty()) {
                EXPECT_EQ(f.Text1(0).Text(), g.TextMatrix(r, 1)) << "row " << r;
                EXPECT_EQ(f.Text1(3).Text(), g.TextMatrix(r, 3)) << "row " << r;
                EXPECT_EQ(f.Text1(4).Text(), g.TextMatrix(r, 4)) << "row " << r;
            }
            EXPECT_EQ(file_aperti(), QStringList());
        }
    }
};

TEST_P(NascitaOstile, OgniRicercaFinisceChiudeIlFileEElencaSoloRecordVeri)
{
    const CasoNascita& c = GetParam();
    if (const auto b = c.indice())
        scrivi("citta.idx", *b);
    if (const auto b = c.archivio())
        scrivi("citta.dat", *b);
    if (const auto b = c.fusi())
        scrivi("tzone3.dat", *b);
    const QByteArray archivio = leggi("citta.dat");

    datinascita& f = apri_datinascita();
    // One search run to its end: both buttons back to "&Ricerca", the other
    // one usable, the flag cleared, no file left open, the expected rows
    // (when the case states them), and every row clicked.
    const auto ricerca = [&](CommandButton& pulsante, CommandButton& altro, const int& interrompi,
                             const std::optional<std::vector<qint64>>& attese) {
        pulsante.pulsante()->click();
        EXPECT_EQ(pulsante.Caption(), "&Ricerca");
        EXPECT_EQ(altro.Caption(), "&Ricerca");
        EXPECT_TRUE(altro.Enabled());
        EXPECT_EQ(interrompi, 0);
        EXPECT_EQ(file_aperti(), QStringList());
        const std::vector<qint64> elencate = localita_elencate(f.MSFlexGrid1(), archivio);
        if (attese)
            EXPECT_EQ(elencate, *attese);
        clicca_righe(f);
    };
    scegli_paese(f, c.paese);
    f.Text1(0).setText(c.luogo);
    ricerca(f.Command1(), f.Command2(), stato_datinascita.interrompi1, c.per_nome);
    centro_a_zero(f.liste_gradi().centro);
    ricerca(f.Command2(), f.Command1(), stato_datinascita.interrompi0, c.limitrofe);

    // The window is left as usual.
    f.Command3().pulsante()->click();
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    EXPECT_EQ(file_aperti(), QStringList());
    // Only a zone file that is not whole has something to say, at the
    // recomputations that needed it.
    const bool fusi_interi = leggi("tzone3.dat").size() % 38 == 0 && !leggi("tzone3.dat").isEmpty();
    for (const QString& m : messaggi) {
        EXPECT_FALSE(fusi_interi) << m.toStdString();
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(dati("tzone3.dat")))) << m.toStdString();
        EXPECT_TRUE(m.contains("incompleto")) << m.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Archivi, NascitaOstile, ::testing::ValuesIn(casi_nascita),
                         [](const auto& info) { return std::string(info.param.nome); });

// The country file itself hostile: the window loads, its list holds what
// the file's lines give, and a search on a sound archive runs to its end.
class NazioniOstili : public ProgrammaProva,
                      public ::testing::WithParamInterface<std::pair<const char*, QByteArray>> {};

TEST_P(NazioniOstili, LaFinestraSiApreELaRicercaFinisce)
{
    scrivi("iso3166.txt", GetParam().second);
    archivi::scrivi_citta(cartella.filePath("dati"), quattro);
    datinascita& f = apri_datinascita();
    EXPECT_EQ(file_aperti(), QStringList());
    f.Text1(0).setText("Ro");
    f.Command1().pulsante()->click();
    EXPECT_EQ(f.Command1().Caption(), "&Ricerca");
    const std::vector<qint64> elencate = localita_elencate(f.MSFlexGrid1(), leggi("citta.dat"));
    // Only an entry that begins with IT can find the two Italian localities.
    if (f.Combo1().Text().left(2) == "IT")
        EXPECT_EQ(elencate, (std::vector<qint64>{2, 3}));
    else
        EXPECT_TRUE(elencate.empty());
    f.Command2().pulsante()->click();
    EXPECT_EQ(f.Command2().Caption(), "&Ricerca");
    (void)localita_elencate(f.MSFlexGrid1(), leggi("citta.dat"));
    EXPECT_EQ(file_aperti(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Nazioni, NazioniOstili,
    ::testing::Values(std::pair{"Vuoto", QByteArray()},
                      std::pair{"Casuale", casuali(5000, 11)},
                      std::pair{"SenzaFineRiga", QByteArray("IT\tITALIA")},
                      std::pair{"SoloCodice", QByteArray("IT\r\nZ\r\n\r\n")},
                      std::pair{"RigaLunghissima", QByteArray("IT\t") + QByteArray(200000, 'A')},
                      std::pair{"ByteNul", QByteArray("IT\0\tITALIA\r\n", 12)}),
    [](const auto& info) { return std::string(info.param.first); });

class AmbienteOstile : public ProgrammaProva {
protected:
    // Both searches of the birth-data window run to their end and list
    // nothing; the window is then left.
    void nascita_senza_risultati(datinascita& f)
    {
        f.Text1(0).setText("Ro");
        for (CommandButton* pulsante : {&f.Command1(), &f.Command2()}) {
            pulsante->pulsante()->click();
            EXPECT_EQ(pulsante->Caption(), "&Ricerca");
            EXPECT_TRUE(localita_elencate(f.MSFlexGrid1(), QByteArray()).empty());
        }
        EXPECT_EQ(file_aperti(), QStringList());
        f.Command3().pulsante()->click();
    }
    // Both airport searches run to their end with the grid reset and empty.
    void aeroporti_senza_risultati(Aeroporti& a)
    {
        for (CommandButton* pulsante : {&a.Command1(), &a.Command2()}) {
            pulsante->pulsante()->click();
            EXPECT_EQ(pulsante->Caption(), "&Ricerca");
            EXPECT_EQ(a.MSFlexGrid1().Rows(), 2);
        }
        EXPECT_EQ(file_aperti(), QStringList());
    }
};

// Where an archive file should be there is a folder: it reads as no file.
TEST_F(AmbienteOstile, CartelleAlPostoDegliArchivi)
{
    archivi::scrivi_nazioni(dati("iso3166.txt"), {archivi::riga_nazione("IT", "ITALIA (ITALY)")});
    for (const char* nome : {"citta.idx", "citta.dat", "tzone3.dat", "aircode.dat", "airlat.dat",
                             "airlon.dat"})
        ASSERT_TRUE(QDir(cartella.filePath("dati")).mkdir(nome));

    nascita_senza_risultati(apri_datinascita());

    Aeroporti& a = apri_aeroporti();
    for (int opzione = 0; opzione < 3; ++opzione) {
        a.Option1(opzione).setValue(true);
        a.Option2(opzione).setValue(true);
        aeroporti_senza_risultati(a);
    }
}

// The data folder cannot be made (a file of that name stands in the way):
// the main window says so, and every search of both windows finds nothing.
TEST_F(AmbienteOstile, CartellaDeiDatiImpossibile)
{
    ASSERT_TRUE(QDir(cartella.filePath("dati")).removeRecursively());
    {
        QFile ostacolo(cartella.filePath("dati"));
        ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
        ostacolo.write(casuali(4096, 31));
    }
    datinascita& f = apri_datinascita();
    EXPECT_EQ(messaggi.size(), 1);
    EXPECT_EQ(f.Combo1().ListCount(), 0);
    nascita_senza_risultati(f);
    aeroporti_senza_risultati(apri_aeroporti());
}

// ---- Airport window ------------------------------------------------------------------------

const archivi::Aeroporto fco{"FCO", "LIRF", "Leonardo da Vinci", "Rome", "Italy",
                             "-0121400", "+0414800", "13 ft", "12795 ft", "N"};
const archivi::Aeroporto acc{"ACC", "DGAA", "Kotoka", "Accra", "Ghana",
                             "+0001000", "+0043600", "205 ft", "", ""};
const archivi::Aeroporto bordo{"BRD", "", "Bordo", "", "", "-0050000", "+0050000", "", "", ""};

// One hostile airport file (the same bytes in all three files; absent: no
// files), and the records each search must list (absent: whatever the
// bytes give, checked row by row).
struct CasoAeroporti {
    const char* nome;
    std::function<std::optional<QByteArray>()> file;
    std::optional<std::vector<qint64>> per_nome;     // both boxes empty
    std::optional<std::vector<qint64>> per_posizione; // 5 degrees around 0, 0
};

void PrintTo(const CasoAeroporti& c, std::ostream* os) { *os << c.nome; }

const CasoAeroporti casi_aeroporti[] = {
    {"FileVuoti", [] { return QByteArray(); }, std::vector<qint64>{}, std::vector<qint64>{}},
    {"FileMancanti", [] { return std::nullopt; }, std::vector<qint64>{}, std::vector<qint64>{}},
    {"UltimoRecordTroncato", [] { return componi_aeroporti({fco, acc, bordo, fco}).chopped(100); },
     da_a(1, 3), std::vector<qint64>{2, 3}},
    {"UnSoloByte", [] { return QByteArray(1, 'x'); }, std::vector<qint64>{}, std::vector<qint64>{}},
    {"CoordinateNonNumero",
     [] {
         return componi_aeroporti({
             {"A1", "", "lettere", "", "", "abc", "+0010000", "", "", ""},
             {"A2", "", "vuota", "", "", "", "+0010000", "", "", ""},
             {"A3", "", "segno", "", "", "+", "-", "", "", ""},
             {"A4", "", "lettera dentro", "", "", "+00x0000", "+0010000", "", "", ""},
             {"A5", "", "dentro", "", "", "+0010000", "-0010000", "", "", ""},
             {"A6", "", "n/a maiuscolo", "", "", "N/A", "+0010000", "", "", ""},
             {"A7", "", "fuori di un secondo", "", "", "+0050001", "+0010000", "", "", ""},
             {"A8", "", "n/a", "", "", "n/a", "n/a", "", "", ""},
         });
     },
     da_a(1, 8), std::vector<qint64>{5}},
    // Locality records (128 bytes) read as airport records (205).
    {"RecordDiLocalita", [] { return componi_localita(quattro) + componi_localita(quattro); },
     da_a(1, 4), std::nullopt},
    // Airport records of 200 bytes.
    {"RecordTroppoCorti",
     [] { return ritagliati(componi_aeroporti({fco, acc, bordo, fco, acc}), 205, 200); },
     da_a(1, 4), std::nullopt},
    {"Casuale1", [] { return casuali(205 * 7 + 33, 21); }, da_a(1, 7), std::nullopt},
    {"Casuale2", [] { return casuali(205 * 40, 22); }, da_a(1, 40), std::nullopt},
    {"CasualeConRecordVeri",
     [] { return casuali(205 * 3, 23) + componi_aeroporti({acc, bordo}) + casuali(205 * 2 + 7, 24); },
     da_a(1, 7), std::nullopt},
};

// The records the position search must list: both coordinates denote
// numbers within 5 degrees of 0, 0, bounds included.
std::vector<qint64> nel_rettangolo(const QByteArray& file)
{
    std::vector<qint64> v;
    for (qint64 i = 1; i <= file.size() / 205; ++i) {
        const QByteArrayView r = *record_di(file, 205, i);
        const auto lon = valore_coordinata(in_chiaro(r.sliced(158, 8)));
        const auto lat = valore_coordinata(in_chiaro(r.sliced(166, 8)));
        if (lon && lat && *lon >= -50000 && *lon <= 50000 && *lat >= -50000 && *lat <= 50000)
            v.push_back(i);
    }
    return v;
}

class AeroportiOstili : public ProgrammaProva,
                        public ::testing::WithParamInterface<CasoAeroporti> {};

TEST_P(AeroportiOstili, OgniRicercaFinisceChiudeIlFileEElencaSoloRecordVeri)
{
    const CasoAeroporti& c = GetParam();
    const std::optional<QByteArray> byte = c.file();
    if (byte)
        for (const char* nome : {"aircode.dat", "airlat.dat", "airlon.dat"})
            scrivi(nome, *byte);
    const QByteArray file = byte.value_or(QByteArray());
    const std::vector<qint64> attesi_posizione = c.per_posizione.value_or(nel_rettangolo(file));

    Aeroporti& a = apri_aeroporti();
    MSFlexGrid& g = a.MSFlexGrid1();
    for (int opzione = 0; opzione < 3; ++opzione) {
        SCOPED_TRACE(opzione);
        a.Option1(opzione).setValue(true);
        a.Option2(opzione).setValue(true);

        a.Command1().pulsante()->click();
        EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
        EXPECT_TRUE(a.Command2().Enabled());
        EXPECT_EQ(stato_aeroporti.interrompi1, 0);
        EXPECT_EQ(file_aperti(), QStringList());
        const std::vector<qint64> per_nome = aeroporti_elencati(g, file);
        EXPECT_EQ(g.Rows(), int(per_nome.size()) + 2);
        if (c.per_nome)
            EXPECT_EQ(per_nome, *c.per_nome);

        // A click on a row copies its position; a double click shows it.
        for (int r = 1; r < g.Rows(); ++r) {
            const QRect q = g.rettangolo_cella(r, 2);
            if (!q.isValid())
                break;
            QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
            QTest::mouseDClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
            QTest::mouseRelease(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
            Ingrandi* d = Forms::caricato<Ingrandi>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Text1(0).Text(), g.TextMatrix(r, 0));
            d->Command1().pulsante()->click();
        }
        centro_a_zero({&a.Combo3(0), &a.Combo3(1), &a.Combo3(2), &a.Combo3(3)});
        a.Command2().pulsante()->click();
        EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
        EXPECT_TRUE(a.Command1().Enabled());
        EXPECT_EQ(stato_aeroporti.interrompi0, 0);
        EXPECT_EQ(file_aperti(), QStringList());
        const std::vector<qint64> per_posizione = aeroporti_elencati(g, file);
        EXPECT_EQ(g.Rows(), int(per_posizione.size()) + 2);
        EXPECT_EQ(per_posizione, attesi_posizione);
    }
    a.Command3().pulsante()->click();
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_EQ(file_aperti(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Archivi, AeroportiOstili, ::testing::ValuesIn(casi_aeroporti),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
