#include "births/datinascita.h"

#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "common/formato.h"
#include "common/record.h"
#include "platform/servizi.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

StatoDatinascita stato_datinascita;

namespace {
constexpr int invio = 13;
// The country list is read whole; a longer file is refused. The shipped one
// is a few kilobytes.
constexpr qint64 massimo_file_nazioni = 1024 * 1024;

// Column widths of the locality grid: twips rounded to the nearest whole
// number, a half to the even neighbour.
double twips_pari(double x) { return std::nearbyint(x); }

// Column 0 of the grid's current row; the column becomes the current one.
QString indice_corrente(MSFlexGrid& g)
{
    g.setCol(0);
    return g.Text();
}

bool porta_aperta(const QString& indice)
{
    return stato_datinascita.attivo == 1 && !codifica::senza_spazi(indice).isEmpty();
}

// The results worked out again for the grid's current row; cleared while the
// load step runs or when the row's first cell is blank.
void ricalcola_o_azzera(datinascita& f)
{
    if (porta_aperta(indice_corrente(f.MSFlexGrid1())))
        ricalcola_nascita(f);
    else
        f.AZZERA_ora_greenwich();
}

// A search of the window over the locality archive, on the set-up both share.
Ricerca ricerca_localita(datinascita& f, CommandButton& pulsante, int& interrompi)
{
    const ImpiantoRicerche impianto = {
        .barra = &f.Picture1(),
        .guardia = &f.ricerche(),
        .azzera = [&f] { f.pulisce_grid(); },
        .lunghezza_record = localita_record::layout.lunghezza,
        .buffer = &buffer_localita,
        .avanzamento = Avanzamento::dall_inizio,
    };
    return ricerca_di(impianto, pulsante, interrompi, localita_record::file);
}
} // namespace

datinascita::datinascita() : Form(descrizione_datinascita(), tabella_datinascita())
{
    combo1_ = &ctl<ComboBox>(u"Combo1");
    for (int i = 0; i < 5; ++i)
        combo2_[i] = &ctl<ComboBox>(u"Combo2", i);
    for (int i = 0; i < 4; ++i) {
        liste_.centro[i] = &ctl<ComboBox>(u"Combo3", i);
        liste_.tolleranza[i] = &ctl<ComboBox>(u"Combo4", i);
    }
    for (int i = 0; i < int(text1_.size()); ++i)
        text1_[i] = dynamic_cast<TextBox*>(controllo(u"Text1", i));
    text2_ = &ctl<TextBox>(u"Text2");
    griglia_ = &ctl<MSFlexGrid>(u"MSFlexGrid1");
    barra_ = &ctl<PictureBox>(u"Picture1");
    comando1_ = &ctl<CommandButton>(u"Command1");
    comando2_ = &ctl<CommandButton>(u"Command2");
    comando3_ = &ctl<CommandButton>(u"Command3");

    ricerche_.aggiungi(Command1());
    ricerche_.aggiungi(Command2());

    onClick(u"Combo1", [this](int) { Combo1_Click(); });
    onKeyPress(u"Combo1", [this](int, int codice) {
        if (codice == invio)
            dai_fuoco(Text1(0));
    });
    onClick(u"Combo2", [this](int indice) { Combo2_Click(indice); });
    onKeyPress(u"Combo2", [this](int indice, int codice) {
        if (codice != invio)
            return;
        if (indice >= 0 && indice <= 3)
            dai_fuoco(Combo2(indice + 1));
        else
            dai_fuoco(Combo1());
    });
    onChange(u"Text1", [this](int indice) {
        if (indice == 0) {
            AZZERA_long_nascita();
            AZZERA_ora_greenwich();
        }
    });
    onKeyPress(u"Text1", [this](int indice, int codice) {
        if (codice == invio && indice >= 0 && indice <= 9)
            dai_fuoco(Command1());
    });
    onClick(u"Command1", [this](int) { cerca_citta(); });
    onClick(u"Command2", [this](int) { cerca_limitrofe(); });
    onClick(u"Command3", [this](int) { Command3_Click(); });
    onClick(u"MSFlexGrid1", [this](int) { scegli_localita(); });
}

