// The three fitted windows on the screens users have: 4:3, 16:10, 16:9 and
// 21:9. Every caption must fit the box its control gives it, measured with
// the control's own font, and no text may lie under another control or past
// its frame's edge; a 4:3 screen keeps the plain ratios of the fitting.
#include "ambiente.h"

#include "airports/aeroporti.h"
#include "births/datinascita.h"
#include "platform/form.h"
#include "platform/schermo.h"
#include "shell/menu.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct Schermata {
    int larghezza, altezza;  // pixels at 96 dpi
    const char* forma;
    bool quattro_terzi() const { return larghezza * 3 == altezza * 4; }
};

const Schermata schermate[] = {
    {1024, 768, "4:3"},   {1600, 1200, "4:3"},  {2048, 1536, "4:3"},  {1280, 800, "16:10"},
    {1920, 1200, "16:10"}, {2560, 1600, "16:10"}, {1366, 768, "16:9"},  {1920, 1080, "16:9"},
    {3840, 2160, "16:9"},  {2560, 1080, "21:9"},  {3440, 1440, "21:9"},
};

void PrintTo(const Schermata& s, std::ostream* os)
{
    *os << s.larghezza << " x " << s.altezza << " (" << s.forma << ")";
}

std::string nome_di(const Controllo& c)
{
    return c.Name().toStdString() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

QString senza_tasto(QString t)
{
    // The access-key mark takes no room.
    return t.remove(QLatin1Char('&'));
}

// The rectangle, in its parent's coordinates, where the control's text is
// drawn; an empty one for a control that shows no text of its own.
QRect area_testo(const Controllo& c)
{
    QWidget* w = c.widget();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return w->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).translated(w->pos());
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(r);
        o.text = r->text();
        return w->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, r).translated(w->pos());
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect r = w->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        return r.marginsRemoved(e->textMargins()).translated(w->pos());
    }
    if (qobject_cast<QLabel*>(w) && c.tipo() == Tipo::Label)
        return w->contentsRect().translated(w->pos());
    return {};
}

QString testo_di(const Controllo& c)
{
    QWidget* w = c.widget();
    if (auto* b = qobject_cast<QPushButton*>(w))
        return senza_tasto(b->text());
    if (auto* r = qobject_cast<QRadioButton*>(w))
        return senza_tasto(r->text());
    if (auto* l = qobject_cast<QLabel*>(w); l && c.tipo() == Tipo::Label)
        return l->text();
    if (qobject_cast<QLineEdit*>(w))
        return QStringLiteral("M");  // a line of text: its height counts
    return {};
}

bool mostrato(const Controllo& c)
{
    for (const Controllo* p = &c; p; p = p->Container())
        if (!p->Visible())
            return false;
    return c.widget() != nullptr;
}

// Where the text's ink lies, in the parent's coordinates: a label's text at
// its top left corner, a button's in the middle, an option's at the left and
// in the middle of its height. Empty for a text box.
QRect inchiostro(const Controllo& c)
{
    const QString t = testo_di(c);
    const QRect area = area_testo(c);
    QWidget* w = c.widget();
    if (t.isEmpty() || area.isNull() || qobject_cast<QLineEdit*>(w))
        return {};
    const QFontMetrics fm(w->font());
    QPoint riga = area.topLeft();
    if (qobject_cast<QPushButton*>(w))
        riga += QPoint((area.width() - fm.horizontalAdvance(t)) / 2, (area.height() - fm.height()) / 2);
    else if (qobject_cast<QRadioButton*>(w))
        riga += QPoint(0, (area.height() - fm.height()) / 2);
    return fm.tightBoundingRect(t).translated(riga + QPoint(0, fm.ascent()));
}

// What of a control hides a text beneath it: a label without a background
// only its own ink, any other control its whole box.
QRect sagoma(const Controllo& c)
{
    if (c.tipo() == Tipo::Label && !c.widget()->autoFillBackground())
        return inchiostro(c);
    return c.widget()->geometry();
}

