// The web page in headless Chromium, played with touches as on a phone (make test-web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  serveBuild, launchBrowser, GamePage, assetsFolder, holdFrames, keepAudioContexts, fileBeforeStart, readSaves, spoilSave, openBeside,
} from './harness.mjs';
import { decodePng } from './png.mjs';

// Places on the 540 × 960 screen, in the game's pixels (origin bottom-left).
const privacyNo = [270, 387];
const playButton = [270, 520];
const quitButton = [170, 407];
// Colours of the menu's buttons: the green of "yes" (and of Levels), the orange of "no".
const yesGreen = [93, 213, 93];
const noOrange = [255, 140, 43];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server;
before(async () => {
  server = await serveBuild();
});
after(() => server?.close());

async function withBrowser(body) {
  const { browser, close } = await launchBrowser();
  try {
    await body(browser);
  } finally {
    await close();
  }
}

async function look(game) {
  return decodePng(await game.screenshot());
}

function near(colour, want, tolerance = 40) {
  return colour.every((c, i) => Math.abs(c - want[i]) <= tolerance);
}

// How much of the picture is near a colour (a sample every 8 pixels).
function share(picture, want) {
  let hits = 0, count = 0;
  for (let y = 0; y < picture.height; y += 8)
    for (let x = 0; x < picture.width; x += 8, ++count) if (near(picture.at(x, y), want)) ++hits;
  return hits / count;
}

// Waits for the menu and for its intro to settle, so that its buttons are where they stay.
async function menuSettled(game) {
  await game.waitForScene('menu', 60);
  await sleep(1500);
}

// A fresh tab on the game, once its menu has settled.
async function openAtMenu(browser, options) {
  const game = await GamePage.open(browser, server.url, [], options);
  await menuSettled(game);
  return game;
}

// The dump a run writes at its end (--dump /dev/stdout), from the page's console lines.
async function readDump(game) {
  for (let waited = 0; waited < 20000; waited += 100) {
    const start = game.lines.indexOf('{');
    const end = game.lines.indexOf('}', start);
    if (start >= 0 && end > start) return JSON.parse(game.lines.slice(start, end + 1).join('\n'));
    await sleep(100);
  }
  throw new Error('no dump; the page said:\n' + game.lines.slice(-20).join('\n'));
}

// The touches of a recorded solution by frame, as the game's --input reads its lines (the
// first `count` of them, or all).
function solutionTouches(level, count = Infinity) {
  const frames = new Map();
  const add = (frame, touch) => frames.set(frame, [...(frames.get(frame) ?? []), touch]);
  const lines = readFileSync(path.join(assetsFolder, 'levels', 'solutions', level + '.jsonl'), 'utf8').split('\n');
  for (const line of lines.filter((l) => l.trim()).slice(0, count)) {
    const { frame, touches, drag } = JSON.parse(line);
    for (const t of touches ?? []) add(frame, { id: t.id ?? 0, at: [t.x, t.y], phase: t.phase });
    if (drag) {
      const id = drag.id ?? 0;
      add(frame, { id, at: drag.from, phase: 'began' });
      for (let i = 1; i <= drag.frames; ++i) {
        const k = i / drag.frames;
        const at = [0, 1].map((c) => drag.from[c] + (drag.to[c] - drag.from[c]) * k);
        add(frame + i, { id, at, phase: 'moved' });
      }
      add(frame + drag.frames + 1, { id, at: drag.to, phase: 'ended' });
    }
  }
  return frames;
}

// Sends one frame's touches as the browser's touch events: a finger's start or move lists every
// finger down, as a touch screen reports them; its end lists the finger that lifted (the
// DevTools protocol ends the fingers an end lists).
async function sendTouches(game, down, touches) {
  for (const { id, at, phase } of touches) {
    if (phase === 'stationary') continue;
    if (phase === 'began' || phase === 'moved') {
      down.set(id, at);
      await game.touch(phase === 'began' ? 'touchStart' : 'touchMove', [...down].map(([id, at]) => ({ id, at })));
    } else {
      down.delete(id);
      await game.touch(phase === 'ended' ? 'touchEnd' : 'touchCancel', [{ id, at }]);
    }
  }
}

// Plays a solution's touches in a held game whose next frame is the level's first (the
// solution's frame 0), up to the frame of its last touch; returns the frames run.
async function playSolution(game, touches) {
  const last = Math.max(...touches.keys());
  const down = new Map();
  for (let frame = 0; frame <= last; ) {
    if (touches.has(frame)) {
      await sendTouches(game, down, touches.get(frame));
      await game.frames(1);
      ++frame;
      continue;
    }
    const next = Math.min(...[...touches.keys()].filter((f) => f > frame));
    await game.frames(next - frame);
    frame = next;
  }
  return last + 1;
}

