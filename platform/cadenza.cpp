#include "platform/cadenza.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cadenza {
namespace {

struct Attesa {
    QPointer<QWidget> widget;
    QRegion zona;
    bool tutto = false;
};

std::optional<int> quadro_fisso;

// Milliseconds of one frame of the screen w is on (60 Hz when it does not say).
int durata_quadro(const QWidget* w)
{
    if (quadro_fisso)
        return *quadro_fisso;
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const double hz = s ? s->refreshRate() : 0.0;
    if (!(hz >= 20.0 && hz <= 500.0))
        return 16;
    return std::max(2, int(std::lround(1000.0 / hz)));
}

// A frame begins when a paint of the widgets it serves goes out. Until that
// paint, asking is free: the toolkit gathers every update asked for into it.
// After it, what comes within the frame waits for the frame's end.
class Orologio : public QObject {
public:
    explicit Orologio(QObject* genitore) : QObject(genitore), timer_(this)
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { consegna(); });
        // When the program has nothing left to do, what waits goes at once:
        // the end of a scan shows without waiting for the frame's end.
        if (auto* d = QAbstractEventDispatcher::instance())
            connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (timer_.isActive()) {
                    timer_.stop();
                    consegna();
                }
            });
    }

    void aggiorna(QWidget* w, bool tutto, const QRegion& r)
    {
        if (!w->isVisible()) {
            // Nothing to show: the toolkit paints it whole when it shows.
            emetti(w, tutto, r);
            return;
        }
        // Only what lies on the widget can be painted (and end a wait).
        const QRegion zona = tutto ? QRegion() : r & w->rect();
        if (!tutto && zona.isEmpty())
            return;
        segui(w);
        if (timer_.isActive()) {
            trattieni(w, tutto, zona);
            return;
        }
        const int quadro = durata_quadro(w);
        if (in_attesa_di_disegno_ || !dipinto_.isValid() || dipinto_.elapsed() >= quadro) {
            emetti(w, tutto, zona);
            in_attesa_di_disegno_ = true;
            return;
        }
        trattieni(w, tutto, zona);
        timer_.start(int(std::max<qint64>(0, quadro - dipinto_.elapsed())));
    }

    bool a_fine_quadro(QWidget* w)
    {
        if (!timer_.isActive() || !w->updatesEnabled())
            return false;
        w->setUpdatesEnabled(false);
        spenti_.emplace_back(w);
        return true;
    }

    bool in_sospeso() const { return timer_.isActive() || rinviati_ > 0; }

    void poi(QObject* ctx, std::function<void()> fatto)
    {
        ++rinviati_;
        QTimer::singleShot(0, this, [this, c = QPointer<QObject>(ctx), f = std::move(fatto)] {
            --rinviati_;
            if (c)
                f();
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && in_attesa_di_disegno_) {
            in_attesa_di_disegno_ = false;
            dipinto_.start();
        }
        return QObject::eventFilter(o, e);
    }

private:
    static void emetti(QWidget* w, bool tutto, const QRegion& r)
    {
        if (tutto)
            w->update();
        else
            w->update(r);
    }

    void segui(QWidget* w)
    {
        if (std::find(seguiti_.begin(), seguiti_.end(), w) != seguiti_.end())
            return;
        seguiti_.push_back(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) {
            seguiti_.erase(std::remove(seguiti_.begin(), seguiti_.end(), o), seguiti_.end());
        });
    }

    void trattieni(QWidget* w, bool tutto, const QRegion& r)
    {
        for (Attesa& a : attese_) {
            if (a.widget == w) {
                a.tutto = a.tutto || tutto;
                if (!a.tutto)
                    a.zona += r;
                return;
            }
        }
        attese_.push_back({w, tutto ? QRegion() : r, tutto});
    }

    // At the end of a frame, between two steps of whatever runs (a scan
    // between two records): what waited is painted now, in one paint of its
    // own rather than in the next one something else asks for, so that a
    // large change does not hold up the next small one on its way to the
    // screen.
    void consegna()
    {
        std::vector<Attesa> da_dare;
        da_dare.swap(attese_);
        std::vector<QPointer<QWidget>> spenti;
        spenti.swap(spenti_);
        QWidget* ultimo = nullptr;
        QRegion zona_ultimo;
        for (const QPointer<QWidget>& w : spenti) {
            if (!w)
                continue;
            // Asks for all of it.
            w->setUpdatesEnabled(true);
            ultimo = w;
            zona_ultimo = w->rect();
        }
        for (const Attesa& a : da_dare) {
            if (!a.widget)
                continue;
            emetti(a.widget, a.tutto, a.zona);
            ultimo = a.widget;
            zona_ultimo = a.tutto ? QRegion(a.widget->rect()) : a.zona;
        }
        if (!ultimo)
            return;
        in_attesa_di_disegno_ = true;
        if (ultimo->isVisible())
            ultimo->repaint(zona_ultimo);
    }

    QTimer timer_;
    QElapsedTimer dipinto_;              // since the last paint that began a frame
    bool in_attesa_di_disegno_ = false;  // an update went out and is not painted yet
    std::vector<Attesa> attese_;
    std::vector<QPointer<QWidget>> spenti_;  // held back whole until the frame's end
    std::vector<QObject*> seguiti_;
    int rinviati_ = 0;
};

// One clock for the application, gone with it.
Orologio& orologio()
{
    static QPointer<Orologio> o;
    if (!o)
        o = new Orologio(QCoreApplication::instance());
    return *o;
}

}  // namespace

void aggiorna(QWidget* w)
{
    if (w)
        orologio().aggiorna(w, true, QRegion());
}

void aggiorna(QWidget* w, const QRegion& r)
{
    if (w && !r.isEmpty())
        orologio().aggiorna(w, false, r);
}

bool a_fine_quadro(QWidget* w)
{
    return w && orologio().a_fine_quadro(w);
}

void poi(QObject* ctx, std::function<void()> fatto)
{
    orologio().poi(ctx, std::move(fatto));
}

bool in_sospeso()
{
    return orologio().in_sospeso();
}

void imposta_quadro(std::optional<int> ms)
{
    quadro_fisso = ms;
}

}  // namespace cadenza
