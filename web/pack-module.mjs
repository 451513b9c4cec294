// Puts the game's WebAssembly module inside zanvik.js, so that the page also
// plays opened straight from disk, where a browser fetches nothing.
//
// Usage: node pack-module.mjs GLUE_JS MODULE_WASM OUT_JS
//
// The module goes in gzipped and then written in base64. A server's gzip
// takes base64's 6 bits a character back to a byte's worth, so the page weighs
// about the gzipped module; emscripten's own embedding (-sSINGLE_FILE) writes
// the raw module in base64, where gzip finds a third of its repeats no more
// and the page weighs a quarter more. The browser inflates the module with its
// own DecompressionStream while it compiles it.
import fs from 'node:fs';
import zlib from 'node:zlib';

const [glue, wasm, out] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(wasm), { level: 9 }).toString('base64');

// createZanvik(options) as emscripten made it, given the module by the page
// rather than fetched. The module is compiled from the moment this script
// runs, while the page's own script still loads and runs and its first
// style and layout are done, and all of it off the page's thread: the
// browser reads the base64 of a data: address itself, and inflates and
// compiles it as it comes. Decoded in script, character by character, it
// held the page's thread for longer than its compilation took.
const loader = `
createZanvik = ((create, compiled) => (options) => create(Object.assign({}, options, {
  instantiateWasm(imports, receive) {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => console.error('zanvik: the game could not be loaded:', error));
    return {};
  },
})))(createZanvik, fetch('data:application/gzip;base64,${packed}').then((packed) =>
  WebAssembly.compileStreaming(new Response(packed.body.pipeThrough(new DecompressionStream('gzip')),
                                            { headers: { 'Content-Type': 'application/wasm' } }))));
`;
fs.writeFileSync(out, fs.readFileSync(glue, 'utf8') + loader);
