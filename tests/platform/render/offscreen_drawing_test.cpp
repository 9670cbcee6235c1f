// Drawing a frame into an off-screen surface with SDL and reading the pixels back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/offscreen_canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/render_test_support.h"
#include "platform/render/scaled_image_cache.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

struct Rgb {
  int r, g, b;
};

/// Writes a PNG made of equal vertical bands of the given colours, each `band` pixels wide.
void writeBandsPng(const std::filesystem::path& file, const std::vector<Rgb>& bands, int band, int height) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, band * static_cast<int>(bands.size()), height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    SDL_Rect r{static_cast<int>(i) * band, 0, band, height};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b, 255));
  }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

struct Rgba {
  int r, g, b, a;
};

/// The largest colour difference between two canvases over their top-left 320x280 pixels, and where.
struct WorstPixel {
  int difference = 0, x = 0, y = 0;
};
WorstPixel worstPixel(const OffscreenCanvas& ours, const OffscreenCanvas& reference) {
  WorstPixel worst;
  for (int y = 0; y < 280; ++y)
    for (int x = 0; x < 320; ++x) {
      auto a = ours.pixel(x, y), b = reference.pixel(x, y);
      for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > worst.difference) worst = {std::abs(a[k] - b[k]), x, y};
    }
  return worst;
}

/// Writes a PNG made of equal horizontal bands of the given colours, top to bottom, each `band` rows high.
void writeRowsPng(const std::filesystem::path& file, const std::vector<Rgba>& bands, int band, int width) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, band * static_cast<int>(bands.size()), 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    SDL_Rect r{0, static_cast<int>(i) * band, width, band};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b, bands[i].a));
  }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// A 200x100 screen and a camera of size 5 at the origin: 10 pixels per unit, the view is x in
// -10..10 and y in -5..5, so world (x, y) is painter pixel (100 + 10x, 50 - 10y).
class RenderOffscreen : public ::testing::Test {
 protected:
  RenderOffscreen() {
    rt->screen() = {200, 100};
    camera = &render_testing::addCamera(*rt);
    camera->backgroundColor = {0, 0, 0.5f, 1};
    rt->system<RenderSystem>()->setPainter(&painter);
  }
  ~RenderOffscreen() override { rt->system<RenderSystem>()->setPainter(nullptr); }

  SpriteRenderer& addSprite(glm::vec2 at, glm::vec2 size, const std::string& image = {}) {
    SceneObject& o = rt->createObject("Sprite");
    o.transform().setPosition({at, 0});
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.size = size;
    s.image = image;
    return s;
  }
  void expectPixel(int x, int y, Rgb want, const char* what = "") {
    auto p = canvas.pixel(x, y);
    EXPECT_NEAR(p[0], want.r, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[1], want.g, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[2], want.b, 3) << what << " at " << x << "," << y;
  }

  static constexpr Rgb kBackground{0, 0, 128};
  testing::TempDir content;
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.contentDir = content.path(), .installGame = false});
  Camera* camera = nullptr;
  OffscreenCanvas canvas{200, 100};
  // Images from the test's own folder; text in the game's font.
  SdlPainter painter{canvas.renderer(), rt->log(),
                     SdlPainterDef{.contentDir = content.path(),
                                   .text = {.fontFile = std::filesystem::path(ASHBLADE_CONTENT_DIR) /
                                                        TextCacheDef{}.fontFile}}};
};

