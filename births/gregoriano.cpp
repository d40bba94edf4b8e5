#include "births/gregoriano.h"

#include "common/codifica.h"
#include "common/formato.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
enum class Esito { No, NonCoperto, Correzione };

// One country of the table. `soglia` is the last date still corrected, as
// the value of its date key; 0 for the countries whose regions are asked.
struct Paese {
    std::string_view codice;
    std::array<std::string_view, 5> nomi; // accepted names, empty after the last
    qint64 soglia;
    bool altro_nome_non_coperto = false; // another name gives "--", not the correction
    bool prefisso = false;               // only the first 12 characters of the name count
};

constexpr Paese paesi[] = {
    {"US", {"NORTHERN MARIANA ISLANDS", "SAMOA"}, 17520914, true},
    {"AD", {"ANDORRA"}, 15821015},
    {"AT", {"AUSTRIA"}, 15831016},
    {"BA", {"BOSNIA AND HERZEGOVINA"}, 19180214},
    {"BE", {"BELGIO (BELGIUM)"}, 15830101},
    {"BG", {"BULGARIA"}, 19151113},
    {"BY", {"BIELORUSSIA (BELARUS)"}, 19180214},
    {"CA", {"CANADA"}, 17520914},
    {"CH", {"SVIZZERA (SWITZERLAND)"}, 0},
    {"CN", {"CINA (CHINA)"}, 19120101, false, true},
    {"DE", {"GERMANIA (GERMANY)"}, 0},
    {"DK", {"DANIMARCA (DENMARK)"}, 15821015},
    {"EE", {"ESTONIA"}, 19180214},
    {"ES", {"SPAGNA (SPAIN)"}, 15821015},
    {"FI", {"FINLANDIA (FINLAND)"}, 17530101},
    {"FR", {"FRANCIA (FRANCE)"}, 15821220, true},
    {"GB", {"GRAN BRETAGNA", "REGNO UNITO", "JERSEY", "MAN, ISLE OF", "UNITED KINGDOM"}, 17520914,
     true},
    {"GI", {"GIBILTERRA (GIBRALTAR)"}, 15821015},
    {"GR", {"GRECIA (GREECE)"}, 0},
    {"HK", {"HONG KONG"}, 19120101},
    {"HR", {"CROAZIA (CROATIA)"}, 19180214},
    {"HU", {"UNGHERIA (HUNGARY)"}, 15871101},
    {"IE", {"IRLANDA (IRELAND)"}, 17520914},
    {"IS", {"ISLANDA (ICELAND)"}, 17530301},
    {"IT", {"ITALIA (ITALY)"}, 15821015},
    {"JP", {"GIAPPONE (JAPAN)"}, 18730101},
    {"KG", {"KYRGYZSTAN"}, 19180214},
    {"KZ", {"KAZAKIHSTAN (KAZAKHSTAN)"}, 19180214},
    {"LT", {"LITUANIA (LITHUANIA)"}, 19180214},
    {"LU", {"LUXEMBOURG"}, 15821225},
    {"LV", {"LETTONIA (LATVIA)"}, 19180214},
    {"MC", {"MONACO"}, 15821220},
    {"MD", {"MOLDAVIA (MOLDOVA)"}, 19180214},
    {"MK", {"MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF"}, 19180214},
    {"NL", {"OLANDA (NETHERLANDS)"}, 15830112},
    {"NO", {"NORVEGIA (NORWAY)"}, 17000301},
    {"PL", {"POLONIA (POLAND)"}, 15821015},
    {"PT", {"PORTOGALLO (PORTUGAL)"}, 15821015},
    {"RO", {"ROMANIA"}, 19180318},
    {"RU", {"RUSSIA"}, 19180214},
    {"SE", {"SVEZIA (SWEDEN)"}, 17530301},
    {"SI", {"SLOVENIA"}, 19190201},
    {"SM", {"SAN MARINO"}, 15821015},
    {"TJ", {"TAJIKISTAN"}, 19180214},
    {"TM", {"TURKMENISTAN"}, 19180214},
    {"TR", {"TURCHIA (TURKEY)"}, 0},
    {"UA", {"UCRAINA (UKRAINE)"}, 19180214},
    {"UZ", {"UZBEKISTAN"}, 19180214},
    {"VA", {"CITTA' DEL VATICANO (VATICAN CITY)"}, 15821015},
    {"YU", {"MONTENEGRO", "SERBIA", "YUGOSLAVIA"}, 19180214},
};

struct Regione {
    std::string_view didascalia;
    qint64 soglia;
};

// The countries whose regions changed calendar on different dates; the
// regions stand at the index the dialog returns for them.
struct PaeseRegioni {
    std::string_view codice;
    std::array<Regione, 5> regioni; // empty caption after the last region
    bool annulla_no;                // a cancelled dialog gives NO (else the correction)

    int quante() const
    {
        return int(std::count_if(regioni.begin(), regioni.end(),
                                 [](const Regione& r) { return !r.didascalia.empty(); }));
    }
    qint64 ultima_soglia() const
    {
        qint64 t = 0;
        for (const Regione& r : regioni)
            t = std::max(t, r.soglia);
        return t;
    }
};

constexpr PaeseRegioni paesi_regioni[] = {
    {"CH",
     {{{"Berna, Ginevra, Bale, Zurigo etc.", 17010112},
       {"Distretti protestanti", 17240101},
       {"Paesi cattolici", 15840122}}},
     false},
    {"DE",
     {{{"Baviera", 15831016},
       {"Strasburgo", 16820301},
       {"Utrecht", 17001212},
       {"Zone cattoliche", 15831114},
       {"Zone Protestanti", 16991115}}},
     true},
    {"GR", {{{"Zone non ortodosse", 19160728}, {"Zone ortodosse", 19231014}}}, true},
    {"TR", {{{"Zona Asiatica", 19170707}, {"Zona Europea", 19080101}}}, true},
};

