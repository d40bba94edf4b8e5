// Rapid input while a scan runs: from inside the scan's event processing
// (a zero timer fires at every pass over the waiting events, which the scan
// makes after every record) the test clicks the window's other controls many
// times: grid rows, the date and position lists, the other search button,
// the option buttons, the stop button, "&Torna". Nothing may crash, every
// hit must land in its row of the grid and nowhere else, nothing is written
// after a stop, and no file stays open but the one the scan reads.
#include "airports/aeroporti.h"
#include "airports/ingrandi.h"
#include "ambiente.h"
#include "archives/scrittore.h"
#include "births/datinascita.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "platform/flexgrid.h"
#include "shell/menu.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <random>

namespace {

// Calls `passo` with the tick number at every pass over the waiting events
// until stopped or destroyed.
class Raffica {
public:
    explicit Raffica(std::function<void(int)> passo) : passo_(std::move(passo))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { passo_(++scatti_); });
        timer_.start();
    }
    void ferma() { timer_.stop(); }
    int scatti() const { return scatti_; }

private:
    std::function<void(int)> passo_;
    QTimer timer_;
    int scatti_ = 0;
};

// A click where the user would click: on the cell's rectangle, if the view
// shows it.
bool clic_cella(MSFlexGrid& g, int r, int c, bool doppio = false)
{
    const QRect q = g.rettangolo_cella(r, c);
    if (!q.isValid())
        return false;
    QWidget* v = g.vista()->viewport();
    QTest::mouseClick(v, Qt::LeftButton, {}, q.center());
    if (doppio) {
        QTest::mouseDClick(v, Qt::LeftButton, {}, q.center());
        QTest::mouseRelease(v, Qt::LeftButton, {}, q.center());
    }
    return true;
}

// A row among those the view shows (1 to the last), header excluded.
int riga_a_caso(std::mt19937& gen, const MSFlexGrid& g)
{
    const int ultima = std::max(1, std::min(g.Rows() - 1, 12));
    return std::uniform_int_distribution<int>(1, ultima)(gen);
}

void scegli_a_caso(std::mt19937& gen, ComboBox& l)
{
    if (l.ListCount() > 0)
        l.setListIndex(std::uniform_int_distribution<int>(0, l.ListCount() - 1)(gen));
}

// The centre and tolerance lists as the load step leaves them (the clicks
// on rows and lists move them).
void liste_iniziali(const std::array<ComboBox*, 4>& centro, const std::array<ComboBox*, 4>& tolleranza)
{
    for (int i = 0; i < 4; ++i) {
        seleziona_voce(*centro[i], i % 2 ? QStringLiteral("00") : QStringLiteral("000"));
        seleziona_voce(*tolleranza[i], i % 2 ? QStringLiteral("00") : QStringLiteral("5"));
    }
}

// The rows that hold a hit: column 0 not empty, from row 1 on.
int righe_piene(const MSFlexGrid& g)
{
    int k = 0;
    while (k + 1 < g.Rows() && !g.TextMatrix(k + 1, 0).isEmpty())
        ++k;
    return k;
}

// ---- Birth-data window --------------------------------------------------------------------

constexpr int santi = 300;

