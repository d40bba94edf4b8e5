// The birth-data window on Qt's offscreen platform: its layout, load step,
// the keyboard path and the clearing cascades, the search by name, the
// neighbour search and leaving the window while a search runs.
#include "births/datinascita.h"
#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "common/record.h"
#include "localita_prova.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "tests/support/clic_griglia.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
int menu_mostrato = 0;

class Finestra : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu_mostrato = 0;
        // The window to go back to belongs to the program; here its showing
        // is only counted.
        Forms::imposta_ritorno([] { ++menu_mostrato; });
        Programma::imposta_fine([this] { ++fine; });
        // The figures below are those of a window without a frame, whatever
        // platform the tests run on; the frame cases fix one of their own.
        Schermo::imposta_cornice(QMargins());
        Schermo::imposta(19200, 14400);
        Orologio::imposta(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
        Messaggi::imposta_registratore([this](const QString& t) { messaggi << t; });
        dati.scrivi_citta(localita_prova());
        dati.scrivi_nazioni(nazioni_prova());
        // A whole zone file with no row for these localities' zones: both
        // corrections are 0 and Greenwich time is the local time.
        archivi::scrivi_fusi(dati.percorso("tzone3.dat"), {{"0Z9", "G", "18930101000000", "+0100", ""}});
        nomi = nomi_in_archivio(dati.percorso("citta.dat"));
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
    datinascita* apri()
    {
        f = Forms::mostra<datinascita>();
        return f;
    }
    void scegli_paese(const QString& codice)
    {
        for (int i = 0; i < f->Combo1().ListCount(); ++i)
            if (f->Combo1().List(i).startsWith(codice + "-")) {
                f->Combo1().setListIndex(i);
                return;
            }
        FAIL() << "no country " << codice.toStdString();
    }
    void cerca(const QString& paese, const QString& luogo)
    {
        scegli_paese(paese);
        f->Text1(0).setText(luogo);
        f->Command1().pulsante()->click();
    }
    // With the window shown and active, a search for "Ro" in Italy and a click
    // on the second of the four rows it lists; `righe` receives their names.
    void scegli_seconda_riga(QStringList& righe)
    {
        ASSERT_TRUE(apri());
        QApplication::setActiveWindow(f);
        cerca("IT", "Ro");
        righe = elencati();
        ASSERT_EQ(righe.size(), 4);
        ASSERT_NO_FATAL_FAILURE(clic_riga(f->MSFlexGrid1(), 2, 1));
        ASSERT_EQ(f->Text1(0).Text(), righe[1]);
    }
    // Column 1 of rows 1 to k, k the rows that hold a record number.
    QStringList elencati() const
    {
        QStringList v;
        const MSFlexGrid& g = f->MSFlexGrid1();
        for (int r = 1; r < g.Rows() && !g.TextMatrix(r, 0).isEmpty(); ++r)
            v << g.TextMatrix(r, 1);
        return v;
    }
    // The grid after a search with k hits: header, k rows, two empty rows,
    // the record numbers matching the names in ascending order.
    void controlla_griglia(int k) const
    {
        const MSFlexGrid& g = f->MSFlexGrid1();
        ASSERT_EQ(g.Rows(), k + 3);
        EXPECT_EQ(g.TextMatrix(0, 0), "Indice");
        EXPECT_EQ(g.TextMatrix(0, 1), "FULLNAME");
        EXPECT_EQ(g.TextMatrix(0, 2), "ADM");
        EXPECT_EQ(g.TextMatrix(0, 3), "LONGITUDINE");
        EXPECT_EQ(g.TextMatrix(0, 4), "LATITUDINE");
        qint64 prima = 0;
        for (int r = 1; r <= k; ++r) {
            const qint64 n = g.TextMatrix(r, 0).toLongLong();
            EXPECT_GT(n, prima);
            prima = n;
            ASSERT_LT(size_t(n), nomi.size());
            EXPECT_EQ(g.TextMatrix(r, 1), nomi[n]);
        }
        for (int r = k + 1; r <= k + 2; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
        EXPECT_EQ(g.Row(), k);
    }
    // Runs `azione` from inside the scan's event processing once the record
    // of `nome` has been read into the locality buffer.
    void al_record(const QString& nome, std::function<void()> azione)
    {
        auto* t = new QTimer(qApp);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, t, [t, nome, azione] {
            if (buffer_localita.size() == 128 &&
                decodifica_campo(localita_record::fullname.di(buffer_localita)) == nome) {
                t->stop();
                t->deleteLater();
                azione();
            }
        });
        t->start();
    }

    CartellaDati dati;
    std::vector<QString> nomi;
    datinascita* f = nullptr;
    QStringList messaggi;
    int fine = 0;
};

// ---- Layout --------------------------------------------------------------------

struct PostoControllo {
    const char* nome;
    int indice;
    const char* contenitore;
    double left, top, width, height;
};

