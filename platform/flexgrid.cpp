#include "platform/flexgrid.h"

#include "platform/accessibile_griglia.h"
#include "platform/schermo.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

namespace {

constexpr double larghezza_predefinita = 960;  // twips, a new column's width

// Tells an assistive tool, when one listens, which rows of the view's table
// (grid rows less the fixed one) changed.
void annuncia(QWidget* vista, QAccessibleTableModelChangeEvent::ModelChangeType tipo, int da = -1, int a = -1)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent e(vista, tipo);
    if (da >= 0) {
        e.setFirstRow(da);
        e.setLastRow(a);
    }
    QAccessible::updateAccessibility(&e);
}

}  // namespace

MSFlexGrid::MSFlexGrid(Form& f, const DescrizioneControllo& d, Controllo* c)
    : Controllo(f, d, c), righe_(std::max(1, d.righe)), colonne_(std::max(1, d.colonne))
{
    celle_.resize(static_cast<size_t>(righe_) * colonne_);
    larghezze_.assign(colonne_, larghezza_predefinita);
    vista_ = new VistaGriglia(this, genitore());
    imposta_widget(vista_);
    vista_->colonne_cambiate();
}

// The form destroys the view with its other widgets before the controls.
MSFlexGrid::~MSFlexGrid() = default;

VistaGriglia* MSFlexGrid::vista() const
{
    return vista_;
}

int MSFlexGrid::larghezza_pixel(int c) const
{
    return Schermo::pixel(larghezze_[c]);
}

void MSFlexGrid::setRows(int n)
{
    n = std::max(1, n);
    if (n == righe_)
        return;
    const int prima = std::min(n, righe_);
    const bool aggiunte = n > righe_;
    celle_.resize(static_cast<size_t>(n) * colonne_);
    righe_ = n;
    if (riga_ >= righe_)
        riga_ = righe_ - 1;
    vista_->righe_cambiate(prima);
    annuncia(vista_, aggiunte ? QAccessibleTableModelChangeEvent::RowsInserted : QAccessibleTableModelChangeEvent::RowsRemoved);
}

void MSFlexGrid::setCols(int n)
{
    n = std::max(1, n);
    if (n == colonne_)
        return;
    std::vector<QString> nuove(static_cast<size_t>(righe_) * n);
    for (int r = 0; r < righe_; ++r)
        for (int c = 0; c < std::min(n, colonne_); ++c)
            nuove[static_cast<size_t>(r) * n + c] = std::move(celle_[static_cast<size_t>(r) * colonne_ + c]);
    celle_ = std::move(nuove);
    colonne_ = n;
    larghezze_.resize(colonne_, larghezza_predefinita);
    if (colonna_ >= colonne_)
        colonna_ = colonne_ - 1;
    vista_->colonne_cambiate();
    annuncia(vista_, QAccessibleTableModelChangeEvent::ModelReset);
}

void MSFlexGrid::setRow(int r)
{
    if (r < -1 || r >= righe_ || r == riga_)
        return;
    const int vecchia = riga_;
    riga_ = r;
    // The focus mark leaves or takes the whole inside with the fixed row.
    if (vista_->hasFocus() && (vecchia < 1) != (riga_ < 1)) {
        vista_->ridisegna_tutto();
        return;
    }
    // The fixed row looks the same whether current or not.
    if (vecchia >= 1)
        vista_->ridisegna_riga(vecchia);
    if (riga_ >= 1)
        vista_->ridisegna_riga(riga_);
    if (vista_->hasFocus())
        annuncia_fuoco_griglia(vista_);
}

void MSFlexGrid::setCol(int c)
{
    if (c < 0 || c >= colonne_ || c == colonna_)
        return;
    const int vecchia = colonna_;
    colonna_ = c;
    // Only the cells the focus mark leaves and takes are painted again.
    if (vista_->hasFocus()) {
        vista_->ridisegna_cella(riga_, vecchia);
        vista_->ridisegna_cella(riga_, colonna_);
    }
}

