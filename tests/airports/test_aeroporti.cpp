// The airport window and the detail window, driven through their real widgets
// on the offscreen platform, on archives written by the archive writer.
#include "airports/aeroporti.h"
#include "airports/ingrandi.h"
#include "archives/scrittore.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "tests/support/clic_griglia.h"

#include <QPushButton>
#include <QApplication>
#include <QWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

namespace {

using archivi::Aeroporto;

// The window "&Torna" goes back to, in place of the program's main window.
// It counts how often it was asked for, and is a real form so that the
// windows' registry and the program's end behave as with the real one.
const DescrizioneForm modulo_menu = {
    .nome = QStringLiteral("Menu"),
    .caption = QStringLiteral("Menu"),
    .width = 8388,
    .height = 6600,
};
const DescrizioneControllo tabella_menu[] = {
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .left = 120, .top = 120,
     .testo = QStringLiteral("Menu"), .autosize = true},
};

class MenuFinto : public Form {
public:
    MenuFinto() : Form(modulo_menu, tabella_menu) {}
    static inline int richieste = 0;  // requests to show it
};

// Calls a function at every pass over the waiting events, which a scan makes
// once after every record: call n comes after record n. The function returns
// false to be called no more.
class Sonda : public QObject {
public:
    explicit Sonda(std::function<bool(int)> f) : f_(std::move(f)) { posta(); }
    int passaggi() const { return n_; }

private:
    void posta()
    {
        QMetaObject::invokeMethod(this, [this] { passa(); }, Qt::QueuedConnection);
    }
    void passa()
    {
        ++n_;
        if (f_(n_))
            posta();
    }
    std::function<bool(int)> f_;
    int n_ = 0;
};

const Aeroporto fco{"FCO", "LIRF", "Leonardo da Vinci–Fiumicino Airport", "Rome", "Italy",
                    "-0121400", "+0414800", "13 ft", "12795 ft", "N"};
const Aeroporto cia{"CIA", "LIRA", "Ciampino Airport", "Rome", "Italy",
                    "-0123540", "+0414756", "427 ft", "7241 ft", "Y"};
const Aeroporto lin{"LIN", "LIML", "Milano Linate Airport", "Milan", "Italy",
                    "-0091643", "+0452643", "353 ft", "", ""};
const Aeroporto gla{"", "07MT", "Glasgow Industrial Airport", "Glasgow", "United States",
                    "+1063148", "+0482516", "2762 ft", "", ""};
const Aeroporto bsl{"BSL", "LFSB", "Bâle-Mulhouse Airport", "Basel", "France",
                    "-0073146", "+0473600", "885 ft", "", ""};
const Aeroporto xna{"XNA", "XXNA", "Nowhere Field", "", "", "n/a", "n/a", "", "", ""};

const std::vector<Aeroporto> base{fco, cia, lin, gla, bsl, xna};

class FinestraAeroporti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        percorso_dati = dir.path();
        // The figures below are those of a window without a frame, whatever
        // platform the tests run on; the frame cases fix one of their own.
        Schermo::imposta_cornice(QMargins());
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        Programma::imposta_fine([this] { ++fine; });
        MenuFinto::richieste = 0;
        Forms::imposta_ritorno([] {
            ++MenuFinto::richieste;
            Forms::mostra<MenuFinto>();
        });
        stato_aeroporti = {};
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
        percorso_dati.clear();
    }

    Aeroporti& apri()
    {
        mostra_aeroporti();
        Aeroporti* a = Forms::caricato<Aeroporti>();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    void archivio(const std::vector<Aeroporto>& v) { archivi::scrivi_aeroporti(dir.path(), v); }
    QString file(const char* nome) const { return dir.path() + QLatin1Char('/') + nome; }

    static void clic(CommandButton& b) { b.pulsante()->click(); }

    // The texts of one column in the rows of the hits (1 to Rows - 2).
    static QStringList colonna(const MSFlexGrid& g, int c)
    {
        QStringList v;
        for (int r = 1; r < g.Rows() - 1; ++r)
            v << g.TextMatrix(r, c);
        return v;
    }
    static QStringList riga(const MSFlexGrid& g, int r)
    {
        QStringList v;
        for (int c = 0; c < g.Cols(); ++c)
            v << g.TextMatrix(r, c);
        return v;
    }
    // The grid after a search with k hits: header, k rows, one empty row,
    // row k current (row 1 when there was no hit).
    static void forma_dopo_ricerca(const MSFlexGrid& g, int k)
    {
        ASSERT_EQ(g.Rows(), k + 2);
        EXPECT_EQ(riga(g, k + 1), QStringList(10, QString()));
        EXPECT_EQ(g.Row(), k == 0 ? 1 : k);
        EXPECT_EQ(riga(g, 0),
                  QStringList({"AIRCODE", "ICAO", "AIRNAME", "CITY", "COUNTRY", "LONGITUDINE",
                               "LATITUDINE", "ELEVATION", "RUNAWAY", "MILITARY"}));
    }
    // The airport names of a file, in its order, read straight from the file.
    QStringList nomi_nel_file(const char* nome) const
    {
        QStringList v;
        FileRecordFissi f(file(nome), aeroporto_record::layout.lunghezza);
        QByteArray r;
        for (qint64 i = 1; i <= f.conta(); ++i) {
            f.leggi(i, r);
            v << decodifica_campo(aeroporto_record::airname.di(r));
        }
        return v;
    }
    static void centro(Aeroporti& a, const char* lon_g, const char* lon_m, const char* lat_g,
                       const char* lat_m)
    {
        seleziona(a.Combo3(0), lon_g);
        seleziona(a.Combo3(1), lon_m);
        seleziona(a.Combo3(2), lat_g);
        seleziona(a.Combo3(3), lat_m);
    }
    static void tolleranza(Aeroporti& a, const char* lon_g, const char* lon_m, const char* lat_g,
                           const char* lat_m)
    {
        seleziona(a.Combo2(0), lon_g);
        seleziona(a.Combo2(1), lon_m);
        seleziona(a.Combo2(2), lat_g);
        seleziona(a.Combo2(3), lat_m);
    }
    static void seleziona(ComboBox& l, const char* voce)
    {
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == QLatin1String(voce)) {
                l.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << voce;
    }

    QTemporaryDir dir;
    int fine = 0;
};

