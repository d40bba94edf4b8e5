#include "common/file_record.h"

#include "common/dichiarazioni.h"

#include <cstring>

namespace {
constexpr qint64 byte_per_blocco = 64 * 1024;
}

FileRecordFissi::FileRecordFissi(const QString& percorso, int lunghezza)
    : file_(percorso), lunghezza_(lunghezza > 0 ? lunghezza : 1)
{
    if (file_.open(QIODevice::ReadOnly))
        conta_ = file_.size() / lunghezza_;
}

FileRecordFissi::~FileRecordFissi() { chiudi(); }

void FileRecordFissi::chiudi()
{
    if (file_.isOpen())
        file_.close();
    blocco_.clear();
    nel_blocco_ = 0;
}

bool FileRecordFissi::leggi(qint64 numero, QByteArray& buffer)
{
    if (!file_.isOpen() || numero < 1 || numero > conta_)
        return false;
    if (numero < primo_nel_blocco_ || numero >= primo_nel_blocco_ + nel_blocco_) {
        const qint64 quanti = std::min<qint64>(std::max<qint64>(1, byte_per_blocco / lunghezza_),
                                               conta_ - numero + 1);
        if (!file_.seek((numero - 1) * lunghezza_))
            return false;
        blocco_.resize(quanti * lunghezza_);
        const qint64 letti = file_.read(blocco_.data(), blocco_.size());
        if (letti < lunghezza_) {
            nel_blocco_ = 0;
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
