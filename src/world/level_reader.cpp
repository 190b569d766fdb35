// The lines of a level file: the characters allowed, the keywords, their
// fields and each field's range. The whole-level checks follow in
// level_geometry.cpp.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "world/level_draft.h"
#include "world/level_file.h"

namespace {

constexpr int MaxFields = 8;  // more than any line has; the rest are only counted

// Values this far out are outside every range; longer numbers stop growing
// there, so that no number wraps into a range.
constexpr int64_t Saturated = 1000000000;

// Takes an optional minus and then digits, without a plus sign or spaces; leading zeros are
// accepted. When it returns false, value is unchanged.
bool ParseInteger(std::string_view text, int32_t& value) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  // Refuses both an empty text and a lone minus.
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // v never exceeds the cap, so ten times v plus a digit fits 64 bits, and the capped value fits
    // 32. 4294967297, which would wrap to 1 in 32 bits, ends as 1000000000 and fails the range
    // check.
    v = std::min(v * 10 + (text[i] - '0'), Saturated);
  }
  value = static_cast<int32_t>(text[0] == '-' ? -v : v);
  return true;
}

bool Separator(char c) { return c == ' ' || c == '\t'; }

// Cuts a long field after 24 characters, so that a message stays readable whatever the file holds.
std::string Shown(std::string_view field) {
  return field.size() <= 24 ? std::string(field) : std::string(field.substr(0, 24)) + "...";
}

std::string ByteName(unsigned char c) {
  char name[8];
  std::snprintf(name, sizeof name, "0x%02X", c);
  return name;
}

class LineReader {
 public:
  LineReader(LevelDraft& draft, LevelFault& fault) : d_(draft), fault_(fault) {}

  bool Line(std::string_view text, uint32_t number);
  bool End(uint32_t lastLine);

 private:
  bool Fail(std::string message) {
    fault_ = {line_, std::move(message)};
    return false;
  }
  bool CheckCharacters(std::string_view text);
  void Split(std::string_view code);
  bool Fields(int low, int high, const char* usage);
  bool Number(int index, const char* what, int32_t low, int32_t high, int32_t& value);
  bool Texture(int index, const char* what, uint8_t& value);
  bool RoomNumber(int index, const char* what, int32_t& value);

  bool Version();
  bool Title(std::string_view code);
  bool Textures();
  bool StartLine();
  bool RoomLine();
  bool WallLine();
  bool LiftLine();
  bool DoorLine();
  bool SwitchLine();
  bool LightLine();
  bool SkyLine();
  bool ThingLine();
  bool NeedsVersion2(std::string_view keyword);
  bool AddMover(const DraftMover& mover);

  LevelDraft& d_;
  LevelFault& fault_;
  uint32_t line_ = 0;
  bool versionSeen_ = false;
  bool titleSeen_ = false;
  // Also tells whether the line was seen: 0 means not yet, as line numbers start at 1.
  uint32_t texturesLine_ = 0;
  // Views into the line being read, with the keyword at entry 0. They hold only as long as that
  // text.
  std::string_view fields_[MaxFields];
  int fieldCount_ = 0;  // after the keyword, also those beyond MaxFields
};

// Outside a comment only printable ASCII and tabs; a comment may hold any
// text but a NUL.
bool LineReader::CheckCharacters(std::string_view text) {
  bool comment = false;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Tested before the comment flag, so that a NUL is refused inside a comment as well.
    if (c == 0) return Fail("a NUL byte; a level file is text");
    if (c == '#') comment = true;
    if (comment || c == '\t' || (c >= 0x20 && c <= 0x7E)) continue;
    // ReadLevel has already taken one carriage return off the end, so one found here stands
    // elsewhere or is doubled.
    if (c == '\r') return Fail("a carriage return that does not end the line");
    return Fail("byte " + ByteName(c) + " is not printable ASCII; other text may stand only in a comment");
  }
  return true;
}

