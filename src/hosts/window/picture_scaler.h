// Shows the 320x200 frame in the window at any size, as the scaling mode asks.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "hosts/window/picture_fit.h"

class PictureScaler {
 public:
  // Makes the frame's texture; false with SDL's reason.
  bool Open(SDL_Renderer* renderer, std::string& error);
  void Close();

  // Draws the frame (palette indices, shown in colours as ARGB8888) and
  // presents it.
  void Draw(const uint8_t* frame, const uint32_t* colours, bool aspect, ScalingMode scaling);

 private:
  void Upload(const uint8_t* frame, const uint32_t* colours);
  SDL_Texture* Enlarged(int w, int h);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;  // kept while the window keeps its size
  int enlargedW_ = 0, enlargedH_ = 0;
};
