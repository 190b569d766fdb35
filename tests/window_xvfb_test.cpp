// The program in a real window on a virtual X server, driven by real X key
// events: a walk, a screenshot, Esc; closing the window; recording and
// replaying; and the start without a display.
#ifdef ROOMWALK_HAVE_SDL
#include <dlfcn.h>
#include <fcntl.h>
#ifdef ROOMWALK_HAVE_PNG
#include <png.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Environment changes for a child: a value, or nullopt to remove the name.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts a program in dir with its output in files; readyFd, when given,
// becomes the child's descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& dir, const EnvChanges& env, const std::string& out,
            const std::string& err, int readyFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  if (chdir(dir.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  const int in = open("/dev/null", O_RDONLY);
  const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || o < 0 || e < 0) _exit(126);
  dup2(in, 0);
  dup2(o, 1);
  dup2(e, 2);
  if (readyFd >= 0) {
    if (readyFd == 3)
      fcntl(3, F_SETFD, 0);
    else
      dup2(readyFd, 3);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The exit code, or nullopt when the process had to be killed after the bound.
std::optional<int> WaitExit(pid_t pid, std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(10ms);
  }
  return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::optional<int>(-1);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A virtual X server on a display of its own, for one test.
class XServer {
 public:
  ~XServer() { Stop(); }

  // Xvfb picks a free display itself and writes its number to -displayfd
  // once it accepts clients; no range of numbers is shared with anyone. Seen
  // under the load of side-by-side builds: a server that has written one
  // number finds that display taken after all, goes on to another and writes
  // again, and a failed write ends it. So the pipe stays open while the
  // server runs, and each number written is tried in turn. A server that
  // still fails is started afresh.
  bool Start() {
    for (int attempt = 0; attempt < 5; ++attempt)
      if (StartOnce()) return true;
    return false;
  }

  void Stop() {
    if (numbers_ >= 0) close(numbers_);
    numbers_ = -1;
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!WaitExit(pid_, 5s)) kill(pid_, SIGKILL);
    pid_ = -1;
  }

  const std::string& Display() const { return display_; }
  const std::string& Failure() const { return failure_; }

 private:
  bool StartOnce() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    const std::string log = MakeTempDir() + "/xvfb.log";
    pid_ = Spawn({"Xvfb", "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-displayfd", "3"}, "/", {}, "/dev/null",
                 log, ready[1]);
    close(ready[1]);
    numbers_ = ready[0];
    std::string tried;
    for (std::string display; !(display = NextNumber()).empty();) {
      if (Answers(display)) {
        display_ = display;
        return true;
      }
      tried += "display " + display + " does not answer; ";
    }
    Stop();
    failure_ += tried + ReadFile(log);
    return false;
  }

  // The next display the server says it took, as ":N"; "" once it has ended
  // (or said nothing for 20 seconds).
  std::string NextNumber() {
    std::string text;
    for (char c; text.empty() || text.back() != '\n';) {
      pollfd p{numbers_, POLLIN, 0};
      if (poll(&p, 1, 20000) != 1 || read(numbers_, &c, 1) != 1) return "";
      text += c;
    }
    return ":" + std::to_string(std::atoi(text.c_str()));
  }

  // A client can connect and ask the screen's size.
  static bool Answers(const std::string& display) {
    const std::string command = "DISPLAY=" + display + " timeout 10 xdotool getdisplaygeometry > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  pid_t pid_ = -1;
  int numbers_ = -1;  // the pipe the server writes its display numbers to
  std::string display_;
  std::string failure_;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Decoded {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  uint32_t Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * Width + x) * 3;
    return static_cast<uint32_t>(Rgb[i]) << 16 | static_cast<uint32_t>(Rgb[i + 1]) << 8 | Rgb[i + 2];
  }
  size_t Colours(int x0, int y0, int x1, int y1) const {
    std::set<uint32_t> seen;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) seen.insert(Pixel(x, y));
    return seen.size();
  }
};

std::optional<Decoded> ReadPng(const std::string& path) {
#ifndef ROOMWALK_HAVE_PNG
  (void)path;
  return std::nullopt;
#else
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Decoded d;
  d.Width = static_cast<int>(image.width);
  d.Height = static_cast<int>(image.height);
  d.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.Rgb.data(), 0, nullptr)) return std::nullopt;
  return d;
#endif
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number that follows the label in text, if any.
std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + at + label.size();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  return value;
}

// The status lines without the time field, which depends on the clock.
std::vector<std::string> Positions(const std::string& statusText) {
  std::vector<std::string> out;
  for (std::string line : Lines(statusText)) {
    const size_t t = line.find(" T:");
    if (t != std::string::npos) line.erase(t, line.find(' ', t + 1) - t);
    out.push_back(line);
  }
  return out;
}

// A script played headless, with the positions of its status lines: how a
// window run's recording is checked against the run.
struct HeadlessReplay {
  RunResult Run;
  std::vector<std::string> Positions;
};

