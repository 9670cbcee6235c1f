# The web version: links the game into ashblade.js + ashblade.wasm + ashblade.data (the content
# folder, mounted at /content) and lays out the page in build/web/site. Included by
# CMakeLists.txt when building with emscripten, after the game's targets.

target_link_libraries(ashblade_engine PUBLIC ashblade_web_headers)

set(ASHBLADE_WEB_SITE "${CMAKE_BINARY_DIR}/site")
set_target_properties(ashblade PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${ASHBLADE_WEB_SITE}" SUFFIX ".js")

target_link_options(ashblade PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_ashblade_page_event,_ashblade_state
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  -O2)
# The data file and the page are remade when content or the page's files change.
file(GLOB_RECURSE ASHBLADE_WEB_INPUTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*" "${CMAKE_SOURCE_DIR}/tools/web/page/*")
set_property(TARGET ashblade APPEND PROPERTY LINK_DEPENDS ${ASHBLADE_WEB_INPUTS} "${CMAKE_SOURCE_DIR}/tools/web/finish_site.py")

# Copy the page's files next to the program and compress everything a host serves.
find_program(ASHBLADE_PYTHON NAMES python3 REQUIRED)
add_custom_command(TARGET ashblade POST_BUILD
  COMMAND ${ASHBLADE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/finish_site.py ${ASHBLADE_WEB_SITE}
  VERBATIM)
