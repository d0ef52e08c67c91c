// SPDX-License-Identifier: Zlib
// The page around the program: the pixel ratio, two views on one page, the
// WebGL context made while the program loads, a lost WebGL context, a browser without WebGL, a program that cannot load,
// a window sized to nothing, and the cube example built on the installed
// view.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { canvases, pagesDir, settled, shot, sourceDir, started, wheel, withSession } from './lib/session.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { compareOnEdges } from './lib/compare.mjs';
import { decodePng, readPng } from './lib/png.mjs';

const reference = (name) => readPng(join(sourceDir, 'tests/gl/reference', `${name}.png`));
const resting = { page: 'sferon-resting-demo.html' };

// Every second pixel of every second row: a picture drawn at twice the
// pixels, brought to the size of one drawn at one.
function halved(image) {
  const width = image.width >> 1, height = image.height >> 1;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) image.rgba.copy(rgba, (y * width + x) * 4, ((2 * y) * image.width + 2 * x) * 4, ((2 * y) * image.width + 2 * x) * 4 + 4);
  return { width, height, rgba };
}

test('at devicePixelRatio 2 the view draws with all the canvas pixels', async () => {
  await withSession({ ...resting, deviceScaleFactor: 2 }, async ({ page }) => {
    await started(page);
    const [box] = await canvases(page);
    assert.deepEqual([box.width, box.height, box.pixelsWide, box.pixelsHigh], [435, 250, 870, 500]);
    const frame = await shot(page);
    assert.deepEqual([frame.width, frame.height], [870, 500]);
    const result = compareOnEdges(halved(frame), reference('start'), { radius: 2 });
    assert.ok(result.matches, result.message);
  });
});

test('a change of the pixel ratio (zoom) gives the canvas its new pixels and the view draws with them', async () => {
  await withSession(resting, async ({ page, context }) => {
    await started(page);
    const cdp = await context.newCDPSession(page);
    // As a zoom does it: twice the pixels, the viewport's size in CSS
    // pixels changed with them.
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1200, height: 700, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => document.querySelector('canvas.sferon-window').width === 870);
    await settled(page);
    // Playwright's screenshots keep the context's own ratio: the
    // browser's own, at the ratio emulated now.
    const [box] = await canvases(page);
    const { data } = await cdp.send('Page.captureScreenshot', { clip: { x: box.x, y: box.y, width: box.width, height: box.height, scale: 1 } });
    const frame = decodePng(Buffer.from(data, 'base64'));
    assert.deepEqual([frame.width, frame.height], [870, 500]);
    const result = compareOnEdges(halved(frame), reference('start'), { radius: 2 });
    assert.ok(result.matches, result.message);
  });
});

test('two views on one page each draw their own picture', async () => {
  await withSession({ page: 'sferon-two-views.html' }, async ({ page }) => {
    await started(page, 2);
    const [left, right] = (await canvases(page)).sort((a, b) => a.x - b.x);
    assert.deepEqual([left.x, right.x], [0, 445]);
    await wheel(page, right, -1);
    const byPlace = (await canvases(page)).map((c, index) => ({ ...c, index })).sort((a, b) => a.x - b.x);
    for (const [place, name] of [[0, 'start'], [1, 'wheel']]) {
      const index = byPlace[place].index;
      const result = compareOnEdges(await shot(page, index), reference(name));
      assert.ok(result.matches, `view ${index}, ${name}: ${result.message}`);
    }
  });
});

// The page makes a WebGL context, and the GL layer's shader program in it,
// while the program loads (its first frame waits less): the first view
// draws on them, the second on a context and program of its own, and
// neither canvas shows a menu on the right button.
test('the first view takes the context the page made while loading, a second makes its own', async () => {
  await withSession({ page: 'sferon-two-views.html' }, async ({ page }) => {
    await started(page, 2);
    const seen = await page.evaluate(() => ({
      spareLeft: Module.sferonSpareCanvas !== null,
      spareProgramLeft: Module.sferonSpareProgram !== null,
      menus: [...document.querySelectorAll('canvas.sferon-window')].map((c) => {
        const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
        c.dispatchEvent(e);
        return !e.defaultPrevented;
      }),
    }));
    assert.deepEqual(seen, { spareLeft: false, spareProgramLeft: false, menus: [false, false] });
  });
});

test('a lost WebGL context is said on the page, and the picture comes back with it', async () => {
  await withSession(resting, async ({ page }) => {
    await started(page);
    await page.evaluate(() => {
      window.sferonLoss = document.querySelector('canvas.sferon-window').getContext('webgl').getExtension('WEBGL_lose_context');
      window.sferonLoss.loseContext();
    });
    const status = page.locator('#sferon-status');
    await status.waitFor({ state: 'visible' });
    assert.match(await status.textContent(), /lost/);
    await page.evaluate(() => window.sferonLoss.restoreContext());
    await status.waitFor({ state: 'hidden' });
    await settled(page);
    const result = compareOnEdges(await shot(page), reference('start'));
    assert.ok(result.matches, result.message);
  });
});