TEST_F(Finestra, ControlsStandWhereTheLayoutPutsThem)
{
    // A screen of the design size keeps every control at its design place.
    Schermo::imposta(8388, 7000);
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Caption(), "Dati Nascita");
    EXPECT_DOUBLE_EQ(f->Width(), 8388);
    EXPECT_DOUBLE_EQ(f->Height(), 6600);
    const PostoControllo posti[] = {
        {"MSFlexGrid1", -1, "", 120, 360, 8175, 2415},
        {"Picture1", -1, "", 120, 2760, 8175, 255},
        {"Frame1", -1, "", 120, 3000, 8175, 1215},
        {"Combo3", 0, "Frame1", 1560, 240, 855, 0},
        {"Combo3", 1, "Frame1", 2520, 240, 600, 0},
        {"Combo3", 2, "Frame1", 5160, 240, 855, 0},
        {"Combo3", 3, "Frame1", 6120, 240, 600, 0},
        {"Combo4", 0, "Frame1", 1920, 720, 495, 0},
        {"Combo4", 1, "Frame1", 2520, 720, 600, 0},
        {"Combo4", 2, "Frame1", 5520, 720, 495, 0},
        {"Combo4", 3, "Frame1", 6120, 720, 600, 0},
        {"Command2", -1, "Frame1", 6840, 720, 1215, 375},
        {"Combo2", 0, "", 2160, 4440, 615, 0},
        {"Combo2", 1, "", 3000, 4440, 615, 0},
        {"Combo2", 2, "", 3840, 4440, 855, 0},
        {"Combo2", 3, "", 6840, 4440, 615, 0},
        {"Combo2", 4, "", 7680, 4440, 615, 0},
        {"Combo1", -1, "", 120, 5040, 2655, 0},
        {"Text1", 0, "", 2880, 5040, 3735, 300},
        {"Command1", -1, "", 6720, 5040, 1575, 255},
        {"Text1", 1, "", 960, 5400, 855, 300},
        {"Text1", 2, "", 2640, 5400, 855, 300},
        {"Text1", 3, "", 4920, 5400, 1095, 300},
        {"Text1", 4, "", 7200, 5400, 1095, 300},
        {"Frame2", -1, "", 120, 5760, 6855, 735},
        {"Text1", 5, "Frame2", 720, 360, 375, 315},
        {"Text1", 6, "Frame2", 1320, 360, 375, 300},
        {"Text1", 7, "Frame2", 1920, 360, 615, 300},
        {"Text1", 8, "Frame2", 3000, 360, 375, 300},
        {"Text1", 9, "Frame2", 3600, 360, 375, 315},
        {"Text2", -1, "Frame2", 6120, 360, 615, 270},
        {"Text1", 17, "", 7560, 5760, 852, 252},
        {"Command3", -1, "", 7080, 6120, 1215, 375},
        {"Label1", -1, "", 2520, 0, 0, 0},
        {"Label2", 1, "Frame1", 120, 360, 0, 0},
        {"Label2", 0, "Frame1", 3600, 840, 0, 0},
        {"Label2", 18, "", 7200, 5760, 0, 0},
        {"Label2", 15, "Frame2", 4200, 480, 0, 0},
    };
    for (const PostoControllo& p : posti) {
        SCOPED_TRACE(std::string(p.nome) + "(" + std::to_string(p.indice) + ")");
        Controllo* c = f->controllo(QString::fromLatin1(p.nome), p.indice);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Container() ? c->Container()->Name() : QString(), p.contenitore);
        EXPECT_NEAR(c->Left(), p.left, 1);
        EXPECT_NEAR(c->Top(), p.top, 1);
        if (p.width > 0)
            EXPECT_NEAR(c->Width(), p.width, 1);
        if (p.height > 0)
            EXPECT_NEAR(c->Height(), p.height, 1);
    }
    // Captions, read-only flags, length limits, the hidden zone box.
    EXPECT_EQ(f->ctl<Label>(u"Label1").Caption(), "Calcolo Fuso - Ora estiva");
    EXPECT_EQ(f->ctl<Frame>(u"Frame1").Caption(), "Localita limitrofe");
    EXPECT_EQ(f->ctl<Frame>(u"Frame2").Caption(), "Data e ora di nascita riportata a Greenwich");
    EXPECT_EQ(f->ctl<Label>(u"Label2", 12).Caption(), "Toll. Longitudine");
    EXPECT_EQ(f->ctl<Label>(u"Label2", 8).Caption(), "Daylight");
    EXPECT_EQ(f->ctl<Label>(u"Label2", 18).Caption(), "ID TZ");
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    EXPECT_EQ(f->Command3().Caption(), "&Torna");
    EXPECT_FALSE(f->Text1(0).Locked());
    EXPECT_EQ(f->Text1(0).MaxLength(), 50);
    const int limiti[] = {0, 9, 9, 10, 9, 10, 8, 8, 8, 8};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(f->Text1(i).Locked()) << i;
        EXPECT_EQ(f->Text1(i).MaxLength(), limiti[i]) << i;
    }
    EXPECT_TRUE(f->Text2().Locked());
    EXPECT_FALSE(f->Text1(17).Locked());
    EXPECT_EQ(f->Text1(17).MaxLength(), 8);
    EXPECT_FALSE(f->Text1(17).Visible());
    EXPECT_FALSE(f->ctl<Label>(u"Label2", 18).Visible());
    EXPECT_EQ(f->controllo(u"Text1", 10), nullptr);
    EXPECT_EQ(f->controllo(u"Text1", 16), nullptr);
    // Fitting keeps the whole part of the design sizes.
    EXPECT_DOUBLE_EQ(f->Text1(0).FontSize(), 8);
    EXPECT_DOUBLE_EQ(f->ctl<Label>(u"Label1").FontSize(), 13);
    for (const DescrizioneControllo& d : tabella_datinascita()) {
        const double atteso = d.nome == "Label1" ? 13.8 : d.nome == "Text2" || d.nome == "MSFlexGrid1" || d.nome == "Picture1" ? 0 : 8.4;
        EXPECT_DOUBLE_EQ(d.font.punti, atteso) << d.nome.toStdString() << d.indice;
    }
    EXPECT_DOUBLE_EQ(descrizione_datinascita().font.punti, 7.8);
    EXPECT_EQ(f->MSFlexGrid1().Cols(), 5);
}

