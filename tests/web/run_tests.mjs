// The web build's browser tests: the built site in headless Chromium, played as a player would,
// at a phone's size with touch and at a desktop's with the keyboard. Screenshots of the menu, the
// run and the game-over panel are written to build-web/shots/ to be looked at.
//
//   node tests/web/run_tests.mjs [SITE]      (scripts/web.sh test runs this)
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { decodePng, colourCount, changedShare } from './png.mjs';
import { root, serve, launch, until, probe, sleep } from './browser.mjs';

const site = process.argv[2] || path.join(root, 'build-web/site');
const shots = process.env.LD_WEB_SHOTS || path.join(root, 'build-web/shots');
mkdirSync(shots, { recursive: true });

const kSaved = ['TotalCoins', 'TotalDiamonds', 'bool:Music', 'GP'];
const GameState = { Start: 1, Playing: 2, GameOver: 4 };

let failures = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failures;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(shots, name + '.png') });
  return decodePng(png);
}

// A finger's swipe on the canvas, through the browser's own touch events.
async function swipe(page, cdp, from, to) {
  const steps = 6;
  await cdp.send('Input.dispatchTouchEvent',
                 { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
  for (let i = 1; i <= steps; ++i) {
    const x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tap(cdp, at) {
  await cdp.send('Input.dispatchTouchEvent',
                 { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 2 }] });
  await sleep(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function playThrough(browser, url, size) {
  const { name, width, height, touch } = size;
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch,
                                             isMobile: touch, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  const cdp = await context.newCDPSession(page);
  const middle = { x: width / 2, y: height * 0.6 };

  await check(`${name}: the page loads and shows the menu`, async () => {
    await page.goto(url + '?no-offline');
    await until(page, 'a first frame on the screen', () => Module.ldFrames && Module.ldFrames.shown > 2,
                null, 60000);
    const state = await probe(page);
    expect(state.scene === 'Main Menu', `the scene is "${state.scene}"`);
    await sleep(500);
    const menu = await shot(page, `${name}-menu`);
    expect(colourCount(menu) > 60, `the canvas looks blank (${colourCount(menu)} colours)`);
  });

  await check(`${name}: Enter presses START, then an arrow key (or a tap) starts the run`, async () => {
    await page.keyboard.press('Enter');
    await until(page, 'the run scene', () => Module.ldProbe().scene === 'Game Play');
    await until(page, 'the start card', (s) => Module.ldProbe().state === s, GameState.Start);
    if (touch) await tap(cdp, middle);
    else await page.keyboard.press('ArrowLeft');
    await until(page, 'the run playing', (s) => Module.ldProbe().state === s, GameState.Playing);
    const a = await shot(page, `${name}-run`);
    await sleep(400);
    const b = decodePng(await page.screenshot());
    expect(changedShare(a, b) > 0.02, 'the picture does not move');
  });

  // From the start card or a finished run to a run under way, as a player would.
  const playOn = async () => {
    let state = (await probe(page)).state;
    if (state === GameState.GameOver) {
      await sleep(1500);  // the panel grows in
      await page.keyboard.press('Enter');  // RESTART is the panel's default button
      await until(page, 'the start card again', (s) => Module.ldProbe().state === s, GameState.Start,
                  10000);
      state = GameState.Start;
    }
    if (state === GameState.Start) {
      if (touch) await tap(cdp, middle);
      else await page.keyboard.press('ArrowUp');
      await until(page, 'the run playing', (s) => Module.ldProbe().state === s, GameState.Playing,
                  5000);
    }
  };

  await check(`${name}: lane changes, the jump and the roll are taken` +
              (touch ? ' from swipes' : ' from the arrow keys'), async () => {
    const move = async (dx, dy, key) => {
      if (touch) {
        await swipe(page, cdp, middle, { x: middle.x + dx * width * 0.3, y: middle.y - dy * height * 0.2 });
      } else {
        await page.keyboard.press(key);
      }
    };
    const actions = {
      async lane() {
        const before = (await probe(page)).runner.lane;
        const step = before > 0 ? -1 : 1;
        await move(step, 0, step < 0 ? 'ArrowLeft' : 'ArrowRight');
        await until(page, 'a lane change', (l) => Module.ldProbe().runner.lane === l, before + step,
                    1500);
      },
      async jump() {
        const ground = (await probe(page)).runner.height;
        await move(0, 1, 'ArrowUp');
        await until(page, 'a jump', (g) => Module.ldProbe().runner.height > g + 2, ground, 1500);
      },
      async roll() {
        await move(0, -1, 'ArrowDown');
        await until(page, 'a roll', () => Module.ldProbe().runner.rolling, null, 1500);
      },
    };
    // The track is random: a train may end a run before all three are seen, so a crashed run is
    // played again and the moves not yet seen are tried in it.
    const pending = Object.keys(actions);
    let lastProblem = '';
    for (let attempt = 0; attempt < 8 && pending.length; ++attempt) {
      await playOn();
      while (pending.length) {
        try {
          await actions[pending[0]]();
          pending.shift();
        } catch (e) {
          lastProblem = e.message;
          break;
        }
      }
      if (pending.length)
        await until(page, 'the crash', (s) => Module.ldProbe().state === s, GameState.GameOver, 90000);
    }
    expect(pending.length === 0, `not taken: ${pending.join(', ')} (${lastProblem})`);
  });

  await check(`${name}: a hidden tab pauses the run; back in front it waits on the pause panel until resumed`,
              async () => {
    await playOn();
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                           get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await until(page, 'the run paused', () => Module.ldProbe().timeScale === 0, null, 5000);
    await setHidden(false);
    await sleep(500);
    // Back in front the run waits on the pause panel, as a phone's does; resuming counts down
    // 3-2-1 and the run goes on.
    const stillPaused = (await probe(page)).timeScale === 0;
    expect(stillPaused, 'the run went on by itself behind a tab that came back');
    await page.keyboard.press('Escape');
    await until(page, 'the run going on', () => Module.ldProbe().timeScale > 0, null, 10000);
  });

  await check(`${name}: a crash ends the run and the game-over panel shows`, async () => {
    // Running on in one lane meets a train or a barricade soon enough.
    await until(page, 'the crash', (s) => Module.ldProbe().state === s, GameState.GameOver, 90000);
    await sleep(2500);  // the panel grows in a second after the crash
    const over = await shot(page, `${name}-game-over`);
    expect(colourCount(over) > 60, 'the game-over picture looks blank');
  });

  await check(`${name}: a reload keeps the saved totals and settings`, async () => {
    // The music switched off on the menu is a setting; the run's coins and games played are totals.
    await page.keyboard.press('Escape');  // leaves the finished run for the menu
    await until(page, 'the menu', () => Module.ldProbe().scene === 'Main Menu', null, 10000);
    await sleep(500);
    // The music switch, by keys: the focus shows on START, the one before it is the switch.
    const music = (await probe(page, ['bool:Music'])).saved['bool:Music'];
    for (const key of ['Tab', 'Shift+Tab', 'Enter']) {
      await page.keyboard.press(key);
      await sleep(150);  // a key a frame or more, as fingers press them
    }
    await until(page, 'the music switched', (m) => Module.ldProbe(['bool:Music']).saved['bool:Music'] !== m,
                music, 5000);
    const before = await probe(page, kSaved);
    expect(before.saved.GP >= 1, `no game counted as played (${JSON.stringify(before.saved)})`);
    await page.evaluate(() => Module.ldSaveNow());
    await sleep(1500);  // the copy to IndexedDB
    await page.reload();
    await until(page, 'a first frame after the reload', () => Module.ldFrames && Module.ldFrames.shown > 2,
                null, 60000);
    const after = await probe(page, kSaved);
    for (const key of kSaved)
      expect(after.saved[key] === before.saved[key],
             `${key} was ${before.saved[key]} before the reload and is ${after.saved[key]} after`);
  });

  if (!touch) {
    await check(`${name}: QUIT on the exit panel ends the game with the page's own message`,
                async () => {
      await sleep(1500);
      await page.keyboard.press('Escape');  // the exit question
      await sleep(1500);
      for (const key of ['ArrowRight', 'ArrowRight', 'Enter']) {
        await page.keyboard.press(key);
        await sleep(200);
      }
      await until(page, 'the closing message',
                  () => /close this tab/.test(document.getElementById('status').textContent) &&
                        !document.getElementById('cover').classList.contains('hidden'), null, 10000);
    });
  }

  await check(`${name}: no page error and no console error`, async () => {
    expect(problems.length === 0, problems.slice(0, 5).join('; '));
  });
  await context.close();
}

// Once loaded, the page plays without a connection: its service worker keeps the build's files.
async function offline(browser, url) {
  await check('offline: once loaded, the page starts without a connection', async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    await page.goto(url);
    await until(page, 'a first frame', () => Module.ldFrames && Module.ldFrames.shown > 2, null,
                60000);
    await until(page, 'the offline copy', async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active) return false;
      for (const name of await caches.keys())
        if ((await (await caches.open(name)).keys()).length >= 10) return true;
      return false;
    }, null, 30000);
    await context.setOffline(true);
    await page.reload();
    await until(page, 'a first frame offline', () => Module.ldFrames && Module.ldFrames.shown > 2,
                null, 60000);
    const state = await probe(page);
    expect(state.scene === 'Main Menu', `offline the scene is "${state.scene}"`);
    expect(problems.length === 0, problems.join('; '));
    await context.close();
  });
}

const server = await serve(site);
const browser = await launch();
try {
  await playThrough(browser, server.url, { name: 'phone', width: 390, height: 844, touch: true });
  await playThrough(browser, server.url, { name: 'desktop', width: 1280, height: 800, touch: false });
  await offline(browser, server.url);
} finally {
  await browser.close();
  server.stop();
}
console.log(failures ? `${failures} browser test(s) failed` : 'all browser tests passed');
console.log(`screenshots in ${shots}`);
process.exit(failures ? 1 : 0);
