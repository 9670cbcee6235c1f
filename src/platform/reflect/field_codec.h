/*
 * Turns content JSON into typed field values and back, with the code chosen at compile time by
 * specialising on the field's type. Each codec pairs a static read, which checks the JSON's shape
 * and throws FieldError quoting the offending value, with a static write that produces one of the
 * accepted forms. Compound types build on the helpers in detail or on other codecs, so errors from
 * inner values pass outwards. The FieldContext matters where a value names something outside the
 * JSON: an object, a template or a layer.
 */
#pragma once
// How each field type is read from and written to content JSON. A type without a codec cannot be
// registered as a field (compile error), which keeps the scene format and the code in step.
//
//   bool        true / false (0 / 1 accepted)
//   int         whole number
//   float       number
//   string      "text"
//   vec2/vec3   [x, y] / [x, y, z]   (vec3 accepts [x, y], z = 0)
//   quat        [x, y, z, w] or {"euler": [x, y, z]} in degrees
//   Color       [r, g, b, a] (a optional) or "#rrggbb" / "#rrggbbaa"
//   Rect        [x, y, w, h]
//   LayerMask   mask bits as a number, or a list of layer names / numbers
//   vector<T>   [T, ...]
//   Ref<SceneObject>     "Path/To/Object" or null
//   Ref<Component type>  "Path/To/Object" (its first component of that type) or null
//   Template    "templates/file.json" or null

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/core/type_name.h"
#include "platform/reflect/field_context.h"
#include "platform/reflect/field_error.h"
#include "platform/reflect/layer_mask.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/template_asset.h"
#include "platform/scene/transform.h"

