#include "common/posizione.h"

#include "common/finestre.h"
#include "common/formato.h"
#include "common/sessagesimale.h"
#include "platform/controlli.h"
#include "platform/flexgrid.h"

#include <cmath>

namespace {
// Centre (D degrees, M minutes) and tolerance (T, U): the two bounds of one
// axis. The minutes go in as they stand: calcolo_sessagesimale gives them the
// sign of their degrees.
bool limiti_asse(const QString& d, const QString& m, const QString& t, const QString& u,
                 QString& basso, double& v_basso, QString& alto, double& v_alto)
{
    const auto D = numero_virgola(d);
    const auto M = numero_virgola(m);
    const auto T = numero_virgola(t);
    const auto U = numero_virgola(u);
    if (!D || !M || !T || !U)
        return false;
    const auto b = calcolo_sessagesimale(*D, *M, 0, 0, *T, *U, 0, 0, QStringLiteral("-"));
    const auto a = calcolo_sessagesimale(*D, *M, 0, 0, *T, *U, 0, 0, QStringLiteral("+"));
    if (!b || !a)
        return false;
    const auto vb = numero_virgola(*b);
    const auto va = numero_virgola(*a);
    if (!vb || !va)
        return false;
    basso = *b;
    v_basso = *vb;
    alto = *a;
    v_alto = *va;
    return true;
}

// The leading digits of a text as a number (0 when there are none).
int cifre_iniziali(QStringView s)
{
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}
} // namespace

std::optional<FinestraPosizione> finestra_posizione(const TestiGradi& t)
{
    FinestraPosizione f;
    if (!limiti_asse(t.centro[0], t.centro[1], t.tolleranza[0], t.tolleranza[1], f.lon_min,
                     f.v_lon_min, f.lon_max, f.v_lon_max))
        return std::nullopt;
    if (!limiti_asse(t.centro[2], t.centro[3], t.tolleranza[2], t.tolleranza[3], f.lat_min,
                     f.v_lat_min, f.lat_max, f.v_lat_max))
        return std::nullopt;
    return f;
}

std::optional<GradiPrimi> gradi_da_cella(const QString& cella, FormaCella forma)
{
    QString t2 = cella;
    if (forma == FormaCella::punto)
        t2.replace(u'.', u',');
    const std::optional<double> x = numero_virgola(t2);
    if (!x)
        return std::nullopt;
    GradiPrimi r;
    r.gradi = formato(std::trunc(*x), "000");
    const qsizetype virgola = t2.indexOf(u',');
    // A number without a separator has no minutes.
    const int primi = virgola < 0 ? 0 : cifre_iniziali(QStringView(t2).mid(virgola + 1, 2));
    r.primi = formato(primi, "00");
    return r;
}

void CARICA_GRADI(const ListeGradi& l)
{
    for (int n = 180; n >= -180; --n) {
        const QString voce = formato(n, "000");
        l.centro[0]->AddItem(voce);
        if (n >= -90 && n <= 90)
            l.centro[2]->AddItem(voce);
    }
    for (int n = 0; n <= 59; ++n) {
        const QString voce = formato(n, "00");
        l.centro[1]->AddItem(voce);
        l.centro[3]->AddItem(voce);
        l.tolleranza[1]->AddItem(voce);
        l.tolleranza[3]->AddItem(voce);
        if (n <= 5) {
            l.tolleranza[0]->AddItem(formato(n, "0"));
            l.tolleranza[2]->AddItem(formato(n, "0"));
        }
    }
    seleziona_voce(*l.tolleranza[0], QStringLiteral("5"));
    seleziona_voce(*l.tolleranza[2], QStringLiteral("5"));
    seleziona_voce(*l.tolleranza[1], QStringLiteral("00"));
    seleziona_voce(*l.tolleranza[3], QStringLiteral("00"));
    seleziona_voce(*l.centro[0], QStringLiteral("000"));
    seleziona_voce(*l.centro[1], QStringLiteral("00"));
    seleziona_voce(*l.centro[2], QStringLiteral("000"));
    seleziona_voce(*l.centro[3], QStringLiteral("00"));
}

TestiGradi testi_gradi(const ListeGradi& l)
{
    TestiGradi t;
    for (int i = 0; i < 4; ++i) {
        t.centro[i] = l.centro[i]->Text();
        t.tolleranza[i] = l.tolleranza[i]->Text();
    }
    return t;
}

void copia_posizione(MSFlexGrid& griglia, int colonna_longitudine, int colonna_latitudine,
                     FormaCella forma, const ListeGradi& l)
{
    const int colonne[2] = {colonna_longitudine, colonna_latitudine};
    for (int asse = 0; asse < 2; ++asse) {
        griglia.setCol(colonne[asse]);
        const std::optional<GradiPrimi> g = gradi_da_cella(griglia.Text(), forma);
        if (!g)
            continue;
        seleziona_voce(*l.centro[2 * asse], g->gradi);
        seleziona_voce(*l.centro[2 * asse + 1], g->primi);
    }
}
