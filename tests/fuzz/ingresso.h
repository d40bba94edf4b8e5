#pragma once
// What every fuzz target shares: cutting the input into a few short texts and
// a remainder, a private data folder for the files it writes, a check that
// aborts (and so is reported) with a message, and a count of open files.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

#define VERIFICA(condizione)                                                                   \
    do {                                                                                       \
        if (!(condizione)) {                                                                   \
            std::fprintf(stderr, "%s:%d: violated: %s\n", __FILE__, __LINE__, #condizione);    \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The input as a sequence of pieces: a piece is one length byte and that
// many bytes (fewer when the input ends first); the remainder is whatever
// the pieces leave.
class Ingresso {
public:
    Ingresso(const std::uint8_t* dati, std::size_t n) : d_(dati), n_(n) {}

    QByteArray pezzo()
    {
        if (n_ == 0)
            return {};
        const std::size_t l = std::min<std::size_t>(d_[0], n_ - 1);
        QByteArray r(reinterpret_cast<const char*>(d_ + 1), qsizetype(l));
        avanza(l + 1);
        return r;
    }
    // A text typed into a box: any Unicode, given as UTF-8.
    QString testo() { return QString::fromUtf8(pezzo()); }
    std::uint8_t byte()
    {
        if (n_ == 0)
            return 0;
        const std::uint8_t b = d_[0];
        avanza(1);
        return b;
    }
    std::uint16_t parola() { return std::uint16_t(byte() | (byte() << 8)); }
    QByteArray resto()
    {
        QByteArray r(reinterpret_cast<const char*>(d_), qsizetype(n_));
        avanza(n_);
        return r;
    }

private:
    void avanza(std::size_t k)
    {
        d_ += k;
        n_ -= k;
    }
    const std::uint8_t* d_;
    std::size_t n_;
};

// A folder of this process for the files a target writes; removed at exit.
inline const QString& cartella_prova()
{
    static QTemporaryDir dir;
    VERIFICA(dir.isValid());
    // Canonical, as /proc/self/fd names the files.
    static const QString percorso = QFileInfo(dir.path()).canonicalFilePath();
    return percorso;
}

inline void scrivi_file(const QString& percorso, QByteArrayView byte)
{
    QFile f(percorso);
    VERIFICA(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    VERIFICA(f.write(byte.data(), byte.size()) == byte.size());
}

// The files of `cartella` that the process holds open, as /proc/self/fd
// shows them. Pipes and the like (the sanitizers' symbolizer keeps some) are
// not counted.
inline int file_aperti_in(const QString& cartella)
{
    const QByteArray prefisso = QFile::encodeName(cartella) + '/';
    int aperti = 0;
    DIR* d = ::opendir("/proc/self/fd");
    VERIFICA(d != nullptr);
    while (const dirent* e = ::readdir(d)) {
        char collegamento[300], destinazione[4096];
        std::snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%s", e->d_name);
        const ssize_t n = ::readlink(collegamento, destinazione, sizeof destinazione - 1);
        if (n <= 0)
            continue;
        destinazione[n] = 0;
        if (std::strncmp(destinazione, prefisso.constData(), size_t(prefisso.size())) == 0) {
            std::fprintf(stderr, "open: %s\n", destinazione);
            ++aperti;
        }
    }
    ::closedir(d);
    return aperti;
}
