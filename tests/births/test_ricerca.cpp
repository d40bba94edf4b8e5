// The interruptible scan and the result grid on a small window of their own:
// caption and flag protocol, the records read, the stop taken inside the
// event processing, the overlap guard and the two ways of writing hits.
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/record.h"
#include "common/ricerca.h"
#include "localita_prova.h"
#include "platform/form.h"
#include "platform/servizi.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const DescrizioneForm modulo_prova = {.nome = "ProvaRicerca", .caption = "Prova",
                                      .width = 8000, .height = 5000};
const DescrizioneControllo tabella_prova[] = {
    {.tipo = Tipo::MSFlexGrid, .nome = "MSFlexGrid1", .left = 100, .top = 100, .width = 7000,
     .height = 2000, .righe = 2, .colonne = 5},
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 100, .top = 2200, .width = 7000,
     .height = 255},
    {.tipo = Tipo::CommandButton, .nome = "Command1", .left = 100, .top = 2600, .width = 1200,
     .height = 375, .testo = "&Ricerca"},
    {.tipo = Tipo::CommandButton, .nome = "Command2", .left = 1500, .top = 2600, .width = 1200,
     .height = 375, .testo = "&Ricerca"},
};

class ProvaRicerca : public Form {
public:
    ProvaRicerca() : Form(modulo_prova, tabella_prova)
    {
        guardia.aggiungi(b1());
        guardia.aggiungi(b2());
    }
    CommandButton& b1() const { return ctl<CommandButton>(u"Command1"); }
    CommandButton& b2() const { return ctl<CommandButton>(u"Command2"); }
    PictureBox& barra() const { return ctl<PictureBox>(u"Picture1"); }
    MSFlexGrid& griglia() const { return ctl<MSFlexGrid>(u"MSFlexGrid1"); }
    GuardiaRicerche guardia;
};

QString nome_nel_buffer(const QByteArray& r)
{
    return decodifica_campo(localita_record::fullname.di(r));
}

class Scansione : public ::testing::Test {
protected:
    void SetUp() override
    {
        Programma::imposta_fine([] {});
        std::vector<archivi::Localita> righe;
        for (int i = 1; i <= 12; ++i)
            righe.push_back({.nazione = "IT", .fullname = QStringLiteral("R%1").arg(i)});
        archivi::scrivi_localita(dati.percorso("prova.dat"), righe);
        f = Forms::mostra<ProvaRicerca>();
        ASSERT_TRUE(f);
        // Both buttons start their own search over the same file.
        r1 = ricerca(f->b1(), flag1, true);
        r2 = ricerca(f->b2(), flag2, false);
        f->b1().onClick = [this](int) { ricerca_interrompibile(r1); };
        f->b2().onClick = [this](int) { ricerca_interrompibile(r2); };
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
    Ricerca ricerca(CommandButton& b, int& flag, bool allo_stop)
    {
        Ricerca r;
        r.pulsante = &b;
        r.interrompi = &flag;
        r.barra = &f->barra();
        r.guardia = &f->guardia;
        r.didascalia_allo_stop = allo_stop;
        r.prepara = [this]() -> std::optional<Intervallo> {
            ++preparazioni;
            letti.clear();
            return intervallo;
        };
        r.file = "prova.dat";
        r.lunghezza_record = 128;
        r.buffer = &buffer_localita;
        r.avanzamento = Avanzamento::dall_inizio;
        r.esamina = [this](qint64 i, const QByteArray& rec) {
            letti.push_back(i);
            nomi.push_back(nome_nel_buffer(rec));
            didascalie.push_back(f->b1().Caption());
            altro_abilitato.push_back(f->b2().Enabled());
            aperto = aperto || file_aperto(dati.percorso("prova.dat"));
        };
        return r;
    }
    // Runs `azione` from inside the scan's event processing once `k` records
    // have been read, then keeps quiet.
    void dopo_record(int k, std::function<void()> azione)
    {
        auto* t = new QTimer(f);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, t, [this, k, t, azione] {
            if (int(letti.size()) >= k) {
                t->stop();
                azione();
            }
        });
        t->start();
    }

    CartellaDati dati;
    ProvaRicerca* f = nullptr;
    int flag1 = 0, flag2 = 0;
    Ricerca r1, r2;
    std::optional<Intervallo> intervallo = Intervallo{1, 12};
    int preparazioni = 0;
    std::vector<qint64> letti;
    std::vector<QString> nomi;
    std::vector<QString> didascalie;
    std::vector<bool> altro_abilitato;
    bool aperto = false;
};

