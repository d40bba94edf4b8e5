#include "common/finestre.h"

#include "common/codifica.h"
#include "common/formato.h"
#include "platform/form.h"
#include "platform/schermo.h"

#include <algorithm>
#include <cmath>

void adatta_schermo(Form& finestra)
{
    const double w0 = finestra.Width();
    const double h0 = finestra.Height();
    finestra.setTop(0);
    finestra.setLeft(0);
    finestra.setWidth(Schermo::larghezza());
    finestra.setHeight(Schermo::altezza() - 400);
    const double rx = finestra.Width() / w0;
    const double ry = finestra.Height() / h0;
    // Fonts follow the horizontal ratio, but never beyond the one a 4:3
    // screen of the same height gives: on a wider screen the controls grow
    // wider than there while their heights are the same, so every text keeps
    // the room it has on a 4:3 screen, where the design's texts fit. A screen
    // of 4:3 or narrower keeps the plain horizontal ratio.
    const double rf = std::min(rx, Schermo::altezza() * 4.0 / 3.0 / w0);

    // Each step stands alone: a property the control lacks, or a value it
    // refuses, skips that step only.
    auto scala = [](Controllo& c, QStringView proprieta, double rapporto) {
        if (const auto v = c.leggi(proprieta))
            c.imposta(proprieta, rapporto * *v);
    };
    for (Controllo* c : finestra.Controls()) {
        const QString& nome = c->Name();
        scala(*c, u"Width", rx);
        if (!nome.contains(QLatin1String("Combo")))
            scala(*c, u"Height", ry);
        if (!nome.contains(QLatin1String("TreeView")) && !nome.contains(QLatin1String("Image")) &&
            !nome.contains(QLatin1String("Picture"))) {
            if (const auto fs = c->leggi(u"FontSize"))
                c->imposta(u"FontSize", std::trunc(rf * *fs));
        }
        scala(*c, u"Left", rx);
        scala(*c, u"Top", ry);
        scala(*c, u"X1", rx);
        scala(*c, u"X2", rx);
        scala(*c, u"Y1", ry);
        scala(*c, u"Y2", ry);
    }
}

void centra_form(Form& finestra)
{
    finestra.setLeft(Schermo::larghezza() / 2 - finestra.Width() / 2);
    finestra.setTop(Schermo::altezza() / 2 - finestra.Height() / 2);
}

void dai_fuoco(Controllo& c)
{
    if (!c.Visible() || !c.Enabled())
        return;
    c.SetFocus();
    if (c.Name().contains(QLatin1String("Text"))) {
        if (auto* t = dynamic_cast<TextBox*>(&c)) {
            t->setSelStart(0);
            t->setSelLength(static_cast<int>(t->Text().size()));
        }
    }
}

void mostra_avanzamento(PictureBox& b, double percentuale)
{
    if (!b.AutoRedraw())
        b.setAutoRedraw(true);
    b.Cls();
    b.setScaleWidth(100);
    b.setDrawMode(PictureBox::NotXorPen);
    const QString t = formato(percentuale, "###") + QLatin1Char('%');
    b.setCurrentX(50 - b.TextWidth(t) / 2);
    b.setCurrentY((b.ScaleHeight() - b.TextHeight(t)) / 2);
    b.Print(t);
    b.LineBF(0, 0, percentuale, b.ScaleHeight(), Qt::black);
    b.Refresh();
}

void seleziona_voce(ComboBox& l, const QString& x)
{
    const QString cercata = codifica::piega(codifica::senza_spazi(x));
    const int n = l.ListCount();
    for (int i = 0; i < n; ++i) {
        if (codifica::piega(codifica::senza_spazi(l.List(i))) == cercata) {
            l.setListIndex(i);
            return;
        }
    }
    l.setListIndex(-1);
}
