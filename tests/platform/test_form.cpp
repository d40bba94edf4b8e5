// Forms: created once, the load step on every creation, modeless and modal
// showing, unloading (never under a running handler), the end of the
// program, and "Esci".
#include "ambiente.h"
#include "moduli_prova.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QMenuBar>
#include <QWindow>

namespace {

class Forme : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        azzera_stati();
    }
};

TEST_F(Forme, EachFormExistsOnceAndLoadsOnEveryCreation)
{
    EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
    Prova* a = Forms::mostra<Prova>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(Forms::mostra<Prova>(), a);
    EXPECT_EQ(Forms::istanza<Prova>(), a);
    EXPECT_EQ(stato_prova.caricamenti, 1);
    EXPECT_EQ(Forms::aperti(), (std::vector<Form*>{a}));

    Forms::mostra<Seconda>();  // keeps the program alive
    stato_prova.valore_finestra = 7;
    a->Unload();
    EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
    EXPECT_EQ(stato_prova.valore_finestra, 7);  // window-level state survives

    Prova* b = Forms::istanza<Prova>();  // loaded, not shown
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(stato_prova.caricamenti, 2);
    EXPECT_EQ(stato_prova.valore_finestra, 1);  // until the load step sets it again
    EXPECT_EQ(b->ctl<TextBox>(u"Text1", 0).Text(), "");  // controls built afresh
    EXPECT_EQ(fini, 0);
}

TEST_F(Forme, UnloadWithNoHandlerRunningDestroysWindowAndControlsAtOnce)
{
    Forms::mostra<Seconda>();
    Prova* a = Forms::mostra<Prova>();
    QPointer<QWidget> finestra = a;
    QPointer<QWidget> testo = a->ctl<TextBox>(u"Text1", 0).widget();
    a->Unload();
    EXPECT_TRUE(finestra.isNull());
    EXPECT_TRUE(testo.isNull());
}

TEST_F(Forme, UnloadInsideAHandlerWaitsUntilNoHandlerRuns)
{
    Forms::mostra<Seconda>();
    Prova* a = Forms::mostra<Prova>();
    QPointer<QWidget> finestra = a;
    auto& b = a->ctl<CommandButton>(u"Command1");
    auto& t = a->ctl<TextBox>(u"Text1", 0);
    int cambi_dopo = 0;
    t.onChange = [&](int) { ++cambi_dopo; };
    bool vivo_nel_gestore = false;
    b.onClick = [&](int) {
        a->Unload();
        EXPECT_FALSE(a->isVisible());            // gone from the screen at once
        EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
        t.setText("still usable");               // the controls still exist...
        vivo_nel_gestore = !finestra.isNull() && t.Text() == "still usable";
        FaiEventi();                              // ...also across waiting events
    };
    QTest::mouseClick(b.pulsante(), Qt::LeftButton);
    EXPECT_TRUE(vivo_nel_gestore);
    EXPECT_EQ(cambi_dopo, 0);  // an unloaded form's handlers do not run
    Forms::smaltisci();
    EXPECT_TRUE(finestra.isNull());
}

TEST_F(Forme, UnloadFromANestedHandlerWaitsForTheOutermost)
{
    // A scan-like handler processes events; a click queued meanwhile unloads
    // the form. The scan goes on with its controls and ends; only then does
    // the window go.
    Forms::mostra<Seconda>();
    Prova* a = Forms::mostra<Prova>();
    QPointer<QWidget> finestra = a;
    auto& cerca = a->ctl<CommandButton>(u"Command1");
    auto& torna = a->ctl<CommandButton>(u"Command3");
    auto& griglia = a->ctl<MSFlexGrid>(u"MSFlexGrid1");
    torna.setEnabled(true);
    torna.onClick = [&](int) { a->Unload(); };
    int profondita_torna = 0;
    int record = 0;
    cerca.onClick = [&](int) {
        QTimer::singleShot(0, torna.pulsante(), [&] {
            profondita_torna = Forms::profondita();
            torna.pulsante()->click();
        });
        for (record = 0; record < 50; ++record) {
            griglia.AddItem("");
            FaiEventi();
            ASSERT_FALSE(finestra.isNull());
        }
    };
    cerca.pulsante()->click();
    EXPECT_EQ(record, 50);
    EXPECT_EQ(profondita_torna, 1);  // the click ran inside the scan's handler
    EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
    EXPECT_FALSE(finestra.isNull());
    Forms::smaltisci();
    EXPECT_TRUE(finestra.isNull());
}

