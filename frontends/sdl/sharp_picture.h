#pragma once
// A small picture shown as the largest 4:3 rectangle of a renderer's output, kept sharp: it is
// first enlarged by whole pixels (nearest), then the small remainder is scaled bilinearly (see
// view_geometry.h). The game's window and the puzzle maker's both show theirs so.

#include <SDL.h>

#include <cstdint>

namespace sdl_frontend {

class SharpPicture {
 public:
  explicit SharpPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SharpPicture();
  SharpPicture(const SharpPicture&) = delete;
  SharpPicture& operator=(const SharpPicture&) = delete;

  // Clears the output and draws the picture: width x height pixels of 0xRRGGBB, a row after
  // another. False when its textures cannot be made.
  bool draw(const std::uint32_t* pixels, int width, int height);
  // Where a picture of that size goes in the output.
  SDL_Rect destination(int width, int height) const;
  // Keeps this many pixels at the bottom of the output free of the picture (a line of text
  // goes there).
  void keepBottom(int pixels) { keptBottom_ = pixels; }

 private:
  bool prepare(int width, int height);

  SDL_Renderer* renderer_;
  SDL_Texture* source_ = nullptr;     // one texel a pixel
  SDL_Texture* prescaled_ = nullptr;  // enlarged by whole pixels
  int sourceWidth_ = 0, sourceHeight_ = 0, prescaledWidth_ = 0, prescaledHeight_ = 0;
  int keptBottom_ = 0;
  // The output's size, less what is kept at its bottom.
  void pictureArea(int& width, int& height) const;
};

}  // namespace sdl_frontend