HeadlessReplay ReplayHeadless(const std::string& dir, const std::string& script, const std::string& frames,
                              const std::vector<std::string>& extra = {}) {
  HeadlessReplay replay;
  std::vector<std::string> args = {"--headless", "--script", script, "--frames", frames, "--status", "replay.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  replay.Run = RunRoomwalk(args, dir);
  replay.Positions = Positions(ReadFile(dir + "/replay.txt"));
  return replay;
}

// A named field of the last complete status line ("Y", "A", ...).
std::optional<int> LastField(const std::string& statusText, const std::string& name) {
  const std::vector<std::string> lines = Lines(statusText);
  if (lines.empty() || statusText.back() != '\n') return std::nullopt;
  const std::optional<double> value = NumberAfter(lines.back(), " " + name + ":");
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int> FramesDrawn(const std::string& out) {
  const std::optional<double> value = NumberAfter(out, "Frames drawn = ");
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> FrameRate(const std::string& out) { return NumberAfter(out, "Frame Rate   = "); }

// The few pieces of Xlib's interface that closing a window needs, declared
// here: its header's macros (None, Bool, Status) collide with the tests'.
struct XClientMessage {
  int Type;
  unsigned long Serial;
  int SendEvent;
  void* Display;
  unsigned long Window;
  unsigned long MessageType;
  int Format;
  long Data[5];
};
union XEventBytes {
  XClientMessage Client;
  long Pad[24];
};
constexpr int XClientMessageType = 33;

// Sends WM_DELETE_WINDOW, as a window manager does when the close button is
// pressed. libX11 is loaded at run time: the tests do not link it.
bool AskWindowToClose(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr) return false;
  auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
  auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, XEventBytes*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
  auto closeDisplay = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  bool sent = false;
  if (open && atom && send && flush && closeDisplay) {
    if (void* d = open(display.c_str())) {
      XEventBytes event{};
      event.Client.Type = XClientMessageType;
      event.Client.Window = window;
      event.Client.MessageType = atom(d, "WM_PROTOCOLS", 0);
      event.Client.Format = 32;
      event.Client.Data[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", 0));
      sent = send(d, window, 0, 0, &event) != 0;
      flush(d);
      closeDisplay(d);
    }
  }
  dlclose(x11);
  return sent;
}

// What the X server shows of a window: its w x h pixels as RGB, read with
// XGetImage (libX11 loaded at run time, as above).
std::optional<Decoded> CaptureWindow(const std::string& display, unsigned long window, int w, int h) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr) return std::nullopt;
  auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto getImage = reinterpret_cast<void* (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned long, int)>(
      dlsym(x11, "XGetImage"));
  auto getPixel = reinterpret_cast<unsigned long (*)(void*, int, int)>(dlsym(x11, "XGetPixel"));
  auto destroy = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XDestroyImage"));
  auto closeDisplay = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  std::optional<Decoded> shot;
  constexpr int ZPixmap = 2;
  if (open && getImage && getPixel && destroy && closeDisplay) {
    if (void* d = open(display.c_str())) {
      if (void* image = getImage(d, window, 0, 0, w, h, ~0UL, ZPixmap)) {
        Decoded pixels;
        pixels.Width = w;
        pixels.Height = h;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const unsigned long p = getPixel(image, x, y);  // a 24-bit TrueColor screen
            pixels.Rgb.insert(pixels.Rgb.end(),
                              {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
          }
        destroy(image);
        shot = std::move(pixels);
      }
      closeDisplay(d);
    }
  }
  dlclose(x11);
  return shot;
}

// How many window rows each source row of the frame covers, measured on
// the pixels. A window row is taken as a mix a*row r + b*row r+1 of two
// neighbouring source rows (least squares over the row's pixels, the
// columns sampled at each source column's centre); the shares add up per
// source row. Rows whose share cannot be told from a neighbour's (alike
// rows) come back as NaN.
std::vector<double> RowCoverage(const Decoded& source, const Decoded& shown) {
  const int sw = source.Width, sh = source.Height;
  auto colour = [](const Decoded& image, int x, int y, int c) {
    return static_cast<double>(image.Rgb[(static_cast<size_t>(y) * image.Width + x) * 3 + c]);
  };
  std::vector<double> cover(sh, 0.0);
  std::vector<bool> known(sh, true);
  for (int i = 0; i < shown.Height; ++i) {
    const int centre = static_cast<int>((i + 0.5) * sh / shown.Height);
    double bestResidual = -1, bestA = 0, bestB = 0;
    int bestR = -1;
    bool bestKnown = false;
    for (int r = std::max(0, centre - 1); r <= std::min(sh - 2, centre); ++r) {
      double aa = 0, ab = 0, bb = 0, ao = 0, bo = 0, oo = 0;
      for (int x = 0; x < sw; ++x) {
        const int ox = (2 * x + 1) * shown.Width / (2 * sw);
        for (int c = 0; c < 3; ++c) {
          const double a = colour(source, x, r, c), b = colour(source, x, r + 1, c), o = colour(shown, ox, i, c);
          aa += a * a, ab += a * b, bb += b * b, ao += a * o, bo += b * o, oo += o * o;
        }
      }
      const double det = aa * bb - ab * ab;
      const bool separable = det > 1e-3 * aa * bb;
      const double wa = separable ? (ao * bb - bo * ab) / det : 0.5;
      const double wb = separable ? (bo * aa - ao * ab) / det : 0.5;
      const double residual = oo - 2 * (wa * ao + wb * bo) + wa * wa * aa + 2 * wa * wb * ab + wb * wb * bb;
      if (bestR < 0 || residual < bestResidual) {
        bestResidual = residual, bestA = wa, bestB = wb, bestR = r, bestKnown = separable;
      }
    }
    cover[bestR] += bestA;
    cover[bestR + 1] += bestB;
    if (!bestKnown) known[bestR] = known[bestR + 1] = false;
  }
  for (int r = 0; r < sh; ++r)
    if (!known[r]) cover[r] = std::nan("");
  return cover;
}

class WindowXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed: no X server to test in";
    ASSERT_TRUE(OnPath("xdotool")) << "the X tests send their key events with xdotool";
    // Installed, it must start: a server that does not is a failure, not a skip.
    ASSERT_TRUE(server_.Start()) << "Xvfb is installed, but no server could be started: " << server_.Failure();
    dir_ = MakeDataDir();
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    server_.Stop();
  }

  // In a sanitizer build the leak check is off for the windowed runs: Mesa's
  // software GL driver, which SDL loads and unloads again, leaves blocks that
  // the checker can no longer attribute to any library. (The engine's own
  // memory comes from its fixed heap, and the headless runs keep the check.)
  EnvChanges Env() const {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"DISPLAY", server_.Display()},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_CONFIG_HOME", dir_ + "/config"},  // the settings file of this test alone
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},  // no sound card: a device that plays nowhere
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0"}};
  }

  void StartRoomwalk(const std::vector<std::string>& args, const EnvChanges& more = {}) {
    std::vector<std::string> argv{ROOMWALK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    EnvChanges env = Env();
    for (const auto& change : more) env.push_back(change);
    pid_ = Spawn(argv, dir_, env, dir_ + "/.out", dir_ + "/.err");
  }

  // The exit code once the program has ended by itself.
  int Finish() {
    const std::optional<int> code = WaitExit(pid_, 30s);
    pid_ = -1;
    out_ = ReadFile(dir_ + "/.out");
    err_ = ReadFile(dir_ + "/.err");
    return code.value_or(-999);
  }

  // xdotool's exit code; it gives up after the bound instead of hanging.
  int Xdotool(const std::string& args, std::string* output = nullptr) {
    const std::string file = dir_ + "/.xdotool";
    const std::string command =
        "DISPLAY=" + server_.Display() + " timeout 20 xdotool " + args + " > " + Quote(file) + " 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = ReadFile(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits for the run's window to be shown, gives it the keyboard focus and waits
  // until the program has taken it, which it shows by holding the pointer:
  // the hold brings a pointer from outside into the window. (SDL may take a
  // moment to pass a focus on; keys typed before that would be lost.)
  unsigned long FocusWindow() {
    std::string found;
    // This run's window only: the last run's may still be on the screen while
    // a busy server tears it down.
    EXPECT_EQ(
        Xdotool("search --sync --onlyvisible --all --pid " + std::to_string(pid_) + " --name '^roomwalk$'", &found), 0)
        << found;
    const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
    std::string said;
    EXPECT_EQ(Xdotool("mousemove 0 0", &said), 0) << said;
    EXPECT_EQ(Xdotool("windowfocus --sync " + std::to_string(window), &said), 0) << said;
    const std::string ours = "window:" + std::to_string(window);
    EXPECT_TRUE(
        WaitUntil([&] { return Xdotool("getmouselocation", &said) == 0 && said.find(ours) != std::string::npos; }, 20s))
        << "the program did not take the focus: " << said;
    return window;
  }

  std::string Status() const { return ReadFile(dir_ + "/status.txt"); }

  // Waits for the first pass, then holds the key until the viewer's Y
  // changes: whether holding it walks.
  ::testing::AssertionResult HoldingWalks(const std::string& key) {
    if (!WaitUntil([&] { return LastField(Status(), "Y").has_value(); }, 20s))
      return ::testing::AssertionFailure() << "no pass was drawn";
    const int startY = *LastField(Status(), "Y");
    if (Xdotool("keydown " + key) != 0) return ::testing::AssertionFailure() << "xdotool keydown " << key;
    const bool walked = WaitUntil([&] { return LastField(Status(), "Y") != startY; }, 20s);
    if (Xdotool("keyup " + key) != 0) return ::testing::AssertionFailure() << "xdotool keyup " << key;
    if (!walked) return ::testing::AssertionFailure() << "holding " << key << " did not move the viewer:\n" << Status();
    return ::testing::AssertionSuccess();
  }

  XServer server_;
  std::string dir_;
  pid_t pid_ = -1;
  std::string out_, err_;
};

TEST_F(WindowXvfbTest, WalksTurnsTakesAScreenshotAndQuitsOnEsc) {
  StartRoomwalk({"--record", "walk.txt", "--status", "status.txt"});
  FocusWindow();
  ASSERT_TRUE(HoldingWalks("Up"));

  ASSERT_EQ(Xdotool("keydown Left"), 0);
  const bool turned = WaitUntil([&] { return LastField(Status(), "A").value_or(0) != 0; }, 20s);
  ASSERT_EQ(Xdotool("keyup Left"), 0);
  ASSERT_TRUE(turned) << "holding Left did not turn the view";

  ASSERT_EQ(Xdotool("key F12"), 0);
#ifdef ROOMWALK_HAVE_PNG
  const std::string shotMessage = "roomwalk: saved " + fs::canonical(dir_).string() + "/roomwalk-0001.png\n";
#else
  const std::string shotMessage = "roomwalk: no screenshot: this roomwalk was built without PNG support";
#endif
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(dir_ + "/.err").find(shotMessage) != std::string::npos; }, 20s))
      << ReadFile(dir_ + "/.err");
  ASSERT_EQ(Xdotool("key Escape"), 0);

  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_NE(out_.find("Back to DOS\n"), std::string::npos) << out_;
  const std::optional<int> frames = FramesDrawn(out_);
  ASSERT_TRUE(frames) << out_;
  EXPECT_GT(*frames, 0);
  EXPECT_EQ(static_cast<int>(Lines(Status()).size()), *frames) << "one present per pass";

