// Serves the built page on the loopback address and opens it in headless Chromium, as a
// phone would: a 540 × 960 touch screen. The game's trace (--trace /dev/stdout) reaches the
// test as console lines.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const buildFolder = path.resolve(process.env.WEB_BUILD ?? new URL('../../build-web', import.meta.url).pathname);
export const assetsFolder = new URL('../../assets', import.meta.url).pathname;
export const screen = { width: 540, height: 960 };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// A page of the game's address without the game (see openBeside).
const besidePage = '/beside.html';

export async function serveBuild() {
  if (!existsSync(path.join(buildFolder, 'index.html'))) throw new Error(`no page in ${buildFolder}: run make web first`);
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://page').pathname.replace(/^\/$/, '/index.html');
    if (name === besidePage) return response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>beside</title>');
    const file = path.join(buildFolder, path.normalize(name));
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// The chromium on PATH, or CHROMIUM.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export async function launchBrowser(extraArgs = []) {
  const profile = mkdtempSync(path.join(tmpdir(), 'slingbound-chromium-'));
  const args = [
    // WebGL drawn in software: no GPU here.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // This machine has no network but the loopback: Chromium's own connections would only fail.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic',
    ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Before the page loads: its frames held from the very first one; the test gives them
// (frames()) or lets them run (release()).
export function holdFrames() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (!module) value.frameBudget = 0;
      module = value;
    },
  });
}

// Before the page loads: every Web Audio context it makes is kept in window.audioContexts.
export function keepAudioContexts() {
  window.audioContexts = [];
  window.AudioContext = class extends window.AudioContext {
    constructor(...options) {
      super(...options);
      window.audioContexts.push(this);
    }
  };
}

// Before the page loads: a file put in the game's own file system before the game starts (the
// page's script defines the global FS the function runs against).
export function fileBeforeStart(name, text) {
  const earlier = Object.getOwnPropertyDescriptor(window, 'Module');
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => (earlier ? earlier.get() : module),
    set: (value) => {
      if (!value.fileBeforeStart) {
        value.fileBeforeStart = true;
        (value.preRun ??= []).push(() => FS.writeFile(name, text));
      }
      if (earlier) earlier.set(value);
      else module = value;
    },
  });
}

// The browser keeps the game's saves in IndexedDB, one entry a file under its path.
const savesDatabase = '/libsdl';
const dataFolder = '/libsdl/Slingbound/Slingbound/';

// The saved files of the data folder (name: text, byte for byte) as a page of the game's
// address sees them in the browser's storage.
export function readSaves(page) {
  return page.evaluate(async (database, folder) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open(database);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) return {};
    const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const read = (request) => new Promise((resolve) => (request.onsuccess = () => resolve(request.result)));
    const [keys, entries] = await Promise.all([read(files.getAllKeys()), read(files.getAll())]);
    db.close();
    const saves = {};
    keys.forEach((key, i) => {
      if (key.startsWith(folder) && entries[i].contents)
        saves[key.slice(folder.length)] = new TextDecoder('latin1').decode(entries[i].contents);
    });
    return saves;
  }, savesDatabase, dataFolder);
}

// Replaces a saved file's bytes in the browser's storage, as a spoilt disk would; the file must
// have been saved once.
export function spoilSave(page, name, text) {
  return page.evaluate(async (database, path, text) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open(database);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const files = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    await new Promise((resolve, reject) => {
      const found = files.get(path);
      found.onsuccess = () => {
        if (!found.result) return reject(new Error('no saved file ' + path));
        const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
        const put = files.put({ ...found.result, timestamp: new Date(), contents: bytes }, path);
        put.onsuccess = resolve;
        put.onerror = () => reject(put.error);
      };
    });
    db.close();
  }, savesDatabase, dataFolder + name, text);
}

// A page of the game's address without the game: in front of the game's tab it hides it, and
// it reads the saves as the game's own page would.
export async function openBeside(browser, url) {
  const page = await browser.newPage();
  await page.goto(url + besidePage.slice(1));
  await page.bringToFront();
  return page;
}

// One tab on the game. Trace lines (JSON) go to `trace`, every console line to `lines`.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (text.startsWith('{')) {
        try {
          this.trace.push(JSON.parse(text));
        } catch {
          // a dump's first line, not a trace line
        }
      }
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // `beforeLoad`: functions run in the page before its own scripts, at each load of it (a
  // function, or [function, ...its arguments]).
  static async open(browser, url, args = [], { beforeLoad = [] } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ ...screen, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    for (const script of beforeLoad) await page.evaluateOnNewDocument(...[script].flat());
    const game = new GamePage(page);
    game.client = await page.createCDPSession();
    await game.goto(url, args);
    return game;
  }

  // Every word of the command line is one ?arg= of the address.
  async goto(url, args = []) {
    this.trace.length = 0;
    this.lines.length = 0;
    const query = ['--trace', '/dev/stdout', ...args].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
    await this.page.goto(`${url}?${query}`);
  }

  async reload() {
    this.trace.length = 0;
    this.lines.length = 0;
    await this.page.reload();
  }

  // Waits until a trace line passes `test`, up to `seconds` of real time.
  async waitForTrace(test, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      const found = this.trace.find(test);
      if (found) return found;
      if (this.errors.length) throw new Error('page error: ' + this.errors.join('; '));
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`no ${what} within ${seconds} s; the page said:\n${this.lines.slice(-20).join('\n')}`);
  }

  waitForScene(scene, seconds) {
    return this.waitForTrace((l) => l.scene?.toLowerCase() === scene.toLowerCase(), seconds, `scene ${scene}`);
  }

  count(event) {
    return this.trace.filter((l) => l.event === event).length;
  }

  // Screen pixels (origin bottom-left, as the game counts them) to the page's CSS pixels.
  static toPage([x, y]) {
    return { x: Math.round(x), y: Math.round(screen.height - y) };
  }

  async touch(type, points) {
    await this.client.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ id = 0, at }) => ({ id, ...GamePage.toPage(at) })),
    });
  }

  async tap(at) {
    await this.touch('touchStart', [{ at }]);
    await this.touch('touchEnd', []);
  }

  async release() {
    await this.page.waitForFunction(() => typeof Module === 'object');
    await this.page.evaluate(() => { delete Module.frameBudget; });
  }

  // Runs held frames up to the first trace line that passes `test`, at most `most` of them.
  async framesUntil(test, most) {
    for (let frame = 0; frame < most; ++frame) {
      const found = this.trace.find(test);
      if (found) return found;
      await this.frames(1);
    }
    return this.trace.find(test);
  }

  // Gives n frames to a held game without waiting for them (the last may end the run, and
  // the page with it).
  async giveFrames(n) {
    await this.page.evaluate((count) => { Module.frameBudget += count; }, n);
  }

  // Runs n frames of a held game and returns once they ran.
  async frames(n) {
    await this.page.evaluate(async (count) => {
      Module.frameBudget += count;
      while (Module.frameBudget > 0) await new Promise((r) => requestAnimationFrame(r));
    }, n);
  }

  // The canvas as the player sees it: a PNG.
  screenshot(file) {
    return this.page.screenshot({ path: file, type: 'png' });
  }
}
