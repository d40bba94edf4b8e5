#include "births/parti_data.h"

#include "common/codifica.h"

#include <algorithm>

PartiData taglia_data(const QString& v)
{
    const qsizetype n = v.size();
    PartiData p;
    p.d = v.right(2);
    p.m = v.mid(std::max<qsizetype>(0, n - 4), std::min<qsizetype>(2, std::max<qsizetype>(0, n - 2)));
    p.Y = v.left(std::max<qsizetype>(0, n - 4)).rightJustified(5, u' ');
    return p;
}

bool MomentoLocale::incompleto() const
{
    for (const QString* s : {&data.d, &data.m, &data.Y, &h0, &m0, &s0})
        if (codifica::senza_spazi(*s).isEmpty())
            return true;
    return false;
}