#ifndef ROOMWALK_HAVE_PNG
  EXPECT_FALSE(fs::exists(dir_ + "/roomwalk-0001.png"));
  return;
#endif
  const std::optional<Decoded> shot = ReadPng(dir_ + "/roomwalk-0001.png");
  ASSERT_TRUE(shot) << "the screenshot is not a PNG";
  ASSERT_EQ(shot->Width, 320);
  ASSERT_EQ(shot->Height, 200);
  EXPECT_GE(shot->Colours(15, 15, 305, 155), 16u) << "the view window is not a textured view";
  int lit = 0;
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 320; ++x) lit += shot->Pixel(x, y) != shot->Pixel(0, 0);
  EXPECT_GE(lit, 100) << "the status line's rows are blank";

  // The recording walks the same walk without a window.
  const HeadlessReplay replay = ReplayHeadless(dir_, "walk.txt", "1000000");
  ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
  EXPECT_EQ(FramesDrawn(replay.Run.Out), frames);
  EXPECT_EQ(replay.Positions, Positions(Status()));
}

// The window keys act on the window and still reach the keyboard handler.
TEST_F(WindowXvfbTest, OpensAtTheAskedSizeAndPassesItsOwnKeysOn) {
  struct Case {
    std::vector<std::string> Args;
    const char* Geometry;
  };
  const Case cases[] = {
      {{}, "Geometry: 960x720"},  // fits the virtual 1280x1024 desktop
      {{"--scale", "2", "--no-aspect"}, "Geometry: 640x400"},
      {{"--scale", "1"}, "Geometry: 320x240"},
      {{"--scale=2"}, "Geometry: 640x480"},
      {{"--scale", "16"}, "Geometry: 1280x960"},  // the largest that fits 1280x1024
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--record", "keys.txt"});
    StartRoomwalk(args);
    const unsigned long window = FocusWindow();
    std::string geometry;
    EXPECT_EQ(Xdotool("getwindowgeometry " + std::to_string(window), &geometry), 0);
    EXPECT_NE(geometry.find(c.Geometry), std::string::npos) << geometry;
    const bool clamped = c.Args == std::vector<std::string>{"--scale", "16"};
    EXPECT_EQ(ReadFile(dir_ + "/.err")
                      .find("roomwalk: --scale 16 is larger than the desktop"
                            " (1280x1024); the window opens at scale 4\n") != std::string::npos,
              clamped)
        << ReadFile(dir_ + "/.err");
    ASSERT_EQ(Xdotool("key F11"), 0);
    ASSERT_EQ(Xdotool("key F11"), 0);
    ASSERT_EQ(Xdotool("key alt+Return"), 0);
    ASSERT_EQ(Xdotool("key alt+Return"), 0);
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ASSERT_EQ(Finish(), 0) << err_;
    std::string bytes;  // every recorded key byte, in order
    for (const std::string& line : Lines(ReadFile(dir_ + "/keys.txt"))) {
      const size_t at = line.find(" bytes ");
      if (line[0] != '#' && at != std::string::npos) bytes += line.substr(at + 6);
    }
    // xdotool lets go of the keys of a chord in the order it pressed them;
    // Esc's release may come after the run has ended.
    const std::string keys = " 57 D7 57 D7 38 1C B8 9C 38 1C B8 9C 01";
    EXPECT_TRUE(bytes == keys || bytes == keys + " 81") << "F11, F11, Alt+Enter twice, Esc: got" << bytes;
  }
}

// At 960x720 a source row is 3.6 window rows high. Drawn with whole pixels
// the rows would be 3 or 4 high (text and edges look uneven); the window
// enlarges by whole factors and then reduces smoothly, so that every row
// covers the same height.
TEST_F(WindowXvfbTest, EverySourceRowIsDrawnAsHighAsTheOthersAt960x720) {
  struct Case {
    std::vector<std::string> Args;
    int Top, Height;  // where the picture is in the window
    double Rows;      // window rows per source row
  };
  const Case cases[] = {
      {{}, 0, 720, 3.6},
      {{"--scaling=integer"}, 60, 600, 3.0},
  };
  // Turned away from the lift, whose walls ride up and down: from pass 17
  // on, only the status line changes.
  WriteFile(dir_ + "/turn.txt", "2 press 75\n17 release 75\n");
  for (const Case& c : cases) {
    fs::remove(dir_ + "/status.txt");  // the wait below must see this round's passes
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--play", "turn.txt", "--status", "status.txt"});
    StartRoomwalk(args);
    const unsigned long window = FocusWindow();
    ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() > 20; }, 20s));
    ASSERT_EQ(Xdotool("key F12"), 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
          return ReadFile(dir_ + "/.err").find("saved " + fs::canonical(dir_).string() + "/roomwalk-") !=
                 std::string::npos;
        },
        20s));
    std::this_thread::sleep_for(200ms);  // a frame or two more, drawn alike
    const std::optional<Decoded> window720 = CaptureWindow(server_.Display(), window, 960, 720);
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ASSERT_EQ(Finish(), 0) << err_;
    ASSERT_TRUE(window720) << "the window cannot be read";
    const std::string shotName = err_.substr(err_.rfind("/roomwalk-") + 1, 17);
    const std::optional<Decoded> frame = ReadPng(dir_ + "/" + shotName);
    ASSERT_TRUE(frame) << shotName;
    fs::remove(dir_ + "/" + shotName);

    Decoded picture = *window720;
    picture.Height = c.Height;
    picture.Rgb.assign(window720->Rgb.begin() + c.Top * 960 * 3, window720->Rgb.begin() + (c.Top + c.Height) * 960 * 3);
    // Rows 0..181: the window shows its own hint line on the rows of the
    // second credit line, and the status line under it counts the time.
    const std::vector<double> cover = RowCoverage(*frame, picture);
    int measured = 0;
    for (int r = 0; r < 182; ++r) {
      if (std::isnan(cover[r])) continue;
      ++measured;
      EXPECT_NEAR(cover[r], c.Rows, 0.2) << "source row " << r << " with " << c.Args.size();
    }
    EXPECT_GE(measured, 120) << "too few rows could be told apart";
  }
}

TEST_F(WindowXvfbTest, ABadSettingsLineIsWarnedAndTheRunGoesOn) {
  WriteFile(dir_ + "/my.conf", "# mine\nscale = 2\nscale = huge\nno-aspect = true\n");
  StartRoomwalk({"--config", "my.conf"});
  const unsigned long window = FocusWindow();
  std::string geometry;
  EXPECT_EQ(Xdotool("getwindowgeometry " + std::to_string(window), &geometry), 0);
  EXPECT_NE(geometry.find("Geometry: 640x400"), std::string::npos) << "the good lines count: " << geometry;
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(err_.rfind("roomwalk: my.conf:3: scale needs a whole number from 1 to 16 (got 'huge')\n", 0), 0u) << err_;
  EXPECT_NE(out_.find("Back to DOS"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ + "/my.conf"), "# mine\nscale = 2\nscale = huge\nno-aspect = true\n")
      << "nothing changed, nothing written";
  EXPECT_FALSE(fs::exists(dir_ + "/config")) << "no default settings file either";
}

// A level with a room that no walk reaches: the warning, and the run goes on.
TEST_F(WindowXvfbTest, ALevelsWarningIsPrintedAndTheLevelPlays) {
  WriteFile(dir_ + "/lone.level",
            "roomwalk-level 1\nstart 96 96 1 0\n"
            "room 0 96 1 2\nwall 0 0 0 3\nwall 192 0 2 3\nwall 192 192 0 3\nwall 0 192 0 3\n"
            "room 8 80 1 2\nwall 192 0 0 4\nwall 384 0 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n"
            "room 0 96 1 2\nwall 600 0 0 3\nwall 800 0 0 3\nwall 700 150 0 3\n");
  StartRoomwalk({"--level", "lone.level", "--status", "status.txt"});
  FocusWindow();
  EXPECT_TRUE(HoldingWalks("Up"));
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(err_,
            "lone.level:13: warning: room 3 cannot be reached by any walk from the start room 1: no portal leads into "
            "it\n");
}

