// What the web version costs at rest, in Debian's Chromium headless: frames shown
// a second and the page's main-thread time (cores, from the DevTools protocol's
// TaskDuration) on the main menu (its title breathing), on BreakFast's level
// selection, and with the page in the background (as the browser says a tab went
// there; Chromium also stops its animation frames then). Ten spans of 1 s each,
// min / median / max. Run after the web build:
//   node bench/web-rest.mjs
import { firstFrame, at, openBrowser, serve, tap, throughTheMenusToLevel1, wait } from '../tests/web/browser.mjs';

const spans = 10;

const server = await serve();
const browser = await openBrowser({ width: 1280, height: 800 });
const { page } = browser;
await page.addInitScript(() => {
  window.tkFramesShown = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++window.tkFramesShown;
    return put.apply(this, args);
  };
});
const devtools = await page.context().newCDPSession(page);
await devtools.send('Performance.enable');
const busy = async () => (await devtools.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
const range = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = (sorted[spans / 2 - 1] + sorted[spans / 2]) / 2;
  return `${sorted[0].toFixed(digits)} / ${median.toFixed(digits)} / ${sorted[spans - 1].toFixed(digits)}`;
};
async function measure(what) {
  const frames = [], cores = [];
  for (let i = 0; i < spans; ++i) {
    const f0 = await page.evaluate(() => window.tkFramesShown), b0 = await busy(), t0 = performance.now();
    await wait(page, 1);
    const f1 = await page.evaluate(() => window.tkFramesShown), b1 = await busy(), seconds = (performance.now() - t0) / 1000;
    frames.push((f1 - f0) / seconds);
    cores.push((b1 - b0) / seconds);
  }
  console.log(`${what.padEnd(16)} frames shown a second ${range(frames, 1)}, main-thread cores ${range(cores, 3)}`);
}

await page.goto(server.address);
await firstFrame(page);
await wait(page, 2);
await measure('main menu');
await tap(page, at.noticeOk);
await wait(page, 0.5);
await throughTheMenusToLevel1(page);
await wait(page, 2);
await measure('level selection');
await page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});
await wait(page, 0.5);
await measure('in background');
await browser.close();
server.stop();
