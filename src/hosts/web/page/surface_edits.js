// Changes to a surface that the view shows, {kind, room, wall} as the
// engine's pick gives it (the room numbered from 1, the wall counted from 1
// in its room): each works on the level it is given, as level_edits.js's do.
import { roomLabelPlace } from './level_edits.js';

// The surface's previous (by -1) or next (by 1) page of a set of pages,
// round from the last to the first; a page beyond the set counts as its last.
export function turnTexture(level, pick, pages, by) {
  const turned = (n) => ((Math.min(Math.max(n, 1), pages) - 1 + by + pages) % pages) + 1;
  const room = level.rooms[pick.room - 1];
  if (pick.kind === 'wall') room.walls[pick.wall - 1].texture = turned(room.walls[pick.wall - 1].texture);
  else if (pick.kind === 'floor') room.floorTexture = turned(room.floorTexture);
  else if (pick.kind === 'ceiling') room.ceiling = turned(room.ceiling);
  return {};
}

// The floor or the ceiling raised (step above 0) or lowered; the room's
// other surface stays where it is.
export function moveFloorOrCeiling(level, pick, step) {
  const room = level.rooms[pick.room - 1];
  if (pick.kind !== 'floor' && pick.kind !== 'ceiling') return {};
  const height = pick.kind === 'floor' ? room.height - step : room.height + step;
  if (height < 1) return { refused: `room ${pick.room}'s floor and ceiling would meet`, at: roomLabelPlace(room) };
  if (pick.kind === 'floor') room.floor += step;
  room.height = height;
  return {};
}
