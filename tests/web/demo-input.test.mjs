// SPDX-License-Identifier: Zlib
// The demo's page as `make web` builds it, driven with real input through
// the DevTools protocol: the camera caption after a drag, a wheel notch and
// a pan, the about box, and Esc ending the program with exit code 0.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvases, settled, started, withSession } from './lib/session.mjs';

const demo = { page: 'sferon-demo.html' };

// Phi and Theta of a camera caption ("Kamera: R=10, Phi=12, Theta=1, ...").
const angles = (caption) => {
  const m = /Phi=(-?\d+), Theta=(-?\d+)/.exec(caption);
  return m ? [Number(m[1]), Number(m[2])] : null;
};
const cameraCaption = (page) => page.waitForFunction(() => document.title.startsWith('Kamera:')).then(() => page.title());

async function centre(page) {
  const [box] = await canvases(page);
  return [box.x + box.width / 2, box.y + box.height / 2, box];
}

test('the page shows the demo: its window where the form says, the scene drawn, the caption in the title', async () => {
  await withSession(demo, async ({ page, errors }) => {
    await started(page);
    const [box] = await canvases(page);
    assert.deepEqual([box.x, box.y, box.width, box.height], [193, 169, 870, 500]);
    assert.match(await page.title(), /^Szybkosc obrotow: Phi=10, Theta=1$|^Sferon, OpenGL /);
    assert.deepEqual(errors, []);
  });
});

// As on the desktop: the angles a few pixels into the drag, then 50 pixels
// on (10 degrees at 5 pixels a degree), also with the pointer outside the
// window while the button is held.
for (const [name, from, by] of [
  ['inside the window', [0, 0], [50, 25]],
  ['outside it, the button held', [-425, -240], [-50, -50]],
]) {
  test(`a left drag turns the camera by a degree every 5 pixels, ${name}`, async () => {
    await withSession(demo, async ({ page }) => {
      await started(page);
      const [cx, cy] = await centre(page);
      const x0 = cx + from[0], y0 = cy + from[1];
      await page.mouse.move(x0, y0);
      await page.mouse.down();
      await page.mouse.move(x0 + 5, y0);
      const first = angles(await cameraCaption(page));
      assert.ok(first, 'a camera caption');
      await page.mouse.move(x0 + 5 + by[0], y0 + by[1]);
      const expected = [(first[0] + by[0] / 5 + 360) % 360, (first[1] + by[1] / 5 + 360) % 360];
      await page.waitForFunction((e) => document.title.includes(`Phi=${e[0]}, Theta=${e[1]},`), expected);
      await page.mouse.up();
    });
  });
}

test('one wheel notch away gives R=11, and a 75 pixel right drag X=1', async () => {
  await withSession(demo, async ({ page }) => {
    await started(page);
    const [cx, cy] = await centre(page);
    await page.mouse.move(cx, cy);
    await page.mouse.wheel(0, -100);
    await page.waitForFunction(() => document.title.startsWith('Kamera: R=11, '));
    await page.mouse.down({ button: 'right' });
    await page.mouse.move(cx + 75, cy);
    await page.waitForFunction(() => document.title.includes(', X=1, Y=0'));
    await page.mouse.up({ button: 'right' });
  });
});

test('F1 shows the about box; Enter closes it and the program goes on; Esc ends it with exit code 0', async () => {
  await withSession(demo, async ({ page }) => {
    await started(page);
    await page.keyboard.press('F1');
    const box = page.locator('dialog.sferon-box[open]');
    await box.waitFor();
    assert.match(await box.textContent(), /Sferon 1\.1.*OpenGL, wersja .*GLU, wersja /s);
    assert.deepEqual(await box.locator('button').allTextContents(), ['OK']);
    await page.keyboard.press('Enter');
    await box.waitFor({ state: 'detached' });
    await settled(page);
    assert.equal(await page.evaluate(() => document.body.dataset.exitCode), undefined, 'Enter closed the box only');
    const [cx, cy] = await centre(page);
    await page.mouse.move(cx, cy);
    await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => document.title.startsWith('Kamera: R=9, '));
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
    assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
    assert.equal(await page.locator('canvas.sferon-window').count(), 0, 'the window is gone');
    assert.match(await page.locator('#sferon-status').textContent(), /exit code 0/);
  });
});

// The spin's timer is on the browser's clock: a degree an event, an event
// every 10 ms, never more events than the clock has time for. The page's
// two readings each take the clock and the angle a moment apart, and the
// clock is coarsened: one event more than the interval holds is that (seen:
// 102 degrees in 1005.7 ms); a timer that bursts to catch up, or fires
// twice a tick, gives far more.
test('the start-up spin turns by the clock', async () => {
  await withSession({ page: 'sferon-clocked-demo.html' }, async ({ page }) => {
    await started(page);
    const [t0, phi0] = await page.evaluate(() => [performance.now(), Module._sferon_test_phi()]);
    await page.waitForTimeout(1000);
    const [t1, phi1] = await page.evaluate(() => [performance.now(), Module._sferon_test_phi()]);
    const turned = (phi1 - phi0 + 360) % 360;
    const most = (t1 - t0) / 10 + 2;
    assert.ok(turned <= most, `${turned} degrees in ${t1 - t0} ms: faster than the clock`);
    assert.ok(turned >= most / 4, `${turned} degrees in ${t1 - t0} ms: the timer hardly ran`);
  });
});

// An exception out of a key handler (pages/throwing-form.cpp) reaches WinMain's catch, whose box the
// page shows with the exception's Polish text; after it the program ends
// with 0.
test('an exception from a key handler is shown in a box, and the program then ends with 0', async () => {
  await withSession({ page: 'sferon-throwing-form.html' }, async ({ page, errors }) => {
    await page.waitForFunction(() => document.title === 'Throwing form');
    await page.keyboard.press('KeyA');
    const box = page.locator('dialog.sferon-box[open]');
    await box.waitFor();
    assert.equal(await box.locator('p').textContent(), 'Błąd w obsłudze klawisza.');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
    assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
    assert.deepEqual(errors, []);
  });
});

// A resource the reader refuses (pages/broken-resource.cpp): its error goes
// from the form text's parser through the form's constructor to WinMain's
// box, with the line it was found on.
test('a form resource cut off inside a string is refused in a box, and the program then ends with 0', async () => {
  await withSession({ page: 'sferon-broken-resource.html' }, async ({ page, errors }) => {
    const box = page.locator('dialog.sferon-box[open]');
    await box.waitFor();
    assert.match(await box.locator('p').textContent(), /^Error reading the form resource of TBrokenForm: line 3: /);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
    assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
    assert.equal(await page.locator('canvas.sferon-window').count(), 0, 'no window of the form that failed');
    assert.deepEqual(errors, []);
  });
});
