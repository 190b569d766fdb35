//# allFunctionsCalledOnLoad
// Touch controls for a phone or tablet: a stick on the left half walks and
// turns as a game controller's left stick does, a drag on the right half
// turns as the mouse does and looks up and down as Page Up and Page Down do,
// the Map button is the Tab key and the Use button the Space bar.
'use strict';

(() => {
  if (!(navigator.maxTouchPoints > 0 || 'ontouchstart' in window)) return;
  const touch = document.getElementById('touch');
  const knob = document.getElementById('knob');
  touch.hidden = false;

  const StickRadius = 60;            // CSS pixels of full tilt
  const PassesPerSecond = 35;
  // At full tilt, pixels of pointer motion a pass: 16 counts forward and 12
  // sideways, two pixels a count, as the controller's stick.
  const WalkPixels = 32, TurnPixels = 24;
  const LookDistance = 24;           // a drag this far up or down holds the look key

  // To the picture's canvas as it is now: a lost WebGL2 context puts a fresh
  // one in its place.
  function key(code, pressed) {
    document.getElementById('picture').dispatchEvent(new KeyboardEvent(pressed ? 'keydown' : 'keyup', { code, bubbles: true, cancelable: true }));
  }

  const roles = new Map();  // touch identifier -> its role and where it began
  let tilt = null;          // the stick's {x, y}, -1 to 1 each, while held
  let lookKey = null;

  function setLookKey(code) {
    if (code === lookKey) return;
    if (lookKey) key(lookKey, false);
    lookKey = code;
    if (code) key(code, true);
  }

  function moveStick(role, t) {
    let dx = t.clientX - role.x, dy = t.clientY - role.y;
    const length = Math.hypot(dx, dy);
    if (length > StickRadius) {
      dx *= StickRadius / length;
      dy *= StickRadius / length;
    }
    tilt = { x: dx / StickRadius, y: dy / StickRadius };
    knob.style.transform = `translate(${dx}px, ${dy}px)`;
  }

  function moveLook(role, t) {
    window.roomwalkTouchMotion(Math.round(t.clientX - role.lastX), 0);
    role.lastX = t.clientX;
    const up = role.y - t.clientY;
    setLookKey(up > LookDistance ? 'PageUp' : up < -LookDistance ? 'PageDown' : null);
  }

  touch.addEventListener('touchstart', (event) => {
    if (event.target.id === 'map' || event.target.id === 'use') return;
    event.preventDefault();
    const half = touch.getBoundingClientRect();
    for (const t of event.changedTouches) {
      const left = t.clientX < half.left + half.width / 2;
      roles.set(t.identifier, { kind: left ? 'stick' : 'look', x: t.clientX, y: t.clientY, lastX: t.clientX });
      if (left) moveStick(roles.get(t.identifier), t);
    }
  }, { passive: false });

  touch.addEventListener('touchmove', (event) => {
    event.preventDefault();
    for (const t of event.changedTouches) {
      const role = roles.get(t.identifier);
      if (role?.kind === 'stick') moveStick(role, t);
      else if (role) moveLook(role, t);
    }
  }, { passive: false });

  function ended(event) {
    for (const t of event.changedTouches) {
      const role = roles.get(t.identifier);
      roles.delete(t.identifier);
      if (role?.kind === 'stick') {
        tilt = null;
        knob.style.transform = '';
      } else if (role) {
        setLookKey(null);
      }
    }
  }
  touch.addEventListener('touchend', ended);
  touch.addEventListener('touchcancel', ended);

  // The stick's motion, by the passes that the time since the last frame holds.
  let carried = { x: 0, y: 0 }, last = null;
  function frame(now) {
    if (tilt && last !== null) {
      const passes = (now - last) * PassesPerSecond / 1000;
      carried.x += tilt.x * TurnPixels * passes;
      carried.y += tilt.y * WalkPixels * passes;
      const dx = Math.trunc(carried.x), dy = Math.trunc(carried.y);
      carried = { x: carried.x - dx, y: carried.y - dy };
      if (dx || dy) window.roomwalkTouchMotion(dx, dy);
    }
    last = now;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);

  // Buttons that stand for a key: Map for Tab, Use (doors, switches) for Space.
  for (const [id, code] of [['map', 'Tab'], ['use', 'Space']]) {
    const button = document.getElementById(id);
    button.addEventListener('touchstart', (event) => { event.preventDefault(); key(code, true); }, { passive: false });
    button.addEventListener('touchend', (event) => { event.preventDefault(); key(code, false); });
    button.addEventListener('click', () => { key(code, true); key(code, false); });
  }
})();
