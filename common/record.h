#pragma once
// Record layouts of the archive files and the names of the files of the data
// folder, declared once: the readers, the archive writer and the build use
// them. The build takes every QLatin1StringView below that is initialised
// with a name in braces for a file that the archive writer produces.
#include <QByteArrayView>
#include <QLatin1StringView>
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

namespace indice_record {
inline constexpr QLatin1StringView file{"citta.idx"};
inline constexpr Campo nazione{"nazione", 0, 2};
inline constexpr Campo iniziali{"iniziali", 2, 2};
inline constexpr Campo primo_record{"primo_record", 4, 7};
inline constexpr std::array campi{nazione, iniziali, primo_record};
inline constexpr LayoutRecord layout{"indice_record", 11, campi};
} // namespace indice_record

namespace localita_record {
inline constexpr QLatin1StringView file{"citta.dat"};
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

namespace fuso_record {
inline constexpr QLatin1StringView file{"tzone3.dat"};
inline constexpr Campo zona{"zona", 0, 3};
inline constexpr Campo tipo{"tipo", 3, 1};
inline constexpr Campo inizio{"inizio", 4, 14};
inline constexpr Campo scarto{"scarto", 18, 10};
inline constexpr Campo nota{"nota", 28, 10};
inline constexpr std::array campi{zona, tipo, inizio, scarto, nota};
inline constexpr LayoutRecord layout{"fuso_record", 38, campi};
} // namespace fuso_record

// The same airports in three files, by code, by latitude and by longitude.
namespace aeroporto_record {
inline constexpr QLatin1StringView file_codice{"aircode.dat"};
inline constexpr QLatin1StringView file_latitudine{"airlat.dat"};
inline constexpr QLatin1StringView file_longitudine{"airlon.dat"};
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

// The text files of the data folder, and the files the program reads there.
namespace nomi_dati {
inline constexpr QLatin1StringView nazioni{"iso3166.txt"}; // code, tab, name per line
inline constexpr QLatin1StringView guida{"vorel.htm"};     // the help page
// The archives and the country list: the files that the program reads.
inline constexpr std::array archivi{aeroporto_record::file_codice, aeroporto_record::file_latitudine,
                                    aeroporto_record::file_longitudine, localita_record::file,
                                    indice_record::file, fuso_record::file, nazioni};
} // namespace nomi_dati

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
