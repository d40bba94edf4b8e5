// The birth-time recomputation on the shipped world data: the zone lookup,
// which reads the whole zone file on every call, and a whole recomputation of
// the birth-data window for one locality.
#include "platform/glifi.h"
#include "births/datinascita.h"
#include "births/fuso.h"
#include "births/ricalcolo.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/record.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

namespace {
const QString cartella_dati = QStringLiteral(TERVALO_DATI_DIR);
const QString file_fusi = cartella_dati + QLatin1Char('/') + fuso_record::file;

// The zone key with the most rows: the costliest lookup.
QString zona_piu_lunga()
{
    QFile f(file_fusi);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray b = f.readAll();
    QHash<QString, int> righe;
    const int n = fuso_record::layout.lunghezza;
    for (qsizetype da = 0; da + n <= b.size(); da += n)
        ++righe[decodifica_campo(fuso_record::zona.di(QByteArrayView(b).sliced(da, n)))];
    QString migliore;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it)
        if (migliore.isEmpty() || it.value() > righe.value(migliore))
            migliore = it.key();
    return migliore;
}

void BM_calcola_fuso(benchmark::State& state)
{
    const QString zona = zona_piu_lunga();
    if (zona.isEmpty()) {
        state.SkipWithError("no tzone3.dat: build the target dati first");
        return;
    }
    const MomentoLocale momento{.data = {.d = QStringLiteral("31"), .m = QStringLiteral("12"),
                                         .Y = QStringLiteral(" 1950")},
                                .h0 = QStringLiteral("23"),
                                .m0 = QStringLiteral("59"),
                                .s0 = QStringLiteral("0")};
    for (auto _ : state) {
        QString longitudine = QStringLiteral("-012.2900");
        auto r = calcola_fuso(longitudine, momento, zona, file_fusi);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(zona.toStdString());
}
BENCHMARK(BM_calcola_fuso)->Unit(benchmark::kMicrosecond);

void BM_ricalcola_nascita(benchmark::State& state)
{
    percorso_dati = cartella_dati;
    datinascita* f = Forms::istanza<datinascita>();
    if (!f) {
        state.SkipWithError("the window did not load");
        return;
    }
    // Roma, found by the window's own search by name.
    f->Combo1().setListIndex([&] {
        for (int i = 0; i < f->Combo1().ListCount(); ++i)
            if (f->Combo1().List(i).startsWith(QLatin1String("IT-")))
                return i;
        return -1;
    }());
    f->Text1(0).setText(QStringLiteral("Roma"));
    f->cerca_citta();
    MSFlexGrid& g = f->MSFlexGrid1();
    int riga = -1;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == QLatin1String("Roma"))
            riga = r;
    if (riga < 0) {
        state.SkipWithError("Roma is not in the shipped archive");
        return;
    }
    g.setRow(riga);
    f->Combo2(0).setListIndex(30);
    f->Combo2(1).setListIndex(11);
    f->Combo2(2).setListIndex(1950 + 500);
    f->Combo2(3).setListIndex(23);
    f->Combo2(4).setListIndex(59);
    for (auto _ : state)
        ricalcola_nascita(*f);
    state.SetLabel((f->Text1(5).Text() + "/" + f->Text1(6).Text() + "/" + f->Text1(7).Text() + " "
                    + f->Text1(8).Text() + ":" + f->Text1(9).Text())
                       .toStdString());
    f->Unload();
    Forms::smaltisci();
}
BENCHMARK(BM_ricalcola_nascita)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepara_cache_glifi();  // as the program does, before the toolkit starts
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
