// The rooms whose floor or ceiling moves by itself: lifts, triggered lifts
// and doors. Each kind is one function of the world step and one row of the
// table below, which the level readers, the checker, the plan and the start
// summary all take their kinds from.
//
// A new kind: a MoverKind, its Start, Move (and, when a switch or use starts
// it, Trigger) functions in movers.cpp, and its row there (the line's keyword
// and marking word, its nouns, the edge it moves). The readers, the plan, the
// summary, the frames between passes and the sound of its edge follow from
// the row; only a line with fields of its own needs its reading in
// level_reader.cpp.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

struct Room;
struct Viewer;
struct World;

enum class MoverKind : uint8_t {
  Lift,           // one unit a pass, turning at its bounds
  TriggeredLift,  // still until a switch sends it one trip to its other end
  Door,           // a ceiling that opens on use, waits, and closes
};

enum class MoverPhase : uint8_t {
  Still,    // a lift at rest, a door closed
  Opening,  // a door going up, a triggered lift on its trip
  Waiting,  // a door fully open
  Closing,
};

// A room whose floor or ceiling moves, as the level gives it and as it plays.
struct Mover {
  uint8_t Room;
  MoverKind Kind;
  int16_t Low;        // a lift's floor at or below Low turns it upward
  int16_t High;       // one at or above High turns it downward; a door's open height
  int16_t Step;       // +1 or -1 while a lift moves
  int16_t Speed = 1;  // a door's units a pass
  int16_t Wait = 0;   // the passes a door stays open
  int16_t Timer = 0;  // passes left of a door's wait
  int16_t Goal = 0;   // the floor a triggered lift's trip ends at
  MoverPhase Phase = MoverPhase::Still;
};

// The edge of its room that a kind moves.
enum class MovingEdge : uint8_t { Floor, Ceiling };

struct MoverKindRow {
  MoverKind Kind;
  std::string_view Keyword;  // the level line that gives one
  std::string_view Word;     // the word after the line's fields that marks this kind; empty for none
  std::string_view Noun;     // as the plan and the summary name one
  std::string_view Nouns;
  MovingEdge Edge;
  bool Switched;  // a switch, or use, starts it
  void (*Start)(Mover& mover, Room& room);
  void (*Move)(Mover& mover, Room& room, bool viewerInside);
  void (*Trigger)(Mover& mover, const Room& room);  // null when nothing starts it
};

// Every kind, the classic lift first.
std::span<const MoverKindRow> MoverKinds();
const MoverKindRow& KindOf(MoverKind kind);
// The kind a level line gives: its keyword and the word after its fields
// (empty when there is none); null when no kind has them.
const MoverKindRow* KindOfLine(std::string_view keyword, std::string_view word);

// Puts every mover at its start: lifts downward, doors closed.
void StartMovers(World& world);
// Moves each mover by its kind, in the order of their lines; the viewer
// reopens a closing door it stands in.
void MoveMovers(World& world, const Viewer& viewer);
// As above with the viewer in no door.
void MoveMovers(World& world);

// A door opens (or, open, waits anew); a triggered lift at rest starts its
// trip. Every start of a mover by use or by a switch comes through here.
void TriggerMover(World& world, int mover);

// A door's opening below which the viewer cannot pass its portals: the eye
// is 32 units above the feet.
constexpr int16_t DoorPassHeight = 40;

// Whether the portal between the two rooms is shut by a door of either
// standing less than DoorPassHeight open.
bool PortalShut(const World& world, int room, int next);
