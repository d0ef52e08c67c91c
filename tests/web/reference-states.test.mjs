// SPDX-License-Identifier: Zlib
// The demo's reference states in the browser, reached with real input
// through the DevTools protocol and time moved on by whole timer events (the
// resting demo page: the demo at 435 x 250 with its clock stopped), each
// compared with the reference frame the Linux build's tests draw with Mesa
// (tests/gl/reference), allowing differences on edges only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { advanceTimers, canvases, drag, key, shot, sourceDir, started, wheel, withSession } from './lib/session.mjs';
import { compareOnEdges } from './lib/compare.mjs';
import { readPng } from './lib/png.mjs';

const reference = (name) => readPng(join(sourceDir, 'tests/gl/reference', `${name}.png`));

const states = {
  start: async () => {},
  spin: async (page) => advanceTimers(page, 40),
  turned: async (page, box) => {
    await drag(page, box, 'left', [200, 125], [250, 125]);
    await drag(page, box, 'left', [200, 125], [225, 165], { release: false });
  },
  pan: async (page, box) => {
    await drag(page, box, 'left', [100, 160], [250, 60]);
    await drag(page, box, 'right', [300, 125], [180, 125]);
    await drag(page, box, 'right', [200, 80], [200, 125], { release: false });
  },
  wheel: async (page, box) => wheel(page, box, -1),
  keys: async (page) => {
    await key(page, 'ArrowRight', { times: 5 });
    await key(page, 'ArrowUp', { times: 4 });
    await key(page, 'ArrowRight', { times: 4, modifier: 'Control' });
    await key(page, 'ArrowUp', { times: 2, modifier: 'Control' });
    await key(page, 'ArrowDown', { times: 5, modifier: 'Shift' });
  },
  timer1: async (page, box) => {
    await page.mouse.click(box.x + 10, box.y + 10);
    await key(page, 'q');
    await advanceTimers(page, 30);
  },
  'far-plane': async (page, box) => wheel(page, box, 10),
  tall: async (page) => page.evaluate(() => Module._sferon_test_resize(180, 300)),
  wide: async (page) => page.evaluate(() => Module._sferon_test_resize(435, 120)),
};

// Each state in a page of its own, as each starts from the demo's start.
async function frameOf(name, extra) {
  return withSession({ page: 'sferon-resting-demo.html' }, async ({ page, errors }) => {
    await started(page);
    const [box] = await canvases(page);
    await states[name](page, box);
    if (extra) await extra(page, box);
    await started(page);
    const frame = await shot(page);
    assert.deepEqual(errors, []);
    return frame;
  });
}

for (const name of Object.keys(states)) {
  test(`the ${name} state is drawn as its reference`, async () => {
    const result = compareOnEdges(await frameOf(name), reference(name));
    assert.ok(result.matches, result.message);
  });
}

// The comparison is not blind: frames of other states, a degree or a step
// apart, fail against a reference.
const wrong = [
  ['spin', 'start'],
  ['wheel', 'start'],
  ['keys', 'start'],
  ['turned', 'pan'],
];
for (const [drawn, against] of wrong) {
  test(`the ${drawn} state does not pass for ${against}`, async () => {
    const result = compareOnEdges(await frameOf(drawn), reference(against));
    assert.ok(!result.matches, `${drawn} passed for ${against}: ${result.message}`);
  });
}

test('one spin event is seen: 41 events are not the 40 of the spin reference', async () => {
  const result = compareOnEdges(await frameOf('spin', (page) => advanceTimers(page, 1)), reference('spin'));
  assert.ok(!result.matches, result.message);
});

test('F2 stops the animation Q started', async () => {
  const frame = await frameOf('timer1', async (page) => {
    await key(page, 'F2');
    await advanceTimers(page, 20);
  });
  const result = compareOnEdges(frame, reference('timer1'));
  assert.ok(result.matches, result.message);
});
