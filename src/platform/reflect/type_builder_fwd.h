#pragma once
// Names the builder a component's describe function takes, without the field codecs and JSON it
// needs: headers declare `static void describe(TypeBuilder<X>&);`, and the body lives where the
// type is registered (the subsystem's *_types.cpp), which includes type_builder.h.

namespace ashblade {

template <class T>
class TypeBuilder;

}  // namespace ashblade
