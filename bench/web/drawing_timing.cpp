// The engine's drawing alone, timed where it is built: natively, or as
// WebAssembly under Node.js (the engine the browser runs). The turning view
// on each screen, a quarter turn with each pixel path this build has in
// turn, so that a busy machine slows them alike; the frames of every path
// are checked to be the same bytes.
//
//   roomwalk-drawing-timing [ROUNDS] [WIDTHxHEIGHT...]
//
// prints one line a screen and path: the median microseconds a frame over
// the rounds, and the portable path's median over it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "busy_scene.h"
#include "platform/video.h"
#include "render/pixel_path.h"
#include "render/render.h"
#include "world/movement.h"

namespace {

// The busy scene from the start, standing.
struct Scene : BusyScene {
  Scene() {
    StartView();
    ApplyGravity(world, viewer);
  }
};

constexpr int FramesATurn = 64;

struct Screen {
  int Width = 0;
  int Height = 0;
};

bool ReadScreen(const char* text, Screen& screen) {
  char* end = nullptr;
  screen.Width = static_cast<int>(std::strtol(text, &end, 10));
  if (*end != 'x') return false;
  screen.Height = static_cast<int>(std::strtol(end + 1, &end, 10));
  return *end == '\0' && screen.Width >= 320 && screen.Height >= 200 && screen.Width <= 4096 && screen.Height <= 4096;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A quarter turn, every frame folded into the checksum when one is given,
// so that the paths' frames can be compared without keeping them.
double QuarterTurn(Scene& s, Renderer& r, const Frame& frame, std::vector<uint8_t>& pixels, uint64_t* sum) {
  s.viewer.Angle = 0;
  double drawing = 0;
  for (int i = 0; i < FramesATurn; ++i) {
    const auto start = std::chrono::steady_clock::now();
    RenderFrame(r, s.world, s.viewer, s.assets, frame);
    drawing += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (sum != nullptr)
      for (const uint8_t b : pixels) *sum = *sum * 1099511628211u + b;
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
  }
  return drawing / FramesATurn;
}

bool TimeScreen(Scene& s, Screen screen, int rounds) {
  const ViewGeometry g = GeometryFor(screen.Width, screen.Height);
  std::vector<PixelPath> paths;
  for (const PixelPath path : BuiltPixelPaths)
    if (PixelPathRuns(path)) paths.push_back(path);
  std::vector<Renderer> renderers;
  for (const PixelPath path : paths) {
    renderers.emplace_back(g);
    renderers.back().Path = path;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  std::vector<std::vector<double>> times(paths.size());
  std::vector<uint64_t> sums(paths.size(), 14695981039346656037u);
  for (int round = 0; round < rounds; ++round)
    for (size_t p = 0; p < paths.size(); ++p) {
      std::fill(pixels.begin(), pixels.end(), uint8_t{0});
      times[p].push_back(QuarterTurn(s, renderers[p], frame, pixels, round == 0 ? &sums[p] : nullptr));
      if (round == 0 && sums[p] != sums[0]) {
        std::fprintf(stderr, "%dx%d: the %s loops drew other bytes than the %s ones\n", screen.Width, screen.Height,
                     PixelPathName(paths[p]), PixelPathName(paths[0]));
        return false;
      }
    }
  const double portable = Median(times[0]);
  for (size_t p = 0; p < paths.size(); ++p) {
    const double median = Median(times[p]);
    std::printf("%dx%d %-11s %9.2f us a frame  %5.3fx the portable loops\n", screen.Width, screen.Height,
                PixelPathName(paths[p]), median, portable / median);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (rounds < 1) {
    std::fprintf(stderr, "roomwalk-drawing-timing: the rounds must be a positive number, not '%s'\n", argv[1]);
    return 2;
  }
  std::vector<Screen> screens;
  for (int i = 2; i < argc; ++i) {
    Screen screen;
    if (!ReadScreen(argv[i], screen)) {
      std::fprintf(stderr, "roomwalk-drawing-timing: '%s' is not a screen (WIDTHxHEIGHT, from 320x200)\n", argv[i]);
      return 2;
    }
    screens.push_back(screen);
  }
  if (screens.empty()) screens = {{320, 200}, {1708, 800}};
  Scene s;
  for (const Screen screen : screens)
    if (!TimeScreen(s, screen, rounds)) return 1;
  return 0;
}
