// The worked examples' expected texts, for every test above the core that
// presses them: the 18 result edits of each example from the starting
// window, its captions and message; the warnings; the failures with the
// text their dialog names.
import { RESULT_EDITS, SIX_EDITS, UNITS, withoutFocus } from './page.js';

const OUNCE_WARNING = 'Dude, I think you want pounds.';
const POUND_WARNING = 'Dude, I think you want kilos.';
export const KILO_MESSAGE = 'Shit dude, with that kind of money you can hire an accountant!';
const FAILURE_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.'];
export const failureBody = (entry) => [`"${entry}" is an invalid float.`, ...FAILURE_LINES].join('\n');

const OUNCE_WEIGHTS = ['14g', '7g', '3.5g', '2g', '1g'];

// Worked examples from the starting window: the 18 result edits' texts in
// the order of RESULT_EDITS, the two captions, and the message, if any,
// that opens over the finished breakdown.
export const WORKED = [
  {
    name: 'starting window, Calculate', unit: 'Ounces', amount: '1', price: '0',
    texts: ['$0', '28g', ...OUNCE_WEIGHTS, '$0', '$0.00', '$0.00', '$0.00', '$0.00', '$0.00',
      '$0.00', '$0.00', '$0.00', '$0.00', '$0.00'],
    captions: ['Dime:', 'Nickel:'],
  },
  {
    name: 'Ounces 2 at 99.9', unit: 'Ounces', amount: '2', price: '99.9',
    texts: ['$199.8', '57g', ...OUNCE_WEIGHTS, '$99.9', '$50.00', '$25.00', '$12.00', '$6.00', '$3.00',
      '$100.00', '$50.00', '$24.00', '$12.00', '$6.00'],
    captions: ['Dime:', 'Nickel:'],
  },
  {
    name: 'Pounds 1 at 99.9', unit: 'Pounds', amount: '1', price: '99.9',
    texts: ['$99.9', '454g', '227g', '113g', '56.g', '28g', '14g', '$99.9', '$50.00', '$25.00', '$12.00',
      '$6.00', '$3.00', '$50.00', '$25.00', '$12.00', '$6.00', '$3.00'],
    captions: ['Ounce:', 'Half Oz:'],
  },
  {
    name: 'Kilos 1 at 99.9', unit: 'Kilos', amount: '1', price: '99.9',
    texts: ['$99.9', '2.2lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$99.9', '$50.00', '$25.00', '$12.00',
      '$0.0', '$0.0', '$50.00', '$25.00', '$12.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true,
  },
  {
    name: 'Kilos 2 at 10: no message at exactly 2', unit: 'Kilos', amount: '2', price: '10',
    texts: ['$20', '4.4lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$10', '$5.00', '$2.00', '$1.00',
      '$0.0', '$0.0', '$10.00', '$4.00', '$2.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true,
  },
  {
    name: 'Kilos 3 at 100, then the message', unit: 'Kilos', amount: '3', price: '100',
    texts: ['$300', '6.6lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$100', '$50.00', '$25.00', '$12.00',
      '$0.0', '$0.0', '$150.00', '$75.00', '$36.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true, message: KILO_MESSAGE,
  },
];

// A press that only warns: nothing else changes, the price is not read.
export const WARNINGS = [
  { name: '20 ounces', unit: 'Ounces', amount: '20', message: OUNCE_WARNING },
  { name: '16 ounces are a pound', unit: 'Ounces', amount: '16', message: OUNCE_WARNING },
  { name: '3 pounds', unit: 'Pounds', amount: '3', message: POUND_WARNING },
  { name: 'a kilo in pounds', unit: 'Pounds', amount: '2.20462', message: POUND_WARNING },
];

// Presses that fail on an entry: the text named, and nothing written.
export const FAILURES = [
  { name: 'Ounces, amount abc', unit: 'Ounces', amount: 'abc', price: '99.9', named: 'abc' },
  { name: 'Ounces, price abc', unit: 'Ounces', amount: '2', price: 'abc', named: 'abc' },
  { name: 'Kilos, both bad: the price is read first', unit: 'Kilos', amount: 'abc', price: 'xyz', named: 'xyz' },
  { name: 'Pounds, both bad: the amount is read first', unit: 'Pounds', amount: 'abc', price: 'xyz', named: 'abc' },
];

// What a worked example leaves in the window, from the snapshot before it.
export function expectedAfter(before, row) {
  const s = structuredClone(before);
  RESULT_EDITS.forEach((id, i) => { s.texts[id] = row.texts[i]; });
  [s.texts.Label5, s.texts.Label6] = row.captions;
  s.texts.txtAmount = row.amount;
  s.texts.txtPrice = row.price;
  s.checked = UNITS[row.unit];
  if (row.disables) s.disabled = [...new Set([...s.disabled, ...SIX_EDITS])].sort();
  s.dialog = null;
  return withoutFocus(s);
}
