// SPDX-License-Identifier: Zlib
// A picture against the one it should be, allowing for edges: another
// rasterizer (SwiftShader here, Mesa's llvmpipe for the references) may put
// the pixels along an edge on its other side, so a pixel may differ where
// the reference changes colour within `radius` pixels of it, and nowhere
// else. A wrong picture (another turn, another distance) differs inside
// its faces, and fails.
const far = (a, i, b, j, channel) =>
  Math.abs(a[i] - b[j]) > channel || Math.abs(a[i + 1] - b[j + 1]) > channel || Math.abs(a[i + 2] - b[j + 2]) > channel;

// Whether the reference changes colour near (x, y).
function onEdge(expected, x, y, radius, channel) {
  const { width, height, rgba } = expected;
  const at = (y * width + x) * 4;
  for (let dy = -radius; dy <= radius; ++dy)
    for (let dx = -radius; dx <= radius; ++dx) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      if (far(rgba, at, rgba, (ny * width + nx) * 4, channel)) return true;
    }
  return false;
}

// { matches, differing, offEdge, message }
export function compareOnEdges(actual, expected, { channel = 16, radius = 1 } = {}) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return { matches: false, message: `${actual.width}x${actual.height} against ${expected.width}x${expected.height}` };
  let differing = 0, offEdge = 0, first = null;
  for (let y = 0; y < actual.height; ++y)
    for (let x = 0; x < actual.width; ++x) {
      const i = (y * actual.width + x) * 4;
      if (!far(actual.rgba, i, expected.rgba, i, channel)) continue;
      ++differing;
      if (onEdge(expected, x, y, radius, channel)) continue;
      ++offEdge;
      if (!first) first = { x, y, actual: [...actual.rgba.subarray(i, i + 3)], expected: [...expected.rgba.subarray(i, i + 3)] };
    }
  const matches = offEdge === 0;
  const message = matches ? `${differing} pixels differ, all on edges`
    : `${offEdge} of ${differing} differing pixels lie off the edges; the first at ${first.x},${first.y}: ` +
      `${first.actual} where ${first.expected} was expected`;
  return { matches, differing, offEdge, message };
}
