#pragma once
// The local birth date and time referred to Greenwich.
#include "births/fuso.h"
#include "births/parti_data.h"

#include <QString>

struct OraGreenwich {
    enum Esito {
        Calcolata,  // the five texts hold the result
        Vuota,      // an input was blank: the caller empties its fields
        NonNumero,  // an input denotes no number: nothing can be shown
    };
    Esito esito = Vuota;
    QString giorno; // "00"
    QString mese;   // "00"
    QString anno;   // "0000", a minus sign in front of a negative year
    QString ora;    // "00"
    QString minuto; // "00"
};

// Adds the standard-time correction `c.fuso` and the daylight-saving
// correction `c.daylight` (texts with a decimal point or comma, in hours and
// minutes) to the local time of `t` and moves the date by as many days as the
// sum leaves the day. Every year divisible by 4 is a leap year. The second is
// only tested for blankness: the result has no seconds.
OraGreenwich calcola_ora_greenwich(const MomentoLocale& t, const Correzioni& c);