TEST_F(RenderOffscreen, PutsTheSpriteColourWhereTheCameraSeesIt) {
  // Size 2x2 at (3, 1): pixels x 120..139, y 30..49.
  addSprite({3, 1}, {2, 2}).color = Color::red();
  rt->frame();
  expectPixel(121, 31, {255, 0, 0}, "top-left inside");
  expectPixel(138, 48, {255, 0, 0}, "bottom-right inside");
  expectPixel(118, 40, kBackground, "left of it");
  expectPixel(141, 40, kBackground, "right of it");
  expectPixel(130, 28, kBackground, "above it");
  expectPixel(130, 51, kBackground, "below it");
  expectPixel(0, 0, kBackground, "corner");

  // Moving the camera moves the sprite the other way on the screen.
  camera->transform().setPosition({3, 1, -10});
  rt->frame();
  expectPixel(100, 50, {255, 0, 0}, "centred");
  expectPixel(130, 40, kBackground, "old place");
}

TEST_F(RenderOffscreen, ImagesAreTintedAndMirrored) {
  writeBandsPng(content / "sprites/two.png", {{0, 0, 255}, {0, 255, 0}}, 2, 2);  // blue | green
  writeBandsPng(content / "sprites/white.png", {{255, 255, 255}}, 4, 4);
  // 4x2 units: pixels x 80..119; plain at y 40..59, mirrored at y 70..89, tinted at y 10..29.
  addSprite({0, 0}, {4, 2}, "sprites/two.png");
  addSprite({0, -3}, {4, 2}, "sprites/two.png").transform().setLocalRotation(eulerDegrees({0, 180, 0}));
  addSprite({0, 3}, {4, 2}, "sprites/white.png").color = {1, 0.5f, 0, 1};
  rt->frame();
  expectPixel(84, 50, {0, 0, 255}, "plain, left");
  expectPixel(115, 50, {0, 255, 0}, "plain, right");
  expectPixel(84, 80, {0, 255, 0}, "mirrored, left");
  expectPixel(115, 80, {0, 0, 255}, "mirrored, right");
  expectPixel(100, 20, {255, 128, 0}, "tinted");
}

TEST_F(RenderOffscreen, HalfTransparentSpritesBlendOverWhatIsBehind) {
  addSprite({0, 0}, {4, 4}).color = Color::red();
  addSprite({0, 0}, {2, 2}).color = {1, 1, 1, 0.5f};
  rt->frame();
  expectPixel(100, 50, {255, 128, 128}, "white at half over red");
  expectPixel(82, 50, {255, 0, 0}, "red alone");
}

class Overlay : public RuntimeSystem {
 public:
  void drawOverlay(Painter& painter) override { painter.fillRect({125, 35, 30, 30}, {0, 1, 0, 1}); }
};

TEST_F(RenderOffscreen, OverlaysAreDrawnAfterTheWorld) {
  rt->addSystem(std::make_unique<Overlay>());
  addSprite({3, 1}, {2, 2}).color = Color::red();  // pixels 120..139 x 30..49
  rt->frame();
  expectPixel(130, 40, {0, 255, 0}, "overlay over the sprite");
  expectPixel(122, 32, {255, 0, 0}, "sprite alone");
  expectPixel(150, 60, {0, 255, 0}, "overlay alone");
}

TEST_F(RenderOffscreen, MissingOrBrokenImagesAreReportedOnceAndDrawnMagenta) {
  testing::ExpectErrorLog missing("sprites/missing.png");
  testing::ExpectErrorLog broken("sprites/broken.png");
  std::filesystem::create_directories(content / "sprites");
  std::ofstream(content / "sprites/broken.png") << "not a png";
  addSprite({-5, 0}, {2, 2}, "sprites/missing.png");                                       // x 40..59
  addSprite({5, 0}, {2, 2}, "sprites/broken.png").transform().rotate({0, 0, 45});  // turned too
  for (int i = 0; i < 3; ++i) rt->frame();
  for (const char* file : {"sprites/missing.png", "sprites/broken.png"}) {
    EXPECT_EQ(rt->log().count(LogLevel::Error, (content / file).string()), 1u) << file;
  }
  expectPixel(50, 50, {255, 0, 255}, "missing");
  expectPixel(150, 50, {255, 0, 255}, "broken, turned");
  expectPixel(141, 41, kBackground, "corner cut off by the turn");
}