class RafficaNascita : public ProgrammaProva {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        Forms::imposta_risposta_modale([](Form& f) { f.Unload(); });
        archivi::scrivi_nazioni(dati("iso3166.txt"), {archivi::riga_nazione("FR", "FRANCIA"),
                                                       archivi::riga_nazione("IT", "ITALIA (ITALY)")});
        std::vector<archivi::Localita> v = {
            {.nazione = "FR", .fullname = "Rouen", .adm = "76", .idtz = "0B1",
             .latitudine = "+0492600", .longitudine = "-0010500"},
            {.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
             .latitudine = "+0415400", .longitudine = "-0122900"},
        };
        // A long group, every locality of it inside the neighbour search's
        // first rectangle (5 degrees around 0, 0).
        for (int i = 1; i <= santi; ++i)
            v.push_back({.nazione = "IT",
                         .fullname = QStringLiteral("Santa Maria %1").arg(i, 3, 10, QLatin1Char('0')),
                         .adm = "SM", .idtz = "0A1",
                         .latitudine = QStringLiteral("+00%1000").arg(i % 50, 2, 10, QLatin1Char('0')),
                         .longitudine = QStringLiteral("-00%1000").arg(i % 40, 2, 10, QLatin1Char('0'))});
        archivi::scrivi_citta(cartella.filePath("dati"), v);
        archivi::scrivi_fusi(dati("tzone3.dat"), {{"0A1", "G", "00000000000000", "+004993", "LMT"},
                                                  {"0A1", "G", "18931031234955", "+0100", ""},
                                                  {"0A1", "D", "19160603235959", "+0100", ""},
                                                  {"0A1", "D", "19161001005959", "+0000", ""}});
        archivio = leggi("citta.dat");
        f = &apri_datinascita();
        finestra = f;
    }

    // One of the controls that stay usable during a scan, chosen at random.
    void tocca_qualcosa(std::mt19937& gen)
    {
        switch (std::uniform_int_distribution<int>(0, 6)(gen)) {
        case 0:
        case 1: {
            MSFlexGrid& g = f->MSFlexGrid1();
            const int r = riga_a_caso(gen, g);
            if (clic_cella(g, r, std::uniform_int_distribution<int>(0, 4)(gen)) &&
                !g.TextMatrix(r, 0).isEmpty()) {
                // The clicked locality is loaded, there and then.
                EXPECT_EQ(f->Text1(0).Text(), g.TextMatrix(r, 1));
                EXPECT_EQ(f->Text1(3).Text(), g.TextMatrix(r, 3));
                ++caricate;
            }
            break;
        }
        case 2:
        case 3:
            scegli_a_caso(gen, f->Combo2(std::uniform_int_distribution<int>(0, 4)(gen)));
            break;
        case 4:
            scegli_a_caso(gen, std::uniform_int_distribution<int>(0, 1)(gen)
                                   ? f->Combo3(std::uniform_int_distribution<int>(0, 3)(gen))
                                   : f->Combo4(std::uniform_int_distribution<int>(0, 3)(gen)));
            break;
        case 5:
            // The other search's button is off while a scan runs.
            altro_pulsante()->click();
            QTest::mouseClick(altro_pulsante(), Qt::LeftButton);
            break;
        case 6:
            f->Text1(0).setText(QStringLiteral("Ro"));
            break;
        }
    }
    QPushButton* altro_pulsante() const
    {
        return (in_corso == &f->Command1() ? f->Command2() : f->Command1()).pulsante();
    }
    // While the scan runs only its own file is open.
    void solo_il_suo_file()
    {
        const QStringList aperti = file_aperti();
        EXPECT_EQ(aperti, QStringList{"dati/citta.dat"});
    }
    void cerca_per_nome()
    {
        in_corso = &f->Command1();
        f->Text1(0).setText(QStringLiteral("Santa Maria"));
        f->Command1().pulsante()->click();
    }
    void cerca_limitrofe()
    {
        in_corso = &f->Command2();
        liste_iniziali(f->liste_gradi().centro, f->liste_gradi().tolleranza);
        f->Command2().pulsante()->click();
    }
    // The names of rows 1 to k.
    QStringList nomi_elencati() const
    {
        QStringList v;
        for (int r = 1; r <= righe_piene(f->MSFlexGrid1()); ++r)
            v << f->MSFlexGrid1().TextMatrix(r, 1);
        return v;
    }
    static QStringList santi_fino_a(int k)
    {
        QStringList v;
        for (int i = 1; i <= k; ++i)
            v << QStringLiteral("Santa Maria %1").arg(i, 3, 10, QLatin1Char('0'));
        return v;
    }

    QByteArray archivio;
    int caricate = 0;  // grid clicks that loaded a listed locality
    datinascita* f = nullptr;
    QPointer<QWidget> finestra;
    CommandButton* in_corso = nullptr;
};

