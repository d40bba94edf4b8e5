#pragma once
// Paths that exist but are no regular file, where a data file is expected:
// a named pipe with no writer, a listening socket, a link to /dev/zero, a
// folder. Each returns false when the kind cannot be made here.
#include <QDir>
#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

enum class NonFile { fifo, socket, dev_zero, cartella };

inline const char* nome_non_file(NonFile t)
{
    switch (t) {
    case NonFile::fifo:
        return "Fifo";
    case NonFile::socket:
        return "Socket";
    case NonFile::dev_zero:
        return "LinkADevZero";
    case NonFile::cartella:
        return "Cartella";
    }
    return "?";
}

// The socket stays bound while the process lives; the path is what matters.
inline bool crea_non_file(NonFile t, const QString& percorso)
{
    const QByteArray p = QFile::encodeName(percorso);
    switch (t) {
    case NonFile::fifo:
        return ::mkfifo(p.constData(), 0644) == 0;
    case NonFile::socket: {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (size_t(p.size()) >= sizeof(a.sun_path))
            return false;
        std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(s, 1) != 0) {
            ::close(s);
            return false;
        }
        ::close(s); // the socket file stays
        return true;
    }
    case NonFile::dev_zero:
        return QFile::link(QStringLiteral("/dev/zero"), percorso);
    case NonFile::cartella:
        return QDir().mkdir(percorso);
    }
    return false;
}
