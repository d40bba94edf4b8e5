#include "births/localita.h"

#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"

#include <algorithm>

namespace {
// A whole number of decimal digits, spaces around allowed.
std::optional<qint64> numero_intero(QStringView s)
{
    while (!s.isEmpty() && s.front() == u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    if (s.isEmpty() || s.size() > 18)
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}
} // namespace

std::optional<qint64> numero_primo_record(QByteArrayView campo)
{
    QString v = codifica::da_cp1252(campo);
    return numero_intero(decodifica_fissa(v));
}

Intervallo cerca_intervallo(FileRecordFissi& indice, const ChiaveGruppo& chiave,
                            qint64 conta_archivio)
{
    using namespace indice_record;
    Intervallo r;
    const QByteArrayView paese(chiave.nazione);
    for (qint64 k = 1; k <= indice.conta(); ++k) {
        if (!indice.leggi(k, buffer_indice))
            break;
        const QByteArrayView voce(buffer_indice);
        const bool nel_gruppo = paese == nazione.di(voce) &&
                                (!chiave.iniziali || QByteArrayView(*chiave.iniziali) == iniziali.di(voce));
        if (r.inizio == 0 && nel_gruppo) {
            if (const auto n = numero_primo_record(primo_record.di(voce)); n && *n >= 1)
                r.inizio = *n;
        }
        if (r.inizio != 0 && !nel_gruppo) {
            const auto n = numero_primo_record(primo_record.di(voce));
            if (!n)
                return {};
            r.fine = std::min(*n - 1, conta_archivio);
            return r.vuoto() ? Intervallo{} : r;
        }
    }
    // The index ended inside the group: it is the last and runs to the end
    // of the archive.
    if (r.inizio != 0)
        r.fine = conta_archivio;
    return r.vuoto() ? Intervallo{} : r;
}

Intervallo cerca_intervallo(const ChiaveGruppo& chiave, std::optional<QString>* guasto)
{
    // The archive's record count, through the same opening as its scan, so
    // that a file there but unreadable is a fault and not an empty archive.
    // It is closed again at once: it stays open only while a scan reads it.
    qint64 conta_archivio = 0;
    {
        FileRecordFissi archivio(percorso_file(localita_record::file),
                                 localita_record::layout.lunghezza);
        if (archivio.guasto()) {
            if (guasto)
                *guasto = archivio.guasto();
            return {};
        }
        conta_archivio = archivio.conta();
    }
    FileRecordFissi indice(percorso_file(indice_record::file),
                           indice_record::layout.lunghezza);
    const Intervallo r = cerca_intervallo(indice, chiave, conta_archivio);
    indice.chiudi();
    if (indice.guasto()) {
        if (guasto)
            *guasto = indice.guasto();
        return {};
    }
    return r;
}

QByteArray chiave_nazione(const QString& paese)
{
    // Not filled: a text shorter than the code matches no entry.
    return codifica_chiave_byte(paese.left(2));
}

ValoriRicercaNome valori_ricerca_nome(const QString& luogo, const QString& paese)
{
    constexpr int larghezza = localita_record::chiave.larghezza;
    ValoriRicercaNome v;
    QString parte = luogo;
    if (const qsizetype p = parte.indexOf(u'('); p >= 0)
        parte.truncate(p);
    v.n = normalizza_nome(parte);
    v.L = int(std::min<qsizetype>(v.n.size(), larghezza));
    v.chiave_ricerca = codifica::chiave_campo(v.n, larghezza);
    v.chiave_nazione = chiave_nazione(paese);
    // The raw text, neither trimmed nor cut at "(", folded as the writer
    // folds the stored names.
    v.chiave_iniziali = codifica::chiave_campo(codifica::iniziali(luogo), indice_record::iniziali.larghezza);
    return v;
}

std::optional<qint64> valore_coordinata(QByteArrayView campo)
{
    return codifica::intero_decodificato(campo);
}

bool localita_nel_rettangolo(QByteArrayView record, const FinestraPosizione& f)
{
    if (record.size() < localita_record::layout.lunghezza)
        return false;
    const auto lon = valore_coordinata(localita_record::longitudine.di(record));
    const auto lat = valore_coordinata(localita_record::latitudine.di(record));
    return lon && lat && f.contiene(double(*lon), double(*lat));
}

QString coordinata_mostrata(const QString& decodificata)
{
    return decodificata.left(4) + QLatin1Char('.') + decodificata.mid(4);
}

CelleLocalita celle_localita(qint64 numero, QByteArrayView record)
{
    using namespace localita_record;
    CelleLocalita c;
    c.indice = QString::number(numero);
    c.fullname = decodifica_campo(fullname.di(record));
    c.adm = decodifica_campo(adm.di(record));
    c.longitudine = coordinata_mostrata(decodifica_campo(longitudine.di(record)));
    c.latitudine = coordinata_mostrata(decodifica_campo(latitudine.di(record)));
    return c;
}

std::optional<qint64> numero_record(const QString& indice)
{
    return numero_intero(indice);
}

std::optional<DatiLocalita> leggi_localita(qint64 numero, std::optional<QString>* guasto)
{
    using namespace localita_record;
    FileRecordFissi archivio(percorso_file(localita_record::file),
                             localita_record::layout.lunghezza);
    if (!archivio.leggi(numero, buffer_localita)) {
        if (guasto)
            *guasto = archivio.guasto();
        return std::nullopt;
    }
    archivio.chiudi();
    const QByteArrayView r(buffer_localita);
    DatiLocalita d;
    d.fullname = decodifica_campo(fullname.di(r));
    d.longitudine = coordinata_mostrata(decodifica_campo(longitudine.di(r)));
    d.latitudine = coordinata_mostrata(decodifica_campo(latitudine.di(r)));
    d.idtz = decodifica_campo(idtz.di(r));
    return d;
}