TEST_F(RafficaNascita, ClicSuRigheEListeDuranteLaRicercaPerNome)
{
    std::mt19937 gen(1);
    Raffica raffica([&](int) {
        solo_il_suo_file();
        tocca_qualcosa(gen);
    });
    cerca_per_nome();
    raffica.ferma();
    EXPECT_GE(raffica.scatti(), santi);
    EXPECT_EQ(f->Command1().Caption(), "&Ricerca");
    EXPECT_TRUE(f->Command2().Enabled());
    EXPECT_EQ(file_aperti(), QStringList());
    EXPECT_EQ(localita_elencate(f->MSFlexGrid1(), archivio).size(), size_t(santi));
    EXPECT_EQ(nomi_elencati(), santi_fino_a(santi));
    EXPECT_GT(caricate, 20);
}

TEST_F(RafficaNascita, ClicSuRigheEListeDuranteLaRicercaDelleLimitrofe)
{
    std::mt19937 gen(2);
    Raffica raffica([&](int) {
        solo_il_suo_file();
        tocca_qualcosa(gen);
    });
    cerca_limitrofe();
    raffica.ferma();
    EXPECT_GE(raffica.scatti(), santi);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
    EXPECT_TRUE(f->Command1().Enabled());
    EXPECT_EQ(file_aperti(), QStringList());
    // Every Santa Maria lies in the rectangle, which the lists' changes
    // during the scan do not move.
    EXPECT_EQ(nomi_elencati(), santi_fino_a(santi));
    EXPECT_EQ(localita_elencate(f->MSFlexGrid1(), archivio).size(), size_t(santi));
    EXPECT_GT(caricate, 20);
}

TEST_F(RafficaNascita, IlPulsanteDiArrestoPremutoMoltoVolte)
{
    for (const bool per_nome : {true, false}) {
        SCOPED_TRACE(per_nome);
        std::mt19937 gen(3);
        int allo_stop = -1;
        Raffica raffica([&](int n) {
            solo_il_suo_file();
            tocca_qualcosa(gen);
            if (n >= 120) {
                if (allo_stop < 0)
                    allo_stop = righe_piene(f->MSFlexGrid1());
                // Nothing is written after the stop click, and the clicks
                // that follow it start nothing.
                EXPECT_EQ(righe_piene(f->MSFlexGrid1()), allo_stop);
                in_corso->pulsante()->click();
                EXPECT_EQ(in_corso->Caption(), "&Ricerca");
            }
        });
        per_nome ? cerca_per_nome() : cerca_limitrofe();
        raffica.ferma();
        ASSERT_GT(allo_stop, 0);
        EXPECT_LT(allo_stop, santi);
        EXPECT_EQ(nomi_elencati(), santi_fino_a(allo_stop));
        EXPECT_EQ(localita_elencate(f->MSFlexGrid1(), archivio).size(), size_t(allo_stop));
        EXPECT_EQ(stato_datinascita.interrompi0, 0);
        EXPECT_EQ(stato_datinascita.interrompi1, 0);
        EXPECT_EQ(file_aperti(), QStringList());
        EXPECT_TRUE(f->Command1().Enabled() && f->Command2().Enabled());

        // The next click runs a whole search again.
        per_nome ? cerca_per_nome() : cerca_limitrofe();
        EXPECT_EQ(nomi_elencati(), santi_fino_a(santi));
    }
}