TEST_F(Finestra, LoadFitsTheWindowToTheScreen)
{
    ASSERT_TRUE(apri());
    EXPECT_DOUBLE_EQ(f->Width(), 19200);
    EXPECT_DOUBLE_EQ(f->Height(), 14000);
    EXPECT_NEAR(f->Text1(0).Left(), 2880 * 19200.0 / 8388, 2);
    EXPECT_NEAR(f->Combo3(0).Left(), 1560 * 19200.0 / 8388, 2);
}

// ---- Load step -------------------------------------------------------------------

TEST_F(Finestra, LoadSelectsItalyAndTheDateAndLeavesTheResultsEmpty)
{
    stato_datinascita.interrompi0 = 1;
    stato_datinascita.interrompi1 = 1;
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo1().ListCount(), 6);
    EXPECT_EQ(f->Combo1().Text(), "IT-ITALIA (ITALY)");
    EXPECT_EQ(f->Combo1().List(0), "FR-FRANCE");
    EXPECT_EQ(f->Combo2(0).ListIndex(), 13);
    EXPECT_EQ(f->Combo2(1).ListIndex(), 2);
    EXPECT_EQ(f->Combo2(2).ListIndex(), 2524);
    EXPECT_EQ(f->Combo2(3).ListIndex(), 9);
    EXPECT_EQ(f->Combo2(4).ListIndex(), 5);
    EXPECT_EQ(f->Combo2(2).Text(), "2024");
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17})
        EXPECT_EQ(f->Text1(i).Text(), "") << i;
    EXPECT_EQ(f->Text2().Text(), "NO");
    EXPECT_EQ(f->ActiveControl(), &f->Text1(0));
    EXPECT_EQ(stato_datinascita.attivo, 1);
    EXPECT_EQ(stato_datinascita.interrompi0, 0);
    EXPECT_EQ(stato_datinascita.interrompi1, 0);
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    // The grid keeps its design state until the first search.
    EXPECT_EQ(f->MSFlexGrid1().Rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1().TextMatrix(0, 0), "");
    // Position lists: centre 0 00, tolerance 5 00.
    EXPECT_EQ(f->Combo3(0).Text(), "000");
    EXPECT_EQ(f->Combo3(2).Text(), "000");
    EXPECT_EQ(f->Combo4(0).Text(), "5");
    EXPECT_EQ(f->Combo4(3).Text(), "00");
}

TEST_F(Finestra, DateListsHoldTheirEntries)
{
    ASSERT_TRUE(apri());
    ComboBox& anni = f->Combo2(2);
    ASSERT_EQ(anni.ListCount(), 2601);
    EXPECT_EQ(anni.List(0), "-0500");
    EXPECT_EQ(anni.List(495), "-0005");
    EXPECT_EQ(anni.List(500), "0000");
    EXPECT_EQ(anni.List(505), "0005");
    EXPECT_EQ(anni.List(1499), "0999");
    EXPECT_EQ(anni.List(2600), "2100");
    ASSERT_EQ(f->Combo2(0).ListCount(), 31);
    EXPECT_EQ(f->Combo2(0).List(0), "01");
    EXPECT_EQ(f->Combo2(0).List(30), "31");
    ASSERT_EQ(f->Combo2(1).ListCount(), 12);
    EXPECT_EQ(f->Combo2(1).List(11), "12");
    ASSERT_EQ(f->Combo2(3).ListCount(), 24);
    EXPECT_EQ(f->Combo2(3).List(0), "00");
    EXPECT_EQ(f->Combo2(3).List(23), "23");
    ASSERT_EQ(f->Combo2(4).ListCount(), 60);
    EXPECT_EQ(f->Combo2(4).List(59), "59");
}

TEST_F(Finestra, LastMinuteOfAYear)
{
    Orologio::imposta(QDateTime(QDate(1950, 12, 31), QTime(23, 59)));
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo2(0).ListIndex(), 30);
    EXPECT_EQ(f->Combo2(1).ListIndex(), 11);
    EXPECT_EQ(f->Combo2(2).ListIndex(), 2450);
    EXPECT_EQ(f->Combo2(3).ListIndex(), 23);
    EXPECT_EQ(f->Combo2(4).ListIndex(), 59);
    EXPECT_EQ(f->Combo2(2).Text() + f->Combo2(1).Text() + f->Combo2(0).Text(), "19501231");
}

