#!/usr/bin/env python3
"""Rebuilds zone.csv and fusi.csv from the system tz database.

zone.csv  key,zone: one 3-character key per IANA zone that a locality of
          localita.csv uses; keys are the zones' ranks in name order, written
          in base 36 (000, 001, ... 00Z, 010, ...).
fusi.csv  key,tipo,inizio,scarto,nota: the history of each zone, rows of one
          zone in increasing order of start.
          tipo G: the standard offset from that moment (nota LMT for local mean
          time); tipo D: the daylight-saving advance from that moment.
          inizio: the local wall-clock time of the last second before the
          change, read on the clock that is ahead at the change, so that the
          reader's rule (a row applies when its start is strictly less than
          the local moment) picks the rule in force at every existing local
          minute, and the earlier reading of a repeated hour.
          scarto: sign, two digits of hours, two of minutes, and for offsets
          with seconds two more digits: the decimal fraction of the minute.
Transitions run to the end of 2100, the later ones from the rules the zone
gives for future years.
"""
import csv
import datetime
import struct
import sys
import zoneinfo

TZDIR = '/usr/share/zoneinfo'
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
FINE = int((datetime.datetime(2101, 1, 1, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
# Scanned past the end so that the periods around the last written change are known.
OLTRE = int((datetime.datetime(2103, 1, 1, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
PRIMA = int((datetime.datetime(1800, 1, 1, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
MINIMO = int((datetime.datetime(2, 1, 1, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
PASSO = 2 * 86400
INIZIO_SEMPRE = '00000000000000'


def transizioni_tzif(nome):
    """The transition instants listed in the zone's TZif file (64-bit part)."""
    with open(f'{TZDIR}/{nome}', 'rb') as f:
        dati = f.read()
    if dati[:4] != b'TZif':
        raise ValueError(f'{nome}: not a TZif file')
    def conteggi(o):
        return struct.unpack('>6l', dati[o + 20:o + 44])
    isut, isstd, leap, tempi, tipi, car = conteggi(0)
    if dati[4] < ord('2'):
        return list(struct.unpack(f'>{tempi}l', dati[44:44 + 4 * tempi]))
    o = 44 + tempi * 5 + tipi * 6 + car + leap * 8 + isstd + isut
    isut, isstd, leap, tempi, tipi, car = conteggi(o)
    return list(struct.unpack(f'>{tempi}q', dati[o + 44:o + 44 + 8 * tempi]))


class Zona:
    def __init__(self, nome):
        self.z = zoneinfo.ZoneInfo(nome)

    def stato(self, t):
        """(standard offset, daylight advance, local mean time) at UTC second t."""
        d = (EPOCH + datetime.timedelta(seconds=t)).astimezone(self.z)
        totale = int(d.utcoffset().total_seconds())
        dst = int(d.dst().total_seconds())
        return (totale - dst, dst, d.tzname() == 'LMT')


def periodi(nome):
    """[(start instant or None, (std, dst, lmt))] in time order, up to OLTRE."""
    zona = Zona(nome)
    elenco = [t for t in transizioni_tzif(nome) if MINIMO <= t < OLTRE]
    primo = elenco[0] - 1 if elenco else PRIMA
    risultato = [(None, zona.stato(primo))]

    def aggiungi(t):
        s = zona.stato(t)
        if s != risultato[-1][1]:
            risultato.append((t, s))

    for t in elenco:
        aggiungi(t)
    # Past the listed transitions: the zone's rules for future years, found by
    # stepping through time and narrowing each change to the second.
    a = max(elenco[-1] if elenco else PRIMA, PRIMA)
    sa = zona.stato(a)
    while a < OLTRE:
        b = min(a + PASSO, OLTRE)
        sb = zona.stato(b)
        if sb != sa:
            basso, alto = a, b  # stato(basso) == sa, stato(alto) != sa
            while alto - basso > 1:
                m = (basso + alto) // 2
                if zona.stato(m) == sa:
                    basso = m
                else:
                    alto = m
            aggiungi(alto)
            a, sa = alto, zona.stato(alto)
        else:
            a, sa = b, sb
    return risultato


def normalizza(elenco):
    """Negative daylight saving (a zone whose standard time is its summer
    time) becomes ordinary daylight saving: the winter period is standard
    time, and a period between two such winters is daylight saving over it.
    The total offset of every period stays as it is."""
    uscita = []
    for i, (t, (std, dst, lmt)) in enumerate(elenco):
        if dst < 0:
            uscita.append((t, (std + dst, 0, lmt)))
            continue
        if dst == 0 and 0 < i < len(elenco) - 1:
            p, s = elenco[i - 1][1], elenco[i + 1][1]
            if p[1] < 0 and s[1] < 0 and p[0] == std and s[0] == std:
                uscita.append((t, (std + p[1], -p[1], lmt)))
                continue
        uscita.append((t, (std, dst, lmt)))
    return uscita


def scarto(secondi):
    segno = '-' if secondi < 0 else '+'
    s = abs(secondi)
    testo = f'{segno}{s // 3600:02d}{s % 3600 // 60:02d}'
    if s % 60:
        testo += f'{s % 60 * 100 // 60:02d}'  # s * 5 / 3 never ends in a half
    return testo


def momento(t):
    return (EPOCH + datetime.timedelta(seconds=t)).strftime('%Y%m%d%H%M%S').zfill(14)


def righe_zona(nome):
    elenco = normalizza(periodi(nome))
    righe = []
    _, (std, dst, lmt) = elenco[0]
    righe.append(('G', INIZIO_SEMPRE, scarto(std), 'LMT' if lmt else ''))
    if dst:
        righe.append(('D', INIZIO_SEMPRE, scarto(dst), ''))
    fuori_ordine = 0
    ultimo = INIZIO_SEMPRE
    for (_, vecchio), (t, nuovo) in zip(elenco, elenco[1:]):
        if t >= FINE:
            break
        inizio = momento(t - 1 + max(vecchio[0] + vecchio[1], nuovo[0] + nuovo[1]))
        if inizio < ultimo:
            fuori_ordine += 1
        ultimo = inizio
        if (nuovo[0], nuovo[2]) != (vecchio[0], vecchio[2]):
            righe.append(('G', inizio, scarto(nuovo[0]), 'LMT' if nuovo[2] else ''))
        if nuovo[1] != vecchio[1]:
            righe.append(('D', inizio, scarto(nuovo[1]), ''))
    return righe, fuori_ordine


def chiave(n):
    cifre = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'
    testo = ''
    for _ in range(3):
        testo = cifre[n % 36] + testo
        n //= 36
    if n:
        raise ValueError('more than 36^3 zones')
    return testo


def main():
    with open('localita.csv', newline='', encoding='utf-8') as f:
        nomi = sorted({r['zona'] for r in csv.DictReader(f)})
    chiavi = {n: chiave(i) for i, n in enumerate(nomi)}
    with open('zone.csv', 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['chiave', 'zona'])
        for n in nomi:
            w.writerow([chiavi[n], n])
    totale = fuori = 0
    with open('fusi.csv', 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['chiave', 'tipo', 'inizio', 'scarto', 'nota'])
        for n in nomi:
            righe, fuori_ordine = righe_zona(n)
            fuori += fuori_ordine
            for r in righe:
                w.writerow([chiavi[n], *r])
            totale += len(righe)
    print(f'zone.csv: {len(nomi)} zones; fusi.csv: {totale} rows; '
          f'{fuori} changes start before the previous one', file=sys.stderr)


if __name__ == '__main__':
    main()
