#include "hosts/window/picture_scaler.h"

#include "platform/video.h"

bool PictureScaler::Open(SDL_Renderer* renderer, std::string& error) {
  renderer_ = renderer;
  if (!FrameTexture(ScreenWidth, ScreenHeight)) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

// The texture for frames of w x h, made anew when the frame's size changes.
bool PictureScaler::FrameTexture(int w, int h) {
  if (frame_ != nullptr && frameW_ == w && frameH_ == h) return true;
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  // A failed creation leaves null and zero sizes, so the next Draw tries again.
  frameW_ = frame_ != nullptr ? w : 0;
  frameH_ = frame_ != nullptr ? h : 0;
  return frame_ != nullptr;
}

// Must run before the renderer is destroyed, since that frees its textures too. The reset pointers
// make a second call harmless.
void PictureScaler::Close() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
  enlarged_ = frame_ = nullptr;
  enlargedW_ = enlargedH_ = frameW_ = frameH_ = 0;
}

void PictureScaler::Upload(const Frame& frame, const uint32_t* colours) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < frame.Height; ++y) {
    // The pitch is in bytes and may exceed Width * 4, so the row is found from a byte pointer.
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint8_t* source = frame.Row(y);
    for (int x = 0; x < frame.Width; ++x) row[x] = colours[source[x]];
  }
  SDL_UnlockTexture(frame_);
}

// The enlargement's texture, made anew when the size changes; null when the
// renderer cannot draw into textures.
SDL_Texture* PictureScaler::Enlarged(int w, int h) {
  if (enlarged_ != nullptr && enlargedW_ == w && enlargedH_ == h) return enlarged_;
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = nullptr;
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (enlarged_ == nullptr) return nullptr;
  enlargedW_ = w;
  enlargedH_ = h;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  return enlarged_;
}

void PictureScaler::Draw(const Frame& frame, int detail, const uint32_t* colours, bool aspect, ScalingMode scaling) {
  if (!FrameTexture(frame.Width, frame.Height)) return;
  Upload(frame, colours);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const ScalePlan plan = PlanScaling(w, h, aspect, scaling, {frame.Width, frame.Height, detail});
  const SDL_Rect target{plan.Target.X, plan.Target.Y, plan.Target.W, plan.Target.H};
  SDL_Texture* shown = frame_;
  SDL_SetTextureScaleMode(frame_, plan.Smooth && !plan.Enlarge ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (plan.Enlarge) {
    // Without drawing into a texture the frame goes straight to its place,
    // with the sharp pixels of before.
    if (SDL_Texture* enlarged = Enlarged(plan.PreW, plan.PreH);
        enlarged != nullptr && SDL_SetRenderTarget(renderer_, enlarged) == 0) {
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = enlarged;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
}
