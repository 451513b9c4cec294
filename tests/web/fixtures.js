// The replay's fixtures for the tests in JavaScript: each script of
// tests/replays/ with the trace it must give, compared in one place, and the
// scripts that zanvik-replay refuses, listed once in refused.json for these
// tests and the desktop's ReplayTest.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const replays = path.resolve(__dirname, '..', 'replays');

// Every fixture: its name, its script's path and its recorded trace's path.
function fixtures() {
  return fs.readdirSync(replays).filter((name) => name.endsWith('.script')).sort()
    .map((name) => ({ name, script: path.join(replays, name),
                      trace: path.join(replays, name.replace(/\.script$/, '.jsonl')) }));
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

// One test for each fixture: what play(fixture) printed must be its trace,
// byte for byte.
function testEachFixture(test, play) {
  for (const fixture of fixtures()) {
    test(`${fixture.name} replays to its trace`, async () => {
      const out = Buffer.from(await play(fixture));
      const expected = fs.readFileSync(fixture.trace);
      assert.ok(out.equals(expected), firstDifference(out, expected));
    });
  }
}

// The refused scripts that the player refuses ('desktop' or 'headless'):
// { name, script (bytes), error, told (the trace lines before the stop) }.
// A script in the file is text whose characters are its bytes (Latin-1), or a
// list of pieces of it and of [text, times].
function refusedScripts(player) {
  const rows = JSON.parse(fs.readFileSync(path.join(replays, 'refused.json'), 'utf8'));
  return rows.filter((row) => (row.player ?? player) === player).map((row) => ({
    name: row.name,
    script: Buffer.from([row.script].flat().map((piece) =>
      Array.isArray(piece) ? piece[0].repeat(piece[1]) : piece).join(''), 'latin1'),
    error: row.error,
    told: row.told ?? 0,
  }));
}

module.exports = { replays, fixtures, firstDifference, testEachFixture, refusedScripts };
