#include "common/ricerca.h"

#include "common/file_record.h"
#include "common/finestre.h"
#include "platform/controlli.h"
#include "platform/flexgrid.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/servizi.h"

#include <algorithm>

// One running scan of a window: while it lives the window's other search
// buttons are disabled; when it ends they come back and a request to leave
// the window that came in meanwhile is carried out.
class SessioneRicerca {
public:
    SessioneRicerca(GuardiaRicerche* g, CommandButton& pulsante, int* interrompi) : g_(g)
    {
        if (!g_)
            return;
        g_->pulsante_ = &pulsante;
        g_->interrompi_ = interrompi;
        for (CommandButton* b : g_->pulsanti_) {
            if (b == &pulsante || !b->Enabled())
                continue;
            b->setEnabled(false);
            spenti_.push_back(b);
        }
    }
    ~SessioneRicerca()
    {
        if (!g_)
            return;
        for (CommandButton* b : spenti_)
            b->setEnabled(true);
        g_->pulsante_ = nullptr;
        g_->interrompi_ = nullptr;
        if (auto azione = std::exchange(g_->in_attesa_, nullptr))
            azione();
    }
    SessioneRicerca(const SessioneRicerca&) = delete;
    SessioneRicerca& operator=(const SessioneRicerca&) = delete;

private:
    GuardiaRicerche* g_;
    std::vector<CommandButton*> spenti_;
};

bool GuardiaRicerche::quando_libera(std::function<void()> azione)
{
    if (!pulsante_) {
        if (azione)
            azione();
        return true;
    }
    pulsante_->setCaption(didascalia_ricerca);
    if (interrompi_)
        *interrompi_ = 1;
    if (!in_attesa_)
        in_attesa_ = std::move(azione);
    return false;
}

void GuardiaRicerche::torna(Form& finestra)
{
    quando_libera([&finestra] {
        Forms::mostra_ritorno();
        finestra.Unload();
    });
}

bool GuardiaRicerche::puo_chiudere(Form& finestra)
{
    if (!in_corso())
        return true;
    quando_libera([&finestra] { finestra.Unload(); });
    return false;
}

Ricerca ricerca_di(const ImpiantoRicerche& impianto, CommandButton& pulsante, int& interrompi,
                   QString file)
{
    Ricerca r;
    r.pulsante = &pulsante;
    r.interrompi = &interrompi;
    r.barra = impianto.barra;
    r.guardia = impianto.guardia;
    r.azzera = impianto.azzera;
    r.file = std::move(file);
    r.lunghezza_record = impianto.lunghezza_record;
    r.buffer = impianto.buffer;
    r.avanzamento = impianto.avanzamento;
    return r;
}

std::optional<double> valore_avanzamento(Avanzamento modo, qint64 i, qint64 inizio, qint64 fine)
{
    if (modo == Avanzamento::sul_totale)
        return fine > 0 ? std::optional<double>(100.0 * double(i) / double(fine)) : std::nullopt;
    if (fine == inizio)
        return std::nullopt;
    return 100.0 * double(i - inizio) / double(fine - inizio);
}

namespace {
// Steps 2 to 5 of the click; returns when the scan has ended or stopped.
void scansione(const Ricerca& r)
{
    CommandButton& pulsante = *r.pulsante;
    pulsante.setCaption(didascalia_interrompi);

    const std::optional<Intervallo> intervallo = r.prepara ? r.prepara() : std::nullopt;
    if (intervallo && !intervallo->vuoto()) {
        FileRecordFissi file(percorso_file(r.file), r.lunghezza_record);
        // Nothing beyond the file's last record is ever asked for.
        const qint64 inizio = intervallo->inizio;
        const qint64 fine = std::min(intervallo->fine, file.conta());
        QByteArray& buffer = *r.buffer;
        for (qint64 i = inizio; i <= fine; ++i) {
            if (!file.leggi(i, buffer))
                break;
            if (r.barra)
                if (const auto p = valore_avanzamento(r.avanzamento, i, inizio, fine))
                    mostra_avanzamento(*r.barra, *p);
            if (r.esamina)
                r.esamina(i, buffer);
            FaiEventi();
            if (*r.interrompi == 1 || Forms::terminato()) {
                file.chiudi();
                *r.interrompi = 0;
                if (r.didascalia_allo_stop)
                    pulsante.setCaption(didascalia_ricerca);
                return;
            }
        }
        file.chiudi();
        // An archive that is there but cannot be read is reported, and what
        // it gave up to the fault is taken back.
        if (file.guasto()) {
            if (r.azzera)
                r.azzera();
            pulsante.setCaption(didascalia_ricerca);
            MsgBox(*file.guasto());
            return;
        }
    }
    pulsante.setCaption(didascalia_ricerca);
}
} // namespace

void ricerca_interrompibile(const Ricerca& r)
{
    CommandButton& pulsante = *r.pulsante;
    // Stop click: the running scan ends at its next check.
    if (pulsante.Caption() != didascalia_ricerca) {
        pulsante.setCaption(didascalia_ricerca);
        *r.interrompi = 1;
        return;
    }
    // A scan of this window is still on the stack (the stopping one, whose
    // button already reads "&Ricerca"): the click waits for nothing.
    if (r.guardia && r.guardia->in_corso())
        return;
    if (r.verifica && !r.verifica())
        return;
    SessioneRicerca sessione(r.guardia, pulsante, r.interrompi);
    scansione(r);
}

void GrigliaRisultati::scrivi(std::initializer_list<std::pair<int, QString>> celle)
{
    MSFlexGrid& g = *griglia_;
    ++trovati_;
    if (modo_ == RigaRisultato::ultima && g.Rows() < 2)
        g.AddItem(QString());
    int riga = modo_ == RigaRisultato::contatore ? trovati_ : g.Rows() - 1;
    // The reset leaves the rows the counter needs; a grid cut short by
    // something else still gets its row rather than losing the hit.
    while (riga >= g.Rows())
        g.AddItem(QString());
    g.setRow(riga);
    for (const auto& [colonna, testo] : celle) {
        g.setCol(colonna);
        g.setText(testo);
    }
    g.AddItem(QString());
}