class RenderPainter : public RenderOffscreen {
 protected:
  /// Columns that hold any non-black pixel.
  std::pair<int, int> litColumns(int y0, int y1) {
    int lo = canvas.width(), hi = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        auto p = canvas.pixel(x, y);
        if (p[0] + p[1] + p[2] > 60) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    return {lo, hi};
  }
};

TEST_F(RenderPainter, TextIsAlignedInItsBoxAndMeasured) {
  glm::vec2 hi = painter.measureText("Hi", 20);
  glm::vec2 hello = painter.measureText("Hello there", 20);
  EXPECT_GT(hi.x, 5);
  EXPECT_GT(hello.x, hi.x * 2);
  EXPECT_GT(hi.y, 15);
  EXPECT_EQ(painter.measureText("", 20).x, 0);

  painter.drawText({"Hi", {0, 0, 200, 30}, 20, Color::white(), TextAlign::Left});
  painter.drawText({"Hi", {0, 35, 200, 30}, 20, Color::white(), TextAlign::Center});
  painter.drawText({"Hi", {0, 70, 200, 30}, 20, Color::white(), TextAlign::Right});
  painter.drawText({"", {0, 70, 200, 30}, 20, Color::white(), TextAlign::Left});  // nothing, no error
  auto [leftLo, leftHi] = litColumns(0, 30);
  auto [midLo, midHi] = litColumns(35, 65);
  auto [rightLo, rightHi] = litColumns(70, 100);
  EXPECT_LT(leftLo, 4);
  EXPECT_LE(leftHi - leftLo, hi.x);
  EXPECT_NEAR((midLo + midHi) / 2.0, 100, 4);
  EXPECT_GT(rightHi, 190);
  EXPECT_GT(rightLo, 150);
}

TEST_F(RenderPainter, OutlinesStayInsideTheirRectangle) {
  painter.outlineRect({50, 20, 40, 30}, Color::white(), 3);
  expectPixel(51, 35, {255, 255, 255}, "left band");
  expectPixel(88, 35, {255, 255, 255}, "right band");
  expectPixel(70, 48, {255, 255, 255}, "bottom band");
  expectPixel(70, 35, {0, 0, 0}, "inside");
  expectPixel(49, 35, {0, 0, 0}, "outside");
  expectPixel(91, 35, {0, 0, 0}, "outside");
}

TEST_F(RenderPainter, ScaledImagesMeetWithoutSeamsAndEachDrawKeepsItsOwnTint) {
  // Two scaled draws whose edges meet at a fraction of a pixel (30.7) share that edge: no column of
  // background between them. The second, of an opaque image at half alpha, still blends; a third
  // draw at the same size takes its own tint, not one kept from an earlier draw.
  writeBandsPng(content / "sprites/white.png", {{255, 255, 255}}, 4, 4);
  ImageDraw d;
  d.image = "sprites/white.png";
  d.dest = {10.4f, 10, 20.3f, 20};
  d.tint = {1, 0, 0, 1};
  painter.drawImage(d);
  d.dest = {30.7f, 10, 20.3f, 20};
  d.tint = {0, 1, 0, 0.5f};
  painter.drawImage(d);
  d.dest = {10.4f, 40, 20.3f, 20};
  d.tint = {0, 0, 1, 1};
  painter.drawImage(d);
  expectPixel(30, 15, {255, 0, 0}, "last column of the first");
  expectPixel(31, 15, {0, 128, 0}, "first column of the second, half over black");
  expectPixel(50, 15, {0, 128, 0}, "last column of the second");
  expectPixel(51, 15, {0, 0, 0}, "after the second");
  expectPixel(20, 45, {0, 0, 255}, "same image and size, another tint");
}

