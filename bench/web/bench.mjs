// SPDX-License-Identifier: Zlib
// The browser benchmarks, in headless Chromium (as the browser tests run
// it), each a ratio against a baseline measured in the same run:
//   the view's frame against the same frame drawn by hand on WebGL in the
//   same page and context (sferon-bench-frame-page.html);
//   the first frame of the demo's page (sferon-demo.html, as make web
//   builds it) in a fresh browser against that of a minimal hand-written
//   WebGL page drawing the same first frame (first-frame.html), from the
//   navigation's start to the frame's mark; and, as the floor under that
//   row, the same frame drawn by the smallest compiled C program on the same
//   WebGL calls (sferon-bench-first-frame-floor.html, FloorPage.c) against
//   the minimal page, and the demo page against it.
//   node bench/web/bench.mjs [--first-frame] <pages folder> [table file]
// Prints the rows, and appends them to the table file when one is given;
// --first-frame measures the first frame only.
import { appendFileSync, copyFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const firstFrameOnly = args[0] === '--first-frame';
const [pages, table] = firstFrameOnly ? args.slice(1) : args;
if (!pages) {
  console.error('usage: node bench/web/bench.mjs [--first-frame] <pages folder> [table file]');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
process.env.SFERON_WEB_PAGES = pages;
process.env.SFERON_SOURCE_DIR = join(here, '../..');
copyFileSync(join(here, 'first-frame.html'), join(pages, 'first-frame.html'));
const { started, withSession } = await import('../../tests/web/lib/session.mjs');
const { decodePng } = await import('../../tests/web/lib/png.mjs');

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const rows = [];
const row = (figure, measured, target, met) => rows.push(`| ${figure} | ${measured} | ${target} | ${met} |`);

// Frames in batches, the two kinds in turn, the order swapped every round.
if (!firstFrameOnly) await withSession({ page: 'sferon-bench-frame-page.html' }, async ({ page }) => {
  await started(page);
  const differing = await page.evaluate(() => Module._sferon_bench_differing());
  const pixels = 870 * 500;
  if (differing > pixels / 100) throw new Error(`the frame drawn by hand is not the view's: ${differing} pixels differ`);
  const ratios = await page.evaluate(() => {
    const time = (f) => { const t0 = performance.now(); f(); return performance.now() - t0; };
    Module._sferon_bench_view(20);
    Module._sferon_bench_hand(20);
    const out = [];
    for (let round = 0; round < 21; ++round) {
      const view = () => Module._sferon_bench_view(60), hand = () => Module._sferon_bench_hand(60);
      let tv, th;
      if (round % 2) { th = time(hand); tv = time(view); } else { tv = time(view); th = time(hand); }
      out.push(tv / th);
    }
    return out;
  });
  const ratio = median(ratios);
  row('browser: view frame / hand-written WebGL frame (median of 21 rounds of 60)', ratio.toFixed(3), '≤ 1.05', ratio <= 1.05 ? 'yes' : '**no**');
});

// Each page in a fresh browser, the three in turn, the order turned every
// run. A frame is drawn when WebGL has done its work, not when the page
// has only asked for it: the pages mark their first frame right after asking, and here each mark
// waits for WebGL (finish() on every context the page made) before it is
// taken, the same way for all.
const drawnBeforeMark = (mark) => {
  const contexts = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && !contexts.includes(context)) contexts.push(context);
    return context;
  };
  const markNow = performance.mark.bind(performance);
  performance.mark = (name, options) => {
    if (name === mark) for (const context of contexts) context.finish();
    return markNow(name, options);
  };
};
const firstFrame = async (pageName, mark) =>
  withSession({ page: pageName, beforeLoad: (page) => page.addInitScript(drawnBeforeMark, mark) }, async ({ page }) => {
    await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark);
    return page.evaluate((m) => performance.getEntriesByName(m)[0].startTime, mark);
  });

// The floor is only a floor if it draws the minimal page's frame: each
// page's canvas as the browser shows it once marked, at most 1 % of the
// pixels differing, and the frame not the bare clear colour.
const floorPage = 'sferon-bench-first-frame-floor.html';
const shown = (pageName) => withSession({ page: pageName }, async ({ page, errors }) => {
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  if (errors.length) throw new Error(`${pageName}: ${errors.join('; ')}`);
  return decodePng(await page.screenshot({ clip: { x: 193, y: 169, width: 870, height: 500 } }));
});
{
  const expected = await shown('first-frame.html'), actual = await shown(floorPage);
  const pixels = expected.width * expected.height;
  let differing = 0, drawn = 0;
  for (let p = 0; p < pixels * 4; p += 4) {
    if (expected.rgba[p] || expected.rgba[p + 1] || expected.rgba[p + 2]) ++drawn;
    for (let c = 0; c < 3; ++c)
      if (Math.abs(expected.rgba[p + c] - actual.rgba[p + c]) > 16) { ++differing; break; }
  }
  if (drawn < pixels / 100) throw new Error(`the minimal page drew nothing: ${drawn} pixels not black`);
  console.error(`floor page: ${differing} of ${pixels} pixels differ from the minimal page's (${drawn} drawn)`);
  if (differing > pixels / 100) throw new Error(`the floor page's frame is not the minimal page's: ${differing} pixels differ`);
}

const demo = [], minimal = [], floor = [];
for (let run = 0; run < 7; ++run) {
  const order = [
    async () => demo.push(await firstFrame('sferon-demo.html', 'sferon-first-frame')),
    async () => minimal.push(await firstFrame('first-frame.html', 'first-frame')),
    async () => floor.push(await firstFrame(floorPage, 'first-frame')),
  ];
  for (let k = 0; k < 3; ++k) await order[(run + k) % 3]();
}
const ms = (xs) => `${median(xs).toFixed(0)} ms`;
const startUp = median(demo) / median(minimal);
row(`browser: first frame, demo page / minimal WebGL page (medians of 7, ${ms(demo)} / ${ms(minimal)})`,
  startUp.toFixed(3), '≤ 1.10', startUp <= 1.10 ? 'yes' : '**no**');
const floorRatio = median(floor) / median(minimal);
row(`browser: first frame, minimal wasm WebGL program / minimal WebGL page (medians of 7, ${ms(floor)} / ${ms(minimal)})`,
  floorRatio.toFixed(3), '(the floor of the row above: information)', '');
const overFloor = median(demo) / median(floor);
row(`browser: first frame, demo page / minimal wasm WebGL program (medians of 7, ${ms(demo)} / ${ms(floor)})`,
  overFloor.toFixed(3), '(information)', '');

for (const r of rows) console.log(r);
if (table) appendFileSync(table, rows.join('\n') + '\n');
