// The airport searches on the shipped world data: a full scan of the largest
// airport file, with the progress strip redrawn and the waiting events
// processed after every record, beside the bare cost of processing the
// waiting events once in the same run (the floor every record pays).
#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

Aeroporti* finestra = nullptr;
int opzione_maggiore = 1;  // the option whose file is the largest
qint64 record_maggiore = 0;

void prepara()
{
    percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
    Programma::imposta_fine([] {});
    mostra_aeroporti();
    finestra = Forms::caricato<Aeroporti>();
    qint64 massimo = -1;
    for (int o = 0; o < 3; ++o) {
        const qint64 n = QFileInfo(percorso_file(file_aeroporti(o))).size();
        if (n > massimo) {
            massimo = n;
            opzione_maggiore = o;
        }
    }
    record_maggiore = massimo / aeroporto_record::layout.lunghezza;
    finestra->Option1(opzione_maggiore).setValue(true);
    finestra->Option2(opzione_maggiore).setValue(true);
}

double secondi(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The bare floor: processing the waiting events once per record.
double eventi_per_record()
{
    const auto t0 = std::chrono::steady_clock::now();
    for (qint64 i = 0; i < record_maggiore; ++i)
        FaiEventi();
    return secondi(std::chrono::steady_clock::now() - t0) / double(record_maggiore);
}

void riporta(benchmark::State& stato, double scansione, double eventi, long long disegni)
{
    stato.counters["disegni_per_scansione"] = double(disegni) / double(stato.iterations());
    stato.SetItemsProcessed(stato.iterations() * record_maggiore);
    stato.counters["record"] = double(record_maggiore);
    stato.counters["us_per_record"] = scansione * 1e6;
    stato.counters["us_eventi"] = eventi * 1e6;
    stato.counters["rapporto"] = scansione / eventi;
}

// Search by position: the window's starting rectangle (0°, 0° within 5°).
void BM_ricerca_per_posizione(benchmark::State& stato)
{
    double scansione = 0, eventi = 0;
    const long long disegni0 = finestra->Picture1().rasterizzazioni();
    for (auto _ : stato) {
        const auto t0 = std::chrono::steady_clock::now();
        finestra->Command2().pulsante()->click();
        scansione += secondi(std::chrono::steady_clock::now() - t0) / double(record_maggiore);
        eventi += eventi_per_record();
    }
    riporta(stato, scansione / stato.iterations(), eventi / stato.iterations(),
            finestra->Picture1().rasterizzazioni() - disegni0);
}
BENCHMARK(BM_ricerca_per_posizione)->Unit(benchmark::kMillisecond)->Iterations(10);

// Search by code and name: a name that a few airports hold.
void BM_ricerca_per_nome(benchmark::State& stato)
{
    finestra->Text1(0).setText(QString());
    finestra->Text1(1).setText(QStringLiteral("Fiumicino"));
    double scansione = 0, eventi = 0;
    const long long disegni0 = finestra->Picture1().rasterizzazioni();
    for (auto _ : stato) {
        const auto t0 = std::chrono::steady_clock::now();
        finestra->Command1().pulsante()->click();
        scansione += secondi(std::chrono::steady_clock::now() - t0) / double(record_maggiore);
        eventi += eventi_per_record();
    }
    riporta(stato, scansione / stato.iterations(), eventi / stato.iterations(),
            finestra->Picture1().rasterizzazioni() - disegni0);
}
BENCHMARK(BM_ricerca_per_nome)->Unit(benchmark::kMillisecond)->Iterations(10);

// Search by code and name with both boxes empty: every record is a hit and
// goes into the grid.
void BM_ricerca_tutti(benchmark::State& stato)
{
    finestra->Text1(0).setText(QString());
    finestra->Text1(1).setText(QString());
    double scansione = 0, eventi = 0;
    const long long disegni0 = finestra->Picture1().rasterizzazioni();
    for (auto _ : stato) {
        const auto t0 = std::chrono::steady_clock::now();
        finestra->Command1().pulsante()->click();
        scansione += secondi(std::chrono::steady_clock::now() - t0) / double(record_maggiore);
        eventi += eventi_per_record();
    }
    riporta(stato, scansione / stato.iterations(), eventi / stato.iterations(),
            finestra->Picture1().rasterizzazioni() - disegni0);
}
BENCHMARK(BM_ricerca_tutti)->Unit(benchmark::kMillisecond)->Iterations(2);

// The record step alone, without a window: reading, decoding and testing.
void BM_filtro_posizione_senza_finestra(benchmark::State& stato)
{
    FileRecordFissi f(percorso_file(file_aeroporti(opzione_maggiore)),
                      aeroporto_record::layout.lunghezza);
    QByteArray r;
    FinestraPosizione rettangolo;
    rettangolo.v_lon_min = rettangolo.v_lat_min = -50000;
    rettangolo.v_lon_max = rettangolo.v_lat_max = 50000;
    qint64 i = 0;
    for (auto _ : stato) {
        if (++i > f.conta())
            i = 1;
        f.leggi(i, r);
        benchmark::DoNotOptimize(filtro_posizione(r, rettangolo));
    }
}
BENCHMARK(BM_filtro_posizione_senza_finestra);

void BM_filtro_nome_senza_finestra(benchmark::State& stato)
{
    FileRecordFissi f(percorso_file(file_aeroporti(opzione_maggiore)),
                      aeroporto_record::layout.lunghezza);
    QByteArray r;
    // Prepared once, as the window does while the boxes do not change.
    const CriteriNome criteri = criteri_nome(QString(), QStringLiteral("Fiumicino"));
    qint64 i = 0;
    for (auto _ : stato) {
        if (++i > f.conta())
            i = 1;
        f.leggi(i, r);
        benchmark::DoNotOptimize(filtro_nome(r, criteri));
    }
}
BENCHMARK(BM_filtro_nome_senza_finestra);

// Reading alone, for comparison with the two above.
void BM_lettura_record(benchmark::State& stato)
{
    FileRecordFissi f(percorso_file(file_aeroporti(opzione_maggiore)),
                      aeroporto_record::layout.lunghezza);
    QByteArray r;
    qint64 i = 0;
    for (auto _ : stato) {
        if (++i > f.conta())
            i = 1;
        benchmark::DoNotOptimize(f.leggi(i, r));
    }
}
BENCHMARK(BM_lettura_record);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::ripristina();
    return 0;
}
