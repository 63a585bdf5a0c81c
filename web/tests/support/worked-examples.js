// The worked examples' expected texts, for every test above the core that
// presses them, from the project's one golden file of them
// (tests/golden/worked-examples.json): the 18 result edits of each example
// from the starting window, its captions and message; the warnings. And
// the failures, with the text their dialog names.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { RESULT_EDITS, SIX_EDITS, UNITS, withoutFocus } from './page.js';
import { rootDir } from './process.js';

export const GOLDEN_FILE = path.join(rootDir, 'tests', 'golden', 'worked-examples.json');
const golden = JSON.parse(readFileSync(GOLDEN_FILE, 'utf8'));

// A text the file must hold: a missing one fails every test that reads
// it, rather than comparing against nothing.
function given(value, what) {
  if (typeof value !== 'string') throw new Error(`${GOLDEN_FILE}: no ${what}`);
  return value;
}

// Each example as the tests press it: its result texts in the order of
// RESULT_EDITS, the two portion captions (Label5, Label6), the message
// that opens over the finished breakdown, if any. A kilo breakdown
// disables the six edits it has no figure for.
export const WORKED = golden.examples.map((example) => ({
  name: example.name,
  unit: example.unit,
  amount: example.amount,
  price: example.price,
  texts: RESULT_EDITS.map((id) => given(example.texts[id], `${id} in "${example.name}"`)),
  captions: ['Label5', 'Label6'].map((id) =>
    given(example.captions[id], `${id} in "${example.name}"`),
  ),
  ...(example.unit === 'Kilos' && { disables: true }),
  ...(example.message !== null && {
    message: given(example.message, `message of "${example.name}"`),
  }),
}));

// The message of the kilo press that costs more than an accountant.
export const KILO_MESSAGE = given(
  WORKED.find((row) => row.unit === 'Kilos' && row.message)?.message,
  'kilo example with a message',
);

// A press that only warns: nothing else changes, the price is not read.
export const WARNINGS = golden.warnings.map(({ name, unit, amount, message }) => ({
  name,
  unit,
  amount,
  message: given(message, `message of the warning "${name}"`),
}));

// The failure dialog's text, naming the entry that could not be read.
const FAILURE_LINES = [
  '',
  'Press OK to ignore and risk data corruption.',
  'Press Cancel to kill the program.',
];
export const failureBody = (entry) =>
  [`"${entry}" is an invalid float.`, ...FAILURE_LINES].join('\n');

// Presses that fail on an entry: the text named, and nothing written.
// prettier-ignore
export const FAILURES = [
  { name: 'Ounces, amount abc', unit: 'Ounces', amount: 'abc', price: '99.9', named: 'abc' },
  { name: 'Ounces, price abc', unit: 'Ounces', amount: '2', price: 'abc', named: 'abc' },
  { name: 'Kilos, both bad: the price is read first', unit: 'Kilos', amount: 'abc', price: 'xyz', named: 'xyz' },
  { name: 'Pounds, both bad: the amount is read first', unit: 'Pounds', amount: 'abc', price: 'xyz', named: 'abc' },
];

// What a worked example leaves in the window, from the snapshot before it.
export function expectedAfter(before, row) {
  const s = structuredClone(before);
  RESULT_EDITS.forEach((id, i) => {
    s.texts[id] = row.texts[i];
  });
  [s.texts.Label5, s.texts.Label6] = row.captions;
  s.texts.txtAmount = row.amount;
  s.texts.txtPrice = row.price;
  s.checked = UNITS[row.unit];
  if (row.disables) s.disabled = [...new Set([...s.disabled, ...SIX_EDITS])].sort();
  s.dialog = null;
  return withoutFocus(s);
}
