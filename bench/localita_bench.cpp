// The two locality searches of the birth-data window on the shipped world
// data, with the per-record progress strip and event processing they do,
// beside the bare cost of processing the waiting events once, and the cost
// of decoding and testing one record without the window.
#include "births/datinascita.h"
#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "common/record.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

datinascita* finestra()
{
    static datinascita* f = [] {
        percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
        Programma::imposta_fine([] {});
        return Forms::mostra<datinascita>();
    }();
    return f;
}

void scegli_paese(datinascita& f, const QString& codice)
{
    for (int i = 0; i < f.Combo1().ListCount(); ++i)
        if (f.Combo1().List(i).startsWith(codice + "-"))
            f.Combo1().setListIndex(i);
}

// The country with the most records, and its range.
std::pair<QString, Intervallo> cerca_nazione_piu_grande()
{
    FileRecordFissi idx(percorso_file(indice_record::file), indice_record::layout.lunghezza);
    QByteArray voce;
    std::map<QString, int> viste;
    for (qint64 k = 1; k <= idx.conta(); ++k) {
        idx.leggi(k, voce);
        viste[decodifica_campo(indice_record::nazione.di(voce))] = 1;
    }
    std::pair<QString, Intervallo> migliore;
    for (const auto& [codice, _] : viste) {
        const Intervallo r = cerca_intervallo({chiave_nazione(codice), std::nullopt});
        if (!r.vuoto() && r.fine - r.inizio > migliore.second.fine - migliore.second.inizio)
            migliore = {codice, r};
    }
    return migliore;
}

const std::pair<QString, Intervallo>& nazione_piu_grande()
{
    static const std::pair<QString, Intervallo> n = cerca_nazione_piu_grande();
    return n;
}

// The bare floor in the same run: the waiting events processed once per
// record of the scan just measured, seconds per record.
double eventi_per_record(qint64 record)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (qint64 i = 0; i < record; ++i)
        FaiEventi();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(record);
}

// Runs the click once per iteration and reports the scan per record beside
// the bare event pass measured after each scan.
void misura_scansione(benchmark::State& state, QPushButton* pulsante, qint64 record)
{
    double scansione = 0, eventi = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pulsante->click();
        scansione += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(record);
        state.PauseTiming();
        eventi += eventi_per_record(std::max<qint64>(record, 1000));
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["us_per_record"] = scansione / n * 1e6;
    state.counters["us_eventi"] = eventi / n * 1e6;
    state.counters["rapporto"] = scansione / eventi;
}

void BM_EventiInAttesa(benchmark::State& state)
{
    finestra();
    for (auto _ : state)
        FaiEventi();
}
BENCHMARK(BM_EventiInAttesa);

// One record step of a scan over the largest country, as the scans do it:
// the strip for the next fraction, then the waiting events.
void BM_PassoRecord(benchmark::State& state)
{
    datinascita* f = finestra();
    const Intervallo r = nazione_piu_grande().second;
    const qint64 n = r.fine - r.inizio;
    PictureBox& barra = f->Picture1();
    const long long prima = barra.rasterizzazioni();
    qint64 i = 0;
    for (auto _ : state) {
        mostra_avanzamento(barra, 100.0 * double(i) / double(n));
        FaiEventi();
        i = (i + 1) % (n + 1);
    }
    state.counters["strip_redraws_per_scan"] =
        double(barra.rasterizzazioni() - prima) * double(n + 1) / double(state.iterations());
}
BENCHMARK(BM_PassoRecord);

void BM_RicercaPerNome(benchmark::State& state)
{
    datinascita* f = finestra();
    scegli_paese(*f, "IT");
    f->Text1(0).setText(QStringLiteral("Roma"));
    const ValoriRicercaNome v = valori_ricerca_nome("Roma", "IT");
    const Intervallo gruppo = cerca_intervallo({v.chiave_nazione, v.chiave_iniziali});
    const long long prima = f->Picture1().rasterizzazioni();
    misura_scansione(state, f->Command1().pulsante(), gruppo.fine - gruppo.inizio + 1);
    state.counters["strip_redraws"] =
        double(f->Picture1().rasterizzazioni() - prima) / double(state.iterations());
    state.counters["records"] = double(gruppo.fine - gruppo.inizio + 1);
    state.counters["hits"] = f->MSFlexGrid1().Rows() - 3;
}
BENCHMARK(BM_RicercaPerNome)->Unit(benchmark::kMillisecond);

// The index lookup of the name search alone (read from the first entry).
void BM_IntervalloIndice(benchmark::State& state)
{
    finestra();
    const ValoriRicercaNome v = valori_ricerca_nome("Roma", "IT");
    for (auto _ : state)
        benchmark::DoNotOptimize(cerca_intervallo({v.chiave_nazione, v.chiave_iniziali}));
}
BENCHMARK(BM_IntervalloIndice)->Unit(benchmark::kMicrosecond);

// Neighbour search over the largest country: arg 0 with no hit (centre 0, 0),
// arg 1 with many (centre 40 N 75 W, 5 degrees).
void BM_RicercaLimitrofe(benchmark::State& state)
{
    datinascita* f = finestra();
    const auto [codice, intervallo] = nazione_piu_grande();
    scegli_paese(*f, codice);
    const bool con_trovati = state.range(0) == 1;
    seleziona_voce(f->Combo3(0), con_trovati ? "075" : "000");
    seleziona_voce(f->Combo3(2), con_trovati ? "040" : "000");
    const qint64 record = intervallo.fine - intervallo.inizio + 1;
    const long long prima = f->Picture1().rasterizzazioni();
    misura_scansione(state, f->Command2().pulsante(), record);
    state.counters["strip_redraws"] =
        double(f->Picture1().rasterizzazioni() - prima) / double(state.iterations());
    state.counters["records"] = double(record);
    state.counters["hits"] = f->MSFlexGrid1().Rows() - 3;
    state.SetLabel(codice.toStdString());
}
BENCHMARK(BM_RicercaLimitrofe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Decoding and testing one record without the window: the whole archive in
// memory, each record tested as the neighbour search and the name search do.
std::vector<QByteArray> archivio()
{
    static std::vector<QByteArray> v = [] {
        std::vector<QByteArray> r;
        FileRecordFissi dat(percorso_file(localita_record::file), localita_record::layout.lunghezza);
        QByteArray b;
        for (qint64 i = 1; i <= dat.conta(); ++i) {
            dat.leggi(i, b);
            r.push_back(b);
        }
        return r;
    }();
    return v;
}

void BM_TestRettangolo(benchmark::State& state)
{
    finestra();
    const std::vector<QByteArray> a = archivio();
    TestiGradi t;
    t.centro = {"-012", "29", "041", "53"};
    t.tolleranza = {"5", "00", "5", "00"};
    const FinestraPosizione fp = *finestra_posizione(t);
    size_t i = 0, dentro = 0;
    for (auto _ : state) {
        dentro += localita_nel_rettangolo(a[i], fp);
        if (++i == a.size())
            i = 0;
    }
    benchmark::DoNotOptimize(dentro);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TestRettangolo);

void BM_TestNome(benchmark::State& state)
{
    finestra();
    const std::vector<QByteArray> a = archivio();
    const ValoriRicercaNome v = valori_ricerca_nome("Roma", "IT");
    size_t i = 0, trovati = 0;
    for (auto _ : state) {
        trovati += nome_inizia_con(a[i], v);
        if (++i == a.size())
            i = 0;
    }
    benchmark::DoNotOptimize(trovati);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TestNome);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::ripristina();
    return 0;
}
