// The window as the page runs it: the page's markup holds it, built from
// the layout document at build time (web/site-build/window-markup.js); the
// page's script takes it over where it stands and carries out what a
// press or Clear says, one step at a time.

// The window the build made, as the page's markup holds it under root,
// taken over where it stands: its elements found by their ids, none made
// or moved.
export function takeOverWindow(layout, root) {
  const elements = new Map(
    layout.controls.map((control) => [control.name, root.querySelector(`[id="${control.name}"]`)]),
  );
  const radios = layout.controls
    .filter((control) => control.kind === 'RadioButton')
    .map((control) => elements.get(control.name));
  // The caret at the end of each edit's text, as in an edit whose text the
  // script wrote: an edit from markup has none yet, and WebKit then selects
  // its whole text when a script focuses it. The edit a user is in keeps
  // theirs.
  for (const control of layout.controls) {
    const edit = elements.get(control.name);
    if (control.kind === 'Edit' && edit !== document.activeElement)
      edit.setSelectionRange(edit.value.length, edit.value.length);
  }
  return commanded(layout, root.querySelector('.window'), (name) => elements.get(name), radios);
}

// What the page does with the window: reads the checked unit, carries out
// a press's effects and Clear's steps.
function commanded(layout, form, get, radios) {
  return {
    form,
    get,
    // The unit of the checked radio button.
    checkedUnit() {
      const checked = radios.find((radio) => radio.checked);
      return checked ? Number(checked.dataset.unit) : null;
    },
    // One effect of a press, but for a message, which the caller shows.
    apply([kind, control, text, names]) {
      const element = get(control);
      switch (kind) {
        case 'setText':
          element.value = text;
          break;
        case 'setCaption':
          element.textContent = text;
          // A label fits its new caption: its width from the table goes
          // (window-css.js), once (each change costs the style a change).
          if (!element.classList.contains('fits-caption')) element.classList.add('fits-caption');
          // A name is written only when it changes: each write costs the
          // accessibility tree an update, about 4 us a control in Chromium.
          for (const [renamed, name] of names) {
            const target = get(renamed);
            if (target.getAttribute('aria-label') !== name) target.setAttribute('aria-label', name);
          }
          break;
        case 'disable':
          element.disabled = true;
          break;
        default:
          break;
      }
    },
    clear() {
      for (const step of layout.clear) {
        const element = get(step.control);
        if (step.kind === 'check') element.checked = true;
        else if (step.kind === 'enable') element.disabled = false;
        else element.value = step.text;
      }
    },
  };
}