void datinascita::Load()
{
    stato_datinascita.attivo = 0;
    adatta_schermo(*this);
    carica_nazioni(Combo1());
    CARICA_GRADI();
    pulisce_soggetto();
    stato_datinascita.attivo = 1;
    stato_datinascita.interrompi0 = 0;
    stato_datinascita.interrompi1 = 0;
}

void datinascita::carica_nazioni(ComboBox& xx)
{
    xx.Clear();
    // A missing file leaves the list empty; one that is there but cannot be
    // read says so first. The window works on either way.
    FileDati file(percorso_file(nomi_dati::nazioni), massimo_file_nazioni);
    const QByteArray byte = file.leggi_tutto();
    file.chiudi();
    if (file.guasto()) {
        MsgBox(*file.guasto());
    } else {
        const QString testo = codifica::da_cp1252(byte);
        static const QRegularExpression fine_riga(QStringLiteral("\r\n|\r|\n"));
        QStringList righe = testo.split(fine_riga);
        // A final line end closes the last line; it opens no empty one.
        if (!righe.isEmpty() && righe.back().isEmpty())
            righe.removeLast();
        for (QString& riga : righe)
            xx.AddItem(riga.replace(u'\t', u'-'));
    }
    for (int i = 0; i < xx.ListCount(); ++i) {
        if (xx.List(i).left(2).toUpper() == QLatin1String("IT")) {
            xx.setListIndex(i);
            break;
        }
    }
}

void datinascita::CARICA_GRADI() { ::CARICA_GRADI(liste_gradi()); }

void datinascita::pulisce_soggetto()
{
    for (int i = 0; i <= 4; ++i)
        Combo2(i).Clear();
    for (int y = -500; y <= 2100; ++y) {
        Combo2(2).AddItem(formato(y, "0000"));
        if (y >= 0 && y <= 30)
            Combo2(0).AddItem(formato(y + 1, "00"));
        if (y >= 0 && y <= 11)
            Combo2(1).AddItem(formato(y + 1, "00"));
        if (y >= 0 && y <= 23)
            Combo2(3).AddItem(formato(y, "00"));
        if (y >= 0 && y <= 59)
            Combo2(4).AddItem(formato(y, "00"));
    }
    const QDateTime adesso = Orologio::adesso();
    const QDate data = adesso.date();
    const QTime ora = adesso.time();
    Combo2(0).setListIndex(data.day() - 1);
    Combo2(1).setListIndex(data.month() - 1);
    // A year the list does not hold selects the nearer end of it.
    Combo2(2).setListIndex(std::clamp(data.year() + 500, 0, Combo2(2).ListCount() - 1));
    Combo2(3).setListIndex(ora.hour());
    Combo2(4).setListIndex(ora.minute());
    for (int i = 0; i <= 8; ++i)
        Text1(i).setText(QString());
    dai_fuoco(Text1(0));
}

void datinascita::AZZERA_ora_greenwich()
{
    Text2().setText(QStringLiteral("NO"));
    for (int i = 1; i <= 9; ++i)
        Text1(i).setText(QString());
    Text1(17).setText(QString());
}

void datinascita::AZZERA_long_nascita()
{
    for (int i = 1; i <= 4; ++i)
        Text1(i).setText(QString());
}

void datinascita::Combo1_Click()
{
    Text1(0).setText(QString());
    AZZERA_long_nascita();
    AZZERA_ora_greenwich();
}

void datinascita::pulisce_grid()
{
    MSFlexGrid& g = MSFlexGrid1();
    g.Clear();
    for (int r = g.Rows() - 1; r >= 2; --r)
        g.RemoveItem(r);
    g.setRow(0);
    static const char* const intestazioni[] = {"Indice", "FULLNAME", "ADM", "LONGITUDINE",
                                               "LATITUDINE"};
    for (int c = 0; c < 5; ++c) {
        g.setCol(c);
        g.setText(QString::fromLatin1(intestazioni[c]));
    }
    g.AddItem(QString());
    const double w = g.Width() - 100;
    g.setColWidth(0, twips_pari(w / 6));
    g.setColWidth(1, twips_pari(w / 4));
    g.setColWidth(2, twips_pari(w / 8));
    g.setColWidth(3, twips_pari(w / 6));
    g.setColWidth(4, twips_pari(w / 6));
}