void MSFlexGrid::freccia(int passo)
{
    const int da = std::max(riga_, 0);
    const int a = da + passo;
    if (a < 1 || a >= righe_)
        return;
    setRow(a);
    vista_->mostra_riga(a);
    lancia_click();
}

QString MSFlexGrid::Text() const
{
    return TextMatrix(riga_, colonna_);
}

void MSFlexGrid::setText(const QString& t)
{
    setTextMatrix(riga_, colonna_, t);
}

QString MSFlexGrid::TextMatrix(int r, int c) const
{
    if (r < 0 || r >= righe_ || c < 0 || c >= colonne_)
        return QString();
    return cella(r, c);
}

void MSFlexGrid::setTextMatrix(int r, int c, const QString& t)
{
    if (r < 0 || r >= righe_ || c < 0 || c >= colonne_)
        return;
    QString& cella = celle_[static_cast<size_t>(r) * colonne_ + c];
    // The same text again changes nothing on screen.
    if (cella == t)
        return;
    cella = t;
    if (r == 0)
        vista_->fissa_cambiata();
    else
        vista_->ridisegna_cella(r, c);
    if (r >= 1)
        annuncia(vista_, QAccessibleTableModelChangeEvent::DataChanged, r - 1, r - 1);
}

void MSFlexGrid::Clear()
{
    // Only the rows that had some text change.
    int prima = -1, ultima = -1;
    for (size_t i = 0; i < celle_.size(); ++i) {
        if (celle_[i].isEmpty())
            continue;
        const int r = int(i / size_t(colonne_));
        if (prima < 0)
            prima = r;
        ultima = r;
        celle_[i].clear();
    }
    if (prima == 0)
        vista_->fissa_cambiata();
    if (prima >= 0 && ultima >= 1)
        vista_->ridisegna_righe(std::max(prima, 1), ultima);
    annuncia(vista_, QAccessibleTableModelChangeEvent::DataChanged, 0, righe_ - 2);
}

void MSFlexGrid::RemoveItem(int r)
{
    // The fixed row stays, and so does the last row below it.
    if (r < 1 || r >= righe_ || righe_ <= 2)
        return;
    const auto inizio = celle_.begin() + static_cast<ptrdiff_t>(r) * colonne_;
    celle_.erase(inizio, inizio + colonne_);
    --righe_;
    if (riga_ >= righe_)
        riga_ = righe_ - 1;
    vista_->righe_cambiate(r);
    annuncia(vista_, QAccessibleTableModelChangeEvent::RowsRemoved, r - 1, r - 1);
}

void MSFlexGrid::AddItem(const QString& testo)
{
    const size_t base = celle_.size();
    celle_.resize(base + colonne_);
    if (!testo.isEmpty()) {
        const QStringList testi = testo.split(QLatin1Char('\t'));
        for (int c = 0; c < colonne_ && c < testi.size(); ++c)
            celle_[base + c] = testi[c];
    }
    ++righe_;
    vista_->righe_cambiate(righe_ - 1);
    annuncia(vista_, QAccessibleTableModelChangeEvent::RowsInserted, righe_ - 2, righe_ - 2);
}

double MSFlexGrid::ColWidth(int c) const
{
    if (c < 0 || c >= colonne_)
        return 0;
    return larghezze_[c];
}

void MSFlexGrid::setColWidth(int c, double twips)
{
    if (c < 0 || c >= colonne_ || twips < 0 || larghezze_[c] == twips)
        return;
    larghezze_[c] = twips;
    vista_->colonne_cambiate();
}

QRect MSFlexGrid::rettangolo_cella(int r, int c) const
{
    if (r < 1)
        return {};
    return vista_->cella(r, c);
}

void MSFlexGrid::clic_utente(int r, int c, bool doppio)
{
    setRow(r);
    setCol(c);
    if (doppio)
        lancia_dblclick();
    else
        lancia_click();
}
