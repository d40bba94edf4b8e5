#include "shell/menu.h"

#include "airports/aeroporti.h"
#include "common/dichiarazioni.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        Programma::imposta_cartella(cartella.path());
        Programma::imposta_fine([this] { fine = true; });
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        Messaggi::imposta_registratore([this](const QString& t) { messaggi << t; });
        Documenti::imposta_registratore([this](const QUrl& u) {
            documenti << u;
            return true;
        });
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }

    void crea(const QString& percorso, const QByteArray& contenuto)
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    QByteArray leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString qui(const QString& nome) { return cartella.filePath(nome); }
    QString in_dati(const QString& nome) { return cartella.filePath(QStringLiteral("dati/") + nome); }

    QTemporaryDir cartella;
    bool fine = false;
    QStringList messaggi;
    QList<QUrl> documenti;
};

TEST_F(MenuTest, FirstStartCreatesTheDataFolderAndMovesTheSevenFiles)
{
    for (const QString& nome : Menu::file_dati())
        crea(qui(nome), nome.toUtf8());
    crea(qui(QStringLiteral("vorel.htm")), "help");
    crea(qui(QStringLiteral("altro.dat")), "other");

    avvia_menu();
    ASSERT_NE(Forms::caricato<Menu>(), nullptr);
    EXPECT_TRUE(QDir(qui(QStringLiteral("dati"))).exists());
    for (const QString& nome : Menu::file_dati()) {
        EXPECT_FALSE(QFile::exists(qui(nome))) << nome.toStdString();
        EXPECT_EQ(leggi(in_dati(nome)), nome.toUtf8()) << nome.toStdString();
    }
    EXPECT_TRUE(QFile::exists(qui(QStringLiteral("vorel.htm")))) << "the help page is not moved";
    EXPECT_TRUE(QFile::exists(qui(QStringLiteral("altro.dat"))));
    EXPECT_EQ(percorso_dati, qui(QStringLiteral("dati")));
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(MenuTest, AFileInBothPlacesIsNotTouched)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("dati")));
    crea(qui(QStringLiteral("citta.dat")), "new");
    crea(in_dati(QStringLiteral("citta.dat")), "old");
    crea(qui(QStringLiteral("tzone3.dat")), "zones");

    avvia_menu();
    EXPECT_EQ(leggi(qui(QStringLiteral("citta.dat"))), QByteArray("new"));
    EXPECT_EQ(leggi(in_dati(QStringLiteral("citta.dat"))), QByteArray("old"));
    EXPECT_EQ(leggi(in_dati(QStringLiteral("tzone3.dat"))), QByteArray("zones"));
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(MenuTest, AFailingFolderStepIsReportedOnceAndTheMovesAreStillTried)
{
    // A file named dati stands where the folder should be.
    crea(qui(QStringLiteral("dati")), "not a folder");
    crea(qui(QStringLiteral("citta.idx")), "index");

    avvia_menu();
    ASSERT_NE(Forms::caricato<Menu>(), nullptr) << "the window still opens";
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("dati")));
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("citta.idx")));
    EXPECT_EQ(leggi(qui(QStringLiteral("citta.idx"))), QByteArray("index")) << "nothing is lost";
    EXPECT_EQ(percorso_dati, qui(QStringLiteral("dati")));
}

TEST_F(MenuTest, LoadStepFitsTheWindowToTheScreen)
{
    avvia_menu();
    Menu* m = Forms::caricato<Menu>();
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->Left(), 0);
    EXPECT_DOUBLE_EQ(m->Top(), 0);
    EXPECT_NEAR(m->Width(), 19200, 1);
    EXPECT_NEAR(m->Height(), 14000, 1);
    Controllo& marchio = m->ctl<Label>(u"Label1", 0);
    EXPECT_NEAR(*marchio.leggi(u"Left"), 3720.0 * 19200 / 8388, 2);
    // The design's area lies below the menu bar, which adds to the height.
    const double h0 = 6600 + Schermo::twips(m->barra_menu()->height());
    EXPECT_NEAR(*marchio.leggi(u"Top"), 120.0 * 14000 / h0, 2);
    EXPECT_EQ(*marchio.leggi(u"FontSize"), 41);
    Controllo& esci = m->ctl<Image>(u"Image2", 2);
    EXPECT_NEAR(*esci.leggi(u"Width"), 2400.0 * 19200 / 8388, 2);
}

TEST_F(MenuTest, TheRibbonsKeepTheShareTheDesignShowsAndTheirWordsStayInIt)
{
    // The design's area is 6600 twips high and the ribbons reach 6648: all
    // but that last part shows.
    const double parte_disegno = (6600.0 - 6120) / 528;
    for (const QMargins cornice : {QMargins(), QMargins(4, 30, 4, 4), QMargins(8, 40, 8, 8)}) {
        SCOPED_TRACE(cornice.top());
        Schermo::imposta_cornice(cornice);
        avvia_menu();
        Menu* m = Forms::caricato<Menu>();
        ASSERT_NE(m, nullptr);
        QTest::qWait(0);
        EXPECT_NEAR(m->Width(), 19200, 1);
        EXPECT_NEAR(m->Height(), 14000, 1);
        for (int i = 0; i < 3; ++i) {
            QLabel* nastro = m->ctl<Image>(u"Image2", i).etichetta();
            const QRect r = nastro->geometry();
            const int visibili = std::min(r.bottom() + 1, nastro->parentWidget()->height()) - r.top();
            const double parte = double(visibili) / r.height();
            EXPECT_GE(parte, parte_disegno - 1.0 / r.height()) << i << ": " << visibili << " of " << r.height();
            // The word, the darkest pixels of the picture, lies in the rows
            // that show.
            const QImage img = nastro->pixmap().toImage();
            int ultima = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAlpha(img.pixel(x, y)) > 128 && qGray(img.pixel(x, y)) < 60)
                        ultima = y;
            ASSERT_GE(ultima, 0) << i << ": a word on the ribbon";
            EXPECT_LE(double(ultima + 1) / img.height(), parte) << i;
        }
        Forms::ripristina();
    }
}

