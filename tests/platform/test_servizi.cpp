// System services: the file-system object, the program folder, the clock,
// the screen, the message box and the document opener, with their seams.
#include "ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
