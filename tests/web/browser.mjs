// Debian's Chromium, headless, driven by playwright-core, on the web build
// served by web/serve.mjs: taps placed as the game's window places its 1280x720
// frame (letterboxed above the banner's strip), and a child's way through the
// first level, closing the adverts that come.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

import { readPng } from './frames.mjs';

const root = new URL('../..', import.meta.url).pathname;
const { chromium } = createRequire(join(root, 'web/'))('playwright-core');

// Serves the site on a free port; resolves to {address, stop}.
export function serve(site = join(root, 'build/web/site')) {
  const server = spawn(process.execPath, [join(root, 'web/serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`web/serve.mjs ended (${code})`)));
    server.stdout.on('data', (text) => {
      const found = /http:\/\/[\d.:]+\//.exec(String(text));
      if (found) resolve({ address: found[0], stop: () => server.kill() });
    });
  });
}

// A browser with fresh storage, held like a tablet: a touch screen of the given size.
export async function openBrowser({ width, height }) {
  const profile = mkdtempSync(join(tmpdir(), 'tk-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, args, headless: true, viewport: { width, height }, hasTouch: true, isMobile: false,
  });
  const page = context.pages()[0] ?? await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  // Page errors, and whatever the game says is wrong (it says so on its standard error, as on the desktop).
  page.on('console', (message) => {
    if (message.type() === 'error' || message.text().startsWith('tapkitchen')) problems.push(message.text());
  });
  return {
    context, page, problems,
    close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); },
  };
}

// Where a point of the game's 1280x720 frame lies on a page of this size.
export function onPage({ width, height }, [x, y]) {
  const strip = (56 / 720) * Math.min(width, height), above = height - strip;
  const scale = Math.min(width / 1280, above / 720);
  return [(width - 1280 * scale) / 2 + x * scale, (above - 720 * scale) / 2 + y * scale];
}

export async function tap(page, at) {
  const [x, y] = onPage(page.viewportSize(), at);
  await page.touchscreen.tap(x, y);
}

// Until the game has drawn its first frame (the page marks it).
export async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('tapkitchen-first-frame').length > 0, null, { timeout: 60000 });
}

// Where the game's controls lie in its 1280x720 frame.
export const at = {
  noticeOk: [970, 648], play: [640, 446], breakFast: [272, 176], level1: [250, 253], start: [733, 554],
  bread: [85, 631], toaster: [245, 621], plate: [135, 441], next: [888, 525], level2Tile: [410, 215], stay: [604, 410],
};

export const wait = (page, seconds) => page.waitForTimeout(seconds * 1000);

// A full-screen advert covers the page in its backdrop colour; it is closed as
// a child closes it, by its close control in the page's top right corner once
// that has come. Then the scene it covered goes on.
async function closeAnyAdvert(page) {
  const frame = readPng(await page.screenshot());
  const backdrop = [[0.02, 0.5], [0.5, 0.97], [0.98, 0.5]].every(([x, y]) => {
    const i = (Math.round(y * frame.height) * frame.width + Math.round(x * frame.width)) * 3;
    return Math.abs(frame.pixels[i] - 31) <= 3 && Math.abs(frame.pixels[i + 1] - 31) <= 3 && Math.abs(frame.pixels[i + 2] - 41) <= 3;
  });
  if (!backdrop) return false;
  await wait(page, 3.5);
  const corner = frame.height * 0.09375;
  await page.touchscreen.tap(frame.width - corner, corner);
  await wait(page, 1.5);
  return true;
}

// A scene change through the loading screen, and the advert it may bring.
export async function nextScene(page) {
  await wait(page, 5);
  if (await closeAnyAdvert(page)) await wait(page, 2.5);
  await wait(page, 1.5);
}


// From the menu to BreakFast's level selection.
export async function throughTheMenusToLevel1(page) {
  await tap(page, at.play);
  await nextScene(page);
  await tap(page, at.breakFast);
  await nextScene(page);
}

// Level 1 from its kitchen to the win: two customers, each served toast (the
// bread to the toaster, the toast to the plate), the first taught by the hand;
// `whenTheHandFirstPoints` runs as it first points at the bread.
export async function playFirstLevel(page, whenTheHandFirstPoints) {
  for (const [round, firstWait] of [[1, 1.5], [2, 6.5]]) {
    await wait(page, firstWait);
    if (round === 1) await whenTheHandFirstPoints();
    await tap(page, at.bread);
    await wait(page, 5);
    await tap(page, at.toaster);
    await wait(page, 1);
    await tap(page, at.plate);
  }
  await wait(page, 4);
}