void datinascita::scrivi_localita(GrigliaRisultati& griglia, qint64 numero,
                                  QByteArrayView record)
{
    const CelleLocalita c = celle_localita(numero, record);
    griglia.scrivi({{0, c.indice}, {2, c.adm}, {1, c.fullname}, {3, c.longitudine},
                    {4, c.latitudine}});
}

void datinascita::cerca_citta()
{
    ValoriRicercaNome valori;
    std::optional<GrigliaRisultati> griglia;

    Ricerca r = ricerca_localita(*this, Command1(), stato_datinascita.interrompi1);
    r.didascalia_allo_stop = true;
    r.verifica = [this] {
        if (codifica::senza_spazi(Text1(0).Text()).size() >= 2)
            return true;
        MsgBox(messaggio_due_caratteri);
        dai_fuoco(Text1(0));
        return false;
    };
    r.prepara = [&]() -> std::optional<Intervallo> {
        valori = valori_ricerca_nome(Text1(0).Text(), Combo1().Text());
        std::optional<QString> guasto;
        const Intervallo gruppo =
            cerca_intervallo({valori.chiave_nazione, valori.chiave_iniziali}, &guasto);
        pulisce_grid();
        griglia.emplace(MSFlexGrid1(), RigaRisultato::contatore);
        if (guasto)
            MsgBox(*guasto);
        if (gruppo.vuoto())
            return std::nullopt;
        return gruppo;
    };
    r.esamina = [&](qint64 numero, const QByteArray& record) {
        if (nome_inizia_con(record, valori))
            scrivi_localita(*griglia, numero, record);
    };
    ricerca_interrompibile(r);
}

void datinascita::cerca_limitrofe()
{
    std::optional<FinestraPosizione> finestra;
    std::optional<GrigliaRisultati> griglia;

    Ricerca r = ricerca_localita(*this, Command2(), stato_datinascita.interrompi0);
    r.prepara = [&]() -> std::optional<Intervallo> {
        finestra = finestra_posizione(testi_gradi(liste_gradi()));
        pulisce_grid();
        griglia.emplace(MSFlexGrid1(), RigaRisultato::contatore);
        const QByteArray paese = chiave_nazione(Combo1().Text());
        // A list without a selection gives no rectangle, and nothing lies in it.
        if (!finestra)
            return std::nullopt;
        std::optional<QString> guasto;
        const Intervallo nazione = cerca_intervallo({paese, std::nullopt}, &guasto);
        if (guasto)
            MsgBox(*guasto);
        if (nazione.vuoto())
            return std::nullopt;
        return nazione;
    };
    r.esamina = [&](qint64 numero, const QByteArray& record) {
        if (localita_nel_rettangolo(record, *finestra))
            scrivi_localita(*griglia, numero, record);
    };
    ricerca_interrompibile(r);
}

bool datinascita::carica_localita(const QString& indice, int /*iform*/)
{
    const std::optional<qint64> numero = numero_record(indice);
    if (!numero)
        return false;
    std::optional<QString> guasto;
    const std::optional<DatiLocalita> d = leggi_localita(*numero, &guasto);
    if (guasto) {
        // The boxes the row would have filled keep nothing of the previous
        // place beside the message.
        Text1(0).setText(QString());
        AZZERA_long_nascita();
        AZZERA_ora_greenwich();
        MsgBox(*guasto);
    }
    if (!d)
        return false;
    // The place name first: its change handler empties the other boxes.
    Text1(0).setText(d->fullname);
    Text1(3).setText(d->longitudine);
    Text1(4).setText(d->latitudine);
    Text1(17).setText(d->idtz);
    return true;
}

void datinascita::copia_posizione()
{
    ::copia_posizione(MSFlexGrid1(), 3, 4, FormaCella::punto, liste_gradi());
}

void datinascita::Combo2_Click(int /*index*/) { ricalcola_o_azzera(*this); }

void datinascita::scegli_localita()
{
    if (MSFlexGrid1().Row() == -1)
        return;
    ricalcola_o_azzera(*this);
    copia_posizione();
}

void datinascita::Command3_Click() { ricerche_.torna(*this); }

bool datinascita::puoChiudere() { return ricerche_.puo_chiudere(*this); }

void mostra_datinascita() { Forms::mostra<datinascita>(); }
