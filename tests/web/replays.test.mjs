// zanvik-replay built for Node: every fixture in tests/replays/ replayed on
// the game compiled to WebAssembly gives its recorded trace byte for byte, the
// very trace the desktop's zanvik-replay gives; a bad script stops it the way
// it stops the desktop's. Run by `make web-replays`, which builds the driver
// first; ZANVIK_WEB_NODE_DIR names another build folder of it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import fixtures from './fixtures.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const driver = join(
  process.env.ZANVIK_WEB_NODE_DIR ?? join(root, 'build-web-node'),
  'zanvik-replay-node.js',
);

function replay(args, script = '') {
  const run = spawnSync(process.execPath, [driver, ...args], { input: script, timeout: 60000 });
  if (run.error) throw run.error;
  return { code: run.status, out: run.stdout, err: run.stderr.toString() };
}

fixtures.testEachFixture(test, ({ script }) => {
  const run = replay([script]);
  assert.equal(run.code, 0, run.err);
  return run.out;
});

// A bad line stops the replay before the game sees any input, with the
// desktop's exit code and message; so do the commands that need a screen,
// which this driver has not. What only running finds stops there, and what
// ran before it stays told.
test('a script that cannot run is refused', async (t) => {
  for (const { name, script, error, told } of fixtures.refusedScripts('headless')) {
    await t.test(name, () => {
      const run = replay([], script);
      assert.deepEqual([run.code, run.out.toString().split('\n').length - 1, run.err],
                       [2, told, error + '\n']);
    });
  }
});

test('a missing script file is named', () => {
  const run = replay(['/nonexistent-zanvik/first.script']);
  assert.deepEqual([run.code, run.err], [2, 'zanvik-replay: cannot read /nonexistent-zanvik/first.script\n']);
});

test('a folder given for the script is named, not played as an empty script', () => {
  const run = replay([fixtures.replays]);
  assert.deepEqual([run.code, run.err], [2, `zanvik-replay: cannot read ${fixtures.replays}\n`]);
});
