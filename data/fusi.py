#!/usr/bin/env python3
"""Rebuilds zone.csv and fusi.csv from the system tz database and the
decisions of ora_media.csv, and sets the zone column of localita.csv.

localita.csv  the zone of each locality: an Etc/ zone becomes the zone of the
          nearest locality of the same country; a locality of an area that
          kept a clock of its own gets the area's zone, '<zone>~<area>'.
zone.csv  key,zone: one 3-character key per zone that a locality of
          localita.csv uses; keys are the zones' ranks in name order, written
          in base 36 (000, 001, ... 00Z, 010, ...).
fusi.csv  key,tipo,inizio,scarto,nota: the history of each zone, rows of one
          zone in increasing order of start.
          tipo G: the standard offset from that moment (nota LMT for the
          birthplace's local mean time: before the zone's first clock, in its
          uninhabited "-00" years, and where ora_media.csv says so);
          tipo D: the daylight-saving advance from that moment.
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
import math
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
        # "-00" marks a zone's uninhabited years: there the birthplace's own
        # mean time is all a birth can have had.
        return (totale - dst, dst, d.tzname() in ('LMT', '-00'))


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
    altra_lmt(risultato)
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


def altra_lmt(risultato):
    """tz labels LMT some later periods that are not the birthplace's mean
    time but another place's: Sao Tome on Lisbon Mean Time until 1912. A
    period labelled LMT whose offset is not the zone's first LMT one (give or
    take a minute, and whole days where the zone crossed the date line) is such
    a clock: a mean-time period like the others."""
    prima = next((s[0] for _, s in risultato if s[2]), None)
    if prima is None:
        return
    for k, (t, (std, dst, lmt)) in enumerate(risultato):
        if lmt and abs((std - prima + 43200) % 86400 - 43200) > 60:
            risultato[k] = (t, (std, dst, False))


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
    righe.append(('G', INIZIO_SEMPRE, scarto(std), 'LMT' if lmt else '', std))
    if dst:
        righe.append(('D', INIZIO_SEMPRE, scarto(dst), '', dst))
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
            righe.append(('G', inizio, scarto(nuovo[0]), 'LMT' if nuovo[2] else '', nuovo[0]))
        if nuovo[1] != vecchio[1]:
            righe.append(('D', inizio, scarto(nuovo[1]), '', nuovo[1]))
    return righe, fuori_ordine


# ---- The birthplace's own clock before standard time ------------------------
#
# ora_media.csv holds one decision for every mean-time period of the zones in
# use: a standard-time period after the zone's local mean time whose offset is
# not a whole quarter of an hour (RMT, PMT, BMT, ... or a numeric one). The tz
# database gives there the clock of its principal city; the table says where
# and from when that clock was the civil time.
#   zona     the zone (IANA name)
#   periodo  the period's standard offset as the tz database gives it, h:mm:ss;
#            for an area also a standard-time period that is no mean-time
#            one (Northern Ireland on Dublin time under Europe/London's GMT),
#            told apart by the dates where the offset recurs
#   area     * for every locality of the zone not in an area of its own; else
#            the name of an area that kept another clock: its localities get a
#            zone of their own, '<zona>~<area>', with its own rows until the
#            histories meet
#   dove     for an area: the localities it takes, selections separated by
#            ';', each a country CC narrowed by any of
#              :A1,A2,...           its administrative divisions A1, A2...
#              #lat1,lon1,lat2,lon2 a box
#              @lat,lon,km          a circle
#              =Name|Name...        places by name (and their Italian names
#                                   "Italian (Name)"); each must be there
#            a selection with a leading '-' takes localities out again
#   dal, al  the local dates (YYYY-MM-DD, from 00:00) that bound the decision
#            within the period; empty: from its start, to its end
#   applica  tz: the period stands as the tz database gives it;
#            LMT: the birthplace's local mean time;
#            +h:mm:ss: a clock of the area's own
#   motivo, fonte  why, and the note it rests on
# The refresh stops on a decision it cannot apply and on a period without one.

ORA_MEDIA = 'ora_media.csv'
SEGNO_AREA = '~'


class Errore(Exception):
    pass


def hms(secondi):
    segno = '-' if secondi < 0 else ''
    s = abs(secondi)
    return f'{segno}{s // 3600}:{s % 3600 // 60:02d}:{s % 60:02d}'


def secondi_hms(testo):
    t = testo.strip()
    segno = -1 if t.startswith('-') else 1
    parti = t.lstrip('+-').split(':')
    if len(parti) != 3 or not all(p.isdigit() for p in parti) or int(parti[1]) > 59 or int(parti[2]) > 59:
        raise ValueError(testo)
    return segno * (int(parti[0]) * 3600 + int(parti[1]) * 60 + int(parti[2]))


def limite(data):
    """A local date as the start of a row: the last second before its 00:00."""
    giorno = datetime.datetime.strptime(data, '%Y-%m-%d')
    return (giorno - datetime.timedelta(seconds=1)).strftime('%Y%m%d%H%M%S')


def periodi_medi(righe):
    """[(row index, start, end or None)] of the mean-time periods of a zone."""
    g = [i for i, r in enumerate(righe) if r[0] == 'G']
    uscita = []
    dopo_lmt = False
    for n, i in enumerate(g):
        r = righe[i]
        if r[3] == 'LMT':
            dopo_lmt = True
            continue
        if not dopo_lmt or r[4] % 900 == 0:
            break
        uscita.append((i, r[1], righe[g[n + 1]][1] if n + 1 < len(g) else None))
    return uscita


def periodi_standard(righe):
    """[(row index, start, end or None, offset, mean)] of every standard-time
    row after the zone's first local mean time that is not local mean time
    itself; mean tells a mean-time period (periodi_medi)."""
    medi = {i for i, _, _ in periodi_medi(righe)}
    g = [i for i, r in enumerate(righe) if r[0] == 'G']
    uscita = []
    for n, i in enumerate(g):
        r = righe[i]
        if r[3] == 'LMT':
            continue
        uscita.append((i, r[1], righe[g[n + 1]][1] if n + 1 < len(g) else None, r[4], i in medi))
    return uscita


class Decisione:
    def __init__(self, riga, numero):
        self.dove_nel_file = f'{ORA_MEDIA} line {numero}'
        try:
            self.zona = riga['zona']
            self.periodo = secondi_hms(riga['periodo'])
            self.area = riga['area'] or '*'
            self.dove = riga['dove']
            self.dal = limite(riga['dal']) if riga['dal'] else None
            self.al = limite(riga['al']) if riga['al'] else None
            a = riga['applica']
            self.applica = a if a in ('tz', 'LMT') else secondi_hms(a)
        except (KeyError, ValueError) as e:
            raise Errore(f'{self.dove_nel_file}: unreadable ({e})')
        if not riga['motivo'] or not riga['fonte']:
            raise Errore(f'{self.dove_nel_file}: no reason or source')
        if self.area != '*' and (not self.area.isalpha() or not self.dove):
            raise Errore(f'{self.dove_nel_file}: an area needs a name of letters and its localities')
        if self.area == '*' and self.dove:
            raise Errore(f'{self.dove_nel_file}: the whole zone takes no locality selection')
        if self.dal and self.al and self.dal >= self.al:
            raise Errore(f'{self.dove_nel_file}: empty span')

    def copre(self, inizio):
        return (self.dal is None or self.dal <= inizio) and (self.al is None or inizio < self.al)


def leggi_decisioni():
    with open(ORA_MEDIA, newline='', encoding='utf-8') as f:
        return [Decisione(r, n) for n, r in enumerate(csv.DictReader(f), start=2)]


class Selezione:
    """One selection of an area: a country, narrowed by any of its
    administrative divisions (:A1,A2), a box (#lat1,lon1,lat2,lon2), a circle
    (@lat,lon,km) and a list of place names (=Name|Name), all of which a
    locality must meet. A name takes the place of that name and its Italian
    name "Italian (Name)"."""
    def __init__(self, dove, testo):
        self.escludi = testo.startswith('-')
        t = testo[1:] if self.escludi else testo
        self.adm = self.scatola = self.cerchio = self.nomi = None
        try:
            if '=' in t:
                t, nomi = t.split('=', 1)
                self.nomi = [n.strip() for n in nomi.split('|')]
                if not all(self.nomi):
                    raise ValueError
            for segno in '@#':
                if segno in t:
                    t, numeri = t.split(segno, 1)
                    valori = tuple(float(x) for x in numeri.split(','))
                    if segno == '@':
                        if len(valori) != 3:
                            raise ValueError
                        self.cerchio = valori
                    else:
                        if len(valori) != 4:
                            raise ValueError
                        self.scatola = (min(valori[0], valori[2]), min(valori[1], valori[3]),
                                        max(valori[0], valori[2]), max(valori[1], valori[3]))
            if ':' in t:
                t, adm = t.split(':', 1)
                self.adm = set(adm.split(','))
            if len(t) != 2 or not t.isalpha() or not t.isupper():
                raise ValueError
            self.nazione = t
        except ValueError:
            raise Errore(f'{dove}: unreadable locality selection {testo}')

    def nome_preso(self, nome):
        """The listed name that takes a locality of that name, or None."""
        for n in self.nomi:
            if nome == n or nome.endswith(f' ({n})'):
                return n
        return None

    def prende(self, nazione, adm, nome, lat, lon):
        if nazione != self.nazione or (self.adm is not None and adm not in self.adm):
            return False
        if self.scatola is not None and not (self.scatola[0] <= lat <= self.scatola[2]
                                             and self.scatola[1] <= lon <= self.scatola[3]):
            return False
        if self.cerchio is not None and distanza(lat, lon, self.cerchio[0], self.cerchio[1]) > self.cerchio[2]:
            return False
        return self.nomi is None or self.nome_preso(nome) is not None


class Luogo:
    """The localities of an area: those of any of its selections, separated
    by ';', less those of a selection written with a leading '-'."""
    def __init__(self, dove, testo):
        self.testo = testo
        self.dove = dove
        self.selezioni = [Selezione(dove, x.strip()) for x in testo.split(';') if x.strip()]
        if not any(not x.escludi for x in self.selezioni):
            raise Errore(f'{dove}: the area selects no locality ({testo})')
        self.nomi_usati = set()

    def prende(self, nazione, adm, nome, lat, lon):
        preso = False
        for x in self.selezioni:
            if x.prende(nazione, adm, nome, lat, lon):
                if x.escludi:
                    return False
                if x.nomi is not None:
                    self.nomi_usati.add((id(x), x.nome_preso(nome)))
                preso = True
        return preso

    def verifica_nomi(self):
        """A listed name that takes no locality is a mistake in the table."""
        for x in self.selezioni:
            for n in x.nomi or []:
                if (id(x), n) not in self.nomi_usati:
                    raise Errore(f'{self.dove}: {x.nazione} {n} is no locality of the selection')


def distanza(lat1, lon1, lat2, lon2):
    """Great-circle distance in km."""
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(min(1.0, math.sqrt(a)))


def aree(decisioni):
    """{(zona, area): Luogo} of the areas with a clock of their own."""
    uscita = {}
    for d in decisioni:
        if d.area == '*':
            continue
        chiave_area = (d.zona, d.area)
        if chiave_area in uscita and uscita[chiave_area].testo != d.dove:
            raise Errore(f'{d.dove_nel_file}: area {d.area} selects other localities than before')
        uscita.setdefault(chiave_area, Luogo(d.dove_nel_file, d.dove))
    return uscita


def base(zona):
    return zona.split(SEGNO_AREA)[0]


def assegna_localita(decisioni):
    """Rewrites the zone of localita.csv: an Etc/ zone (a place the boundary
    data puts at sea) becomes the zone of the nearest locality of the same
    country; a locality in an area with a clock of its own gets the area's
    zone. Returns {derived zone: (principal zone, area)}."""
    with open('localita.csv', newline='', encoding='utf-8') as f:
        tabella = list(csv.reader(f))
    testa, righe = tabella[0], tabella[1:]
    na, ad, zo, la, lo = (testa.index(c) for c in ('nazione', 'adm', 'zona', 'latitudine', 'longitudine'))
    per_nazione = {}
    for r in righe:
        if not base(r[zo]).startswith('Etc/'):
            per_nazione.setdefault(r[na], []).append((float(r[la]), float(r[lo]), base(r[zo])))
    for r in righe:
        if base(r[zo]).startswith('Etc/'):
            vicine = per_nazione.get(r[na])
            if not vicine:
                raise Errore(f'localita.csv: {r[na]} {r[1]}: zone {r[zo]} and no locality of its country to take one from')
            lat, lon = float(r[la]), float(r[lo])
            r[zo] = min(vicine, key=lambda v: distanza(lat, lon, v[0], v[1]))[2]
    prese = aree(decisioni)
    derivate = {}
    for r in righe:
        z = base(r[zo])
        for (zona, area), luogo in prese.items():
            if z == zona and luogo.prende(r[na], r[ad], r[1], float(r[la]), float(r[lo])):
                z = zona + SEGNO_AREA + area
                derivate[z] = (zona, area)
                break
        r[zo] = z
    for (zona, area), luogo in prese.items():
        luogo.verifica_nomi()
        if zona + SEGNO_AREA + area not in derivate:
            raise Errore(f'{ORA_MEDIA}: area {area} of {zona} takes no locality')
    with open('localita.csv', 'w', newline='', encoding='utf-8') as f:
        csv.writer(f, lineterminator='\n').writerows([testa] + righe)
    return derivate


def istante(momento):
    return datetime.datetime.strptime(momento, '%Y%m%d%H%M%S')


def bersaglio(d, periodi):
    """The period a decision speaks of: a mean-time period of its offset or,
    for an area, any standard-time period of its offset, holding the
    decision's dates. A date within two days of the period's start or end is
    taken as that start or end (the change falls at some hour of that day),
    which names one period where its offset recurs. periodi as
    periodi_standard gives them."""
    vicino = datetime.timedelta(days=2)
    def dentro(p):
        inizio, fine = p[1], p[2]
        esito = []
        for b, capo in ((d.dal, inizio), (d.al, fine)):
            if b is None:
                esito.append(None)
            elif capo is not None and capo != INIZIO_SEMPRE and abs(istante(b) - istante(capo)) <= vicino:
                esito.append('capo')
            elif inizio < b and (fine is None or b < fine):
                esito.append(b)
            else:
                return None
        return esito
    candidati = [p for p in periodi if p[3] == d.periodo and (p[4] or d.area != '*')]
    if not candidati:
        raise Errore(f'{d.dove_nel_file}: {d.zona} has no {"mean-time" if d.area == "*" else "standard-time"} '
                     f'period of offset {hms(d.periodo)} (or no locality uses the zone)')
    presi = [(p, e) for p in candidati if (e := dentro(p)) is not None]
    if not presi:
        raise Errore(f'{d.dove_nel_file}: date outside the period '
                     + ', '.join(f'{p[1]}-{p[2]}' for p in candidati))
    if len(presi) > 1:
        raise Errore(f'{d.dove_nel_file}: {d.zona} has {len(presi)} periods of offset {hms(d.periodo)}; '
                     f'dates must tell which')
    p, (dal, al) = presi[0]
    d.dal = None if dal == 'capo' else d.dal
    d.al = None if al == 'capo' else d.al
    return p[0]


def verifica_decisioni(decisioni, periodi_di):
    """Every decision meets a period of a zone in use and lies within it; the
    zone-wide decisions of every mean-time period cover it once, end to end;
    an area's decisions never overlap. Outside its mean-time periods a zone
    follows the tz database, save where an area kept a clock of its own.
    Returns {id(decision): row index of its period}."""
    assegnate = {id(d): bersaglio(d, periodi_di.get(d.zona, [])) for d in decisioni}
    for zona, periodi in periodi_di.items():
        for i, inizio, fine, secondi, medio in periodi:
            proprie = [d for d in decisioni if d.zona == zona and assegnate[id(d)] == i]
            gruppi = {}
            for d in proprie:
                gruppi.setdefault(d.area, []).append(d)
            if medio and '*' not in gruppi:
                raise Errore(f'{ORA_MEDIA}: no decision for {zona}, period {hms(secondi)} from {inizio}')
            for area, elenco in gruppi.items():
                elenco.sort(key=lambda d: d.dal or '')
                for a, b in zip(elenco, elenco[1:]):
                    if a.al is None or b.dal is None or b.dal < a.al:
                        raise Errore(f'{b.dove_nel_file}: overlaps {a.dove_nel_file}')
                if area == '*':
                    if elenco[0].dal is not None or elenco[-1].al is not None or any(
                            a.al != b.dal for a, b in zip(elenco, elenco[1:])):
                        raise Errore(f'{ORA_MEDIA}: the decisions for {zona}, period {hms(secondi)} '
                                     f'leave part of it undecided')
    return assegnate


def applica_decisioni(zona, area, righe, decisioni, assegnate):
    """The rows of a zone, or of one of its areas, with the decided periods
    replaced as the table decides; a piece that only repeats the clock before
    it (local mean time after local mean time) is left out. Where an area's
    decisions leave part of a standard-time period open, the tz row stands."""
    inizi = {p[0]: p[1] for p in periodi_standard(righe)}
    nuove = []
    for i, r in enumerate(righe):
        proprie = [d for d in decisioni if d.zona == zona and assegnate[id(d)] == i]
        tutta = [d for d in proprie if d.area == '*']
        locali = [d for d in proprie if d.area == area]
        if not tutta and not locali:
            nuove.append(r)
            continue
        secondi = r[4]
        punti = sorted({inizi[i]} | {b for d in tutta + locali for b in (d.dal, d.al) if b is not None})
        for p in punti:
            d = next((d for d in locali if d.copre(p)), None) or next((d for d in tutta if d.copre(p)), None)
            if d is None or d.applica == 'tz':
                riga = ('G', p, r[2], '', secondi)
            elif d.applica == 'LMT':
                riga = ('G', p, r[2], 'LMT', secondi)
            else:
                riga = ('G', p, scarto(d.applica), '', d.applica)
            prima = next((q for q in reversed(nuove) if q[0] == 'G'), None)
            if prima is not None and (prima[2:4] == riga[2:4] or (prima[3] == 'LMT' and riga[3] == 'LMT')):
                continue
            nuove.append(riga)
    return nuove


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
    try:
        decisioni = leggi_decisioni()
        derivate = assegna_localita(decisioni)
        with open('localita.csv', newline='', encoding='utf-8') as f:
            nomi = sorted({r['zona'] for r in csv.DictReader(f)})
        principali = sorted({base(n) for n in nomi})
        righe_di, periodi_di, fuori = {}, {}, 0
        for n in principali:
            righe, fuori_ordine = righe_zona(n)
            righe_di[n] = righe
            fuori += fuori_ordine
            periodi_di[n] = periodi_standard(righe)
        assegnate = verifica_decisioni(decisioni, periodi_di)
    except Errore as e:
        sys.exit(f'fusi.py: {e}')
    chiavi = {n: chiave(i) for i, n in enumerate(nomi)}
    with open('zone.csv', 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['chiave', 'zona'])
        for n in nomi:
            w.writerow([chiavi[n], n])
    totale = 0
    with open('fusi.csv', 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['chiave', 'tipo', 'inizio', 'scarto', 'nota'])
        for n in nomi:
            zona, area = derivate.get(n, (n, None))
            for r in applica_decisioni(zona, area, righe_di[zona], decisioni, assegnate):
                w.writerow([chiavi[n], *r[:4]])
                totale += 1
    conta = {}
    for d in decisioni:
        if d.area == '*':
            conta[d.applica] = conta.get(d.applica, 0) + 1
    print(f'zone.csv: {len(nomi)} zones ({len(derivate)} of areas with their own clock); '
          f'fusi.csv: {totale} rows; {fuori} changes start before the previous one; '
          f'mean-time periods: {sum(1 for p in periodi_di.values() for q in p if q[4])}, decided {conta}',
          file=sys.stderr)


if __name__ == '__main__':
    main()
