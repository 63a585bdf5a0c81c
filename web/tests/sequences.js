// Sequences of commands as a user gives them, one at a time through the
// driver: typing into an entry, choosing a unit, Calculate, Clear and File
// > About, seeded, in any order, each sequence from the starting window.
// After each command, what the page shows (every edit's and label's text,
// the disabled edits, the checked unit, and each dialog it opens, as it
// opens) must be, as JSON text, what the native core's transcript of the
// same sequence says (support/documents.js, commandSequence): every figure
// from the x87 unit, through the module's own C functions.
import assert from 'node:assert/strict';
import { commandSequence } from './support/documents.js';
import { answer, dialogInPage, open, settledInPage, typeInto } from './support/page.js';

// Sequences of 16 commands, as many in each engine as its suite's time
// allows (a driver's click takes 0.1 s in WebKit, 0.3 to 0.5 s in Chromium
// and Firefox here): the first 6 seeds hold every kind of command, every
// outcome of a press in each unit and failing presses after About (the
// first case says so for each engine's set, and prints how many of the 36
// orders of two kinds of command it holds: 28); WebKit, the quickest,
// plays 6 more (31 orders).
const SEQUENCES = { webkit: 12, chromium: 6, firefox: 6 };
const COMMANDS = 16;
const FIRST_SEED = 1;

// What the page shows once a step has settled, in the transcript's form
// and order (the order is made here: a driver may hand an object's keys
// back in any order). One script in the page, a driver's round trip a view.
const VIEW_IN_PAGE = `async (ids) => {
  await (${settledInPage})();
  return {
    texts: ids.map((id) => {
      const e = document.getElementById(id);
      return !e ? null : e.matches('input') ? e.value : e.textContent;
    }),
    disabled: [...document.querySelectorAll('input[type=text][id]')].filter((e) => e.disabled).map((e) => e.id).sort(),
    checked: document.querySelector('input[type=radio][id]:checked')?.id ?? null,
    dialog: (${dialogInPage})(),
  };
}`;

async function shown(b, names) {
  const page = await b.run(VIEW_IN_PAGE, names);
  return {
    texts: Object.fromEntries(names.map((id, i) => [id, page.texts[i]])),
    disabled: page.disabled,
    checked: page.checked,
    // A dialog with no heading shows none.
    dialog: page.dialog && {
      heading: page.dialog.heading ?? '',
      body: page.dialog.body,
      buttons: page.dialog.buttons,
    },
  };
}

// Where two views differ, by what the page shows.
function differences(seen, expected) {
  const out = [];
  for (const [id, text] of Object.entries(expected.texts)) {
    if (seen.texts[id] !== text)
      out.push(`${id}: ${JSON.stringify(seen.texts[id])}, expected ${JSON.stringify(text)}`);
  }
  for (const key of ['disabled', 'checked', 'dialog']) {
    if (JSON.stringify(seen[key]) !== JSON.stringify(expected[key])) {
      out.push(`${key}: ${JSON.stringify(seen[key])}, expected ${JSON.stringify(expected[key])}`);
    }
  }
  return out;
}

const described = (command) =>
  `${command.command} (${command.steps
    .map((s) =>
      s
        .slice(1)
        .map((x) => JSON.stringify(x))
        .join(' '),
    )
    .join(', ')})`;

async function play(b, sequence) {
  const names = Object.keys(sequence.commands[0].seen[0].texts);
  const done = [];
  for (const [n, command] of sequence.commands.entries()) {
    for (const [action, control, text] of command.steps) {
      if (action === 'type') await typeInto(b, control, text);
      else await b.click(`#${control}`);
    }
    done.push(described(command));
    for (const [v, expected] of command.seen.entries()) {
      const seen = await shown(b, names);
      const wrong = differences(seen, expected);
      // Byte for byte, as the transcript's JSON text; where it differs,
      // what differs, after which commands.
      assert.equal(
        JSON.stringify(seen),
        JSON.stringify(expected),
        `seed ${sequence.seed}, command ${n + 1}, view ${v + 1}:\n  ${wrong.join('\n  ')}\nafter:\n  ${done.join('\n  ')}`,
      );
      if (expected.dialog) await answer(b, expected.dialog.buttons[0]);
    }
  }
}

