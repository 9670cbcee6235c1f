#pragma once
// Shared pieces of the UI tests: a runtime over tests/fixtures/ui with a Recorder component whose
// named operations note their calls, a Painter that records what is drawn, and input helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade::uitest {

/// Notes every call of its operations as "Name" or "Name:arg".
class Recorder : public Component {
 public:
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void Say(std::string s) { calls.push_back("Say:" + s); }
  void Move(int d) { calls.push_back("Move:" + std::to_string(d)); }
  void Flag(bool b) { calls.push_back(b ? "Flag:true" : "Flag:false"); }
  void Level(float v) { calls.push_back("Level:" + std::to_string(v).substr(0, 4)); }
  void Quality(int q) { calls.push_back("Quality:" + std::to_string(q)); }

  template <class T>
  static void describe(TypeBuilder<T>& t) {
    t.method("Ping", &Recorder::Ping)
        .method("Say", &Recorder::Say)
        .method("Move", &Recorder::Move)
        .method("Flag", &Recorder::Flag)
        .method("Level", &Recorder::Level)
        .method("Quality", &Recorder::Quality);
  }
};

/// A second registered type with the same operations (bindings that name a component).
class OtherRecorder : public Recorder {};

struct PaintOp {
  enum Kind { Fill, Outline, Image, Text } kind;
  Rect rect;
  Color color;
  std::string what;  // image file or text
  Rect source;       // images
  float size = 0;    // text size or outline thickness
};

class RecordingPainter : public Painter {
 public:
  std::vector<PaintOp> ops;

  void fillRect(const Rect& r, const Color& c) override { ops.push_back({PaintOp::Fill, r, c}); }
  void outlineRect(const Rect& r, const Color& c, float t) override { ops.push_back({PaintOp::Outline, r, c, {}, {}, t}); }
  void drawImage(const ImageDraw& d) override { ops.push_back({PaintOp::Image, d.dest, d.tint, d.image, d.source}); }
  void drawText(const TextDraw& d) override { ops.push_back({PaintOp::Text, d.box, d.color, d.text, {}, d.size}); }
  glm::vec2 measureText(const std::string& text, float size) override { return {text.size() * size * 0.5f, size}; }

  /// Index of the first op drawn at exactly `rect` (or of text `what`), -1 when none.
  int indexOf(const Rect& rect) const {
    for (std::size_t i = 0; i < ops.size(); ++i)
      if (ops[i].rect == rect) return int(i);
    return -1;
  }
  int indexOfText(const std::string& text) const {
    for (std::size_t i = 0; i < ops.size(); ++i)
      if (ops[i].kind == PaintOp::Text && ops[i].what == text) return int(i);
    return -1;
  }
};

inline std::unique_ptr<Runtime> uiRuntime(int screenWidth = 1280, int screenHeight = 592) {
  auto rt = testing::makeRuntime({.contentDir = testing::fixture("ui"), .installGame = false});
  rt->types().add<Recorder>("Recorder");
  rt->types().add<OtherRecorder>("OtherRecorder");
  rt->screen() = {screenWidth, screenHeight};
  return rt;
}

/// Loads tests/fixtures/ui/scenes/<name>.json; fails the test on an error.
inline void loadScene(Runtime& rt, const std::string& name) {
  std::string error;
  ASSERT_TRUE(rt.scenes().loadFileNow(testing::fixture("ui/scenes/" + name + ".json"), error)) << error;
  rt.frame();
}

inline SceneObject& object(Runtime& rt, const std::string& name) {
  Ref<SceneObject> o = rt.findByName(name);
  if (!o) throw std::runtime_error("no object \"" + name + "\"");
  return *o;
}

inline Recorder& recorder(Runtime& rt) { return *object(rt, "Game").getComponent<Recorder>(); }

/// One frame with a pointer press and release at `p` (a tap).
inline void tapAt(Runtime& rt, glm::vec2 p) {
  rt.input().queue(InputEvent::pointerDownAt(p));
  rt.input().queue(InputEvent::pointerUpAt(p));
  rt.frame();
}

inline void key(Runtime& rt, int code) {
  rt.input().queue(InputEvent::keyDown(code));
  rt.input().queue(InputEvent::keyUp(code));
  rt.frame();
}

}  // namespace ashblade::uitest