TEST_F(Forme, TheLastFormClosingEndsTheProgram)
{
    Prova* a = Forms::mostra<Prova>();
    Seconda* s = Forms::mostra<Seconda>();
    s->close();  // title-bar close unloads
    EXPECT_EQ(Forms::caricato<Seconda>(), nullptr);
    EXPECT_EQ(fini, 0);
    a->close();
    EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
    EXPECT_EQ(fini, 1);
}

TEST_F(Forme, SwitchingWindowsNeverEndsTheProgram)
{
    Prova* a = Forms::mostra<Prova>();
    auto& b = a->ctl<CommandButton>(u"Command1");
    b.onClick = [&](int) {
        Forms::mostra<Seconda>();
        a->Unload();
    };
    b.pulsante()->click();
    EXPECT_NE(Forms::caricato<Seconda>(), nullptr);
    EXPECT_EQ(fini, 0);
}

TEST_F(Forme, TheWindowToGoBackToIsTheOneNamedAndIsForgottenOnReset)
{
    // None named: the switch shows nothing.
    Forms::mostra_ritorno();
    EXPECT_TRUE(Forms::aperti().empty());

    Forms::imposta_ritorno<Seconda>();
    Forms::mostra_ritorno();
    Seconda* s = Forms::caricato<Seconda>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    Forms::mostra_ritorno();  // already loaded: the same form
    EXPECT_EQ(Forms::aperti(), (std::vector<Form*>{s}));

    Forms::ripristina();
    Forms::mostra_ritorno();
    EXPECT_TRUE(Forms::aperti().empty());
}

TEST_F(Forme, AWindowCanRefuseOrDeferItsTitleBarClose)
{
    // As a window does while its scan runs: remember the request, unload
    // once the scan has returned.
    bool richiesta = false;
    stato_prova.puo_chiudere = [&] {
        richiesta = true;
        return false;
    };
    Prova* a = Forms::mostra<Prova>();
    a->close();
    EXPECT_TRUE(richiesta);
    EXPECT_EQ(Forms::caricato<Prova>(), a);
    EXPECT_EQ(fini, 0);
    stato_prova.puo_chiudere = nullptr;
    a->close();
    EXPECT_EQ(Forms::caricato<Prova>(), nullptr);
    EXPECT_EQ(fini, 1);
}

TEST_F(Forme, EsciClosesEveryFormAndStopsEveryFurtherStep)
{
    Prova* a = Forms::mostra<Prova>();
    Seconda* s = Forms::mostra<Seconda>();
    QPointer<QWidget> pa = a, ps = s;
    int dopo = 0;
    auto& l = a->ctl<ComboBox>(u"Combo2", 0);
    l.AddItem("x");
    l.onClick = [&](int) { ++dopo; };
    auto& esci = a->ctl<CommandButton>(u"Command1");
    int passi_dopo_esci = 0;
    esci.onClick = [&](int) {
        Forms::Esci();
        EXPECT_TRUE(Forms::terminato());
        l.setListIndex(0);  // no further handler runs
        FaiEventi();        // returns at once
        EXPECT_EQ(Forms::mostra<Seconda>(), nullptr);
        ++passi_dopo_esci;
    };
    esci.pulsante()->click();
    EXPECT_EQ(passi_dopo_esci, 1);
    EXPECT_EQ(dopo, 0);
    EXPECT_EQ(fini, 1);  // asked once, not once per form
    EXPECT_TRUE(Forms::aperti().empty());
    ASSERT_FALSE(pa.isNull());  // destroyed only once no handler runs
    EXPECT_FALSE(a->isVisible());
    Forms::smaltisci();
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(ps.isNull());
}

TEST_F(Forme, ShowModalReturnsOnceTheFormIsUnloaded)
{
    Prova* a = Forms::mostra<Prova>();
    std::vector<QString> passi;
    Forms::imposta_risposta_modale([&](Form& m) {
        passi.push_back("shown " + m.Name() + (m.isVisible() ? " visible" : " hidden"));
        EXPECT_EQ(Forms::profondita(), 2);  // inside the handler that opened it
        m.ctl<ComboBox>(u"Combo1").setListIndex(1);
        m.ctl<CommandButton>(u"Command1").pulsante()->click();
    });
    QString scelta;
    auto& b = a->ctl<CommandButton>(u"Command1");
    b.onClick = [&](int) {
        Dialogo* d = Forms::istanza<Dialogo>();
        ASSERT_NE(d, nullptr);
        d->ShowModal();
        passi.push_back("returned");
        // The dialog's controls are still there until no handler runs.
        scelta = d->ctl<ComboBox>(u"Combo1").Text();
    };
    b.pulsante()->click();
    EXPECT_EQ(passi, (std::vector<QString>{"shown Dialogo visible", "returned"}));
    EXPECT_EQ(scelta, "Europe/Paris");
    EXPECT_EQ(Forms::caricato<Dialogo>(), nullptr);
    EXPECT_EQ(stato_dialogo.caricamenti, 1);
    EXPECT_EQ(fini, 0);
}