TEST_F(RafficaNascita, TornaDuranteLaRicercaEPoiAncoraClic)
{
    for (const bool per_nome : {true, false}) {
        SCOPED_TRACE(per_nome);
        std::mt19937 gen(4);
        int al_ritorno = -1;
        Raffica raffica([&](int n) {
            if (!finestra)
                return;
            solo_il_suo_file();
            if (n == 80) {
                al_ritorno = righe_piene(f->MSFlexGrid1());
                f->Command3().pulsante()->click();
                // Nothing goes away under the running scan.
                EXPECT_EQ(Forms::caricato<Menu>(), nullptr);
            }
            if (n > 80)
                EXPECT_EQ(righe_piene(f->MSFlexGrid1()), al_ritorno);
            // Before and after "&Torna": the window's controls are clicked
            // on, "&Torna" and the stop button again among them.
            tocca_qualcosa(gen);
            if (n > 80 && n % 3 == 0) {
                f->Command3().pulsante()->click();
                in_corso->pulsante()->click();
            }
        });
        per_nome ? cerca_per_nome() : cerca_limitrofe();
        raffica.ferma();
        EXPECT_GT(al_ritorno, 0);
        EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
        ASSERT_NE(Forms::caricato<Menu>(), nullptr);
        EXPECT_EQ(file_aperti(), QStringList());
        EXPECT_EQ(stato_datinascita.interrompi0, 0);
        EXPECT_EQ(stato_datinascita.interrompi1, 0);
        Forms::smaltisci();
        EXPECT_TRUE(finestra.isNull());
        EXPECT_EQ(fine, 0);

        // Back in: the window starts afresh and searches to the end.
        f = &apri_datinascita();
        finestra = f;
        per_nome ? cerca_per_nome() : cerca_limitrofe();
        EXPECT_EQ(nomi_elencati(), santi_fino_a(santi));
    }
}

TEST_F(RafficaNascita, ChiusuraDallaBarraDuranteLaRicerca)
{
    std::mt19937 gen(5);
    Raffica raffica([&](int n) {
        if (!finestra)
            return;
        tocca_qualcosa(gen);
        if (n >= 60 && n % 7 == 0)
            f->close();
    });
    cerca_per_nome();
    raffica.ferma();
    EXPECT_EQ(Forms::caricato<datinascita>(), nullptr);
    EXPECT_EQ(file_aperti(), QStringList());
    EXPECT_EQ(fine, 1);
    Forms::smaltisci();
    EXPECT_TRUE(finestra.isNull());
}

// ---- Airport window ------------------------------------------------------------------------

constexpr int aeroporti = 400;

