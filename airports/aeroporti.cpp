#include "airports/aeroporti.h"

#include "airports/aeroporto.h"
#include "airports/ingrandi.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "common/record.h"

StatoAeroporti stato_aeroporti;

namespace {
constexpr int colonna_longitudine = 5;
constexpr int colonna_latitudine = 6;
} // namespace

Aeroporti::Aeroporti() : Form(descrizione_aeroporti(), tabella_aeroporti())
{
    griglia_ = &ctl<MSFlexGrid>(u"MSFlexGrid1");
    barra_ = &ctl<PictureBox>(u"Picture1");
    for (int i = 0; i < 2; ++i)
        testi_[i] = &ctl<TextBox>(u"Text1", i);
    for (int i = 0; i < 4; ++i) {
        liste_.centro[i] = &ctl<ComboBox>(u"Combo3", i);
        liste_.tolleranza[i] = &ctl<ComboBox>(u"Combo2", i);
    }
    for (int i = 0; i < 3; ++i) {
        opzioni1_[i] = &ctl<OptionButton>(u"Option1", i);
        opzioni2_[i] = &ctl<OptionButton>(u"Option2", i);
    }
    comando1_ = &ctl<CommandButton>(u"Command1");
    comando2_ = &ctl<CommandButton>(u"Command2");
    comando3_ = &ctl<CommandButton>(u"Command3");

    guardia_.aggiungi(*comando1_);
    guardia_.aggiungi(*comando2_);

    onClick(u"MSFlexGrid1", [this](int) { copia_posizione(); });
    onDblClick(u"MSFlexGrid1", [this](int) { mostra_dettaglio(); });
    onClick(u"Command1", [this](int) { cerca_per_nome(); });
    onClick(u"Command2", [this](int) { cerca_per_posizione(); });
    onClick(u"Command3", [this](int) { torna(); });
}

void Aeroporti::Load()
{
    adatta_schermo(*this);
    CARICA_GRADI();
    stato_aeroporti.interrompi0 = 0;
}

void Aeroporti::CARICA_GRADI() { ::CARICA_GRADI(liste_); }

void Aeroporti::pulisce_grid()
{
    MSFlexGrid& g = *griglia_;
    g.Clear();
    for (int r = g.Rows() - 1; r >= 2; --r)
        g.RemoveItem(r);
    const auto larghezze = larghezze_aeroporti(g.Width());
    for (int k = 0; k < colonne_aeroporti; ++k)
        g.setColWidth(k, larghezze[k]);
    g.setRow(0);
    const CelleAeroporto& intestazioni = intestazioni_aeroporti();
    for (int k = 0; k < colonne_aeroporti; ++k) {
        g.setCol(k);
        g.setText(intestazioni[k]);
    }
    g.setRow(1);
}

void Aeroporti::copia_posizione()
{
    // An airport without a position (or an empty row, or the header) has
    // nothing to copy: the centre stays where it was on both axes.
    MSFlexGrid& g = *griglia_;
    const int r = g.Row();
    const bool numeri =
        gradi_da_cella(g.TextMatrix(r, colonna_longitudine), FormaCella::virgola).has_value()
        && gradi_da_cella(g.TextMatrix(r, colonna_latitudine), FormaCella::virgola).has_value();
    if (!numeri) {
        g.setCol(colonna_latitudine);
        return;
    }
    ::copia_posizione(g, colonna_longitudine, colonna_latitudine, FormaCella::virgola, liste_);
}

int Aeroporti::opzione_scelta(const std::array<OptionButton*, 3>& gruppo)
{
    for (int i = 0; i < 3; ++i)
        if (gruppo[i]->Value())
            return i;
    return -1;
}

void Aeroporti::scrivi_aeroporto(GrigliaRisultati& risultati, QByteArrayView record)
{
    const CelleAeroporto c = celle_aeroporto(record);
    risultati.scrivi({{0, c[0]}, {1, c[1]}, {2, c[2]}, {3, c[3]}, {4, c[4]},
                      {5, c[5]}, {6, c[6]}, {7, c[7]}, {8, c[8]}, {9, c[9]}});
}

Ricerca Aeroporti::ricerca(CommandButton& pulsante, int& interrompi,
                           const std::array<OptionButton*, 3>& opzioni)
{
    const ImpiantoRicerche impianto = {
        .barra = barra_,
        .guardia = &guardia_,
        .azzera = [this] { pulisce_grid(); },
        .lunghezza_record = aeroporto_record::layout.lunghezza,
        .buffer = &buffer_aeroporto,
        .avanzamento = Avanzamento::sul_totale,
    };
    // The option is read once, when the search starts.
    return ricerca_di(impianto, pulsante, interrompi, file_aeroporti(opzione_scelta(opzioni)));
}

void Aeroporti::cerca_per_nome()
{
    GrigliaRisultati risultati(*griglia_, RigaRisultato::ultima);
    Ricerca r = ricerca(*comando1_, stato_aeroporti.interrompi1, opzioni1_);
    r.didascalia_allo_stop = true;
    r.prepara = [&]() -> std::optional<Intervallo> {
        pulisce_grid();
        return Intervallo::tutto();
    };
    // The criteria are read afresh for every record: typing during the scan
    // applies from the next record on. They are prepared again only when a
    // box's text has changed.
    QString codice, nome;
    CriteriNome criteri = criteri_nome(codice, nome);
    r.esamina = [&](qint64, const QByteArray& record) {
        const QString c = testi_[0]->Text();
        const QString n = testi_[1]->Text();
        if (c != codice || n != nome) {
            codice = c;
            nome = n;
            criteri = criteri_nome(codice, nome);
        }
        if (filtro_nome(record, criteri))
            scrivi_aeroporto(risultati, record);
    };
    ricerca_interrompibile(r);
}

void Aeroporti::cerca_per_posizione()
{
    GrigliaRisultati risultati(*griglia_, RigaRisultato::ultima);
    FinestraPosizione rettangolo;
    Ricerca r = ricerca(*comando2_, stato_aeroporti.interrompi0, opzioni2_);
    r.prepara = [&]() -> std::optional<Intervallo> {
        // The rectangle comes from the lists as they stand now. A list left
        // without a selection gives none: the grid is reset and nothing is
        // read, as in the birth-data window's neighbour search.
        const std::optional<FinestraPosizione> f = finestra_posizione(testi_gradi(liste_));
        pulisce_grid();
        if (!f)
            return std::nullopt;
        rettangolo = *f;
        return Intervallo::tutto();
    };
    r.esamina = [&](qint64, const QByteArray& record) {
        if (filtro_posizione(record, rettangolo))
            scrivi_aeroporto(risultati, record);
    };
    ricerca_interrompibile(r);
}

void Aeroporti::mostra_dettaglio() { Forms::mostra<Ingrandi>(); }

void Aeroporti::torna() { guardia_.torna(*this); }

bool Aeroporti::puoChiudere() { return guardia_.puo_chiudere(*this); }

void mostra_aeroporti() { Forms::mostra<Aeroporti>(); }