TEST_F(Scansione, ReadsTheRangeInOrderWithInterrompiShownAndTheOtherButtonDisabled)
{
    intervallo = Intervallo{3, 7};
    f->b1().pulsante()->click();
    EXPECT_EQ(letti, (std::vector<qint64>{3, 4, 5, 6, 7}));
    EXPECT_EQ(nomi, (std::vector<QString>{"R3", "R4", "R5", "R6", "R7"}));
    for (const QString& d : didascalie)
        EXPECT_EQ(d, "Interrompi");
    for (bool a : altro_abilitato)
        EXPECT_FALSE(a);
    EXPECT_TRUE(aperto);
    EXPECT_EQ(f->b1().Caption(), "&Ricerca");
    EXPECT_TRUE(f->b2().Enabled());
    EXPECT_FALSE(file_aperto(dati.percorso("prova.dat")));
    EXPECT_EQ(flag1, 0);
}

TEST_F(Scansione, NoRangeOpensNothingAndReadsNothing)
{
    intervallo = std::nullopt;
    f->b1().pulsante()->click();
    EXPECT_EQ(preparazioni, 1);
    EXPECT_TRUE(letti.empty());
    EXPECT_EQ(f->b1().Caption(), "&Ricerca");
    intervallo = Intervallo{};
    f->b1().pulsante()->click();
    EXPECT_TRUE(letti.empty());
}

TEST_F(Scansione, NothingBeyondTheLastRecordIsRead)
{
    intervallo = Intervallo{10, 500};
    f->b1().pulsante()->click();
    EXPECT_EQ(letti, (std::vector<qint64>{10, 11, 12}));
    intervallo = Intervallo{13, 20};
    f->b1().pulsante()->click();
    EXPECT_TRUE(letti.empty());
    intervallo = Intervallo::tutto();
    f->b1().pulsante()->click();
    EXPECT_EQ(letti.size(), 12u);
}

TEST_F(Scansione, MissingFileReadsAsEmpty)
{
    r1.file = "manca.dat";
    f->b1().pulsante()->click();
    EXPECT_TRUE(letti.empty());
    EXPECT_EQ(f->b1().Caption(), "&Ricerca");
}

