// Writes a script of the page as the browser needs it: the same code without
// its comments and its layout, which the reader of the source keeps. Parsed
// by acorn and printed by terser, the two that emscripten itself minifies its
// glue with, so the build needs nothing more; the names stay as written.
//
// Usage: node pack-script.mjs TERSER_JS IN_JS OUT_JS
import fs from 'node:fs';
import { createRequire } from 'node:module';

const [terserPath, input, output] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const acorn = require('acorn');
const terser = require(terserPath);

const tree = acorn.parse(fs.readFileSync(input, 'utf8'), { ecmaVersion: 'latest', sourceType: 'script' });
fs.writeFileSync(output, terser.AST_Node.from_mozilla_ast(tree).print_to_string({ beautify: false }) + '\n');