TEST_F(Finestra, APresentYearOutsideTheListSelectsTheNearerEnd)
{
    Orologio::imposta(QDateTime(QDate(2150, 6, 1), QTime(12, 0)));
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo2(2).Text(), "2100");
    Forms::ripristina();
    Orologio::imposta(QDateTime(QDate(-700, 6, 1), QTime(12, 0)));
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo2(2).Text(), "-0500");
}

TEST_F(Finestra, CountryFileLinesBecomeEntriesAndTheFirstItalianOneIsSelected)
{
    dati.scrivi_nazioni({archivi::riga_nazione("AD", "ANDORRA"), "SENZA TAB", "",
                         "it\tprima\tseconda", archivi::riga_nazione("IT", "ITALIA (ITALY)")});
    ASSERT_TRUE(apri());
    ASSERT_EQ(f->Combo1().ListCount(), 5);
    EXPECT_EQ(f->Combo1().List(0), "AD-ANDORRA");
    EXPECT_EQ(f->Combo1().List(1), "SENZA TAB");
    EXPECT_EQ(f->Combo1().List(2), "");
    EXPECT_EQ(f->Combo1().List(3), "it-prima-seconda");
    EXPECT_EQ(f->Combo1().ListIndex(), 3);
    EXPECT_EQ(f->Text2().Text(), "NO");
}

TEST_F(Finestra, WithoutACountryFileTheListIsEmptyAndTheWindowWorks)
{
    QFile::remove(dati.percorso("iso3166.txt"));
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo1().ListCount(), 0);
    EXPECT_EQ(f->Combo1().ListIndex(), -1);
    EXPECT_EQ(stato_datinascita.attivo, 1);
    f->Text1(0).setText("Roma");
    f->Command1().pulsante()->click();
    controlla_griglia(0);
    EXPECT_EQ(f->MSFlexGrid1().Row(), 0);
    f->Command2().pulsante()->click();
    controlla_griglia(0);
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(Finestra, WithoutAnItalianEntryNothingIsSelected)
{
    dati.scrivi_nazioni({archivi::riga_nazione("AD", "ANDORRA")});
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo1().ListIndex(), -1);
    EXPECT_EQ(f->ActiveControl(), &f->Text1(0));
}

// ---- Keyboard and clearing -----------------------------------------------------------

TEST_F(Finestra, EnterLeadsFromTheDayToTheSearchButtonWithoutSearching)
{
    ASSERT_TRUE(apri());
    QApplication::setActiveWindow(f);
    f->Text1(0).setText("Roma");
    f->Combo2(0).SetFocus();
    ASSERT_EQ(f->ActiveControl(), &f->Combo2(0));
    Controllo* attesi[] = {&f->Combo2(1), &f->Combo2(2), &f->Combo2(3), &f->Combo2(4), &f->Combo1(),
                           &f->Text1(0), &f->Command1()};
    for (Controllo* atteso : attesi) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f->ActiveControl(), atteso) << atteso->Name().toStdString() << atteso->Index();
        if (atteso == &f->Text1(0)) {
            EXPECT_EQ(f->Text1(0).SelStart(), 0);
            EXPECT_EQ(f->Text1(0).SelLength(), 4);
        }
    }
    // The search waits for the button to be pressed.
    EXPECT_EQ(f->MSFlexGrid1().Rows(), 2);
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    // Enter in a read-only box leads to the button too.
    f->Text1(3).SetFocus();
    QTest::keyClick(f->Text1(3).edit(), Qt::Key_Return);
    EXPECT_EQ(f->ActiveControl(), &f->Command1());
    // Other keys move nothing.
    f->Combo2(0).SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(f->ActiveControl(), &f->Combo2(0));
}

TEST_F(Finestra, TabOrderBeginsWithTheEnterPathThenTheResultBoxes)
{
    ASSERT_TRUE(apri());
    QApplication::setActiveWindow(f);
    f->Combo2(0).SetFocus();
    Controllo* attesi[] = {&f->Combo2(1), &f->Combo2(2), &f->Combo2(3), &f->Combo2(4),
                           &f->Combo1(),  &f->Text1(0),  &f->Command1(), &f->Text1(1),
                           &f->Text1(2),  &f->Text1(3),  &f->Text1(4)};
    for (Controllo* atteso : attesi) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f->ActiveControl(), atteso) << atteso->Name().toStdString() << atteso->Index();
    }
}

