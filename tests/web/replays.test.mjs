// zanvik-replay built for Node: every fixture in tests/replays/ replayed on
// the game compiled to WebAssembly gives its recorded trace byte for byte, the
// very trace the desktop's zanvik-replay gives; a bad script stops it the way
// it stops the desktop's. Run by `make web-replays`, which builds the driver
// first; ZANVIK_WEB_NODE_DIR names another build folder of it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const fixtures = join(root, 'tests', 'replays');
const driver = join(
  process.env.ZANVIK_WEB_NODE_DIR ?? join(root, 'build-web-node'),
  'zanvik-replay-node.js',
);

function replay(args, script = '') {
  const run = spawnSync(process.execPath, [driver, ...args], { input: script, timeout: 60000 });
  if (run.error) throw run.error;
  return { code: run.status, out: run.stdout, err: run.stderr.toString() };
}

// The first line where two traces part, for a failure that says where.
function firstDifference(actual, expected) {
  const a = actual.toString().split('\n');
  const e = expected.toString().split('\n');
  for (let i = 0; i < Math.max(a.length, e.length); ++i)
    if (a[i] !== e[i])
      return `line ${i + 1} differs\n   actual: ${a[i]}\n expected: ${e[i]}`;
  return 'the same lines, other bytes';
}

for (const name of readdirSync(fixtures).filter((f) => f.endsWith('.script')).sort()) {
  test(`${name} replays to its trace`, () => {
    const run = replay([join(fixtures, name)]);
    assert.equal(run.code, 0, run.err);
    const expected = readFileSync(join(fixtures, name.replace(/\.script$/, '.jsonl')));
    assert.ok(run.out.equals(expected), firstDifference(run.out, expected));
  });
}

// A bad line stops the replay before the game sees any input, with the
// desktop's exit code and message; so do the commands that need a screen,
// which this driver has not.
test('a script that cannot run stops before any input', async (t) => {
  const cases = [
    ['seed 1\nstate\nclick Command1\njump\n', 'line 4: unknown command "jump"'],
    ['random 0.5 1', 'line 1: "1" is not a random draw in [0, 1)'],
    ['random +0.5', 'line 1: "+0.5" is not a number'],
    ['random 1e-400', 'line 1: "1e-400" is not a number'],
    ['key 7', 'line 1: no key has the code 7'],
    ['click 294 10', 'line 1: "294" is not a whole number from 0 to 293'],
    ['click START', 'line 1: "START" is not a control that can be clicked'],
    ['seed 1\nstate\nshot title.png\n', 'line 3: "shot" needs a screen, and this replay has none'],
    ['state\nrun 2\n', 'line 2: "run" needs a screen, and this replay has none'],
    [
      Buffer.from('\x7fELF\x02\x01\x01\0\0\0\0\x89\n', 'latin1'),
      'line 1: unknown command "\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00\\x00\\x89"',
    ],
    ['seed 1\n' + 'x'.repeat(1 << 20) + '\n', `line 2: unknown command "${'x'.repeat(32)}..."`],
  ];
  for (const [script, error] of cases) {
    await t.test(error, () => {
      const run = replay([], script);
      assert.deepEqual([run.code, run.out.toString(), run.err], [2, '', error + '\n']);
    });
  }
});

// What only running finds stops there; what ran before it stays told.
test('dismiss with no box open stops the replay at its line', () => {
  const run = replay([], 'seed 1\nstate\ndismiss\nstate\n');
  assert.equal(run.code, 2);
  assert.equal(run.out.toString().split('\n').length, 2);
  assert.match(run.out.toString(), /^\{"state":\{"hboardx":1150,/);
  assert.equal(run.err, 'line 3: no message box is open\n');
});

test('a missing script file is named', () => {
  const run = replay(['/nonexistent-zanvik/first.script']);
  assert.deepEqual([run.code, run.err], [2, 'zanvik-replay: cannot read /nonexistent-zanvik/first.script\n']);
});

test('a folder given for the script is named, not played as an empty script', () => {
  const run = replay([fixtures]);
  assert.deepEqual([run.code, run.err], [2, `zanvik-replay: cannot read ${fixtures}\n`]);
});
