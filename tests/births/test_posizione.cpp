// Position lists and the search rectangle: the bounds, the rectangle test,
// the filling of the eight lists and the copy of a grid row's position, for
// both kinds of coordinate cell.
#include "common/posizione.h"
#include "platform/form.h"
#include "platform/servizi.h"

#include <gtest/gtest.h>

namespace {

// ---- finestra_posizione ------------------------------------------------------

struct CasoAsse {
    const char* nome;
    const char *d, *m, *t, *u;
    const char *basso, *alto;
    double v_basso, v_alto;
};

class LimitiAsse : public ::testing::TestWithParam<CasoAsse> {};

TEST_P(LimitiAsse, CentreMinusAndPlusToleranceOnEachAxis)
{
    const CasoAsse& c = GetParam();
    // The same quantities on the longitude and on the latitude lists.
    TestiGradi t;
    t.centro = {c.d, c.m, c.d, c.m};
    t.tolleranza = {c.t, c.u, c.t, c.u};
    const auto f = finestra_posizione(t);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lon_min, c.basso);
    EXPECT_EQ(f->lon_max, c.alto);
    EXPECT_EQ(f->lat_min, c.basso);
    EXPECT_EQ(f->lat_max, c.alto);
    EXPECT_EQ(f->v_lon_min, c.v_basso);
    EXPECT_EQ(f->v_lon_max, c.v_alto);
    EXPECT_EQ(f->v_lat_min, c.v_basso);
    EXPECT_EQ(f->v_lat_max, c.v_alto);
}

INSTANTIATE_TEST_SUITE_P(
    Esempi, LimitiAsse,
    ::testing::Values(
        CasoAsse{"DopoIlCaricamento", "000", "00", "5", "00", "-0050000", "+0050000", -50000, 50000},
        CasoAsse{"CentroNegativo", "-012", "30", "5", "00", "-0173000", "-0073000", -173000, -73000},
        CasoAsse{"MezzoGrado", "000", "30", "0", "00", "+0003000", "+0003000", 3000, 3000},
        CasoAsse{"OltreCentottanta", "178", "00", "5", "00", "+1730000", "+1830000", 1730000, 1830000},
        CasoAsse{"OltreNovanta", "090", "00", "5", "00", "+0850000", "+0950000", 850000, 950000},
        CasoAsse{"TrentaPrimi", "012", "34", "0", "30", "+0120400", "+0130400", 120400, 130400},
        CasoAsse{"TolleranzaConPrimi", "-001", "00", "0", "30", "-0013000", "-0003000", -13000, -3000}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FinestraPosizione, AxesAreComputedEachFromItsOwnLists)
{
    TestiGradi t;
    t.centro = {"012", "34", "045", "07"};
    t.tolleranza = {"0", "30", "1", "00"};
    const auto f = finestra_posizione(t);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lon_min, "+0120400");
    EXPECT_EQ(f->lon_max, "+0130400");
    EXPECT_EQ(f->lat_min, "+0440700");
    EXPECT_EQ(f->lat_max, "+0460700");
}

TEST(FinestraPosizione, AListWithoutSelectionGivesNoRectangle)
{
    for (int i = 0; i < 8; ++i) {
        TestiGradi t;
        t.centro = {"000", "00", "000", "00"};
        t.tolleranza = {"5", "00", "5", "00"};
        (i < 4 ? t.centro[i] : t.tolleranza[i - 4]).clear();
        EXPECT_FALSE(finestra_posizione(t)) << "list " << i;
    }
}

TEST(Rettangolo, BoundsIncludedAndNoWrap)
{
    TestiGradi t;
    t.centro = {"000", "30", "000", "30"};
    t.tolleranza = {"0", "00", "0", "00"};
    const auto mezzo = finestra_posizione(t);
    ASSERT_TRUE(mezzo);
    EXPECT_TRUE(mezzo->contiene(3000, 3000));
    EXPECT_FALSE(mezzo->contiene(3015, 3000));
    EXPECT_FALSE(mezzo->contiene(3000, 3015));

    t.centro = {"178", "00", "000", "00"};
    t.tolleranza = {"5", "00", "5", "00"};
    const auto est = finestra_posizione(t);
    ASSERT_TRUE(est);
    EXPECT_TRUE(est->contiene(1790000, 0));
    EXPECT_FALSE(est->contiene(-1790000, 0));

    t.centro = {"000", "00", "000", "00"};
    const auto origine = finestra_posizione(t);
    ASSERT_TRUE(origine);
    // Longitude on the low bound, latitude on the high bound.
    EXPECT_TRUE(origine->contiene(-50000, 50000));
    EXPECT_FALSE(origine->contiene(-50001, 50000));
    EXPECT_FALSE(origine->contiene(-50000, 50001));
    // Each value is compared with its own axis only.
    t.centro = {"000", "00", "045", "00"};
    const auto nord = finestra_posizione(t);
    ASSERT_TRUE(nord);
    EXPECT_TRUE(nord->contiene(0, 450000));
    EXPECT_FALSE(nord->contiene(450000, 0));
}

