// What the editor takes in from a link, an opened file or a dropped one:
// checked whole before anything replaces the work in progress.
import { MaxLevelBytes } from './share_link.js';
import { readLevel } from './level_text.js';

export { MaxLevelBytes };

// The level's own limits (a room number and a wall counter are 8-bit).
export const MaxRooms = 255;
export const MaxWalls = 256;

export function tooLarge(what) {
  return `${what} is not opened: it is larger than the 1 MiB that a level file may hold`;
}

// {level, dropped} for a text that holds a level; {refused} saying why for
// one that does not. what names the text in the message ("The link").
export function takeInLevel(text, what) {
  if (text.length > MaxLevelBytes || new TextEncoder().encode(text).length > MaxLevelBytes) {
    return { refused: tooLarge(what) };
  }
  const first = text.split(/\r\n|\r|\n/, 64).map((l) => l.split('#')[0].trim()).find(Boolean);
  if (!first || !/^roomwalk-level[ \t]/.test(first)) {
    return { refused: `${what} is not opened: it holds no level file (it does not start with a roomwalk-level line)` };
  }
  const { level, dropped } = readLevel(text);
  const walls = level.rooms.reduce((sum, room) => sum + room.walls.length, 0);
  if (level.rooms.length > MaxRooms) {
    return { refused: `${what} is not opened: its level has ${level.rooms.length} rooms, and a level holds at most ${MaxRooms}` };
  }
  if (walls > MaxWalls) {
    return { refused: `${what} is not opened: its level has ${walls} walls, and a level holds at most ${MaxWalls}` };
  }
  return { level, dropped };
}