// "wall 0 0 2 1" gives the keyword and a count of 4. A line of blanks leaves the count at -1,
// which Line takes as nothing to read.
void LineReader::Split(std::string_view code) {
  fieldCount_ = -1;  // the keyword is not counted
  size_t i = 0;
  while (true) {
    while (i < code.size() && Separator(code[i])) ++i;
    if (i == code.size()) break;
    const size_t start = i;
    while (i < code.size() && !Separator(code[i])) ++i;
    // Fields past the array are counted but not stored, so the count in the message is still
    // right.
    if (fieldCount_ + 1 < MaxFields) fields_[fieldCount_ + 1] = code.substr(start, i - start);
    ++fieldCount_;
  }
}

// Call this before reading fields by number. Split does not clear old entries, so one beyond the
// count still holds a view from an earlier line.
bool LineReader::Fields(int low, int high, const char* usage) {
  if (fieldCount_ >= low && fieldCount_ <= high) return true;
  return Fail(std::string("'") + usage + "' has " + std::to_string(low) +
              (high > low ? " or " + std::to_string(high) : "") + (high == 1 ? " field" : " fields") +
              " after the keyword, not " + std::to_string(fieldCount_));
}

bool LineReader::Number(int index, const char* what, int32_t low, int32_t high, int32_t& value) {
  const std::string_view text = fields_[index];
  if (!ParseInteger(text, value)) return Fail(std::string(what) + " '" + Shown(text) + "' is not a whole number");
  if (value < low || value > high)
    return Fail(std::string(what) + " " + Shown(text) + " is outside " + std::to_string(low) + ".." +
                std::to_string(high));
  return true;
}

// A room number is checked against the rooms once the file is read; one of
// ten digits or more is no room of any level already.
bool LineReader::RoomNumber(int index, const char* what, int32_t& value) {
  // The full range leaves only the whole-number test to Number. NEXT -1 or 300 gets through here
  // and is refused once the number of rooms is known.
  if (!Number(index, what, INT32_MIN, INT32_MAX, value)) return false;
  if (value <= -Saturated || value >= Saturated)
    return Fail(std::string(what) + " " + Shown(fields_[index]) + " is not a room of this level");
  return true;
}

bool LineReader::Texture(int index, const char* what, uint8_t& value) {
  int32_t n = 0;
  if (!Number(index, what, 1, 255, n)) return false;
  value = static_cast<uint8_t>(n);
  // Keeps the first line only. The range check has put n within 1 to 255, so it fits the table.
  if (d_.TextureLine[n] == 0) d_.TextureLine[n] = line_;
  return true;
}

bool LineReader::Version() {
  if (!Fields(1, 1, "roomwalk-level VERSION")) return false;
  if (fields_[1] != "1" && fields_[1] != "2")
    return Fail("version '" + Shown(fields_[1]) + "' cannot be read: this roomwalk reads versions 1 and 2");
  d_.Version = fields_[1] == "1" ? 1 : 2;
  versionSeen_ = true;
  return true;
}

// Works on the raw line rather than the fields, because a title may hold several words and its
// inner spaces must be kept. A # still ends it, since the comment was cut off before.
bool LineReader::Title(std::string_view code) {
  if (titleSeen_) return Fail("a second title line; a level has at most one");
  titleSeen_ = true;
  std::string_view text = code.substr(5);  // after "title"
  while (!text.empty() && Separator(text.front())) text.remove_prefix(1);
  while (!text.empty() && Separator(text.back())) text.remove_suffix(1);
  if (text.empty()) return Fail("the title line has no text");
  // Tabs at the ends are already trimmed, so this concerns those between words.
  if (text.find('\t') != std::string_view::npos) return Fail("a title holds no tabs");
  if (text.size() > MaxTitleLength)
    return Fail("the title has " + std::to_string(text.size()) + " characters; at most " +
                std::to_string(MaxTitleLength) + " fit");
  d_.Title = text;
  return true;
}

// The name of a texture set: a folder's name on every system, and a word in
// the page's address.
bool LineReader::Textures() {
  if (texturesLine_ != 0) return Fail("a second textures line; the first is line " + std::to_string(texturesLine_));
  if (!Fields(1, 1, "textures NAME")) return false;
  const std::string_view name = fields_[1];
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  if (!plain || name.size() > MaxTexturesNameLength)
    return Fail("texture set name '" + Shown(name) + "' is not 1 to " + std::to_string(MaxTexturesNameLength) +
                " letters, digits, - or _");
  d_.Textures = name;
  texturesLine_ = line_;
  return true;
}

