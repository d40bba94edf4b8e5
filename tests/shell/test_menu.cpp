#include "shell/menu.h"

#include "airports/aeroporti.h"
#include "common/dichiarazioni.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        Programma::imposta_cartella(cartella.path());
        Programma::imposta_fine([this] { fine = true; });
        // The figures below are those of a window without a frame, whatever
        // platform the tests run on; the frame cases fix one of their own.
        Schermo::imposta_cornice(QMargins());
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

// ---- The start-up move never loses a file ---------------------------------

// Bytes of a fixed pattern, different for every name.
QByteArray contenuto_di(const QString& nome, qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    const uint seme = qHash(nome);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 131 + seme + i / 997) & 0xff);
    return b;
}

// Whether anything, a dangling link included, is at `percorso`.
bool presente(const QString& percorso)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0;
}

// What a start did with one data file.
enum class Esito { spostato, rimasto, in_entrambi };

// A small tmpfs mounted for the test's lifetime (root with the right to
// mount only); `motivo` says why not otherwise.
class Montaggio {
public:
    Montaggio(const QString& dove, const char* opzioni) : dove_(QFile::encodeName(dove))
    {
        if (::mount("tmpfs", dove_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opzioni) == 0)
            montato_ = true;
        else
            motivo_ = std::string("cannot mount a tmpfs on ") + dove_.constData() + ": " + std::strerror(errno) +
                      (::geteuid() == 0 ? "" : " (needs root)");
    }
    ~Montaggio()
    {
        if (montato_)
            ::umount2(dove_.constData(), MNT_DETACH);
    }
    Montaggio(const Montaggio&) = delete;
    Montaggio& operator=(const Montaggio&) = delete;
    bool montato() const { return montato_; }
    const std::string& motivo() const { return motivo_; }

private:
    QByteArray dove_;
    bool montato_ = false;
    std::string motivo_;
};

