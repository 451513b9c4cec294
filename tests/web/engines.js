// The browser engines the page is proven in, each behind one small
// interface: launch() gives { browser, close }, and browser.newPage() a page
// that answers the part of puppeteer's Page that the tests across engines
// use: goto, reload, evaluate, waitForFunction, $eval, $ (boundingBox,
// screenshot, click), click, keyboard (down, up, press), mouse.click, close,
// and 'pageerror' events. Chromium and Firefox ESR are puppeteer's own, over
// CDP and WebDriver BiDi; WebKitGTK is its WebDriver (classic, over HTTP)
// with its MiniBrowser, on an X server of its own.
'use strict';
const net = require('node:net');
const { spawn } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const { launchBrowser } = require('./support.js');

// Firefox ESR headless, driven over WebDriver BiDi: no geckodriver.
async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    protocol: 'webDriverBiDi',
    headless: true,
    defaultViewport: { width: 800, height: 600 },
  });
  return { browser, close: () => browser.close() };
}

// The processes a WebKit engine started, ended however the tests end.
const started = new Set();
process.on('exit', () => { for (const child of started) child.kill(); });

function start(command, args, options) {
  const child = spawn(command, args, options);
  started.add(child);
  child.on('exit', () => started.delete(child));
  return child;
}

// Xvfb on the first free display, which it reports itself.
async function startX() {
  const server = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let said = '';
    server.stdio[3].on('data', (data) => {
      said += data;
      if (said.includes('\n')) resolve(`:${said.trim()}`);
    });
    server.on('exit', () => reject(new Error('Xvfb reported no display')));
  });
  return { display, server };
}

