// Puts the game's WebAssembly module beside zanvik.js in the two forms the
// page can load it in: served from the web, the bare zanvik.wasm, which the
// browser compiles as it arrives; opened straight from disk, where a browser
// fetches nothing, zanvik-disk.js, a script that holds the module written in
// text. zanvik.js knows which its page can use and loads that one alone.
//
// Usage: node pack-module.mjs GLUE_JS MODULE_WASM SITE_DIR
//
// In zanvik-disk.js the module is gzipped and then written in base64. Base64
// of the bare module (emscripten's own embedding, -sSINGLE_FILE) hides a
// third of its repeats from gzip; of the gzipped module it hides next to
// nothing, so the file weighs about the gzipped module either way. The
// browser inflates it with its own DecompressionStream while it compiles it.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [glue, wasm, site] = process.argv.slice(2);
const module = fs.readFileSync(wasm);
fs.writeFileSync(path.join(site, 'zanvik.wasm'), module);
fs.writeFileSync(path.join(site, 'zanvik-disk.js'),
                 `zanvikPacked='${zlib.gzipSync(module, { level: 9 }).toString('base64')}';\n`);

// createZanvik(options) as emscripten made it, given the module by the page
// rather than fetched. The module is compiled from the moment this script
// runs, while the page's own script still loads and runs and its first
// style and layout are done, and all of it off the page's thread. From the
// web the browser compiles zanvik.wasm as it comes, which it can only if the
// server calls it application/wasm, as static hosts do. From disk it reads
// zanvik-disk.js as a script, and then the base64 of a data: address itself,
// and inflates and compiles it as it comes.
const loader = `
createZanvik = ((create, compiled) => (options) => create(Object.assign({}, options, {
  instantiateWasm(imports, receive) {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => console.error('zanvik: the game could not be loaded:', error));
    return {};
  },
})))(createZanvik, location.protocol === 'https:' || location.protocol === 'http:'
  ? WebAssembly.compileStreaming(fetch('zanvik.wasm'))
  : new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'zanvik-disk.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('zanvik-disk.js is missing'));
    document.head.appendChild(script);
  }).then(() => fetch('data:application/gzip;base64,' + zanvikPacked)).then((packed) =>
    WebAssembly.compileStreaming(new Response(packed.body.pipeThrough(new DecompressionStream('gzip')),
                                              { headers: { 'Content-Type': 'application/wasm' } }))));
`;
fs.writeFileSync(path.join(site, 'zanvik.js'), fs.readFileSync(glue, 'utf8') + loader);
