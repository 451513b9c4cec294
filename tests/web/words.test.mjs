// The page's table of words (web/page/words.js) against itself, the page
// and the game's reasons: every key in both languages, every value of a
// sentence said in each, every key used, a sentence for every reason the
// module can tell, and in English each reason as the desktop says it; and
// which language a reader's browser gets. Needs no browser; run by ctest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const read = (file) => fs.readFileSync(join(root, file), 'utf8');
const source = read('web/page/words.js');

// The table's part of the page's script, run as the page runs it, for a
// reader with those browser languages and that query string.
function page(languages, search = '') {
  const context = { query: new URLSearchParams(search), navigator: { languages } };
  vm.runInNewContext(`${source}\nthis.found = { allWords, language, said, told };`, context);
  return context.found;
}
const { allWords } = page([]);

// The reasons the module tells by name, and their English, in the order
// of platform/runs/RunReason.cpp's tables.
const reasons = read('platform/runs/RunReason.cpp');
const table = (name) => {
  const body = reasons.slice(reasons.indexOf(`${name}[] = {`)).split('\n};')[0];
  return [...body.matchAll(/^ *((?:"(?:[^"\\]|\\.)*"\s*)+),$/gm)]
    .map(([, literals]) => [...literals.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map(([, text]) => text).join(''));
};
const names = table('Names').slice(1);
const english = table('English').slice(1);

test('both languages have every key, and each sentence says every value it is given', () => {
  assert.deepEqual(Object.keys(allWords.ja).sort(), Object.keys(allWords.en).sort());
  for (const key of Object.keys(allWords.en)) {
    const [ja, en] = [allWords.ja[key], allWords.en[key]];
    assert.equal(typeof ja, typeof en, key);
    if (typeof en === 'string') {
      // The panel's own words are Japanese: a Japanese reader needs no others.
      assert.ok(en && (ja || key === 'panel'), `${key} is said in both`);
      continue;
    }
    assert.equal(ja.length, en.length, `${key} takes as many values in both`);
    const values = Array.from({ length: en.length }, (_, i) => `⟨${i}⟩`);
    for (const [language, sentence] of [['ja', ja], ['en', en]]) {
      const said = sentence(...values);
      for (const value of values) assert.ok(said.includes(value), `${language} ${key}: ${said}`);
    }
  }
});

test('every key is used by the page or told by the module, and every reason has its words', () => {
  // The page's script and HTML, but for the table itself.
  const pageSource = fs.readdirSync(join(root, 'web/page')).filter((file) => file !== 'words.js')
    .map((file) => read(`web/page/${file}`)).join('\n') + read('web/index.html.in') +
    source.slice(source.indexOf('const language'));
  assert.equal(names.length, english.length);
  assert.ok(names.length > 30, `${names.length} reasons read`);
  for (const name of names) assert.ok(Object.hasOwn(allWords.en, name), `no words for the reason ${name}`);
  for (const key of Object.keys(allWords.en)) {
    assert.ok(names.includes(key) || new RegExp(`['"]${key}['"]`).test(pageSource), `${key} is never used`);
  }
});

test('in English the page tells each reason as the desktop does', () => {
  names.forEach((name, i) => {
    const sentence = allWords.en[name];
    const said = typeof sentence === 'function'
      ? sentence(...Array.from({ length: sentence.length }, (_, n) => `{${n}}`)) : sentence;
    assert.equal(said, english[i], name);
  });
});

test('what the module tells is said with its values, and nothing for nothing', () => {
  const { told } = page(['ja']);
  assert.equal(told('codeTooLong\t70001\t65536'), '走りのコードが長すぎます: 70001 文字（最大 65536 文字）');
  assert.equal(page(['en']).told('codeCutShort'), 'the run code is cut short');
  assert.equal(told(''), '');
});

test('the reader\'s browser languages choose, the first Japanese or English among them, and lang= over them', () => {
  for (const [languages, search, chosen] of [
    [['ja-JP', 'en-US'], '', 'ja'],
    [['en-GB', 'ja'], '', 'en'],
    [['fr-FR', 'de', 'JA'], '', 'ja'],
    [['zh-CN', 'ko'], '', 'en'],
    [[], '', 'en'],
    [['en-US'], '?lang=ja', 'ja'],
    [['ja'], '?lang=en', 'en'],
    [['ja'], '?lang=fr', 'ja'],
    [['ja'], '?lang=constructor', 'ja'],
  ]) assert.equal(page(languages, search).language, chosen, `${languages} ${search}`);
});