const freePort = () => new Promise((resolve) => {
  const probe = net.createServer();
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// W3C WebDriver's key values for the browser's names of keys.
const driverKeys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', ShiftLeft: '\uE008',
  Control: '\uE009', ControlLeft: '\uE009', Alt: '\uE00A', AltLeft: '\uE00A', Pause: '\uE00B',
  Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Insert: '\uE016', Delete: '\uE017',
};
function driverKey(name) {
  if (Object.hasOwn(driverKeys, name)) return driverKeys[name];
  const numpad = /^Numpad([0-9])$/.exec(name);
  if (numpad) return String.fromCharCode(0xE01A + Number(numpad[1]));
  const f = /^F([0-9]{1,2})$/.exec(name);
  if (f) return String.fromCharCode(0xE031 + Number(f[1]) - 1);
  const plain = /^(?:Key|Digit)?(.)$/.exec(name);
  if (plain) return plain[1].toLowerCase();
  throw new Error(`no WebDriver key for "${name}"`);
}

// A script run in the page: a function's source with its arguments, or an
// expression. What it returns (awaited) comes back as JSON, with the
// errors the page threw since the last script: WebDriver classic reports
// none of them, so the page keeps them from its first script on.
const inPage = `
  const [source, args, expression] = arguments;
  if (!window.zanvikTestErrors) {
    const errors = window.zanvikTestErrors = [];
    addEventListener('error', (event) => errors.push(String(event.error || event.message)));
    addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
  }
  const told = (more) => ({ errors: window.zanvikTestErrors.splice(0), ...more });
  return Promise.resolve()
    .then(() => (expression ? (0, eval)(source) : (0, eval)('(' + source + ')')(...args)))
    .then((value) => {
      let json;
      try { json = JSON.stringify(value); } catch (error) { json = undefined; }
      return told({ json });
    }, (error) => told({ thrown: String((error && error.message) || error) }));`;

// Repaints a pixel of the page, black on the black page, while the script
// runs: WebKitGTK, without its DMABUF renderer, answers a screenshot only
// once the page paints again.
const nudging = `
  const pixel = document.createElement('div');
  pixel.style.cssText = 'position: fixed; right: 0; bottom: 0; width: 1px; height: 1px; background: #000; ' +
                        'pointer-events: none';
  document.documentElement.append(pixel);
  const timer = setInterval(() => { pixel.style.opacity = pixel.style.opacity === '1' ? '0.99' : '1'; }, 16);
  window.zanvikTestNudge = () => { clearInterval(timer); pixel.remove(); };`;

// One WebDriver session: its commands, one at a time, each for the window
// of the page that sends it.
class Session {
  constructor(url, id) {
    this.url = url;
    this.id = id;
    this.window = null;
    this.queue = Promise.resolve();
  }

  static async create(url, capabilities) {
    const { sessionId } = await command(`${url}/session`, 'POST', { capabilities });
    return new Session(url, sessionId);
  }

  // A command for a window, once the commands before it have ended.
  send(window, method, path, body) {
    const run = async () => {
      if (window !== null && window !== this.window) {
        await command(`${this.url}/session/${this.id}/window`, 'POST', { handle: window });
        this.window = window;
      }
      return command(`${this.url}/session/${this.id}${path}`, method, body);
    };
    const result = this.queue.then(run, run);
    this.queue = result.catch(() => {});
    return result;
  }
}

async function command(url, method, body) {
  const response = await fetch(url, {
    method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const { value } = await response.json();
  if (value && value.error)
    throw new Error(`WebDriver ${method} ${new URL(url).pathname}: ${value.error}: ${value.message}`);
  return value;
}

const elementOf = (found) => Object.values(found)[0];

// A page of WebKit's: a window of the session.
class WebKitPage {
  constructor(session, window) {
    this.session = session;
    this.window = window;
    this.listeners = [];
    const keys = (key, ...types) =>
      this.actions([{ type: 'key', id: 'keyboard', actions: types.map((type) => ({ type, value: driverKey(key) })) }]);
    this.keyboard = {
      down: (key) => keys(key, 'keyDown'),
      up: (key) => keys(key, 'keyUp'),
      press: (key) => keys(key, 'keyDown', 'keyUp'),
    };
    // A point of the viewport in whole CSS pixels, taken from the one that
    // holds the point asked for.
    this.mouse = {
      click: (x, y) => this.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', origin: 'viewport', x: Math.floor(x), y: Math.floor(y), duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }]),
    };
  }

  send(method, path, body) {
    return this.session.send(this.window, method, path, body);
  }

  actions(actions) {
    return this.send('POST', '/actions', { actions });
  }

  on(event, listener) {
    if (event === 'pageerror') this.listeners.push(listener);
    return this;
  }

  async run(source, args, expression) {
    const script = (text, ...given) => this.send('POST', '/execute/sync', { script: text, args: given });
    const { errors, json, thrown } = await script(inPage, source, args, expression).catch(async (error) => {
      // A script that never ended may have waited on a page that threw.
      const threw = await script('return (window.zanvikTestErrors || []).splice(0)').catch(() => []);
      throw new Error(`${error.message} (running ${source.slice(0, 200)} on ${JSON.stringify(args).slice(0, 100)})` +
                      (threw.length ? `; the page threw: ${threw.join('; ')}` : ''));
    });
    for (const error of errors) for (const listener of this.listeners) listener(new Error(error));
    if (thrown !== undefined) throw new Error(`Evaluation failed: ${thrown}`);
    return json === undefined ? undefined : JSON.parse(json);
  }

  evaluate(script, ...args) {
    return typeof script === 'string' ? this.run(script, [], true) : this.run(String(script), args, false);
  }

  // A navigation, once its new document is parsed. The session's page
  // load strategy is none, and the page is asked until it is there: a
  // script sent while WebKitGTK leaves the old document, whatever the
  // strategy, may never be answered.
  async goto(url) {
    await this.navigate(() => this.send('POST', '/url', { url }));
  }

  async reload() {
    await this.navigate(() => this.send('POST', '/refresh', {}));
  }

  async navigate(go) {
    await this.evaluate(() => { window.zanvikTestLeft = true; }).catch(() => {});
    await go();
    for (const end = Date.now() + 30000; Date.now() < end;) {
      const there = await this.evaluate(() => !window.zanvikTestLeft && document.readyState !== 'loading')
        .catch((error) => {
          if (!/unload|no such frame|no such window/i.test(error.message)) throw error;
          return false;
        });
      if (there) return;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error('the page did not load in 30 s');
  }

  waitForFunction(test, { timeout = 30000 } = {}, ...args) {
    return this.evaluate(async (source, args, timeout) => {
      const met = (0, eval)(`(${source})`);
      const end = performance.now() + timeout;
      for (;;) {
        const value = await met(...args);
        if (value) return value;
        if (performance.now() > end) throw new Error(`waiting for ${source} timed out`);
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
    }, String(test), args, timeout);
  }

  $eval(selector, fn, ...args) {
    return this.evaluate((selector, source, args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error(`no element matches ${selector}`);
      return (0, eval)(`(${source})`)(element, ...args);
    }, selector, String(fn), args);
  }

  async $(selector) {
    if (!(await this.evaluate((s) => document.querySelector(s) !== null, selector))) return null;
    const element = async () =>
      elementOf(await this.send('POST', '/element', { using: 'css selector', value: selector }));
    return {
      boundingBox: () => this.$eval(selector, (e) => {
        const { x, y, width, height } = e.getBoundingClientRect();
        return { x, y, width, height };
      }),
      screenshot: async () => this.shot(`/element/${await element()}/screenshot`),
      click: async () => this.send('POST', `/element/${await element()}/click`, {}),
    };
  }

  async click(selector) {
    await (await this.$(selector)).click();
  }

  async shot(path) {
    await this.evaluate(nudging);
    try {
      return Buffer.from(await this.send('GET', path), 'base64');
    } finally {
      await this.evaluate(() => window.zanvikTestNudge());
    }
  }

  async close() {
    // What the page threw since the last script is told before it goes.
    await this.evaluate(() => {}).catch(() => {});
    await this.send('DELETE', '/window');
    this.session.window = null;
  }
}

// WebKitGTK 2.50.6's web process, drawing through its DMABUF renderer with
// no GPU under Xvfb, now and then dies of an illegal-instruction trap inside
// libwebkit2gtk (once in 13 races in real time; none in 40 without it).
// That fault is the browser's, not the page's: the tests leave the renderer
// off, and without it WebKitGTK answers a screenshot only once the page
// paints again (nudging, above).
async function launchWebKit() {
  const { display, server } = await startX();
  const port = await freePort();
  const driver = start('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, WEBKIT_DISABLE_DMABUF_RENDERER: '1' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}`;
  let session;
  for (let tries = 0; !session; ++tries) {
    try {
      // WebKitWebDriver starts its own MiniBrowser.
      session = await Session.create(url, { alwaysMatch: { pageLoadStrategy: 'none' } });
    } catch (error) {
      if (tries > 100 || !/fetch failed/.test(error.message)) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  await session.send(null, 'POST', '/timeouts', { script: 60000 });
  // The first window stays open, blank, for the session to last.
  const first = await session.send(null, 'GET', '/window');
  const browser = {
    async newPage() {
      const { handle } = await session.send(first, 'POST', '/window/new', { type: 'window' });
      await session.send(handle, 'POST', '/window/rect', { width: 1024, height: 768 });
      return new WebKitPage(session, handle);
    },
  };
  return {
    browser,
    close: async () => {
      await session.send(null, 'DELETE', '').catch(() => {});
      for (const child of [driver, server]) {
        child.kill();
        if (child.exitCode === null) await new Promise((resolve) => child.once('exit', resolve));
      }
    },
  };
}

// The engines by name, each with the name a test gives it.
const engines = {
  chromium: { name: 'Chromium', launch: () => launchBrowser() },
  firefox: { name: 'Firefox', launch: launchFirefox },
  webkit: { name: 'WebKit', launch: launchWebKit },
};

module.exports = { engines };