// ---- Load step ----------------------------------------------------------------

TEST_F(FinestraAeroporti, AperturaComeLaLasciaIlPassoDiCaricamento)
{
    stato_aeroporti.interrompi0 = 7;
    stato_aeroporti.interrompi1 = 7;
    Aeroporti& a = apri();
    EXPECT_EQ(a.Caption(), "Aeroporti");
    // Fitted to the screen.
    EXPECT_EQ(a.Left(), 0);
    EXPECT_EQ(a.Top(), 0);
    EXPECT_NEAR(a.Width(), 19200, 15);
    EXPECT_NEAR(a.Height(), 14000, 15);
    EXPECT_NEAR(a.MSFlexGrid1().Width(), 8175.0 * a.Width() / 8388, 30);

    // Centre 000 00 on both axes, tolerance 5 00.
    for (int i : {0, 2})
        EXPECT_EQ(a.Combo3(i).Text(), "000");
    for (int i : {1, 3}) {
        EXPECT_EQ(a.Combo3(i).Text(), "00");
        EXPECT_EQ(a.Combo2(i).Text(), "00");
    }
    for (int i : {0, 2})
        EXPECT_EQ(a.Combo2(i).Text(), "5");
    EXPECT_EQ(a.Combo3(0).ListCount(), 361);
    EXPECT_EQ(a.Combo3(2).ListCount(), 181);

    EXPECT_TRUE(a.Option1(1).Value());
    EXPECT_TRUE(a.Option2(1).Value());
    EXPECT_EQ(a.Option1(2).Caption(), "Code");
    EXPECT_TRUE(a.Text1(0).Text().isEmpty());
    EXPECT_TRUE(a.Text1(1).Text().isEmpty());
    EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
    EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
    EXPECT_EQ(a.Command3().Caption(), "&Torna");

    // The grid keeps its design state until the first search.
    EXPECT_EQ(a.MSFlexGrid1().Rows(), 2);
    EXPECT_EQ(a.MSFlexGrid1().Cols(), 10);
    EXPECT_EQ(riga(a.MSFlexGrid1(), 0), QStringList(10, QString()));

    // The load step sets only the position search's flag.
    EXPECT_EQ(stato_aeroporti.interrompi0, 0);
    EXPECT_EQ(stato_aeroporti.interrompi1, 7);
}

TEST_F(FinestraAeroporti, LayoutNeiRiquadri)
{
    Aeroporti& a = apri();
    EXPECT_EQ(a.Command2().Container()->Name(), "Frame2");
    EXPECT_EQ(a.Combo3(3).Container()->Name(), "Frame2");
    EXPECT_EQ(a.Option2(0).Container()->Name(), "Frame2");
    EXPECT_EQ(a.Command1().Container()->Name(), "Frame1");
    EXPECT_EQ(a.Text1(1).Container()->Name(), "Frame1");
    EXPECT_EQ(a.Option1(2).Container()->Name(), "Frame1");
    EXPECT_EQ(a.Command3().Container(), nullptr);
    EXPECT_EQ(static_cast<Frame&>(*a.Command1().Container()).Caption(), "Ricerca aeroporto");
    EXPECT_EQ(static_cast<Frame&>(*a.Command2().Container()).Caption(),
              "Ricerca per Longitudine e Latitudine");
    // Options chosen in one frame leave the other group alone.
    a.Option1(0).setValue(true);
    EXPECT_TRUE(a.Option2(1).Value());
}