TEST_F(Finestra, TabLeavesTheGridForTheNextControlAndNeverChangesTheRow)
{
    QStringList righe;
    ASSERT_NO_FATAL_FAILURE(scegli_seconda_riga(righe));
    MSFlexGrid& g = f->MSFlexGrid1();
    ASSERT_EQ(g.Row(), 2);
    ASSERT_EQ(f->ActiveControl(), &g);
    const ContaClic clic_griglia(g);

    // The grid stands between the result boxes and the neighbour search.
    QTest::keyClick(g.vista(), Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), &f->Combo3(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->ActiveControl(), &g);
    QTest::keyClick(g.vista(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->ActiveControl(), &f->Text1(4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), &g);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(clic_griglia.conta(), 0);

    // A later change of the minute list recomputes for the row last chosen.
    f->Combo2(4).setListIndex(30);
    EXPECT_EQ(f->Text1(0).Text(), righe[1]);
    EXPECT_FALSE(f->Text1(8).Text().isEmpty()) << "the Greenwich hour is shown";
}

TEST_F(Finestra, UpAndDownInTheGridChooseARowAsAClickDoes)
{
    QStringList righe;
    ASSERT_NO_FATAL_FAILURE(scegli_seconda_riga(righe));
    MSFlexGrid& g = f->MSFlexGrid1();
    QTest::keyClick(g.vista(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(f->Text1(0).Text(), righe[2]) << "the row below was loaded";
    EXPECT_FALSE(f->Text1(3).Text().isEmpty());
    QTest::keyClick(g.vista(), Qt::Key_Up);
    QTest::keyClick(g.vista(), Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(f->Text1(0).Text(), righe[0]);
    // Moving keys other than Up and Down, and typing, choose nothing.
    f->Text1(0).setText("x");
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Left, Qt::Key_R})
        QTest::keyClick(g.vista(), k);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(f->Text1(0).Text(), "x");
}

TEST_F(Finestra, TypingInThePlaceNameEmptiesEveryResultButKeepsTheGrid)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Ro");
    ASSERT_EQ(elencati().size(), 4);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17})
        f->Text1(i).setText("x");
    f->Text2().setText("Sì");
    QTest::keyClick(f->Text1(0).edit(), Qt::Key_M);
    EXPECT_EQ(f->Text1(0).Text(), "Rom");
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17})
        EXPECT_EQ(f->Text1(i).Text(), "") << i;
    EXPECT_EQ(f->Text2().Text(), "NO");
    EXPECT_EQ(elencati().size(), 4);
}

TEST_F(Finestra, ChoosingAnotherCountryEmptiesThePlaceNameAndTheResults)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Ro");
    for (int i : {1, 3, 5, 9, 17})
        f->Text1(i).setText("x");
    f->Text2().setText("Sì");
    scegli_paese("FR");
    EXPECT_EQ(f->Text1(0).Text(), "");
    for (int i : {1, 3, 5, 9, 17})
        EXPECT_EQ(f->Text1(i).Text(), "") << i;
    EXPECT_EQ(f->Text2().Text(), "NO");
    EXPECT_EQ(elencati().size(), 4);
    EXPECT_EQ(f->Combo2(2).Text(), "2024");
}

TEST_F(Finestra, WritingOrLeavingAResultBoxChangesNothingElse)
{
    ASSERT_TRUE(apri());
    f->Text1(0).setText("Roma");
    f->Text1(4).setText("+041.5400");
    f->Text1(3).setText("+012.3456");
    EXPECT_EQ(f->Text1(4).Text(), "+041.5400");
    EXPECT_EQ(f->Text1(0).Text(), "Roma");
    QApplication::setActiveWindow(f);
    f->Text1(3).SetFocus();
    f->Combo1().SetFocus();
    EXPECT_EQ(f->Text1(3).Text(), "+012.3456");
    f->Text1(3).setText("");
    EXPECT_EQ(f->Text1(4).Text(), "+041.5400");
}

// ---- Search by name -------------------------------------------------------------------

struct CasoRicerca {
    const char* nome;
    const char* paese;
    const char* digitato;
    std::vector<const char*> attesi;
};

class RicercaNome : public Finestra, public ::testing::WithParamInterface<CasoRicerca> {};

