#pragma once
// Reading archive files back in the tests, with the program's own reader
// and codec only.
#include "common/codifica.h"
#include "common/file_record.h"
#include "common/record.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace lettura {

// Every record of the file, in file order.
inline std::vector<QByteArray> record(const QString& percorso, const LayoutRecord& layout)
{
    FileRecordFissi f(percorso, layout.lunghezza);
    std::vector<QByteArray> r;
    r.reserve(static_cast<std::size_t>(f.conta()));
    QByteArray b;
    for (qint64 i = 1; i <= f.conta(); ++i) {
        if (!f.leggi(i, b))
            break;
        r.push_back(b);
    }
    return r;
}

// A field decoded and trimmed, as the windows show it.
inline QString campo(const QByteArray& record, const Campo& c)
{
    return decodifica_campo(c.di(record));
}

// A field decoded with its filling spaces, as the time-zone rows are read.
inline QString campo_intero(const QByteArray& record, const Campo& c)
{
    return codifica_chiave(c.di(record));
}

// The record number that an index entry's primo_record denotes; -1 when none.
inline qint64 primo_record(const QByteArray& voce)
{
    QString v = codifica::da_cp1252(indice_record::primo_record.di(voce));
    bool ok = false;
    const qint64 n = decodifica_fissa(v).trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace lettura