// ---- Search by code and name ------------------------------------------------

TEST_F(FinestraAeroporti, CaselleVuoteElencanoTuttoInOrdineDiFile)
{
    // airlon.dat in an order of its own: the search relies on no order.
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {lin, xna, fco, gla, cia, bsl});
    Aeroporti& a = apri();
    clic(a.Command1());
    const MSFlexGrid& g = a.MSFlexGrid1();
    forma_dopo_ricerca(g, 6);
    EXPECT_EQ(colonna(g, 2),
              QStringList({lin.airname, xna.airname, fco.airname, gla.airname, cia.airname,
                           bsl.airname}));
    EXPECT_EQ(riga(g, 3), QStringList({"FCO", "LIRF", "Leonardo da Vinci–Fiumicino Airport", "Rome",
                                       "Italy", "-12,1400", "41,4800", "13 ft", "12795 ft", "N"}));
    EXPECT_EQ(riga(g, 2), QStringList({"XNA", "XXNA", "Nowhere Field", "", "", "n/a", "n/a", "",
                                       "", ""}));
    EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
    EXPECT_TRUE(a.Command2().Enabled());
}

TEST_F(FinestraAeroporti, LarghezzeDelleColonneDallaLarghezzaDellaGriglia)
{
    archivio(base);
    Aeroporti& a = apri();
    clic(a.Command1());
    const MSFlexGrid& g = a.MSFlexGrid1();
    const double w = g.Width();
    const int pesi[10] = {1, 1, 4, 4, 2, 2, 2, 2, 1, 1};
    double somma = 0;
    for (int k = 0; k < 10; ++k) {
        const double esatta = (w - 100) * pesi[k] / 20;
        EXPECT_LE(std::abs(g.ColWidth(k) - esatta), 0.5) << k;
        EXPECT_EQ(g.ColWidth(k), std::round(g.ColWidth(k))) << k;
        somma += g.ColWidth(k);
    }
    EXPECT_NEAR(somma, w - 100, 5);
}

TEST_F(FinestraAeroporti, CodiceInMinuscoloConSpazi)
{
    archivio(base);
    Aeroporti& a = apri();
    a.Text1(0).setText("  fco ");
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 1);
    EXPECT_EQ(a.MSFlexGrid1().TextMatrix(1, 0), "FCO");
}

TEST_F(FinestraAeroporti, CodiceSoloIcaoOPrefissoNonTrovaNulla)
{
    archivio(base);
    Aeroporti& a = apri();
    for (const char* codice : {"LIRF", "FC", "FCOX", "F"}) {
        a.Text1(0).setText(codice);
        clic(a.Command1());
        forma_dopo_ricerca(a.MSFlexGrid1(), 0);
        EXPECT_EQ(a.Command1().Caption(), "&Ricerca") << codice;
    }
}

TEST_F(FinestraAeroporti, NomeNelMezzoECodiceConNome)
{
    archivio(base);
    Aeroporti& a = apri();
    a.Option1(2).setValue(true);  // aircode.dat: by code
    a.Text1(1).setText("port");
    clic(a.Command1());
    // "Airport" in every name but Nowhere Field, in code order ("" first).
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"", "BSL", "CIA", "FCO", "LIN"}));

    a.Text1(1).setText("VINCI–FIUMI");
    clic(a.Command1());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"FCO"}));

    a.Text1(0).setText("fco");
    a.Text1(1).setText("fiumicino");
    clic(a.Command1());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"FCO"}));

    a.Text1(0).setText("CIA");
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 0);

    a.Text1(0).setText("");
    a.Text1(1).setText("bâle");
    clic(a.Command1());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"BSL"}));
}

TEST_F(FinestraAeroporti, LeTreOpzioniCambianoSoloLOrdine)
{
    archivio(base);
    Aeroporti& a = apri();
    // Around Rome within 5 degrees: Fiumicino, Ciampino and Linate.
    centro(a, "-012", "00", "041", "00");
    const char* nomi_file[3] = {"airlat.dat", "airlon.dat", "aircode.dat"};
    std::set<QString> primo;
    for (int o = 0; o < 3; ++o) {
        a.Option1(o).setValue(true);
        clic(a.Command1());
        const QStringList nomi = colonna(a.MSFlexGrid1(), 2);
        EXPECT_EQ(nomi, nomi_nel_file(nomi_file[o])) << nomi_file[o];
        const std::set<QString> insieme(nomi.begin(), nomi.end());
        if (o == 0)
            primo = insieme;
        EXPECT_EQ(insieme, primo);
        EXPECT_EQ(insieme.size(), base.size());

        a.Option2(o).setValue(true);
        clic(a.Command2());
        const QStringList vicini = colonna(a.MSFlexGrid1(), 2);
        QStringList attesi;
        for (const QString& n : nomi_nel_file(nomi_file[o]))
            if (n == fco.airname || n == cia.airname || n == lin.airname)
                attesi << n;
        EXPECT_EQ(vicini, attesi);
    }
}

