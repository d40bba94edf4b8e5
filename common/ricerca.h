#pragma once
// The interruptible scan of the four searches and the result grid they fill.
//
// One button starts a search and stops it: it reads "&Ricerca" while idle
// and "Interrompi" while its scan runs; a click on it while it reads
// "Interrompi" sets the search's stop flag. The scan runs inside the click
// handler; after every record it redraws the progress strip, processes the
// waiting window events and, when its flag is set, closes its file, clears
// the flag and ends. Each search supplies only its parameters (Ricerca).
//
// Overlaps within one window are ruled out by its GuardiaRicerche: while a
// scan runs, the window's other search buttons are disabled, a click on the
// stopping button is ignored until its scan has returned, and leaving the
// window stops the scan and completes once it has returned.
#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class CommandButton;
class Form;
class MSFlexGrid;
class PictureBox;

inline const QString didascalia_ricerca = QStringLiteral("&Ricerca");
inline const QString didascalia_interrompi = QStringLiteral("Interrompi");

// Records to read, both ends included, numbered from 1. An end past the
// file's last record stops at the last record.
struct Intervallo {
    qint64 inizio = 0;
    qint64 fine = 0;
    bool vuoto() const { return inizio < 1 || fine < inizio; }
    // Records 1 to N of the file, whatever N is.
    static Intervallo tutto() { return {1, std::numeric_limits<qint64>::max()}; }
    bool operator==(const Intervallo&) const = default;
};

// The progress value after record i of the range actually read (inizio to
// fine, fine already cut to the file's last record).
enum class Avanzamento {
    dall_inizio,  // 100 * (i - inizio) / (fine - inizio); nothing drawn for one record
    sul_totale,   // 100 * i / fine (records 1 to N)
};

// The searches of one window. Lives in the form (it is never destroyed under
// a running scan, since the form outlives its handlers).
class GuardiaRicerche {
public:
    // The window's search buttons: while one of them scans, the others are
    // disabled.
    void aggiungi(CommandButton& pulsante) { pulsanti_.push_back(&pulsante); }

    // True while a scan of the window is on the stack (also when it was
    // asked to stop and has not yet returned).
    bool in_corso() const { return pulsante_ != nullptr; }

    // Leaving the window (back button, title-bar box): with no scan running,
    // runs `azione` now and returns true. During a scan, stops it as its own
    // stop click would (caption "&Ricerca", flag 1), keeps `azione` (the
    // first request wins) and runs it once the scan has returned; false.
    bool quando_libera(std::function<void()> azione);

    // The window's "&Torna": the window to go back to is shown and
    // `finestra` unloaded. During a scan the scan is stopped first and the
    // switch happens once it has returned, so no control goes away under it.
    void torna(Form& finestra);
    // The window's close by its title bar (Form::puoChiudere): true with no
    // scan running; during a scan it is stopped, `finestra` unloads once it
    // has returned, and false.
    bool puo_chiudere(Form& finestra);

private:
    friend class SessioneRicerca;
    std::vector<CommandButton*> pulsanti_;
    CommandButton* pulsante_ = nullptr;  // the running scan's button
    int* interrompi_ = nullptr;          // and its stop flag
    std::function<void()> in_attesa_;
};

// The parameters of one search.
struct Ricerca {
    CommandButton* pulsante = nullptr;  // start and stop button
    int* interrompi = nullptr;          // stop flag, 1 = stop request
    PictureBox* barra = nullptr;        // progress strip
    GuardiaRicerche* guardia = nullptr; // the window's searches; may be null
    // At a stop the scan also writes "&Ricerca" (the searches by name and code).
    bool didascalia_allo_stop = false;

    // Before the caption changes: false ends the click with nothing changed
    // (an input the search refuses, after its message). May be empty.
    std::function<bool()> verifica;
    // Preparations, with no event processed: read the inputs, compute the
    // range or the bounds, reset the grid. std::nullopt: no range, the file
    // is not opened.
    std::function<std::optional<Intervallo>()> prepara;

    // The grid reset, run again when the file turns out unreadable during
    // the scan: a list cut short by a fault is not shown as a whole one.
    std::function<void()> azzera;

    QString file;                       // file name in the data folder
    int lunghezza_record = 0;
    QByteArray* buffer = nullptr;       // the record type's module-level buffer
    Avanzamento avanzamento = Avanzamento::dall_inizio;
    // Tests the record just read into the buffer and writes it when a hit.
    std::function<void(qint64 numero, const QByteArray& record)> esamina;
};

// What the searches of one window share: the progress strip, the window's
// searches and grid reset, the record length and buffer of the archive type
// they read, and how progress is counted.
struct ImpiantoRicerche {
    PictureBox* barra = nullptr;
    GuardiaRicerche* guardia = nullptr;
    std::function<void()> azzera;
    int lunghezza_record = 0;
    QByteArray* buffer = nullptr;
    Avanzamento avanzamento = Avanzamento::dall_inizio;
};

// One search of such a window: its button, its stop flag and the file it
// reads, on the window's shared set-up. The caller adds what is its own
// (check, preparations, record test, caption at a stop).
Ricerca ricerca_di(const ImpiantoRicerche& impianto, CommandButton& pulsante, int& interrompi,
                   QString file);

// The click handler of a search button.
void ricerca_interrompibile(const Ricerca& r);

// The progress value after record i of the range inizio..fine; std::nullopt
// when nothing is drawn.
std::optional<double> valore_avanzamento(Avanzamento modo, qint64 i, qint64 inizio, qint64 fine);

// How a hit finds its row.
enum class RigaRisultato {
    contatore,  // the k-th hit goes into row k (birth-data grid)
    ultima,     // the last row, which is empty (airport grid)
};

// Writes the hits of one search into a grid that its reset has prepared.
class GrigliaRisultati {
public:
    GrigliaRisultati(MSFlexGrid& griglia, RigaRisultato modo) : griglia_(&griglia), modo_(modo) {}
    // One hit: its row made current, each cell written in the order given
    // (column made current, text set), then an empty row appended.
    void scrivi(std::initializer_list<std::pair<int, QString>> celle);
    int trovati() const { return trovati_; }

private:
    MSFlexGrid* griglia_;
    RigaRisultato modo_;
    int trovati_ = 0;
};
