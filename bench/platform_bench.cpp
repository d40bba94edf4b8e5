// The per-record costs of a scan on the toolkit layer, with the window shown
// (offscreen unless QT_QPA_PLATFORM says otherwise): processing the waiting
// events alone, the progress strip plus the events (one record step, also
// one whose strip changes every time), and writing one hit into the result
// grid. The target is that a record step costs at most five bare event
// passes.
#include "platform/glifi.h"
#include "common/finestre.h"
#include "platform/form.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const DescrizioneForm def_banco = {
    .nome = "Banco", .caption = "Banco", .width = 8388, .height = 6600, .font = {"Arial", 8.4, true}};
const DescrizioneControllo tab_banco[] = {
    {.tipo = Tipo::MSFlexGrid, .nome = "MSFlexGrid1", .left = 120, .top = 120, .width = 8175, .height = 2175,
     .righe = 2, .colonne = 10},
    {.tipo = Tipo::PictureBox, .nome = "Picture1", .left = 120, .top = 2400, .width = 8175, .height = 375},
};

class Banco : public Form {
public:
    Banco() : Form(def_banco, tab_banco) {}
};

Banco* finestra()
{
    Programma::imposta_fine([] {});
    Banco* f = Forms::mostra<Banco>();
    adatta_schermo(*f);
    QCoreApplication::processEvents();
    return f;
}

void BM_FaiEventi(benchmark::State& s)
{
    finestra();
    for (auto _ : s)
        FaiEventi();
    Forms::ripristina();
}
BENCHMARK(BM_FaiEventi);

// One record of a scan over N records: strip for 100 * i / N, then events.
void BM_PassoRecord(benchmark::State& s)
{
    Banco* f = finestra();
    auto& b = f->ctl<PictureBox>(u"Picture1");
    const long long n = s.range(0);
    long long i = 0;
    for (auto _ : s) {
        i = i % n + 1;
        mostra_avanzamento(b, 100.0 * static_cast<double>(i) / static_cast<double>(n));
        FaiEventi();
    }
    s.counters["rasterizzazioni"] = static_cast<double>(b.rasterizzazioni());
    Forms::ripristina();
}
BENCHMARK(BM_PassoRecord)->Arg(100000);

// A record step whose strip changes every time, sweeping 0 to 100 and
// starting again: the box's edge moves by one pixel column (the text changes
// every hundredth of the sweep), or by one per cent (the text changes too).
// The second argument leaves out the events (the strip's own cost).
void BM_PassoRecordVisibile(benchmark::State& s)
{
    Banco* f = finestra();
    auto& b = f->ctl<PictureBox>(u"Picture1");
    const double passo = s.range(0) == 1 ? 1.0 : 100.0 / b.immagine().width();
    const bool eventi = s.range(1) == 1;
    const long long disegni = b.rasterizzazioni();
    const long long interi = b.rasterizzazioni_complete();
    double p = 0;
    for (auto _ : s) {
        p += passo;
        if (p > 100)
            p = 0;
        mostra_avanzamento(b, p);
        if (eventi)
            FaiEventi();
    }
    s.counters["rasterizzazioni"] = benchmark::Counter(static_cast<double>(b.rasterizzazioni() - disegni),
                                                       benchmark::Counter::kAvgIterations);
    s.counters["intere"] = benchmark::Counter(static_cast<double>(b.rasterizzazioni_complete() - interi),
                                              benchmark::Counter::kAvgIterations);
    Forms::ripristina();
}
BENCHMARK(BM_PassoRecordVisibile)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});

// Writing one hit (ten cells) into the last row and appending a new one.
void BM_RigaGriglia(benchmark::State& s)
{
    Banco* f = finestra();
    auto& g = f->ctl<MSFlexGrid>(u"MSFlexGrid1");
    const QString cella = QStringLiteral("FIUMICINO");
    for (auto _ : s) {
        g.setRow(g.Rows() - 1);
        for (int c = 0; c < 10; ++c) {
            g.setCol(c);
            g.setText(cella);
        }
        g.AddItem(QString());
        if (g.Rows() > 200000) {
            s.PauseTiming();
            for (int r = g.Rows() - 1; r >= 2; --r)
                g.RemoveItem(r);
            s.ResumeTiming();
        }
    }
    Forms::ripristina();
}
BENCHMARK(BM_RigaGriglia);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepara_cache_glifi();  // as the program does, before the toolkit starts
    QApplication app(argc, argv);
    Schermo::imposta_dpi(96);
    Schermo::imposta(19200, 14400);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