// A press's outcome, from its transcript: its dialog's kind, or none. A
// failing press leaves the entries as they were, so its view names them.
function outcome(command) {
  const view = command.seen.find((v) => v.dialog);
  if (!view) return 'no dialog';
  const { dialog } = view;
  if (dialog.buttons.length === 1) return `message "${dialog.body}"`;
  const named = ['txtAmount', 'txtPrice'].filter((id) =>
    dialog.body.startsWith(`"${view.texts[id]}"`),
  );
  return `failure naming ${named.join(' or ')}`;
}

// What the sequences hold: commands by kind, presses by outcome, the
// orders of two kinds of command, and failing presses after About.
export function coverage(sequences) {
  const counts = {};
  const count = (key) => {
    counts[key] = (counts[key] ?? 0) + 1;
  };
  let failureAfterAbout = 0;
  const orders = new Set();
  for (const sequence of sequences) {
    let aboutLast = false;
    sequence.commands
      .slice(1)
      .forEach((command, i) =>
        orders.add(`${sequence.commands[i].command} then ${command.command}`),
      );
    for (const command of sequence.commands) {
      count(`command ${command.command}`);
      if (command.command === 'calculate') {
        const what = outcome(command);
        count(`press, ${command.seen[0].checked}: ${what}`);
        if (aboutLast && what.startsWith('failure')) failureAfterAbout += 1;
        aboutLast = false;
      }
      if (command.command === 'about') aboutLast = true;
    }
  }
  return { counts, failureAfterAbout, orders: orders.size };
}

export function sequenceCases(engine) {
  const count = SEQUENCES[engine];
  let sequences;
  try {
    sequences = Array.from({ length: count }, (_, i) => commandSequence(FIRST_SEED + i, COMMANDS));
  } catch (error) {
    return [
      {
        name: "a user's commands: the native transcripts",
        run: () => {
          throw error;
        },
      },
    ];
  }
  const list = [
    {
      name: `a user's commands: ${count} sequences of ${COMMANDS} hold every command and every outcome of a press`,
      run: () => {
        const { counts, failureAfterAbout, orders } = coverage(sequences);
        console.log(
          Object.entries(counts)
            .sort()
            .map(([k, v]) => `${k}: ${v}`)
            .join('\n'),
        );
        console.log(
          `orders of two kinds of command: ${orders} of 36; failing presses right after About: ${failureAfterAbout}`,
        );
        for (const kind of ['amount', 'price', 'unit', 'calculate', 'clear', 'about']) {
          assert.ok(counts[`command ${kind}`] > 0, `no ${kind} command`);
        }
        const outcomes = Object.keys(counts)
          .filter((k) => k.startsWith('press, '))
          .join('\n');
        for (const expected of [
          /radOunces: no dialog/,
          /radOunces: message "Dude, I think you want pounds\."/,
          /radPounds: no dialog/,
          /radPounds: message "Dude, I think you want kilos\."/,
          /radKilos: no dialog/,
          /radKilos: message "Shit dude/,
          /failure naming txtAmount/,
          /failure naming (txtAmount or )?txtPrice/,
        ]) {
          assert.match(outcomes, expected);
        }
        assert.ok(failureAfterAbout > 0, 'no failing press right after About');
      },
    },
  ];
  for (const sequence of sequences) {
    list.push({
      name: `a user's commands, one at a time: sequence ${sequence.seed} (${sequence.commands.map((c) => c.command).join(', ')})`,
      run: async (b, ctx) => {
        await open(b, ctx.url);
        await play(b, sequence);
      },
    });
  }
  return list;
}
