# The game as a web page, in the build folder: slingbound.js and .wasm, the assets packed
# beside them (slingbound.data, loaded before the game starts) and index.html.
# SLINGBOUND_WEB_LIBS is the folder scripts/web-libs.sh installed the libraries in.
set(SB_WEB_JS ${SB_PLATFORM}/store/browser_storage.js ${SB_PLATFORM}/audio/browser_openal.js)
file(GLOB_RECURSE SB_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
target_link_options(slingbound PRIVATE
  # What the libraries' own pkg-config entries leave to a static link.
  -L${SLINGBOUND_WEB_LIBS}/lib -lpng16 -lz -lfreetype -lvorbisenc -lvorbisfile -lvorbis -logg -lFLAC -lopus
  -sUSE_SDL=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_sb_browser_back
  -lidbfs.js
  --pre-js ${SB_PLATFORM}/store/browser_storage.js
  --js-library ${SB_PLATFORM}/audio/browser_openal.js
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
set_property(TARGET slingbound APPEND PROPERTY LINK_DEPENDS ${SB_WEB_JS} ${SB_WEB_ASSETS})
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# clang 14 (emscripten 3.1.6) crashes splitting some coroutines once it has inlined into them
# (-O2 and above); the files with timed tasks are built at -O1, which they can spare.
file(GLOB_RECURSE SB_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(source IN LISTS SB_WEB_SOURCES)
  file(STRINGS ${source} awaits REGEX "co_await|co_return|co_yield")
  if(awaits)
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -O1)
  endif()
endforeach()
