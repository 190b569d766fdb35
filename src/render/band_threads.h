// A frame shared out among threads in bands of rows. Each thread runs the
// whole traversal and column logic with a renderer of its own and stores only
// its band's pixels, so the frame is exactly the one a single thread draws.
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

// Whether this build can start threads at all (a browser build without
// shared memory cannot).
bool RenderThreadsAvailable();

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

  // RenderFrame on the bands: the caller's renderer draws the first band and
  // ends with the state a single thread leaves; it marks the walls seen (the
  // bands run the same columns, so one band's marks are all of them); each
  // band keeps its own rows of the pick map.
  void Render(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
              WallsSeen* seen = nullptr, PickMap* picks = nullptr);

 private:
  struct Helper;
  void Stop();
  void HelperLoop(Helper& helper);

  int threads_ = 1;
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The frame being drawn, read by the helpers once Serial has moved.
  const World* world_ = nullptr;
  const Viewer* viewer_ = nullptr;
  const Assets* assets_ = nullptr;
  const Renderer* lead_ = nullptr;
  Frame frame_{};
  PickMap* picks_ = nullptr;
  std::atomic<uint32_t> serial_{0};  // one more for every frame handed out
  std::atomic<int> unfinished_{0};   // helpers still drawing the frame
  std::atomic<bool> stopping_{false};
  std::mutex sleep_;  // for the sleepers on the two conditions below
  std::condition_variable frameReady_;
  std::condition_variable frameDone_;
};