bool LineReader::StartLine() {
  if (d_.StartLine != 0) return Fail("a second start line; the first is line " + std::to_string(d_.StartLine));
  int32_t angle = 0;
  if (!Fields(4, 4, "start X Y ROOM ANGLE") || !Number(1, "start X", 0, MaxCoordinate, d_.StartX) ||
      !Number(2, "start Y", 0, MaxCoordinate, d_.StartY) || !RoomNumber(3, "start ROOM", d_.StartRoom) ||
      !Number(4, "ANGLE", 0, 255, angle))
    return false;
  d_.StartAngle = static_cast<uint8_t>(angle);
  d_.StartLine = line_;
  return true;
}

bool LineReader::RoomLine() {
  // Tested before the count goes up, so the new room's number is at most 255 and fits the table.
  if (d_.RoomCount == MaxRooms) return Fail("room 256: a level has at most 255 rooms");
  int32_t floor = 0, height = 0, flags = 0;
  DraftRoom room{};
  // The flags stay 0 when the fifth field is left out.
  if (!Fields(4, 5, "room FLOOR HEIGHT CEILING FLOORTEX [FLAGS]") ||
      !Number(1, "FLOOR", LowestFloor, HighestFloor, floor) || !Number(2, "HEIGHT", 1, MaxRoomHeight, height) ||
      !Texture(3, "CEILING texture", room.CeilingTexture) || !Texture(4, "FLOORTEX texture", room.FloorTexture) ||
      (fieldCount_ == 5 && !Number(5, "FLAGS", 0, 255, flags)))
    return false;
  room.Floor = static_cast<int16_t>(floor);
  room.Height = static_cast<int16_t>(height);
  room.Flags = static_cast<uint8_t>(flags);
  // The room's walls begin where the walls so far end. As wall lines go to the latest room, each
  // room's walls lie together in the table.
  room.FirstWall = d_.WallCount;
  room.Line = line_;
  d_.Rooms[++d_.RoomCount] = room;
  return true;
}

bool LineReader::WallLine() {
  if (d_.RoomCount == 0) return Fail("a wall line before the first room line; walls follow their room");
  if (d_.WallCount == MaxWalls) return Fail("wall 257: a level has at most 256 walls");
  DraftWall wall{};
  if (!Fields(4, 4, "wall X Y NEXT TEXTURE") || !Number(1, "wall X", 0, MaxCoordinate, wall.X) ||
      !Number(2, "wall Y", 0, MaxCoordinate, wall.Y) || !RoomNumber(3, "NEXT", wall.Next) ||
      !Texture(4, "wall TEXTURE", wall.Texture))
    return false;
  wall.Line = line_;
  d_.Walls[d_.WallCount++] = wall;
  // The wall belongs to the room line last read, whose index is RoomCount because rooms count from
  // 1.
  ++d_.Rooms[d_.RoomCount].Walls;
  return true;
}

// A lift line's fields, then in version 2 the word that makes it wait for
// a switch.
bool LineReader::LiftLine() {
  const bool worded = fieldCount_ == 4;
  if (worded && d_.Version < 2) return NeedsVersion2("a lift line with a fourth field");
  int32_t room = 0, low = 0, high = 0;
  if (!Fields(3, d_.Version < 2 ? 3 : 4, d_.Version < 2 ? "lift ROOM LOW HIGH" : "lift ROOM LOW HIGH [trigger]") ||
      !RoomNumber(1, "lift ROOM", room) || !Number(2, "LOW", LowestFloor, HighestFloor, low) ||
      !Number(3, "HIGH", LowestFloor, HighestFloor, high))
    return false;
  if (low >= high) return Fail("LOW " + std::to_string(low) + " must be below HIGH " + std::to_string(high));
  const MoverKindRow* kind = KindOfLine("lift", worded ? fields_[4] : "");
  if (kind == nullptr) return Fail("a lift's fourth field is 'trigger', not '" + Shown(fields_[4]) + "'");
  return AddMover({room, kind->Kind, static_cast<int16_t>(low), static_cast<int16_t>(high), 1, 0, line_});
}

