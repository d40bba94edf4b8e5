// housecalc's line handling on arbitrary input lines, and the angle
// formatter on arbitrary values and options.
//
// Input: the whole input is one line as the console would pass it (NUL bytes
// and all). Its first twelve bytes, when there are so many, are also read as
// a double and a set of options for the formatter.
#include "housecalc/house_console.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#define VERIFICA(condizione)                                                                   \
    do {                                                                                       \
        if (!(condizione)) {                                                                   \
            std::fprintf(stderr, "%s:%d: violated: %s\n", __FILE__, __LINE__, #condizione);    \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace {
bool vuoto(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const std::string_view riga(reinterpret_cast<const char*>(dati), n);
    std::string_view tagliata = riga.substr(0, std::min(riga.size(), house_line_max));
    tagliata = tagliata.substr(0, tagliata.find('\0')); // a NUL ends the line, as in C text

    for (std::string_view segno : {std::string_view(&cp437_degree, 1), utf8_degree}) {
        const line_outcome esito = handle_house_line(riga, segno);
        const bool fine = tagliata.empty() || tagliata[0] == '.' || tagliata[0] == 'q' ||
                          tagliata[0] == 'e' ||
                          std::all_of(tagliata.begin(), tagliata.end(), vuoto);
        VERIFICA((esito.verdict == line_verdict::end) == fine);
        if (esito.verdict == line_verdict::end)
            VERIFICA(esito.text.empty());
        if (esito.verdict == line_verdict::computed) {
            // The echo line, twelve cusps, AC, MC and Vert., each ended.
            VERIFICA(std::count(esito.text.begin(), esito.text.end(), '\n') == 16);
            VERIFICA(esito.text.rfind("latitude= ", 0) == 0);
            VERIFICA(esito.text.find("\nVert.     ") != std::string::npos);
            // The house letter comes from before the NUL, so it is never NUL.
            VERIFICA(esito.text[esito.text.find("hsy=") + 4] != '\0');
        }
        if (esito.verdict == line_verdict::refused)
            VERIFICA(!esito.text.empty() && esito.text.back() == '\n');
    }

    if (n >= 12) {
        double x;
        std::uint32_t opzioni;
        std::memcpy(&x, dati, sizeof x);
        std::memcpy(&opzioni, dati + 8, sizeof opzioni);
        const std::string testo = format_angle_dms(x, opzioni);
        VERIFICA(!testo.empty());
        VERIFICA(testo.size() < 400);
    }
    return 0;
}