TEST_F(Scansione, StopClickEndsAfterTheRecordInProgressAndTheNextClickRunsToTheEnd)
{
    bool durante = false;
    dopo_record(4, [&] {
        f->b1().pulsante()->click();
        // The caption turns at once; the flag waits for the scan's check.
        durante = f->b1().Caption() == "&Ricerca" && flag1 == 1;
    });
    f->b1().pulsante()->click();
    EXPECT_TRUE(durante);
    EXPECT_EQ(letti, (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(flag1, 0);
    EXPECT_EQ(f->b1().Caption(), "&Ricerca");
    EXPECT_FALSE(file_aperto(dati.percorso("prova.dat")));
    EXPECT_TRUE(f->b2().Enabled());

    f->b1().pulsante()->click();
    EXPECT_EQ(letti.size(), 12u);
    EXPECT_EQ(preparazioni, 2);
}

TEST_F(Scansione, StopOfASearchThatLeavesItsCaptionAloneLooksTheSame)
{
    dopo_record(2, [&] { f->b2().pulsante()->click(); });
    f->b2().pulsante()->click();
    EXPECT_EQ(letti.size(), 2u);
    EXPECT_EQ(flag2, 0);
    EXPECT_EQ(f->b2().Caption(), "&Ricerca");
}

TEST_F(Scansione, ClickOnTheStoppingButtonIsIgnoredUntilTheScanHasReturned)
{
    dopo_record(3, [&] {
        f->b1().pulsante()->click();  // stop
        f->b1().pulsante()->click();  // the button reads "&Ricerca" again: ignored
        f->b1().lancia_click();
    });
    f->b1().pulsante()->click();
    EXPECT_EQ(preparazioni, 1);
    EXPECT_EQ(letti.size(), 3u);
    EXPECT_EQ(flag1, 0);
    EXPECT_EQ(f->b1().Caption(), "&Ricerca");
}

TEST_F(Scansione, TheOtherSearchCannotStartInsideThePause)
{
    dopo_record(2, [&] {
        EXPECT_FALSE(f->b2().Enabled());
        f->b2().pulsante()->click();
        f->b2().lancia_click();
    });
    f->b1().pulsante()->click();
    EXPECT_EQ(preparazioni, 1);
    EXPECT_EQ(letti.size(), 12u);
    EXPECT_EQ(f->b2().Caption(), "&Ricerca");
    EXPECT_TRUE(f->b2().Enabled());
}

TEST_F(Scansione, LeavingDuringAScanStopsItAndWaitsForItToReturn)
{
    int azioni = 0;
    bool in_corso_all_azione = true;
    size_t letti_all_azione = 0;
    dopo_record(5, [&] {
        const bool subito = f->guardia.quando_libera([&] {
            ++azioni;
            in_corso_all_azione = f->guardia.in_corso();
            letti_all_azione = letti.size();
        });
        EXPECT_FALSE(subito);
        EXPECT_EQ(azioni, 0);
        // A second request does not replace the first.
        f->guardia.quando_libera([&] { azioni += 100; });
    });
    f->b1().pulsante()->click();
    EXPECT_EQ(azioni, 1);
    EXPECT_FALSE(in_corso_all_azione);
    EXPECT_EQ(letti_all_azione, 5u);
    EXPECT_EQ(flag1, 0);
    EXPECT_FALSE(file_aperto(dati.percorso("prova.dat")));
    // With no scan the action runs at once.
    EXPECT_TRUE(f->guardia.quando_libera([&] { azioni += 10; }));
    EXPECT_EQ(azioni, 11);
}

TEST_F(Scansione, EndingTheProgramEndsTheScan)
{
    dopo_record(3, [] { Forms::Esci(); });
    f->b1().pulsante()->click();
    EXPECT_EQ(letti.size(), 3u);
    EXPECT_FALSE(file_aperto(dati.percorso("prova.dat")));
}

TEST_F(Scansione, RangeOfOneRecordLeavesTheStripAsItWas)
{
    intervallo = Intervallo{1, 5};
    f->b1().pulsante()->click();
    const QImage prima = f->barra().immagine();
    const long long disegni = f->barra().rasterizzazioni();
    intervallo = Intervallo{8, 8};
    f->b1().pulsante()->click();
    EXPECT_EQ(letti, (std::vector<qint64>{8}));
    EXPECT_EQ(f->barra().immagine(), prima);
    EXPECT_EQ(f->barra().rasterizzazioni(), disegni);
}

TEST(ValoreAvanzamento, LocalityRangeAndAirportFile)
{
    std::vector<double> v;
    for (qint64 i = 101; i <= 105; ++i)
        v.push_back(*valore_avanzamento(Avanzamento::dall_inizio, i, 101, 105));
    EXPECT_EQ(v, (std::vector<double>{0, 25, 50, 75, 100}));
    v.clear();
    for (qint64 i = 1; i <= 4; ++i)
        v.push_back(*valore_avanzamento(Avanzamento::sul_totale, i, 1, 4));
    EXPECT_EQ(v, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_FALSE(valore_avanzamento(Avanzamento::dall_inizio, 7, 7, 7));
    EXPECT_EQ(*valore_avanzamento(Avanzamento::dall_inizio, 1200, 1200, 1290), 0);
    EXPECT_EQ(*valore_avanzamento(Avanzamento::dall_inizio, 1290, 1200, 1290), 100);
    EXPECT_DOUBLE_EQ(*valore_avanzamento(Avanzamento::dall_inizio, 1201, 1200, 1290), 100.0 / 90);
}

// ---- griglia_risultati -----------------------------------------------------------

class Griglia : public ::testing::Test {
protected:
    void SetUp() override
    {
        Programma::imposta_fine([] {});
        f = Forms::istanza<ProvaRicerca>();
        ASSERT_TRUE(f);
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
    ProvaRicerca* f = nullptr;
};

TEST_F(Griglia, RunningCounterLeavesTwoEmptyRowsAndTheLastHitCurrent)
{
    MSFlexGrid& g = f->griglia();
    g.setRows(3);  // header and two empty rows, as the birth-data reset leaves it
    g.setRow(0);
    GrigliaRisultati h(g, RigaRisultato::contatore);
    for (int k = 1; k <= 3; ++k)
        h.scrivi({{0, QString::number(100 + k)}, {2, "ADM"}, {1, QStringLiteral("Nome %1").arg(k)}});
    EXPECT_EQ(h.trovati(), 3);
    EXPECT_EQ(g.Rows(), 6);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(g.TextMatrix(k, 0), QString::number(100 + k));
        EXPECT_EQ(g.TextMatrix(k, 1), QStringLiteral("Nome %1").arg(k));
        EXPECT_EQ(g.TextMatrix(k, 2), "ADM");
    }
    for (int r = 4; r <= 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), "");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);  // the last cell written
}

TEST_F(Griglia, LastRowLeavesOneEmptyRowAndTheLastHitCurrent)
{
    MSFlexGrid& g = f->griglia();
    g.setRows(2);  // header and one empty row, as the airport reset leaves it
    g.setRow(1);
    GrigliaRisultati h(g, RigaRisultato::ultima);
    for (int k = 1; k <= 3; ++k)
        h.scrivi({{0, QString::number(k)}, {4, "X"}});
    EXPECT_EQ(g.Rows(), 5);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(g.TextMatrix(k, 0), QString::number(k));
    EXPECT_EQ(g.TextMatrix(4, 0), "");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 4);
}

} // namespace
