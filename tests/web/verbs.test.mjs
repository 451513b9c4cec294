// The page tests' reader of scripts against the replay's table of verbs,
// which zanvik-script-verbs prints: it knows every verb of the table and no
// other, and refuses a verb it does not know before the page sees any input.
// Needs no browser; run by ctest, ZANVIK_SCRIPT_VERBS naming the program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import script from './script.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const table = execFileSync(
  process.env.ZANVIK_SCRIPT_VERBS ?? join(root, 'build', 'tools', 'zanvik-script-verbs'),
  { encoding: 'utf8' },
).split('\n').filter((line) => line).map((line) => JSON.parse(line));

test('the page knows every verb of the replay\'s table, and no other', () => {
  assert.ok(table.length > 0, 'zanvik-script-verbs printed no verb');
  assert.deepEqual(Object.keys(script.pageVerbs).sort(), table.map(({ verb }) => verb).sort());
});

test('an unknown verb is refused before the page sees any input', async () => {
  // No page at all: the reader must throw before it would touch one.
  await assert.rejects(script.playOnPage(null, 'seed 1\nclick Command1\njump 3\n'),
                       { message: 'line 3: unknown command "jump"' });
  assert.throws(() => script.playable('state\nfly\n'), { message: 'line 2: unknown command "fly"' });
});

test('a script with a verb the page cannot do is not the page\'s to play', async () => {
  assert.equal(script.playable('seed 1\nclick Command1\ntick 3\nstate\n'), true);
  for (const verb of ['random 0.5', 'run 1', 'pictures out'])
    assert.equal(script.playable(`seed 1\n${verb}\n`), false, verb);
  await assert.rejects(script.playOnPage(null, 'seed 1\nrun 2\n'),
                       { message: 'line 2: the page cannot play "run"' });
});
