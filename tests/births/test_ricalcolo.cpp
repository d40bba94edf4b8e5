// The recomputation of the birth-data window and the region dialog, on the
// real widgets, with a small data folder written by the archive writer.
#include "births/datinascita.h"
#include "births/ricalcolo.h"
#include "births/sceltazona.h"

#include "archives/scrittore.h"
#include "common/dichiarazioni.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "tests/births/stampa.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// ---- The region dialog -------------------------------------------------------

class SceltaZona : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        // Unloading the last form ends the program; here it only ends the test's form.
        Programma::imposta_fine([] {});
        zonascelta = 0;
        elencozone = {};
    }
    void TearDown() override
    {
        Forms::imposta_risposta_modale(nullptr);
        Forms::ripristina();
        ripristina_servizi();
        zonascelta = 0;
        elencozone = {};
    }

    // Shows the dialog modally; `risposta` acts on it once it is up, after the
    // list it showed has been noted.
    void mostra(const std::function<void(sceltazona&)>& risposta)
    {
        Forms::imposta_risposta_modale([&](Form& f) {
            auto& s = dynamic_cast<sceltazona&>(f);
            voci.clear();
            for (int i = 0; i < s.Combo1().ListCount(); ++i)
                voci << s.Combo1().List(i);
            selezione = s.Combo1().ListIndex();
            posto = {s.Left(), s.Top(), s.Width(), s.Height()};
            risposta(s);
        });
        Forms::mostra_modale<sceltazona>();
        EXPECT_EQ(Forms::caricato<sceltazona>(), nullptr) << "the dialog is unloaded";
    }

    static void seleziona(sceltazona& s) { s.Command1(1).pulsante()->click(); }
    static void annulla(sceltazona& s) { s.Command1(0).pulsante()->click(); }

    QStringList voci;
    int selezione = -2;
    std::array<double, 4> posto{};
};

TEST_F(SceltaZona, ListsTheFilledEntriesWithTheFirstSelected)
{
    elencozone = {"Zona Asiatica", "Zona Europea", "", "", "", "never read"};
    mostra(seleziona);
    EXPECT_EQ(voci, QStringList({"Zona Asiatica", "Zona Europea"}));
    EXPECT_EQ(selezione, 0);
    EXPECT_EQ(zonascelta, 0);
}

TEST_F(SceltaZona, BlankEntriesAreLeftOutAndOthersKeptAsStored)
{
    elencozone = {" Baviera ", "   ", "Utrecht", "", "Zone Protestanti", ""};
    mostra(seleziona);
    EXPECT_EQ(voci, QStringList({" Baviera ", "Utrecht", "Zone Protestanti"}));
}

TEST_F(SceltaZona, SelectReturnsTheChosenIndex)
{
    elencozone = {"Baviera", "Strasburgo", "Utrecht", "Zone cattoliche", "Zone Protestanti", ""};
    mostra([](sceltazona& s) {
        s.Combo1().setListIndex(2);
        seleziona(s);
    });
    EXPECT_EQ(zonascelta, 2);
    mostra([](sceltazona& s) {
        s.Combo1().setListIndex(4);
        seleziona(s);
    });
    EXPECT_EQ(zonascelta, 4);
}

TEST_F(SceltaZona, CancelGivesMinusOneWhateverIsSelected)
{
    elencozone = {"Baviera", "Strasburgo", "Utrecht", "", "", ""};
    mostra([](sceltazona& s) {
        s.Combo1().setListIndex(1);
        annulla(s);
    });
    EXPECT_EQ(zonascelta, -1);
}

TEST_F(SceltaZona, TitleBarCloseKeepsTheLastAnswer)
{
    elencozone = {"Baviera", "Strasburgo", "Utrecht", "", "", ""};
    mostra([](sceltazona& s) {
        s.Combo1().setListIndex(2);
        seleziona(s);
    });
    ASSERT_EQ(zonascelta, 2);
    elencozone = {"Zone non ortodosse", "Zone ortodosse", "", "", "", ""};
    mostra([](sceltazona& s) {
        s.Combo1().setListIndex(1);
        s.close();
    });
    EXPECT_EQ(zonascelta, 2);
    // The next showing starts afresh with the first caption selected.
    mostra([](sceltazona& s) { s.close(); });
    EXPECT_EQ(selezione, 0);
    EXPECT_EQ(voci, QStringList({"Zone non ortodosse", "Zone ortodosse"}));
    EXPECT_EQ(zonascelta, 2);
}