// ---- gradi_da_cella ------------------------------------------------------------

struct CasoCella {
    const char* cella;
    FormaCella forma;
    std::optional<GradiPrimi> atteso;
};

class CellaInGradi : public ::testing::TestWithParam<CasoCella> {};

TEST_P(CellaInGradi, DegreesTruncatedMinutesCutSecondsDropped)
{
    EXPECT_EQ(gradi_da_cella(QString::fromLatin1(GetParam().cella), GetParam().forma), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Esempi, CellaInGradi,
    ::testing::Values(CasoCella{"+012.3456", FormaCella::punto, GradiPrimi{"012", "34"}},
                      CasoCella{"-045.0700", FormaCella::punto, GradiPrimi{"-045", "07"}},
                      CasoCella{"-000.3000", FormaCella::punto, GradiPrimi{"000", "30"}},
                      CasoCella{"-180.0000", FormaCella::punto, GradiPrimi{"-180", "00"}},
                      CasoCella{"+095.1000", FormaCella::punto, GradiPrimi{"095", "10"}},
                      CasoCella{"12,3456", FormaCella::virgola, GradiPrimi{"012", "34"}},
                      CasoCella{"-12,3456", FormaCella::virgola, GradiPrimi{"-012", "34"}},
                      CasoCella{",3000", FormaCella::virgola, GradiPrimi{"000", "30"}},
                      CasoCella{"-,3000", FormaCella::virgola, GradiPrimi{"000", "30"}},
                      CasoCella{"179,5959", FormaCella::virgola, GradiPrimi{"179", "59"}},
                      CasoCella{"n/a", FormaCella::virgola, std::nullopt},
                      CasoCella{"", FormaCella::virgola, std::nullopt},
                      CasoCella{"", FormaCella::punto, std::nullopt},
                      CasoCella{"LONGITUDINE", FormaCella::punto, std::nullopt},
                      // A point is no separator in the airport grid's cells.
                      CasoCella{"12.3456", FormaCella::virgola, std::nullopt}));

// ---- On real lists -------------------------------------------------------------

// A window with the airport window's lists and grid: centre Combo3, tolerance
// Combo2, ten columns with the coordinates in 5 and 6.
const DescrizioneForm modulo_prova = {.nome = "ProvaPosizione", .caption = "Prova",
                                      .width = 8000, .height = 4000};
const DescrizioneControllo tabella_prova[] = {
    {.tipo = Tipo::ComboBox, .nome = "Combo3", .indice = 0, .left = 100, .top = 100, .width = 800},
    {.tipo = Tipo::ComboBox, .nome = "Combo3", .indice = 1, .left = 1000, .top = 100, .width = 600},
    {.tipo = Tipo::ComboBox, .nome = "Combo3", .indice = 2, .left = 1700, .top = 100, .width = 800},
    {.tipo = Tipo::ComboBox, .nome = "Combo3", .indice = 3, .left = 2600, .top = 100, .width = 600},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 0, .left = 100, .top = 600, .width = 500},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 1, .left = 1000, .top = 600, .width = 600},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 2, .left = 1700, .top = 600, .width = 500},
    {.tipo = Tipo::ComboBox, .nome = "Combo2", .indice = 3, .left = 2600, .top = 600, .width = 600},
    {.tipo = Tipo::MSFlexGrid, .nome = "MSFlexGrid1", .left = 100, .top = 1200, .width = 7000,
     .height = 2000, .righe = 2, .colonne = 10},
};

class ProvaPosizione : public Form {
public:
    ProvaPosizione() : Form(modulo_prova, tabella_prova) {}
    ListeGradi liste() const
    {
        ListeGradi l;
        for (int i = 0; i < 4; ++i) {
            l.centro[i] = &ctl<ComboBox>(u"Combo3", i);
            l.tolleranza[i] = &ctl<ComboBox>(u"Combo2", i);
        }
        return l;
    }
    MSFlexGrid& griglia() const { return ctl<MSFlexGrid>(u"MSFlexGrid1"); }
};

