#include "common/file_record.h"

#include "common/dichiarazioni.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 byte_per_blocco = 64 * 1024;

std::function<int(const QString&, FileDati::Passo)> guasti_prova;

int guasto_prova(const QString& percorso, FileDati::Passo passo)
{
    return guasti_prova ? guasti_prova(percorso, passo) : 0;
}

// The path is gone, or a step of it is no folder: the file is missing.
bool mancante(int errore) { return errore == ENOENT || errore == ENOTDIR; }
} // namespace

FileDati::FileDati(const QString& percorso, qint64 massimo) : percorso_(percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // The kind is looked at before anything is opened: a named pipe would
    // block the opening, a device would never end.
    struct stat st{};
    if (::stat(nome.constData(), &st) != 0) {
        if (!mancante(errno))
            fallito(qt_error_string(errno));
        return;
    }
    if (!S_ISREG(st.st_mode))
        return;
    if (const int e = guasto_prova(percorso_, Passo::apertura)) {
        fallito(qt_error_string(e));
        return;
    }
    // Opened without waiting, in case the path was replaced since the look:
    // the kind is checked again on what was opened.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (!mancante(errno))
            fallito(qt_error_string(errno));
        return;
    }
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        fallito(qt_error_string(e));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    if (massimo >= 0 && st.st_size > massimo) {
        ::close(fd);
        fallito(QStringLiteral("il file è troppo grande (%1 byte, al massimo %2)")
                    .arg(qint64(st.st_size))
                    .arg(massimo));
        return;
    }
    fd_ = fd;
    dimensione_ = st.st_size;
}

FileDati::~FileDati() { chiudi(); }

void FileDati::chiudi()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    dimensione_ = 0;
}

void FileDati::fallito(const QString& motivo)
{
    chiudi();
    guasto_ = messaggio_guasto(percorso_, motivo);
}

qint64 FileDati::leggi(qint64 da, char* dove, qint64 quanti)
{
    if (fd_ < 0 || da < 0 || quanti <= 0 || da >= dimensione_)
        return 0;
    const qint64 n = std::min(quanti, dimensione_ - da);
    if (const int e = guasto_prova(percorso_, Passo::lettura)) {
        fallito(qt_error_string(e));
        return -1;
    }
    qint64 letti = 0;
    while (letti < n) {
        const ssize_t r = ::pread(fd_, dove + letti, size_t(n - letti), off_t(da + letti));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            fallito(qt_error_string(errno));
            return -1;
        }
        if (r == 0)
            break; // the file has shrunk: what is left is all there is
        letti += r;
    }
    return letti;
}

QByteArray FileDati::leggi_tutto()
{
    QByteArray b(dimensione_, Qt::Uninitialized);
    const qint64 letti = leggi(0, b.data(), b.size());
    if (letti < 0)
        return {};
    b.truncate(letti);
    return b;
}

void FileDati::imposta_guasti(std::function<int(const QString&, Passo)> guasti)
{
    guasti_prova = std::move(guasti);
}

void FileDati::ripristina_guasti() { guasti_prova = nullptr; }

QString messaggio_guasto(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile leggere il file %1:\n%2")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

FileRecordFissi::FileRecordFissi(const QString& percorso, int lunghezza)
    : file_(percorso), lunghezza_(lunghezza > 0 ? lunghezza : 1)
{
    conta_ = file_.dimensione() / lunghezza_;
}

FileRecordFissi::~FileRecordFissi() { chiudi(); }

void FileRecordFissi::chiudi()
{
    file_.chiudi();
    blocco_.clear();
    nel_blocco_ = 0;
}

bool FileRecordFissi::leggi(qint64 numero, QByteArray& buffer)
{
    if (!file_.aperto() || numero < 1 || numero > conta_)
        return false;
    if (numero < primo_nel_blocco_ || numero >= primo_nel_blocco_ + nel_blocco_) {
        const qint64 quanti = std::min<qint64>(std::max<qint64>(1, byte_per_blocco / lunghezza_),
                                               conta_ - numero + 1);
        blocco_.resize(quanti * lunghezza_);
        const qint64 letti = file_.leggi((numero - 1) * lunghezza_, blocco_.data(), blocco_.size());
        if (letti < lunghezza_) {
            nel_blocco_ = 0;
            if (letti < 0)
                blocco_.clear();
            return false;
        }
        primo_nel_blocco_ = numero;
        nel_blocco_ = letti / lunghezza_;
    }
    const qint64 da = (numero - primo_nel_blocco_) * lunghezza_;
    // Copied in place: a scan reads into the same buffer at every record.
    if (buffer.size() != lunghezza_)
        buffer.resize(lunghezza_);
    std::memcpy(buffer.data(), blocco_.constData() + da, static_cast<size_t>(lunghezza_));
    return true;
}

QString percorso_file(const QString& nome)
{
    return percorso_dati + QLatin1Char('/') + nome;
}
