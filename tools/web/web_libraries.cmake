# The libraries of the web build, from the sysroot that tools/web/build-sysroot.sh makes, under
# the names the desktop build finds them by (SDL2::SDL2, OpenAL::OpenAL, ...), so the targets in
# CMakeLists.txt are the same for both. Included by CMakeLists.txt when building with emscripten.

if(NOT ASHBLADE_WEB_SYSROOT)
  message(FATAL_ERROR "ASHBLADE_WEB_SYSROOT is not set: build the web version with `make web`")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${ASHBLADE_WEB_SYSROOT}")
list(PREPEND CMAKE_PREFIX_PATH "${ASHBLADE_WEB_SYSROOT}")

# Every throw would abort without these; the libraries in the sysroot are built the same way.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only as <experimental/coroutine> (see src/platform/core/coroutine.h);
# clang 14 warns that it will stop accepting them, which the warnings-as-errors would fail on.
add_compile_options(-Wno-deprecated-experimental-coroutine)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)

# Static SDL libraries export only their -static targets.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 name)
  list(GET pair 1 real)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${real})
  endif()
endforeach()

# glm and stb_vorbis are headers in the sysroot.
add_library(ashblade_web_headers INTERFACE)
target_include_directories(ashblade_web_headers SYSTEM INTERFACE "${ASHBLADE_WEB_SYSROOT}/include")

# emscripten's own OpenAL (on Web Audio): no CMake target, and no AL/alext.h.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# The web build is single-threaded (the settings store writes on the game thread).
add_library(Threads::Threads INTERFACE IMPORTED)

set(ASHBLADE_BENCH OFF)
