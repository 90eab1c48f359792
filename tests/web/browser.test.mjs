// The web build played in Debian's Chromium as a child plays it on a tablet:
// fresh storage, the notice's OK, Play, BreakFast, level 1 by touch where the
// hand points, the win; then the page reloaded and level 2 open. What the
// browser shows is held against `tapkitchen screenshot` of the same moments.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { at, firstFrame, nextScene, onPage, openBrowser, playFirstLevel, serve, tap, throughTheMenusToLevel1, wait }
  from './browser.mjs';
import { readPng, shareUnlike } from './frames.mjs';

const root = new URL('../..', import.meta.url).pathname;
const shots = join(root, 'build/web/shots');
const tapkitchen = process.env.TAPKITCHEN_BIN ?? join(root, 'build/debug/tapkitchen');
const journey = JSON.parse(readFileSync(join(root, 'tests/scripts/journey.json'), 'utf8'));

let server;
before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve();
});
after(() => server?.stop());

// The journey's steps up to the first that `stop` picks.
const { objects, dump, ...setting } = journey;  // what the journey dumps at its end may not be there yet
const journeyUntil = (stop) => journey.steps.slice(0, journey.steps.findIndex(stop)).filter((step) => !step.snapshot);

// `tapkitchen screenshot` of the journey's moment just before its snapshot NAME
// (or after the given steps), in a window of this size.
function headless(name, { width, height }, steps = journeyUntil((step) => step.snapshot === name)) {
  const script = { ...setting, steps };
  const file = join(shots, `${name}.json`), png = join(shots, `${name}-headless-${width}x${height}.png`);
  writeFileSync(file, JSON.stringify(script));
  const report = JSON.parse(execFileSync(tapkitchen, ['run', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  execFileSync(tapkitchen, ['screenshot', '--scene', '0', '--script', file, '--at', String(report.time), '--size',
                            `${width}x${height}`, '--banner', '-o', png], { stdio: 'ignore' });
  return readPng(png);
}

async function shot(page, name) {
  const { width, height } = page.viewportSize();
  const file = join(shots, `${name}-${width}x${height}.png`);
  await page.screenshot({ path: file });
  return readPng(file);
}

// The part of a page screenshot that shows the box [left, top, right, bottom] of the game's frame.
function part(frame, [left, top, right, bottom]) {
  const [x0, y0] = onPage(frame, [left, top]).map(Math.round), [x1, y1] = onPage(frame, [right, bottom]).map(Math.round);
  const pixels = Buffer.alloc((x1 - x0) * (y1 - y0) * 3);
  for (let y = y0; y < y1; ++y) frame.pixels.copy(pixels, (y - y0) * (x1 - x0) * 3, (y * frame.width + x0) * 3, (y * frame.width + x1) * 3);
  return { width: x1 - x0, height: y1 - y0, pixels };
}
// Where a scene has decorations that move, only its still part is compared.
const counterDown = [0, 320, 1280, 720], exitQuestion = [316, 171, 964, 567], restaurants = [180, 95, 1100, 705];

// The colour of the game's frame at a point of it, from a page screenshot.
function colourAt(frame, point) {
  const [x, y] = onPage(frame, point).map(Math.round);
  const i = (y * frame.width + x) * 3;
  return [...frame.pixels.subarray(i, i + 3)];
}

for (const size of [{ width: 1280, height: 800 }, { width: 844, height: 390 }]) {
  test(`level 1 played by touch at ${size.width}x${size.height} is won, and kept over a reload`, async () => {
    const drawnKitchen = headless('tutorial-points-at-the-bread', size), drawnWin = headless('level-won', size);
    const browser = await openBrowser(size);
    const { page } = browser;
    try {
      await page.goto(server.address);
      await firstFrame(page);
      await wait(page, 2);
      await shot(page, 'menu');
      await tap(page, at.noticeOk);
      await wait(page, 0.5);
      await throughTheMenusToLevel1(page);
      const locked = colourAt(await shot(page, 'selection-first-visit'), at.level2Tile);
      await tap(page, at.level1);
      await wait(page, 1);
      await tap(page, at.start);
      await nextScene(page);
      // The kitchen is held against the headless frame from the counter down: the
      // customers above come in the order of each game's own random stream.
      await playFirstLevel(page, async () => {
        const kitchen = await shot(page, 'kitchen');
        assert.ok(shareUnlike(part(kitchen, counterDown), part(drawnKitchen, counterDown)) < 0.003,
                  'the browser shows the kitchen as the game draws it');
      });
      const won = await shot(page, 'win');
      assert.ok(shareUnlike(won, drawnWin) < 0.003, 'the browser shows the win as the game draws it');

      // Closed right after the win, as a tab might be: the next visit finds level 2 open.
      await page.reload();
      await firstFrame(page);
      await wait(page, 2);
      await throughTheMenusToLevel1(page);
      const open = colourAt(await shot(page, 'selection-after-reload'), at.level2Tile);
      assert.notDeepEqual(open, locked, 'level 2 looks other than it did before the win');
      assert.ok(open[0] > 200 && open[2] < 100, `level 2's tile is orange, open to play (${open})`);
      assert.deepEqual(browser.problems, []);
    } finally {
      await browser.close();
    }
  });
}

test('after a first visit the game starts and plays with the server stopped', async () => {
  const size = { width: 1280, height: 800 };
  const firstSteps = journeyUntil((step) => step.press === '_1MainMenu.PlayBtn');
  const drawnQuestion = headless('exit-question', size, [...firstSteps, { wait: 0.5 }, { key: 'back' }, { wait: 1.5 }]);
  const drawnChoice = headless('restaurant-choice', size, journeyUntil((step) => step.press === 'Canvas/BreakFast'));
  const own = await serve();
  const browser = await openBrowser(size);
  const { page } = browser;
  try {
    await page.goto(own.address);
    await firstFrame(page);
    // The service worker is active once it has kept every file of the game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.stop();
    await assert.rejects(fetch(own.address), 'the server is stopped');

    await page.reload();
    await firstFrame(page);
    await wait(page, 1.5);
    await tap(page, at.noticeOk);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the first touch starts the sound');
    await wait(page, 0.5);
    // The browser's back gesture is the game's back key: on the menu it asks whether to leave, and stays.
    await page.goBack();
    await wait(page, 1.5);
    assert.ok(shareUnlike(part(await shot(page, 'offline-exit-question'), exitQuestion), part(drawnQuestion, exitQuestion)) < 0.003, 'the game asks before it closes');
    assert.equal(new URL(page.url()).origin, new URL(own.address).origin);
    await tap(page, at.stay);
    await wait(page, 1);
    await tap(page, at.play);
    await nextScene(page);
    assert.ok(shareUnlike(part(await shot(page, 'offline-restaurant-choice'), restaurants), part(drawnChoice, restaurants)) < 0.003, 'the restaurants are shown');

    // Turned upright the page is taller than wide: the canvas follows it, showing the phone turning.
    await page.setViewportSize({ width: 800, height: 1280 });
    await wait(page, 1);
    assert.ok(await page.evaluate(() => Module.canvas.width === Math.round(innerWidth * devicePixelRatio) &&
                                        Module.canvas.height === Math.round(innerHeight * devicePixelRatio)));
    await shot(page, 'offline-turned');
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});

// The page puts its canvas's pixels once for every frame it shows (SDL's software
// renderer, which the page picks where WebGL is drawn in software).
function countFramesShown() {
  window.tkFramesShown = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++window.tkFramesShown;
    return put.apply(this, args);
  };
}

// As the browser says a tab went to the background or came back.
function setHidden(page, hidden) {
  return page.evaluate((away) => {
    Object.defineProperty(document, 'hidden', { value: away, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: away ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a page in the background shows no frame, and goes on when it is back', async () => {
  const browser = await openBrowser({ width: 1280, height: 800 });
  const { page } = browser;
  const shown = () => page.evaluate(() => window.tkFramesShown);
  try {
    await page.addInitScript(countFramesShown);
    await page.goto(server.address);
    await firstFrame(page);
    await wait(page, 2);
    const onTheMenu = await shown();
    await wait(page, 1);
    assert.ok(await shown() > onTheMenu, "the menu's title breathes");

    await setHidden(page, true);
    await wait(page, 0.5);
    const away = await shown();
    await wait(page, 2);
    assert.equal(await shown(), away, 'no frame is shown while the page is in the background');

    await setHidden(page, false);
    await wait(page, 1);
    assert.ok(await shown() > away, 'back, the menu breathes again');
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});
