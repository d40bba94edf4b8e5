#pragma once
// Record layouts of the archive files, declared once: the readers and the
// archive writer use the same tables.
#include <QByteArrayView>
#include <array>
#include <span>
#include <string_view>

struct Campo {
    std::string_view nome;
    int offset;
    int larghezza;
    // The stored (coded) bytes of this field inside a whole record.
    QByteArrayView di(QByteArrayView record) const { return record.sliced(offset, larghezza); }
};

struct LayoutRecord {
    std::string_view nome;
    int lunghezza;
    std::span<const Campo> campi;
};

// citta.idx
namespace indice_record {
inline constexpr Campo nazione{"nazione", 0, 2};
inline constexpr Campo iniziali{"iniziali", 2, 2};
inline constexpr Campo primo_record{"primo_record", 4, 7};
inline constexpr std::array campi{nazione, iniziali, primo_record};
inline constexpr LayoutRecord layout{"indice_record", 11, campi};
} // namespace indice_record

// citta.dat
namespace localita_record {
inline constexpr Campo idtz{"idtz", 0, 8};
inline constexpr Campo latitudine{"latitudine", 8, 8};
inline constexpr Campo longitudine{"longitudine", 16, 8};
inline constexpr Campo nazione{"nazione", 24, 2};
inline constexpr Campo adm{"adm", 26, 2};
inline constexpr Campo chiave{"chiave", 28, 50};
inline constexpr Campo fullname{"fullname", 78, 50};
inline constexpr std::array campi{idtz, latitudine, longitudine, nazione, adm, chiave, fullname};
inline constexpr LayoutRecord layout{"localita_record", 128, campi};
} // namespace localita_record

// tzone3.dat
namespace fuso_record {
inline constexpr Campo zona{"zona", 0, 3};
inline constexpr Campo tipo{"tipo", 3, 1};
inline constexpr Campo inizio{"inizio", 4, 14};
inline constexpr Campo scarto{"scarto", 18, 10};
inline constexpr Campo nota{"nota", 28, 10};
inline constexpr std::array campi{zona, tipo, inizio, scarto, nota};
inline constexpr LayoutRecord layout{"fuso_record", 38, campi};
} // namespace fuso_record

// aircode.dat, airlat.dat, airlon.dat
namespace aeroporto_record {
inline constexpr Campo aircode{"aircode", 0, 4};
inline constexpr Campo icao{"icao", 4, 4};
inline constexpr Campo airname{"airname", 8, 50};
inline constexpr Campo city{"city", 58, 50};
inline constexpr Campo country{"country", 108, 50};
inline constexpr Campo longitudine{"longitudine", 158, 8};
inline constexpr Campo latitudine{"latitudine", 166, 8};
inline constexpr Campo elevation{"elevation", 174, 15};
inline constexpr Campo runaway{"runaway", 189, 15};
inline constexpr Campo military{"military", 204, 1};
inline constexpr std::array campi{aircode, icao, airname, city, country,
                                  longitudine, latitudine, elevation, runaway, military};
inline constexpr LayoutRecord layout{"aeroporto_record", 205, campi};
} // namespace aeroporto_record

namespace record_check {
constexpr bool contiguo(const LayoutRecord& l)
{
    int pos = 0;
    for (const Campo& c : l.campi) {
        if (c.offset != pos)
            return false;
        pos += c.larghezza;
    }
    return pos == l.lunghezza;
}
static_assert(contiguo(indice_record::layout));
static_assert(contiguo(localita_record::layout));
static_assert(contiguo(fuso_record::layout));
static_assert(contiguo(aeroporto_record::layout));
} // namespace record_check