struct Riga {
    qint64 da, a;
    int giorni;
};

constexpr Riga correzioni[] = {
    {-5000305, -3000303, -5}, {-3000304, -2000302, -4}, {-2000303, -1000301, -3},
    {-1000303, 1000229, -2},  {1000301, 2000229, -1},   {3000301, 5000229, 1},
    {5000301, 6000229, 2},    {6000301, 7000229, 3},    {7000301, 9000229, 4},
    {9000301, 10000229, 5},   {10000301, 11000229, 6},  {11000301, 13000229, 7},
    {13000301, 14000229, 8},  {14000301, 15000229, 9},  {15000301, 17000229, 10},
    {17000301, 18000229, 11}, {18000301, 19000229, 12}, {19000301, 21000229, 13},
};

QString testo(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool bisestile(double anno) { return std::fmod(anno, 4) == 0; }

Esito per_soglia(double d, qint64 soglia) { return d > soglia ? Esito::No : Esito::Correzione; }

Esito per_regione(const PaeseRegioni& p, double d, const ChiediZona& chiedi_zona)
{
    std::array<QString, 5> didascalie;
    for (int i = 0; i < 5; ++i)
        didascalie[i] = testo(p.regioni[i].didascalia);
    const qint16 risposta = chiedi_zona ? chiedi_zona(didascalie) : qint16(-1);
    if (risposta >= 0 && risposta < p.quante())
        return per_soglia(d, p.regioni[risposta].soglia);
    if (risposta == -1 && p.annulla_no)
        return Esito::No;
    return Esito::Correzione;
}

Esito esito(const QString& codice, const QString& nome, double d, const ChiediZona& chiedi_zona)
{
    const Paese* paese = nullptr;
    for (const Paese& p : paesi)
        if (codice == testo(p.codice))
            paese = &p;
    if (!paese)
        return Esito::NonCoperto;

    const QString confronto = paese->prefisso ? nome.left(12) : nome;
    bool accettato = false;
    for (std::string_view n : paese->nomi)
        if (!n.empty() && confronto == testo(n))
            accettato = true;
    if (!accettato)
        return paese->altro_nome_non_coperto ? Esito::NonCoperto : Esito::Correzione;

    for (const PaeseRegioni& p : paesi_regioni)
        if (codice == testo(p.codice))
            return d > p.ultima_soglia() ? Esito::No : per_regione(p, d, chiedi_zona);
    return per_soglia(d, paese->soglia);
}

// Moves the date by c days, carrying at most once into the neighbouring month.
QString corretta(double anno, double mese, double giorno, int c)
{
    giorno += c;
    if (giorno < 1) {
        if (mese == 1) {
            mese = 12;
            anno -= 1;
            giorno += 31;
        } else if (mese == 3) {
            mese = 2;
            giorno += bisestile(anno) ? 29 : 28;
        } else if (mese == 5 || mese == 7 || mese == 10 || mese == 12) {
            mese -= 1;
            giorno += 30;
        } else {
            mese -= 1;
            giorno += 31;
        }
    }
    if (mese == 4 || mese == 6 || mese == 9 || mese == 11) {
        if (giorno > 30) {
            giorno -= 30;
            mese += 1;
        }
    } else if (mese == 2) {
        const double lunghezza = bisestile(anno) ? 29 : 28;
        if (giorno > lunghezza) {
            giorno -= lunghezza;
            mese = 3;
        }
    } else if (mese == 12) {
        if (giorno > 31) {
            giorno -= 31;
            mese = 1;
            anno += 1;
        }
    } else if (giorno > 31) {
        giorno -= 31;
        mese += 1;
    }
    return formato(anno, "0").rightJustified(5, u' ') + formato(mese, "0").rightJustified(2, u' ')
           + formato(giorno, "0").rightJustified(2, u' ');
}
} // namespace

int giorni_correzione(double d)
{
    for (const Riga& r : correzioni)
        if (r.da <= d && d <= r.a)
            return r.giorni;
    return 0;
}

EsitoGregoriano gregoriano(int attivo, QString& nazione, const QString& data,
                           const ChiediZona& chiedi_zona)
{
    if (attivo == 0)
        return {data, std::nullopt};

    const QString voce = codifica::senza_spazi(nazione.toUpper());
    const QString codice = voce.left(2);
    nazione = voce.mid(3);

    // A key that is no date cannot come from the date lists; it is treated
    // like a country the table does not cover.
    const std::optional<double> d = numero_virgola(data);
    const std::optional<double> giorno = numero_virgola(data.right(2));
    const std::optional<double> mese = numero_virgola(data.mid(std::max<qsizetype>(0, data.size() - 4), 2));
    const std::optional<double> anno = numero_virgola(data.left(data.size() - 4));
    if (!d || !giorno || !mese || !anno || data.size() < 5)
        return {data, indicatore_non_coperto};

    switch (esito(codice, nazione, *d, chiedi_zona)) {
    case Esito::No:
        return {data, indicatore_no};
    case Esito::NonCoperto:
        return {data, indicatore_non_coperto};
    case Esito::Correzione:
        break;
    }
    return {corretta(*anno, *mese, *giorno, giorni_correzione(*d)), indicatore_si};
}