dev_t dispositivo(const QString& percorso)
{
    struct stat st{};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

class SpostamentoTest : public MenuTest {
protected:
    void TearDown() override
    {
        FileSystemObject::ripristina_guasti();
        MenuTest::TearDown();
    }

    // Puts the files beside the program.
    void prepara(const std::map<QString, QByteArray>& file)
    {
        for (const auto& [nome, byte] : file)
            crea(qui(nome), byte);
    }

    // The start-up, then the check that nothing is lost: every file is whole
    // where the outcome puts it (absent: wherever it is), nothing it left
    // behind is at the other place, the data folder holds only whole files
    // of these names (and `altri`), and the one message names exactly the
    // files that stayed beside the program.
    std::map<QString, Esito> avvia_e_verifica(const std::map<QString, QByteArray>& file,
                                              const std::map<QString, Esito>& attesi = {},
                                              const QStringList& altri = {})
    {
        messaggi.clear();
        Forms::ripristina();
        avvia_menu();
        EXPECT_NE(Forms::caricato<Menu>(), nullptr);
        std::map<QString, Esito> visti;
        QStringList rimasti;
        for (const auto& [nome, byte] : file) {
            SCOPED_TRACE(nome.toStdString());
            const bool qua = presente(qui(nome));
            const bool la = presente(in_dati(nome));
            EXPECT_TRUE(qua || la) << "lost";
            if (qua) {
                EXPECT_EQ(leggi(qui(nome)), byte) << "the source is changed";
            }
            if (la && !altri.contains(nome)) {
                EXPECT_EQ(leggi(in_dati(nome)), byte) << "a partial file in the data folder";
            }
            const Esito e = qua && la && !altri.contains(nome) ? Esito::in_entrambi
                            : qua                              ? Esito::rimasto
                                                               : Esito::spostato;
            visti[nome] = e;
            if (e != Esito::spostato)
                rimasti << nome;
            if (const auto a = attesi.find(nome); a != attesi.end()) {
                EXPECT_EQ(int(e), int(a->second));
            }
        }
        const QDir d(qui(QStringLiteral("dati")));
        for (const QString& voce :
             d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            EXPECT_TRUE(file.count(voce) || altri.contains(voce)) << "left in the data folder: " << voce.toStdString();
        if (rimasti.isEmpty()) {
            EXPECT_EQ(messaggi, QStringList());
        } else {
            EXPECT_EQ(messaggi.size(), 1);
            const QString m = messaggi.value(0);
            for (const auto& [nome, byte] : file)
                EXPECT_EQ(m.contains(nome), rimasti.contains(nome)) << nome.toStdString() << ": " << m.toStdString();
        }
        return visti;
    }

    // The seven data files, of lengths that take several blocks of the copy,
    // one of them empty.
    std::map<QString, QByteArray> sette_file() const
    {
        const std::map<QString, qsizetype> lunghezze = {
            {QStringLiteral("citta.dat"), 400 * 1024 + 77}, {QStringLiteral("citta.idx"), 3 * 1024},
            {QStringLiteral("tzone3.dat"), 200 * 1024 + 38}, {QStringLiteral("iso3166.txt"), 9000},
            {QStringLiteral("aircode.dat"), 65536}, {QStringLiteral("airlat.dat"), 0},
            {QStringLiteral("airlon.dat"), 65537}};
        std::map<QString, QByteArray> v;
        for (const QString& nome : Menu::file_dati())
            v[nome] = contenuto_di(nome, lunghezze.at(nome));
        return v;
    }
};

// A copy that fails at any step leaves the source as it was and nothing in
// the data folder; one whose source cannot be removed leaves the whole copy
// and the source. The other files of the same start are moved.
TEST_F(SpostamentoTest, UnPassoCheFallisceDuranteLaCopiaNonPerdeNulla)
{
    using Passo = FileSystemObject::Passo;
    const struct {
        const char* nome;
        Passo passo;
        int errore;
        qint64 dopo; // bytes of the copy written before the step fails
        Esito esito;
    } casi[] = {
        {"PienoAMeta", Passo::scrittura, ENOSPC, 100 * 1024, Esito::rimasto},
        {"PienoSubito", Passo::scrittura, ENOSPC, 0, Esito::rimasto},
        {"ErroreDiScrittura", Passo::scrittura, EIO, 200 * 1024, Esito::rimasto},
        {"SincroniaFallita", Passo::sincronia, EIO, 0, Esito::rimasto},
        {"RinominaFallita", Passo::rinomina, EACCES, 0, Esito::rimasto},
        {"OrigineNonRimovibile", Passo::rimozione, EACCES, 0, Esito::in_entrambi},
    };
    const QString guasto = QStringLiteral("citta.dat");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QDir(qui(QStringLiteral("dati"))).removeRecursively());
        const std::map<QString, QByteArray> file = sette_file();
        prepara(file);
        ASSERT_GT(file.at(guasto).size(), c.dopo + 64 * 1024);
        qint64 scritti_al_guasto = -1;
        // Every file is copied, as between file systems.
        FileSystemObject::imposta_guasti([&](const QString& a, Passo passo, qint64 scritti) {
            if (a.endsWith(u'/' + guasto) && passo == c.passo && scritti >= c.dopo) {
                scritti_al_guasto = scritti;
                return c.errore;
            }
            return passo == Passo::rinomina ? EXDEV : 0;
        });
        std::map<QString, Esito> attesi;
        for (const auto& [nome, byte] : file)
            attesi[nome] = nome == guasto ? c.esito : Esito::spostato;
        avvia_e_verifica(file, attesi);
        EXPECT_GE(scritti_al_guasto, c.dopo) << "the step was reached";
        EXPECT_TRUE(messaggi.value(0).contains(qt_error_string(c.errore))) << messaggi.value(0).toStdString();
        for (const auto& [nome, byte] : file)
            QFile::remove(qui(nome));
    }
}

// Between two real file systems the copy succeeds: every file, an empty one
// included, is whole in the data folder and gone from beside the program.
TEST_F(SpostamentoTest, TraDueFileSystemOgniFileArrivaIntero)
{
    // The data folder is a link to a folder of another file system:
    // /dev/shm where it is one, else a tmpfs mounted here.
    QTemporaryDir shm(QStringLiteral("/dev/shm/tervalo-XXXXXX"));
    std::optional<Montaggio> montaggio;
    QString altrove = shm.isValid() ? shm.path() : QString();
    if (altrove.isEmpty() || dispositivo(altrove) == dispositivo(cartella.path())) {
        altrove = qui(QStringLiteral("altrove"));
        ASSERT_TRUE(QDir().mkdir(altrove));
        montaggio.emplace(altrove, "size=16m");
        if (!montaggio->montato())
            GTEST_SKIP() << "no second file system: /dev/shm is none here and " << montaggio->motivo();
    }
    ASSERT_NE(dispositivo(altrove), dispositivo(cartella.path()));
    ASSERT_TRUE(QFile::link(altrove, qui(QStringLiteral("dati"))));
    const std::map<QString, QByteArray> file = sette_file();
    prepara(file);
    std::map<QString, Esito> attesi;
    for (const auto& [nome, byte] : file)
        attesi[nome] = Esito::spostato;
    avvia_e_verifica(file, attesi);
    EXPECT_TRUE(QFileInfo(qui(QStringLiteral("dati"))).isSymLink()) << "the link to the other drive stays";
}

