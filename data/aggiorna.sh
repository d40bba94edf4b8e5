#!/usr/bin/env bash
# Regenerates the source tables of the shipped world data from the pinned npm
# packages (package-lock.json), the system tz database (tzdata) and Debian's
# iso-codes. Needs Node.js, npm, Python 3, tzdata and iso-codes; the build
# itself needs none of them, only the tables this writes.
#
# The versions of tzdata and iso-codes the tables were made from are recorded
# in versioni.txt. A refresh on other versions stops before it writes
# anything, unless it is asked to take them: ./aggiorna.sh --aggiorna-versioni
set -euo pipefail
cd "$(dirname "$0")"

prendi=no
case "${1:-}" in
    '') ;;
    --aggiorna-versioni) prendi=yes ;;
    *) echo "usage: $0 [--aggiorna-versioni]" >&2; exit 2 ;;
esac

tz=$(sed -n '1s/^# version //p' /usr/share/zoneinfo/tzdata.zi)
iso=$(sed -n 's/^Version: //p' /usr/share/pkgconfig/iso-codes.pc)
if [ -z "$tz" ] || [ -z "$iso" ]; then
    echo "aggiorna.sh: cannot read the version of tzdata or iso-codes" >&2
    exit 1
fi
versioni=$(printf 'tzdata %s\niso-codes %s\n' "$tz" "$iso")
if [ -f versioni.txt ] && [ "$(cat versioni.txt)" != "$versioni" ] && [ "$prendi" != yes ]; then
    echo "aggiorna.sh: the tables were made from" >&2
    sed 's/^/  /' versioni.txt >&2
    echo "this system has" >&2
    printf '%s\n' "$versioni" | sed 's/^/  /' >&2
    echo "review the differences, then run $0 --aggiorna-versioni to take them" >&2
    exit 1
fi

npm ci --no-audit --no-fund
node estrai.mjs      # localita.csv
node aeroporti.mjs   # aeroporti.csv
python3 fusi.py      # zone.csv, fusi.csv, and the zone column of localita.csv (needs ora_media.csv)
python3 nazioni.py   # nazioni.csv (needs localita.csv)
printf '%s\n' "$versioni" > versioni.txt
echo "versioni.txt: $(tr '\n' ' ' < versioni.txt)"
