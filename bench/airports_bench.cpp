// The airport searches on the shipped world data: a full scan of the largest
// airport file, with the progress strip redrawn and the waiting events
// processed after every record, as first searches (each in a window just
// opened) beside their floor measured in the same window; the record step
// alone without the window.
#include "platform/glifi.h"
#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "bench/file_aeroporti.h"
#include "bench/pavimento.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

int opzione_maggiore = 1;  // the option whose file is the largest
qint64 record_maggiore = 0;

void prepara()
{
    percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
    Programma::imposta_fine([] {});
    const FileAeroportiMaggiore m = file_aeroporti_maggiore();
    opzione_maggiore = m.opzione;
    record_maggiore = m.byte / aeroporto_record::layout.lunghezza;
}

// A window just opened on the largest file: the one before is unloaded and
// destroyed first.
Aeroporti& nuova_finestra()
{
    if (auto* f = Forms::caricato<Aeroporti>())
        f->Unload();
    Forms::smaltisci();
    mostra_aeroporti();
    Aeroporti& f = *Forms::caricato<Aeroporti>();
    f.Option1(opzione_maggiore).setValue(true);
    f.Option2(opzione_maggiore).setValue(true);
    return f;
}

// A first search of the window over the whole largest file.
void misura(benchmark::State& stato, const std::function<CommandButton&(Aeroporti&)>& imposta)
{
    const prima_ricerca::Prova prova = {
        .nuova_finestra =
            [&] {
                Aeroporti& f = nuova_finestra();
                return std::pair{imposta(f).pulsante(), &f.Picture1()};
            },
        .modo = Avanzamento::sul_totale,
        .inizio = 1,
        .fine = record_maggiore,
    };
    prima_ricerca::misura(stato, prova);
    stato.counters["righe_griglia"] = Forms::caricato<Aeroporti>()->MSFlexGrid1().Rows();
}

// Search by position: the window's starting rectangle (0°, 0° within 5°).
void BM_ricerca_per_posizione(benchmark::State& stato)
{
    misura(stato, [](Aeroporti& f) -> CommandButton& { return f.Command2(); });
}
BENCHMARK(BM_ricerca_per_posizione)->Unit(benchmark::kMillisecond)->Iterations(1);

// Search by code and name: a name that a few airports hold.
void BM_ricerca_per_nome(benchmark::State& stato)
{
    misura(stato, [](Aeroporti& f) -> CommandButton& {
        f.Text1(0).setText(QString());
        f.Text1(1).setText(QStringLiteral("Fiumicino"));
        return f.Command1();
    });
}
BENCHMARK(BM_ricerca_per_nome)->Unit(benchmark::kMillisecond)->Iterations(1);

// Search by code and name with both boxes empty: every record is a hit and
// goes into the grid.
void BM_ricerca_tutti(benchmark::State& stato)
{
    misura(stato, [](Aeroporti& f) -> CommandButton& {
        f.Text1(0).setText(QString());
        f.Text1(1).setText(QString());
        return f.Command1();
    });
}
BENCHMARK(BM_ricerca_tutti)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    prepara_cache_glifi();  // as the program does, before the toolkit starts
    QApplication app(argc, argv);
    prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::ripristina();
    return 0;
}