TEST_F(FinestraAeroporti, FileMancante)
{
    Aeroporti& a = apri();
    a.MSFlexGrid1().setRows(7);
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 0);
    EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
    clic(a.Command2());
    forma_dopo_ricerca(a.MSFlexGrid1(), 0);
    EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
}

TEST_F(FinestraAeroporti, PulisceGridTieneDueRighe)
{
    Aeroporti& a = apri();
    MSFlexGrid& g = a.MSFlexGrid1();
    g.setRows(7);
    for (int r = 0; r < 7; ++r)
        g.setTextMatrix(r, 3, QStringLiteral("x%1").arg(r));
    g.setRow(5);
    a.pulisce_grid();
    forma_dopo_ricerca(g, 0);
    EXPECT_EQ(g.TextMatrix(1, 3), "");
}

TEST_F(FinestraAeroporti, UnaSecondaRicercaAzzeraLaGriglia)
{
    archivio(base);
    Aeroporti& a = apri();
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 6);
    a.Text1(0).setText("LIN");
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 1);
    EXPECT_EQ(a.MSFlexGrid1().TextMatrix(1, 2), lin.airname);
}

TEST_F(FinestraAeroporti, CriteriRilettiDopoOgniRecord)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {fco, cia, lin, bsl, gla, xna});
    Aeroporti& a = apri();
    a.Text1(1).setText("Rome-nothing");
    // Typed after record 2: records 3 to 6 are tested against the new text.
    Sonda s([&](int n) {
        if (n == 2)
            a.Text1(1).setText("airport");
        return n < 2;
    });
    clic(a.Command1());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 2), QStringList({lin.airname, bsl.airname, gla.airname}));
}

// ---- Stopping and overlaps ---------------------------------------------------

TEST_F(FinestraAeroporti, ClicDiArrestoDopoIlRecordK)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {fco, cia, lin, bsl, gla, xna});
    Aeroporti& a = apri();
    for (const int k : {1, 3, 5}) {
        int righe_al_clic = -1;
        QString didascalia_durante;
        Sonda s([&](int n) {
            if (n == 1)
                didascalia_durante = a.Command1().Caption();
            if (n == k) {
                righe_al_clic = a.MSFlexGrid1().Rows();
                clic(a.Command1());
                // The stop click turns the caption back at once.
                EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
                EXPECT_EQ(stato_aeroporti.interrompi1, 1);
            }
            return n < k;
        });
        clic(a.Command1());
        EXPECT_EQ(didascalia_durante, "Interrompi");
        EXPECT_EQ(righe_al_clic, k + 2);
        forma_dopo_ricerca(a.MSFlexGrid1(), k);
        EXPECT_EQ(colonna(a.MSFlexGrid1(), 2), nomi_nel_file("airlon.dat").mid(0, k));
        EXPECT_EQ(stato_aeroporti.interrompi1, 0);
        EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
        EXPECT_TRUE(a.Command2().Enabled());
    }
    // The next click runs to the end.
    clic(a.Command1());
    forma_dopo_ricerca(a.MSFlexGrid1(), 6);
}

TEST_F(FinestraAeroporti, ArrestoDellaRicercaPerPosizione)
{
    std::vector<Aeroporto> vicini;
    for (int i = 0; i < 8; ++i)
        vicini.push_back({QStringLiteral("A%1").arg(i), "", QStringLiteral("Campo %1").arg(i), "",
                          "", QStringLiteral("+000%1000").arg(i), "+0000000", "", "", ""});
    archivio(vicini);
    Aeroporti& a = apri();
    bool spento_durante = false;
    Sonda s([&](int n) {
        spento_durante = !a.Command1().Enabled();
        if (n == 4)
            clic(a.Command2());
        return n < 4;
    });
    clic(a.Command2());
    EXPECT_TRUE(spento_durante);
    forma_dopo_ricerca(a.MSFlexGrid1(), 4);
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"A0", "A1", "A2", "A3"}));
    EXPECT_EQ(stato_aeroporti.interrompi0, 0);
    EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
    EXPECT_TRUE(a.Command1().Enabled());
}