TEST_F(RenderPainter, LargeImagesTakeEachDrawsTintToo) {
  // Larger than the copies that take their tint in: one copy, the tint applied at each draw.
  writeBandsPng(content / "sprites/white.png", {{255, 255, 255}}, 4, 4);
  ImageDraw d;
  d.image = "sprites/white.png";
  d.dest = {-50, -100, 300, 300};
  for (const auto& [tint, want] : {std::pair{Color{1, 0, 0, 0.5f}, Rgb{128, 0, 0}}, std::pair{Color{0, 1, 0, 1}, Rgb{0, 255, 0}}}) {
    painter.fillRect({0, 0, 200, 100}, Color::black());
    d.tint = tint;
    painter.drawImage(d);
    expectPixel(100, 50, want, "tinted");
  }
}

TEST_F(RenderPainter, SourceRectanglePicksPartOfTheImage) {
  writeBandsPng(content / "sprites/strip.png", {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, 8, 8);
  ImageDraw d;
  d.image = "sprites/strip.png";
  d.source = {8, 0, 8, 8};  // the green frame
  d.dest = {10, 10, 40, 40};
  painter.drawImage(d);
  expectPixel(12, 12, {0, 255, 0}, "frame corner");
  expectPixel(47, 47, {0, 255, 0}, "frame corner");
}

TEST_F(RenderPainter, ImagesWithClearRowsDrawTheSameUprightAndUpsideDown) {
  // Clear, half-transparent white, clear, opaque green rows (4 each), scaled to 40 pixels high:
  // 10 rows each on the screen. Upside down, the bands come in the other order.
  writeRowsPng(content / "sprites/rows.png", {{0, 0, 0, 0}, {255, 255, 255, 128}, {0, 0, 0, 0}, {0, 255, 0, 255}}, 4, 4);
  ImageDraw d;
  d.image = "sprites/rows.png";
  d.dest = {10, 10, 30, 40};
  painter.drawImage(d);
  d.dest.x = 60;
  d.flipY = true;
  painter.drawImage(d);
  struct Case {
    int y;
    Rgb upright, upsideDown;
  };
  for (const Case& c : {Case{15, {0, 0, 0}, {0, 255, 0}}, Case{25, {128, 128, 128}, {0, 0, 0}},
                        Case{35, {0, 0, 0}, {128, 128, 128}}, Case{45, {0, 255, 0}, {0, 0, 0}},
                        Case{55, {0, 0, 0}, {0, 0, 0}}}) {
    expectPixel(25, c.y, c.upright, "upright");
    expectPixel(75, c.y, c.upsideDown, "upside down");
  }
}

TEST_F(RenderPainter, LargeImagesAtAnyHeightShowTheRowsAPlainScaledDrawShows) {
  // A large image with clear rows above, below and between (loaded trimmed of the outer ones),
  // drawn at heights other than its own (from one copy at its own height, its rows picked at each
  // draw), upside down and small (from the untrimmed image), against SDL scaling the image itself.
  // Each row has its own colour, so a row picked wrong or a band drawn with the wrong blending
  // shows; the draws stay inside the canvas, where SDL's own scaling is the reference.
  constexpr int kWidth = 400, kRows = 200;
  {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kRows, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < kRows; ++y) {
      const Uint8 alpha = y < 23 || y >= 180 || y % 9 == 4 ? 0 : y % 5 == 1 ? 128 : 255;
      for (int x = 0; x < kWidth; ++x) {
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s.get(), &px, SDL_MapRGBA(s->format, static_cast<Uint8>(y * 5), static_cast<Uint8>(255 - y),
                                               static_cast<Uint8>(x < kWidth / 2 ? 40 : 200), alpha));
      }
    }
    std::filesystem::create_directories(content / "sprites");
    ASSERT_EQ(IMG_SavePNG(s.get(), (content / "sprites/rows.png").string().c_str()), 0) << IMG_GetError();
  }
  struct Case {
    int height;
    bool flipX, flipY;
    float alpha;
  };
  for (const Case& c : {Case{230, false, false, 1}, Case{231, false, false, 1}, Case{251, true, false, 1},
                        Case{240, false, false, 0.5f}, Case{230, false, true, 1}, Case{150, false, false, 1}}) {
    OffscreenCanvas ours{320, 280}, reference{320, 280};
    SdlPainter drawing{ours.renderer(), rt->log(), SdlPainterDef{.contentDir = content.path()}};
    ImageDraw d;
    d.image = "sprites/rows.png";
    d.dest = {7, 9, 300, static_cast<float>(c.height)};
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.tint = {1, 1, 1, c.alpha};
    drawing.fillRect({0, 0, 320, 280}, {0.2f, 0.3f, 0.4f, 1});
    drawing.drawImage(d);

    TexturePtr image(IMG_LoadTexture(reference.renderer(), (content / "sprites/rows.png").string().c_str()));
    ASSERT_NE(image, nullptr);
    SDL_SetTextureBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(image.get(), static_cast<Uint8>(std::lround(c.alpha * 255)));
    SDL_SetRenderDrawColor(reference.renderer(), 51, 77, 102, 255);
    SDL_RenderClear(reference.renderer());
    const SDL_Rect to{7, 9, 300, c.height};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(reference.renderer(), image.get(), nullptr, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));

    const auto [worst, worstX, worstY] = worstPixel(ours, reference);
    EXPECT_LE(worst, 3) << "height " << c.height << (c.flipY ? " upside down" : "") << ": at " << worstX << ","
                        << worstY;
  }
}

