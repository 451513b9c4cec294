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
// rather than fetched.
const loader = `
createZanvik = ((create, packed) => (options) => create(Object.assign({}, options, {
  instantiateWasm(imports, receive) {
    const text = atob(packed);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const module = new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')),
                                { headers: { 'Content-Type': 'application/wasm' } });
    WebAssembly.instantiateStreaming(module, imports).then(
      (result) => receive(result.instance, result.module),
      (error) => console.error('zanvik: the game could not be loaded:', error));
    return {};
  },
})))(createZanvik, '${packed}');
`;
fs.writeFileSync(out, fs.readFileSync(glue, 'utf8') + loader);
