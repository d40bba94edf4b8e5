#!/usr/bin/env bash
# Regenerates the source tables of the shipped world data from the pinned npm
# packages (package-lock.json), the system tz database (tzdata) and Debian's
# iso-codes. Needs Node.js, npm, Python 3, tzdata and iso-codes; the build
# itself needs none of them, only the tables this writes.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund
node estrai.mjs      # localita.csv
node aeroporti.mjs   # aeroporti.csv
python3 fusi.py      # zone.csv, fusi.csv, and the zone column of localita.csv (needs ora_media.csv)
python3 nazioni.py   # nazioni.csv (needs localita.csv)
