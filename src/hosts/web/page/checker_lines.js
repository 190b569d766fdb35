// The checker's lines as the editor shows them: in plain words, and what
// each names in the level.
const CheckedName = /^editor\.level:(\d+): /;

// A wall the checker names by its file line ("the wall of line 15"), as
// the editor names it ("wall 3 of room 2"), since the editor shows no file.
const WallOfLine = /\b(?:the )?(solid wall|wall|opening) of line (\d+)\b/g;

function wallsNamed(text, lines) {
  return text.replace(WallOfLine, (whole, kind, line) => {
    const what = lines[Number(line)];
    if (!what?.room || what.wall === undefined) return whole;
    const named = `wall ${what.wall + 1} of room ${what.room}`;
    return kind === 'opening' ? `the opening at ${named}` : kind === 'solid wall' ? `solid ${named}` : named;
  });
}

// A line in plain words, without the file and line it names: {text,
// warning}; given the checked text's lines, the walls it names by their
// lines are named as the editor shows them.
export function plainMessage(message, lines = null) {
  let text = message.replace(CheckedName, '').replace(/^roomwalk: /, '');
  if (lines) text = wallsNamed(text, lines);
  const warning = /^warning: /.test(text);
  return { text: warning ? text.slice('warning: '.length) : text, warning };
}

// What a line names, given what each line of the checked text holds
// (level_text.js's writeLevel lines): a selection ({start}, {rooms},
// {room, wall}, {thing}), a tool to take up ({tool}) or a field to fill in ({field})
// for what is missing, or null. A line missing from the file names the
// file's last line, which holds nothing of it.
export function namedBy(message, lines) {
  if (/: the level has no start line$/.test(message)) return { tool: 'start' };
  if (/: the level has no room line$/.test(message)) return { tool: 'room' };
  const line = CheckedName.exec(message);
  const what = line && lines[Number(line[1])];
  if (!what) return null;
  if (what.title) return { field: '#title' };
  if (what.textures) return { field: '#texture-set' };
  if (what.start) return { start: true };
  if (what.lift) return { rooms: [what.lift] };
  if (what.thing !== undefined) return { thing: what.thing };
  if (what.room && what.wall !== undefined) return { room: what.room, wall: what.wall };
  return what.room ? { rooms: [what.room] } : null;
}
