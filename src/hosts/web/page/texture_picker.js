// The picker that a texture field opens: every page of the level's set as
// a picture with its number; a click takes one, Esc or a click elsewhere
// leaves the field as it was.
let open = null;

function close() {
  if (!open) return;
  open.box.remove();
  document.removeEventListener('mousedown', open.outside, true);
  document.removeEventListener('keydown', open.key, true);
  open.anchor.focus();
  open = null;
}

// anchor: the field's button; sets and name: the texture sets and the set
// in use; current: the field's page (null when mixed); choose(n) takes a page.
export function openPicker(anchor, sets, name, current, choose) {
  close();
  const box = document.createElement('div');
  box.id = 'picker';
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-label', `The pages of the texture set ${name}`);
  const heading = document.createElement('p');
  heading.textContent = `${name}: ${sets.pageCount(name)} pages`;
  box.append(heading);
  for (let n = 1; n <= sets.pageCount(name); ++n) {
    const page = document.createElement('button');
    page.type = 'button';
    page.dataset.page = String(n);
    page.title = `page ${n}`;
    if (n === current) page.className = 'current';
    const picture = document.createElement('img');
    picture.src = sets.picture(name, n);
    picture.alt = '';
    page.append(picture, String(n));
    page.addEventListener('click', () => {
      close();
      if (n !== current) choose(n);
    });
    box.append(page);
  }
  document.body.append(box);
  const at = anchor.getBoundingClientRect();
  const width = box.offsetWidth;
  const height = box.offsetHeight;
  box.style.left = `${Math.max(4, Math.min(at.right - width, innerWidth - width - 4))}px`;
  box.style.top = `${Math.max(4, Math.min(at.bottom + 4, innerHeight - height - 4))}px`;
  const outside = (event) => { if (!box.contains(event.target)) close(); };
  const key = (event) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    event.preventDefault();
    close();
  };
  document.addEventListener('mousedown', outside, true);
  document.addEventListener('keydown', key, true);
  open = { box, anchor, outside, key };
  box.querySelector('.current, button')?.focus();
}

export function closePicker() {
  close();
}