TEST_F(WindowXvfbTest, TheSizeAndFullscreenThePlayerLeavesAreThereAtTheNextStart) {
  const std::string settings = dir_ + "/config/roomwalk/roomwalk.conf";
  StartRoomwalk({});
  unsigned long window = FocusWindow();
  ASSERT_EQ(Xdotool("windowsize --sync " + std::to_string(window) + " 800 600"), 0);
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(settings).find("size = 800x600\n") != std::string::npos; }, 20s))
      << "a resize is saved once it rests: " << ReadFile(settings);
  ASSERT_EQ(Xdotool("key F11"), 0);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(ReadFile(settings), "size = 800x600\nfullscreen = true\n");

  // Without a window manager the X window keeps its size in fullscreen; F11
  // leaving fullscreen shows that the run started in it.
  StartRoomwalk({});
  window = FocusWindow();
  std::string geometry;
  EXPECT_EQ(Xdotool("getwindowgeometry " + std::to_string(window), &geometry), 0);
  EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
  ASSERT_EQ(Xdotool("key F11"), 0);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(ReadFile(settings), "size = 800x600\nfullscreen = false\n");

  StartRoomwalk({"--no-config", "--scale=1"});
  window = FocusWindow();
  ASSERT_EQ(Xdotool("key F11"), 0);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(ReadFile(settings), "size = 800x600\nfullscreen = false\n") << "--no-config writes nothing";
}

TEST_F(WindowXvfbTest, AKeyBoundInTheSettingsFileWalksAsTheUpArrowDoes) {
  WriteFile(dir_ + "/keys.conf", "forward = I\n");
  StartRoomwalk({"--config", "keys.conf", "--record", "rec.txt", "--status", "status.txt"});
  FocusWindow();
  ASSERT_TRUE(HoldingWalks("i"));
  // The Up arrow is no longer bound: it reaches the handler as nothing.
  ASSERT_EQ(Xdotool("key Up"), 0);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  std::string bytes;
  for (const std::string& line : Lines(ReadFile(dir_ + "/rec.txt"))) {
    const size_t at = line.find(" bytes ");
    if (line[0] != '#' && at != std::string::npos) bytes += line.substr(at + 6);
  }
  EXPECT_EQ(bytes.rfind(" E0 48", 0), 0u) << "I arrives as the Up arrow's bytes: " << bytes;
  EXPECT_NE(bytes.find("E0 C8 01"), std::string::npos) << "and nothing of Up: " << bytes;
  EXPECT_EQ(bytes.find(" 17"), std::string::npos) << "I's own code never arrives: " << bytes;
}

TEST_F(WindowXvfbTest, WithPauseOnFocusLossThePassesAndTheClockStopInTheBackground) {
  const auto began = std::chrono::steady_clock::now();
  StartRoomwalk({"--pause-on-focus-loss", "--status", "status.txt"});
  FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() > 10; }, 20s));
  std::string root;
  ASSERT_EQ(Xdotool("search --maxdepth 0 --name ''", &root), 0) << root;
  ASSERT_EQ(Xdotool("windowfocus " + root.substr(0, root.find('\n'))), 0);
  std::this_thread::sleep_for(300ms);  // the pass under way ends
  const size_t paused = Lines(Status()).size();
  std::this_thread::sleep_for(2s);
  EXPECT_LE(Lines(Status()).size(), paused + 1) << "passes ran without the focus";
  FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() > paused + 20; }, 20s))
      << "the passes go on with the focus back";
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
  // The run's clock, as the exit report gives it (frames over their rate),
  // leaves out the two seconds in the background, however busy the machine.
  const std::optional<double> rate = FrameRate(out_);
  const std::optional<int> frames = FramesDrawn(out_);
  ASSERT_TRUE(rate && frames && *rate > 0) << out_;
  EXPECT_LT(*frames / *rate, elapsed.count() - 1.5) << "the paused two seconds are counted:\n" << out_;
}

TEST_F(WindowXvfbTest, TheMouseOptionsScaleInvertOrDropItsCounts) {
  const std::pair<const char*, const char*> cases[] = {
      {"--mouse-sensitivity=1", " mouse 10 -20 0\n"},  // two pixels a count, as before
      {"--invert-mouse", " mouse 10 20 0\n"},
      {"--mouse-turns-only", " mouse 10 0 0\n"},
      {"--mouse-sensitivity=2", " mouse 20 -40 0\n"},
  };
  for (const auto& [option, read] : cases) {
    StartRoomwalk({option, "--record", "mouse.txt"});
    FocusWindow();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(Xdotool("mousemove_relative -- 20 -40"), 0);
    // The recording has the motion once a pass has read it.
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(dir_ + "/mouse.txt").find(" mouse ") != std::string::npos; }, 20s))
        << option;
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ASSERT_EQ(Finish(), 0) << err_;
    const std::string recorded = ReadFile(dir_ + "/mouse.txt");
    EXPECT_NE(recorded.find(read), std::string::npos) << option << ":\n" << recorded;
  }
}

TEST_F(WindowXvfbTest, ClosingTheWindowEndsTheRunAsEscDoes) {
  StartRoomwalk({"--record", "closed.txt"});
  const unsigned long window = FocusWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(AskWindowToClose(server_.Display(), window));
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_NE(out_.find("Back to DOS\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Regards\n"), std::string::npos) << out_;
  const std::optional<int> frames = FramesDrawn(out_);
  ASSERT_TRUE(frames) << out_;
  EXPECT_GT(*frames, 0);
  const std::string recorded = ReadFile(dir_ + "/closed.txt");
  EXPECT_NE(recorded.find(std::to_string(*frames) + " bytes 01 81\n"), std::string::npos)
      << "the close reaches the handler as Esc's press and release in the last pass:\n"
      << recorded;
}

// The A: fields of the last n status lines, when there are that many.
std::vector<int> LastAngles(const std::string& statusText, size_t n) {
  const std::vector<std::string> lines = Lines(statusText);
  std::vector<int> angles;
  for (size_t i = lines.size() >= n + 1 ? lines.size() - n - 1 : lines.size(); i + 1 < lines.size(); ++i)
    angles.push_back(static_cast<int>(NumberAfter(lines[i], " A:").value_or(-1)));
  return angles;
}

TEST_F(WindowXvfbTest, AKeyHeldAsTheFocusGoesElsewhereIsLetGo) {
  StartRoomwalk({"--record", "focus.txt", "--status", "status.txt"});
  const unsigned long window = FocusWindow();
  ASSERT_EQ(Xdotool("keydown Left"), 0);
  // A second of passes: long enough for the X server's key repeat to start,
  // whose repeats may still come after the focus has gone.
  const size_t before = Lines(Status()).size();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() > before + 35; }, 20s));
  ASSERT_NE(LastField(Status(), "A").value_or(0), 0) << "Left does not turn";
  std::string root;
  ASSERT_EQ(Xdotool("search --maxdepth 0 --name ''", &root), 0) << root;
  ASSERT_EQ(Xdotool("mousemove 0 0 windowfocus " + root.substr(0, root.find('\n'))), 0);
  // The turn stops: ten passes in a row at one angle. A held Left turns by
  // a growing step every pass, so it cannot give two equal angles in a row.
  const bool stopped = WaitUntil(
      [&] {
        const std::vector<int> a = LastAngles(Status(), 10);
        return a.size() == 10 && std::count(a.begin(), a.end(), a.front()) == 10;
      },
      20s);
  ASSERT_TRUE(AskWindowToClose(server_.Display(), window));
  ASSERT_EQ(Finish(), 0) << err_;
  ASSERT_EQ(Xdotool("keyup Left"), 0);
  EXPECT_TRUE(stopped) << "the view kept turning without the focus";
  const std::string recorded = ReadFile(dir_ + "/focus.txt");
  const size_t release = recorded.find("E0 CB");
  ASSERT_NE(release, std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("E0 4B", release), std::string::npos)
      << "no press reaches the handler after the focus has gone:\n"
      << recorded;
}

