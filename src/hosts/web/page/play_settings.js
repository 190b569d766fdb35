// How the editor's Play runs, as the player page does: from the start or the
// camera, at a detail, widescreen or not, the keys speeding up or not. The
// settings are fields of the page, kept in the browser's storage.
const Stored = 'roomwalk-editor-play';
const Fields = ['play-from', 'play-detail', 'play-widescreen', 'play-accelerate'];

const field = (id) => document.getElementById(id);
const valueOf = (e) => (e.type === 'checkbox' ? e.checked : e.value);

function keep() {
  const kept = Object.fromEntries(Fields.map((id) => [id, valueOf(field(id))]));
  try { localStorage.setItem(Stored, JSON.stringify(kept)); } catch (error) { /* kept for this page only */ }
}

export function watchPlaySettings() {
  for (const id of Fields) field(id).addEventListener('change', keep);
}

// The fields as they were kept; a value the fields no longer offer is left out.
export function restorePlaySettings() {
  let kept = {};
  try { kept = JSON.parse(localStorage.getItem(Stored) || '{}') || {}; } catch (error) { /* none kept */ }
  for (const id of Fields) {
    const e = field(id);
    if (!(id in kept)) continue;
    if (e.type === 'checkbox') e.checked = kept[id] === true;
    else if ([...e.options].some((o) => o.value === kept[id])) e.value = kept[id];
  }
}

// The engine's parameters for a run of the level file at path; a widescreen
// picture takes the stage's shape, with the classic picture's tall pixels.
export function playParameters(path, stage) {
  const parameters = [['level', path], ['detail', field('play-detail').value],
    ['acceleration', field('play-accelerate').checked ? '1' : '0']];
  if (field('play-widescreen').checked) {
    const ratio = Math.min(Math.max(stage.clientWidth / Math.max(stage.clientHeight, 1), 4 / 3), 32 / 9);
    parameters.push(['aspect', `${Math.round(ratio * 90)}:90`]);
  }
  return parameters;
}