class RafficaAeroporti : public ProgrammaProva {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        std::vector<archivi::Aeroporto> v;
        // Every airport inside the position search's first rectangle.
        for (int i = 1; i <= aeroporti; ++i)
            v.push_back({QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), "XXXX",
                         QStringLiteral("Campo %1").arg(i), "Citta", "Paese",
                         QStringLiteral("+00%1%2").arg(i % 5).arg(i % 60, 2, 10, QLatin1Char('0')) + "00",
                         QStringLiteral("-00%1%2").arg(i % 4).arg(i % 60, 2, 10, QLatin1Char('0')) + "00",
                         "1 ft", "", ""});
        archivi::scrivi_aeroporti(cartella.filePath("dati"), v);
        a = &apri_aeroporti();
        finestra = a;
    }
    void tocca_qualcosa(std::mt19937& gen)
    {
        MSFlexGrid& g = a->MSFlexGrid1();
        switch (std::uniform_int_distribution<int>(0, 7)(gen)) {
        case 0:
        case 1:
            clic_cella(g, riga_a_caso(gen, g), std::uniform_int_distribution<int>(0, 9)(gen));
            break;
        case 2: {
            // The detail window opens on the row, and is closed again now and then.
            const int r = riga_a_caso(gen, g);
            if (clic_cella(g, r, 2, true)) {
                Ingrandi* d = Forms::caricato<Ingrandi>();
                EXPECT_NE(d, nullptr);
                if (d && d->Text1(0).Text() == g.TextMatrix(r, 0) && !g.TextMatrix(r, 0).isEmpty())
                    ++dettagli;
            }
            break;
        }
        case 3:
            if (Ingrandi* d = Forms::caricato<Ingrandi>())
                d->Command1().pulsante()->click();
            break;
        case 4:
            scegli_a_caso(gen, std::uniform_int_distribution<int>(0, 1)(gen)
                                   ? a->Combo3(std::uniform_int_distribution<int>(0, 3)(gen))
                                   : a->Combo2(std::uniform_int_distribution<int>(0, 3)(gen)));
            break;
        case 5:
            QTest::mouseClick((std::uniform_int_distribution<int>(0, 1)(gen) ? a->Option1(0) : a->Option2(0))
                                  .widget(), Qt::LeftButton);
            break;
        case 6:
            QTest::mouseClick(a->Option1(std::uniform_int_distribution<int>(0, 2)(gen)).widget(),
                              Qt::LeftButton);
            break;
        case 7:
            altro_pulsante()->click();
            QTest::mouseClick(altro_pulsante(), Qt::LeftButton);
            break;
        }
    }
    QPushButton* altro_pulsante() const
    {
        return (in_corso == &a->Command1() ? a->Command2() : a->Command1()).pulsante();
    }
    void solo_il_suo_file()
    {
        const QStringList aperti = file_aperti();
        EXPECT_EQ(aperti, QStringList{"dati/" + file_in_corso});
    }
    // Both searches read the file of longitudes, the option chosen when the
    // window opens; the clicks on the options during the scan change nothing.
    void cerca_per_nome()
    {
        in_corso = &a->Command1();
        file_in_corso = "airlon.dat";
        a->Option1(1).setValue(true);
        a->Command1().pulsante()->click();
    }
    void cerca_per_posizione()
    {
        in_corso = &a->Command2();
        file_in_corso = "airlon.dat";
        a->Option2(1).setValue(true);
        liste_iniziali({&a->Combo3(0), &a->Combo3(1), &a->Combo3(2), &a->Combo3(3)},
                       {&a->Combo2(0), &a->Combo2(1), &a->Combo2(2), &a->Combo2(3)});
        a->Command2().pulsante()->click();
    }
    int elencati() { return int(aeroporti_elencati(a->MSFlexGrid1(), leggi(file_in_corso)).size()); }
    int righe_aeroporti() const { return a->MSFlexGrid1().Rows() - 2; }

    int dettagli = 0;  // double clicks whose row the detail window showed
    Aeroporti* a = nullptr;
    QPointer<QWidget> finestra;
    CommandButton* in_corso = nullptr;
    QString file_in_corso;
};

TEST_F(RafficaAeroporti, ClicDuranteLaRicercaPerNome)
{
    std::mt19937 gen(11);
    Raffica raffica([&](int) {
        solo_il_suo_file();
        tocca_qualcosa(gen);
    });
    cerca_per_nome();
    raffica.ferma();
    EXPECT_GE(raffica.scatti(), aeroporti);
    EXPECT_EQ(a->Command1().Caption(), "&Ricerca");
    EXPECT_TRUE(a->Command2().Enabled());
    EXPECT_EQ(file_aperti(), QStringList());
    EXPECT_EQ(righe_aeroporti(), aeroporti);
    EXPECT_EQ(elencati(), aeroporti);
    EXPECT_GT(dettagli, 10);
}

TEST_F(RafficaAeroporti, ClicDuranteLaRicercaPerPosizione)
{
    std::mt19937 gen(12);
    Raffica raffica([&](int) {
        solo_il_suo_file();
        tocca_qualcosa(gen);
    });
    cerca_per_posizione();
    raffica.ferma();
    EXPECT_GE(raffica.scatti(), aeroporti);
    EXPECT_EQ(a->Command2().Caption(), "&Ricerca");
    EXPECT_TRUE(a->Command1().Enabled());
    EXPECT_EQ(file_aperti(), QStringList());
    EXPECT_EQ(righe_aeroporti(), aeroporti);
    EXPECT_EQ(elencati(), aeroporti);
}