TEST_P(RicercaNome, ListsTheGroupsLocalitiesWhoseNameBeginsWithTheTypedOne)
{
    ASSERT_TRUE(apri());
    const CasoRicerca& c = GetParam();
    cerca(c.paese, QString::fromUtf8(c.digitato));
    QStringList attesi;
    for (const char* a : c.attesi)
        attesi << QString::fromUtf8(a);
    QStringList trovati = elencati();
    EXPECT_EQ(QStringList(trovati).size(), attesi.size());
    std::sort(attesi.begin(), attesi.end());
    std::sort(trovati.begin(), trovati.end());
    EXPECT_EQ(trovati, attesi);
    controlla_griglia(int(c.attesi.size()));
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    EXPECT_EQ(stato_datinascita.interrompi1, 0);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
    EXPECT_FALSE(file_aperto(dati.percorso("citta.idx")));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, RicercaNome,
    ::testing::Values(
        CasoRicerca{"Ro", "IT", "Ro", {"Rocca di Papa", "Roma", "Romagnano Sesia", "Rovigo"}},
        CasoRicerca{"RomaConProvincia", "IT", "Roma (RM)", {"Roma", "Romagnano Sesia"}},
        CasoRicerca{"Minuscole", "IT", "roma", {"Roma", "Romagnano Sesia"}},
        // Letters and digits alone count, in the group as in the name.
        CasoRicerca{"Apostrofo", "IT", "l'aquila", {"L'Aquila", "Laquilana"}},
        CasoRicerca{"SenzaApostrofo", "IT", "L Aquila", {"L'Aquila", "Laquilana"}},
        CasoRicerca{"ApostrofoNelNome", "IT", "L'Annunz", {"L'Annunziata"}},
        CasoRicerca{"Accento", "IT", "Città", {"Città della Pieve", "Città di Castello", "Cittadella"}},
        CasoRicerca{"DueTrattini", "IT", "--Uno", {"--Uno"}},
        CasoRicerca{"TrattiniNonDigitati", "IT", "Due", {"--Due"}},
        CasoRicerca{"SoloTrattini", "IT", "--", {}},
        CasoRicerca{"GruppoDiUnRecord", "IT", "Milano", {"Milano"}},
        CasoRicerca{"GruppoDiUnRecordSenzaCorrispondenza", "IT", "Mila (x)", {"Milano"}},
        CasoRicerca{"UltimoGruppo", "ZW", "Hwange", {"Hwange"}},
        CasoRicerca{"AltraNazione", "FR", "Ro", {"Rouen"}},
        CasoRicerca{"NazioneSenzaLocalita", "XX", "Ro", {}},
        CasoRicerca{"InizialiAssenti", "IT", "Zz", {}},
        CasoRicerca{"NessunNomeCorrispondente", "IT", "Romx", {}},
        CasoRicerca{"Rho", "IT", "Rho", {"Rho"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Finestra, AHitShowsItsRecordNumberAdmAndShownCoordinates)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Roma (RM)");
    const MSFlexGrid& g = f->MSFlexGrid1();
    ASSERT_EQ(g.TextMatrix(1, 1), "Roma");
    EXPECT_EQ(g.TextMatrix(1, 0).toLongLong(), std::find(nomi.begin(), nomi.end(), "Roma") - nomi.begin());
    EXPECT_EQ(g.TextMatrix(1, 2), "RM");
    EXPECT_EQ(g.TextMatrix(1, 3), "-012.2900");
    EXPECT_EQ(g.TextMatrix(1, 4), "+041.5400");
    EXPECT_EQ(g.Col(), 4);
    // Column widths of the reset, from the grid's width.
    const double w = g.Width() - 100;
    EXPECT_DOUBLE_EQ(g.ColWidth(0), std::nearbyint(w / 6));
    EXPECT_DOUBLE_EQ(g.ColWidth(1), std::nearbyint(w / 4));
    EXPECT_DOUBLE_EQ(g.ColWidth(2), std::nearbyint(w / 8));
    EXPECT_DOUBLE_EQ(g.ColWidth(4), std::nearbyint(w / 6));
}

TEST_F(Finestra, ColumnWidthsAtTheDesignWidth)
{
    Schermo::imposta(8388, 7000);
    ASSERT_TRUE(apri());
    f->pulisce_grid();
    const MSFlexGrid& g = f->MSFlexGrid1();
    EXPECT_DOUBLE_EQ(g.ColWidth(0), 1346);
    EXPECT_DOUBLE_EQ(g.ColWidth(1), 2019);
    EXPECT_DOUBLE_EQ(g.ColWidth(2), 1009);
    EXPECT_DOUBLE_EQ(g.ColWidth(3), 1346);
    EXPECT_DOUBLE_EQ(g.ColWidth(4), 1346);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 0);
}

TEST_F(Finestra, ASecondSearchResetsTheGrid)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Santa Maria");
    EXPECT_EQ(elencati().size(), 40);
    cerca("IT", "Rovigo");
    EXPECT_EQ(elencati(), QStringList{"Rovigo"});
    controlla_griglia(1);
    cerca("IT", "Zz");
    controlla_griglia(0);
    EXPECT_EQ(f->MSFlexGrid1().Row(), 0);
}

TEST_F(Finestra, OneLetterAsksForTwoAndGivesTheFocusBackWithTheTextSelected)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Ro");
    QApplication::setActiveWindow(f);
    for (const char* testo : {"R", "  R ", ""}) {
        messaggi.clear();
        f->Command1().SetFocus();
        f->Text1(0).setText(testo);
        f->Command1().pulsante()->click();
        EXPECT_EQ(messaggi, QStringList{"Ho bisogno di almeno 2 caratteri per ricercare la localita"});
        EXPECT_EQ(f->ActiveControl(), &f->Text1(0));
        EXPECT_EQ(f->Text1(0).SelStart(), 0);
        EXPECT_EQ(f->Text1(0).SelLength(), int(strlen(testo)));
        EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
        EXPECT_EQ(elencati().size(), 4);
    }
}

