// The two locality searches of the birth-data window on the shipped world
// data, as first searches (each in a window just opened) beside their floor
// measured in the same window; the bare cost of processing the waiting
// events once, one record step of the strip, and the cost of decoding and
// testing one record without the window.
#include "platform/glifi.h"
#include "bench/pavimento.h"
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

void prepara_dati()
{
    static const bool pronto = [] {
        percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
        Programma::imposta_fine([] {});
        return true;
    }();
    (void)pronto;
}

// The open window, opened when there is none.
datinascita* finestra()
{
    prepara_dati();
    if (auto* f = Forms::caricato<datinascita>())
        return f;
    return Forms::mostra<datinascita>();
}

// A window just opened: the one before is unloaded and destroyed first.
datinascita* nuova_finestra()
{
    prepara_dati();
    if (auto* f = Forms::caricato<datinascita>())
        f->Unload();
    Forms::smaltisci();
    return Forms::mostra<datinascita>();
}

void scegli_paese(datinascita& f, const QString& codice)
{
    for (int i = 0; i < f.Combo1().ListCount(); ++i)
        if (f.Combo1().List(i).startsWith(codice + "-"))
            f.Combo1().setListIndex(i);
}

void BM_EventiInAttesa(benchmark::State& state)
{
    finestra();
    for (auto _ : state)
        FaiEventi();
}
BENCHMARK(BM_EventiInAttesa);

// One record step of a scan over the US, as the scans do it: the strip for
// the next fraction, then the waiting events.
void BM_PassoRecord(benchmark::State& state)
{
    datinascita* f = finestra();
    const Intervallo r = cerca_intervallo({chiave_nazione(QStringLiteral("US")), std::nullopt});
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

// The name search "Roma" in Italy.
void BM_RicercaPerNome(benchmark::State& state)
{
    const ValoriRicercaNome v = valori_ricerca_nome("Roma", "IT");
    const Intervallo gruppo = cerca_intervallo({v.chiave_nazione, v.chiave_iniziali});
    const prima_ricerca::Prova prova = {
        .nuova_finestra =
            [&] {
                datinascita* f = nuova_finestra();
                scegli_paese(*f, "IT");
                f->Text1(0).setText(QStringLiteral("Roma"));
                return std::pair{f->Command1().pulsante(), &f->Picture1()};
            },
        .modo = Avanzamento::dall_inizio,
        .inizio = gruppo.inizio,
        .fine = gruppo.fine,
    };
    prima_ricerca::misura(state, prova);
    state.counters["hits"] = finestra()->MSFlexGrid1().Rows() - 3;
}
BENCHMARK(BM_RicercaPerNome)->Unit(benchmark::kMillisecond)->Iterations(1);

// The index lookup of the name search alone (read from the first entry).
void BM_IntervalloIndice(benchmark::State& state)
{
    finestra();
    const ValoriRicercaNome v = valori_ricerca_nome("Roma", "IT");
    for (auto _ : state)
        benchmark::DoNotOptimize(cerca_intervallo({v.chiave_nazione, v.chiave_iniziali}));
}
BENCHMARK(BM_IntervalloIndice)->Unit(benchmark::kMicrosecond);

// Neighbour search over the US: arg 0 with no hit (centre 0, 0), arg 1 with
// many (centre 40 N 75 W, 5 degrees).
void BM_RicercaLimitrofe(benchmark::State& state)
{
    const Intervallo nazione = cerca_intervallo({chiave_nazione(QStringLiteral("US")), std::nullopt});
    const bool con_trovati = state.range(0) == 1;
    const prima_ricerca::Prova prova = {
        .nuova_finestra =
            [&] {
                datinascita* f = nuova_finestra();
                scegli_paese(*f, "US");
                seleziona_voce(f->Combo3(0), con_trovati ? "075" : "000");
                seleziona_voce(f->Combo3(2), con_trovati ? "040" : "000");
                return std::pair{f->Command2().pulsante(), &f->Picture1()};
            },
        .modo = Avanzamento::dall_inizio,
        .inizio = nazione.inizio,
        .fine = nazione.fine,
    };
    prima_ricerca::misura(state, prova);
    state.counters["hits"] = finestra()->MSFlexGrid1().Rows() - 3;
}
BENCHMARK(BM_RicercaLimitrofe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    prepara_cache_glifi();  // as the program does, before the toolkit starts
    QApplication app(argc, argv);
    prepara_dati();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::ripristina();
    return 0;
}
