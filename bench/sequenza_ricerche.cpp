// A named sequence of searches in the real windows, on the shipped world
// data, for measuring the program's memory (scripts/memoria.sh runs it under
// /usr/bin/time -v on each screen). After every step it prints the process's
// resident set size and its peak so far, as the kernel counts them.
#include "platform/glifi.h"
#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "bench/file_aeroporti.h"
#include "births/datinascita.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "platform/servizi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// VmRSS and VmHWM of /proc/self/status, in kB. The kernel brings VmHWM up
// to date only now and then: the peak is also the largest RSS seen here, and
// the exact figure is what /usr/bin/time reports at exit.
long picco_visto = 0;
std::pair<long, long> memoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    long rss = -1, picco = -1;
    if (!f.open(QIODevice::ReadOnly))
        return {rss, picco};
    for (const QByteArray& riga : f.readAll().split('\n')) {
        const QList<QByteArray> parti = riga.simplified().split(' ');
        if (parti.size() >= 2 && parti[0] == "VmRSS:")
            rss = parti[1].toLong();
        if (parti.size() >= 2 && parti[0] == "VmHWM:")
            picco = parti[1].toLong();
    }
    picco_visto = std::max({picco_visto, rss, picco});
    return {rss, picco_visto};
}

// Lets the windows paint and settle, as between a user's clicks.
void attesa()
{
    QElapsedTimer t;
    t.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < 100);
}

void passo(const char* nome, const std::function<int()>& esegui)
{
    const int righe = esegui();
    attesa();
    const auto [rss, picco] = memoria();
    std::printf("%-52s rows %6d  RSS %7.1f MB  peak %7.1f MB\n", nome, righe, rss / 1024.0, picco / 1024.0);
    std::fflush(stdout);
}

void scegli_paese(datinascita& f, const QString& codice)
{
    for (int i = 0; i < f.Combo1().ListCount(); ++i)
        if (f.Combo1().List(i).startsWith(codice + "-"))
            f.Combo1().setListIndex(i);
}

int cerca_nome(datinascita& f, const QString& paese, const QString& nome)
{
    scegli_paese(f, paese);
    f.Text1(0).setText(nome);
    f.Command1().pulsante()->click();
    return f.MSFlexGrid1().Rows();
}

int cerca_vicine(datinascita& f, const QString& paese, const QString& longitudine, const QString& latitudine)
{
    scegli_paese(f, paese);
    seleziona_voce(f.Combo3(0), longitudine);
    seleziona_voce(f.Combo3(2), latitudine);
    f.Command2().pulsante()->click();
    return f.MSFlexGrid1().Rows();
}

int cerca_aeroporti(Aeroporti& f, const QString& codice, const QString& nome)
{
    f.Option1(file_aeroporti_maggiore().opzione).setValue(true);
    f.Text1(0).setText(codice);
    f.Text1(1).setText(nome);
    f.Command1().pulsante()->click();
    return f.MSFlexGrid1().Rows();
}

}  // namespace

int main(int argc, char** argv)
{
    prepara_cache_glifi();  // as the program does, before the toolkit starts
    QApplication app(argc, argv);
    percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
    Programma::imposta_fine([] {});
    const auto [rss0, picco0] = memoria();
    std::printf("%-52s             RSS %7.1f MB  peak %7.1f MB\n", "start", rss0 / 1024.0, picco0 / 1024.0);

    datinascita* n = nullptr;
    passo("birth-data window opened", [&] {
        n = Forms::mostra<datinascita>();
        return n->MSFlexGrid1().Rows();
    });
    passo("name search \"Roma\" in IT", [&] { return cerca_nome(*n, "IT", "Roma"); });
    passo("name search \"San\" in IT", [&] { return cerca_nome(*n, "IT", "San"); });
    passo("name search \"New\" in US", [&] { return cerca_nome(*n, "US", "New"); });
    passo("name search \"Paris\" in FR", [&] { return cerca_nome(*n, "FR", "Paris"); });
    passo("neighbour scan over US, 40 N 75 W within 5 degrees", [&] { return cerca_vicine(*n, "US", "075", "040"); });
    passo("neighbour scan over IT, 42 N 12 E within 5 degrees", [&] { return cerca_vicine(*n, "IT", "-012", "042"); });

    Aeroporti* a = nullptr;
    passo("airport window opened", [&] {
        mostra_aeroporti();
        a = Forms::caricato<Aeroporti>();
        return a->MSFlexGrid1().Rows();
    });
    passo("airport search by position, 0 N 0 E within 5 degrees", [&] {
        a->Option2(file_aeroporti_maggiore().opzione).setValue(true);
        a->Command2().pulsante()->click();
        return a->MSFlexGrid1().Rows();
    });
    passo("airport search by name \"Fiumicino\"", [&] { return cerca_aeroporti(*a, QString(), "Fiumicino"); });
    passo("airport search with both boxes empty (every record)", [&] { return cerca_aeroporti(*a, QString(), QString()); });
    passo("airport search by code \"FCO\"", [&] { return cerca_aeroporti(*a, "FCO", QString()); });

    Forms::ripristina();
    const auto [rss1, picco1] = memoria();
    std::printf("%-52s             RSS %7.1f MB  peak %7.1f MB\n", "windows closed", rss1 / 1024.0, picco1 / 1024.0);
    return 0;
}
