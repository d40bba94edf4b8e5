#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "tests/support/non_file.h"
#include "tests/support/sentinella.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString scrivi(const QTemporaryDir& dir, const char* nome, const QByteArray& contenuto)
{
    const QString p = dir.filePath(QString::fromLatin1(nome));
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    return p;
}

TEST(FileRecordFissi, CountDropsAPartialLastRecord)
{
    QTemporaryDir dir;
    QByteArray dati;
    for (int i = 0; i < 25; ++i)
        dati.append(static_cast<char>('a' + i));
    FileRecordFissi f(scrivi(dir, "x.dat", dati), 11);
    EXPECT_EQ(f.conta(), 2);
    QByteArray buf;
    ASSERT_TRUE(f.leggi(2, buf));
    EXPECT_EQ(buf, dati.mid(11, 11));
    EXPECT_FALSE(f.leggi(3, buf)) << "the last 3 bytes are no record";
    EXPECT_EQ(buf, dati.mid(11, 11)) << "a failed read leaves the buffer alone";
}

TEST(FileRecordFissi, MissingFileOrFolderReadsAsEmpty)
{
    FileRecordFissi f(QStringLiteral("/nonexistent/dati/citta.dat"), 128);
    EXPECT_FALSE(f.aperto());
    EXPECT_EQ(f.conta(), 0);
    EXPECT_FALSE(f.guasto()) << "a missing file is no fault";
    QByteArray buf;
    EXPECT_FALSE(f.leggi(1, buf));
}

TEST(FileRecordFissi, RecordZeroNegativeAndPastTheEndAreNoRecords)
{
    QTemporaryDir dir;
    FileRecordFissi f(scrivi(dir, "y.dat", QByteArray(40, 'z')), 10);
    QByteArray buf;
    EXPECT_FALSE(f.leggi(0, buf));
    EXPECT_FALSE(f.leggi(-7, buf));
    EXPECT_FALSE(f.leggi(5, buf));
    EXPECT_TRUE(f.leggi(4, buf));
}

TEST(FileRecordFissi, ReadsEveryRecordAcrossBlocksInAnyOrder)
{
    QTemporaryDir dir;
    const int n = 20000; // several read blocks
    QByteArray dati;
    for (int i = 1; i <= n; ++i)
        dati.append(QByteArray::number(i).rightJustified(7, ' '));
    FileRecordFissi f(scrivi(dir, "z.dat", dati), 7);
    ASSERT_EQ(f.conta(), n);
    QByteArray buf;
    for (int i : {1, n, 2, 9362, 9363, 9364, n - 1, 1}) {
        ASSERT_TRUE(f.leggi(i, buf));
        EXPECT_EQ(buf.trimmed().toInt(), i);
    }
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(f.leggi(i, buf));
        ASSERT_EQ(buf.trimmed().toInt(), i);
    }
}

TEST(FileRecordFissi, ClosingReleasesTheFile)
{
    QTemporaryDir dir;
    FileRecordFissi f(scrivi(dir, "w.dat", QByteArray(22, 'q')), 11);
    EXPECT_TRUE(f.aperto());
    f.chiudi();
    EXPECT_FALSE(f.aperto());
    QByteArray buf;
    EXPECT_FALSE(f.leggi(1, buf));
}

TEST(FileRecordFissi, PathsLieInTheDataFolder)
{
    const QString prima = percorso_dati;
    percorso_dati = QStringLiteral("/opt/tervalo/dati");
    EXPECT_EQ(percorso_file(QStringLiteral("citta.idx")), QStringLiteral("/opt/tervalo/dati/citta.idx"));
    percorso_dati = prima;
}

// ---- Paths that are no regular file, and files that fail -------------------

class FileDatiOstili : public ::testing::Test {
protected:
    void TearDown() override { FileDati::ripristina_guasti(); }
    QTemporaryDir dir;
};

class NonFileLettoComeMancante : public ::testing::TestWithParam<NonFile> {};

// Neither opening nor reading waits: a pipe without a writer, a socket, a
// device that never ends and a folder all read as a missing file, with no
// fault to report.
TEST_P(NonFileLettoComeMancante, SenzaAttesaESenzaGuasto)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("archivio.dat"));
    ASSERT_TRUE(crea_non_file(GetParam(), p));
    const Sentinella s(std::string("opening a ") + nome_non_file(GetParam()), std::chrono::seconds(20));

    FileDati d(p);
    EXPECT_FALSE(d.aperto());
    EXPECT_FALSE(d.guasto());
    EXPECT_EQ(d.dimensione(), 0);
    EXPECT_EQ(d.leggi_tutto(), QByteArray());

    FileRecordFissi f(p, 11);
    EXPECT_FALSE(f.aperto());
    EXPECT_FALSE(f.guasto());
    EXPECT_EQ(f.conta(), 0);
    QByteArray buf("x");
    EXPECT_FALSE(f.leggi(1, buf));
    EXPECT_EQ(buf, "x");
}

INSTANTIATE_TEST_SUITE_P(Tipi, NonFileLettoComeMancante,
                         ::testing::Values(NonFile::fifo, NonFile::socket, NonFile::dev_zero,
                                           NonFile::cartella),
                         [](const auto& info) { return std::string(nome_non_file(info.param)); });

