// What the web version costs a tablet, measured in Debian's Chromium headless
// over five first visits, each with fresh storage: the bytes a first visit
// fetches (gzipped, as served; the service worker's copies included), the time
// to the first frame on this machine, and the frames a second in level 1's
// kitchen while a child serves its customers. Run after the web build:
//   node bench/web.mjs
import { createServer, request } from 'node:http';

import { firstFrame, at, nextScene, openBrowser, playFirstLevel, serve, tap, throughTheMenusToLevel1, wait }
  from '../tests/web/browser.mjs';

const loads = 5;

// In front of the game's server: counts the bytes of every answer it passes on.
function countingProxy(target) {
  let bytes = 0;
  const proxy = createServer((asked, answer) => {
    const onward = request(new URL(asked.url, target), { method: asked.method, headers: asked.headers }, (got) => {
      answer.writeHead(got.statusCode, got.headers);
      got.on('data', (chunk) => { bytes += chunk.length; });
      got.pipe(answer);
    });
    asked.pipe(onward);
  });
  return new Promise((resolve) => proxy.listen(0, '127.0.0.1', () => resolve({
    address: `http://127.0.0.1:${proxy.address().port}/`,
    take: () => { const b = bytes; bytes = 0; return b; },
    stop: () => proxy.close(),
  })));
}

// Frames the page paints a second, over `seconds`.
function framesPerSecond(page, seconds) {
  return page.evaluate((span) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      if (now - start < span * 1000) { ++frames; requestAnimationFrame(count); } else done(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds);
}

const server = await serve();
const proxy = await countingProxy(server.address);
const rows = [];
for (let load = 1; load <= loads; ++load) {
  const browser = await openBrowser({ width: 1280, height: 800 });
  const { page } = browser;
  await page.goto(proxy.address);
  await firstFrame(page);
  const first = await page.evaluate(() => performance.getEntriesByName('tapkitchen-first-frame')[0].startTime);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await wait(page, 1);
  const bytes = proxy.take();
  await wait(page, 1);
  await tap(page, at.noticeOk);
  await wait(page, 0.5);
  await throughTheMenusToLevel1(page);
  await tap(page, at.level1);
  await wait(page, 1);
  await tap(page, at.start);
  await nextScene(page);
  let fps = 0;
  const counting = playFirstLevel(page, async () => { fps = framesPerSecond(page, 10); });
  await counting;
  fps = await fps;
  rows.push({ bytes, first, fps });
  console.log(`load ${load}: ${(bytes / 1e6).toFixed(2)} MB fetched gzipped, first frame ${(first / 1000).toFixed(2)} s, ` +
              `${fps.toFixed(1)} frames a second in the kitchen`);
  await browser.close();
}
const median = (key) => rows.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(rows.length / 2)];
const range = (key, f) => `${f(Math.min(...rows.map((r) => r[key])))} to ${f(Math.max(...rows.map((r) => r[key])))}`;
console.log(`median of ${loads}: ${(median('bytes') / 1e6).toFixed(2)} MB gzipped (${range('bytes', (b) => (b / 1e6).toFixed(2))}), ` +
            `first frame ${(median('first') / 1000).toFixed(2)} s (${range('first', (t) => (t / 1000).toFixed(2))}), ` +
            `${median('fps').toFixed(1)} frames a second (${range('fps', (f) => f.toFixed(1))})`);
proxy.stop();
server.stop();
