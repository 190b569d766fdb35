// A frame shared out among threads in bands of rows. Each band is drawn with
// the whole traversal and column logic by a renderer of its own, which
// stores only the band's pixels, so the frame is exactly the one a single
// thread draws.
//
// The frame is cut into more bands than there are threads, and whoever is
// free takes the next from a counter: a helper that has no core when a frame
// starts takes none and holds nobody up. The caller draws too, and when no
// helper has turned up by the time it takes its first band it takes the whole
// frame, which is then what a single thread draws at a single thread's cost.
// A busy machine can still hold a frame, by taking the core of a helper in
// the middle of its band: the pool times its frames, drawn the way it prefers
// and now and then the other way, and shares them out only while that has
// been clearly the cheaper.
// The helpers persist: they spin a while after a frame, since the next one
// usually follows at once, and then sleep until they are woken.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/frame.h"
#include "render/render.h"

struct Assets;
struct Viewer;
struct World;

// The threads a screen of this detail is drawn on by default: one below
// detail 3, where the bands do not pay; above, the machine's cores, at most 8.
int DefaultRenderThreads(int detail);
constexpr int MaxRenderThreads = 8;

// The bands a frame on this many threads is cut into.
int BandsForThreads(int threads);

// Whether this build can start threads at all (a browser build without
// shared memory cannot).
bool RenderThreadsAvailable();

// RenderFrame storing only rows band * n / bands .. (band + 1) * n / bands - 1
// of the view's n rows (band 0 from the screen's top, the last to its bottom);
// bands first..last together, drawn in one go.
void RenderBands(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 int first, int last, int bands, WallsSeen* seen = nullptr, PickMap* picks = nullptr);

// RenderFrame storing only columns first..last of the screen (0 and its
// last column: the whole frame, as one thread draws it).
void RenderStrip(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 int first, int last, WallsSeen* seen = nullptr, PickMap* picks = nullptr);

// The edges of strips of the screen's columns (strip k from edges[k] to
// edges[k + 1] - 1) moved towards cutting the view's columns from..to - 1
// into strips of equal cost, given what each strip cost.
std::vector<int> BalancedStripEdges(const std::vector<int>& edges, const std::vector<double>& costs, int from, int to);

class BandThreads {
 public:
  BandThreads();
  ~BandThreads();
  BandThreads(const BandThreads&) = delete;
  BandThreads& operator=(const BandThreads&) = delete;

  // The number of threads to draw with, the caller's own among them; 1 draws
  // on the caller's thread alone.
  void SetThreads(int threads);
  int Threads() const { return threads_; }

  // How a frame on several threads is shared out: as it has been the
  // cheaper, alone or shared (the default), or every frame shared, the
  // caller taking bands like the helpers, as on a machine where that
  // always pays (what a test of the helpers' bands asks for).
  enum class Sharing { Cheaper, Always };
  void SetSharing(Sharing sharing) { sharing_ = sharing; }

  // How a frame is cut: into strips of columns (the default), or into bands
  // of rows, which repeat the column logic in every band (kept to be
  // measured beside the strips).
  enum class Cut { Strips, Bands };
  void SetCut(Cut cut) { cut_ = cut; }
  // Where the strips of the next frame shared out are cut.
  const std::vector<int>& StripEdges() const { return edges_; }

  // RenderFrame on the bands: the caller's renderer draws at least one band
  // and ends with the state a single thread leaves; it marks the walls seen
  // (the bands run the same columns, so one band's marks are all of them);
  // each band keeps its own rows of the pick map.
  void Render(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
              WallsSeen* seen = nullptr, PickMap* picks = nullptr);

 private:
  struct Helper;
  void Stop();
  void HelperLoop(Helper& helper);
  void AwaitFrameDone();
  void WakeHelpers();
  void EvenStrips();
  void DrawPieces(Renderer& r, int first, int last, WallsSeen* seen);
  void DrawPiece(Renderer& r, int piece, WallsSeen* seen);
  void RenderShared(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                    WallsSeen* seen, PickMap* picks);

  int threads_ = 1;
  int bands_ = 1;
  Sharing sharing_ = Sharing::Cheaper;
  Cut cut_ = Cut::Strips;
  std::vector<int> edges_;     // the strips' edges, bands_ + 1 of them
  std::vector<double> costs_;  // the microseconds each piece took, by whoever drew it
  // The mean microseconds of a frame drawn alone and shared on this screen,
  // 0 until one has been.
  ViewGeometry costsFor_{};
  double alone_ = 0;
  double shared_ = 0;
  uint32_t frames_ = 0;
  bool preferAlone_ = true;  // the way drawn but for the trials
  uint32_t nextTrial_ = 0;   // the frame drawn the other way next; 0 before the first
  uint32_t trialEvery_ = 16;
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The frame being drawn, read by a helper once it has taken a band of it.
  const World* world_ = nullptr;
  const Viewer* viewer_ = nullptr;
  const Assets* assets_ = nullptr;
  const Renderer* lead_ = nullptr;
  Frame frame_{};
  PickMap* picks_ = nullptr;
  std::atomic<uint32_t> serial_{0};  // one more for every frame handed out, to wake the helpers
  std::atomic<int> nextBand_{0};     // the next band to take; bands_ or more when all are taken
  std::atomic<int> bandsDone_{0};    // bands of the frame drawn
  std::atomic<int> arrived_{0};      // helpers that have turned up for the frame
  std::atomic<int> spinning_{0};     // helpers spinning for the next frame
  std::atomic<bool> stopping_{false};
  std::mutex sleep_;  // for the sleepers on the two conditions below
  std::condition_variable frameReady_;
  std::condition_variable frameDone_;
};