bool LineReader::DoorLine() {
  int32_t room = 0, speed = DefaultDoorSpeed, wait = DefaultDoorWait;
  if (!Fields(1, 3, "door ROOM [SPEED [WAIT]]") || !RoomNumber(1, "door ROOM", room) ||
      (fieldCount_ >= 2 && !Number(2, "door SPEED", 1, MaxDoorSpeed, speed)) ||
      (fieldCount_ == 3 && !Number(3, "door WAIT", 1, MaxDoorWait, wait)))
    return false;
  return AddMover({room, MoverKind::Door, 0, 0, static_cast<int16_t>(speed), static_cast<int16_t>(wait), line_});
}

bool LineReader::AddMover(const DraftMover& mover) {
  for (int i = 0; i < d_.MoverCount; ++i) {
    const DraftMover& first = d_.Movers[i];
    if (first.Room != mover.Room) continue;
    const std::string_view had = KindOf(first.Kind).Keyword, has = KindOf(mover.Kind).Keyword;
    if (had == has)
      return Fail("a second " + std::string(has) + " for room " + std::to_string(mover.Room) + "; the first is line " +
                  std::to_string(first.Line));
    return Fail("a " + std::string(has) + " for room " + std::to_string(mover.Room) + ", which has a " +
                std::string(had) + " on line " + std::to_string(first.Line) + "; a room has at most one");
  }
  // At most one mover per room, and 255 rooms: a 256th repeats a room or
  // names none, which the loop above or the end's room check refuses.
  if (d_.MoverCount == MaxRooms) return Fail("room " + std::to_string(mover.Room) + " is not a room of this level");
  d_.Movers[d_.MoverCount++] = mover;
  return true;
}

bool LineReader::SwitchLine() {
  DraftSwitch s{};
  if (!Fields(3, 3, "switch ROOM WALL TARGET") || !RoomNumber(1, "switch ROOM", s.Room) ||
      !Number(2, "switch WALL", 1, MaxWalls, s.Wall) || !RoomNumber(3, "switch TARGET", s.Target))
    return false;
  s.Line = line_;
  d_.Switches.push_back(s);
  return true;
}

bool LineReader::LightLine() {
  DraftRoomLook light{};
  if (!Fields(2, 2, "light ROOM LEVEL") || !RoomNumber(1, "light ROOM", light.Room) ||
      !Number(2, "light LEVEL", -MaxLight, MaxLight, light.Value))
    return false;
  for (const DraftRoomLook& other : d_.Lights)
    if (other.Room == light.Room)
      return Fail("a second light for room " + std::to_string(light.Room) + "; the first is line " +
                  std::to_string(other.Line));
  light.Line = line_;
  d_.Lights.push_back(light);
  return true;
}

bool LineReader::SkyLine() {
  DraftRoomLook sky{};
  uint8_t texture = 0;
  if (!Fields(2, 2, "sky ROOM TEXTURE") || !RoomNumber(1, "sky ROOM", sky.Room) || !Texture(2, "sky TEXTURE", texture))
    return false;
  for (const DraftRoomLook& other : d_.Skies)
    if (other.Room == sky.Room)
      return Fail("a second sky for room " + std::to_string(sky.Room) + "; the first is line " +
                  std::to_string(other.Line));
  sky.Value = texture;
  sky.Line = line_;
  d_.Skies.push_back(sky);
  return true;
}

bool LineReader::ThingLine() {
  if (d_.Things.size() == MaxThings) return Fail("thing 256: a level has at most 255 things");
  DraftThing thing{};
  int32_t size = DefaultThingSize;
  if (!Fields(4, 5, "thing X Y ROOM TEXTURE [SIZE]") || !Number(1, "thing X", 0, MaxCoordinate, thing.X) ||
      !Number(2, "thing Y", 0, MaxCoordinate, thing.Y) || !RoomNumber(3, "thing ROOM", thing.Room) ||
      !Texture(4, "thing TEXTURE", thing.Texture) ||
      (fieldCount_ == 5 && !Number(5, "thing SIZE", MinThingSize, MaxThingSize, size)))
    return false;
  thing.Size = static_cast<int16_t>(size);
  thing.Line = line_;
  d_.Things.push_back(thing);
  return true;
}

