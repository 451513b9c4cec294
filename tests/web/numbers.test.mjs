// The trace's numbers on the WebAssembly build: every double is written as
// the shortest text that reads back as it, fixed or with an exponent,
// whichever is shorter and fixed on a tie, a whole number with all its own
// digits; that is how the desktop's standard library writes them. Here the
// shortest digits come from JavaScript's own number formatting, over a table
// of awkward values and a sweep of random bit patterns.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const writer = join(
  process.env.ZANVIK_WEB_NODE_DIR ?? join(root, 'build-web-node'),
  'zanvik-json-numbers-node.js',
);

function bitsOf(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

function expected(value) {
  if (value === 0) return Object.is(value, -0) ? '-0' : '0';
  const sign = value < 0 ? '-' : '';
  const magnitude = Math.abs(value);
  const [mantissa, power] = magnitude.toExponential().split('e');
  const digits = mantissa.replace('.', '');
  const exponent = Number(power);
  const withExponent =
    digits[0] +
    (digits.length > 1 ? '.' + digits.slice(1) : '') +
    (exponent < 0 ? 'e-' : 'e+') +
    String(Math.abs(exponent)).padStart(2, '0');
  let plain;
  if (exponent < 0) plain = '0.' + '0'.repeat(-exponent - 1) + digits;
  else if (exponent + 1 < digits.length)
    plain = digits.slice(0, exponent + 1) + '.' + digits.slice(exponent + 1);
  else plain = BigInt(magnitude).toString();
  return sign + (plain.length <= withExponent.length ? plain : withExponent);
}

function awkward() {
  const values = [0, -0, 1, -1, 0.1, 0.2 + 0.1, 1 / 3, 2 / 3, 0.24000000000000007, 1e-4, 1e-5,
    123456, 1e15, 1e16, 1e21, 1e22, 1e23, 123456789012345680000, 2 ** 53, 2 ** 53 + 2,
    Number.MIN_VALUE, 2.2250738585072014e-308, Number.MAX_VALUE, 3950, -50, 4.35, 5e-7];
  // Both sides of every power of two and of ten, where the neighbours of a
  // double lie at unequal distances or the text changes its length.
  const around = (x) => {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    const bits = view.getBigUint64(0);
    const out = [];
    for (const step of [-1n, 0n, 1n]) {
      view.setBigUint64(0, bits + step);
      out.push(view.getFloat64(0));
    }
    return out;
  };
  for (let e = -1074; e <= 1023; ++e) values.push(...around(2 ** e));
  for (let e = -300; e <= 300; ++e) values.push(...around(Number(`1e${e}`)));
  let sum = 0;
  for (let i = 0; i < 10000; ++i) values.push((sum += 0.01));
  return values.filter(Number.isFinite);
}

function randomDoubles(count, seed) {
  // xorshift64*: the same sweep on every run.
  let state = BigInt(seed);
  const view = new DataView(new ArrayBuffer(8));
  const values = [];
  while (values.length < count) {
    state ^= state >> 12n;
    state ^= (state << 25n) & 0xffffffffffffffffn;
    state ^= state >> 27n;
    view.setBigUint64(0, (state * 0x2545f4914f6cdd1dn) & 0xffffffffffffffffn);
    const value = view.getFloat64(0);
    if (Number.isFinite(value)) values.push(value);
  }
  return values;
}

test('numbers are written as the desktop writes them', () => {
  const values = [...awkward(), ...randomDoubles(20000, 20261213)];
  const run = spawnSync(process.execPath, [writer], {
    input: values.map(bitsOf).join('\n') + '\n',
    maxBuffer: 64 << 20,
    timeout: 120000,
  });
  if (run.error) throw run.error;
  assert.equal(run.status, 0, run.stderr.toString());
  const written = run.stdout.toString().split('\n');
  const wrong = values.filter((v, i) => written[i] !== expected(v));
  assert.deepEqual(
    wrong.slice(0, 5).map((v) => [v, written[values.indexOf(v)], expected(v)]),
    [],
  );
  assert.equal(written.length, values.length + 1);
});
