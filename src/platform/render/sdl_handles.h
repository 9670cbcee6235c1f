/*
 * One stateless deleter, overloaded by handle type, serves every unique_ptr alias, which calls it
 * only for a non-null handle.
 */
#pragma once
// Owning pointers for SDL objects, freed with their SDL function.

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace ashblade {

struct SdlDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  // Destroying a renderer also frees its textures, so a TexturePtr has to go before the renderer
  // it was made with.
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace ashblade
