// Shows the frame in the window at any size, as the scaling mode asks.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "hosts/window/picture_fit.h"
#include "platform/frame.h"

class PictureScaler {
 public:
  // Makes the texture of a classic frame; false with SDL's reason.
  bool Open(SDL_Renderer* renderer, std::string& error);
  void Close();

  // Draws the frame (palette indices, shown in colours as ARGB8888), whose
  // classic pixels are detail x detail of its own, and presents it.
  void Draw(const Frame& frame, int detail, const uint32_t* colours, bool aspect, ScalingMode scaling);

 private:
  bool FrameTexture(int w, int h);
  void Upload(const Frame& frame, const uint32_t* colours);
  SDL_Texture* Enlarged(int w, int h);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  SDL_Texture* enlarged_ = nullptr;  // kept while the window keeps its size
  int enlargedW_ = 0, enlargedH_ = 0;
};
