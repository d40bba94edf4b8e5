#include "births/parti_data.h"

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
