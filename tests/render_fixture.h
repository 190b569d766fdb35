// Fixtures of the renderer tests: the pieces a frame is drawn from, as the
// engine holds them, over a frame buffer of the classic screen; hand-made
// texture pages and shade tables whose bytes say where they came from, and
// the generated data files loaded in-process.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/video.h"
#include "render/render.h"
#include "render/wall_draw.h"
#include "test_support.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/viewer.h"
#include "world/world.h"

// FNV-1a of a whole frame buffer.
inline uint32_t FrameChecksum(const uint8_t* bytes, size_t count = FrameBufferSize) { return Fnv1a(bytes, count); }

// Where the viewer stands and looks, and how high the lift is.
struct View {
  int16_t X, Y, Room, Pitch, Z, LiftFloor;
  uint8_t Angle;
};

// The data files that the generator makes, loaded as LoadAssets would load
// them, without the console and the heap.
struct GeneratedData {
  std::vector<uint8_t> Walls;
  std::vector<uint8_t> Shades;
  std::vector<uint8_t*> Pages;
  uint8_t Palette[PaletteSize] = {};
  bool Loaded = false;
};

inline GeneratedData& LoadGeneratedData();

// A level in play, its viewer, the assets and a renderer drawing into a
// frame buffer of 320 x 200: what a frame is made from.
struct RenderScene {
  Level level = BuiltInLevel();
  World world = level;
  Viewer viewer = StartViewer(level);
  Assets assets;
  Renderer renderer;
  uint8_t FrameBuffer[FrameBufferSize] = {};

  RenderScene() = default;
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  Frame Screen() { return {FrameBuffer, ScreenWidth, ScreenHeight, ScreenWidth}; }
  uint8_t Pixel(int x, int y) const { return FrameBuffer[y * ScreenWidth + x]; }
  uint32_t FrameChecksum() const { return ::FrameChecksum(FrameBuffer); }

  // The frame as the renderer draws it from where the viewer is.
  void Render() { RenderFrame(renderer, world, viewer, assets, Screen()); }
  // The frame of a pass: this pass's fall, then the drawing.
  void FallThenRender() {
    ApplyGravity(world, viewer);
    Render();
  }

  // The level's rooms, walls, movers and start view back in play.
  void ResetWorld() {
    world = level;
    viewer = StartViewer(level);
  }
  void UseLevel(const Level& next) {
    level = next;
    ResetWorld();
  }

  void PlaceViewer(const View& v) {
    viewer.PlayerX = v.X;
    viewer.PlayerY = v.Y;
    viewer.CurrentRoom = v.Room;
    viewer.Pitch = v.Pitch;
    viewer.PlayerZ = v.Z;
    viewer.FallSpeed = 0;
    viewer.Angle = v.Angle;
    if (world.MoverCount > 0) world.Rooms[world.Movers[0].Room].Floor = v.LiftFloor;
  }

  // Puts the generated assets in place of the loaded ones; the level's wall
  // lengths are completed as at start-up.
  bool UseGeneratedData() {
    GeneratedData& d = LoadGeneratedData();
    if (!d.Loaded) return false;
    assets.TexturePages = d.Pages.data();
    assets.TextureCount = static_cast<uint16_t>(d.Pages.size());
    assets.ShadeTable = d.Shades.data();
    std::memcpy(assets.Palette, d.Palette, PaletteSize);
    CompleteWallLengths(world);
    return true;
  }

  // The clip buffers as a frame starts.
  void OpenWindow() {
    FillWords(renderer.TopClip.data(), renderer.Geometry.ClipResetColumns, renderer.Geometry.ViewTop);
    FillWords(renderer.BottomClip.data(), renderer.Geometry.ClipResetColumns, renderer.Geometry.ViewBottom);
  }
};

// Pages whose texels name their own coordinates, and a shade table that
// either passes colours through or names the level.
class RenderFixture : public ::testing::Test, public RenderScene {
 protected:
  // Page 1: texel = u. Page 2: texel = 64 + v. Pages 3 and 4: one texel
  // everywhere, 200 and 210.
  static constexpr uint8_t FlatTexel = 200;
  static constexpr uint8_t OtherFlatTexel = 210;

  void SetUp() override {
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v) {
        pages_[0][u * 64 + v] = static_cast<uint8_t>(u);
        pages_[1][u * 64 + v] = static_cast<uint8_t>(64 + v);
        pages_[2][u * 64 + v] = FlatTexel;
        pages_[3][u * 64 + v] = OtherFlatTexel;
      }
    for (int n = 0; n < 4; ++n) pageTable_[n] = pages_[n];
    assets.TexturePages = pageTable_;
    assets.TextureCount = 4;
    assets.ShadeTable = shades_;
    PassColours();
    std::memset(FrameBuffer, 1, sizeof FrameBuffer);
    OpenWindow();
    // What a frame sets before its stages run, for the tests that call them.
    renderer.TheWorld = &world;
    renderer.TheViewer = &viewer;
    renderer.TheAssets = &assets;
    renderer.Store = FrameStore(Screen());
  }

  // Every level shows every colour as itself (colour 255 aside, whose byte
  // is colour 0 of the next level).
  void PassColours() {
    for (uint32_t i = 0; i < sizeof shades_; ++i) shades_[i] = static_cast<uint8_t>(i % 255);
  }

  // Each level's row holds the level number, so a pixel tells its level.
  void NameLevels() {
    for (uint32_t i = 0; i < sizeof shades_; ++i) shades_[i] = static_cast<uint8_t>(i / 255 > 254 ? 254 : i / 255);
  }

  uint8_t pages_[4][TexturePageSize] = {};
  uint8_t* pageTable_[4] = {};
  uint8_t shades_[ShadeTableSize + 1] = {};
};

inline GeneratedData& LoadGeneratedData() {
  static GeneratedData data = [] {
    GeneratedData d;
    const std::string dir = MakeDataDir(true);
    const std::string walls = ReadFile(dir + "/MYWALLS.DAT");
    const std::string palette = ReadFile(dir + "/GAMEPAL.DAT");
    const std::string shades = ReadFile(dir + "/SHADES.DAT");
    if (walls.size() < 4 * TexturePageSize || palette.size() < PaletteSize || shades.size() < ShadeTableSize) return d;
    d.Walls.assign(walls.begin(), walls.end());
    std::memcpy(d.Palette, palette.data(), PaletteSize);
    d.Shades.assign(shades.begin(), shades.begin() + ShadeTableSize);
    // The byte past the file: colour 255 at full brightness, as the first
    // palette entry with colour 255's red, green and blue.
    int same = 255;
    for (int c = 0; c < 256; ++c)
      if (std::memcmp(d.Palette + 3 * c, d.Palette + 3 * 255, 3) == 0) {
        same = c;
        break;
      }
    d.Shades.push_back(static_cast<uint8_t>(same));
    for (size_t n = 0; n < d.Walls.size() / TexturePageSize; ++n)
      d.Pages.push_back(d.Walls.data() + n * TexturePageSize);
    d.Loaded = true;
    return d;
  }();
  return data;
}
