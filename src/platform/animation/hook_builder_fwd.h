#pragma once
// Names the builder a state hook's describe function takes, without the field codecs and JSON it
// needs: headers declare `static void describe(HookBuilder<X>&);`, and the body lives where the
// hook is registered, which includes hook_builder.h.

namespace ashblade {

template <class T>
class HookBuilder;

}  // namespace ashblade