TEST_F(WindowXvfbTest, ThePointerStaysInTheWindowOnlyWhileItHasTheFocus) {
  StartRoomwalk({});
  const unsigned long window = FocusWindow();
  const std::string ours = "window:" + std::to_string(window);
  std::string where;
  const bool held = WaitUntil(
      [&] {
        Xdotool("mousemove 0 0 getmouselocation", &where);
        return where.find(ours) != std::string::npos;
      },
      20s);
  EXPECT_TRUE(held) << "the pointer left the focused window: " << where;

  std::string root;
  ASSERT_EQ(Xdotool("search --maxdepth 0 --name ''", &root), 0) << root;
  ASSERT_EQ(Xdotool("windowfocus " + root.substr(0, root.find('\n'))), 0);
  const bool free = WaitUntil(
      [&] {
        Xdotool("mousemove 0 0 getmouselocation", &where);
        return where.find("x:0 y:0 ") != std::string::npos;
      },
      20s);
  EXPECT_TRUE(free) << "the pointer is still held without the focus: " << where;

  FocusWindow();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  EXPECT_EQ(Finish(), 0) << err_;
}

// A handwritten script played in the window and recorded again: the window,
// the script run headless and the new recording run headless walk alike;
// with frames between the passes too, which leave the passes as they are.
class WindowPlayTest : public WindowXvfbTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(WindowPlayTest, APlayedScriptWalksAsTheHeadlessRunAndRecordsItselfAgain) {
  WriteFile(dir_ + "/script.txt",
            "3 press 72\n"
            "20 release 72\n"
            "21 mouse 30 0 0\n"
            "22 mouse -7 4 0\n"
            "22 mouse -7 4 0\n"
            "25 mouse 0 0 1\n"
            "31 bytes e0 4b\n"
            "40 mouse 0 -2 0\n"
            "46 bytes e0 cb 51\n"
            "50 release 81\n"
            "70 press 1\n");
  std::vector<std::string> args = {"--play", "script.txt", "--record", "again.txt", "--status", "status.txt"};
  args.insert(args.end(), GetParam().begin(), GetParam().end());
  StartRoomwalk(args);
  ASSERT_EQ(Finish(), 0) << err_;
  ASSERT_EQ(FramesDrawn(out_), 70) << out_;
  const std::optional<double> rate = FrameRate(out_);
  ASSERT_TRUE(rate) << out_;
  EXPECT_LT(*rate, 45.0) << "the passes are paced at 35 per second by default";
  // Uncapped, the frames shown between the passes and their rate follow the
  // passes' own lines; else the report is the classic one.
  const size_t shown = out_.find("\nFrames shown = ");
  const bool uncapped = std::find(GetParam().begin(), GetParam().end(), "--uncapped") != GetParam().end();
  if (!uncapped) {
    EXPECT_EQ(shown, std::string::npos) << out_;
  } else {
    ASSERT_NE(shown, std::string::npos) << out_;
    const size_t rateLine = out_.find("\n", out_.find("\nFrame Rate   = ") + 1);
    EXPECT_EQ(shown, rateLine) << "right under the passes' rate\n" << out_;
    const int frames = std::atoi(out_.c_str() + shown + 16);
    EXPECT_GE(frames, 70) << "at least a frame a pass\n" << out_;
    const size_t shownRate = out_.find("\nShown Rate   = ", shown + 1);
    ASSERT_NE(shownRate, std::string::npos) << out_;
    EXPECT_GE(std::atof(out_.c_str() + shownRate + 16), *rate) << out_;
    EXPECT_NE(out_.find(" /s\nRegards\nRoomwalk.\n", shownRate), std::string::npos) << out_;
  }

  const std::vector<std::string> window = Positions(Status());
  ASSERT_EQ(window.size(), 70u);
  EXPECT_NE(window.front(), window.back()) << "the script moved nothing";
  for (const char* script : {"script.txt", "again.txt"}) {
    const HeadlessReplay replay = ReplayHeadless(dir_, script, "100000");
    ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
    EXPECT_EQ(FramesDrawn(replay.Run.Out), 70) << script;
    EXPECT_EQ(replay.Positions, window) << script;
  }
}

// The kept walk of sidesteps and running, played in the window with and
// without acceleration and recorded again: the window, the walk run
// headless and the new recording run headless walk alike.
TEST_F(WindowXvfbTest, TheSidestepWalkPlaysInTheWindowAsHeadless) {
  WriteFile(dir_ + "/walk.txt",
            ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/sidesteps.walk") + "125 press 1\n");
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--no-acceleration"}}) {
    std::vector<std::string> args = {"--play", "walk.txt", "--record", "again.txt", "--status", "status.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    StartRoomwalk(args);
    ASSERT_EQ(Finish(), 0) << err_;
    const std::vector<std::string> window = Positions(Status());
    ASSERT_EQ(window.size(), 125u);
    for (const char* script : {"walk.txt", "again.txt"}) {
      const HeadlessReplay replay = ReplayHeadless(dir_, script, "100000", extra);
      ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
      EXPECT_EQ(replay.Positions, window) << script << (extra.empty() ? "" : " --no-acceleration");
    }
  }
  EXPECT_NE(ReadFile(dir_ + "/again.txt").find("replay it headless with --no-acceleration --frames 125"),
            std::string::npos);
}

// Sidesteps, Alt with a turn key and Shift from the keyboard: recorded as
// the engine's keys, and replayed alike headless and in the window.
TEST_F(WindowXvfbTest, SidestepsAndRunningAreRecordedAndReplayAlike) {
  StartRoomwalk({"--record", "keys.txt", "--status", "status.txt"});
  FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return LastField(Status(), "X").has_value(); }, 20s));
  const int startX = *LastField(Status(), "X");
  ASSERT_EQ(Xdotool("keydown comma"), 0);
  const bool left = WaitUntil([&] { return LastField(Status(), "X").value_or(startX) < startX - 20; }, 20s);
  ASSERT_EQ(Xdotool("keyup comma"), 0);
  ASSERT_TRUE(left) << "holding the comma did not sidestep to the left:\n" << Status();
  const int leftX = *LastField(Status(), "X");
  ASSERT_EQ(Xdotool("keydown Shift_L keydown period"), 0);
  const bool right = WaitUntil([&] { return LastField(Status(), "X").value_or(leftX) > leftX + 20; }, 20s);
  ASSERT_EQ(Xdotool("keyup period keyup Shift_L"), 0);
  ASSERT_TRUE(right) << "Shift and the full stop did not sidestep to the right:\n" << Status();
  const int rightX = *LastField(Status(), "X");
  ASSERT_EQ(Xdotool("keydown Alt_L keydown Left"), 0);
  const bool alt = WaitUntil([&] { return LastField(Status(), "X").value_or(rightX) < rightX - 5; }, 20s);
  ASSERT_EQ(Xdotool("keyup Left keyup Alt_L"), 0);
  ASSERT_TRUE(alt) << "Alt with Left did not sidestep:\n" << Status();
  EXPECT_EQ(LastField(Status(), "A"), 0) << "Alt with Left turned the view";
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  const std::vector<std::string> live = Positions(Status());

  std::string bytes;
  for (const std::string& line : Lines(ReadFile(dir_ + "/keys.txt"))) {
    const size_t at = line.find(" bytes ");
    if (line[0] != '#' && at != std::string::npos) bytes += line.substr(at + 6);
  }
  for (const char* key : {" 33", " B3", " 2A", " 34", " B4", " AA", " 38", " E0 4B", " B8"})
    EXPECT_NE(bytes.find(key), std::string::npos) << key << " is not in the recording: " << bytes;

  const HeadlessReplay replay = ReplayHeadless(dir_, "keys.txt", "1000000");
  ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
  EXPECT_EQ(replay.Positions, live);
  StartRoomwalk({"--play", "keys.txt", "--status", "status.txt"});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(Positions(Status()), live) << "the window plays its recording back alike";
}