class ListeReali : public ::testing::Test {
protected:
    void SetUp() override
    {
        Programma::imposta_fine([] {});
        f = Forms::istanza<ProvaPosizione>();
        ASSERT_TRUE(f);
        l = f->liste();
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
    QStringList voci(ComboBox* c) const
    {
        QStringList v;
        for (int i = 0; i < c->ListCount(); ++i)
            v << c->List(i);
        return v;
    }
    ProvaPosizione* f = nullptr;
    ListeGradi l;
};

TEST_F(ListeReali, CaricaGradiFillsTheEntriesInOrderAndSelectsTheStart)
{
    CARICA_GRADI(l);
    const QStringList lon = voci(l.centro[0]);
    ASSERT_EQ(lon.size(), 361);
    EXPECT_EQ(lon.front(), "180");
    EXPECT_EQ(lon[81], "099");
    EXPECT_EQ(lon[180], "000");
    EXPECT_EQ(lon[181], "-001");
    EXPECT_EQ(lon.back(), "-180");
    EXPECT_EQ(lon.count("000"), 1);
    const QStringList lat = voci(l.centro[2]);
    ASSERT_EQ(lat.size(), 181);
    EXPECT_EQ(lat.front(), "090");
    EXPECT_EQ(lat.back(), "-090");
    for (ComboBox* m : {l.centro[1], l.centro[3], l.tolleranza[1], l.tolleranza[3]}) {
        const QStringList v = voci(m);
        ASSERT_EQ(v.size(), 60);
        EXPECT_EQ(v.front(), "00");
        EXPECT_EQ(v[9], "09");
        EXPECT_EQ(v.back(), "59");
    }
    for (ComboBox* t : {l.tolleranza[0], l.tolleranza[2]})
        EXPECT_EQ(voci(t), (QStringList{"0", "1", "2", "3", "4", "5"}));

    EXPECT_EQ(l.centro[0]->Text(), "000");
    EXPECT_EQ(l.centro[1]->Text(), "00");
    EXPECT_EQ(l.centro[2]->Text(), "000");
    EXPECT_EQ(l.centro[3]->Text(), "00");
    EXPECT_EQ(l.tolleranza[0]->Text(), "5");
    EXPECT_EQ(l.tolleranza[1]->Text(), "00");
    EXPECT_EQ(l.tolleranza[2]->Text(), "5");
    EXPECT_EQ(l.tolleranza[3]->Text(), "00");
    const auto fin = finestra_posizione(testi_gradi(l));
    ASSERT_TRUE(fin);
    EXPECT_EQ(fin->lon_min, "-0050000");
    EXPECT_EQ(fin->lat_max, "+0050000");
}

TEST_F(ListeReali, CopyFromTheAirportGridSelectsTheCentreAndEndsOnTheLatitudeColumn)
{
    CARICA_GRADI(l);
    MSFlexGrid& g = f->griglia();
    struct Riga {
        const char *lon, *lat;
        const char *g0, *m1, *g2, *m3;
    };
    const Riga righe[] = {{"12,3456", "-12,3456", "012", "34", "-012", "34"},
                          {",3000", "-,3000", "000", "30", "000", "30"},
                          {"-180,0000", "90,0000", "-180", "00", "090", "00"}};
    for (const Riga& r : righe) {
        g.setTextMatrix(1, 5, r.lon);
        g.setTextMatrix(1, 6, r.lat);
        g.setRow(1);
        g.setCol(0);
        copia_posizione(g, 5, 6, FormaCella::virgola, l);
        EXPECT_EQ(l.centro[0]->Text(), r.g0) << r.lon;
        EXPECT_EQ(l.centro[1]->Text(), r.m1) << r.lon;
        EXPECT_EQ(l.centro[2]->Text(), r.g2) << r.lat;
        EXPECT_EQ(l.centro[3]->Text(), r.m3) << r.lat;
        EXPECT_EQ(g.Col(), 6);
    }
    // The tolerance lists are never touched.
    EXPECT_EQ(l.tolleranza[0]->Text(), "5");
    EXPECT_EQ(l.tolleranza[3]->Text(), "00");
}

TEST_F(ListeReali, CellsThatAreNoNumberLeaveTheirAxisAsItIs)
{
    CARICA_GRADI(l);
    MSFlexGrid& g = f->griglia();
    g.setTextMatrix(1, 5, "12,3456");
    g.setTextMatrix(1, 6, "45,0700");
    g.setRow(1);
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    // "n/a" in both cells, then an empty row, then the header row.
    g.setTextMatrix(1, 5, "n/a");
    g.setTextMatrix(1, 6, "n/a");
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    g.setRows(3);
    g.setRow(2);
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    g.setTextMatrix(0, 5, "Longitudine");
    g.setRow(0);
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    EXPECT_EQ(l.centro[0]->Text(), "012");
    EXPECT_EQ(l.centro[1]->Text(), "34");
    EXPECT_EQ(l.centro[2]->Text(), "045");
    EXPECT_EQ(l.centro[3]->Text(), "07");
    EXPECT_EQ(g.Col(), 6);
    // One axis a number, the other not: only the first is copied.
    g.setTextMatrix(1, 5, "-20,1500");
    g.setTextMatrix(1, 6, "n/a");
    g.setRow(1);
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    EXPECT_EQ(l.centro[0]->Text(), "-020");
    EXPECT_EQ(l.centro[1]->Text(), "15");
    EXPECT_EQ(l.centro[2]->Text(), "045");
}

TEST_F(ListeReali, AnAngleOutsideTheListLeavesItWithoutSelection)
{
    CARICA_GRADI(l);
    MSFlexGrid& g = f->griglia();
    g.setTextMatrix(1, 5, "10,0000");
    g.setTextMatrix(1, 6, "95,1000");
    g.setRow(1);
    copia_posizione(g, 5, 6, FormaCella::virgola, l);
    EXPECT_EQ(l.centro[2]->ListIndex(), -1);
    EXPECT_EQ(l.centro[3]->Text(), "10");
    EXPECT_FALSE(finestra_posizione(testi_gradi(l)));
}

} // namespace
