#include "render/band_threads.h"

#include <algorithm>
#include <chrono>

#include "render/view_geometry.h"

namespace {

// How long a helper spins for the next frame before it sleeps: a frame
// handed to a spinning helper costs about a microsecond, to a sleeping one
// from 6 to over 100.
constexpr auto SpinTime = std::chrono::microseconds(200);

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Waits until value differs from seen: spinning at first, then asleep on
// the condition, which whoever changes the value notifies under the lock.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T seen, std::mutex& lock, std::condition_variable& changed) {
  const auto until = std::chrono::steady_clock::now() + SpinTime;
  for (int spins = 0;; ++spins) {
    const T now = value.load(std::memory_order_acquire);
    if (now != seen) return now;
    if ((spins & 63) == 63 && std::chrono::steady_clock::now() > until) break;
    Relax();
  }
  std::unique_lock<std::mutex> held(lock);
  changed.wait(held, [&] { return value.load(std::memory_order_acquire) != seen; });
  return value.load(std::memory_order_acquire);
}

// Wakes the sleepers on a value just changed: taking the lock first means a
// sleeper is either still before its test of the value or already waiting.
void Announce(std::mutex& lock, std::condition_variable& changed) {
  { const std::lock_guard<std::mutex> held(lock); }
  changed.notify_all();
}

// Band k of n of the view's rows: as even as the rows allow.
void SetBand(Renderer& r, int k, int n) {
  const ViewGeometry& g = r.Geometry;
  const int rows = g.ViewBottom - g.ViewTop + 1;
  r.BandTop = k == 0 ? 0 : g.ViewTop + rows * k / n;
  r.BandBottom = k == n - 1 ? INT16_MAX : g.ViewTop + rows * (k + 1) / n - 1;
}

}  // namespace

// A browser page without cross-origin isolation has no threads; a build may
// also leave them out (qemu-user hangs on a second thread of a dynamic program).
#if (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)) || defined(ROOMWALK_NO_THREADS)
bool RenderThreadsAvailable() { return false; }
int DefaultRenderThreads(int) { return 1; }
#else
bool RenderThreadsAvailable() { return true; }
int DefaultRenderThreads(int detail) {
  if (detail < 3) return 1;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, MaxRenderThreads);
}
#endif

struct BandThreads::Helper {
  int Band = 0;
  uint32_t Seen = 0;  // the serial of the frame last drawn
  Renderer Own;
  std::thread Thread;
};

BandThreads::BandThreads() = default;
BandThreads::~BandThreads() { Stop(); }

void BandThreads::Stop() {
  if (helpers_.empty()) return;
  stopping_.store(true, std::memory_order_release);
  serial_.fetch_add(1, std::memory_order_acq_rel);
  Announce(sleep_, frameReady_);
  for (auto& helper : helpers_) helper->Thread.join();
  helpers_.clear();
  stopping_.store(false, std::memory_order_relaxed);
}

void BandThreads::SetThreads(int threads) {
  threads = std::clamp(threads, 1, MaxRenderThreads);
  if (!RenderThreadsAvailable()) threads = 1;
  if (threads == threads_) return;
  Stop();
  threads_ = threads;
  for (int k = 1; k < threads; ++k) {
    helpers_.push_back(std::make_unique<Helper>());
    Helper& helper = *helpers_.back();
    helper.Band = k;
    // Read here, not in the new thread: a frame or a stop may come before it runs.
    helper.Seen = serial_.load(std::memory_order_acquire);
    helper.Thread = std::thread([this, &helper] { HelperLoop(helper); });
  }
}

void BandThreads::HelperLoop(Helper& helper) {
  for (uint32_t seen = helper.Seen;;) {
    seen = AwaitChange(serial_, seen, sleep_, frameReady_);
    if (stopping_.load(std::memory_order_acquire)) return;
    Renderer& own = helper.Own;
    // A new screen size or a test's choice of pixel loops: start afresh.
    if (!(own.Geometry == lead_->Geometry)) own = Renderer(lead_->Geometry);
    own.Path = lead_->Path;
    SetBand(own, helper.Band, threads_);
    RenderFrame(own, *world_, *viewer_, *assets_, frame_, nullptr, picks_);
    if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) Announce(sleep_, frameDone_);
  }
}

void BandThreads::Render(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets,
                         const Frame& frame, WallsSeen* seen, PickMap* picks) {
  if (threads_ == 1) {
    r.BandTop = 0;
    r.BandBottom = INT16_MAX;
    RenderFrame(r, world, viewer, assets, frame, seen, picks);
    return;
  }
  if (picks != nullptr) FitPickMap(r, *picks);  // before any band stores in it
  world_ = &world;
  viewer_ = &viewer;
  assets_ = &assets;
  lead_ = &r;
  frame_ = frame;
  picks_ = picks;
  unfinished_.store(threads_ - 1, std::memory_order_relaxed);
  serial_.fetch_add(1, std::memory_order_acq_rel);
  Announce(sleep_, frameReady_);
  SetBand(r, 0, threads_);
  RenderFrame(r, world, viewer, assets, frame, seen, picks);
  for (int left = unfinished_.load(std::memory_order_acquire); left != 0;
       left = unfinished_.load(std::memory_order_acquire))
    AwaitChange(unfinished_, left, sleep_, frameDone_);
  r.BandTop = 0;
  r.BandBottom = INT16_MAX;
}
