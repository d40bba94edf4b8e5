#include "common/finestre.h"

#include "common/codifica.h"
#include "common/formato.h"
#include "platform/form.h"
#include "platform/schermo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {
// A control's fitted properties as they were before the first fitting.
struct Progetto {
    Controllo* c;
    std::array<std::optional<double>, 9> valori;  // in the order of `proprieta`
};
constexpr std::array<QStringView, 9> proprieta = {u"Width", u"Height", u"FontSize", u"Left", u"Top",
                                                  u"X1",    u"X2",     u"Y1",       u"Y2"};

// The fitting proper, from the window's outer design size w0 x h0 and the
// controls' design values.
void adatta(Form& finestra, double w0, double h0, const std::vector<Progetto>& progetto)
{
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
    const std::array<double, 9> rapporti = {rx, ry, rf, rx, ry, rx, rx, ry, ry};

    // Each step stands alone: a property the control lacks, or a value it
    // refuses, skips that step only.
    for (const Progetto& p : progetto) {
        const QString& nome = p.c->Name();
        for (std::size_t i = 0; i < proprieta.size(); ++i) {
            if (!p.valori[i])
                continue;
            if (proprieta[i] == u"Height" && nome.contains(QLatin1String("Combo")))
                continue;
            if (proprieta[i] == u"FontSize") {
                if (nome.contains(QLatin1String("TreeView")) || nome.contains(QLatin1String("Image")) ||
                    nome.contains(QLatin1String("Picture")))
                    continue;
                p.c->imposta(proprieta[i], std::trunc(rf * *p.valori[i]));
            } else {
                p.c->imposta(proprieta[i], rapporti[i] * *p.valori[i]);
            }
        }
    }
}
}  // namespace

void adatta_schermo(Form& finestra)
{
    const double w0 = finestra.Width();
    const double h0 = finestra.Height();
    const QMargins stimata = finestra.cornice();
    std::vector<Progetto> progetto;
    for (Controllo* c : finestra.Controls()) {
        Progetto p{c, {}};
        for (std::size_t i = 0; i < proprieta.size(); ++i)
            p.valori[i] = c->leggi(proprieta[i]);
        progetto.push_back(p);
    }
    adatta(finestra, w0, h0, progetto);
    // Until the window is shown its frame is an estimate: the window's
    // design size under the frame the window system reports is another, and
    // the window is fitted again from it as the first time.
    finestra.imposta_riadattamento([&finestra, w0, h0, stimata, progetto = std::move(progetto)] {
        const QMargins m = finestra.cornice();
        adatta(finestra, w0 + Schermo::twips(m.left() + m.right() - stimata.left() - stimata.right()),
               h0 + Schermo::twips(m.top() + m.bottom() - stimata.top() - stimata.bottom()), progetto);
    });
}

void centra_form(Form& finestra)
{
    auto centra = [&finestra] {
        finestra.setLeft(Schermo::larghezza() / 2 - finestra.Width() / 2);
        finestra.setTop(Schermo::altezza() / 2 - finestra.Height() / 2);
    };
    centra();
    // The size counts the frame: centred again once the real one is known.
    finestra.imposta_riadattamento(centra);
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