TEST_F(FinestraAeroporti, DuranteLaRicercaLAltroPulsanteESpentoEIlSecondoArrestoIgnorato)
{
    std::vector<Aeroporto> tanti;
    for (int i = 0; i < 6; ++i)
        tanti.push_back({QStringLiteral("B%1").arg(i), "", QStringLiteral("Campo %1").arg(i), "", "",
                         "+0000000", "+0000000", "", "", ""});
    archivio(tanti);
    Aeroporti& a = apri();
    bool altro_spento = false;
    int righe_dopo_secondo_clic = -1;
    Sonda s([&](int n) {
        if (n == 1) {
            altro_spento = !a.Command2().Enabled();
            clic(a.Command2());  // disabled: nothing happens
        }
        if (n == 2) {
            clic(a.Command1());  // stop
            clic(a.Command1());  // the scan has not returned yet: ignored
            righe_dopo_secondo_clic = a.MSFlexGrid1().Rows();
            EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
        }
        return n < 2;
    });
    clic(a.Command1());
    EXPECT_TRUE(altro_spento);
    EXPECT_EQ(righe_dopo_secondo_clic, 4);  // no new search reset the grid
    forma_dopo_ricerca(a.MSFlexGrid1(), 2);
    EXPECT_EQ(stato_aeroporti.interrompi1, 0);
    EXPECT_EQ(stato_aeroporti.interrompi0, 0);
    EXPECT_EQ(s.passaggi(), 2);
}

TEST_F(FinestraAeroporti, TornaDuranteLaRicercaAspettaCheFinisca)
{
    archivio(base);
    Aeroporti& a = apri();
    bool ancora_caricata = false;
    Sonda s([&](int n) {
        if (n == 2) {
            clic(a.Command3());
            // Nothing goes away under the running scan.
            ancora_caricata = Forms::caricato<Aeroporti>() == &a && MenuFinto::richieste == 0;
        }
        return n < 2;
    });
    clic(a.Command1());
    EXPECT_TRUE(ancora_caricata);
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_NE(Forms::caricato<MenuFinto>(), nullptr);
    EXPECT_EQ(MenuFinto::richieste, 1);
    EXPECT_EQ(stato_aeroporti.interrompi1, 0);
    EXPECT_EQ(fine, 0);
}

TEST_F(FinestraAeroporti, ChiusuraDallaBarraDuranteLaRicerca)
{
    archivio(base);
    Aeroporti& a = apri();
    bool ancora_caricata = false;
    Sonda s([&](int n) {
        if (n == 3) {
            a.close();
            ancora_caricata = Forms::caricato<Aeroporti>() == &a;
        }
        return n < 3;
    });
    clic(a.Command2());
    EXPECT_TRUE(ancora_caricata);
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_EQ(MenuFinto::richieste, 0);
    EXPECT_EQ(stato_aeroporti.interrompi0, 0);
    // No window is left: the program ends.
    EXPECT_EQ(fine, 1);
}

TEST_F(FinestraAeroporti, TornaMostraIlMenuEScarica)
{
    archivio(base);
    Aeroporti& a = apri();
    a.Text1(0).setText("FCO");
    clic(a.Command1());
    centro(a, "010", "20", "040", "30");
    clic(a.Command3());
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_NE(Forms::caricato<MenuFinto>(), nullptr);
    EXPECT_EQ(MenuFinto::richieste, 1);
    Forms::smaltisci();

    // Opened again: built anew.
    Aeroporti& b = apri();
    EXPECT_EQ(b.Combo3(0).Text(), "000");
    EXPECT_EQ(b.Combo3(2).Text(), "000");
    EXPECT_EQ(b.MSFlexGrid1().Rows(), 2);
    EXPECT_EQ(b.MSFlexGrid1().TextMatrix(0, 0), "");
    EXPECT_TRUE(b.Text1(0).Text().isEmpty());
}

// ---- Search by position --------------------------------------------------------

Aeroporto punto(const char* codice, const char* lon, const char* lat)
{
    return {codice, "", QStringLiteral("Campo ") + codice, "", "", lon, lat, "", "", ""};
}

TEST_F(FinestraAeroporti, BordiDelRettangoloIniziale)
{
    archivio({punto("E1", "+0050000", "+0000000"), punto("E2", "-0050000", "-0050000"),
              punto("E3", "+0050001", "+0000000"), punto("E4", "+0000000", "+0050001"),
              punto("E5", "n/a", "+0000000"), punto("E6", "+0000000", "n/a"),
              punto("E7", "+0003000", "+0003000"), punto("E8", "-0003015", "+0050000"),
              punto("E9", "xyz", "+0000000"), punto("EA", "+0000000", "-0050001")});
    Aeroporti& a = apri();
    a.Option2(2).setValue(true);
    clic(a.Command2());
    forma_dopo_ricerca(a.MSFlexGrid1(), 4);
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"E1", "E2", "E7", "E8"}));
    EXPECT_EQ(a.Command2().Caption(), "&Ricerca");

    // The search by code and name shows the same archive's "n/a" as it is.
    a.Text1(0).setText("e9");
    clic(a.Command1());
    EXPECT_EQ(riga(a.MSFlexGrid1(), 1)[5], "n/a");
}

