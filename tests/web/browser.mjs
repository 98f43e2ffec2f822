// What the browser tests and the web benchmark share: the site served on a loopback port by
// scripts/web/serve.py, and Debian's chromium (or the one CHROMIUM names) driven by playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');

export function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found && existsSync(found)) return found;
    } catch { /* not this one */ }
  }
  throw new Error('no chromium found on PATH (install the package chromium, or set CHROMIUM)');
}

// Serves `site` on a free port; resolves to { url, stop }.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), site, '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the site server did not start')), 15000);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[1], stop: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error(`the site server stopped (${code})`)));
  });
}

// SwiftShader gives WebGL 2 without a GPU; the rest keeps a headless browser off the network.
export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--disable-renderer-backgrounding',
           '--disable-background-timer-throttling', '--autoplay-policy=no-user-gesture-required',
           ...extraArgs],
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `test` (run in the page) until it gives a true value; throws with `what` on timeout.
export async function until(page, what, test, arg = null, timeout = 30000) {
  try {
    const handle = await page.waitForFunction(test, arg, { timeout, polling: 100 });
    return await handle.jsonValue();
  } catch (e) {
    throw new Error(`${what}: not within ${timeout / 1000} s`);
  }
}

export const probe = (page, keys = []) => page.evaluate((k) => Module.ldProbe(k), keys);