// Each box of the view's set-up, in turn, as on the desktop when GL fails.
test('a browser without WebGL shows the set-up messages', async () => {
  await withSession({ page: 'sferon-demo.html', args: ['--disable-webgl', '--disable-3d-apis'] }, async ({ page, errors }) => {
    const texts = [];
    const box = page.locator('dialog.sferon-box[open]');
    for (let i = 0; i < 2; ++i) {
      await box.waitFor();
      const shown = await box.elementHandle();
      texts.push(await box.locator('p').textContent());
      await page.keyboard.press('Enter');
      await page.waitForFunction((dialog) => !dialog.isConnected, shown);
    }
    assert.deepEqual(texts, ['Nie udało się pobrać uchwytu kontekstu grafiki', 'Inicjacja grafiki OpenGL nie powiodła się']);
    assert.deepEqual(errors, []);
  });
});

test('a program whose WebAssembly does not load says so on the page', async () => {
  const beforeLoad = (page) => page.route('**/*.wasm', (route) => route.abort());
  await withSession({ page: 'sferon-demo.html', beforeLoad }, async ({ page }) => {
    await page.waitForFunction(() => document.body.dataset.failed === 'true');
    assert.match(await page.locator('#sferon-status').textContent(), /could not (run|be loaded)/);
  });
});

test('a window sized to nothing has an empty canvas and draws again when it has a size', async () => {
  await withSession(resting, async ({ page, errors }) => {
    await started(page);
    await page.evaluate(() => Module._sferon_test_resize(0, 0));
    await settled(page);
    const [empty] = await canvases(page);
    assert.deepEqual([empty.width, empty.height, empty.pixelsWide, empty.pixelsHigh], [0, 0, 0, 0]);
    await page.evaluate(() => Module._sferon_test_resize(435, 250));
    await settled(page);
    const result = compareOnEdges(await shot(page), reference('start'));
    assert.ok(result.matches, result.message);
    assert.deepEqual(errors, []);
  });
});

// The cube built on the installed view: with its CMake package, and with
// em++ and sferon.pc alone.
for (const [built, pageName] of [['with CMake', 'sferon-cube.html'], ['with pkg-config', 'sferon-cube-pkg-config.html']]) {
  test(`the cube, built on the installed view ${built}, draws and ends on Esc with exit code 0`, async () => {
    await withSession({ page: pageName }, async ({ page, errors }) => {
      await started(page);
      const frame = await shot(page);
      // Whatever is not the view's dark blue background (KolorTla 0x00302010)
      // is the cube: its faces' greens run from 200 down to 75, so a count of
      // only bright greens depended on which faces the spin had turned to us.
      let lit = 0;
      for (let i = 0; i < frame.rgba.length; i += 4) {
        const [r, g, b] = [frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]];
        if (Math.abs(r - 0x10) + Math.abs(g - 0x20) + Math.abs(b - 0x30) > 48) ++lit;
      }
      assert.ok(lit > frame.width * frame.height / 20, `${lit} pixels of the cube's faces`);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
      assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
      assert.deepEqual(errors, []);
    });
  });
}

// The overlay example: a legend in window coordinates (glOrtho, y down)
// over the scene, its bar as long as the camera's distance says.
test('the overlay example draws its legend in window coordinates, following the wheel', async () => {
  await withSession({ page: 'sferon-overlay.html' }, async ({ page, errors }) => {
    await started(page);
    const at = (frame, x, y) => [...frame.rgba.subarray((y * frame.width + x) * 4, (y * frame.width + x) * 4 + 3)];
    const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 16);
    const grey = [40, 40, 40], yellow = [255, 220, 0], red = [255, 0, 0];
    let frame = await shot(page);
    // At distance 10 the bar is 58 of its 116 pixels: from x = 12 to 70.
    assert.ok(near(at(frame, 40, 22), yellow), `bar: ${at(frame, 40, 22)}`);
    assert.ok(near(at(frame, 100, 22), grey), `box: ${at(frame, 100, 22)}`);
    assert.ok(near(at(frame, 73, 22), grey), `past the bar's end: ${at(frame, 73, 22)}`);
    assert.ok(near(at(frame, frame.width >> 1, (frame.height >> 1) + 60), red), 'the scene under it');
    const [box] = await canvases(page);
    await wheel(page, box, 1);
    frame = await shot(page);
    assert.ok(near(at(frame, 73, 22), yellow), `at distance 11 the bar reaches past 73: ${at(frame, 73, 22)}`);
    assert.deepEqual(errors, []);
  });
});

// What make run-web serves with: WebAssembly as application/wasm, which
// streaming compilation needs, and nothing outside the folder.
test('the pages are served with the types a browser needs, and nothing else', async () => {
  const { server, url } = await serve(pagesDir);
  try {
    const type = async (name) => (await fetch(url + name)).headers.get('content-type');
    assert.equal(await type('sferon-demo.html'), 'text/html; charset=utf-8');
    assert.equal(await type('sferon-demo.js'), 'text/javascript; charset=utf-8');
    assert.equal(await type('sferon-demo.wasm'), 'application/wasm');
    // The tests' own build folder holds the pages' folder, and this file.
    assert.equal((await fetch(url + '..%2fCTestTestfile.cmake')).status, 403);
    assert.equal((await fetch(url + 'no-such-page.html')).status, 404);
  } finally {
    await new Promise((done) => server.close(done));
  }
});
