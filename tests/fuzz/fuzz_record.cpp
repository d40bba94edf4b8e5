// Record files, the field codec and the locality index on arbitrary bytes.
//
// Input: the country list's text, the typed place name, a flag byte, the
// length of the index (two bytes, little-endian), then the bytes of the
// files. The remainder is read whole as a record file of every record type;
// its first part becomes citta.idx and the rest citta.dat of a data folder,
// where the range lookup of the two locality searches runs on them.
#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "ingresso.h"

#include <limits>

namespace {
bool solo_cifre_e_maiuscole(const QString& s)
{
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// The four routines on one stored field, and what they must agree on.
void campo(QByteArrayView stored)
{
    const QString chiaro = codifica_chiave(stored);
    VERIFICA(chiaro.size() == stored.size());
    VERIFICA(codifica::trasforma(codifica::trasforma(stored)) == stored);
    VERIFICA(decodifica_campo(stored) == codifica::senza_spazi(chiaro));

    // Every byte survives the trip through text.
    const QString testo = codifica::da_cp1252(stored);
    VERIFICA(codifica::a_cp1252(testo) == stored);
    VERIFICA(codifica::rappresentabile(testo));
    VERIFICA(codifica_chiave(codifica_chiave(testo)) == testo);
    VERIFICA(decodifica_campo(testo) == decodifica_campo(stored));

    QString v = testo;
    const QString fissa = decodifica_fissa(v);
    VERIFICA(v == codifica::senza_spazi(testo));
    VERIFICA(fissa == codifica_chiave(v));

    QString w = chiaro;
    const QString nome = normalizza_nome(w);
    VERIFICA(solo_cifre_e_maiuscole(nome));
    // Folding turns a letter of the code page into at most two (ß, Æ, Þ...).
    VERIFICA(nome.size() <= 2 * w.size());
    QString ancora = nome;
    VERIFICA(normalizza_nome(ancora) == nome);

    VERIFICA(codifica::chiave_campo(chiaro, int(stored.size())) == stored);
}

// A record of every layout: each of its fields, then what the readers of
// that record type take from it.
void record(const LayoutRecord& layout, QByteArrayView r, qint64 numero,
            const ValoriRicercaNome& valori, const FinestraPosizione& finestra)
{
    for (const Campo& c : layout.campi)
        campo(c.di(r));
    if (layout.lunghezza == indice_record::layout.lunghezza) {
        if (const auto n = numero_primo_record(indice_record::primo_record.di(r)))
            VERIFICA(*n >= 0);
    } else if (layout.lunghezza == localita_record::layout.lunghezza) {
        (void)nome_inizia_con(r, valori);
        const CelleLocalita celle = celle_localita(numero, r);
        VERIFICA(celle.indice == QString::number(numero));
        const auto lon = valore_coordinata(localita_record::longitudine.di(r));
        const auto lat = valore_coordinata(localita_record::latitudine.di(r));
        VERIFICA(localita_nel_rettangolo(r, finestra) ==
                 (lon && lat && finestra.contiene(double(*lon), double(*lat))));
        // The shown coordinate is the decoded one with a point put in.
        const QString dec = decodifica_campo(localita_record::longitudine.di(r));
        VERIFICA(celle.longitudine.size() == dec.size() + 1);
        // A click on the listed row copies its coordinates into the centre lists.
        (void)gradi_da_cella(celle.longitudine, FormaCella::punto);
        (void)gradi_da_cella(celle.latitudine, FormaCella::punto);
    }
}

void file_di_record(const QString& percorso, qint64 byte_file, const ValoriRicercaNome& valori,
                    const FinestraPosizione& finestra)
{
    const LayoutRecord* layouts[] = {&indice_record::layout, &localita_record::layout,
                                     &fuso_record::layout, &aeroporto_record::layout};
    for (const LayoutRecord* layout : layouts) {
        FileRecordFissi f(percorso, layout->lunghezza);
        VERIFICA(f.aperto());
        VERIFICA(f.conta() == byte_file / layout->lunghezza);
        QByteArray buffer;
        for (qint64 k = 1; k <= f.conta(); ++k) {
            VERIFICA(f.leggi(k, buffer));
            VERIFICA(buffer.size() == layout->lunghezza);
            // The fields of a few records suffice: more of the same only
            // slows the fuzzer down.
            if (k <= 8 || k == f.conta())
                record(*layout, buffer, k, valori, finestra);
        }
        // Backwards too, across the read-ahead block.
        for (qint64 k = f.conta(); k >= 1; k -= 7) {
            QByteArray indietro;
            VERIFICA(f.leggi(k, indietro) && indietro.size() == layout->lunghezza);
        }
        // Numbers that are no record leave the buffer as it was.
        const QByteArray prima = QByteArray("invariato");
        for (qint64 fuori : {qint64(0), qint64(-1), f.conta() + 1,
                             std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min()}) {
            QByteArray b = prima;
            VERIFICA(!f.leggi(fuori, b));
            VERIFICA(b == prima);
        }
        f.chiudi();
        QByteArray b;
        VERIFICA(!f.leggi(1, b));
    }
}

// The range lookup of both searches on citta.idx and citta.dat, then the
// records of the range read as the scan reads them.
void intervallo(const ChiaveGruppo& chiave, qint64 conta_archivio, const ValoriRicercaNome& valori,
                const FinestraPosizione& finestra)
{
    const Intervallo r = cerca_intervallo(chiave);
    if (r.vuoto()) {
        VERIFICA(r == Intervallo{});
        return;
    }
    VERIFICA(r.inizio >= 1 && r.inizio <= r.fine && r.fine <= conta_archivio);
    FileRecordFissi archivio(percorso_file(localita_record::file),
                             localita_record::layout.lunghezza);
    for (qint64 i = r.inizio; i <= r.fine && i < r.inizio + 64; ++i) {
        VERIFICA(archivio.leggi(i, buffer_localita));
        (void)nome_inizia_con(buffer_localita, valori);
        (void)localita_nel_rettangolo(buffer_localita, finestra);
        (void)celle_localita(i, buffer_localita);
    }
    archivio.chiudi();
    const auto dati = leggi_localita(r.inizio);
    VERIFICA(dati.has_value());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    percorso_dati = cartella_prova();

    Ingresso in(dati, n);
    const QString paese = in.testo();
    const QString luogo = in.testo();
    const std::uint8_t segni = in.byte();
    const std::uint16_t lunghezza_indice = in.parola();
    const QByteArray resto = in.resto();

    const ValoriRicercaNome valori = valori_ricerca_nome(luogo, paese);
    VERIFICA(valori.L >= 0 && valori.L <= 50 && valori.chiave_ricerca.size() == 50);
    VERIFICA(valori.chiave_iniziali.size() == 2);
    VERIFICA(solo_cifre_e_maiuscole(valori.n));

    FinestraPosizione finestra;
    finestra.v_lon_min = -double(segni & 0x0f) * 100000;
    finestra.v_lon_max = double(segni & 0x0f) * 100000;
    finestra.v_lat_min = -double(segni >> 4) * 60000;
    finestra.v_lat_max = double(segni >> 4) * 60000;

    const QString tutto = cartella_prova() + QStringLiteral("/tutto.dat");
    scrivi_file(tutto, resto);
    file_di_record(tutto, resto.size(), valori, finestra);

    const qsizetype taglio = std::min<qsizetype>(lunghezza_indice, resto.size());
    scrivi_file(percorso_file(indice_record::file), QByteArrayView(resto).first(taglio));
    scrivi_file(percorso_file(localita_record::file), QByteArrayView(resto).sliced(taglio));
    const qint64 conta_archivio = (resto.size() - taglio) / localita_record::layout.lunghezza;

    // The search by name (country and initials), then the neighbour search
    // (country alone).
    intervallo({valori.chiave_nazione, valori.chiave_iniziali}, conta_archivio, valori, finestra);
    intervallo({valori.chiave_nazione, std::nullopt}, conta_archivio, valori, finestra);

    VERIFICA(file_aperti_in(cartella_prova()) == 0);
    return 0;
}
