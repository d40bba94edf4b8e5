// Archives that are there but not whole, through the program's windows: a
// zone file that is missing, empty or cut inside a row gives no corrections
// (one message at each recomputation and empty zone boxes, never 0 and 0
// with a Greenwich time equal to the local one), and a row whose locality
// cannot be loaded leaves nothing of the previous place in the boxes.
#include "ambiente.h"
#include "archives/scrittore.h"
#include "births/datinascita.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "platform/flexgrid.h"
#include "platform/servizi.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cerrno>

namespace {

QStringList caselle(datinascita& f)
{
    QStringList v;
    for (int i = 0; i <= 9; ++i)
        v << f.Text1(i).Text();
    return v << f.Text1(17).Text();
}

class ArchiviIncompleti : public ProgrammaProva {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        Forms::imposta_risposta_modale([](Form& f) { f.Unload(); });
        archivi::scrivi_nazioni(dati("iso3166.txt"), {archivi::riga_nazione("IT", "ITALIA (ITALY)"),
                                                      archivi::riga_nazione("ZW", "ZIMBABWE")});
        archivi::scrivi_citta(cartella.filePath(QStringLiteral("dati")), quattro_localita());
        archivi::scrivi_fusi(dati("tzone3.dat"), {{"0A1", "G", "18930101000000", "+0100", ""},
                                                  {"0A1", "D", "19400101000000", "+0100", ""},
                                                  {"0E1", "G", "19030301000000", "+0200", ""}});
        fusi_interi = leggi("tzone3.dat");
    }
    void TearDown() override
    {
        FileDati::ripristina_guasti();
        ProgrammaProva::TearDown();
    }

    // The birth-data window at 31/12/1950 23:59 with the Italian localities
    // beginning with "Ro" listed (Roma, Rovigo).
    datinascita& cerca_ro()
    {
        datinascita& f = apri_datinascita();
        for (auto [i, v] : {std::pair{0, "31"}, {1, "12"}, {2, "1950"}, {3, "23"}, {4, "59"}})
            seleziona_voce(f.Combo2(i), QString::fromLatin1(v));
        f.Text1(0).setText(QStringLiteral("Ro"));
        f.Command1().pulsante()->click();
        EXPECT_EQ(localita_elencate(f.MSFlexGrid1(), leggi("citta.dat")), (std::vector<qint64>{2, 3}));
        return f;
    }
    void clicca_riga(datinascita& f, int riga)
    {
        MSFlexGrid& g = f.MSFlexGrid1();
        const QRect q = g.rettangolo_cella(riga, 1);
        ASSERT_TRUE(q.isValid());
        QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
        ASSERT_EQ(g.Row(), riga);
    }

    QByteArray fusi_interi;
};

// Roma, 31/12/1950 23:59: one hour ahead plus one hour of daylight saving
// from a whole file; from one that is not whole, the place and nothing of
// the zone, with the message an unreadable file gives, at the click and at
// the change of the hour alike.
TEST_F(ArchiviIncompleti, IlFileDeiFusiSiLeggeSoloIntero)
{
    const QString percorso = QDir::toNativeSeparators(dati("tzone3.dat"));
    const QStringList luogo_solo = {"Roma", "", "", "-012.2900", "+041.5400", "", "", "", "", "", "0A1"};
    const struct {
        const char* nome;
        std::optional<QByteArray> byte; // absent: no file
        QStringList dopo_clic;
        QStringList dopo_ora;
        const char* motivo; // absent: no message
    } casi[] = {
        {"Intero", fusi_interi,
         {"Roma", "-01.0000", "-01.0000", "-012.2900", "+041.5400", "31", "12", "1950", "21", "59", "0A1"},
         {"Roma", "-01.0000", "-01.0000", "-012.2900", "+041.5400", "31", "12", "1950", "20", "59", "0A1"},
         nullptr},
        {"Mancante", std::nullopt, luogo_solo, luogo_solo, "il file manca"},
        {"Vuoto", QByteArray(), luogo_solo, luogo_solo, "il file è vuoto"},
        // Cut inside the second row: the daylight row is lost with it.
        {"TroncatoNellaRiga", fusi_interi.left(38 + 16), luogo_solo, luogo_solo, "54 byte"},
        {"VentiquattroByteOltreUnaRiga", fusi_interi.left(2 * 38 + 24), luogo_solo, luogo_solo, "100 byte"},
        {"UnByteInMeno", fusi_interi.chopped(1), luogo_solo, luogo_solo, "113 byte"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(dati("tzone3.dat"));
        if (c.byte)
            scrivi("tzone3.dat", *c.byte);
        messaggi.clear();
        datinascita& f = cerca_ro();
        ASSERT_EQ(messaggi, QStringList()) << "the search reads no zone file";
        ASSERT_NO_FATAL_FAILURE(clicca_riga(f, 1));
        EXPECT_EQ(caselle(f), c.dopo_clic);
        const QStringList al_clic = std::exchange(messaggi, {});
        seleziona_voce(f.Combo2(3), QStringLiteral("22"));
        EXPECT_EQ(caselle(f), c.dopo_ora);
        const QStringList all_ora = std::exchange(messaggi, {});
        for (const QStringList& m : {al_clic, all_ora}) {
            if (!c.motivo) {
                EXPECT_EQ(m, QStringList());
                continue;
            }
            ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
            EXPECT_TRUE(m[0].startsWith(QStringLiteral("Impossibile leggere il file ") + percorso))
                << m[0].toStdString();
            EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.motivo))) << m[0].toStdString();
        }
        f.Command3().pulsante()->click();
        EXPECT_EQ(file_aperti(), QStringList());
    }
}

// A row whose locality cannot be read: the message, and every box the row
// would have filled empty, the place name too, not the place chosen before.
TEST_F(ArchiviIncompleti, UnaRigaCheNonSiCaricaSvuotaLeSueCaselle)
{
    datinascita& f = cerca_ro();
    ASSERT_NO_FATAL_FAILURE(clicca_riga(f, 1));
    ASSERT_EQ(caselle(f).value(0), "Roma");
    ASSERT_EQ(caselle(f).value(8), "21");
    const QString archivio = dati("citta.dat");
    FileDati::imposta_guasti([&](const QString& p, FileDati::Passo passo) {
        return p == archivio && passo == FileDati::Passo::apertura ? EIO : 0;
    });
    ASSERT_NO_FATAL_FAILURE(clicca_riga(f, 2));
    EXPECT_EQ(caselle(f), QStringList(11, QString()));
    EXPECT_EQ(f.Text2().Text(), "NO");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].contains(QDir::toNativeSeparators(archivio))) << messaggi[0].toStdString();
    EXPECT_TRUE(messaggi[0].contains(qt_error_string(EIO))) << messaggi[0].toStdString();

    // Readable again, the same row loads as before.
    FileDati::ripristina_guasti();
    messaggi.clear();
    ASSERT_NO_FATAL_FAILURE(clicca_riga(f, 1));
    ASSERT_NO_FATAL_FAILURE(clicca_riga(f, 2));
    EXPECT_EQ(caselle(f).value(0), "Rovigo");
    EXPECT_EQ(caselle(f).value(3), "-011.4700");
    EXPECT_EQ(messaggi, QStringList());
}

} // namespace
