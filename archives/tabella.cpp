#include "archives/tabella.h"

#include <QFile>

#include <stdexcept>

namespace archivi {
namespace {
[[noreturn]] void errore(const QString& testo)
{
    throw std::runtime_error(testo.toStdString());
}
} // namespace

int Tabella::colonna(const QString& nome) const
{
    const int i = static_cast<int>(intestazione.indexOf(nome));
    if (i < 0)
        errore(QStringLiteral("no column %1").arg(nome));
    return i;
}

Tabella analizza_tabella(const QString& testo, const QString& nome)
{
    std::vector<QStringList> righe;
    QStringList riga;
    QString campo;
    bool tra_virgolette = false, campo_iniziato = false;
    const auto chiudi_campo = [&] {
        riga.append(campo);
        campo.clear();
        campo_iniziato = false;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (tra_virgolette) {
            if (c == u'"') {
                if (i + 1 < testo.size() && testo[i + 1] == u'"') {
                    campo += c;
                    ++i;
                } else {
                    tra_virgolette = false;
                }
            } else {
                campo += c;
            }
        } else if (c == u'"' && !campo_iniziato) {
            tra_virgolette = campo_iniziato = true;
        } else if (c == u',') {
            chiudi_campo();
        } else if (c == u'\n' || (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')) {
            if (c == u'\r')
                ++i;
            chiudi_campo();
            righe.push_back(riga);
            riga.clear();
        } else {
            campo += c;
            campo_iniziato = true;
        }
    }
    if (tra_virgolette)
        errore(QStringLiteral("%1: unterminated quoted field").arg(nome));
    if (campo_iniziato || !riga.isEmpty()) {
        chiudi_campo();
        righe.push_back(riga);
    }
    if (righe.empty())
        errore(QStringLiteral("%1: no header row").arg(nome));

    Tabella t;
    t.intestazione = righe.front();
    for (std::size_t r = 1; r < righe.size(); ++r) {
        if (righe[r].size() != t.intestazione.size())
            errore(QStringLiteral("%1: row %2 has %3 fields, the header %4")
                       .arg(nome).arg(r + 1).arg(righe[r].size()).arg(t.intestazione.size()));
        t.righe.push_back(std::move(righe[r]));
    }
    return t;
}

Tabella leggi_tabella(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        errore(QStringLiteral("cannot read %1: %2").arg(percorso, f.errorString()));
    return analizza_tabella(QString::fromUtf8(f.readAll()), percorso);
}

} // namespace archivi
