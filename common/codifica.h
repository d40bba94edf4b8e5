#pragma once
// The archive field code and the name normalisation.
//
// Every stored field is its text, left-aligned and space-filled to the field's
// width, written in reverse order with each byte c replaced by K - c. With
// K = 255 every byte value is codable, and the transform is its own inverse.
// This is the only place where archive bytes (Windows-1252) and text meet.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace codifica {
inline constexpr int K = 255;

// Windows-1252 <-> text. Characters that the code page cannot hold become '?'.
QString da_cp1252(QByteArrayView byte);
QByteArray a_cp1252(const QString& testo);
// True when every character of the text has a Windows-1252 byte.
bool rappresentabile(const QString& testo);

// The raw transform on bytes: reverse, then c -> K - c.
QByteArray trasforma(QByteArrayView byte);
// Text laid into a field of the given width (cut or space-filled), then coded.
QByteArray chiave_campo(const QString& testo, int larghezza);
// The whole number a stored field denotes once decoded and trimmed of
// spaces: an optional sign and 1 to 18 digits; nothing for any other text.
// Decodes in place, without building a text: the scans test a coordinate of
// every record this way.
std::optional<qint64> intero_decodificato(QByteArrayView campo);
// Trims only the space character, as the archives' conventions do.
QString senza_spazi(const QString& testo);
QByteArrayView senza_spazi(QByteArrayView byte);

// Typographic apostrophes, quotes and dashes (’ ‘ “ ” – — ...) as the plain
// ' " - that people type; every other character stays.
QString segni_piani(const QString& testo);
// The form in which texts are compared to find something (search keys, index
// initials, name criteria, list selection): upper-cased, diacritics folded to
// their base letters (Ü -> U, ß -> SS, Æ -> AE, Ø -> O, Þ -> TH...) and
// typographic marks plain. The archive writer and the program share it, so a
// name typed without its accents finds the name stored with them. Works
// character by character: the form of a text is the forms of its characters
// one after the other.
QString piega(const QString& testo);
// The 0-9 and A-Z of the folded form: what a name is compared on when it is
// searched, so punctuation and spaces never count.
QString lettere_e_cifre(const QString& testo);
// The initials by which the locality index groups a name: the first two
// letters or digits of its folded form (lettere_e_cifre), filled with spaces
// to two, so "L'Aquila", "L Aquila" and "LAquila" share a group.
QString iniziali(const QString& testo);
} // namespace codifica

// The transform of the text, trimmed of leading and trailing spaces.
QString decodifica_campo(const QString& campo);
QString decodifica_campo(QByteArrayView campo);
// The transform of the text, untrimmed (codes keys; decodes fields whose
// filling spaces the caller keeps).
QString codifica_chiave(const QString& testo);
QByteArray codifica_chiave_byte(const QString& testo);
QString codifica_chiave(QByteArrayView campo);
// Trims the caller's variable, then returns the transform of it, untrimmed.
QString decodifica_fissa(QString& v);
// Upper-cases and trims the caller's variable; returns the 0-9 and A-Z of
// its folded form (codifica::piega), so Forlì gives FORLI.
QString normalizza_nome(QString& v);