TEST_F(FinestraAeroporti, TolleranzaZero)
{
    archivio({punto("P1", "+0003000", "+0003000"), punto("P2", "+0003015", "+0003000"),
              punto("P3", "+0003000", "+0003100"), punto("P4", "-0003000", "+0003000")});
    Aeroporti& a = apri();
    centro(a, "000", "30", "000", "30");
    tolleranza(a, "0", "00", "0", "00");
    clic(a.Command2());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"P1"}));
}

TEST_F(FinestraAeroporti, CentroA178GradiNonGira)
{
    archivio({punto("W1", "+1790000", "+0000000"), punto("W2", "-1790000", "+0000000"),
              punto("W3", "+1830000", "+0000000"), punto("W4", "+1730000", "-0050000"),
              punto("W5", "+1725959", "+0000000")});
    Aeroporti& a = apri();
    a.Option2(2).setValue(true);
    centro(a, "178", "00", "000", "00");
    clic(a.Command2());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"W1", "W3", "W4"}));
}

TEST_F(FinestraAeroporti, CentroNegativoConIPrimi)
{
    // Centre -012 30: the minutes take the sign of the degrees.
    archivio({punto("N1", "-0173000", "+0000000"), punto("N2", "-0073000", "+0000000"),
              punto("N3", "-0072959", "+0000000"), punto("N4", "-0173001", "+0000000")});
    Aeroporti& a = apri();
    a.Option2(2).setValue(true);
    centro(a, "-012", "30", "000", "00");
    clic(a.Command2());
    EXPECT_EQ(colonna(a.MSFlexGrid1(), 0), QStringList({"N1", "N2"}));
}

TEST_F(FinestraAeroporti, ListaSenzaSelezioneNonElencaNulla)
{
    archivio(base);
    Aeroporti& a = apri();
    a.Combo3(1).setListIndex(-1);
    a.MSFlexGrid1().setRows(5);
    clic(a.Command2());
    forma_dopo_ricerca(a.MSFlexGrid1(), 0);
    EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
}

// ---- Grid click and the detail window ----------------------------------------

TEST_F(FinestraAeroporti, ClicSullaGrigliaCopiaLaPosizione)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {fco, xna, gla, lin});
    Aeroporti& a = apri();
    clic(a.Command1());
    MSFlexGrid& g = a.MSFlexGrid1();

    clic_riga(g, 1);  // FCO: -12,1400 and 41,4800
    EXPECT_EQ(a.Combo3(0).Text(), "-012");
    EXPECT_EQ(a.Combo3(1).Text(), "14");
    EXPECT_EQ(a.Combo3(2).Text(), "041");
    EXPECT_EQ(a.Combo3(3).Text(), "48");
    EXPECT_EQ(g.Col(), 6);
    EXPECT_EQ(a.Combo2(0).Text(), "5");

    clic_riga(g, 2);  // n/a: the centre stays
    EXPECT_EQ(a.Combo3(0).Text(), "-012");
    EXPECT_EQ(a.Combo3(3).Text(), "48");
    clic_riga(g, 5);  // the empty last row
    EXPECT_EQ(a.Combo3(0).Text(), "-012");
    EXPECT_EQ(a.Combo3(2).Text(), "041");

    clic_riga(g, 3);  // 106,3148 and 48,2516
    EXPECT_EQ(a.Combo3(0).Text(), "106");
    EXPECT_EQ(a.Combo3(1).Text(), "31");
    EXPECT_EQ(a.Combo3(2).Text(), "048");
    EXPECT_EQ(a.Combo3(3).Text(), "25");
}