TEST_F(Finestra, StopClickKeepsTheHitsClosesTheFileAndTheNextClickRunsToTheEnd)
{
    ASSERT_TRUE(apri());
    bool aperto_durante = false;
    QString didascalia_durante;
    bool altro_abilitato = true;
    al_record("Santa Maria 10", [&] {
        aperto_durante = file_aperto(dati.percorso("citta.dat"));
        didascalia_durante = f->Command1().Caption();
        altro_abilitato = f->Command2().Enabled();
        f->Command1().pulsante()->click();
    });
    cerca("IT", "Santa Maria");
    EXPECT_TRUE(aperto_durante);
    EXPECT_EQ(didascalia_durante, "Interrompi");
    EXPECT_FALSE(altro_abilitato);
    QStringList primi;
    for (int i = 1; i <= 10; ++i)
        primi << QStringLiteral("Santa Maria %1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(elencati(), primi);
    controlla_griglia(10);
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
    EXPECT_EQ(stato_datinascita.interrompi1, 0);
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    EXPECT_TRUE(f->Command2().Enabled());

    f->Command1().pulsante()->click();
    EXPECT_EQ(elencati().size(), 40);
    controlla_griglia(40);
}

TEST_F(Finestra, TypingDuringTheScanDoesNotChangeIt)
{
    ASSERT_TRUE(apri());
    al_record("Santa Maria 05", [&] {
        f->Text1(0).setText("Roma");
        f->Text1(3).setText("x");
        f->Text1(3).setText("");
    });
    cerca("IT", "Santa Maria");
    EXPECT_EQ(elencati().size(), 40);
    EXPECT_EQ(f->Text1(0).Text(), "Roma");
}

// ---- Neighbour search -----------------------------------------------------------------

TEST_F(Finestra, RightAfterLoadingTheRectangleIsFiveDegreesAroundZero)
{
    ASSERT_TRUE(apri());
    scegli_paese("GH");
    f->Command2().pulsante()->click();
    QStringList trovati = elencati();
    std::sort(trovati.begin(), trovati.end());
    EXPECT_EQ(trovati, (QStringList{"Axim", "Bordo", "Takoradi"}));
    controlla_griglia(3);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    EXPECT_EQ(stato_datinascita.interrompi0, 0);
}

TEST_F(Finestra, CopyOfAListedLocalityCentresTheNextSearchAndBoundsAreIncluded)
{
    ASSERT_TRUE(apri());
    cerca("XP", "Centro");
    ASSERT_EQ(elencati(), QStringList{"Centro"});
    EXPECT_EQ(f->MSFlexGrid1().TextMatrix(1, 3), "+012.3456");
    EXPECT_EQ(f->MSFlexGrid1().TextMatrix(1, 4), "+045.0700");
    f->copia_posizione();
    EXPECT_EQ(f->Combo3(0).Text(), "012");
    EXPECT_EQ(f->Combo3(1).Text(), "34");
    EXPECT_EQ(f->Combo3(2).Text(), "045");
    EXPECT_EQ(f->Combo3(3).Text(), "07");
    EXPECT_EQ(f->MSFlexGrid1().Col(), 4);
    seleziona_voce(f->Combo4(0), "0");
    seleziona_voce(f->Combo4(1), "30");
    seleziona_voce(f->Combo4(2), "0");
    seleziona_voce(f->Combo4(3), "30");
    f->Command2().pulsante()->click();
    QStringList trovati = elencati();
    std::sort(trovati.begin(), trovati.end());
    EXPECT_EQ(trovati, (QStringList{"Centro", "Limite Alto", "Limite Basso", "Limite Sud"}));
    controlla_griglia(4);
}

TEST_F(Finestra, CopyFromTheBirthDataGridCells)
{
    ASSERT_TRUE(apri());
    MSFlexGrid& g = f->MSFlexGrid1();
    struct Caso {
        const char *lon, *lat, *g0, *m1, *g2, *m3;
    } casi[] = {{"+012.3456", "-045.0700", "012", "34", "-045", "07"},
                {"-000.3000", "+000.1500", "000", "30", "000", "15"},
                {"-180.0000", "-090.0000", "-180", "00", "-090", "00"}};
    for (const Caso& c : casi) {
        g.setTextMatrix(1, 3, c.lon);
        g.setTextMatrix(1, 4, c.lat);
        g.setRow(1);
        f->copia_posizione();
        EXPECT_EQ(f->Combo3(0).Text(), c.g0);
        EXPECT_EQ(f->Combo3(1).Text(), c.m1);
        EXPECT_EQ(f->Combo3(2).Text(), c.g2);
        EXPECT_EQ(f->Combo3(3).Text(), c.m3);
    }
    // The empty row and the header row leave the centre as it is.
    g.setTextMatrix(1, 3, "");
    g.setTextMatrix(1, 4, "");
    f->copia_posizione();
    f->pulisce_grid();
    g.setRow(0);
    f->copia_posizione();
    EXPECT_EQ(f->Combo3(0).Text(), "-180");
    EXPECT_EQ(f->Combo3(2).Text(), "-090");
    EXPECT_EQ(f->Combo4(0).Text(), "5");
}

TEST_F(Finestra, ACountryAbsentFromTheIndexListsNothing)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Ro");
    scegli_paese("XX");
    f->Command2().pulsante()->click();
    controlla_griglia(0);
    EXPECT_EQ(f->MSFlexGrid1().Row(), 0);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
}

