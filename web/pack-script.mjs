// Writes a script of the page as the browser needs it: the same code without
// its comments and its layout, which the reader of the source keeps. Parsed
// by acorn and printed by terser, the two that emscripten itself minifies its
// glue with, so the build needs nothing more.
//
// Several inputs are the parts of one script, the page's: joined in their
// order inside one strict function, they share its names and leave none
// behind on the page, and the page still loads one script, as it must to
// play from disk. One input goes out as it is.
//
// Usage: node pack-script.mjs TERSER_JS IN_JS... OUT_JS
import fs from 'node:fs';
import { createRequire } from 'node:module';

const [terserPath, ...files] = process.argv.slice(2);
const output = files.pop();
const require = createRequire(import.meta.url);
const acorn = require('acorn');
const terser = require(terserPath);

const options = { ecmaVersion: 'latest', sourceType: 'script' };
const parts = files.map((file) => {
  const text = fs.readFileSync(file, 'utf8');
  try {
    acorn.parse(text, options);
  } catch (error) {
    throw new Error(`${file}: ${error.message}`);
  }
  return text;
});
const source = parts.length === 1 ? parts[0]
  : `'use strict';\n(function () {\n${parts.join('\n')}\n})();\n`;
const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(source, options));
// The page's parts keep their names to themselves inside their function, so
// those go out short; what the page shares (its window's and the module's
// names, every property) stays as written.
if (parts.length > 1) {
  tree.figure_out_scope({});
  tree.compute_char_frequency({});
  tree.mangle_names({});
}
fs.writeFileSync(output, tree.print_to_string({ beautify: false }) + '\n');