TEST_F(MenuTest, TheFirstShowingIsLaidOutAsEveryLaterOne)
{
    // The first window is sized with an estimate of the frame; the window
    // manager then reports another one, which the later windows start from.
    const QMargins riferita(1, 19, 1, 1);
    Schermo::imposta_cornice_riferita(riferita);
    ASSERT_NE(Schermo::cornice(), riferita) << "the estimate differs from the reported frame";

    struct Disposizione {
        QSize finestra;
        std::vector<QRect> rettangoli;
        std::vector<double> punti;
        bool operator==(const Disposizione&) const = default;
    };
    auto disposizione = [](const Menu& m) {
        Disposizione d{m.size(), {}, {}};
        for (Controllo* c : m.Controls())
            if (c->widget()) {
                d.rettangoli.push_back(c->widget()->geometry());
                d.punti.push_back(c->widget()->font().pointSizeF());
            }
        return d;
    };

    Menu* m = avvia_menu();
    ASSERT_NE(m, nullptr);
    QTest::qWait(0);
    EXPECT_EQ(m->cornice(), riferita);
    const Disposizione prima = disposizione(*m);
    EXPECT_NEAR(m->Width(), 19200, 1);
    EXPECT_NEAR(m->Height(), 14000, 1);

    QTest::mouseClick(m->ctl<Image>(u"Image2", 1).etichetta(), Qt::LeftButton);
    Aeroporti* a = Forms::caricato<Aeroporti>();
    ASSERT_NE(a, nullptr);
    a->Command3().pulsante()->click();
    Menu* n = Forms::caricato<Menu>();
    ASSERT_NE(n, nullptr);
    QTest::qWait(0);
    const Disposizione dopo = disposizione(*n);
    EXPECT_TRUE(prima == dopo);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(prima.rettangoli[size_t(2 + i)], dopo.rettangoli[size_t(2 + i)]) << "ribbon " << i;
    EXPECT_EQ(prima.punti[0], dopo.punti[0]) << "the brand's font";
    EXPECT_EQ(dopo.finestra, QSize(1280 - 2, 933 - 20));
}

TEST_F(MenuTest, HelpHandsTheHelpPageToTheDesktop)
{
    avvia_menu();
    Menu* m = Forms::caricato<Menu>();
    ASSERT_NE(m, nullptr);
    m->ctl<MenuItem>(u"Help", 1).azione()->trigger();
    ASSERT_EQ(documenti.size(), 1);
    EXPECT_EQ(documenti[0], QUrl::fromLocalFile(qui(QStringLiteral("dati/vorel.htm"))));
    EXPECT_TRUE(Forms::caricato<Menu>()) << "Menu is left unchanged";
}

TEST_F(MenuTest, EsciEndsTheProgramWithAnotherWindowOpen)
{
    avvia_menu();
    Menu* m = Forms::caricato<Menu>();
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->ctl<Image>(u"Image2", 0).etichetta(), Qt::LeftButton);
    ASSERT_EQ(Forms::caricato<Menu>(), nullptr) << "Città switches away from Menu";
    ASSERT_EQ(Forms::aperti().size(), 1u);
    avvia_menu();
    ASSERT_EQ(Forms::aperti().size(), 2u);
    QTest::mouseClick(Forms::caricato<Menu>()->ctl<Image>(u"Image2", 2).etichetta(), Qt::LeftButton);
    EXPECT_TRUE(fine);
    EXPECT_TRUE(Forms::aperti().empty());
}

TEST_F(MenuTest, AeroportiSwitchesToTheAirportWindowAndTornaBuildsMenuAnew)
{
    avvia_menu();
    Menu* m = Forms::caricato<Menu>();
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->ctl<Image>(u"Image2", 1).etichetta(), Qt::LeftButton);
    Aeroporti* a = Forms::caricato<Aeroporti>();
    ASSERT_NE(a, nullptr) << "the second picture button opens the airport window";
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(Forms::caricato<Menu>(), nullptr) << "Menu unloads itself after the switch";
    EXPECT_FALSE(fine);

    // A data file put beside the program meanwhile: Menu's load step runs
    // again on the way back and moves it.
    crea(qui(QStringLiteral("airlat.dat")), "lat");
    a->Command3().pulsante()->click();
    EXPECT_EQ(Forms::caricato<Aeroporti>(), nullptr);
    Menu* n = Forms::caricato<Menu>();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(leggi(in_dati(QStringLiteral("airlat.dat"))), QByteArray("lat"));
    EXPECT_FALSE(QFile::exists(qui(QStringLiteral("airlat.dat"))));
    EXPECT_DOUBLE_EQ(n->Left(), 0);
    EXPECT_NEAR(n->Width(), 19200, 1);
    EXPECT_FALSE(fine);
}

TEST(PercorsiTest, ARootFolderGetsNoDoubledSeparator)
{
    EXPECT_EQ(unisci_percorso(QStringLiteral("/"), QStringLiteral("dati")), QStringLiteral("/dati"));
    EXPECT_EQ(unisci_percorso(QStringLiteral("/opt/tervalo"), QStringLiteral("dati")),
              QStringLiteral("/opt/tervalo/dati"));
}

} // namespace
