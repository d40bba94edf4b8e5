#include "common/codifica.h"

#include <array>

namespace {
// Windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned bytes, which are
// kept as the C1 control character of the same value so that no byte is lost.
constexpr std::array<char16_t, 32> alti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t carattere(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && alti[b - 0x80] != 0)
        return alti[b - 0x80];
    return b;
}

int byte_di(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (alti[i] == u || (alti[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    return -1;
}
// Letters that Unicode does not decompose into a base letter and a mark,
// upper-case as piega meets them.
QStringView lettera_composta(char16_t u)
{
    switch (u) {
    case u'Æ': return u"AE";
    case u'Œ': return u"OE";
    case u'Ø': return u"O";
    case u'Ð': return u"D";
    case u'Đ': return u"D";
    case u'Þ': return u"TH";
    case u'Ł': return u"L";
    case u'Ŀ': return u"L";
    case u'Ħ': return u"H";
    case u'Ŧ': return u"T";
    case u'Ŋ': return u"N";
    case u'ẞ': return u"SS";
    default: return {};
    }
}

char16_t segno_piano(char16_t u)
{
    switch (u) {
    case u'‘': case u'’': case u'‚': case u'‛': case u'′': case u'ʻ': case u'ʼ':
        return u'\'';
    case u'“': case u'”': case u'„': case u'‟': case u'″':
        return u'"';
    case u'‐': case u'‑': case u'‒': case u'–': case u'—': case u'―': case u'−':
        return u'-';
    default:
        return u;
    }
}
} // namespace

namespace codifica {
QString da_cp1252(QByteArrayView byte)
{
    QString s(byte.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < byte.size(); ++i)
        d[i] = QChar(carattere(static_cast<unsigned char>(byte[i])));
    return s;
}

QByteArray a_cp1252(const QString& testo)
{
    QByteArray b(testo.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const int c = byte_di(testo[i]);
        b[i] = static_cast<char>(c < 0 ? '?' : c);
    }
    return b;
}

bool rappresentabile(const QString& testo)
{
    for (QChar c : testo)
        if (byte_di(c) < 0)
            return false;
    return true;
}

QByteArray trasforma(QByteArrayView byte)
{
    const qsizetype n = byte.size();
    QByteArray r(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        r[i] = static_cast<char>(K - static_cast<unsigned char>(byte[n - 1 - i]));
    return r;
}

QByteArray chiave_campo(const QString& testo, int larghezza)
{
    QByteArray b = a_cp1252(testo.left(larghezza));
    if (b.size() < larghezza)
        b.append(larghezza - b.size(), ' ');
    return trasforma(b);
}

std::optional<qint64> intero_decodificato(QByteArrayView campo)
{
    const qsizetype n = campo.size();
    // Plain character j of the field: read backwards, each byte c as K - c.
    auto chiaro = [&](qsizetype j) {
        return static_cast<unsigned char>(K - static_cast<unsigned char>(campo[n - 1 - j]));
    };
    qsizetype j = 0, z = n;
    while (j < z && chiaro(j) == ' ')
        ++j;
    while (z > j && chiaro(z - 1) == ' ')
        --z;
    bool negativo = false;
    if (j < z && (chiaro(j) == '+' || chiaro(j) == '-')) {
        negativo = chiaro(j) == '-';
        ++j;
    }
    if (j == z || z - j > 18)
        return std::nullopt;
    qint64 v = 0;
    for (; j < z; ++j) {
        const unsigned char c = chiaro(j);
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negativo ? -v : v;
}

QString senza_spazi(const QString& testo)
{
    qsizetype a = 0, z = testo.size();
    while (a < z && testo[a] == u' ')
        ++a;
    while (z > a && testo[z - 1] == u' ')
        --z;
    return testo.mid(a, z - a);
}

QByteArrayView senza_spazi(QByteArrayView byte)
{
    qsizetype a = 0, z = byte.size();
    while (a < z && byte[a] == ' ')
        ++a;
    while (z > a && byte[z - 1] == ' ')
        --z;
    return byte.sliced(a, z - a);
}

QString segni_piani(const QString& testo)
{
    QString r = testo;
    for (QChar& c : r)
        c = QChar(segno_piano(c.unicode()));
    return r;
}

QString piega(const QString& testo)
{
    // Upper-casing first (ß becomes SS); the canonical decomposition then
    // splits an accented letter into its base letter and marks, which go.
    const QString d = testo.toUpper().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (const QStringView l = lettera_composta(c.unicode()); !l.isEmpty())
            r.append(l);
        else
            r.append(QChar(segno_piano(c.unicode())));
    }
    return r;
}

QString lettere_e_cifre(const QString& testo)
{
    const QString piegato = piega(testo);
    QString r;
    r.reserve(piegato.size());
    for (QChar c : piegato) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            r.append(c);
    }
    return r;
}

QString iniziali(const QString& testo)
{
    return (lettere_e_cifre(testo) + QStringLiteral("  ")).left(2);
}
} // namespace codifica

QString decodifica_campo(QByteArrayView campo)
{
    return codifica::senza_spazi(codifica::da_cp1252(codifica::trasforma(campo)));
}

QString decodifica_campo(const QString& campo)
{
    return decodifica_campo(QByteArrayView(codifica::a_cp1252(campo)));
}

QString codifica_chiave(QByteArrayView campo)
{
    return codifica::da_cp1252(codifica::trasforma(campo));
}

QByteArray codifica_chiave_byte(const QString& testo)
{
    return codifica::trasforma(codifica::a_cp1252(testo));
}

QString codifica_chiave(const QString& testo)
{
    return codifica::da_cp1252(codifica_chiave_byte(testo));
}

QString decodifica_fissa(QString& v)
{
    v = codifica::senza_spazi(v);
    return codifica_chiave(v);
}

QString normalizza_nome(QString& v)
{
    v = codifica::senza_spazi(v.toUpper());
    return codifica::lettere_e_cifre(v);
}