TEST_F(Finestra, TheLastCountryRunsToTheLastRecord)
{
    ASSERT_TRUE(apri());
    scegli_paese("ZW");
    seleziona_voce(f->Combo3(0), "-028");
    seleziona_voce(f->Combo3(1), "45");
    seleziona_voce(f->Combo3(2), "-018");
    f->Command2().pulsante()->click();
    EXPECT_EQ(elencati(), (QStringList{"Harare", "Hwange"}));
    EXPECT_EQ(f->MSFlexGrid1().TextMatrix(2, 0).toLongLong(), qint64(nomi.size()) - 1);
    controlla_griglia(2);
}

TEST_F(Finestra, AListWithoutSelectionListsNothing)
{
    ASSERT_TRUE(apri());
    scegli_paese("GH");
    f->Combo3(2).setListIndex(-1);
    f->Command2().pulsante()->click();
    controlla_griglia(0);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(Finestra, NeighbourStopClickKeepsTheHits)
{
    ASSERT_TRUE(apri());
    seleziona_voce(f->Combo3(0), "-015");
    seleziona_voce(f->Combo3(2), "040");
    bool nome_disabilitato = false;
    al_record("Santa Maria 07", [&] {
        nome_disabilitato = !f->Command1().Enabled();
        f->Command2().pulsante()->click();
    });
    f->Command2().pulsante()->click();
    EXPECT_TRUE(nome_disabilitato);
    const QStringList trovati = elencati();
    ASSERT_FALSE(trovati.isEmpty());
    EXPECT_EQ(trovati.back(), "Santa Maria 07");
    EXPECT_EQ(stato_datinascita.interrompi0, 0);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    EXPECT_TRUE(f->Command1().Enabled());
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
}

// ---- Leaving the window -----------------------------------------------------------------

TEST_F(Finestra, BackShowsTheMenuAndUnloadsAndReopeningStartsAfresh)
{
    ASSERT_TRUE(apri());
    cerca("IT", "Ro");
    scegli_paese("FR");
    f->Combo2(2).setListIndex(100);
    f->Command3().pulsante()->click();
    EXPECT_EQ(menu_mostrato, 1);
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    Forms::smaltisci();
    ASSERT_TRUE(apri());
    EXPECT_EQ(f->Combo1().Text(), "IT-ITALIA (ITALY)");
    EXPECT_EQ(f->Combo2(2).ListIndex(), 2524);
    EXPECT_EQ(f->MSFlexGrid1().Rows(), 2);
}

TEST_F(Finestra, BackDuringAScanStopsItFirstAndSwitchesOnceItHasReturned)
{
    ASSERT_TRUE(apri());
    int menu_al_clic = -1;
    bool caricata_al_clic = false;
    al_record("Santa Maria 12", [&] {
        f->Command3().pulsante()->click();
        menu_al_clic = menu_mostrato;
        caricata_al_clic = Forms::caricato<datinascita>() != nullptr;
    });
    cerca("IT", "Santa Maria");
    EXPECT_EQ(menu_al_clic, 0);
    EXPECT_TRUE(caricata_al_clic);
    EXPECT_EQ(menu_mostrato, 1);
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    EXPECT_EQ(stato_datinascita.interrompi1, 0);
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
}

TEST_F(Finestra, TitleBarCloseDuringAScanStopsItFirstAndClosesOnceItHasReturned)
{
    ASSERT_TRUE(apri());
    bool caricata_al_clic = false;
    al_record("Santa Maria 03", [&] {
        f->close();
        caricata_al_clic = Forms::caricato<datinascita>() != nullptr;
    });
    cerca("IT", "Santa Maria");
    EXPECT_TRUE(caricata_al_clic);
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    EXPECT_EQ(menu_mostrato, 0);
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(stato_datinascita.interrompi1, 0);
}

TEST_F(Finestra, TitleBarCloseWithoutAScanClosesAtOnce)
{
    ASSERT_TRUE(apri());
    f->close();
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(menu_mostrato, 0);
}

// ---- carica_localita ---------------------------------------------------------------------

TEST_F(Finestra, LoadingALocalityWritesThePlaceNameFirst)
{
    ASSERT_TRUE(apri());
    const qint64 roma = std::find(nomi.begin(), nomi.end(), "Roma") - nomi.begin();
    f->Text1(1).setText("x");
    f->Text2().setText("Sì");
    ASSERT_TRUE(f->carica_localita(QString::number(roma), 0));
    EXPECT_EQ(f->Text1(0).Text(), "Roma");
    EXPECT_EQ(f->Text1(3).Text(), "-012.2900");
    EXPECT_EQ(f->Text1(4).Text(), "+041.5400");
    EXPECT_EQ(f->Text1(17).Text(), "0A1");
    EXPECT_EQ(f->Text1(1).Text(), "");
    EXPECT_EQ(f->Text2().Text(), "NO");
    EXPECT_FALSE(file_aperto(dati.percorso("citta.dat")));
    // Texts that are no record of the archive load nothing.
    for (const char* t : {"Indice", "", "0", "100000", "1,5"}) {
        EXPECT_FALSE(f->carica_localita(t, 0)) << t;
        EXPECT_EQ(f->Text1(0).Text(), "Roma");
        EXPECT_EQ(f->Text1(3).Text(), "-012.2900");
    }
}

} // namespace
