// The whole-level checks of a level file and the tables they give.
#include <cstdint>
#include <string>

#include "world/level_draft.h"

namespace {

// 64 bits wide, so that the products in the turn tests cannot overflow.
struct Step {
  int64_t X, Y;
};

std::string Point(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Wraps at both ends: in a room of 4 walls, k = -1 gives wall 3 and k = 4 gives wall 0. k may not
// be below minus the wall count, and the room must have walls, or the remainder divides by zero.
const DraftWall& WallOf(const LevelDraft& d, const DraftRoom& room, int k) {
  return d.Walls[room.FirstWall + (k + room.Walls) % room.Walls];
}

// A wall line gives only its start vertex, so the end is the start of the next wall; the last wall
// closes the outline at the first vertex.
Step StepOf(const LevelDraft& d, const DraftRoom& room, int k) {
  const DraftWall& from = WallOf(d, room, k);
  const DraftWall& to = WallOf(d, room, k + 1);
  return {int64_t{to.X} - from.X, int64_t{to.Y} - from.Y};
}

// Directions in [0, pi) count as the upper half: a walk round the outline
// that only turns left enters it from the lower half once per turn round.
bool UpperHalf(Step s) { return s.Y > 0 || (s.Y == 0 && s.X > 0); }

// Returns false so that a check can record the fault and leave in one statement.
bool Fail(LevelFault& fault, uint32_t line, std::string message) {
  fault = {line, std::move(message)};
  return false;
}

bool CheckOutline(const LevelDraft& d, int r, LevelFault& fault) {
  const DraftRoom& room = d.Rooms[r];
  const std::string name = "room " + std::to_string(r);
  if (room.Walls < 3)
    return Fail(fault, room.Line,
                name + " has " + std::to_string(room.Walls) + (room.Walls == 1 ? " wall" : " walls") +
                    "; a room needs at least 3");
  for (int k = 0; k < room.Walls; ++k) {
    const Step s = StepOf(d, room, k);
    if (s.X == 0 && s.Y == 0)
      return Fail(fault, WallOf(d, room, k).Line, "a wall of length 0: its vertex is also the next wall's");
  }
  int turnsRound = 0;
  for (int k = 0; k < room.Walls; ++k) {
    const Step in = StepOf(d, room, k - 1);
    const Step out = StepOf(d, room, k);
    const int64_t cross = in.X * out.Y - in.Y * out.X;
    const int64_t along = in.X * out.X + in.Y * out.Y;
    const DraftWall& w = WallOf(d, room, k);
    if (cross < 0)
      return Fail(fault, w.Line,
                  "the outline of " + name + " turns right at " + Point(w.X, w.Y) +
                      "; a room must be convex, its walls listed counter-clockwise");
    if (cross == 0 && along < 0)
      return Fail(fault, w.Line, "the outline of " + name + " turns back at " + Point(w.X, w.Y));
    turnsRound += !UpperHalf(in) && UpperHalf(out);
  }
  if (turnsRound != 1)
    return Fail(
        fault, room.Line,
        "the outline of " + name + " goes round " + std::to_string(turnsRound) + " times; it must go round once");
  return true;
}

// Walls lie in room order without gaps, so the first room whose end is past i owns it. i must be
// below WallCount, or the search runs past the last room.
int RoomOfWall(const LevelDraft& d, int i) {
  int r = 1;
  while (i >= d.Rooms[r].FirstWall + d.Rooms[r].Walls) ++r;
  return r;
}

// Has to pass before CheckTwins, which uses NEXT as an index into the rooms. It also keeps NEXT
// within 255, so that FillTables can store it in a byte.
bool CheckNextRooms(const LevelDraft& d, LevelFault& fault) {
  for (int i = 0; i < d.WallCount; ++i) {
    const DraftWall& w = d.Walls[i];
    if (w.Next == 0) continue;
    if (w.Next < 0 || w.Next > d.RoomCount)
      return Fail(fault, w.Line,
                  "NEXT " + std::to_string(w.Next) + " is not a room of this level, which has rooms 1 to " +
                      std::to_string(d.RoomCount));
    if (w.Next == RoomOfWall(d, i))
      return Fail(fault, w.Line, "NEXT " + std::to_string(w.Next) + " is the wall's own room");
  }
  return true;
}

// A portal of room A from P to Q into room B needs exactly one wall of B from
// Q to P back into A.
bool CheckTwins(const LevelDraft& d, LevelFault& fault) {
  for (int r = 1; r <= d.RoomCount; ++r) {
    const DraftRoom& room = d.Rooms[r];
    for (int k = 0; k < room.Walls; ++k) {
      const DraftWall& p = WallOf(d, room, k);
      const DraftWall& q = WallOf(d, room, k + 1);
      if (p.Next == 0) continue;
      const DraftRoom& other = d.Rooms[p.Next];
      int twins = 0;
      for (int j = 0; j < other.Walls; ++j) {
        const DraftWall& a = WallOf(d, other, j);
        const DraftWall& b = WallOf(d, other, j + 1);
        twins += a.Next == r && a.X == q.X && a.Y == q.Y && b.X == p.X && b.Y == p.Y;
      }
      if (twins != 1)
        return Fail(fault, p.Line,
                    "the portal into room " + std::to_string(p.Next) +
                        (twins == 0 ? " has no twin" : " has more than one twin") + ": room " + std::to_string(p.Next) +
                        " needs one wall from " + Point(q.X, q.Y) + " to " + Point(p.X, p.Y) + " with NEXT " +
                        std::to_string(r));
    }
  }
  return true;
}

bool StrictlyInside(const LevelDraft& d, const DraftRoom& r, int64_t x, int64_t y) {
  for (int k = 0; k < r.Walls; ++k) {
    const DraftWall& v = WallOf(d, r, k);
    const Step s = StepOf(d, r, k);
    if (s.X * (y - v.Y) - s.Y * (x - v.X) <= 0) return false;
  }
  return true;
}

bool CheckStart(const LevelDraft& d, LevelFault& fault) {
  const std::string room = "room " + std::to_string(d.StartRoom);
  if (d.StartRoom < 1 || d.StartRoom > d.RoomCount)
    return Fail(fault, d.StartLine, "the start " + room + " is not a room of this level");
  if (!StrictlyInside(d, d.Rooms[d.StartRoom], d.StartX, d.StartY))
    return Fail(fault, d.StartLine, "the start " + Point(d.StartX, d.StartY) + " is not strictly inside " + room);
  return true;
}

bool IsRoom(const LevelDraft& d, int32_t room) { return room >= 1 && room <= d.RoomCount; }

bool CheckMovers(const LevelDraft& d, LevelFault& fault) {
  for (int i = 0; i < d.MoverCount; ++i) {
    const DraftMover& mover = d.Movers[i];
    if (!IsRoom(d, mover.Room))
      return Fail(fault, mover.Line,
                  "the " + std::string(KindOf(mover.Kind).Noun) + "'s room " + std::to_string(mover.Room) +
                      " is not a room of this level");
  }
  return true;
}

bool CheckRoomNamed(const LevelDraft& d, int32_t room, uint32_t line, const char* what, LevelFault& fault) {
  if (IsRoom(d, room)) return true;
  return Fail(fault, line, std::string(what) + " " + std::to_string(room) + " is not a room of this level");
}

bool CheckSwitches(const LevelDraft& d, LevelFault& fault) {
  for (const DraftSwitch& s : d.Switches) {
    if (!CheckRoomNamed(d, s.Room, s.Line, "the switch's room", fault)) return false;
    const DraftRoom& room = d.Rooms[s.Room];
    if (s.Wall > room.Walls)
      return Fail(fault, s.Line,
                  "room " + std::to_string(s.Room) + " has " + std::to_string(room.Walls) + " walls, not " +
                      std::to_string(s.Wall));
    if (d.Walls[room.FirstWall + s.Wall - 1].Next != 0)
      return Fail(fault, s.Line,
                  "wall " + std::to_string(s.Wall) + " of room " + std::to_string(s.Room) +
                      " is a portal; a switch is a solid wall");
    // A target that nothing starts is the checker's warning, not an error.
    if (!CheckRoomNamed(d, s.Target, s.Line, "the switch's target", fault)) return false;
  }
  return true;
}

bool CheckLooks(const LevelDraft& d, LevelFault& fault) {
  for (const DraftRoomLook& light : d.Lights)
    if (!CheckRoomNamed(d, light.Room, light.Line, "the light's room", fault)) return false;
  for (const DraftRoomLook& sky : d.Skies)
    if (!CheckRoomNamed(d, sky.Room, sky.Line, "the sky's room", fault)) return false;
  return true;
}

bool CheckThings(const LevelDraft& d, LevelFault& fault) {
  for (const DraftThing& thing : d.Things) {
    if (!CheckRoomNamed(d, thing.Room, thing.Line, "the thing's room", fault)) return false;
    if (!StrictlyInside(d, d.Rooms[thing.Room], thing.X, thing.Y))
      return Fail(
          fault, thing.Line,
          "the thing at " + Point(thing.X, thing.Y) + " is not strictly inside room " + std::to_string(thing.Room));
  }
  return true;
}

void FillTables(const LevelDraft& d, Level& level) {
  level.Title = d.Title;
  level.Textures = d.Textures;
  level.RoomCount = d.RoomCount;
  level.WallCount = d.WallCount;
  for (Room& room : level.Rooms) room = {0, 0, 0, 0, 0, 0, 0, 1, 0};  // no walls
  for (int r = 1; r <= d.RoomCount; ++r) {
    const DraftRoom& dr = d.Rooms[r];
    const DraftWall& first = d.Walls[dr.FirstWall];
    level.Rooms[r] = {static_cast<uint16_t>(first.Y),
                      static_cast<uint16_t>(first.X),
                      dr.Floor,
                      dr.Height,
                      dr.CeilingTexture,
                      dr.FloorTexture,
                      dr.Flags,
                      static_cast<int16_t>(dr.FirstWall),
                      static_cast<int16_t>(dr.FirstWall + dr.Walls - 1)};
    for (int k = 0; k < dr.Walls; ++k) {
      const DraftWall& w = WallOf(d, dr, k);
      const Step s = StepOf(d, dr, k);
      level.Walls[dr.FirstWall + k] = {static_cast<int16_t>(s.X), static_cast<int16_t>(s.Y), 0,
                                       static_cast<uint8_t>(w.Next), w.Texture};
    }
  }
  for (int i = 0; i < d.MoverCount; ++i) {
    const DraftMover& m = d.Movers[i];
    Mover mover{static_cast<uint8_t>(m.Room), m.Kind, m.Low, m.High, 0, m.Speed, m.Wait};
    if (m.Kind == MoverKind::Door) mover.High = d.Rooms[m.Room].Height;  // its open height
    AddMover(level, mover);
  }
  for (const DraftSwitch& s : d.Switches)
    level.SwitchTarget[d.Rooms[s.Room].FirstWall + s.Wall - 1] = static_cast<uint8_t>(s.Target);
  for (const DraftRoomLook& light : d.Lights) level.Looks[light.Room].Light = static_cast<int16_t>(light.Value);
  for (const DraftRoomLook& sky : d.Skies) level.Looks[sky.Room].Sky = static_cast<uint8_t>(sky.Value);
  for (const DraftThing& t : d.Things)
    level.Things[level.ThingCount++] = {static_cast<int16_t>(t.X), static_cast<int16_t>(t.Y),
                                        static_cast<uint8_t>(t.Room), t.Texture, t.Size};
  level.Version = d.Version;
  level.StartX = static_cast<int16_t>(d.StartX);
  level.StartY = static_cast<int16_t>(d.StartY);
  level.StartRoom = static_cast<int16_t>(d.StartRoom);
  level.StartAngle = d.StartAngle;
  for (int t = 0; t < 256; ++t) level.TextureLine[t] = d.TextureLine[t];
}

}  // namespace

bool FinishLevel(const LevelDraft& d, Level& level, LevelFault& fault) {
  for (int r = 1; r <= d.RoomCount; ++r)
    if (!CheckOutline(d, r, fault)) return false;
  if (!CheckNextRooms(d, fault) || !CheckTwins(d, fault) || !CheckStart(d, fault) || !CheckMovers(d, fault) ||
      !CheckSwitches(d, fault) || !CheckLooks(d, fault) || !CheckThings(d, fault))
    return false;
  FillTables(d, level);
  return true;
}
