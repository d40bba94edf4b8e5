// The airport record's cells and the two airport filters on arbitrary
// records and criteria.
//
// Input: the code and name criteria, the eight texts of the position lists
// (centre, then tolerance), then records: every whole 205 bytes, or the
// remainder filled out to one record when it holds less.
#include "airports/aeroporto.h"
#include "common/codifica.h"
#include "common/posizione.h"
#include "common/record.h"
#include "ingresso.h"

namespace {
void un_record(QByteArrayView r, const QString& codice, const QString& nome,
               const std::optional<FinestraPosizione>& finestra)
{
    const CelleAeroporto celle = celle_aeroporto(r);
    const QString lon = decodifica_campo(aeroporto_record::longitudine.di(r));
    const QString lat = decodifica_campo(aeroporto_record::latitudine.di(r));
    VERIFICA(celle[5] == cella_coordinata(lon) && celle[6] == cella_coordinata(lat));
    VERIFICA(celle[0] == decodifica_campo(aeroporto_record::aircode.di(r)));

    const std::optional<double> v_lon = valore_coordinata(lon);
    const std::optional<double> v_lat = valore_coordinata(lat);
    VERIFICA((celle[5] == QLatin1String("n/a")) == !v_lon);
    VERIFICA((celle[6] == QLatin1String("n/a")) == !v_lat);

    // A click on the row copies its coordinates into the centre lists.
    for (int k : {5, 6})
        (void)gradi_da_cella(celle[k], FormaCella::virgola);

    const bool per_nome = filtro_nome(r, codice, nome);
    // The window prepares the criteria once per change of the boxes.
    VERIFICA(filtro_nome(r, criteri_nome(codice, nome)) == per_nome);
    // The stored field's value, read without building the text, agrees.
    VERIFICA(valore_coordinata_campo(aeroporto_record::longitudine.di(r)) == v_lon);
    VERIFICA(valore_coordinata_campo(aeroporto_record::latitudine.di(r)) == v_lat);
    if (codifica::senza_spazi(codice).isEmpty() && codifica::senza_spazi(nome).isEmpty())
        VERIFICA(per_nome);
    if (per_nome && !codifica::senza_spazi(codice).isEmpty())
        VERIFICA(codifica::piega(codifica::senza_spazi(codice)) == codifica::piega(celle[0]));

    if (finestra) {
        const bool dentro = filtro_posizione(r, *finestra);
        VERIFICA(dentro == (v_lon && v_lat && finestra->contiene(*v_lon, *v_lat)));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    Ingresso in(dati, n);
    const QString codice = in.testo();
    const QString nome = in.testo();
    TestiGradi testi;
    for (QString& t : testi.centro)
        t = in.testo();
    for (QString& t : testi.tolleranza)
        t = in.testo();
    QByteArray record = in.resto();

    const std::optional<FinestraPosizione> finestra = finestra_posizione(testi);
    if (finestra) {
        VERIFICA(finestra->lon_min.size() > 0 && finestra->lat_max.size() > 0);
    }

    constexpr int l = aeroporto_record::layout.lunghezza;
    if (record.size() < l)
        record.append(l - record.size(), char(codifica::K - ' '));
    for (qsizetype da = 0; da + l <= record.size(); da += l)
        un_record(QByteArrayView(record).sliced(da, l), codice, nome, finestra);
    return 0;
}