// F1 puts the card over the view in the window, on the screen's own navy,
// and takes it away again; a screenshot meanwhile is the engine's frame.
TEST_F(WindowXvfbTest, F1ShowsTheCardOverTheViewButNotInAScreenshot) {
  WriteFile(dir_ + "/still.txt", "100000 press 1\n");  // the run stands still until Esc
  StartRoomwalk({"--play", "still.txt", "--status", "status.txt"});
  const unsigned long window = FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() > 2; }, 20s));
  // The share of the view (window pixels 60..900 by 70..540 of 960x720) in
  // the colour of the screen's corner, the text's background.
  auto navyShare = [&]() -> double {
    const std::optional<Decoded> shot = CaptureWindow(server_.Display(), window, 960, 720);
    if (!shot) return -1;
    const uint32_t navy = shot->Pixel(2, 2);
    int count = 0, all = 0;
    for (int y = 70; y < 540; ++y)
      for (int x = 60; x < 900; ++x, ++all) count += shot->Pixel(x, y) == navy;
    return static_cast<double>(count) / all;
  };
  ASSERT_LT(navyShare(), 0.2) << "the view before F1";
  ASSERT_EQ(Xdotool("key F1"), 0);
  EXPECT_TRUE(WaitUntil([&] { return navyShare() > 0.5; }, 20s)) << "no card after F1";
  ASSERT_EQ(Xdotool("key F12"), 0);
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(dir_ + "/.err").find("roomwalk: ") != std::string::npos; }, 20s));
  ASSERT_EQ(Xdotool("key F1"), 0);
  EXPECT_TRUE(WaitUntil([&] { return navyShare() < 0.2; }, 20s)) << "the card stays after a second F1";
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
#ifdef ROOMWALK_HAVE_PNG
  const std::optional<Decoded> frame = ReadPng(dir_ + "/roomwalk-0001.png");
  ASSERT_TRUE(frame) << err_;
  EXPECT_GE(frame->Colours(15, 15, 305, 155), 16u) << "the screenshot shows the card, not the view";
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPlayTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--uncapped"},
                                           std::vector<std::string>{"--uncapped", "--fps", "200"}));

TEST_F(WindowXvfbTest, CtrlAltDelEndsTheWindowedRunAtOnceAndTheRecordingHoldsIt) {
  WriteFile(dir_ + "/script.txt", "2 press 72\n10 bytes 1d 38 53\n");
  StartRoomwalk({"--play", "script.txt", "--record", "rec.txt"});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_NE(out_.find("Keep cool !\n"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("Back to DOS"), std::string::npos) << "no exit report:\n" << out_;
  const std::string recorded = ReadFile(dir_ + "/rec.txt");
  EXPECT_NE(recorded.find("10 bytes 1D 38 53\n# the run ended in pass 10"), std::string::npos) << recorded;
  const RunResult replay = RunRoomwalk({"--headless", "--script", "rec.txt"}, dir_);
  EXPECT_EQ(replay.ExitCode, 0);
  EXPECT_NE(replay.Out.find("Keep cool !\n"), std::string::npos) << replay.Out;
}

TEST_F(WindowXvfbTest, AnOutputThatCannotBeWrittenStopsTheRunWithCode3) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--record", "no/such/dir/rec.txt"},
                                               {"--record", "rec.txt", "--status", "no/such/dir/status.txt"}}) {
    StartRoomwalk(args);
    EXPECT_EQ(Finish(), 3) << args.back();
    EXPECT_EQ(err_, "roomwalk: cannot write the " +
                        std::string(args.back().find("rec") != std::string::npos ? "recording " : "status file ") +
                        args.back() + ": No such file or directory\n");
    EXPECT_EQ(out_, "") << "the engine does not start";
    EXPECT_FALSE(fs::exists(dir_ + "/rec.txt")) << "nothing is left behind";
  }
  // Found in the first pass: the run ends there, with whole lines recorded.
  WriteFile(dir_ + "/script.txt", "1 press 72\n");
  StartRoomwalk({"--play", "script.txt", "--record", "rec.txt", "--status", "/dev/full"});
  EXPECT_EQ(Finish(), 3);
  EXPECT_EQ(err_, "roomwalk: cannot write the status file /dev/full: No space left on device\n");
  EXPECT_EQ(out_.find("Back to DOS"), std::string::npos) << out_;
  const std::string recorded = ReadFile(dir_ + "/rec.txt");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back(), '\n') << recorded;
  StartRoomwalk({"--record", "/dev/full"});
  EXPECT_EQ(Finish(), 3);
  EXPECT_EQ(err_, "roomwalk: cannot write the recording /dev/full: No space left on device\n");
  EXPECT_EQ(out_, "") << "the header line fails before the run starts";
}

// SIGINT, SIGTERM and SIGHUP end the run at the end of a pass as closing the
// window does, and the recording holds the end: it replays to the same pass.
TEST_F(WindowXvfbTest, AStopSignalEndsTheRunAsClosingTheWindowDoes) {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    fs::remove(dir_ + "/status.txt");  // the last round's lines do not count
    StartRoomwalk({"--record", "rec.txt", "--status", "status.txt"});
    ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() >= 10; }, 20s));
    kill(pid_, signal);
    ASSERT_EQ(Finish(), 0) << strsignal(signal) << "\n" << err_;
    EXPECT_NE(out_.find("Regards\n"), std::string::npos) << out_;
    const std::optional<int> frames = FramesDrawn(out_);
    ASSERT_TRUE(frames) << out_;
    EXPECT_EQ(static_cast<int>(Lines(Status()).size()), *frames);
    const std::string recorded = ReadFile(dir_ + "/rec.txt");
    EXPECT_NE(
        recorded.find(std::to_string(*frames) + " bytes 01 81\n# the run ended in pass " + std::to_string(*frames)),
        std::string::npos)
        << recorded;
    const HeadlessReplay replay = ReplayHeadless(dir_, "rec.txt", "1000000");
    ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
    EXPECT_EQ(FramesDrawn(replay.Run.Out), frames);
    EXPECT_EQ(replay.Positions, Positions(Status()));
  }
}

// Even SIGKILL leaves a recording of whole lines, which replays every pass
// that the window completed.
TEST_F(WindowXvfbTest, AKilledRunLeavesARecordingThatReplays) {
  std::string walk = "2 press 72\n";
  for (int pass = 3; pass < 400; pass += 3) walk += std::to_string(pass) + " mouse 5 0 0\n";
  WriteFile(dir_ + "/walk.txt", walk);
  StartRoomwalk({"--play", "walk.txt", "--record", "rec.txt", "--status", "status.txt"});
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() >= 40; }, 20s));
  kill(pid_, SIGKILL);
  Finish();
  const std::vector<std::string> window = Positions(Status());
  const std::string recorded = ReadFile(dir_ + "/rec.txt");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back(), '\n') << recorded;
  const HeadlessReplay replay = ReplayHeadless(dir_, "rec.txt", std::to_string(window.size()));
  ASSERT_EQ(replay.Run.ExitCode, 0) << replay.Run.Err;
  EXPECT_EQ(replay.Positions, window);
  EXPECT_NE(window.front(), window.back()) << "the walk moved nothing";
}

// Another X client destroying the window ends the run as closing it does;
// one cutting the program's connection to the display ends it with code 4.
TEST_F(WindowXvfbTest, AWindowDestroyedByAnotherClientEndsTheRunAsClosingItDoes) {
  StartRoomwalk({"--record", "gone.txt", "--status", "status.txt"});
  const unsigned long window = FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() >= 5; }, 20s));
  ASSERT_EQ(Xdotool("windowclose " + std::to_string(window)), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(err_, "");
  EXPECT_NE(out_.find("Regards\n"), std::string::npos) << out_;
  const std::optional<int> frames = FramesDrawn(out_);
  ASSERT_TRUE(frames) << out_;
  const std::string recorded = ReadFile(dir_ + "/gone.txt");
  EXPECT_NE(recorded.find(std::to_string(*frames) + " bytes 01 81\n# the run ended in pass"), std::string::npos)
      << recorded;
}