// Every caption fits its box; no text lies under another control of the same
// container or past its container's edges (a frame's title included).
void controlla_testi(const Form& f)
{
    for (Controllo* c : f.Controls()) {
        if (!mostrato(*c))
            continue;
        const QString t = testo_di(*c);
        const QRect area = area_testo(*c);
        if (t.isEmpty() || area.isNull())
            continue;
        SCOPED_TRACE(f.Name().toStdString() + " " + nome_di(*c) + " \"" + t.toStdString() + "\"");
        QWidget* w = c->widget();
        const QFontMetrics fm(w->font());
        EXPECT_LE(fm.height(), area.height()) << "the text's height";
        if (c->tipo() != Tipo::TextBox)
            EXPECT_LE(fm.horizontalAdvance(t), area.width()) << "the text's width";
        const QRect segno = inchiostro(*c);
        if (segno.isNull())
            continue;

        // Inside its container: a frame's members below its title and above
        // its bottom edge.
        QWidget* genitore = w->parentWidget();
        QRect dentro = genitore->rect();
        if (auto* g = qobject_cast<QGroupBox*>(genitore)) {
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect titolo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            EXPECT_FALSE(segno.intersects(titolo)) << "under the frame's title";
            const QRect cornice = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
            const int bordo = g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, g);
            dentro = cornice.marginsRemoved(QMargins(bordo, 0, bordo, bordo));
        }
        EXPECT_TRUE(dentro.contains(segno)) << "the text " << segno.x() << "," << segno.y() << " "
                                            << segno.width() << "x" << segno.height() << " leaves its container";

        // Under no other control of its container.
        for (Controllo* altro : f.Controls()) {
            if (altro == c || !mostrato(*altro) || altro->widget()->parentWidget() != genitore)
                continue;
            EXPECT_FALSE(segno.intersects(sagoma(*altro))) << "under " << nome_di(*altro);
        }
    }
    // A frame's title fits the frame.
    for (Controllo* c : f.Controls())
        if (auto* g = qobject_cast<QGroupBox*>(c->widget()); g && mostrato(*c)) {
            SCOPED_TRACE(f.Name().toStdString() + " " + nome_di(*c));
            EXPECT_LT(QFontMetrics(g->font()).horizontalAdvance(g->title()), g->width());
        }
}

// On a 4:3 screen fonts follow the horizontal ratio, places and sizes both
// ratios, with nothing else.
void controlla_quattro_terzi(const Form& f, const DescrizioneForm& d,
                             std::span<const DescrizioneControllo> tabella)
{
    const double cornice_w = Schermo::twips(f.cornice().left() + f.cornice().right());
    const double rx = f.Width() / (d.width + cornice_w);
    for (const DescrizioneControllo& dc : tabella) {
        Controllo* c = f.controllo(dc.nome, dc.indice);
        ASSERT_NE(c, nullptr);
        if (dc.tipo == Tipo::MenuItem || dc.tipo == Tipo::Image || dc.tipo == Tipo::PictureBox)
            continue;
        SCOPED_TRACE(f.Name().toStdString() + " " + nome_di(*c));
        // A control without a font of its own takes its frame's, or the window's.
        double punti = dc.font.punti > 0 ? dc.font.punti : d.font.punti;
        for (const DescrizioneControllo& fr : tabella)
            if (dc.font.punti <= 0 && fr.tipo == Tipo::Frame && fr.nome == dc.contenitore && fr.font.punti > 0)
                punti = fr.font.punti;
        EXPECT_DOUBLE_EQ(c->FontSize(), std::trunc(rx * punti));
        EXPECT_NEAR(c->Left(), rx * dc.left, 1e-6);
    }
}

class Adattamento : public ProgrammaProva, public ::testing::WithParamInterface<Schermata> {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        Schermo::imposta(GetParam().larghezza * 15.0, GetParam().altezza * 15.0);
        Schermo::imposta_cornice(QMargins(4, 30, 4, 4));
    }
};

TEST_P(Adattamento, EveryTextFitsItsControlAndFourThirdsKeepsThePlainRatios)
{
    Menu* m = avvia_menu();
    ASSERT_NE(m, nullptr);
    QTest::qWait(0);
    controlla_testi(*m);
    if (GetParam().quattro_terzi())
        controlla_quattro_terzi(*m, descrizione_menu(), tabella_menu());

    datinascita& d = apri_datinascita();
    QTest::qWait(0);
    controlla_testi(d);
    if (GetParam().quattro_terzi())
        controlla_quattro_terzi(d, descrizione_datinascita(), tabella_datinascita());
    d.Command3().pulsante()->click();

    Aeroporti& a = apri_aeroporti();
    QTest::qWait(0);
    controlla_testi(a);
    if (GetParam().quattro_terzi())
        controlla_quattro_terzi(a, descrizione_aeroporti(), tabella_aeroporti());
}

INSTANTIATE_TEST_SUITE_P(Schermi, Adattamento, ::testing::ValuesIn(schermate),
                         [](const ::testing::TestParamInfo<Schermata>& i) {
                             return std::to_string(i.param.larghezza) + "x" + std::to_string(i.param.altezza);
                         });

} // namespace
