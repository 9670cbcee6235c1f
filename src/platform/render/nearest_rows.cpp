/*
 * Learns by drawing which source row each scaled row shows, and caches the answer per pair of
 * heights. map calls probe only for a pair it has not met; a failed probe is stored as an empty
 * vector, so it is not tried again.
 */
#include "platform/render/nearest_rows.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/sdl_handles.h"

namespace ashblade {

const std::vector<int>* NearestRows::map(int from, int to) {
  // Row numbers must fit in the 24 colour bits of a probe pixel, which limits the source height.
  if (from <= 0 || to <= 0 || from > 0xFFFFFF) return nullptr;
  const long long key = static_cast<long long>(from) << 32 | static_cast<unsigned>(to);
  auto it = maps_.find(key);
  if (it == maps_.end()) {
    std::vector<int> rows;
    if (!probe(from, to, rows)) rows.clear();
    it = maps_.emplace(key, std::move(rows)).first;
  }
  // References to unordered_map elements survive rehashing, so the returned pointer stays valid as
  // later pairs are added.
  return it->second.empty() ? nullptr : &it->second;
}

bool NearestRows::probe(int from, int to, std::vector<int>& out) {
  // Row i of the probe is the opaque colour i, drawn the way prepared copies are made: unblended,
  // unmodulated, nearest, into a target texture.
  TexturePtr probe(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, from));
  TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, to));
  if (!probe || !target) return false;
  // One buffer serves both the upload of `from` rows and the read-back of `to` rows, hence the
  // larger size.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(from, to)));
  for (int i = 0; i < from; ++i) pixels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i);
  if (SDL_UpdateTexture(probe.get(), nullptr, pixels.data(), 4) != 0) return false;
  SDL_SetTextureBlendMode(probe.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(probe.get(), SDL_ScaleModeNearest);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return false;
  const SDL_Rect whole{0, 0, 1, to};
  bool drawn = SDL_RenderCopy(renderer_, probe.get(), nullptr, &whole) == 0 &&
               SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 4) == 0;
  // Restored before the result is checked, so a failed draw does not leave the renderer aimed at
  // the probe's texture.
  SDL_SetRenderTarget(renderer_, previous);
  if (!drawn) return false;
  out.resize(static_cast<std::size_t>(to));
  for (int j = 0; j < to; ++j) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(j)];
    const int row = static_cast<int>(p & 0xFFFFFFu);
    // A pixel that is not opaque, or whose number lies outside the source, rejects the whole map.
    if ((p >> 24) != 0xFF || row >= from) return false;  // not a plain pick of rows
    out[static_cast<std::size_t>(j)] = row;
  }
  return true;
}

}  // namespace ashblade
