// The web build's figures, in headless Chromium on SwiftShader (scripts/web.sh bench):
//   - what a first visit downloads (bytes over the wire, the offline copy's own requests included)
//   - the time from navigation to the first menu frame on the screen
//   - frames a second that reach the screen in a run at 540x960 (animation frames in which the game
//     drew), beside the page's animation frames in the same time
//   - the game's own work per frame on the page's thread, and the whole frame time with the
//     browser's frame limit off (its GPU process drawing included), beside the native build's
//     uncapped frame time on this machine (NATIVE: a lanedash program, build-release/lanedash by
//     default; run with --fps 0 under xvfb-run when there is no display)
//
//   node tests/web/web_bench.mjs [SITE] [SECONDS]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { root, serve, launch, until, sleep } from './browser.mjs';

const site = process.argv[2] || path.join(root, 'build-web/site');
const seconds = Number(process.argv[3] || 10);
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : 0;
};

// Frames a second reaching the screen in a run at 540x960 with the autopilot playing, with the
// page's animation frames in the same time and the game's own work between them.
async function measureRun(browser) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 },
                                             deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(server.url + '?no-offline&bot');
  await until(page, 'the run', () => Module.ldFrames && Module.ldFrames.shown > 0 &&
              Module.ldProbe().state === 2, null, 60000);
  await sleep(2000);  // past the start's first compiles
  const result = await page.evaluate(async (ms) => {
    let pageFrames = 0;
    let counting = true;
    const count = () => { if (counting) { ++pageFrames; requestAnimationFrame(count); } };
    requestAnimationFrame(count);
    const shown0 = Module.ldFrames.shown, work0 = Module.ldFrames.work.length;
    const t0 = performance.now();
    await new Promise((r) => setTimeout(r, ms));
    counting = false;
    const elapsed = (performance.now() - t0) / 1000;
    return { shown: (Module.ldFrames.shown - shown0) / elapsed, page: pageFrames / elapsed,
             work: Module.ldFrames.work.slice(work0) };
  }, seconds * 1000);
  await context.close();
  const sorted = [...result.work].sort((a, b) => a - b);
  return { fps: result.shown, pageFps: result.page, workMs: median(result.work),
           workP99Ms: sorted[Math.floor(sorted.length * 0.99)] || 0 };
}

const server = await serve(site);
const browser = await launch();
const figures = {};
try {
  // First visit: a fresh profile, everything counted until the offline copy is made.
  {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const started = Date.now();
    await page.goto(server.url);
    await until(page, 'the first frame', () => Module.ldFrames && Module.ldFrames.shown > 0, null,
                60000);
    figures.firstFrameMs = await page.evaluate(() => Module.ldFrames.firstAt);
    figures.firstFrameWallMs = Date.now() - started;
    // The service worker's copy for offline play.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      for (const name of names) {
        const cache = await caches.open(name);
        if ((await cache.keys()).length >= 10) return true;
      }
      return false;
    }, null, { timeout: 30000, polling: 250 }).catch(() => { figures.offlineCopy = 'not made'; });
    const sw = context.serviceWorkers();
    await sleep(1000);
    figures.firstVisitBytes = bytes;
    figures.offlineCopy = figures.offlineCopy || (sw.length ? 'made' : 'made (worker not seen)');
    await context.close();
  }

  // A run at 540x960, the autopilot playing: as a player's browser shows it (vsync), and with the
  // browser's frame limit off, so that the frame time is the page's own (GPU process included).
  const run = await measureRun(browser);
  figures.runFps = run.fps;
  figures.pageFps = run.pageFps;
  figures.webWorkMs = run.workMs;
  figures.webWorkP99Ms = run.workP99Ms;
  const unlimited = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    figures.uncappedFps = (await measureRun(unlimited)).fps;
  } finally {
    await unlimited.close();
  }
} finally {
  await browser.close();
  server.stop();
}

// The native build's frame time, the same scene and size, uncapped.
const native = process.env.NATIVE || path.join(root, 'build-release/lanedash');
if (existsSync(native)) {
  const args = ['--scene', 'Game Play', '--bot', '--stats', '--frames', '900', '--size', '540x960',
                '--fps', '0',
                '--prefs', path.join(root, 'build-web/bench-prefs/prefs.db')];
  const run = process.env.DISPLAY ? [native, ...args] : ['xvfb-run', '-a', native, ...args];
  try {
    const out = execFileSync(run[0], run.slice(1), { encoding: 'utf8', env: { ...process.env, LP_NUM_THREADS: process.env.LP_NUM_THREADS || '2' } });
    const m = /frame ms median ([\d.]+)/.exec(out);
    if (m) figures.nativeFrameMs = Number(m[1]);
  } catch (e) {
    figures.nativeFrameMs = 'failed: ' + e.message.split('\n')[0];
  }
}

const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
console.log(`web: first visit downloads ${mb(figures.firstVisitBytes)} (offline copy ${figures.offlineCopy})`);
console.log(`web: first menu frame on screen ${figures.firstFrameMs.toFixed(0)} ms after navigation`);
console.log(`web: run at 540x960: ${figures.runFps.toFixed(1)} frames a second reach the screen ` +
            `(the page's animation frames: ${figures.pageFps.toFixed(1)} a second)`);
console.log(`web: the game's work per frame median ${figures.webWorkMs.toFixed(2)} ms, p99 ` +
            `${(figures.webWorkP99Ms || 0).toFixed(2)} ms`);
const webFrameMs = 1000 / figures.uncappedFps;
console.log(`web: uncapped (the browser's frame limit off): ${figures.uncappedFps.toFixed(1)} frames a ` +
            `second, ${webFrameMs.toFixed(2)} ms a frame`);
if (typeof figures.nativeFrameMs === 'number')
  console.log(`web: native frame median ${figures.nativeFrameMs.toFixed(2)} ms (uncapped, llvmpipe on ` +
              `${process.env.LP_NUM_THREADS || 2} threads); web ÷ native frame time ` +
              `${(webFrameMs / figures.nativeFrameMs).toFixed(2)}`);
else if (figures.nativeFrameMs)
  console.log(`web: native frame time not measured (${figures.nativeFrameMs})`);