TEST_F(SceltaZona, CentredOnTheScreen)
{
    elencozone = {"a", "b", "", "", "", ""};
    mostra(seleziona);
    EXPECT_NEAR(posto[0], (19200 - posto[2]) / 2, 20);
    EXPECT_NEAR(posto[1], (14400 - posto[3]) / 2, 20);
}

TEST_F(SceltaZona, AFixedDialogWithOnlyItsCloseBox)
{
    elencozone = {"a", "b", "", "", "", ""};
    Qt::WindowFlags fl;
    QSize minima, massima;
    mostra([&](sceltazona& s) {
        fl = s.windowFlags();
        minima = s.minimumSize();
        massima = s.maximumSize();
        seleziona(s);
    });
    EXPECT_EQ(fl & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(fl & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(fl & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(minima, massima) << "not resizable";
}

TEST_F(SceltaZona, AskingThroughTheDialog)
{
    Forms::imposta_risposta_modale([](Form& f) {
        auto& s = dynamic_cast<sceltazona&>(f);
        s.Combo1().setListIndex(1);
        s.Command1(1).pulsante()->click();
    });
    const std::array<QString, 5> didascalie = {"Zona Asiatica", "Zona Europea", "", "", ""};
    EXPECT_EQ(chiedi_zona(didascalie), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(elencozone[i], didascalie[i]);
}

// ---- The recomputation ---------------------------------------------------------

class Ricalcolo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        percorso_dati = dir.path();
        archivi::scrivi_nazioni(dir.filePath("iso3166.txt"),
                                {archivi::riga_nazione("DE", "GERMANIA (GERMANY)"),
                                 archivi::riga_nazione("IT", "ITALIA (ITALY)")});
        archivi::scrivi_citta(
            dir.path(),
            {{.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
              .latitudine = "+0415400", .longitudine = "-0122900"},
             {.nazione = "IT", .fullname = "Rovigo", .adm = "RO", .idtz = "0A1",
              .latitudine = "+0450400", .longitudine = "-0114700"},
             {.nazione = "IT", .fullname = "Senzazona", .adm = "XX", .idtz = "",
              .latitudine = "+0450000", .longitudine = "-0110000"},
             {.nazione = "IT", .fullname = "Strano", .adm = "XX", .idtz = "0C3",
              .latitudine = "+0440000", .longitudine = "-0100000"},
             {.nazione = "DE", .fullname = "Berlin", .adm = "BE", .idtz = "0B2",
              .latitudine = "+0523100", .longitudine = "-0132400"}});
        archivi::scrivi_fusi(dir.filePath("tzone3.dat"),
                             {{"0A1", "G", "00000000000000", "+004993", "LMT"},
                              {"0A1", "G", "18931031235959", "+0100", ""},
                              {"0B2", "G", "00000000000000", "+005334", "LMT"},
                              {"0A1", "D", "19400615235959", "+0100", ""},
                              {"0A1", "D", "19421102025959", "+0000", ""},
                              {"0B2", "G", "18930331235959", "+0100", ""},
                              {"0C3", "G", "19000101000000", "n/a", ""},
                              {"0A1", "D", "20000326025959", "+0100", ""},
                              {"0A1", "D", "20001029025959", "+0000", ""}});
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        Orologio::imposta(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
        Programma::imposta_fine([] {});
        zonascelta = 0;
        f = Forms::mostra<datinascita>();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(stato_datinascita.attivo, 1);
    }
    void TearDown() override
    {
        Forms::imposta_risposta_modale(nullptr);
        Forms::ripristina();
        ripristina_servizi();
        percorso_dati.clear();
        zonascelta = 0;
    }

    void paese(const QString& codice)
    {
        for (int i = 0; i < f->Combo1().ListCount(); ++i)
            if (f->Combo1().List(i).startsWith(codice))
                f->Combo1().setListIndex(i);
    }
    void cerca(const QString& nome)
    {
        f->Text1(0).setText(nome);
        f->Command1().pulsante()->click();
    }
    // Day, month, year, hour and minute, each list selected as the user would.
    void data(int giorno, int mese, int anno, int ora, int minuto)
    {
        f->Combo2(0).setListIndex(giorno - 1);
        f->Combo2(1).setListIndex(mese - 1);
        f->Combo2(2).setListIndex(anno + 500);
        f->Combo2(3).setListIndex(ora);
        f->Combo2(4).setListIndex(minuto);
    }
    int riga_di(const QString& nome) const
    {
        const MSFlexGrid& g = f->MSFlexGrid1();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == nome)
                return r;
        return -1;
    }
    void clicca(int riga)
    {
        MSFlexGrid& g = f->MSFlexGrid1();
        ASSERT_FALSE(g.rettangolo_cella(riga, 1).isEmpty()) << riga;
        QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {},
                          g.rettangolo_cella(riga, 1).center());
    }
    QStringList risultati() const
    {
        QStringList r;
        for (int i : {0, 1, 2, 3, 4, 17, 5, 6, 7, 8, 9})
            r << f->Text1(i).Text();
        r << f->Text2().Text();
        return r;
    }
    QStringList vuoti(const QString& luogo) const
    {
        return {luogo, "", "", "", "", "", "", "", "", "", "", "NO"};
    }
    // Answers every region dialog with index `i` (-1: "&Annulla"; -2: the
    // title-bar box), counting the showings.
    void rispondi(int i)
    {
        Forms::imposta_risposta_modale([this, i](Form& m) {
            ++dialoghi;
            auto& s = dynamic_cast<sceltazona&>(m);
            if (i == -2) {
                s.close();
            } else if (i == -1) {
                s.Command1(0).pulsante()->click();
            } else {
                s.Combo1().setListIndex(i);
                s.Command1(1).pulsante()->click();
            }
        });
    }

    QTemporaryDir dir;
    datinascita* f = nullptr;
    int dialoghi = 0;
};

TEST_F(Ricalcolo, ClickOnALocality)
{
    paese("IT");
    data(31, 12, 1950, 23, 59);
    cerca("Ro");
    const int roma = riga_di("Roma");
    ASSERT_GT(roma, 0);
    clicca(roma);
    EXPECT_EQ(risultati(), QStringList({"Roma", "00.0000", "-01.0000", "-012.2900", "+041.5400", "0A1",
                                        "31", "12", "1950", "22", "59", "NO"}));
    // The row's position becomes the centre of the neighbour search.
    EXPECT_EQ(f->Combo3(0).Text(), QStringLiteral("-012"));
    EXPECT_EQ(f->Combo3(1).Text(), QStringLiteral("29"));
    EXPECT_EQ(f->Combo3(2).Text(), QStringLiteral("041"));
    EXPECT_EQ(f->Combo3(3).Text(), QStringLiteral("54"));
}

TEST_F(Ricalcolo, ListChangesRecomputeForTheSameRow)
{
    paese("IT");
    data(31, 12, 1950, 23, 59);
    cerca("Ro");
    clicca(riga_di("Roma"));
    f->Text1(0).setText(QStringLiteral("typed"));
    ASSERT_EQ(risultati(), vuoti("typed"));

    f->Combo2(3).setListIndex(12);
    EXPECT_EQ(risultati(), QStringList({"Roma", "00.0000", "-01.0000", "-012.2900", "+041.5400", "0A1",
                                        "31", "12", "1950", "11", "59", "NO"}));
    // Summer time.
    data(15, 7, 2000, 12, 0);
    EXPECT_EQ(risultati(), QStringList({"Roma", "-01.0000", "-01.0000", "-012.2900", "+041.5400",
                                        "0A1", "15", "07", "2000", "10", "00", "NO"}));
    // Before 1830: local mean time of the locality's own longitude.
    data(1, 1, 1800, 0, 30);
    EXPECT_EQ(risultati(), QStringList({"Roma", "0", "-0.4956", "-012.2900", "+041.5400", "0A1",
                                        "31", "12", "1799", "23", "40", "NO"}));
}

TEST_F(Ricalcolo, AfterASearchTheLastHitIsComputed)
{
    paese("IT");
    data(31, 12, 1950, 23, 59);
    cerca("Ro");
    ASSERT_EQ(f->MSFlexGrid1().TextMatrix(f->MSFlexGrid1().Row(), 1), QStringLiteral("Rovigo"));
    f->Combo2(4).setListIndex(0);
    EXPECT_EQ(f->Text1(0).Text(), QStringLiteral("Rovigo"));
    EXPECT_EQ(f->Text1(3).Text(), QStringLiteral("-011.4700"));
    EXPECT_EQ(f->Text1(9).Text(), QStringLiteral("00"));
    // A click on another row computes for that row.
    clicca(riga_di("Roma"));
    EXPECT_EQ(f->Text1(0).Text(), QStringLiteral("Roma"));
    EXPECT_EQ(f->Text1(3).Text(), QStringLiteral("-012.2900"));
}

TEST_F(Ricalcolo, BeforeAnySearchTheFieldsAreCleared)
{
    f->Text1(0).setText(QStringLiteral("Roma"));
    f->Text2().setText(QStringLiteral("--"));
    f->Combo2(3).setListIndex(12);
    EXPECT_EQ(risultati(), vuoti("Roma"));

    // A click on the empty row clears too, and leaves the centre lists.
    const QString centro = f->Combo3(0).Text();
    f->Text2().setText(QStringLiteral("--"));
    clicca(1);
    EXPECT_EQ(risultati(), vuoti("Roma"));
    EXPECT_EQ(f->Combo3(0).Text(), centro);
}

TEST_F(Ricalcolo, HeaderRowAfterASearchWithoutHitsClears)
{
    paese("IT");
    cerca("Ro");
    clicca(riga_di("Roma"));
    ASSERT_EQ(f->Text1(17).Text(), QStringLiteral("0A1"));
    cerca("Zz");
    ASSERT_EQ(f->MSFlexGrid1().Row(), 0);
    ASSERT_EQ(f->MSFlexGrid1().TextMatrix(0, 0), QStringLiteral("Indice"));
    f->Text2().setText(QStringLiteral("--"));
    f->Combo2(4).setListIndex(7);
    EXPECT_EQ(risultati(), vuoti("Zz"));
}

TEST_F(Ricalcolo, CalendarCorrectedDateFeedsBothSteps)
{
    paese("IT");
    data(10, 10, 1582, 12, 0);
    cerca("Ro");
    clicca(riga_di("Roma"));
    EXPECT_EQ(risultati(), QStringList({"Roma", "0", "-0.4956", "-012.2900", "+041.5400", "0A1",
                                        "20", "10", "1582", "11", "10", "Sì"}));
    // 25 December of year -1: corrected by -2 days, and a day back at Greenwich.
    data(25, 12, -1, 0, 10);
    EXPECT_EQ(risultati(), QStringList({"Roma", "0", "-0.4956", "-012.2900", "+041.5400", "0A1",
                                        "22", "12", "-0001", "23", "20", "Sì"}));
}

TEST_F(Ricalcolo, RegionDialogOnEveryRecomputation)
{
    paese("DE");
    data(12, 12, 1700, 12, 0);
    cerca("Be");
    rispondi(2); // Utrecht: corrected by 11 days
    clicca(riga_di("Berlin"));
    EXPECT_EQ(dialoghi, 1);
    EXPECT_EQ(risultati(), QStringList({"Berlin", "0", "-0.5336", "-013.2400", "+052.3100", "0B2",
                                        "23", "12", "1700", "11", "07", "Sì"}));
    rispondi(0); // Baviera: no correction
    f->Combo2(3).setListIndex(13);
    EXPECT_EQ(dialoghi, 2);
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("NO"));
    EXPECT_EQ(f->Text1(5).Text(), QStringLiteral("12"));
    EXPECT_EQ(f->Text1(8).Text(), QStringLiteral("12"));
    rispondi(-1);
    f->Combo2(4).setListIndex(1);
    EXPECT_EQ(dialoghi, 3);
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("NO"));
    EXPECT_EQ(zonascelta, -1);
    // The title-bar box keeps the last answer.
    rispondi(2);
    f->Combo2(4).setListIndex(2);
    rispondi(-2);
    f->Combo2(4).setListIndex(3);
    EXPECT_EQ(dialoghi, 5);
    EXPECT_EQ(zonascelta, 2);
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("Sì"));
    EXPECT_EQ(f->Text1(5).Text(), QStringLiteral("23"));
    // After Germany's latest threshold no dialog.
    f->Combo2(0).setListIndex(12);
    EXPECT_EQ(dialoghi, 5);
    EXPECT_EQ(f->Text2().Text(), QStringLiteral("NO"));
}

TEST_F(Ricalcolo, OffsetThatIsNoNumberLeavesGreenwichEmpty)
{
    paese("IT");
    data(31, 12, 1950, 23, 59);
    cerca("St");
    clicca(riga_di("Strano"));
    EXPECT_EQ(risultati(), QStringList({"Strano", "0", "n/a.       ", "-010.0000", "+044.0000", "0C3",
                                        "", "", "", "", "", "NO"}));
    // Earlier Greenwich values do not stay behind when the same row is recomputed.
    data(1, 1, 1800, 12, 0);
    ASSERT_EQ(f->Text1(8).Text(), QStringLiteral("11"));
    data(31, 12, 1950, 23, 59);
    EXPECT_EQ(f->Text1(8).Text(), QString());
}

TEST_F(Ricalcolo, BlankZoneIdEmptiesTheLocality)
{
    paese("IT");
    data(31, 12, 1950, 23, 59);
    cerca("Se");
    clicca(riga_di("Senzazona"));
    EXPECT_EQ(risultati(), vuoti(""));
}

} // namespace
