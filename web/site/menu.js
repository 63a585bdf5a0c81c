// The menu bar: a top-level item opens its menu below it by a click, by
// Enter, Space or the down arrow, or F10 from anywhere; Escape, Tab, a
// click elsewhere or choosing an item closes it, and the focus goes back
// where it was.
import { isTabKey } from './keys.js';

export function wireMenu(bar) {
  let open = null; // { item, menu } while a menu is open
  let returnTo = null; // the focus before the menu bar took it

  const remember = () => {
    if (!bar.contains(document.activeElement)) returnTo = document.activeElement;
  };
  const itemsOf = (menu) => [...menu.querySelectorAll('[role="menuitem"]')];

  const close = (restore = true) => {
    if (!open) return;
    open.menu.hidden = true;
    open.item.setAttribute('aria-expanded', 'false');
    open = null;
    if (restore && returnTo instanceof HTMLElement && returnTo.isConnected) returnTo.focus();
  };

  const show = (item) => {
    const menu = document.getElementById(item.getAttribute('aria-controls'));
    close(false);
    menu.hidden = false;
    item.setAttribute('aria-expanded', 'true');
    open = { item, menu };
    itemsOf(menu)[0]?.focus();
  };

  for (const item of bar.querySelectorAll('[aria-haspopup="menu"]')) {
    item.addEventListener('pointerdown', remember);
    item.addEventListener('click', () => (open?.item === item ? close() : show(item)));
    item.addEventListener('keydown', (event) => {
      if (['Enter', ' ', 'ArrowDown'].includes(event.key)) {
        event.preventDefault();
        show(item);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        close();
        returnTo?.focus();
      }
    });
  }

  bar.addEventListener('keydown', (event) => {
    if (!open || !open.menu.contains(event.target)) return;
    const items = itemsOf(open.menu);
    const at = items.indexOf(event.target);
    if (event.key === 'Escape') {
      event.preventDefault();
      const { item } = open;
      close(false);
      item.focus();
    } else if (isTabKey(event)) {
      event.preventDefault();
      close();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      items[(at + step + items.length) % items.length].focus();
    }
  });

  // Choosing an item closes the menu first, so that what the item opens
  // (the About box) gives the focus back to where it was before the menu.
  bar.addEventListener(
    'click',
    (event) => {
      const chosen = event.target.closest('[role="menuitem"]');
      if (open && chosen && open.menu.contains(chosen)) close();
    },
    true,
  );

  document.addEventListener('pointerdown', (event) => {
    if (open && !bar.contains(event.target)) close(false);
  });

  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F10' || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey)
      return;
    if (document.querySelector('dialog[open]')) return;
    event.preventDefault();
    remember();
    bar.querySelector('[aria-haspopup="menu"]')?.focus();
  });

  return { isOpen: () => open !== null };
}