test('the page opens on the logo, then the menu asks about privacy, in its colours', () =>
  withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url);
    await game.waitForScene('Logo', 60);
    const logo = await look(game);
    assert.ok(share(logo, [0, 0, 0], 10) < 0.9, 'the logo is not a black page');
    await game.waitForScene('menu', 10);
    await sleep(1500);
    const menu = await look(game);
    assert.equal(menu.width, 540);
    assert.ok(share(menu, [0, 0, 0], 10) < 0.05, 'the menu is not black');
    assert.ok(near(menu.at(400, 483), yesGreen), `the green "yes": ${menu.at(400, 483)}`);
    assert.ok(near(menu.at(400, 573), noOrange), `the orange "no": ${menu.at(400, 573)}`);
    assert.ok(near(menu.at(60, 900), [29, 21, 55]), `the dark page behind: ${menu.at(60, 900)}`);
    assert.deepEqual(game.errors, []);
  }));

// Level_1 run for a number of held frames, the test giving each frame's touches as the
// browser's touch events; `args` adds to the command line, `beforeLoad` to the page's hooks.
// Returns the ball in the run's dump.
async function ballAfter(browser, touches, frames, { args = [], beforeLoad = [] } = {}) {
  const command = ['--scene', 'Level_1', '--dt', String(1 / 60), '--frames', String(frames), '--dump', '/dev/stdout', ...args];
  const game = await GamePage.open(browser, server.url, command, { beforeLoad: [holdFrames, ...beforeLoad] });
  const played = await playSolution(game, touches);
  await game.giveFrames(frames - played);
  return (await readDump(game)).bodies.find((b) => b.path === 'PlayerBall_v3');
}

const distance = (a, b) => Math.hypot(a.position[0] - b.position[0], a.position[1] - b.position[1]);

test('a touch drag launches the ball in Level_1', () =>
  withBrowser(async (browser) => {
    // Two runs of the same frames: one left alone, one with the solution's first shot.
    const frames = 60;  // the ball is in the air: launched at 41, back down by 120
    const rest = await ballAfter(browser, new Map([[0, []]]), frames);
    const flown = await ballAfter(browser, solutionTouches('Level_1', 1), frames);
    assert.ok(distance(flown, rest) > 3, `the ball moved ${distance(flown, rest)} from ${rest.position} to ${flown.position}`);
  }));

test("a second finger is a finger of its own: the browser's touches give the shot a script of both fingers gives", () =>
  withBrowser(async (browser) => {
    // The first shot of Level_1, with a second finger down for a few frames of its drag (while
    // two fingers are down, only the last frame's move of the first counts).
    const script = [
      { frame: 30, touches: [{ id: 0, x: 270, y: 480, phase: 'began' }] },
      { frame: 32, touches: [{ id: 0, x: 270, y: 460, phase: 'moved' }, { id: 1, x: 420, y: 700, phase: 'began' }] },
      { frame: 34, touches: [{ id: 0, x: 270, y: 440, phase: 'moved' }, { id: 1, x: 430, y: 680, phase: 'moved' }] },
      { frame: 36, touches: [{ id: 0, x: 270, y: 420, phase: 'moved' }, { id: 1, x: 430, y: 680, phase: 'ended' }] },
      { frame: 38, touches: [{ id: 0, x: 270, y: 380, phase: 'moved' }] },
      { frame: 40, touches: [{ id: 0, x: 270, y: 380, phase: 'ended' }] },
    ];
    const asTouches = (lines) =>
      new Map(lines.map(({ frame, touches }) => [frame, touches.map((t) => ({ id: t.id, at: [t.x, t.y], phase: t.phase }))]));
    const oneFinger = asTouches(script.map((l) => ({ ...l, touches: l.touches.filter((t) => t.id === 0) })));
    const frames = 60;
    const touched = await ballAfter(browser, asTouches(script), frames);
    const scripted = await ballAfter(browser, new Map([[0, []]]), frames, {
      args: ['--input', '/tmp/two-fingers.jsonl'],
      beforeLoad: [[fileBeforeStart, '/tmp/two-fingers.jsonl', script.map((l) => JSON.stringify(l)).join('\n')]],
    });
    const alone = await ballAfter(browser, oneFinger, frames);
    // Touches reach the page in whole CSS pixels, a script's as they are: near, not bit for bit.
    assert.ok(distance(touched, scripted) < 0.05, `touched ${touched.position}, scripted ${scripted.position}`);
    assert.ok(distance(touched, alone) > 1, `the second finger changed the shot: ${touched.position} against ${alone.position}`);
  }));