// A real small file system as the data folder, full or too small for all the
// files: what does not fit stays beside the program, whole, and is named;
// nothing partial is left to count as present at the next start, where the
// files move once there is room.
TEST_F(SpostamentoTest, UnFileSystemPienoNonPerdeNulla)
{
    const QString dati = qui(QStringLiteral("dati"));
    ASSERT_TRUE(QDir().mkdir(dati));
    Montaggio montaggio(dati, "size=1m");
    if (!montaggio.montato())
        GTEST_SKIP() << montaggio.motivo();
    const QString riempimento = QStringLiteral("riempimento");

    // Full to the last block: the country list alone stays.
    {
        const int fd = ::open(QFile::encodeName(in_dati(riempimento)).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray blocco(4096, 'r');
        while (::write(fd, blocco.constData(), size_t(blocco.size())) > 0) {
        }
        ::close(fd);
    }
    const std::map<QString, QByteArray> paesi = {
        {QStringLiteral("iso3166.txt"), contenuto_di(QStringLiteral("iso3166.txt"), 20000)}};
    prepara(paesi);
    avvia_e_verifica(paesi, {{QStringLiteral("iso3166.txt"), Esito::rimasto}}, {riempimento});
    EXPECT_TRUE(messaggi.value(0).contains(qt_error_string(ENOSPC))) << messaggi.value(0).toStdString();

    // Room for some of the seven files only.
    ASSERT_TRUE(QFile::remove(in_dati(riempimento)));
    ASSERT_TRUE(QFile::remove(qui(QStringLiteral("iso3166.txt"))));
    std::map<QString, QByteArray> file;
    for (const QString& nome : Menu::file_dati())
        file[nome] = contenuto_di(nome, 200 * 1024);
    prepara(file);
    const std::map<QString, Esito> visti = avvia_e_verifica(file);
    const auto quanti = [&](Esito e) {
        return std::count_if(visti.begin(), visti.end(), [e](const auto& v) { return v.second == e; });
    };
    EXPECT_GE(quanti(Esito::spostato), 1);
    EXPECT_GE(quanti(Esito::rimasto), 1);
    EXPECT_EQ(quanti(Esito::in_entrambi), 0);

    // The next start, with room made: what stayed moves now.
    for (const auto& [nome, esito] : visti)
        if (esito == Esito::spostato) {
            ASSERT_TRUE(QFile::rename(in_dati(nome), qui(QStringLiteral("spostato-") + nome)));
        }
    std::map<QString, QByteArray> rimasti;
    for (const auto& [nome, esito] : visti)
        if (esito == Esito::rimasto)
            rimasti[nome] = file[nome];
    std::map<QString, Esito> attesi;
    for (const auto& [nome, byte] : rimasti)
        attesi[nome] = Esito::spostato;
    avvia_e_verifica(rimasti, attesi);
}

// A dangling link where the file should go is never written through: the
// file stays, the link and the place it names are left alone.
TEST_F(SpostamentoTest, UnLinkPendenteNeiDatiNonVieneAttraversato)
{
    ASSERT_TRUE(QDir(cartella.path()).mkpath(QStringLiteral("dati")));
    ASSERT_TRUE(QDir(cartella.path()).mkpath(QStringLiteral("fuori")));
    const QString fuori = qui(QStringLiteral("fuori/citta.dat"));
    ASSERT_TRUE(QFile::link(fuori, in_dati(QStringLiteral("citta.dat"))));
    const std::map<QString, QByteArray> file = {
        {QStringLiteral("citta.dat"), contenuto_di(QStringLiteral("citta.dat"), 5000)},
        {QStringLiteral("citta.idx"), contenuto_di(QStringLiteral("citta.idx"), 50)}};
    prepara(file);
    for (bool tra_file_system : {false, true}) {
        SCOPED_TRACE(tra_file_system);
        if (tra_file_system) {
            crea(qui(QStringLiteral("citta.idx")), file.at(QStringLiteral("citta.idx")));
            QFile::remove(in_dati(QStringLiteral("citta.idx")));
            FileSystemObject::imposta_guasti([](const QString&, FileSystemObject::Passo passo, qint64) {
                return passo == FileSystemObject::Passo::rinomina ? EXDEV : 0;
            });
        }
        avvia_e_verifica(file,
                         {{QStringLiteral("citta.dat"), Esito::rimasto}, {QStringLiteral("citta.idx"), Esito::spostato}},
                         {QStringLiteral("citta.dat")});
        EXPECT_FALSE(presente(fuori)) << "nothing written through the link";
        EXPECT_EQ(QFileInfo(in_dati(QStringLiteral("citta.dat"))).symLinkTarget(), fuori);
    }
}

// A link beside the program is moved as a link that still names the same
// file, whether its target is relative, absolute or another link, and also
// onto another file system; the file itself is never touched.
TEST_F(SpostamentoTest, UnLinkSpostatoNominaAncoraLoStessoFile)
{
    ASSERT_TRUE(QDir(cartella.path()).mkpath(QStringLiteral("condivisi")));
    const QString vero = qui(QStringLiteral("condivisi/citta.dat"));
    const QByteArray byte = contenuto_di(QStringLiteral("citta.dat"), 3000);
    crea(vero, byte);
    ASSERT_TRUE(QFile::link(QStringLiteral("citta.dat"), qui(QStringLiteral("condivisi/altro.dat"))));
    const struct {
        const char* nome;
        QByteArray bersaglio; // the link's target as written
        bool tra_file_system;
    } casi[] = {
        {"Relativo", "condivisi/citta.dat", false},
        {"RelativoConRisalita", "../" + QFile::encodeName(QFileInfo(cartella.path()).fileName()) + "/condivisi/citta.dat", false},
        {"Assoluto", QFile::encodeName(vero), false},
        {"LinkAUnLink", "condivisi/altro.dat", false},
        {"RelativoTraFileSystem", "condivisi/citta.dat", true},
    };
    struct stat atteso{};
    ASSERT_EQ(::stat(QFile::encodeName(vero).constData(), &atteso), 0);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(in_dati(QStringLiteral("citta.dat")));
        ASSERT_EQ(::symlink(c.bersaglio.constData(), QFile::encodeName(qui(QStringLiteral("citta.dat"))).constData()), 0);
        FileSystemObject::imposta_guasti([&](const QString&, FileSystemObject::Passo passo, qint64) {
            return c.tra_file_system && passo == FileSystemObject::Passo::rinomina ? EXDEV : 0;
        });
        avvia_e_verifica({}, {}, {QStringLiteral("citta.dat")});
        EXPECT_FALSE(presente(qui(QStringLiteral("citta.dat")))) << "the link is moved";
        const QString spostato = in_dati(QStringLiteral("citta.dat"));
        EXPECT_TRUE(QFileInfo(spostato).isSymLink());
        struct stat visto{};
        ASSERT_EQ(::stat(QFile::encodeName(spostato).constData(), &visto), 0) << "the moved link resolves";
        EXPECT_EQ(visto.st_ino, atteso.st_ino);
        EXPECT_EQ(visto.st_dev, atteso.st_dev);
        EXPECT_EQ(leggi(spostato), byte);
        EXPECT_EQ(leggi(vero), byte) << "the file itself is untouched";
        EXPECT_EQ(messaggi, QStringList());
    }
}

TEST(PercorsiTest, ARootFolderGetsNoDoubledSeparator)
{
    EXPECT_EQ(unisci_percorso(QStringLiteral("/"), QStringLiteral("dati")), QStringLiteral("/dati"));
    EXPECT_EQ(unisci_percorso(QStringLiteral("/opt/tervalo"), QStringLiteral("dati")),
              QStringLiteral("/opt/tervalo/dati"));
}

} // namespace
