#include "platform/accessibile_griglia.h"

#include "platform/flexgrid.h"
#include "platform/vistagriglia.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <unordered_map>

namespace {

class TabellaGriglia;

// One cell; r is the grid row (0: the fixed row, shown as a column header).
class CellaGriglia : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellaGriglia(VistaGriglia* v, int r, int c) : vista_(v), r_(r), c_(c) {}

    bool isValid() const override
    {
        return vista_ && r_ < vista_->griglia()->Rows() && c_ < vista_->griglia()->Cols();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vista_ ? vista_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return vista_ ? QAccessible::queryAccessibleInterface(vista_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return vista_->griglia()->TextMatrix(r_, c_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect q = vista_->cella(r_, c_) & vista_->viewport()->rect();
        return QRect(vista_->viewport()->mapToGlobal(q.topLeft()), q.size());
    }
    QAccessible::Role role() const override { return r_ == 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const MSFlexGrid& g = *vista_->griglia();
        s.selectable = r_ >= 1;
        s.selected = r_ >= 1 && r_ == g.Row();
        s.focusable = r_ >= 1;
        s.focused = vista_->hasFocus() && r_ == g.Row() && c_ == g.Col();
        s.invisible = (vista_->cella(r_, c_) & vista_->viewport()->rect()).isEmpty() ||
                      (r_ >= 1 && r_ < vista_->prima_riga());
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return c_; }
    int rowIndex() const override { return r_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<VistaGriglia> vista_;
    int r_, c_;
};

class TabellaGriglia : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TabellaGriglia(VistaGriglia* v) : QAccessibleWidget(v, QAccessible::Table) {}
    ~TabellaGriglia() override { dimentica(); }

    VistaGriglia* vista() const { return static_cast<VistaGriglia*>(widget()); }
    const MSFlexGrid& griglia() const { return *vista()->griglia(); }

    // Cells are built when asked for and kept until the rows or columns change.
    QAccessibleInterface* interfaccia(int r, int c) const
    {
        if (r < 0 || c < 0 || r >= griglia().Rows() || c >= griglia().Cols())
            return nullptr;
        const qint64 chiave = qint64(r) << 32 | c;
        const auto i = celle_.find(chiave);
        if (i != celle_.end())
            return QAccessible::accessibleInterface(i->second);
        auto* cella = new CellaGriglia(vista(), r, c);
        celle_[chiave] = QAccessible::registerAccessibleInterface(cella);
        return cella;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return griglia().Rows() * griglia().Cols(); }
    QAccessibleInterface* child(int i) const override
    {
        const int n = griglia().Cols();
        return i < 0 ? nullptr : interfaccia(i / n, i % n);
    }
    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        auto* c = figlio ? const_cast<QAccessibleInterface*>(figlio)->tableCellInterface() : nullptr;
        if (!c || c->table() != this)
            return -1;
        return (c->rowIndex() + 1) * griglia().Cols() + c->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = vista()->viewport()->mapFromGlobal(QPoint(x, y));
        const auto [r, c] = vista()->cella_in(p);
        if (r >= 1)
            return interfaccia(r, c);
        // The fixed row: found by its column.
        if (p.y() >= 0 && p.y() < vista()->altezza_riga())
            for (int k = 0; k < griglia().Cols(); ++k)
                if (vista()->cella(0, k).contains(p))
                    return interfaccia(0, k);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int riga, int colonna) const override { return interfaccia(riga + 1, colonna); }
    int columnCount() const override { return griglia().Cols(); }
    int rowCount() const override { return griglia().Rows() - 1; }
    QString columnDescription(int c) const override { return griglia().TextMatrix(0, c); }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return griglia().Row() >= 1 ? griglia().Cols() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> l;
        if (griglia().Row() >= 1)
            for (int c = 0; c < griglia().Cols(); ++c)
                l.append(interfaccia(griglia().Row(), c));
        return l;
    }
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    int selectedRowCount() const override { return griglia().Row() >= 1 ? 1 : 0; }
    QList<int> selectedRows() const override
    {
        return griglia().Row() >= 1 ? QList<int>{griglia().Row() - 1} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int r) const override { return r >= 0 && r == griglia().Row() - 1; }
    // The rows are the program's to choose.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* e) override
    {
        if (e->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            dimentica();
    }

private:
    void dimentica()
    {
        for (const auto& [chiave, id] : celle_)
            QAccessible::deleteAccessibleInterface(id);
        celle_.clear();
    }
    mutable std::unordered_map<qint64, QAccessible::Id> celle_;
};

QList<QAccessibleInterface*> CellaGriglia::columnHeaderCells() const
{
    if (!vista_ || r_ == 0)
        return {};
    auto* t = static_cast<TabellaGriglia*>(QAccessible::queryAccessibleInterface(vista_.data()));
    return {t->interfaccia(0, c_)};
}

QAccessibleInterface* fabbrica(const QString&, QObject* o)
{
    if (auto* v = dynamic_cast<VistaGriglia*>(o))
        return new TabellaGriglia(v);
    return nullptr;
}

}  // namespace

void installa_accessibilita_griglia()
{
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    (void)installata;
}

void annuncia_fuoco_griglia(QWidget* vista)
{
    auto* v = static_cast<VistaGriglia*>(vista);
    if (!QAccessible::isActive() || v->griglia()->Row() < 1)
        return;
    const MSFlexGrid& g = *v->griglia();
    QAccessibleEvent e(v, QAccessible::Focus);
    e.setChild(g.Row() * g.Cols() + g.Col());
    QAccessible::updateAccessibility(&e);
}