namespace ashblade {

using Json = nlohmann::json;

// The second parameter exists for enable_if: a partial specialisation can cover a whole family of
// types, as the one for component references does.
template <class T, class = void>
struct FieldCodec;  // no codec: the type cannot be a field

namespace detail {
// Keeps error messages short: text over 60 characters is cut to 57 plus three dots, so the result
// is at most 60 long.
inline std::string describe(const Json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s.replace(57, std::string::npos, "...");  // in place: GCC 12 misreads substr() + "..."
  return s;
}
// Accepts whole numbers as well as fractions, but not numeric strings or booleans; the result is
// narrowed to float precision.
inline float number(const Json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + describe(j));
  return j.get<float>();
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool read(const Json& j, const FieldContext&) {
    if (j.is_boolean()) return j.get<bool>();
    // Only integer JSON numbers count here, so 1.0 is refused although 1 is accepted.
    if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) return j.get<long long>() == 1;
    throw FieldError("expected true or false, got " + detail::describe(j));
  }
  static Json write(bool v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<int> {
  static int read(const Json& j, const FieldContext&) {
    if (j.is_number_integer()) {
      long long v = j.get<long long>();
      // The range is checked on the wide value, since after the cast an overflow could no longer
      // be seen.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FieldError("whole number out of 32-bit range: " + detail::describe(j));
      return static_cast<int>(v);
    }
    if (j.is_number_float()) {
      double v = j.get<double>();
      // Lets 3.0 stand for 3 but refuses 2.5. NaN fails the floor comparison and infinity fails
      // the bound, so the cast only sees values an int can hold. The bound is strict: 2147483647
      // is accepted as an integer but not when written as 2147483647.0.
      if (std::floor(v) == v && std::abs(v) < 2147483647.0) return static_cast<int>(v);
    }
    throw FieldError("expected a whole number, got " + detail::describe(j));
  }
  static Json write(int v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<float> {
  static float read(const Json& j, const FieldContext&) { return detail::number(j); }
  static Json write(float v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string read(const Json& j, const FieldContext&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + detail::describe(j));
    return j.get<std::string>();
  }
  static Json write(const std::string& v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<glm::vec2> {
  static glm::vec2 read(const Json& j, const FieldContext&) {
    // Unlike vec3, no element may be left out, and extra ones are an error.
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + detail::describe(j));
    return {detail::number(j[0]), detail::number(j[1])};
  }
  static Json write(const glm::vec2& v, const FieldContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<glm::vec3> {
  static glm::vec3 read(const Json& j, const FieldContext&) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
      throw FieldError("expected [x, y, z], got " + detail::describe(j));
    // Two elements suffice for content that only cares about the plane: [4, 5] becomes (4, 5, 0).
    // Writing gives all three back.
    return {detail::number(j[0]), detail::number(j[1]), j.size() == 3 ? detail::number(j[2]) : 0.0f};
  }
  static Json write(const glm::vec3& v, const FieldContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<glm::quat> {
  static glm::quat read(const Json& j, const FieldContext& c) {
    // The angles go through the vec3 codec, so {"euler": [0, 90]} is valid with z = 0. Other keys
    // in the object are ignored.
    if (j.is_object() && j.contains("euler")) return eulerDegrees(FieldCodec<glm::vec3>::read(j["euler"], c));
    if (!j.is_array() || j.size() != 4)
      throw FieldError("expected [x, y, z, w] or {\"euler\": [x, y, z]}, got " + detail::describe(j));
    // The glm constructor takes w first while content lists it last, hence j[3] in front.
    // Normalising makes hand-typed values usable as rotations: [0, 0, 0, 2] becomes the identity.
    return glm::normalize(glm::quat(detail::number(j[3]), detail::number(j[0]), detail::number(j[1]), detail::number(j[2])));
  }
  // Keeps the x, y, z, w order that read expects; a rotation authored as euler angles comes back
  // as a quaternion.
  static Json write(const glm::quat& q, const FieldContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <>
struct FieldCodec<Rect> {
  static Rect read(const Json& j, const FieldContext&) {
    if (!j.is_array() || j.size() != 4) throw FieldError("expected [x, y, w, h], got " + detail::describe(j));
    return {detail::number(j[0]), detail::number(j[1]), detail::number(j[2]), detail::number(j[3])};
  }
  static Json write(const Rect& r, const FieldContext&) { return Json::array({r.x, r.y, r.w, r.h}); }
};

template <>
struct FieldCodec<Color> {
  static Color read(const Json& j, const FieldContext&);
  // Always four numbers, so a colour authored as a hex string is written back as an array with its
  // alpha.
  static Json write(const Color& c, const FieldContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<LayerMask> {
  static LayerMask read(const Json& j, const FieldContext& c);
  // Writes the raw bits, so a mask authored as a list of layer names comes back as a number.
  static Json write(const LayerMask& m, const FieldContext&) { return m.bits; }
};

template <>
struct FieldCodec<Template> {
  static Template read(const Json& j, const FieldContext& c) {
    // Null means no template, which is valid; a file that cannot be loaded raises FieldError from
    // loadTemplate instead.
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError("expected a template file name, got " + detail::describe(j));
    return Template(c.loadTemplate(j.get<std::string>()));
  }
  static Json write(const Template& t, const FieldContext&) { return t ? Json(t.asset().file()) : Json(nullptr); }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static Ref<SceneObject> read(const Json& j, const FieldContext& c) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError("expected an object path, got " + detail::describe(j));
    SceneObject* o = c.resolveObject(j.get<std::string>());
    // A path that leads nowhere is an error, so an empty reference can only come from an explicit
    // null.
    if (!o) throw FieldError("no object at path \"" + j.get<std::string>() + "\"");
    return Ref<SceneObject>(o);
  }
  static Json write(const Ref<SceneObject>& r, const FieldContext& c) {
    // A reference that yields no object is written as null, which read turns back into an empty
    // reference.
    SceneObject* o = r.get();
    return o ? Json(c.pathOf(*o)) : Json(nullptr);
  }
};

// Takes part only when T derives from Component; for another T without its own specialisation,
// Ref<T> has no codec and fails to compile as a field.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static Ref<T> read(const Json& j, const FieldContext& c) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError("expected an object path, got " + detail::describe(j));
    SceneObject* o = c.resolveObject(j.get<std::string>());
    if (!o) throw FieldError("no object at path \"" + j.get<std::string>() + "\"");
    T* t = o->findComponent<T>();
    // The object exists but lacks the component, so the message names both the path and the wanted
    // type, unlike the missing path above.
    if (!t)
      throw FieldError("object \"" + j.get<std::string>() + "\" has no " + readableTypeName(typeid(T)) + " component");
    return Ref<T>(t);
  }
  static Json write(const Ref<T>& r, const FieldContext& c) {
    T* t = r.get();
    // Only the owning object's path is stored; read finds the component again by its type T.
    return t ? Json(c.pathOf(t->object())) : Json(nullptr);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::vector<T> read(const Json& j, const FieldContext& c) {
    if (!j.is_array()) throw FieldError("expected a list, got " + detail::describe(j));
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Adds the position to the inner message. Reading [[0, 0], [1, "x"]] as a list of vec2 fails
      // with: element 1: expected a number, got "x". Nested lists gain one such prefix per level.
      try {
        out.push_back(FieldCodec<T>::read(j[i], c));
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  }
  static Json write(const std::vector<T>& v, const FieldContext& c) {
    // Starting from an explicit array makes an empty vector come out as [], whereas a default Json
    // would be null, which read refuses.
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::write(e, c));
    return out;
  }
};

// std::vector<bool> elements are proxies; read and write them through bool.
template <>
struct FieldCodec<std::vector<bool>> {
  static std::vector<bool> read(const Json& j, const FieldContext& c) {
    if (!j.is_array()) throw FieldError("expected a list, got " + detail::describe(j));
    std::vector<bool> out;
    // Elements follow the bool codec's rules, so [1, 0, true] is accepted; an error here carries
    // no element position.
    for (const auto& e : j) out.push_back(FieldCodec<bool>::read(e, c));
    return out;
  }
  static Json write(const std::vector<bool>& v, const FieldContext&) {
    Json out = Json::array();
    // Taking each element as a plain bool converts the proxy before it reaches the JSON library.
    for (bool b : v) out.push_back(b);
    return out;
  }
};

}  // namespace ashblade