TEST_F(RenderPainter, CellsOfALargeSheetShowWhatAPlainScaledDrawOfTheSheetShows) {
  // A large sheet of 64x64 cells whose figures fill a few rows and columns of each cell (kept
  // packed, without its clear rows; each copy kept without the clear columns around its figure),
  // its cells drawn scaled, mirrored, tinted, half transparent, small and turned, against SDL
  // drawing the cell from the whole sheet itself. Each pixel has its own colour, so a row put back
  // in the wrong place or a column offset wrong shows.
  constexpr int kWidth = 256, kHeight = 320;
  {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int cx = x % 64, cy = y % 64;
        if (cy < 20 || cy >= 30 || cx < 12 || cx >= 41) continue;
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s.get(), &px, SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y * 3),
                                               static_cast<Uint8>(cx * 6), cy % 3 == 0 ? 128 : 255));
      }
    std::filesystem::create_directories(content / "sprites");
    ASSERT_EQ(IMG_SavePNG(s.get(), (content / "sprites/sheet.png").string().c_str()), 0) << IMG_GetError();
  }
  struct Case {
    const char* what;
    SDL_Rect source, dest;
    bool flipX;
    Color tint;
    float angle;
  };
  for (const Case& c : {Case{"scaled", {64, 64, 64, 64}, {7, 9, 236, 237}, false, Color::white(), 0},
                        Case{"mirrored", {128, 192, 64, 64}, {7, 9, 236, 237}, true, Color::white(), 0},
                        Case{"tinted", {0, 256, 64, 64}, {20, 30, 150, 150}, false, {1, 0.5f, 0.25f, 1}, 0},
                        Case{"half transparent", {192, 0, 64, 64}, {7, 9, 236, 237}, false, {1, 1, 1, 0.5f}, 0},
                        Case{"small", {64, 128, 64, 64}, {40, 40, 31, 29}, false, Color::white(), 0},
                        Case{"turned", {64, 64, 64, 64}, {30, 30, 200, 200}, false, Color::white(), 30}}) {
    OffscreenCanvas ours{320, 280}, reference{320, 280};
    SdlPainter drawing{ours.renderer(), rt->log(), SdlPainterDef{.contentDir = content.path()}};
    ImageDraw d;
    d.image = "sprites/sheet.png";
    d.source = {static_cast<float>(c.source.x), static_cast<float>(c.source.y), static_cast<float>(c.source.w),
                static_cast<float>(c.source.h)};
    d.dest = {static_cast<float>(c.dest.x), static_cast<float>(c.dest.y), static_cast<float>(c.dest.w),
              static_cast<float>(c.dest.h)};
    d.flipX = c.flipX;
    d.tint = c.tint;
    d.angleDegrees = c.angle;
    drawing.fillRect({0, 0, 320, 280}, {0.2f, 0.3f, 0.4f, 1});
    drawing.drawImage(d);

    TexturePtr sheet(IMG_LoadTexture(reference.renderer(), (content / "sprites/sheet.png").string().c_str()));
    ASSERT_NE(sheet, nullptr);
    SDL_SetTextureBlendMode(sheet.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sheet.get(), static_cast<Uint8>(std::lround(c.tint.r * 255)),
                           static_cast<Uint8>(std::lround(c.tint.g * 255)), static_cast<Uint8>(std::lround(c.tint.b * 255)));
    SDL_SetTextureAlphaMod(sheet.get(), static_cast<Uint8>(std::lround(c.tint.a * 255)));
    SDL_SetRenderDrawColor(reference.renderer(), 51, 77, 102, 255);
    SDL_RenderClear(reference.renderer());
    const SDL_FRect to{static_cast<float>(c.dest.x), static_cast<float>(c.dest.y), static_cast<float>(c.dest.w),
                       static_cast<float>(c.dest.h)};
    SDL_RenderCopyExF(reference.renderer(), sheet.get(), &c.source, &to, static_cast<double>(c.angle), nullptr,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);

    const auto [worst, worstX, worstY] = worstPixel(ours, reference);
    EXPECT_LE(worst, 3) << c.what << ": at " << worstX << "," << worstY;
  }
}