TEST_F(FinestraAeroporti, TabLasciaLaGrigliaSenzaCambiareLaRiga)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {fco, cia, lin, gla});
    Aeroporti& a = apri();
    QApplication::setActiveWindow(&a);
    clic(a.Command1());
    MSFlexGrid& g = a.MSFlexGrid1();
    clic_riga(g, 2);  // CIA
    ASSERT_EQ(g.Row(), 2);
    ASSERT_EQ(a.ActiveControl(), &g);
    const ContaClic clic_griglia(g);

    // The next control of the chain is the first list of the position
    // search; the one before the grid is "&Torna", the last of the chain.
    QTest::keyClick(g.vista(), Qt::Key_Tab);
    EXPECT_EQ(a.ActiveControl(), &a.Combo3(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(a.ActiveControl(), &g);
    QTest::keyClick(g.vista(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(a.ActiveControl(), &a.Command3());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(a.ActiveControl(), &g);
    // Round the whole chain and back: the row stays and no Click came.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(clic_griglia.conta(), 0);
    EXPECT_EQ(a.Combo3(0).Text(), "-012");
    EXPECT_EQ(a.Combo3(1).Text(), "35") << "still CIA's position";

    // Down and Up choose a row as a click does: Click copies its position.
    g.vista()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g.vista(), Qt::Key_Down);  // LIN: -9,1643 and 45,2643
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(clic_griglia.conta(), 1);
    EXPECT_EQ(a.Combo3(0).Text(), "-009");
    EXPECT_EQ(a.Combo3(2).Text(), "045");
    QTest::keyClick(g.vista(), Qt::Key_Up);
    QTest::keyClick(g.vista(), Qt::Key_Up);  // FCO
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(clic_griglia.conta(), 3);
    EXPECT_EQ(a.Combo3(1).Text(), "14");
    QTest::keyClick(g.vista(), Qt::Key_Up);  // no row above the first: nothing
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(clic_griglia.conta(), 3);
    // The other keys only scroll, or do nothing.
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right, Qt::Key_L, Qt::Key_Home})
        QTest::keyClick(g.vista(), k);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(clic_griglia.conta(), 3);
    EXPECT_EQ(a.ActiveControl(), &g);
}

TEST_F(FinestraAeroporti, TabEntraInUnGruppoDiOpzioniSullOpzioneScelta)
{
    Aeroporti& a = apri();
    QApplication::setActiveWindow(&a);
    struct Gruppo {
        const char* nome;
        Controllo* prima;  // the stops of the tab order either side of the group
        Controllo* dopo;
        std::array<OptionButton*, 3> opzioni;
    } const gruppi[] = {
        {"Option2", &a.Combo2(3), &a.Command2(), {&a.Option2(0), &a.Option2(1), &a.Option2(2)}},
        {"Option1", &a.Text1(1), &a.Command1(), {&a.Option1(0), &a.Option1(1), &a.Option1(2)}},
    };
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    auto indietro = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); };
    for (const Gruppo& g : gruppi) {
        SCOPED_TRACE(g.nome);
        int clic_ricevuti = 0;
        a.onClick(QString::fromLatin1(g.nome), [&clic_ricevuti](int) { ++clic_ricevuti; });
        // "Longitudine" is selected at design: Tab and Shift+Tab reach it,
        // and the group is one stop.
        ASSERT_TRUE(g.opzioni[1]->Value());
        g.prima->SetFocus();
        tab();
        EXPECT_EQ(a.ActiveControl(), g.opzioni[1]);
        tab();
        EXPECT_EQ(a.ActiveControl(), g.dopo);
        indietro();
        EXPECT_EQ(a.ActiveControl(), g.opzioni[1]);
        indietro();
        EXPECT_EQ(a.ActiveControl(), g.prima);

        // The arrows move the selection as a click does; Tab then comes
        // back to the option now selected.
        tab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(a.ActiveControl(), g.opzioni[2]);
        EXPECT_TRUE(g.opzioni[2]->Value());
        EXPECT_EQ(clic_ricevuti, 1);
        g.prima->SetFocus();
        tab();
        EXPECT_EQ(a.ActiveControl(), g.opzioni[2]);
        // Space on the option reached by Tab keeps the selection.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(g.opzioni[2]->Value());

        // A click, and a selection by the program, move the stop too.
        QTest::mouseClick(g.opzioni[0]->widget(), Qt::LeftButton);
        ASSERT_TRUE(g.opzioni[0]->Value());
        g.dopo->SetFocus();
        indietro();
        EXPECT_EQ(a.ActiveControl(), g.opzioni[0]);
        g.opzioni[1]->setValue(true);
        g.prima->SetFocus();
        tab();
        EXPECT_EQ(a.ActiveControl(), g.opzioni[1]);
    }
}

TEST_F(FinestraAeroporti, RigaConUnaSolaCoordinataLasciaIlCentro)
{
    archivio({punto("H1", "+0101500", "n/a"), punto("H2", "+0203000", "+0304500")});
    Aeroporti& a = apri();
    a.Option1(2).setValue(true);
    clic(a.Command1());
    clic_riga(a.MSFlexGrid1(), 1);
    EXPECT_EQ(a.Combo3(0).Text(), "000");
    EXPECT_EQ(a.Combo3(1).Text(), "00");
    clic_riga(a.MSFlexGrid1(), 2);
    EXPECT_EQ(a.Combo3(0).Text(), "020");
    EXPECT_EQ(a.Combo3(2).Text(), "030");
    EXPECT_EQ(a.Combo3(3).Text(), "45");
}