TEST_F(WindowXvfbTest, ALostConnectionToTheDisplayEndsWithCode4) {
  StartRoomwalk({"--record", "cut.txt", "--status", "status.txt"});
  const unsigned long window = FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() >= 5; }, 20s));
  ASSERT_EQ(Xdotool("windowkill " + std::to_string(window)), 0);
  ASSERT_EQ(Finish(), 4) << err_;
  EXPECT_EQ(err_, "roomwalk: the connection to the display was lost\n");
  const std::string recorded = ReadFile(dir_ + "/cut.txt");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back(), '\n') << "whole lines only:\n" << recorded;
}

TEST_F(WindowXvfbTest, RunsUnpacedOnRequest) {
  WriteFile(dir_ + "/script.txt", "300 press 1\n");
  StartRoomwalk({"--play", "script.txt", "--unpaced", "--scale", "1", "--no-aspect"});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(FramesDrawn(out_), 300) << out_;
}

// A level's title is the window's; a replayed walk through it ends as the
// headless run of the same walk does.
TEST_F(WindowXvfbTest, ALevelsTitleNamesTheWindow) {
  const std::string level = std::string(ROOMWALK_SOURCE_DIR) + "/levels/octagon-court.level";
  WriteFile(dir_ + "/script.txt", "1 press 72\n30 release 72\n");
  StartRoomwalk({"--level", level, "--play", "script.txt", "--status", "status.txt", "--scale", "1"});
  std::string found;
  EXPECT_EQ(Xdotool("search --sync --onlyvisible --name '^roomwalk - Octagon Court$'", &found), 0) << found;
  ASSERT_TRUE(WaitUntil([&] { return Lines(Status()).size() >= 40; }, 20s)) << "the walk was not drawn";
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(Lines(Status())[39].substr(0, 24), "Room:6 C:0 P:6 - X:3565 ") << Lines(Status())[39];
}

// The window's class is the one the menu entry names (so that a desktop ties
// the window to its entry), and it carries the icon, 64 pixels square.
TEST_F(WindowXvfbTest, TheWindowsClassIsTheMenuEntrysAndItShowsTheIcon) {
  StartRoomwalk({"--scale", "1"});
  const unsigned long window = FocusWindow();
  const std::string file = dir_ + "/.xprop";
  const std::string command = "DISPLAY=" + server_.Display() + " timeout 20 xprop -id " + std::to_string(window) +
                              " WM_CLASS _NET_WM_ICON > " + Quote(file) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(file);
  const std::string props = ReadFile(file);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
  const std::string entry = ReadFile(fs::path(ROOMWALK_BINARY).parent_path().string() + "/roomwalk.desktop");
  const size_t wmClass = entry.find("\nStartupWMClass=");
  ASSERT_NE(wmClass, std::string::npos) << entry;
  const std::string named = entry.substr(wmClass + 16, entry.find('\n', wmClass + 1) - wmClass - 16);
  // WM_CLASS(STRING) = "instance", "class"
  EXPECT_NE(props.find("WM_CLASS(STRING) = \""), std::string::npos) << props;
  EXPECT_NE(props.find("\", \"" + named + "\"\n"), std::string::npos) << props;
  EXPECT_EQ(named, "roomwalk");
  // _NET_WM_ICON(CARDINAL) = 	Icon (64 x 64):
  EXPECT_NE(props.find("_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64):"), std::string::npos) << props.substr(0, 300);
}

// Started as the menu entry starts it, in a new home folder: the classic set
// serves as it is, even with data files in the working directory, nothing is
// copied into the home folder, and screenshots go to the pictures folder
// that user-dirs.dirs names, or to the home folder without one.
TEST_F(WindowXvfbTest, ADesktopStartRunsTheClassicSetAndSavesScreenshotsInTheUsersFolders) {
  for (const bool userDirs : {true, false}) {
    const std::string home = MakeTempDir(), cwd = MakeTempDir();
    WriteFile(cwd + "/MYWALLS.DAT", "");  // not the data a desktop start reads
    std::string pictures = home;
    if (userDirs) {
      pictures = home + "/Bilder";
      fs::create_directories(pictures);
      fs::create_directories(home + "/.config");
      WriteFile(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    }
    EnvChanges env = Env();
    env.insert(env.end(), {{"HOME", home}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}});
    pid_ = Spawn({ROOMWALK_BINARY, "--desktop"}, cwd, env, dir_ + "/.out", dir_ + "/.err");
    FocusWindow();
    ASSERT_EQ(Xdotool("key F12"), 0);
    const std::string shot = pictures + "/roomwalk-0001.png";
    ASSERT_TRUE(
        WaitUntil([&] { return ReadFile(dir_ + "/.err").find("roomwalk: saved " + shot) != std::string::npos; }, 20s))
        << ReadFile(dir_ + "/.err");
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ASSERT_EQ(Finish(), 0) << err_;
    EXPECT_NE(out_.find("Back to DOS\n"), std::string::npos) << out_;

    EXPECT_NE(out_.find(" Reading WALLS .....\n"), std::string::npos) << "the classic set's five pages\n" << out_;
    EXPECT_FALSE(fs::exists(home + "/.local/share/roomwalk")) << "nothing is copied into the home folder";
    EXPECT_FALSE(fs::exists(home + "/.cache/roomwalk")) << "the set's own shade table serves";
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd), fs::directory_iterator()), 1)
        << "nothing is written in the working directory";
    const std::optional<Decoded> picture = ReadPng(shot);
    ASSERT_TRUE(picture) << shot;
    EXPECT_GE(picture->Colours(15, 15, 305, 155), 16u) << "the level is not shown";
  }
}

#ifdef ROOMWALK_COURTYARD_DIR  // where the build packs the courtyard set
// As the menu's action for a level starts it: the set that the level's
// textures line names serves, so no data files are made in the user's folder.
TEST_F(WindowXvfbTest, ADesktopStartOfALevelByNameRunsInTheSetTheLevelNames) {
  const std::string home = MakeTempDir(), cwd = MakeTempDir();
  WriteFile(cwd + "/quit.txt", "20 press 1\n");
  EnvChanges env = Env();
  env.insert(env.end(), {{"HOME", home}, {"XDG_DATA_HOME", std::nullopt}});
  pid_ =
      Spawn({ROOMWALK_BINARY, "--desktop", "--level", "octagon-court", "--play", "quit.txt", "--status", "status.txt"},
            cwd, env, dir_ + "/.out", dir_ + "/.err");
  std::string found;
  EXPECT_EQ(Xdotool("search --sync --onlyvisible --name '^roomwalk - Octagon Court$'", &found), 0) << found;
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(err_, "");
  EXPECT_NE(out_.find(" Reading WALLS ......\n"), std::string::npos) << "the courtyard's six pages\n" << out_;
  EXPECT_EQ(ReadFile(cwd + "/status.txt").rfind("Room:1 C:0 P:9 - X:4000 Y:4000 ", 0), 0u);
  EXPECT_FALSE(fs::exists(home + "/.local/share/roomwalk/MYWALLS.DAT"));
}
#endif