// Draws as a painter that cannot fold veils: every veil is blended over the screen.
class BlendingVeils : public Painter {
 public:
  explicit BlendingVeils(Painter& inner) : inner_(inner) {}
  void fillRect(const Rect& r, const Color& color) override { inner_.fillRect(r, color); }
  void outlineRect(const Rect& r, const Color& color, float thickness) override { inner_.outlineRect(r, color, thickness); }
  void drawImage(const ImageDraw& image) override { inner_.drawImage(image); }
  void drawText(const TextDraw& text) override { inner_.drawText(text); }
  glm::vec2 measureText(const std::string& text, float size) override { return inner_.measureText(text, size); }

 private:
  Painter& inner_;
};

TEST_F(RenderOffscreen, VeilsOverTheWholeScreenLookTheSameFoldedAsBlended) {
  // Beneath two veils: a plain rectangle, a half-transparent tinted image and a turned one; between
  // them an opaque image; above both a sprite they leave alone, and a veil not covering the screen.
  writeBandsPng(content / "sprites/two.png", {{0, 0, 255}, {0, 255, 0}}, 2, 2);
  writeRowsPng(content / "sprites/rows.png", {{0, 0, 0, 0}, {255, 200, 0, 128}, {250, 250, 250, 255}}, 2, 4);
  addSprite({-6, 2}, {3, 3}).color = {0.9f, 0.2f, 0.1f, 1};
  SpriteRenderer& tinted = addSprite({-1, 1}, {5, 4}, "sprites/rows.png");
  tinted.color = {0.5f, 1, 1, 0.7f};
  addSprite({4, 0}, {3, 3}, "sprites/two.png").transform().rotate({0, 0, 30});
  auto veil = [&](Color c, int order, glm::vec2 size = {100, 100}) {
    SpriteRenderer& v = addSprite({0, 0}, size);
    v.color = c;
    v.sortingOrder = order;
  };
  veil({0.43f, 0.18f, 0.13f, 0.58f}, -5);
  addSprite({6, -2}, {3, 3}, "sprites/two.png").sortingOrder = -3;
  veil({0.17f, 0.09f, 0.09f, 0.48f}, -1);
  addSprite({-4, -3}, {4, 2}, "sprites/two.png").sortingOrder = 2;
  veil({1, 1, 1, 0.5f}, 3, {6, 4});  // x 70..130, y 30..70

  ASSERT_TRUE(painter.foldsVeils());
  rt->frame();
  OffscreenCanvas blended{200, 100};
  SdlPainter inner{blended.renderer(), rt->log(), SdlPainterDef{.contentDir = content.path()}};
  BlendingVeils reference{inner};
  rt->system<RenderSystem>()->draw(reference);
  int worst = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      auto a = canvas.pixel(x, y), b = blended.pixel(x, y);
      for (int i = 0; i < 3; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    }
  EXPECT_LE(worst, 3) << "largest difference of a channel";
  // The veils did show: the background is not its own colour any more, but the sprite above them is.
  auto p = canvas.pixel(2, 2);
  EXPECT_GT(std::abs(p[2] - kBackground.b), 40);
  expectPixel(50, 80, {0, 0, 255}, "above the veils");
}

