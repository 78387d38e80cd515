/*
 * Draws a pixel buffer into the renderer in two steps: a nearest-neighbour enlargement into an
 * offscreen texture, then a linear scale to the final rectangle. Both textures are kept between
 * frames and remade when their sizes change. The caller presents the frame, so it can still draw
 * in the strip kept at the bottom.
 */
#include "frontends/sdl/sharp_picture.h"

#include <algorithm>

#include "frontends/sdl/view_geometry.h"

namespace sdl_frontend {

// Textures belong to the renderer, so this must run before the renderer is destroyed, as SdlHost's
// destructor does.
SharpPicture::~SharpPicture() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (source_) SDL_DestroyTexture(source_);
}

void SharpPicture::pictureArea(int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // At least one row remains: an output of 100 with 120 kept gives 1, not -20.
  height = std::max(1, height - keptBottom_);
}

SDL_Rect SharpPicture::destination(int width, int height) const {
  int outputWidth = 0, outputHeight = 0;
  pictureArea(outputWidth, outputHeight);
  const ViewRect r = fitView(outputWidth, outputHeight, width, height).destination;
  return {r.x, r.y, r.width, r.height};
}

bool SharpPicture::prepare(int width, int height) {
  int outputWidth = 0, outputHeight = 0;
  pictureArea(outputWidth, outputHeight);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  // SDL reports 0 when the renderer states no limit.
  const int maxTexture = info.max_texture_width ? int(info.max_texture_width) : 4096;
  const ViewGeometry view = fitView(outputWidth, outputHeight, width, height, maxTexture);
  if (width != sourceWidth_ || height != sourceHeight_) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!source_) return false;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    sourceWidth_ = width;
    sourceHeight_ = height;
  }
  const int w = width * view.prescaleX, h = height * view.prescaleY;
  if (w != prescaledWidth_ || h != prescaledHeight_) {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    // Noted even when creation failed, so it is not tried again each frame; draw then scales
    // source_ directly.
    prescaledWidth_ = w;
    prescaledHeight_ = h;
  }
  return true;
}

bool SharpPicture::draw(const std::uint32_t* pixels, int width, int height) {
  if (!prepare(width, height)) return false;
  SDL_UpdateTexture(source_, nullptr, pixels, width * 4);
  SDL_Texture* picture = source_;
  if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    // Must come before destination(), since SDL reports the target's size as the output size while
    // one is set.
    SDL_SetRenderTarget(renderer_, nullptr);
    picture = prescaled_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect to = destination(width, height);
  SDL_RenderCopy(renderer_, picture, nullptr, &to);
  return true;
}

}  // namespace sdl_frontend
