#include "render/render_pool.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "render/view_geometry.h"

namespace {

// How long a helper spins for the next frame before it sleeps: a frame
// handed to a spinning helper costs about a microsecond, to a sleeping one
// from 6 to over 100.
constexpr auto SpinTime = std::chrono::microseconds(200);
constexpr auto MostSpinTime = std::chrono::microseconds(2000);

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// How long the caller waits for a spinning helper to turn up before it takes
// the whole frame: one with a core sees a new frame within a microsecond.
constexpr auto ArrivalTime = std::chrono::microseconds(2);

// One frame in this many is drawn the other way, alone or shared, to see
// whether that way has become the cheaper: at first one in 16, and half as
// often after every trial, down to one in 256.
constexpr uint32_t LeastTrialEvery = 16;
constexpr uint32_t MostTrialEvery = 256;

// How much cheaper than drawing alone sharing must have been to be chosen.
constexpr double ShareMargin = 0.85;

// Waits until value differs from seen: spinning at first, counted in
// spinners when given, then asleep on the condition, which whoever changes
// the value notifies under the lock.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T seen, std::mutex& lock, std::condition_variable& changed,
              std::atomic<int>* spinners = nullptr, std::chrono::microseconds spin = SpinTime) {
  if (spinners != nullptr) spinners->fetch_add(1, std::memory_order_acq_rel);
  const auto until = std::chrono::steady_clock::now() + spin;
  for (int spins = 0;; ++spins) {
    const T now = value.load(std::memory_order_acquire);
    if (now != seen) {
      if (spinners != nullptr) spinners->fetch_sub(1, std::memory_order_acq_rel);
      return now;
    }
    if ((spins & 63) == 63 && std::chrono::steady_clock::now() > until) break;
    Relax();
  }
  if (spinners != nullptr) spinners->fetch_sub(1, std::memory_order_acq_rel);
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

// Whoever takes the frame's k-th piece draws piece pieces - 1 - k: the
// caller's own first piece is the last, the rightmost strip (whose marks of
// the walls seen are all of them), or the bottom band (the dearest, for its
// floors).
int PieceOfTurn(int turn, int pieces) { return pieces - 1 - turn; }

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

void RenderBands(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 int first, int last, int bands, WallsSeen* seen, PickMap* picks) {
  const ViewGeometry& g = r.Geometry;
  const int rows = g.ViewBottom - g.ViewTop + 1;
  r.BandTop = first == 0 ? 0 : g.ViewTop + rows * first / bands;
  r.BandBottom = last == bands - 1 ? INT16_MAX : g.ViewTop + rows * (last + 1) / bands - 1;
  RenderFrame(r, world, viewer, assets, frame, seen, picks);
  r.BandTop = 0;
  r.BandBottom = INT16_MAX;
}

void RenderStrip(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 int first, int last, WallsSeen* seen, PickMap* picks) {
  r.StripLeft = first <= 0 ? 0 : first;
  r.StripRight = last >= r.Geometry.Columns - 1 ? INT16_MAX : last;
  RenderFrame(r, world, viewer, assets, frame, seen, picks);
  r.StripLeft = 0;
  r.StripRight = INT16_MAX;
}

// A piece a thread: every strip runs the traversal again and the clip
// updates of the columns left of it, every band all of the column logic, so
// that a piece more than the threads costs more than the balance it buys.
int PiecesForThreads(int threads) { return std::max(threads, 1); }

void BalanceStripEdges(const std::vector<int>& edges, const std::vector<double>& costs, int from, int to,
                       std::vector<int>& balanced) {
  const int strips = static_cast<int>(costs.size());
  balanced = edges;
  if (strips < 2 || to - from < strips) return;
  // The cost of the view's columns from..to - 1, spread evenly over each
  // strip's share of them.
  const auto columns = [&](int k) {
    return std::clamp(edges[static_cast<size_t>(k) + 1], from, to) -
           std::clamp(edges[static_cast<size_t>(k)], from, to);
  };
  const auto cost = [&](int k) { return columns(k) > 0 ? std::max(costs[static_cast<size_t>(k)], 0.0) : 0.0; };
  double total = 0;
  for (int k = 0; k < strips; ++k) total += cost(k);
  if (!(total > 0)) return;
  int k = 0;
  double before = 0;  // the cost of the columns left of strip k's first
  for (int j = 1; j < strips; ++j) {
    const double target = total * j / strips;
    while (before + cost(k) < target && k < strips - 1) before += cost(k++);
    const double a = std::clamp(edges[static_cast<size_t>(k)], from, to);
    const double at = cost(k) > 0 ? a + (target - before) / cost(k) * columns(k) : a;
    // Half way there: a frame's costs are not the next one's, and a strip
    // held up for a time slice is not all that dear.
    balanced[static_cast<size_t>(j)] =
        static_cast<int>(std::lround((edges[static_cast<size_t>(j)] + std::clamp(at, a, a + columns(k))) / 2));
  }
  // Every strip keeps a column of the view.
  for (int j = 1; j < strips; ++j)
    balanced[static_cast<size_t>(j)] =
        std::max(balanced[static_cast<size_t>(j)], std::max(balanced[static_cast<size_t>(j) - 1], from) + 1);
  for (int j = strips - 1; j >= 1; --j)
    balanced[static_cast<size_t>(j)] =
        std::min(balanced[static_cast<size_t>(j)], std::min(balanced[static_cast<size_t>(j) + 1], to) - 1);
}

std::vector<int> BalancedStripEdges(const std::vector<int>& edges, const std::vector<double>& costs, int from, int to) {
  std::vector<int> balanced;
  BalanceStripEdges(edges, costs, from, to, balanced);
  return balanced;
}

struct RenderPool::Helper {
  uint32_t Seen = 0;  // the serial of the frame last woken for
  Renderer Own;
  std::thread Thread;
};

RenderPool::RenderPool() = default;
RenderPool::~RenderPool() { Stop(); }

void RenderPool::Stop() {
  if (helpers_.empty()) return;
  stopping_.store(true, std::memory_order_release);
  serial_.fetch_add(1, std::memory_order_acq_rel);
  Announce(sleep_, frameReady_);
  for (auto& helper : helpers_) helper->Thread.join();
  helpers_.clear();
  stopping_.store(false, std::memory_order_relaxed);
}

void RenderPool::SetThreads(int threads) {
  threads = std::clamp(threads, 1, MaxRenderThreads);
  if (!RenderThreadsAvailable()) threads = 1;
  if (threads == threads_) return;
  Stop();
  threads_ = threads;
  pieces_ = PiecesForThreads(threads);
  costsFor_ = {};
  alone_ = shared_ = 0;
  nextTrial_ = 0;
  preferAlone_ = true;
  // Nothing to take until the first frame.
  nextPiece_.store(pieces_, std::memory_order_relaxed);
  for (int k = 1; k < threads; ++k) {
    helpers_.push_back(std::make_unique<Helper>());
    Helper& helper = *helpers_.back();
    // Read here, not in the new thread: a frame or a stop may come before it runs.
    helper.Seen = serial_.load(std::memory_order_acquire);
    helper.Thread = std::thread([this, &helper] { HelperLoop(helper); });
  }
}

// A helper may wake for one frame and find the next: the piece it takes is
// the next frame's, whose description was stored before its pieces were put
// out, and that frame is not done before the piece is.
void RenderPool::HelperLoop(Helper& helper) {
  for (uint32_t seen = helper.Seen;;) {
    seen = AwaitChange(serial_, seen, sleep_, frameReady_, &spinning_,
                       std::chrono::microseconds(spinMicros_.load(std::memory_order_relaxed)));
    if (stopping_.load(std::memory_order_acquire)) return;
    arrived_.fetch_add(1, std::memory_order_acq_rel);
    for (int turn = nextPiece_.fetch_add(1, std::memory_order_acq_rel); turn < pieces_;
         turn = nextPiece_.fetch_add(1, std::memory_order_acq_rel)) {
      Renderer& own = helper.Own;
      // A new screen size or a test's choice of pixel loops: start afresh.
      if (!(own.Geometry == lead_->Geometry)) own = Renderer(lead_->Geometry);
      own.Path = lead_->Path;
      const int piece = PieceOfTurn(turn, pieces_);
      DrawPiece(own, piece, nullptr);
      if (piecesDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == pieces_) Announce(sleep_, frameDone_);
    }
  }
}

void RenderPool::DrawPieces(Renderer& r, int first, int last, WallsSeen* seen) {
  if (cut_ == Cut::Bands)
    return RenderBands(r, *world_, *viewer_, *assets_, frame_, first, last, pieces_, seen, picks_);
  RenderStrip(r, *world_, *viewer_, *assets_, frame_, edges_[first], edges_[last + 1] - 1, seen, picks_);
}

void RenderPool::DrawPiece(Renderer& r, int piece, WallsSeen* seen) {
  const auto start = std::chrono::steady_clock::now();
  DrawPieces(r, piece, piece, seen);
  costs_[static_cast<size_t>(piece)] =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void RenderPool::AwaitFrameDone() {
  for (int done = piecesDone_.load(std::memory_order_acquire); done != pieces_;
       done = piecesDone_.load(std::memory_order_acquire))
    AwaitChange(piecesDone_, done, sleep_, frameDone_);
}

void RenderPool::Render(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                        WallsSeen* seen, PickMap* picks) {
  if (threads_ == 1) return RenderFrame(r, world, viewer, assets, frame, seen, picks);
  if (!(r.Geometry == costsFor_)) {
    costsFor_ = r.Geometry;
    alone_ = shared_ = 0;
    nextTrial_ = 0;
    preferAlone_ = true;
    EvenStrips();
  }
  if (sharing_ == Sharing::Always) {
    RenderShared(r, world, viewer, assets, frame, seen, picks);
    return;
  }
  ++frames_;
  const bool trial = frames_ == nextTrial_;
  const bool drawAlone = alone_ == 0 || (shared_ != 0 && preferAlone_ != trial);
  const auto start = std::chrono::steady_clock::now();
  const bool helped = drawAlone ? false : RenderShared(r, world, viewer, assets, frame, seen, picks);
  if (drawAlone) RenderFrame(r, world, viewer, assets, frame, seen, picks);
  const double cost = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  // A trial of sharing that no helper came for in time was a frame drawn
  // alone, mostly for helpers still waking from their sleep, which they
  // have now done: it is tried again on the next frame, once.
  if (trial && !drawAlone && !helped && !retried_) {
    retried_ = true;
    nextTrial_ = frames_ + 1;
    return;
  }
  if (trial) retried_ = false;
  // A helper that comes too late for a frame, from its sleep, spins for the
  // next one: for as long as the caller takes to draw a frame alone, so that
  // a frame drawn alone for the want of helpers does not see them asleep
  // again for the next.
  if (alone_ > 0)
    spinMicros_.store(
        static_cast<int64_t>(std::clamp(1.5 * alone_, double(SpinTime.count()), double(MostSpinTime.count()))),
        std::memory_order_relaxed);
  double& mean = drawAlone ? alone_ : shared_;
  // The way drawn frame after frame: a step an eighth up or down towards
  // each frame's cost, a median that a frame held up for a whole time slice
  // moves no further than a quick one. The way tried now and then: its
  // trial's cost, since a median of so few frames would take hundreds of
  // trials to forget a bad start.
  if (mean == 0 || trial)
    mean = cost;
  else
    mean = cost > mean ? mean * 1.125 : mean / 1.125;
  // Each trial waits twice as long for the next one, won or lost, so that a
  // lucky trial on a busy machine costs a few frames drawn the dearer way
  // no more than once every so often.
  if (trial || nextTrial_ == 0) {
    trialEvery_ = trial ? std::min(2 * trialEvery_, MostTrialEvery) : LeastTrialEvery;
    nextTrial_ = frames_ + trialEvery_;
  }
  // Sharing must be clearly the cheaper to be taken up, drawing alone only
  // the cheaper: a frame that the helpers make a little dearer is worse
  // than one they could have made a little cheaper.
  if (alone_ != 0 && shared_ != 0) preferAlone_ = preferAlone_ ? !(shared_ < ShareMargin * alone_) : alone_ < shared_;
  // The helpers are woken at the end of the frame before a trial of theirs,
  // so that the trial finds them spinning rather than asleep.
  if (preferAlone_ && frames_ + 1 == nextTrial_) WakeHelpers();
}

void RenderPool::WakeHelpers() {
  serial_.fetch_add(1, std::memory_order_acq_rel);
  Announce(sleep_, frameReady_);
}

// The strips of equal width to start from: the last frame's costs move them.
void RenderPool::EvenStrips() {
  const ViewGeometry& g = costsFor_;
  const int from = g.ViewLeft, to = g.ViewRight + 1;
  edges_.assign(static_cast<size_t>(pieces_) + 1, 0);
  for (int k = 1; k < pieces_; ++k) edges_[static_cast<size_t>(k)] = from + (to - from) * k / pieces_;
  edges_[static_cast<size_t>(pieces_)] = g.Columns;
  costs_.assign(static_cast<size_t>(pieces_), 0.0);
}

bool RenderPool::RenderShared(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets,
                              const Frame& frame, WallsSeen* seen, PickMap* picks) {
  if (picks != nullptr) FitPickMap(r, *picks);  // before any piece stores in it
  world_ = &world;
  viewer_ = &viewer;
  assets_ = &assets;
  lead_ = &r;
  frame_ = frame;
  picks_ = picks;
  piecesDone_.store(0, std::memory_order_relaxed);
  arrived_.store(0, std::memory_order_relaxed);
  // The caller's piece is turn 0; the helpers take from turn 1.
  nextPiece_.store(1, std::memory_order_release);
  WakeHelpers();
  if (sharing_ == Sharing::Cheaper && spinning_.load(std::memory_order_acquire) > 0) {
    const auto until = std::chrono::steady_clock::now() + ArrivalTime;
    while (arrived_.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until) Relax();
  }
  // The caller's renderer marks the walls seen: every piece runs the clip
  // updates of every column, so each finds all the walls open.
  const int last = pieces_ - 1;
  int drawn = 0;
  bool balanced = true;
  bool helped = true;
  if (sharing_ == Sharing::Cheaper && arrived_.load(std::memory_order_acquire) == 0) {
    // Nobody came: the rest of the frame in one go, joined to the caller's
    // piece unless a helper took a piece between.
    const int turn = nextPiece_.exchange(pieces_, std::memory_order_acq_rel);
    if (turn == 1) {
      RenderFrame(r, world, viewer, assets, frame, seen, picks);
      helped = false;
    } else {
      DrawPieces(r, last, last, seen);
      if (turn < pieces_) DrawPieces(r, 0, PieceOfTurn(turn, pieces_), seen);
    }
    drawn = std::max(pieces_ - turn, 0) + 1;
    balanced = false;
  } else {
    DrawPiece(r, last, seen);
    for (drawn = 1;; ++drawn) {
      const int turn = nextPiece_.fetch_add(1, std::memory_order_acq_rel);
      if (turn >= pieces_) break;
      DrawPiece(r, PieceOfTurn(turn, pieces_), seen);
    }
  }
  piecesDone_.fetch_add(drawn, std::memory_order_acq_rel);
  AwaitFrameDone();
  // Into a vector kept from frame to frame: a frame allocates nothing.
  if (balanced && cut_ == Cut::Strips) {
    BalanceStripEdges(edges_, costs_, r.Geometry.ViewLeft, r.Geometry.ViewRight + 1, balanced_);
    edges_.swap(balanced_);
  }
  return helped;
}
