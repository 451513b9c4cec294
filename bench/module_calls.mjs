// What the benchmarks inject before a page's own scripts, with
// page.evaluateOnNewDocument(timeCalls, NAME): times every call the page
// makes into the module's NAME, and whatever a page hands window.zanvikFrame
// (the empty canvas page its redraws), into window.zanvikTimes: when each
// began and how long it took, in ms of performance.now(). Self-contained, for
// the browser runs it from its source.
export function timeCalls(name) {
  const times = { at: [], took: [] };
  window.zanvikTimes = times;
  const timed = (run) => {
    const start = performance.now();
    const result = run();
    times.took.push(performance.now() - start);
    times.at.push(start);
    return result;
  };
  window.zanvikFrame = timed;
  let create;
  Object.defineProperty(window, 'createZanvik', {
    configurable: true,
    get: () => create,
    set(original) {
      // zanvik.js sets it twice: emscripten's, then the one that hands it
      // the module; the module is wrapped once.
      create = (options) => original(options).then((module) => {
        if (module.zanvikTimed) return module;
        module.zanvikTimed = true;
        const ccall = module.ccall;
        module.ccall = (called, ...rest) =>
          (called === name ? timed(() => ccall(called, ...rest)) : ccall(called, ...rest));
        return module;
      });
    },
  });
}
