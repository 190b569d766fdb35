// A frame shared out among threads in strips of columns, one a thread. Each
// strip is drawn by a renderer of its own, which runs the whole traversal
// but stores only the strip's pixels: of the walls beside the strip it runs
// only what a column hands on to the columns after it (the clip buffers,
// the edges' and texture terms' additions, which of a wall's rows hold
// runs), so that the strips together are exactly the frame a single thread
// draws, and each column's own drawing is done once. A strip costs more the
// further right it lies, for the columns left of it that it runs through;
// the strips are cut afresh every frame by what each cost in the last.
//
// The strips are taken from a counter by whoever is free: a helper that has
// no core when a frame starts takes none and holds nobody up. The caller
// draws too, the rightmost strip first, and when no helper has turned up by
// the time it has taken its first it takes the whole frame, which is then
// what a single thread draws at a single thread's cost. A busy machine can
// still hold a frame, by taking the core of a helper in the middle of its
// strip: the pool times its frames, drawn the way it prefers and now and
// then the other way, and shares them out only while that has been clearly
// the cheaper.
// The helpers persist: they spin a while after a frame, since the next one
// usually follows at once, and then sleep until they are woken.
//
// A frame can also be cut into bands of rows, each of which runs all of the
// column logic, for the benchmarks that measure the two beside each other:
// the strips were the faster at every screen size measured.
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
// detail 3, where sharing a frame out does not pay; above, the machine's
// cores, at most 8.
int DefaultRenderThreads(int detail);
constexpr int MaxRenderThreads = 8;

// The pieces (strips or bands) a frame on this many threads is cut into.
int PiecesForThreads(int threads);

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
void BalanceStripEdges(const std::vector<int>& edges, const std::vector<double>& costs, int from, int to,
                       std::vector<int>& balanced);

class RenderPool {
 public:
  RenderPool();
  ~RenderPool();
  RenderPool(const RenderPool&) = delete;
  RenderPool& operator=(const RenderPool&) = delete;

  // The number of threads to draw with, the caller's own among them; 1 draws
  // on the caller's thread alone.
  void SetThreads(int threads);
  int Threads() const { return threads_; }

  // How a frame on several threads is shared out: as it has been the
  // cheaper, alone or shared (the default), or every frame shared, the
  // caller taking pieces like the helpers, as on a machine where that
  // always pays (what a test of the helpers' pieces asks for).
  enum class Sharing { Cheaper, Always };
  void SetSharing(Sharing sharing) { sharing_ = sharing; }

  // How a frame is cut: into strips of columns (the default), or into bands
  // of rows, which repeat the column logic in every band (kept to be
  // measured beside the strips).
  enum class Cut { Strips, Bands };
  void SetCut(Cut cut) { cut_ = cut; }
  // Where the strips of the next frame shared out are cut.
  const std::vector<int>& StripEdges() const { return edges_; }

  // RenderFrame on the pieces: the caller's renderer draws at least one
  // piece and ends with the state a single thread leaves; it marks the walls
  // seen (its first strip is the rightmost, which runs every column's clip
  // updates and so finds every wall open; every band runs every column);
  // each piece keeps its own columns or rows of the pick map.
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
  // Whether any helper drew a piece.
  bool RenderShared(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                    WallsSeen* seen, PickMap* picks);

  int threads_ = 1;
  int pieces_ = 1;
  Sharing sharing_ = Sharing::Cheaper;
  Cut cut_ = Cut::Strips;
  std::vector<int> edges_;     // the strips' edges, pieces_ + 1 of them
  std::vector<int> balanced_;  // the next frame's, before they take their place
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
  bool retried_ = false;  // the trial under way is one tried again
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The frame being drawn, read by a helper once it has taken a piece of it.
  const World* world_ = nullptr;
  const Viewer* viewer_ = nullptr;
  const Assets* assets_ = nullptr;
  const Renderer* lead_ = nullptr;
  Frame frame_{};
  PickMap* picks_ = nullptr;
  std::atomic<uint32_t> serial_{0};       // one more for every frame handed out, to wake the helpers
  std::atomic<int> nextPiece_{0};         // the next piece to take; pieces_ or more when all are taken
  std::atomic<int> piecesDone_{0};        // pieces of the frame drawn
  std::atomic<int> arrived_{0};           // helpers that have turned up for the frame
  std::atomic<int> spinning_{0};          // helpers spinning for the next frame
  std::atomic<int64_t> spinMicros_{200};  // how long they spin before they sleep
  std::atomic<bool> stopping_{false};
  std::mutex sleep_;  // for the sleepers on the two conditions below
  std::condition_variable frameReady_;
  std::condition_variable frameDone_;
};