bool LineReader::NeedsVersion2(std::string_view what) {
  return Fail(std::string(what) + " needs roomwalk-level 2; this file is version 1");
}

bool LineReader::Line(std::string_view text, uint32_t number) {
  line_ = number;
  if (!CheckCharacters(text)) return false;
  const std::string_view code = text.substr(0, text.find('#'));
  Split(code);
  if (fieldCount_ < 0) return true;  // blank or comment
  const std::string_view keyword = fields_[0];
  if (!versionSeen_) {
    if (keyword != "roomwalk-level") return Fail("this is not a level file: its first line must be 'roomwalk-level 1'");
    return Version();
  }
  if (keyword == "title") return Title(code.substr(code.find("title")));
  if (keyword == "textures") return Textures();
  if (keyword == "start") return StartLine();
  if (keyword == "room") return RoomLine();
  if (keyword == "wall") return WallLine();
  if (keyword == "lift") return LiftLine();
  using LineOfKind = bool (LineReader::*)();
  constexpr std::pair<std::string_view, LineOfKind> Version2Lines[] = {{"door", &LineReader::DoorLine},
                                                                       {"switch", &LineReader::SwitchLine},
                                                                       {"light", &LineReader::LightLine},
                                                                       {"sky", &LineReader::SkyLine},
                                                                       {"thing", &LineReader::ThingLine}};
  for (const auto& [name, read] : Version2Lines) {
    if (keyword != name) continue;
    if (d_.Version < 2) return NeedsVersion2("a " + std::string(keyword) + " line");
    return (this->*read)();
  }
  if (keyword == "roomwalk-level") return Fail("a second version line");
  return Fail("unknown keyword '" + Shown(keyword) +
              "'; a line starts with title, textures, start, room, wall or lift" +
              (d_.Version < 2 ? "" : ", door, switch, light, sky or thing"));
}

// Something absent from the whole file has no line of its own, so the last line is named.
bool LineReader::End(uint32_t lastLine) {
  line_ = lastLine;
  if (!versionSeen_) return Fail("this is not a level file: it has no 'roomwalk-level 1' line");
  if (d_.RoomCount == 0) return Fail("the level has no room line");
  if (d_.StartLine == 0) return Fail("the level has no start line");
  return true;
}

// The number of the line that holds the byte at offset.
uint32_t LineOf(std::string_view text, size_t offset) {
  uint32_t line = 1;
  // Counts the line feeds before the offset, so a line feed belongs to the line it ends.
  for (size_t i = 0; i < offset; ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

bool ReadLevel(std::string_view text, std::string_view name, Level& level, LevelError& error) {
  level = Level{};
  error = {std::string(name), 0, ""};
  if (text.size() > MaxLevelFileBytes) {
    // The line that holds the first byte beyond the limit.
    error.Line = LineOf(text, MaxLevelFileBytes);
    error.Message = "the file is larger than 1 MiB";
    return false;
  }
  // On the heap, because the draft carries full-size tables of rooms, walls and lifts.
  const auto draft = std::make_unique<LevelDraft>();
  LevelFault fault;
  LineReader reader(*draft, fault);
  uint32_t number = 0;
  bool ok = true;
  for (size_t at = 0; ok && at < text.size();) {
    // A last line without a line feed ends at the end of the text. After a final line feed no
    // empty line follows: "a\nb\n" has two lines.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    // Accepts files whose lines end in a carriage return and a line feed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ok = reader.Line(line, ++number);
    at = end + 1;
  }
  ok = ok && reader.End(number == 0 ? 1 : number) && FinishLevel(*draft, level, fault);
  if (!ok) {
    level = Level{};
    error.Line = fault.Line;
    error.Message = fault.Message;
    return false;
  }
  // Set only on success; a filled source tells CheckLevelTextures that the level came from a file.
  level.Source = name;
  return true;
}
