// SPDX-License-Identifier: Zlib
// One browser test's own world: the pages served on a port of its own, a
// headless Chromium (Debian's, or SFERON_CHROMIUM) with a fresh profile,
// driven through the DevTools protocol by Playwright; and close() leaves
// nothing running or behind, however the test went.
import { chromium } from 'playwright-core';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { serve } from '../../../scripts/serve-web.mjs';
import { decodePng } from './png.mjs';

export const pagesDir = process.env.SFERON_WEB_PAGES;
export const sourceDir = process.env.SFERON_SOURCE_DIR;
if (!pagesDir || !sourceDir) throw new Error('SFERON_WEB_PAGES and SFERON_SOURCE_DIR must name the pages and the sources');

// The browser on PATH, unless a setting names one.
export function chromiumPath() {
  if (process.env.SFERON_CHROMIUM) return process.env.SFERON_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  throw new Error('no chromium on PATH (sh scripts/install-deps.sh test), nor SFERON_CHROMIUM');
}

// Without the network flags Chromium keeps trying hosts that this kind of
// machine does not reach. WebGL comes from SwiftShader, on the CPU. Root
// cannot start Chromium sandboxed; every other user keeps the sandbox.
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

export async function openSession({ page: pageName, deviceScaleFactor = 1, args = [], viewport, beforeLoad } = {}) {
  const { server, url } = await serve(pagesDir);
  const profile = mkdtempSync(join(tmpdir(), 'sferon-chromium-'));
  let context;
  const close = async () => {
    if (context) await context.close().catch(() => {});
    await new Promise((done) => server.close(done));
    rmSync(profile, { recursive: true, force: true });
  };
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath(),
      headless: true,
      chromiumSandbox: process.getuid?.() !== 0,
      args: [...flags, ...args],
      viewport: viewport || { width: 1280, height: 720 },
      deviceScaleFactor,
    });
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    if (beforeLoad) await beforeLoad(page);
    if (pageName) await page.goto(url + pageName);
    return { page, context, url, errors, close };
  } catch (e) {
    await close();
    throw e;
  }
}

// Runs `body` with a session, closing it whatever happens.
export async function withSession(options, body) {
  const session = await openSession(options);
  try {
    return await body(session);
  } finally {
    await session.close();
  }
}

// The program's first window is on the page and drawn.
export async function started(page, count = 1) {
  await page.waitForFunction((n) => {
    const shown = [...document.querySelectorAll('canvas.sferon-window')].filter((c) => c.style.display === 'block');
    return shown.length >= n && document.title.length > 0;
  }, count);
  await settled(page);
}

// The program has handled every input that came and every message it made,
// and the browser has shown the frame drawn.
export async function settled(page) {
  await page.waitForFunction(() => !Module._sferon_test_idle || Module._sferon_test_idle() === 1);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

export async function canvases(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('canvas.sferon-window')].map((c) => {
      const r = c.getBoundingClientRect();
      return { id: c.id, x: r.left, y: r.top, width: r.width, height: r.height, pixelsWide: c.width, pixelsHigh: c.height };
    }));
}

// What a window's canvas shows, in device pixels, as the page is composited.
export async function shot(page, index = 0) {
  const c = (await canvases(page))[index];
  const png = await page.screenshot({ clip: { x: c.x, y: c.y, width: c.width, height: c.height }, scale: 'device' });
  return decodePng(png);
}

export async function title(page, predicateSource) {
  const handle = await page.waitForFunction(predicateSource);
  await handle.dispose();
  return page.title();
}

// Moves time on by whole timer events, with the program's clock stopped
// (the test pages), and lets the program handle what they made.
export async function advanceTimers(page, events) {
  await page.evaluate((n) => Module._sferon_test_advance_timers(n), events);
  await settled(page);
}

// A drag with a real mouse from a to b (client positions of a window).
export async function drag(page, box, button, a, b, { release = true } = {}) {
  await page.mouse.move(box.x + a[0], box.y + a[1]);
  await page.mouse.down({ button });
  await page.mouse.move(box.x + b[0], box.y + b[1]);
  if (release) await page.mouse.up({ button });
  await settled(page);
}

// Wheel notches over a window: positive away from the user, as the
// program counts them (the page's wheel has 100 pixels a notch, down
// positive).
export async function wheel(page, box, notches) {
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  for (let i = 0; i < Math.abs(notches); ++i) await page.mouse.wheel(0, notches > 0 ? -100 : 100);
  await settled(page);
}

export async function key(page, name, { times = 1, modifier } = {}) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(modifier ? `${modifier}+${name}` : name);
  await settled(page);
}
