#include "platform/servizi.h"

#include "platform/form.h"
#include "platform/schermo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::function<QDateTime()> sorgente_orologio;
QString cartella_fissa;
bool cartella_impostata = false;
std::function<void()> azione_fine;
std::function<bool(const QUrl&)> registratore_documenti;
std::function<void(const QString&)> registratore_messaggi;
std::function<int(const QString&, FileSystemObject::Passo, qint64)> guasti_spostamento;

QString percorso(const QString& p)
{
    return QDir::fromNativeSeparators(p);
}
}  // namespace

void FaiEventi()
{
    if (Forms::terminato())
        return;
    QCoreApplication::processEvents();
}

QDateTime Orologio::adesso()
{
    return sorgente_orologio ? sorgente_orologio() : QDateTime::currentDateTime();
}

void Orologio::imposta(const QDateTime& momento)
{
    sorgente_orologio = [momento] { return momento; };
}

void Orologio::imposta(std::function<QDateTime()> sorgente)
{
    sorgente_orologio = std::move(sorgente);
}

void Orologio::ripristina()
{
    sorgente_orologio = nullptr;
}

QString Programma::cartella()
{
    if (cartella_impostata)
        return cartella_fissa;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void Programma::imposta_cartella(const QString& c)
{
    cartella_fissa = QDir::toNativeSeparators(c);
    cartella_impostata = true;
}

void Programma::ripristina_cartella()
{
    cartella_fissa.clear();
    cartella_impostata = false;
}

void Programma::fine()
{
    if (azione_fine)
        azione_fine();
    else
        QCoreApplication::exit(0);
}

void Programma::imposta_fine(std::function<void()> azione)
{
    azione_fine = std::move(azione);
}

void Programma::ripristina_fine()
{
    azione_fine = nullptr;
}

bool FileSystemObject::folderexists(const QString& p) const
{
    return !p.isEmpty() && QFileInfo(percorso(p)).isDir();
}

bool FileSystemObject::createfolder(const QString& p) const
{
    if (p.isEmpty() || QFileInfo::exists(percorso(p)))
        return false;
    return QDir().mkdir(percorso(p));
}

bool FileSystemObject::fileexists(const QString& p) const
{
    return !p.isEmpty() && QFileInfo(percorso(p)).isFile();
}

namespace {
using Passo = FileSystemObject::Passo;

int guasto_spostamento(const QString& destinazione, Passo passo, qint64 scritti = 0)
{
    return guasti_spostamento ? guasti_spostamento(destinazione, passo, scritti) : 0;
}

QString motivo_di(int errore) { return qt_error_string(errore); }

// Renames without ever replacing what is at `a` (0, or the errno value).
int rinomina_senza_sostituire(const QByteArray& da, const QByteArray& a)
{
    if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int e = errno;
    if (e != EINVAL && e != ENOSYS)
        return e;
    // A file system without the flag: look first, then rename.
    struct stat st{};
    if (::lstat(a.constData(), &st) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(da.constData(), a.constData()) == 0 ? 0 : errno;
}

// Makes the renames inside `cartella` durable before a source is removed.
// A file system that cannot sync a folder has nothing more to give.
void sincronizza_cartella(const QByteArray& cartella)
{
    const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A name of the destination's folder that no archive has (hidden, with a
// random tail), for the copy or the link until it is whole.
QByteArray nome_provvisorio(const QString& a)
{
    const QFileInfo i(a);
    const QString coda = QString::number(QRandomGenerator::global()->generate(), 16);
    return QFile::encodeName(i.path() + QStringLiteral("/.") + i.fileName() + u'.' + coda +
                             QStringLiteral(".parziale"));
}

// Makes an entry under a provisional name for `a`: `crea` tries one name
// and gives 0 or the errno value; a name already taken is drawn again.
template <class Crea>
int crea_provvisorio(const QString& a, QByteArray& nome, Crea crea)
{
    int e = EEXIST;
    for (int tentativo = 0; tentativo < 100 && e == EEXIST; ++tentativo) {
        nome = nome_provvisorio(a);
        e = crea(nome);
    }
    return e;
}

QByteArray cartella_di(const QString& a) { return QFile::encodeName(QFileInfo(a).path()); }

// Removes the source once its copy or new link is in place.
QString rimuovi_sorgente(const QByteArray& da, const QString& a)
{
    int e = guasto_spostamento(a, Passo::rimozione);
    if (!e && ::unlink(da.constData()) != 0)
        e = errno;
    if (!e)
        return {};
    return QStringLiteral("la copia è completa, ma l'originale non si può togliere: %1").arg(motivo_di(e));
}

// A link becomes a new link beside the destination naming the same file:
// a relative target is read from the link's own folder, so it is given as
// that folder's path followed by the target.
QString sposta_collegamento(const QByteArray& da, const QString& sorgente, const QString& a)
{
    QByteArray bersaglio(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(da.constData(), bersaglio.data(), size_t(bersaglio.size()));
        if (n < 0)
            return motivo_di(errno);
        if (n < bersaglio.size()) {
            bersaglio.truncate(n);
            break;
        }
        bersaglio.resize(bersaglio.size() * 2);
    }
    if (bersaglio.isEmpty())
        return motivo_di(ENOENT);
    if (!bersaglio.startsWith('/'))
        bersaglio = QFile::encodeName(QFileInfo(sorgente).absolutePath()) + '/' + bersaglio;

    QByteArray provvisorio;
    int e = crea_provvisorio(a, provvisorio, [&](const QByteArray& nome) {
        return ::symlink(bersaglio.constData(), nome.constData()) == 0 ? 0 : errno;
    });
    if (!e)
        e = rinomina_senza_sostituire(provvisorio, QFile::encodeName(a));
    if (e) {
        ::unlink(provvisorio.constData());
        return motivo_di(e);
    }
    sincronizza_cartella(cartella_di(a));
    return rimuovi_sorgente(da, a);
}

// The copy between file systems. Raw writes keep nothing in a buffer of
// ours, so the sync is the flush; the copy's length must be the source's
// before it takes the destination's name.
QString copia_e_rimuovi(const QByteArray& da, const QString& a)
{
    const int in = ::open(da.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return motivo_di(errno);
    struct stat st{};
    const bool letto = ::fstat(in, &st) == 0;
    if (!letto || !S_ISREG(st.st_mode)) {
        const QString motivo = letto ? QStringLiteral("non è un file") : motivo_di(errno);
        ::close(in);
        return motivo;
    }

    QByteArray provvisorio;
    int out = -1;
    const int e = crea_provvisorio(a, provvisorio, [&](const QByteArray& nome) {
        out = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return out >= 0 ? 0 : errno;
    });
    if (e) {
        ::close(in);
        return motivo_di(e);
    }
    const auto fallita = [&](const QString& motivo) {
        if (out >= 0)
            ::close(out);
        ::unlink(provvisorio.constData());
        ::close(in);
        return motivo;
    };
    // The source's permissions; a file system that keeps none refuses this harmlessly.
    (void)::fchmod(out, st.st_mode & 0777);

    QByteArray blocco(64 * 1024, Qt::Uninitialized);
    qint64 scritti = 0;
    for (;;) {
        const ssize_t letti = ::read(in, blocco.data(), size_t(blocco.size()));
        if (letti < 0) {
            if (errno == EINTR)
                continue;
            return fallita(motivo_di(errno));
        }
        if (letti == 0)
            break;
        for (ssize_t fatto = 0; fatto < letti;) {
            if (const int g = guasto_spostamento(a, Passo::scrittura, scritti))
                return fallita(motivo_di(g));
            const ssize_t w = ::write(out, blocco.constData() + fatto, size_t(letti - fatto));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return fallita(motivo_di(errno));
            }
            fatto += w;
            scritti += w;
        }
    }
    if (const int g = guasto_spostamento(a, Passo::sincronia, scritti))
        return fallita(motivo_di(g));
    if (::fsync(out) != 0)
        return fallita(motivo_di(errno));
    struct stat copia{};
    struct stat ora{};
    if (::fstat(out, &copia) != 0 || ::fstat(in, &ora) != 0)
        return fallita(motivo_di(errno));
    if (copia.st_size != scritti || ora.st_size != scritti)
        return fallita(QStringLiteral("la copia non è completa (%1 di %2 byte)")
                           .arg(qint64(copia.st_size))
                           .arg(qint64(ora.st_size)));
    const int chiusa = ::close(out);
    out = -1;
    if (chiusa != 0)
        return fallita(motivo_di(errno));
    if (const int r = rinomina_senza_sostituire(provvisorio, QFile::encodeName(a)))
        return fallita(motivo_di(r));
    ::close(in);
    sincronizza_cartella(cartella_di(a));
    return rimuovi_sorgente(da, a);
}

QString sposta(const QString& sorgente, const QString& a)
{
    const QByteArray da = QFile::encodeName(sorgente);
    const QByteArray verso = QFile::encodeName(a);
    struct stat st{};
    if (::lstat(da.constData(), &st) != 0)
        return motivo_di(errno);
    const bool collegamento = S_ISLNK(st.st_mode);
    struct stat vero{};
    if (collegamento ? ::stat(da.constData(), &vero) != 0 || !S_ISREG(vero.st_mode)
                     : !S_ISREG(st.st_mode))
        return QStringLiteral("non è un file");
    // Looked at without following a link: a dangling one counts as there.
    struct stat la{};
    if (::lstat(verso.constData(), &la) == 0)
        return S_ISLNK(la.st_mode) ? QStringLiteral("al suo posto c'è già un collegamento")
                                   : QStringLiteral("al suo posto c'è già un altro elemento");
    if (errno != ENOENT)
        return motivo_di(errno);
    if (collegamento)
        return sposta_collegamento(da, sorgente, a);

    int e = guasto_spostamento(a, Passo::rinomina);
    if (!e)
        e = rinomina_senza_sostituire(da, verso);
    if (e == EXDEV)
        return copia_e_rimuovi(da, a);
    return e ? motivo_di(e) : QString();
}
} // namespace

bool FileSystemObject::movefile(const QString& sorgente, const QString& destinazione,
                                QString* motivo) const
{
    const QString m = sposta(percorso(sorgente), percorso(destinazione));
    if (motivo)
        *motivo = m;
    return m.isEmpty();
}

void FileSystemObject::imposta_guasti(std::function<int(const QString&, Passo, qint64)> guasti)
{
    guasti_spostamento = std::move(guasti);
}

void FileSystemObject::ripristina_guasti() { guasti_spostamento = nullptr; }

bool ApriDocumento(const QUrl& documento)
{
    if (registratore_documenti)
        return registratore_documenti(documento);
    return QDesktopServices::openUrl(documento);
}

void Documenti::imposta_registratore(std::function<bool(const QUrl&)> r)
{
    registratore_documenti = std::move(r);
}

void Documenti::ripristina()
{
    registratore_documenti = nullptr;
}

void MsgBox(const QString& testo)
{
    if (registratore_messaggi) {
        registratore_messaggi(testo);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tervalo"), testo, QMessageBox::Ok);
    box.exec();
}

void Messaggi::imposta_registratore(std::function<void(const QString&)> r)
{
    registratore_messaggi = std::move(r);
}

void Messaggi::ripristina()
{
    registratore_messaggi = nullptr;
}

void ripristina_servizi()
{
    Orologio::ripristina();
    Programma::ripristina_cartella();
    Programma::ripristina_fine();
    Documenti::ripristina();
    Messaggi::ripristina();
    FileSystemObject::ripristina_guasti();
    Schermo::ripristina();
}