TEST_F(FileDatiOstili, UnLinkAUnFileVeroSiLeggeComeIlFile)
{
    const QString vero = scrivi(dir, "vero.dat", QByteArray("abcdefghijk"));
    const QString link = dir.filePath(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(vero, link));
    FileRecordFissi f(link, 11);
    EXPECT_EQ(f.conta(), 1);
    QByteArray buf;
    EXPECT_TRUE(f.leggi(1, buf));
    EXPECT_EQ(buf, "abcdefghijk");
}

// A link that leads back to itself is no missing file: the system's reason
// is the fault, for the count as for the read.
TEST_F(FileDatiOstili, UnCicloDiLinkEUnGuastoColMotivo)
{
    const QString a = dir.filePath(QStringLiteral("citta.dat"));
    const QString b = dir.filePath(QStringLiteral("altro.dat"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    FileRecordFissi f(a, 128);
    EXPECT_FALSE(f.aperto());
    EXPECT_EQ(f.conta(), 0);
    ASSERT_TRUE(f.guasto());
    EXPECT_TRUE(f.guasto()->contains(QDir::toNativeSeparators(a)));
    EXPECT_TRUE(f.guasto()->contains(qt_error_string(ELOOP))) << f.guasto()->toStdString();
}

// The reason the system gives for an opening or a read that fails, with the
// file's path, becomes the fault; nothing is read and the file is closed.
TEST_F(FileDatiOstili, UnAperturaOUnaLetturaCheFallisceEUnGuastoColMotivo)
{
    const QString p = scrivi(dir, "citta.idx", QByteArray(44, 'q'));
    const struct {
        FileDati::Passo passo;
        int errore;
    } casi[] = {{FileDati::Passo::apertura, EACCES}, {FileDati::Passo::lettura, EIO},
                {FileDati::Passo::apertura, EMFILE}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.errore);
        FileDati::imposta_guasti([&](const QString& percorso, FileDati::Passo passo) {
            return percorso == p && passo == c.passo ? c.errore : 0;
        });
        const QString atteso = QStringLiteral("Impossibile leggere il file %1:\n%2")
                                   .arg(QDir::toNativeSeparators(p), qt_error_string(c.errore));

        FileDati d(p);
        EXPECT_EQ(d.leggi_tutto(), QByteArray());
        EXPECT_EQ(d.guasto(), std::optional<QString>(atteso));
        EXPECT_FALSE(d.aperto());

        FileRecordFissi f(p, 11);
        QByteArray buf("prima");
        EXPECT_FALSE(f.leggi(1, buf));
        EXPECT_EQ(buf, "prima");
        EXPECT_EQ(f.guasto(), std::optional<QString>(atteso));
        EXPECT_FALSE(f.aperto());
    }
}

// A read that fails in the middle of a scan: the records before it were
// read, none after it is, and the fault stays.
TEST_F(FileDatiOstili, UnaLetturaCheFallisceAMetaScansioneFermaLaScansione)
{
    const int n = 20000; // several read blocks
    QByteArray dati;
    for (int i = 1; i <= n; ++i)
        dati.append(QByteArray::number(i).rightJustified(7, ' '));
    const QString p = scrivi(dir, "lungo.dat", dati);
    int letture = 0;
    FileDati::imposta_guasti([&](const QString&, FileDati::Passo passo) {
        return passo == FileDati::Passo::lettura && ++letture == 2 ? EIO : 0;
    });
    FileRecordFissi f(p, 7);
    ASSERT_EQ(f.conta(), n);
    QByteArray buf;
    qint64 letti = 0;
    while (letti < n && f.leggi(letti + 1, buf))
        ++letti;
    EXPECT_GT(letti, 0);
    EXPECT_LT(letti, n);
    EXPECT_TRUE(f.guasto());
    EXPECT_FALSE(f.aperto());
    EXPECT_FALSE(f.leggi(1, buf)) << "a failed file stays closed";
}

// A file that shrinks between its opening and the read gives what is left;
// one that grows is read only up to the length it had when it was opened.
TEST_F(FileDatiOstili, LaLetturaSiFermaAllaLunghezzaDiApertura)
{
    QByteArray dati;
    for (int i = 1; i <= 10; ++i)
        dati.append(QByteArray::number(i).rightJustified(5, '0'));
    const struct {
        const char* nome;
        qint64 nuova_lunghezza;
        qint64 record_letti;
    } casi[] = {{"SiRestringe", 17, 3}, {"SiAzzera", 0, 0}, {"Cresce", 50 + 5 * 1000, 10}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = scrivi(dir, "mobile.dat", dati);
        // The file changes once, just before the first read.
        bool cambiato = false;
        FileDati::imposta_guasti([&](const QString& percorso, FileDati::Passo passo) {
            if (passo == FileDati::Passo::lettura && !cambiato) {
                cambiato = true;
                QFile f(percorso);
                EXPECT_TRUE(f.resize(c.nuova_lunghezza));
            }
            return 0;
        });
        {
            FileDati d(p);
            EXPECT_EQ(d.dimensione(), 50);
            EXPECT_EQ(d.leggi_tutto(), dati.left(std::min<qint64>(50, c.nuova_lunghezza)));
            EXPECT_FALSE(d.guasto());
        }
        ASSERT_TRUE(QFile(p).remove());
        scrivi(dir, "mobile.dat", dati);
        cambiato = false;
        FileRecordFissi f(p, 5);
        EXPECT_EQ(f.conta(), 10) << "counted when opened";
        QByteArray buf;
        qint64 letti = 0;
        for (qint64 i = 1; i <= 12; ++i) {
            if (!f.leggi(i, buf))
                break;
            EXPECT_EQ(buf.toInt(), i);
            ++letti;
        }
        EXPECT_EQ(letti, c.record_letti);
        EXPECT_FALSE(f.guasto());
        ASSERT_TRUE(QFile(p).remove());
    }
}

// A bound on what is read whole: a longer file is refused before anything
// is read, sparse files of a gigabyte included.
TEST_F(FileDatiOstili, UnFileOltreIlLimiteERifiutatoSenzaLeggerlo)
{
    const QString p = dir.filePath(QStringLiteral("tzone3.dat"));
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    FileDati::imposta_guasti([](const QString&, FileDati::Passo passo) {
        EXPECT_NE(passo, FileDati::Passo::lettura) << "nothing of a refused file is read";
        return 0;
    });
    FileDati d(p, 16 * 1024 * 1024);
    EXPECT_FALSE(d.aperto());
    ASSERT_TRUE(d.guasto());
    EXPECT_TRUE(d.guasto()->contains(QDir::toNativeSeparators(p)));
    EXPECT_TRUE(d.guasto()->contains(QStringLiteral("troppo grande")));
    EXPECT_EQ(d.leggi_tutto(), QByteArray());

    // At the bound itself the file is read.
    FileDati::ripristina_guasti();
    const QString q = scrivi(dir, "giusto.dat", QByteArray(1000, 'g'));
    FileDati e(q, 1000);
    EXPECT_EQ(e.leggi_tutto(), QByteArray(1000, 'g'));
    EXPECT_FALSE(e.guasto());
}

// Runs `controllo` as a user whom permissions bind and returns what it found
// wrong (empty: nothing). Not root: here. Root (as in CI): in a forked child
// that first becomes the user nobody (or its usual id where the name is
// unknown); a child that cannot give up root is a failure with its reason.
std::string come_utente_comune(const std::function<std::string()>& controllo)
{
    if (::geteuid() != 0)
        return controllo();
    const passwd* pw = ::getpwnam("nobody");
    const uid_t uid = pw ? pw->pw_uid : 65534;
    const gid_t gid = pw ? pw->pw_gid : 65534;
    int tubo[2];
    if (::pipe(tubo) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return std::string("fork: ") + std::strerror(errno);
    if (figlio == 0) {
        ::close(tubo[0]);
        std::string esito;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            esito = "cannot become user " + std::to_string(uid) + ": " + std::strerror(errno);
        else if (::geteuid() == 0 || ::setuid(0) == 0)
            esito = "still privileged after becoming user " + std::to_string(uid);
        else
            esito = controllo();
        for (size_t fatto = 0; fatto < esito.size();) {
            const ssize_t w = ::write(tubo[1], esito.data() + fatto, esito.size() - fatto);
            if (w <= 0)
                break;
            fatto += size_t(w);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    std::string esito;
    char blocco[512];
    for (ssize_t n; (n = ::read(tubo[0], blocco, sizeof blocco)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        esito.append(blocco, size_t(n));
    }
    ::close(tubo[0]);
    int stato = 0;
    while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        esito += " (the unprivileged child did not end normally)";
    return esito;
}

// The permission case for real: a file without read permission is a fault
// with the system's reason; once readable again, the same user reads it.
TEST_F(FileDatiOstili, UnFileSenzaPermessoDiLetturaEUnGuasto)
{
    const QString p = scrivi(dir, "airlon.dat", QByteArray(410, 'a'));
    // The folder itself open to everyone: only the file's own permission bars.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                      QFileDevice::ExeGroup));
    const auto controllo = [&p](bool leggibile) {
        return come_utente_comune([&p, leggibile]() -> std::string {
            FileRecordFissi f(p, 205);
            if (leggibile) {
                QByteArray buf;
                if (f.guasto())
                    return "readable file: " + f.guasto()->toStdString();
                if (f.conta() != 2 || !f.leggi(2, buf) || buf != QByteArray(205, 'a'))
                    return "readable file: not read whole";
                return {};
            }
            if (f.conta() != 0 || f.aperto())
                return "unreadable file opened";
            if (!f.guasto())
                return "unreadable file: no fault";
            if (!f.guasto()->contains(qt_error_string(EACCES)))
                return "unreadable file: " + f.guasto()->toStdString();
            return {};
        });
    };
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::Permissions()));
    EXPECT_EQ(controllo(false), "");
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther));
    EXPECT_EQ(controllo(true), "");
}

} // namespace
