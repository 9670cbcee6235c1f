#pragma once
// Class-wide data (a class's "static" fields) that lives as long as the application process,
// which for the engine is the Runtime: a new Runtime starts with fresh values, so tests and the
// game never see values from an earlier run.
//
//   struct MenuManagerShared { bool GamePause = false; int Level = 1; };
//   MenuManagerShared& s = classWide<MenuManagerShared>();

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace ashblade {

class ClassWideStore {
 public:
  template <class T>
  T& get() {
    auto& slot = values_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*slot).value;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> values_;
};

template <class T>
T& classWide();

}  // namespace ashblade
