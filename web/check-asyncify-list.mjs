// Checks that every line of asyncify-only.txt names a function of the page.
// Asyncify takes a name that matches nothing with no more than a warning
// among the link's output, and the page then breaks only when the GAME OVER
// box waits: a procedure renamed or moved must stop the build here instead.
//
// node check-asyncify-list.mjs LIST NM STAMP OBJECT-OR-ARCHIVE...
// Names are matched as Asyncify matches them: demangled, whole, with * for
// any run of characters. The optimiser may later fold a listed function into
// its listed caller, so the functions are read from the objects, before it.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [list, nm, stamp, ...objects] = process.argv.slice(2);

const defined = new Set();
const table = execFileSync(nm, ['-C', '--defined-only', ...objects], {
    encoding: 'utf8',
    maxBuffer: 256 * 1024 * 1024,
});
for (const line of table.split('\n')) {
    // "0000012a T platform::Form::MsgBox(...)"
    const entry = /^[0-9a-f]*\s+[TtWw]\s+(.*)$/.exec(line);
    if (entry)
        defined.add(entry[1]);
}

const pattern = (name) =>
    new RegExp('^' + name.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$');

const stale = [];
readFileSync(list, 'utf8').split('\n').forEach((name, i) => {
    name = name.trim();
    if (!name)
        return;
    const matches = pattern(name);
    if (![...defined].some((f) => matches.test(f)))
        stale.push(`${path.basename(list)}:${i + 1}: "${name}" names no function of the page`);
});
if (stale.length) {
    for (const line of stale)
        console.error(line);
    console.error('the GAME OVER box would not wait: name the functions on its way as they are now');
    process.exit(1);
}
writeFileSync(stamp, '');