TEST_F(FinestraAeroporti, IngrandiRiga3PoiRiga5PoiChiudi)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {lin, gla, fco, bsl, cia, xna});
    Aeroporti& a = apri();
    clic(a.Command1());
    MSFlexGrid& g = a.MSFlexGrid1();

    doppio_clic(g, 3);
    Ingrandi* d = Forms::caricato<Ingrandi>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Caption(), "Ingrandi");
    // Centred and kept at its design size.
    EXPECT_NEAR(d->Width(), 7092, 15);
    EXPECT_NEAR(d->Height(), 3672, 15);
    EXPECT_NEAR(d->Left(), (19200 - d->Width()) / 2, 1);
    EXPECT_NEAR(d->Top(), (14400 - d->Height()) / 2, 1);
    const QStringList riga3 = riga(g, 3);
    EXPECT_EQ(riga3[0], "FCO");
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(d->Text1(k).Text(), riga3[k]) << k;
        EXPECT_TRUE(d->Text1(k).Locked()) << k;
    }
    EXPECT_EQ(d->Label1(0).Caption(), "Aircode");
    EXPECT_EQ(d->Label1(5).Caption(), "Longitude");
    EXPECT_EQ(d->Label1(8).Caption(), "Runaway");
    EXPECT_EQ(d->Command1().Caption(), "&Chiudi");
    EXPECT_EQ(g.Col(), 9);
    // The click that came first copied row 3's position.
    EXPECT_EQ(a.Combo3(0).Text(), "-012");

    // Already open: brought to the front, not reloaded.
    d->setLeft(100);
    doppio_clic(g, 5);
    EXPECT_EQ(Forms::caricato<Ingrandi>(), d);
    EXPECT_EQ(d->Text1(0).Text(), "FCO");
    EXPECT_EQ(d->Left(), 100);
    EXPECT_EQ(a.Combo3(1).Text(), "35");  // CIA's position was copied all the same

    clic(d->Command1());
    EXPECT_EQ(Forms::caricato<Ingrandi>(), nullptr);
    EXPECT_NE(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_EQ(fine, 0);

    doppio_clic(g, 5);
    Ingrandi* e = Forms::caricato<Ingrandi>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text1(0).Text(), "CIA");
    EXPECT_EQ(e->Text1(5).Text(), "-12,3540");
    EXPECT_NEAR(e->Left(), (19200 - e->Width()) / 2, 1);
}

TEST_F(FinestraAeroporti, IngrandiSuRigaNAOVuota)
{
    archivio(base);
    archivi::scrivi_file_aeroporti(file("airlon.dat"), {xna, fco});
    Aeroporti& a = apri();
    clic(a.Command1());
    doppio_clic(a.MSFlexGrid1(), 1);
    Ingrandi* d = Forms::caricato<Ingrandi>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text1(0).Text(), "XNA");
    EXPECT_EQ(d->Text1(5).Text(), "n/a");
    EXPECT_EQ(d->Text1(6).Text(), "n/a");
    EXPECT_EQ(a.Combo3(0).Text(), "000");
    clic(d->Command1());

    doppio_clic(a.MSFlexGrid1(), 3);  // the empty last row
    d = Forms::caricato<Ingrandi>();
    ASSERT_NE(d, nullptr);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(d->Text1(k).Text(), "") << k;
}

TEST_F(FinestraAeroporti, TornaConIngrandiAperto)
{
    archivio(base);
    Aeroporti& a = apri();
    clic(a.Command1());
    doppio_clic(a.MSFlexGrid1(), 2);
    Ingrandi* d = Forms::caricato<Ingrandi>();
    ASSERT_NE(d, nullptr);
    const QString mostrato = d->Text1(2).Text();
    // A fixed dialog, with only its close box.
    EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), a.windowHandle());

    clic(a.Command3());
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    MenuFinto* m = Forms::caricato<MenuFinto>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Forms::caricato<Ingrandi>(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(m->isVisible());
    Forms::smaltisci();
    // In front of the window that replaced the airport window.
    EXPECT_EQ(d->windowHandle()->transientParent(), m->windowHandle());
    // Ingrandi keeps what it shows without the airport window.
    EXPECT_EQ(d->Text1(2).Text(), mostrato);

    clic(d->Command1());
    EXPECT_EQ(fine, 0);
    m->close();
    EXPECT_EQ(Forms::caricato<MenuFinto>(), nullptr);
    EXPECT_EQ(fine, 1);
}

} // namespace
