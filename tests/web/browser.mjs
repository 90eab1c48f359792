// Debian's Chromium, headless, driven by playwright-core, on the web build
// served by web/serve.mjs; and taps placed as the game's window places its
// 1280x720 frame (letterboxed above the banner's strip).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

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
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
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
