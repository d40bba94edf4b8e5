#include "births/fuso.h"

#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/formato.h"
#include "common/record.h"
#include "common/sessagesimale.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
bool vuoto(const QString& s) { return codifica::senza_spazi(s).isEmpty(); }

QString due_cifre(const QString& s)
{
    return (QStringLiteral("00") + codifica::senza_spazi(s)).right(2);
}

QString con_punto(QString s)
{
    s.replace(u',', u'.');
    return s;
}

// A correction while the rows are read. It is turned into its shown text only
// once, at the end, since every applicable row replaces it entirely.
struct Valore {
    enum Tipo { Zero, Scarto, TempoMedio, Testo } tipo = Zero;
    double numero = 0;
    QString testo;

    QString mostrato() const
    {
        switch (tipo) {
        case Zero:
            return QStringLiteral("0");
        case Scarto:
            return con_punto(formato(numero, "00.0000"));
        case TempoMedio:
            return con_punto(testo_numero(numero));
        case Testo:
            break;
        }
        return con_punto(testo);
    }
};

// An offset such as +0100 read as hours and minutes: the first three
// characters, a decimal comma, the rest. A number is kept negated (the
// correction runs the other way); anything else is kept as its text.
Valore da_scarto(QByteArrayView riga)
{
    const QString s = codifica_chiave(fuso_record::scarto.di(riga));
    const QString assemblato = s.left(3) + QLatin1Char(',') + s.mid(3);
    if (const std::optional<double> x = numero_virgola(assemblato))
        return {Valore::Scarto, -*x, {}};
    return {Valore::Testo, 0, assemblato};
}

class Scansione {
public:
    Scansione(QString& longitudine, const QString& idtz, const QString& momento)
        : longitudine_(longitudine),
          standard_marca_(codifica_chiave_byte(QStringLiteral("G")).at(0)),
          momento_(momento)
    {
        const QByteArray zona = codifica_chiave_byte((idtz + QStringLiteral("   ")).left(3));
        std::copy_n(zona.constData(), zona_.size(), zona_.begin());
        bool ok = false;
        const qint64 n = momento.toLongLong(&ok);
        dopo_1830_ = ok && n > fine_tempo_medio;
    }

    void riga(QByteArrayView r)
    {
        // Rows of other zones cost a few byte comparisons and no decoding.
        const char* z = r.data() + fuso_record::zona.offset;
        const bool della_zona = z[0] == zona_[0] && z[1] == zona_[1] && z[2] == zona_[2];
        const bool standard = r[fuso_record::tipo.offset] == standard_marca_;
        bool iniziata = false;
        if (della_zona)
            iniziata = codifica_chiave(fuso_record::inizio.di(r)) < momento_;

        if (dopo_1830_) {
            if (della_zona && standard && iniziata) {
                if (codifica::senza_spazi(codifica_chiave(fuso_record::nota.di(r)))
                    == QLatin1String("LMT"))
                    standard_ = tempo_medio();
                else
                    standard_ = da_scarto(r);
            }
        } else {
            standard_ = tempo_medio();
        }

        if (della_zona && !standard && iniziata)
            daylight_ = da_scarto(r);
    }

    Correzioni risultato() const { return {daylight_.mostrato(), standard_.mostrato()}; }

private:
    // Local mean time of the longitude: the same for every row, so worked out
    // at the first row that needs it.
    Valore tempo_medio()
    {
        if (!tempo_medio_) {
            QVariant v(longitudine_);
            const std::optional<double> t = gradi_in_tempo(v);
            longitudine_ = v.toString();
            // A longitude that is no number is passed on as its cleaned text,
            // which the Greenwich conversion then declines.
            tempo_medio_ = t ? Valore{Valore::TempoMedio, *t, {}}
                             : Valore{Valore::Testo, 0, longitudine_};
        }
        return *tempo_medio_;
    }

    QString& longitudine_;
    std::array<char, 3> zona_; // coded, as the rows store it
    char standard_marca_;
    QString momento_;
    bool dopo_1830_ = false;
    std::optional<Valore> tempo_medio_;
    Valore standard_;
    Valore daylight_;
};

bool ingressi_vuoti(const MomentoLocale& t, const QString& idtz)
{
    return vuoto(idtz) || t.incompleto();
}

// The scan once the inputs are known to be there.
std::optional<Correzioni> scansione(QString& longitudinepassaggio, const MomentoLocale& t,
                                    const QString& idtz, QByteArrayView righe)
{
    const QString momento = chiave_momento(t);
    if (momento.isEmpty())
        return std::nullopt;
    Scansione s(longitudinepassaggio, idtz, momento);
    const qsizetype l = fuso_record::layout.lunghezza;
    for (qsizetype da = 0; da + l <= righe.size(); da += l)
        s.riga(righe.sliced(da, l));
    return s.risultato();
}
} // namespace

std::optional<QString> difetto_fusi(bool presente, qint64 lunghezza)
{
    const qint64 l = fuso_record::layout.lunghezza;
    if (!presente)
        return QStringLiteral("il file manca o non è un file ordinario");
    if (lunghezza == 0)
        return QStringLiteral("il file è vuoto");
    if (lunghezza % l != 0)
        return QStringLiteral("il file è incompleto: %1 byte non sono un numero intero di righe da %2 byte")
            .arg(lunghezza)
            .arg(l);
    return std::nullopt;
}

QString chiave_momento(const MomentoLocale& t)
{
    const std::optional<double> anno = numero_virgola(t.data.Y);
    if (!anno)
        return QString();
    return formato(*anno, "#0000") + due_cifre(t.data.m) + due_cifre(t.data.d) + due_cifre(t.h0)
           + due_cifre(t.m0) + due_cifre(t.s0);
}

float dapunti(double& xx)
{
    const float x = static_cast<float>(xx);
    xx = x;
    const float w = std::trunc(x);
    const float f = x - w;
    const float cento_f = 100.0f * f;
    // The default rounding mode sends a half to the even neighbour.
    const float r = std::nearbyint(cento_f);
    return 60.0f * w + r;
}

float dapunti(const double& xx)
{
    double copia = xx;
    return dapunti(copia);
}

std::optional<Correzioni> scansione_fusi(QString& longitudinepassaggio, const MomentoLocale& t,
                                         const QString& idtz, QByteArrayView righe)
{
    if (ingressi_vuoti(t, idtz))
        return std::nullopt;
    return scansione(longitudinepassaggio, t, idtz, righe);
}

std::optional<Correzioni> calcola_fuso(QString& longitudinepassaggio, const MomentoLocale& t,
                                       const QString& idtz, const QString& percorso,
                                       std::optional<QString>* guasto)
{
    if (ingressi_vuoti(t, idtz))
        return std::nullopt;
    // Every call reads every row, so the file is read in one go and its rows
    // are compared where they lie. Only a whole file gives corrections: with
    // rows missing, those in force would silently be older ones, or none.
    QByteArray righe;
    {
        FileDati file(percorso, massimo_file_fusi);
        righe = file.leggi_tutto();
        const bool presente = file.aperto() || file.guasto();
        file.chiudi();
        std::optional<QString> motivo = file.guasto();
        if (!motivo) {
            if (const std::optional<QString> m = difetto_fusi(presente, righe.size()))
                motivo = messaggio_guasto(percorso, *m);
        }
        if (motivo) {
            if (guasto)
                *guasto = motivo;
            return std::nullopt;
        }
    }
    const auto r = scansione(longitudinepassaggio, t, idtz, righe);
    const qsizetype l = fuso_record::layout.lunghezza;
    buffer_fuso = righe.sliced(righe.size() - l, l);
    return r;
}
