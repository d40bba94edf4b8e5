// System services: the file-system object, the program folder, the clock,
// the screen, the message box and the document opener, with their seams.
#include "ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

namespace {

class Servizi : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        ASSERT_TRUE(tmp.isValid());
    }
    QString p(const QString& nome) const { return QDir::toNativeSeparators(tmp.path() + '/' + nome); }
    void scrivi(const QString& nome, const QByteArray& dati) const
    {
        QFile f(tmp.path() + '/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QTemporaryDir tmp;
    FileSystemObject fso;
};

TEST_F(Servizi, FolderExistsAndCreateFolderMakesOneLevel)
{
    EXPECT_TRUE(fso.folderexists(tmp.path()));
    EXPECT_FALSE(fso.folderexists(p("dati")));
    EXPECT_TRUE(fso.createfolder(p("dati")));
    EXPECT_TRUE(fso.folderexists(p("dati")));
    EXPECT_FALSE(fso.createfolder(p("dati")));           // exists already
    EXPECT_FALSE(fso.createfolder(p("a/b")));            // two levels
    EXPECT_FALSE(fso.folderexists(p("a")));
    scrivi("file", "x");
    EXPECT_FALSE(fso.folderexists(p("file")));           // a file is no folder
    EXPECT_FALSE(fso.createfolder(p("file")));
    EXPECT_FALSE(fso.folderexists(""));
}

TEST_F(Servizi, FileExistsAndMoveFile)
{
    scrivi("citta.dat", "12345");
    EXPECT_TRUE(fso.fileexists(p("citta.dat")));
    EXPECT_FALSE(fso.fileexists(p("citta.idx")));
    ASSERT_TRUE(fso.createfolder(p("dati")));
    EXPECT_FALSE(fso.fileexists(p("dati")));  // a folder is no file
    EXPECT_TRUE(fso.movefile(p("citta.dat"), p("dati/citta.dat")));
    EXPECT_FALSE(fso.fileexists(p("citta.dat")));
    EXPECT_TRUE(fso.fileexists(p("dati/citta.dat")));
    QFile spostato(tmp.path() + "/dati/citta.dat");
    ASSERT_TRUE(spostato.open(QIODevice::ReadOnly));
    EXPECT_EQ(spostato.readAll(), "12345");
    // The destination exists: nothing moves, both copies stay.
    scrivi("citta.dat", "nuovo");
    EXPECT_FALSE(fso.movefile(p("citta.dat"), p("dati/citta.dat")));
    EXPECT_TRUE(fso.fileexists(p("citta.dat")));
    EXPECT_FALSE(fso.movefile(p("manca.dat"), p("dati/manca.dat")));
    EXPECT_FALSE(fso.movefile(p("citta.dat"), p("nessuna/citta.dat")));
    EXPECT_TRUE(fso.fileexists(p("citta.dat")));
}

// The copy between file systems (forced through the seam): the source's
// permissions kept, no provisional name left, the reason of a refusal given;
// what is no file, or a destination taken by any kind of entry, moves nothing.
TEST_F(Servizi, MoveFileCopiesWithTheSourcesPermissionsAndSaysWhyItRefuses)
{
    FileSystemObject::imposta_guasti([](const QString&, FileSystemObject::Passo passo, qint64) {
        return passo == FileSystemObject::Passo::rinomina ? EXDEV : 0;
    });
    ASSERT_TRUE(fso.createfolder(p("dati")));
    scrivi("citta.dat", QByteArray(70000, 'c'));
    ASSERT_TRUE(QFile::setPermissions(p("citta.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup));
    QString motivo = "prima";
    EXPECT_TRUE(fso.movefile(p("citta.dat"), p("dati/citta.dat"), &motivo));
    EXPECT_EQ(motivo, QString());
    EXPECT_FALSE(QFile::exists(p("citta.dat")));
    EXPECT_EQ(QFile::permissions(p("dati/citta.dat")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup);
    QFile f(p("dati/citta.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(70000, 'c'));
    EXPECT_EQ(QDir(p("dati")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"citta.dat"});

    const struct {
        const char* nome;
        std::function<bool()> prepara; // what stands at the source and at the destination
        QString motivo;
    } casi[] = {
        {"DestinazioneLinkPendente",
         [&] { scrivi("a.dat", "a"); return QFile::link(p("nessuno"), p("dati/a.dat")); },
         "al suo posto c'è già un collegamento"},
        {"DestinazioneCartella",
         [&] { scrivi("a.dat", "a"); return QDir().mkdir(p("dati/a.dat")); },
         "al suo posto c'è già un altro elemento"},
        {"SorgenteCartella", [&] { return QDir().mkdir(p("a.dat")); }, "non è un file"},
        {"SorgenteLinkPendente", [&] { return QFile::link(p("nessuno"), p("a.dat")); }, "non è un file"},
        {"SorgenteMancante", [] { return true; }, qt_error_string(ENOENT)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(p("dati/a.dat")).removeRecursively();
        QDir(p("a.dat")).removeRecursively();
        QFile::remove(p("a.dat"));
        QFile::remove(p("dati/a.dat"));
        ASSERT_TRUE(c.prepara());
        const QStringList prima = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        EXPECT_FALSE(fso.movefile(p("a.dat"), p("dati/a.dat"), &motivo));
        EXPECT_EQ(motivo, c.motivo);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), prima);
        EXPECT_FALSE(QFile::exists(p("nessuno"))) << "nothing written through a link";
    }
}

TEST_F(Servizi, ProgramFolderIsTheExecutablesUnlessFixed)
{
    EXPECT_EQ(Programma::cartella(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    Programma::imposta_cartella(tmp.path());
    EXPECT_EQ(Programma::cartella(), QDir::toNativeSeparators(tmp.path()));
    Programma::ripristina_cartella();
    EXPECT_EQ(Programma::cartella(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

TEST_F(Servizi, ClockCanBeFixed)
{
    const QDateTime t(QDate(2024, 3, 14), QTime(9, 5));
    Orologio::imposta(t);
    EXPECT_EQ(Orologio::adesso(), t);
    int letture = 0;
    Orologio::imposta([&] { return t.addSecs(60 * ++letture); });
    EXPECT_EQ(Orologio::adesso().time(), QTime(9, 6));
    EXPECT_EQ(Orologio::adesso().time(), QTime(9, 7));
    Orologio::ripristina();
    EXPECT_LE(std::abs(Orologio::adesso().secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(Servizi, ScreenInTwipsAndConversions)
{
    EXPECT_DOUBLE_EQ(Schermo::larghezza(), 19200);
    EXPECT_DOUBLE_EQ(Schermo::altezza(), 14400);
    EXPECT_EQ(Schermo::pixel(1440), 96);
    EXPECT_EQ(Schermo::pixel(14000), 933);
    EXPECT_DOUBLE_EQ(Schermo::twips(96), 1440);
    EXPECT_DOUBLE_EQ(Schermo::twips_per_pixel(), 15);
    Schermo::imposta_dpi(120);
    EXPECT_EQ(Schermo::pixel(1440), 120);
    Schermo::ripristina();
    EXPECT_GT(Schermo::dpi(), 0);
    EXPECT_GT(Schermo::larghezza(), 0);  // the real (offscreen) screen
}

TEST_F(Servizi, MessageBoxAndDocumentOpenerAreRecorded)
{
    QStringList testi;
    Messaggi::imposta_registratore([&](const QString& t) { testi << t; });
    MsgBox("Ho bisogno di almeno 2 caratteri per ricercare la localita");
    EXPECT_EQ(testi, QStringList{"Ho bisogno di almeno 2 caratteri per ricercare la localita"});
    QList<QUrl> aperti;
    Documenti::imposta_registratore([&](const QUrl& u) {
        aperti << u;
        return false;
    });
    const QUrl pagina = QUrl::fromLocalFile("/prog/dati/vorel.htm");
    EXPECT_FALSE(ApriDocumento(pagina));  // what the opener answered
    EXPECT_EQ(aperti, QList<QUrl>{pagina});
}

TEST_F(Servizi, FaiEventiRunsWaitingEvents)
{
    bool eseguito = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { eseguito = true; }, Qt::QueuedConnection);
    FaiEventi();
    EXPECT_TRUE(eseguito);
}

}  // namespace
