#include "births/ricalcolo.h"

#include "births/fuso.h"
#include "births/greenwich.h"
#include "births/gregoriano.h"
#include "births/parti_data.h"
#include "births/sceltazona.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/controlli.h"
#include "platform/flexgrid.h"
#include "platform/servizi.h"

namespace {
const QString secondi = QStringLiteral("0");

// The four boxes that the time steps empty on a blank input, in this order.
void svuota_luogo_e_correzioni(FinestraNascita& f)
{
    for (int i = 0; i <= 3; ++i)
        f.Text1(i).setText(QString());
}

// The five boxes of the date and time referred to Greenwich.
void svuota_greenwich(FinestraNascita& f)
{
    for (int i = 5; i <= 9; ++i)
        f.Text1(i).setText(QString());
}
} // namespace

qint16 chiedi_zona(const std::array<QString, 5>& didascalie)
{
    for (int i = 0; i < 5; ++i)
        elencozone[i] = didascalie[i];
    Forms::mostra_modale<sceltazona>();
    return zonascelta;
}

void ricalcola_nascita(FinestraNascita& f)
{
    MSFlexGrid& g = f.MSFlexGrid1();
    // The header "Indice" or a number past the archive: no locality to
    // compute for, so the results are cleared as for an empty row.
    if (!f.carica_localita(g.TextMatrix(g.Row(), 0), 0)) {
        f.AZZERA_ora_greenwich();
        return;
    }

    QString nazione = f.Combo1().Text();
    const QString data = f.Combo2(2).Text() + f.Combo2(1).Text() + f.Combo2(0).Text();
    const EsitoGregoriano corretta = gregoriano(f.attivo(), nazione, data, chiedi_zona);
    if (corretta.indicatore)
        f.Text2().setText(*corretta.indicatore);

    const MomentoLocale momento{.data = taglia_data(corretta.data),
                                .h0 = f.Combo2(3).Text(),
                                .m0 = f.Combo2(4).Text(),
                                .s0 = secondi};
    QString longitudinepassaggio = f.Text1(3).Text();
    std::optional<QString> guasto;
    const std::optional<Correzioni> c = calcola_fuso(
        longitudinepassaggio, momento, f.Text1(17).Text(), percorso_file(fuso_record::file), &guasto);
    if (guasto) {
        // A zone file that cannot be read or is not whole gives no
        // corrections, and no Greenwich time that would only repeat the
        // local one.
        f.Text1(1).setText(QString());
        f.Text1(2).setText(QString());
        svuota_greenwich(f);
        MsgBox(*guasto);
        return;
    }
    // Without corrections the conversion finds them blank and empties the
    // same boxes once more.
    const Correzioni correzioni = c.value_or(Correzioni{});
    if (!c) {
        svuota_luogo_e_correzioni(f);
    } else {
        f.Text1(1).setText(correzioni.daylight);
        f.Text1(2).setText(correzioni.fuso);
    }

    const OraGreenwich o = calcola_ora_greenwich(momento, correzioni);
    switch (o.esito) {
    case OraGreenwich::Vuota:
        svuota_luogo_e_correzioni(f);
        break;
    case OraGreenwich::NonNumero:
        // A correction that is no number: nothing to show in Greenwich time.
        svuota_greenwich(f);
        break;
    case OraGreenwich::Calcolata:
        f.Text1(5).setText(o.giorno);
        f.Text1(6).setText(o.mese);
        f.Text1(7).setText(o.anno);
        f.Text1(8).setText(o.ora);
        f.Text1(9).setText(o.minuto);
        break;
    }
}
