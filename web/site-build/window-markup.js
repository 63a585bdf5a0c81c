// Builds the window from the core's layout document, at build time
// (render-window.js runs it under jsdom, and make-site puts what it builds
// into index.html): every control an element whose id is its name, with
// its caption or starting text, focus settings and accessible name. The
// page never builds it: its script takes this markup over where it stands
// (web/site/window.js, by the same ids). Places, sizes, the font and the
// colour are the window's stylesheet (window-css.js), by the same ids: no
// element here carries a style of its own.
import { placedId } from './window-css.js';

// The element of a control that can take the focus: a Tab stop, or
// focused by a click only.
function focusable(tag, control) {
  const element = document.createElement(tag);
  element.id = control.name;
  element.tabIndex = control.tabStop === 'on' ? 0 : -1;
  return element;
}

// A captioned frame; its children go into its client area.
function makeFrame(control) {
  const frame = document.createElement('div');
  frame.id = control.name;
  frame.className = 'frame';
  frame.setAttribute('role', control.kind === 'RadioGroup' ? 'radiogroup' : 'group');
  const caption = document.createElement('span');
  caption.id = `${control.name}-caption`;
  caption.className = 'caption';
  caption.textContent = control.text;
  frame.setAttribute('aria-labelledby', caption.id);
  const border = document.createElement('div');
  border.className = 'border';
  const client = document.createElement('div');
  client.className = 'client';
  frame.append(border, caption, client);
  return { element: frame, client };
}

function makeEdit(control) {
  const input = focusable('input', control);
  input.type = 'text';
  // Starting texts and states as attributes, which the markup carries (a
  // value or checked set as a property would not be in it).
  input.defaultValue = control.text;
  input.autocomplete = 'off';
  // By its attribute: jsdom, which builds the markup, has no such property.
  input.setAttribute('spellcheck', 'false');
  input.setAttribute('autocapitalize', 'off');
  input.setAttribute('autocorrect', 'off');
  // A paste longer than this keeps its start, as in the desktop window.
  input.maxLength = control.maxLength;
  // The width an edit asks for by itself, about 20 characters by default,
  // would hold the finger layout's columns open: its width is its place's
  // (window-css.js).
  input.size = 1;
  // The entries bring up the decimal keypad; its separator key types "."
  // whatever it shows (keys.js).
  if (control.entry) input.inputMode = 'decimal';
  return input;
}

function makeButton(control) {
  const button = focusable('button', control);
  button.type = 'button';
  button.textContent = control.text;
  return button;
}

// The radio button is the <input>; its caption is the text of the label
// around it, which takes the control's place.
function makeRadio(control) {
  const box = document.createElement('label');
  box.id = placedId(control);
  box.className = 'radio';
  const input = focusable('input', control);
  input.type = 'radio';
  input.name = control.parent;
  input.defaultChecked = control.checked;
  input.dataset.unit = String(control.unit);
  const caption = document.createElement('span');
  caption.textContent = control.text;
  box.append(input, caption);
  return { box, input };
}

function makeLabel(control, buddyOf) {
  const buddy = buddyOf.get(control.name);
  const label = document.createElement(buddy ? 'label' : 'span');
  label.id = control.name;
  label.className = 'label';
  label.textContent = control.text;
  if (buddy) label.htmlFor = buddy;
  return label;
}

// The menu bar, its menus and their items.
function makeMenu(control, layout, elements, menus) {
  if (control.kind === 'MainMenu') {
    const bar = document.createElement('div');
    bar.id = control.name;
    bar.className = 'menubar';
    bar.setAttribute('role', 'menubar');
    menus.set(control.name, bar);
    elements.set(control.name, bar);
    return bar;
  }
  const parent = menus.get(control.parent);
  const item = document.createElement('button');
  item.type = 'button';
  item.id = control.name;
  item.tabIndex = -1;
  item.setAttribute('role', 'menuitem');
  const caption = document.createElement('span');
  caption.textContent = control.text;
  item.append(caption);
  if (control.aboutShortcut) {
    const shortcut = document.createElement('span');
    shortcut.className = 'shortcut';
    shortcut.setAttribute('aria-hidden', 'true');
    shortcut.textContent = layout.aboutShortcutText;
    item.append(shortcut);
    item.setAttribute('aria-keyshortcuts', layout.aboutKeyShortcuts);
  }
  if (parent.classList.contains('menubar')) {
    // A top-level item opens its own menu below it.
    const holder = document.createElement('div');
    holder.className = 'menuholder';
    const menu = document.createElement('div');
    menu.id = `${control.name}-menu`;
    menu.className = 'menu';
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-labelledby', control.name);
    menu.hidden = true;
    item.setAttribute('aria-haspopup', 'menu');
    item.setAttribute('aria-expanded', 'false');
    item.setAttribute('aria-controls', menu.id);
    holder.append(item, menu);
    parent.append(holder);
    menus.set(control.name, menu);
  } else {
    parent.append(item);
  }
  elements.set(control.name, item);
  return null;
}

// Names and descriptions for assistive technology, as the desktop gives.
function describe(layout, elements, descriptions) {
  for (const entry of layout.accessible) {
    const element = elements.get(entry.control);
    if (entry.name) element.setAttribute('aria-label', entry.name);
    if (entry.description) {
      const text = document.createElement('span');
      text.id = `${entry.control}-description`;
      text.textContent = entry.description;
      descriptions.append(text);
      element.setAttribute('aria-describedby', text.id);
    }
  }
}

export function buildWindow(layout) {
  const elements = new Map();
  const containers = new Map();
  const menus = new Map();
  const buddyOf = new Map(
    layout.accessible.filter((a) => a.buddy).map((a) => [a.label, a.control]),
  );

  const form = document.createElement('div');
  form.className = 'window';
  const client = document.createElement('div');
  client.className = 'client';
  const descriptions = document.createElement('div');
  descriptions.hidden = true;
  containers.set(layout.formName, client);

  for (const control of layout.controls) {
    if (control.kind === 'MainMenu' || control.kind === 'MenuItem') {
      const bar = makeMenu(control, layout, elements, menus);
      if (bar) form.append(bar);
      continue;
    }
    const parent = containers.get(control.parent);
    let element;
    let placed;
    switch (control.kind) {
      case 'GroupBox':
      case 'RadioGroup': {
        const frame = makeFrame(control);
        containers.set(control.name, frame.client);
        element = placed = frame.element;
        break;
      }
      case 'RadioButton': {
        const radio = makeRadio(control);
        element = radio.input;
        placed = radio.box;
        break;
      }
      case 'Edit':
        element = placed = makeEdit(control);
        break;
      case 'Button':
        element = placed = makeButton(control);
        break;
      default:
        element = placed = makeLabel(control, buddyOf);
    }
    parent.append(placed);
    elements.set(control.name, element);
  }
  describe(layout, elements, descriptions);
  form.append(client);

  // What goes into the page: the window and the descriptions it names.
  return [form, descriptions];
}