TEST(ScaledImageCache, DropsTheCopiesUsedLongestAgoFirst) {
  OffscreenCanvas canvas{8, 8};
  ASSERT_TRUE(ScaledImageCache::worthwhile(canvas.renderer()));
  TexturePtr image(SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4));
  std::vector<Uint32> opaque(16, 0xFF336699u);
  SDL_UpdateTexture(image.get(), nullptr, opaque.data(), 16);
  // Room for two copies of 10x10 pixels.
  ScaledImageCache cache(canvas.renderer(), ScaledImageCacheDef{.maxBytes = 2 * 10 * 10 * 4});
  const Color white = Color::white(), none = Color::clear();
  const ImageCopy* a = cache.get(image.get(), nullptr, 10, 10, white, none);
  const ImageCopy* b = cache.get(image.get(), nullptr, 10, 10, {1, 0, 0, 1}, none);  // another tint: its own copy
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache.get(image.get(), nullptr, 10, 10, white, none), a);  // a is now the most recent
  const ImageCopy* c = cache.get(image.get(), nullptr, 10, 10, white, {0, 0, 0, 0.5f});  // veiled: b goes
  ASSERT_TRUE(c);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LE(cache.bytes(), 2u * 10 * 10 * 4);
  EXPECT_EQ(cache.get(image.get(), nullptr, 10, 10, white, none), a);
  // Too large for the cache at all: no copy, and nothing dropped for it.
  EXPECT_EQ(cache.get(image.get(), nullptr, 20, 20, white, none), nullptr);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(ScaledImageCache, LetsGoOfCopiesNoFrameHasDrawnForItsIdleFrames) {
  OffscreenCanvas canvas{8, 8};
  TexturePtr image(SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4));
  std::vector<Uint32> opaque(16, 0xFF336699u);
  SDL_UpdateTexture(image.get(), nullptr, opaque.data(), 16);
  ScaledImageCache cache(canvas.renderer(), ScaledImageCacheDef{.idleFrames = 3});
  const Color white = Color::white(), none = Color::clear();
  const ImageCopy* drawn = cache.get(image.get(), nullptr, 10, 10, white, none);
  ASSERT_TRUE(drawn);
  ASSERT_TRUE(cache.get(image.get(), nullptr, 12, 12, white, none));  // drawn once, then no more
  for (int frame = 0; frame < 3; ++frame) {
    cache.endFrame();
    EXPECT_EQ(cache.get(image.get(), nullptr, 10, 10, white, none), drawn);
  }
  EXPECT_EQ(cache.size(), 2u);  // three frames undrawn: not yet idle for longer than allowed
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), drawn->bytes());
  EXPECT_EQ(cache.get(image.get(), nullptr, 10, 10, white, none), drawn);
}

}  // namespace
}  // namespace ashblade
