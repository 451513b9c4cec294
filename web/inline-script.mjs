// Writes the page: its HTML with the page's script inside it, where the
// line `<script src="page.js"></script>` stood, so that the title screen
// needs no request after the HTML's own.
//
// Usage: node inline-script.mjs HTML SCRIPT OUT_HTML
import fs from 'node:fs';

const [htmlPath, scriptPath, output] = process.argv.slice(2);
const html = fs.readFileSync(htmlPath, 'utf8');
const script = fs.readFileSync(scriptPath, 'utf8').trimEnd();
const place = '<script src="page.js"></script>';
if (html.split(place).length !== 2) throw new Error(`${htmlPath}: no one line ${place}`);
// Inside a script element the HTML parser ends it at the first "</script",
// and "<!--" changes how it looks for that end.
if (/<\/script|<!--/i.test(script)) throw new Error(`${scriptPath}: holds "</script" or "<!--"`);
fs.writeFileSync(output, html.replace(place, () => `<script>${script}</script>`));
