// Frames per second of the web page in headless Chromium (WebGL drawn in software), on Level_1
// while its recorded solution plays, beside the desktop build on the same scene and input; and
// how long the page takes from its address to the logo's first frame and to the menu.
// Usage (after make web and make build): node bench/fps.mjs [seconds]
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { serveBuild, launchBrowser, GamePage, assetsFolder } from '../test/harness.mjs';

const seconds = Number(process.argv[2] ?? 8);
const solution = path.join(assetsFolder, 'levels', 'solutions', 'Level_1.jsonl');
const scene = ['--scene', 'Level_1', '--input'];

async function pageFps(uncapped) {
  const server = await serveBuild();
  const { browser, close } = await launchBrowser(uncapped ? ['--disable-frame-rate-limit', '--disable-gpu-vsync'] : []);
  try {
    const game = await GamePage.open(browser, server.url, [...scene, '/assets/levels/solutions/Level_1.jsonl']);
    await game.waitForScene('Level_1', 60);
    return await game.page.evaluate((span) => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        ++frames;
        if (performance.now() - start < span * 1000) requestAnimationFrame(count);
        else resolve(frames / ((performance.now() - start) / 1000));
      };
      requestAnimationFrame(count);
    }), seconds);
  } finally {
    await close();
    await server.close();
  }
}

// The desktop build without a window, drawing every frame into a software surface.
function desktopFps(binary) {
  const run = (frames) => {
    const started = process.hrtime.bigint();
    execFileSync(binary, ['--headless', '--draw-all', ...scene, solution, '--frames', String(frames), '--prefs', '/tmp/slingbound-fps.db']);
    return Number(process.hrtime.bigint() - started) / 1e9;
  };
  const frames = Math.round(seconds * 60);
  return frames / (run(frames + 1) - run(1));
}

async function startTimes() {
  const server = await serveBuild();
  const { browser, close } = await launchBrowser();
  try {
    const started = Date.now();
    const game = await GamePage.open(browser, server.url);
    await game.waitForScene('Logo', 60);
    const logo = (Date.now() - started) / 1000;
    await game.waitForScene('menu', 60);
    return [logo, (Date.now() - started) / 1000];
  } finally {
    await close();
    await server.close();
  }
}

const [logo, menu] = await startTimes();
console.log(`web page, address to the logo: ${logo.toFixed(2)} s, to the menu: ${menu.toFixed(2)} s`);
const desktop = path.resolve(process.env.DESKTOP_BUILD ?? new URL('../../build', import.meta.url).pathname, 'slingbound');
console.log(`web page, frames paced by the display: ${(await pageFps(false)).toFixed(1)} fps`);
console.log(`web page, unpaced:                      ${(await pageFps(true)).toFixed(1)} fps`);
console.log(`desktop build, no window:               ${desktopFps(desktop).toFixed(1)} fps`);