TEST(WindowStartTest, WithoutADisplayTellsToRunHeadlessAndLeavesNothing) {
  const std::string dir = MakeDataDir(false);
  const pid_t pid = Spawn({ROOMWALK_BINARY, "--record", "rec.txt", "--status", "s.txt"}, dir,
                          {{"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"SDL_VIDEODRIVER", std::nullopt},
                           {"XDG_CONFIG_HOME", dir + "/config"}},
                          dir + ".out", dir + ".err");
  const std::optional<int> code = WaitExit(pid, 30s);
  const std::string out = ReadFile(dir + ".out"), err = ReadFile(dir + ".err");
  fs::remove(dir + ".out");
  fs::remove(dir + ".err");
  EXPECT_EQ(code, 1) << err;
  EXPECT_EQ(out, "") << "the engine does not start";
  EXPECT_NE(err.find("roomwalk: cannot open a window ("), std::string::npos) << err;
  EXPECT_NE(err.find("run roomwalk --headless to run without a display"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message line:\n" << err;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"GAMEPAL.DAT", "MYWALLS.DAT"}))
      << "no recording, status file or SHADES.DAT is left behind";
}

TEST(WindowStartTest, ADisplayThatCannotBeReachedIsNamed) {
  const std::string dir = MakeDataDir();
  // Asked for by name, and found by trying the drivers in turn.
  for (const std::optional<std::string>& driver : {std::optional<std::string>("x11"), std::optional<std::string>()}) {
    const pid_t pid = Spawn({ROOMWALK_BINARY}, dir,
                            {{"DISPLAY", ":64999"},
                             {"WAYLAND_DISPLAY", std::nullopt},
                             {"SDL_VIDEODRIVER", driver},
                             {"XDG_CONFIG_HOME", dir + "/config"}},
                            dir + "/.out", dir + "/.err");
    EXPECT_EQ(WaitExit(pid, 30s), 1);
    const std::string err = ReadFile(dir + "/.err");
    EXPECT_NE(err.find("roomwalk: cannot open a window (X display :64999: "), std::string::npos) << err;
    EXPECT_EQ(ReadFile(dir + "/.out"), "") << "the engine does not start";
  }
}

TEST(WindowStartTest, ABadOptionIsAUsageError) {
  const std::string dir = MakeDataDir();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--scale", "0"},
                                               {"--scale"},
                                               {"--pace", "0"},
                                               {"--pace", "x"},
                                               {"--record"},
                                               {"--play", "missing.txt"},
                                               {"--frames", "10"},
                                               {"--wings"}}) {
    const RunResult run = RunRoomwalk(args, dir);
    EXPECT_EQ(run.ExitCode, 2) << args.front();
    EXPECT_NE(run.Err.find("roomwalk: "), std::string::npos) << args.front();
    EXPECT_EQ(run.Out, "") << args.front();
  }
  WriteFile(dir + "/bad.txt", "1 press 72\n2 press 200\n");
  const RunResult bad = RunRoomwalk({"--play", "bad.txt"}, dir);
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Err.find("bad.txt: line 2"), std::string::npos) << bad.Err;
}

// A finer, wider view: the window draws the frame of its detail, as wide as
// its shape, and F12 saves that frame.
TEST_F(WindowXvfbTest, AWidescreenWindowOfFinerDetailDrawsAndSavesItsFrame) {
  StartRoomwalk({"--detail", "2", "--widescreen", "--size", "1280x720", "--status", "status.txt"});
  FocusWindow();
  ASSERT_TRUE(WaitUntil([&] { return !Lines(Status()).empty(); }, 20s)) << "no pass ran";
  ASSERT_EQ(Xdotool("key F12"), 0);
#ifdef ROOMWALK_HAVE_PNG
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ReadFile(dir_ + "/.err")
                   .find("roomwalk: saved " + fs::canonical(dir_).string() + "/roomwalk-0001.png") != std::string::npos;
      },
      20s))
      << ReadFile(dir_ + "/.err");
#endif
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ASSERT_EQ(Finish(), 0) << err_;
#ifdef ROOMWALK_HAVE_PNG
  const std::optional<Decoded> shot = ReadPng(dir_ + "/roomwalk-0001.png");
  ASSERT_TRUE(shot) << "the screenshot is not a PNG";
  // 1280x720 shows the picture's 200 rows as 240: 16:9 is 427 classic columns, 854 at detail 2.
  EXPECT_EQ(shot->Width, 854);
  EXPECT_EQ(shot->Height, 400);
  EXPECT_GE(shot->Colours(30, 30, 824, 311), 16u) << "the view window is not a textured view";
#endif
}

}  // namespace

namespace {

// SDL's log lines ("CRITICAL: ...", of the disk driver) are SDL's own; the
// program's lines start with its name.
std::vector<std::string> ProgramLines(const std::string& err) {
  std::vector<std::string> ours;
  for (const std::string& line : Lines(err))
    if (line.rfind("roomwalk", 0) == 0) ours.push_back(line);
  return ours;
}

std::vector<int16_t> NonZeroSamples(const std::string& bytes) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    if (s != 0) samples.push_back(s);
  }
  return samples;
}

// How many of the mix's passes the device played, in order: the device
// played silence wherever its queue ran dry, and a pass that found the queue
// full was left out (a run that got ahead of the device). -1 when what it
// played is not the mix so; the last pass it played may be cut short.
int PassesPlayed(const std::vector<int16_t>& played, const std::string& mix) {
  constexpr size_t PassBytes = 1260 * 2 * 2;
  size_t at = 0;
  int passes = 0;
  for (size_t start = 0; start < mix.size() && at < played.size(); start += PassBytes) {
    const std::vector<int16_t> pass = NonZeroSamples(mix.substr(start, PassBytes));
    const size_t n = std::min(pass.size(), played.size() - at);
    if (n == 0 || !std::equal(pass.begin(), pass.begin() + static_cast<std::ptrdiff_t>(n),
                              played.begin() + static_cast<std::ptrdiff_t>(at)))
      continue;
    at += n;
    ++passes;
  }
  return at == played.size() ? passes : -1;
}

}  // namespace

// The audio device plays the mix that headless writes: SDL's disk driver
// keeps what the device was given, with silence wherever the queue ran dry.
TEST_F(WindowXvfbTest, TheDevicePlaysTheMixThatHeadlessWrites) {
  AddSounds(dir_);
  WriteFile(dir_ + "/walk.txt",
            ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/builtin.walk") + "300 press 1\n");
  StartRoomwalk({"--play", "walk.txt"}, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir_ + "/played.raw"}});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_TRUE(ProgramLines(err_).empty()) << err_;
  const RunResult headless =
      RunRoomwalk({"--headless", "--script", "walk.txt", "--frames", "300", "--audio", "mix.wav"}, dir_);
  ASSERT_EQ(headless.ExitCode, 0) << headless.Err;
  const std::vector<int16_t> played = NonZeroSamples(ReadFile(dir_ + "/played.raw"));
  const std::string mix = ReadFile(dir_ + "/mix.wav").substr(44);
  // The lift hums in every pass: each pass has samples of its own.
  EXPECT_GT(PassesPlayed(played, mix), 300 / 4) << "the device played the mix, pass by pass, in order";
}

// ALSA with a configuration that knows no card, as on a machine without a
// sound card: the driver lists no device, and opening its default anyway
// would print the library's own lines on standard error before the warning.
TEST_F(WindowXvfbTest, ADriverThatFindsNoDeviceIsOneWarningAndNoLinesOfItsOwn) {
  WriteFile(dir_ + "/walk.txt", "1 press 72\n40 press 1\n");
  WriteFile(dir_ + "/no-cards.conf", "");
  StartRoomwalk({"--play", "walk.txt", "--status", "status.txt"},
                {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", dir_ + "/no-cards.conf"}});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_EQ(Lines(err_), std::vector<std::string>{"roomwalk: warning: no sound: the audio device cannot be opened "
                                                  "(the alsa driver finds no output device); the run goes on silent"});
  EXPECT_EQ(Lines(Status()).size(), 40u);
}

TEST_F(WindowXvfbTest, AnAudioDeviceThatCannotBeOpenedIsOneWarningAndTheRunGoesOnSilent) {
  WriteFile(dir_ + "/walk.txt", "1 press 72\n40 press 1\n");
  StartRoomwalk({"--play", "walk.txt", "--status", "status.txt"}, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  ASSERT_EQ(Finish(), 0) << err_;
  const std::vector<std::string> lines = ProgramLines(err_);
  ASSERT_EQ(lines.size(), 1u) << err_;
  EXPECT_EQ(lines[0].rfind("roomwalk: warning: no sound: the audio device cannot be opened (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("); the run goes on silent"), std::string::npos) << lines[0];
  EXPECT_EQ(Lines(Status()).size(), 40u);
  const std::string silentStatus = Status();
  // The dummy driver opens and plays nowhere: no warning, the same run.
  StartRoomwalk({"--play", "walk.txt", "--status", "status.txt"});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_TRUE(ProgramLines(err_).empty()) << err_;
  EXPECT_EQ(Positions(Status()), Positions(silentStatus));
  // Nor does a run without sound try the device.
  StartRoomwalk({"--play", "walk.txt", "--no-sound"}, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  ASSERT_EQ(Finish(), 0) << err_;
  EXPECT_TRUE(ProgramLines(err_).empty()) << err_;
}
#endif
