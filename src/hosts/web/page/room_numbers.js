// Room numbers as the level names them: in portals, switches, lifts and
// things.

// Every room number named anywhere becomes renumber(number); a switch or a
// thing whose room goes (0) goes with it.
export function renumberRooms(level, renumber) {
  for (const room of level.rooms) {
    for (const w of room.walls) {
      w.next = renumber(w.next);
      if (w.switch) w.switch = renumber(w.switch);
    }
  }
  level.lifts = level.lifts.filter((l) => renumber(l.room) !== 0).map((l) => ({ ...l, room: renumber(l.room) }));
  level.things = (level.things ?? []).filter((t) => renumber(t.room) !== 0).map((t) => ({ ...t, room: renumber(t.room) }));
}