TEST_F(RafficaAeroporti, IlPulsanteDiArrestoPremutoMoltoVolte)
{
    for (const bool per_nome : {true, false}) {
        SCOPED_TRACE(per_nome);
        std::mt19937 gen(13);
        int allo_stop = -1;
        Raffica raffica([&](int n) {
            solo_il_suo_file();
            tocca_qualcosa(gen);
            if (n >= 150) {
                if (allo_stop < 0)
                    allo_stop = righe_aeroporti();
                EXPECT_EQ(righe_aeroporti(), allo_stop);
                in_corso->pulsante()->click();
                EXPECT_EQ(in_corso->Caption(), "&Ricerca");
            }
        });
        per_nome ? cerca_per_nome() : cerca_per_posizione();
        raffica.ferma();
        ASSERT_GT(allo_stop, 0);
        EXPECT_LT(allo_stop, aeroporti);
        EXPECT_EQ(righe_aeroporti(), allo_stop);
        EXPECT_EQ(elencati(), allo_stop);
        EXPECT_EQ(stato_aeroporti.interrompi0, 0);
        EXPECT_EQ(stato_aeroporti.interrompi1, 0);
        EXPECT_EQ(file_aperti(), QStringList());
        EXPECT_TRUE(a->Command1().Enabled() && a->Command2().Enabled());

        if (Ingrandi* d = Forms::caricato<Ingrandi>())
            d->Command1().pulsante()->click();
        per_nome ? cerca_per_nome() : cerca_per_posizione();
        EXPECT_EQ(righe_aeroporti(), aeroporti);
    }
}

TEST_F(RafficaAeroporti, TornaDuranteLaRicercaEPoiAncoraClic)
{
    for (const bool per_nome : {true, false}) {
        SCOPED_TRACE(per_nome);
        std::mt19937 gen(14);
        int al_ritorno = -1;
        Raffica raffica([&](int n) {
            if (!finestra)
                return;
            solo_il_suo_file();
            if (n == 90) {
                al_ritorno = righe_aeroporti();
                a->Command3().pulsante()->click();
                EXPECT_EQ(Forms::caricato<Menu>(), nullptr);
            }
            if (n > 90)
                EXPECT_EQ(righe_aeroporti(), al_ritorno);
            tocca_qualcosa(gen);
            if (n > 90 && n % 3 == 0) {
                a->Command3().pulsante()->click();
                in_corso->pulsante()->click();
            }
        });
        per_nome ? cerca_per_nome() : cerca_per_posizione();
        raffica.ferma();
        EXPECT_GT(al_ritorno, 0);
        EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
        ASSERT_NE(Forms::caricato<Menu>(), nullptr);
        EXPECT_EQ(file_aperti(), QStringList());
        EXPECT_EQ(stato_aeroporti.interrompi0, 0);
        EXPECT_EQ(stato_aeroporti.interrompi1, 0);
        if (Ingrandi* d = Forms::caricato<Ingrandi>())
            d->Command1().pulsante()->click();
        Forms::smaltisci();
        EXPECT_TRUE(finestra.isNull());

        a = &apri_aeroporti();
        finestra = a;
        per_nome ? cerca_per_nome() : cerca_per_posizione();
        EXPECT_EQ(righe_aeroporti(), aeroporti);
    }
}

TEST_F(RafficaAeroporti, ChiusuraDallaBarraDuranteLaRicerca)
{
    std::mt19937 gen(15);
    Raffica raffica([&](int n) {
        if (!finestra)
            return;
        tocca_qualcosa(gen);
        if (n >= 70 && n % 5 == 0)
            a->close();
    });
    cerca_per_nome();
    raffica.ferma();
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    EXPECT_EQ(file_aperti(), QStringList());
    Forms::smaltisci();
    EXPECT_TRUE(finestra.isNull());
}

} // namespace