TEST_F(Forme, EsciInsideAModalFormEndsItsLoop)
{
    Forms::mostra<Prova>();
    Forms::imposta_risposta_modale([](Form&) { Forms::Esci(); });
    Forms::mostra_modale<Dialogo>();  // returns instead of waiting forever
    EXPECT_TRUE(Forms::terminato());
    EXPECT_EQ(fini, 1);
}

TEST_F(Forme, GeometryInTwipsIsTheOuterFrameAndTheControlsLieBelowTheMenuBar)
{
    // No frame, and a title bar with borders of known size.
    for (const QMargins cornice : {QMargins(), QMargins(4, 30, 4, 4), QMargins(1, 23, 2, 3)}) {
        SCOPED_TRACE(testing::Message() << cornice.left() << "," << cornice.top() << "," << cornice.right() << ","
                                        << cornice.bottom());
        Schermo::imposta_cornice(cornice);
        Prova* a = Forms::mostra<Prova>();
        ASSERT_NE(a, nullptr);
        QTest::qWait(0);
        QWidget* area = a->ctl<Label>(u"Label1", 0).widget()->parentWidget();
        const int menu = a->barra_menu()->height();
        ASSERT_GT(menu, 0);
        EXPECT_EQ(area->y(), menu) << "the client area starts below the menu bar";
        // The design size is the client area; the frame and the menu bar
        // come on top of it.
        EXPECT_EQ(area->size(), QSize(559, 440));
        EXPECT_NEAR(a->ScaleWidth(), 8388, 15);
        EXPECT_NEAR(a->ScaleHeight(), 6600, 15);
        EXPECT_NEAR(a->Width(), 8388 + Schermo::twips(cornice.left() + cornice.right()), 1e-6);
        EXPECT_NEAR(a->Height(), 6600 + Schermo::twips(cornice.top() + cornice.bottom() + menu), 1e-6);

        a->setWidth(19200);
        a->setHeight(14000);
        a->setLeft(1440);
        a->setTop(720);
        QTest::qWait(0);
        EXPECT_DOUBLE_EQ(a->Width(), 19200);
        EXPECT_DOUBLE_EQ(a->Height(), 14000);
        EXPECT_EQ(a->size(), QSize(1280 - cornice.left() - cornice.right(), 933 - cornice.top() - cornice.bottom()));
        EXPECT_EQ(area->height(), 933 - cornice.top() - cornice.bottom() - menu);
        EXPECT_DOUBLE_EQ(a->ScaleHeight(), Schermo::twips(area->height()));
        EXPECT_EQ(a->pos(), QPoint(96, 48)) << "the frame's corner";
        EXPECT_EQ(a->Caption(), "Prova");
        EXPECT_EQ(a->Name(), "Prova");
        Forms::ripristina();
    }
}

TEST_F(Forme, AFixedDialogHasOnlyItsCloseBoxAndStaysInFrontOfTheWindowThatReplacedItsOwner)
{
    Prova* p = Forms::mostra<Prova>();
    Dialogo* d = Forms::istanza<Dialogo>();
    ASSERT_NE(d, nullptr);
    d->Show();
    const Qt::WindowFlags fl = d->windowFlags();
    EXPECT_EQ(fl & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(fl & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(fl & Qt::WindowTitleHint);
    EXPECT_FALSE(fl & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(fl & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(d->minimumSize(), d->maximumSize()) << "not resizable";
    EXPECT_EQ(p->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), p->windowHandle());

    // The window switch: another window is shown, then the first unloaded.
    Seconda* s = Forms::mostra<Seconda>();
    p->Unload();
    Forms::smaltisci();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowHandle()->transientParent(), s->windowHandle());
    EXPECT_FALSE(d->isModal()) << "shown modeless, the other window still takes input";
}

}  // namespace