test('Level_1 played from the menu with touches takes three stars, and a reload keeps them', (t) =>
  withBrowser(async (browser) => {
    // The test gives every frame, so that the touches fall in the solution's frames and the
    // run is the same each time.
    const game = await GamePage.open(browser, server.url, ['--dt', String(1 / 60)], { beforeLoad: [holdFrames] });
    assert.ok(await game.framesUntil((l) => l.scene === 'menu', 600), 'the logo leads to the menu');
    await game.frames(90);
    await game.tap(privacyNo);
    await game.frames(90);
    await game.tap(playButton);
    const loaded = await game.framesUntil((l) => l.scene === 'Level_1', 600);
    assert.ok(loaded, 'Play opens Level_1');
    await playSolution(game, solutionTouches('Level_1'));
    await game.release();
    await game.waitForTrace((l) => l.event === 'Finish', 30, 'the finish');
    assert.equal(game.count('TakeStar'), 3);
    const frames = game.trace.filter((l) => ['SetTrsfToCam', 'TakeStar', 'Finish'].includes(l.event) && l.frame > loaded.frame).map((l) => l.frame - loaded.frame - 1);
    t.diagnostic(`the ball's camera, the stars and the finish in the level's frames ${frames.join(', ')}`);
    const shot = await look(game);
    assert.ok(share(shot, [0, 0, 0], 10) < 0.5, 'Level_1 is drawn');
    await sleep(2000);

    await game.reload();
    await game.release();
    await menuSettled(game);
    const menu = await look(game);
    assert.ok(near(menu.at(180, 603), yesGreen), `the Levels button, no privacy question: ${menu.at(180, 603)}`);

    await game.goto(server.url, ['--frames', '1', '--dump', '/dev/stdout']);
    await game.release();
    const { store } = await readDump(game);
    assert.equal(store.StarLevel1, '3');
    assert.equal(store.Progress, '2');
  }));

test("Escape and the browser's back are the back key; Quit leaves the game for the page before it", () =>
  withBrowser(async (browser) => {
    const game = await openAtMenu(browser);
    await game.tap(privacyNo);
    await sleep(1000);
    const quitShown = async () => near((await look(game)).at(120, 553), noOrange);
    assert.ok(!(await quitShown()), 'no quit question at first');
    await game.page.keyboard.press('Escape');
    await sleep(1200);
    assert.ok(await quitShown(), 'Escape asks whether to quit');
    await game.page.goBack();
    await sleep(1200);
    assert.ok(!(await quitShown()), "the browser's back closes the question");
    assert.equal(new URL(game.page.url()).origin, new URL(server.url).origin, 'and stays on the game');
    await game.page.goBack();
    await sleep(1200);
    assert.ok(await quitShown(), 'back again asks again');
    await game.tap(quitButton);
    for (let waited = 0; waited < 10000 && game.page.url() !== 'about:blank'; waited += 100) await sleep(100);
    assert.equal(game.page.url(), 'about:blank', 'the tab went back to where it was before the game');
  }));

test('the page hidden is the game in the background: its sound pauses, and plays again when it shows', () =>
  withBrowser(async (browser) => {
    const game = await openAtMenu(browser, { beforeLoad: [keepAudioContexts] });
    const sound = () => game.page.evaluate(() => window.audioContexts.map((c) => c.state).join());
    await game.tap(privacyNo);  // browsers start sound at a touch
    await sleep(500);
    assert.equal(await sound(), 'running');
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(500);
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
    assert.equal(await sound(), 'suspended');
    await game.page.bringToFront();
    await sleep(500);
    assert.equal(await sound(), 'running');
  }));

test("the page hidden writes what the game held back: a finish's analytics are in the browser's storage", (t) =>
  withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url, ['--scene', 'Level_1', '--input', '/assets/levels/solutions/Level_1.jsonl']);
    await game.waitForTrace((l) => l.analytics === 'Lv1', 90, "the first level's analytics");
    // The batch is written every few seconds or when the game goes to the background.
    const before = await readSaves(game.page);
    if ((before['analytics.jsonl'] ?? '').includes('"Lv1"')) t.diagnostic('the batch was written on its timer before the page hid');
    const other = await openBeside(browser, server.url);
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
    await sleep(500);
    const saved = (await readSaves(other))['analytics.jsonl'] ?? '';
    assert.match(saved, /"name":"Lv1"/, 'the finish is in the saved analytics');
  }));

test('a damaged store in the browser is set aside, said in the debug log, and the game starts afresh', () =>
  withBrowser(async (browser) => {
    // A first visit answers the privacy question, which saves the store.
    const first = await openAtMenu(browser);
    await first.tap(privacyNo);
    await sleep(1000);
    await first.page.close();
    const beside = await openBeside(browser, server.url);
    assert.match((await readSaves(beside))['prefs.db'] ?? '', /^SQLite format 3/);
    const spoilt = 'this is no store: a disk spoilt it';
    await spoilSave(beside, 'prefs.db', spoilt);

    const game = await openAtMenu(browser);
    assert.ok(near((await look(game)).at(400, 483), yesGreen), 'the privacy question is asked again');
    await game.tap(privacyNo);
    await sleep(1000);
    const saves = await readSaves(game.page);
    assert.equal(saves['prefs.db.unreadable'], spoilt, 'the spoilt file is kept aside as it was');
    assert.match(saves['prefs.db'] ?? '', /^SQLite format 3/, 'and a fresh store is saved');
    assert.match(saves['debug.log'] ?? '', /prefs\.db is not a readable store .* starting empty/, 'the debug log says so');
    assert.deepEqual(game.errors, []);
  }));
