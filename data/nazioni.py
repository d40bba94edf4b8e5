#!/usr/bin/env python3
"""Rebuilds nazioni.csv (codice,nome), the country list of iso3166.txt.

Names: the Italian name upper-cased, followed by the English name in
parentheses where the two differ, both from Debian's iso-codes. The countries
whose Julian-to-Gregorian correction the program knows carry the exact names
that the correction compares (FISSI below); a country code that the locality
table uses and iso-codes does not know gets a name from AGGIUNTI.
"""
import csv
import gettext
import json
import sys

ISO = '/usr/share/iso-codes/json/iso_3166-1.json'
ITALIANO = '/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo'

FISSI = {
    'AD': 'ANDORRA',
    'AT': 'AUSTRIA',
    'BA': 'BOSNIA AND HERZEGOVINA',
    'BE': 'BELGIO (BELGIUM)',
    'BG': 'BULGARIA',
    'BY': 'BIELORUSSIA (BELARUS)',
    'CA': 'CANADA',
    'CH': 'SVIZZERA (SWITZERLAND)',
    'CN': 'CINA (CHINA)',
    'DE': 'GERMANIA (GERMANY)',
    'DK': 'DANIMARCA (DENMARK)',
    'EE': 'ESTONIA',
    'ES': 'SPAGNA (SPAIN)',
    'FI': 'FINLANDIA (FINLAND)',
    'FR': 'FRANCIA (FRANCE)',
    'GB': 'UNITED KINGDOM',
    'GI': 'GIBILTERRA (GIBRALTAR)',
    'GR': 'GRECIA (GREECE)',
    'HK': 'HONG KONG',
    'HR': 'CROAZIA (CROATIA)',
    'HU': 'UNGHERIA (HUNGARY)',
    'IE': 'IRLANDA (IRELAND)',
    'IS': 'ISLANDA (ICELAND)',
    'IT': 'ITALIA (ITALY)',
    'JP': 'GIAPPONE (JAPAN)',
    'KG': 'KYRGYZSTAN',
    'KZ': 'KAZAKIHSTAN (KAZAKHSTAN)',
    'LT': 'LITUANIA (LITHUANIA)',
    'LU': 'LUXEMBOURG',
    'LV': 'LETTONIA (LATVIA)',
    'MC': 'MONACO',
    'MD': 'MOLDAVIA (MOLDOVA)',
    'MK': 'MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF',
    'NL': 'OLANDA (NETHERLANDS)',
    'NO': 'NORVEGIA (NORWAY)',
    'PL': 'POLONIA (POLAND)',
    'PT': 'PORTOGALLO (PORTUGAL)',
    'RO': 'ROMANIA',
    'RU': 'RUSSIA',
    'SE': 'SVEZIA (SWEDEN)',
    'SI': 'SLOVENIA',
    'SM': 'SAN MARINO',
    'TJ': 'TAJIKISTAN',
    'TM': 'TURKMENISTAN',
    'TR': 'TURCHIA (TURKEY)',
    'UA': 'UCRAINA (UKRAINE)',
    'UZ': 'UZBEKISTAN',
    'VA': "CITTA' DEL VATICANO (VATICAN CITY)",
    'YU': 'YUGOSLAVIA',
}

AGGIUNTI = {
    'XK': 'KOSOVO',
}


def cp1252(testo):
    testo.encode('cp1252')  # raises on a character the code page lacks
    return testo


def main():
    voci = json.load(open(ISO, encoding='utf-8'))['3166-1']
    it = gettext.GNUTranslations(open(ITALIANO, 'rb'))
    nomi = {}
    for v in voci:
        inglese = v.get('common_name', v['name'])
        italiano = it.gettext(inglese)
        if italiano == inglese and 'common_name' in v:
            italiano = it.gettext(v['name'])
        a, b = italiano.upper(), inglese.upper()
        nomi[v['alpha_2']] = a if a == b else f'{a} ({b})'
    nomi.update(FISSI)
    with open('localita.csv', newline='', encoding='utf-8') as f:
        usati = {r['nazione'] for r in csv.DictReader(f)}
    for c in sorted(usati - nomi.keys()):
        if c not in AGGIUNTI:
            sys.exit(f'country code {c} of localita.csv has no name')
        nomi[c] = AGGIUNTI[c]
    with open('nazioni.csv', 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['codice', 'nome'])
        for c in sorted(nomi):
            w.writerow([c, cp1252(nomi[c])])
    print(f'nazioni.csv: {len(nomi)} countries', file=sys.stderr)


if __name__ == '__main__':
    main()
