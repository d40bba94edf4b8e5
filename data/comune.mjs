// Helpers shared by the scripts that rebuild the source tables
// (estrai.mjs, aeroporti.mjs): Windows-1252 text, CSV writing, row order.
import { writeFileSync } from 'node:fs';
import anyAscii from 'any-ascii';

// The characters of Windows-1252 above 0x7F that are not Latin-1.
const cp1252Extra = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ');
const inCp1252 = (ch) => {
    const c = ch.codePointAt(0);
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff) || cp1252Extra.has(ch);
};

// A text as Windows-1252 can hold it: kept as written where it can, any
// other character transliterated with any-ascii, so no name is lost.
// `transliterated` counts the texts that needed it.
export function cp1252Writer() {
    const w = {
        transliterated: 0,
        text(s) {
            if (s === undefined || s === null)
                return '';
            let out = '';
            let changed = false;
            for (const ch of String(s).normalize('NFC')) {
                if (inCp1252(ch)) {
                    out += ch;
                } else {
                    out += anyAscii(ch).replace(/[^\x20-\x7e]/g, '');
                    changed = true;
                }
            }
            if (changed)
                ++w.transliterated;
            return out.replace(/\s+/g, ' ').trim();
        },
    };
    return w;
}

function csvField(v) {
    const s = String(v);
    return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}
export function writeCsv(file, header, rows) {
    const lines = [header.join(',')];
    for (const r of rows)
        lines.push(r.map(csvField).join(','));
    writeFileSync(file, lines.join('\n') + '\n');
}

const byText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
export function compareRows(a, b) {
    for (let i = 0; i < a.length; ++i) {
        const c = byText(String(a[i]), String(b[i]));
        if (c)
            return c;
    }
    return 0;
}

// A decimal text for a JSON number, never in exponent form.
export const decimal = (n) => (typeof n === 'number' ? n.toFixed(7).replace(/\.?0+$/, '') : String(n).trim());
