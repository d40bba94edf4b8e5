#pragma once
// The position lists of the two search windows and the search rectangle.
//
// Each window has eight drop-down lists (liste_gradi): a centre group and a
// tolerance group of four, index 0 longitude degrees, 1 longitude minutes,
// 2 latitude degrees, 3 latitude minutes. CARICA_GRADI fills and selects
// them, finestra_posizione turns their selections into four bounds, and
// copia_posizione sets the centre to a clicked grid row's coordinates.
#include <QString>
#include <array>
#include <optional>

class ComboBox;
class MSFlexGrid;

// ---- Plain computations ----------------------------------------------------

// Four bounds, each the compact coordinate text that calcolo_sessagesimale
// gives (-0050000) and the number it denotes (-50000).
struct FinestraPosizione {
    QString lon_min, lon_max, lat_min, lat_max;
    double v_lon_min = 0, v_lon_max = 0, v_lat_min = 0, v_lat_max = 0;

    // Inside when neither value is below its low bound nor above its high
    // bound (bounds included). Nothing wraps at 180 or 90 degrees.
    bool contiene(double longitudine, double latitudine) const
    {
        return longitudine >= v_lon_min && longitudine <= v_lon_max &&
               latitudine >= v_lat_min && latitudine <= v_lat_max;
    }
};

// The texts selected in the eight lists, in list index order.
struct TestiGradi {
    std::array<QString, 4> centro;
    std::array<QString, 4> tolleranza;
};

// Centre minus and plus tolerance on each axis, computed in the order
// longitude low, longitude high, latitude low, latitude high. std::nullopt
// when a text is no number (a list without a selection): no rectangle.
std::optional<FinestraPosizione> finestra_posizione(const TestiGradi& t);

// How a grid writes its coordinate cells.
enum class FormaCella {
    punto,    // birth-data grid: +012.3456 (sign, degrees, point, minutes, seconds)
    virgola,  // airport grid: 12,3456 / -12,3456 / ,3000 (or "n/a")
};

// The entries a coordinate cell selects: degrees truncated toward zero with
// "000", the two minute digits after the separator with "00"; the seconds
// are dropped. std::nullopt for a cell that is no number ("n/a", empty, a
// header), whose axis is then left as it is.
struct GradiPrimi {
    QString gradi;
    QString primi;
    bool operator==(const GradiPrimi&) const = default;
};
std::optional<GradiPrimi> gradi_da_cella(const QString& cella, FormaCella forma);

// ---- On a window's lists -----------------------------------------------------

// A window's eight lists.
struct ListeGradi {
    std::array<ComboBox*, 4> centro{};
    std::array<ComboBox*, 4> tolleranza{};
};

// Fills the eight lists (still empty: they are not emptied first) and
// selects the centre 0°00' and the tolerance 5°00' on both axes.
void CARICA_GRADI(const ListeGradi& l);

// The texts now selected in the eight lists.
TestiGradi testi_gradi(const ListeGradi& l);

// The grid's current row, its longitude and latitude columns, into the centre
// lists. At the end the grid's current column is the latitude column.
void copia_posizione(MSFlexGrid& griglia, int colonna_longitudine, int colonna_latitudine,
                     FormaCella forma, const ListeGradi& l);
