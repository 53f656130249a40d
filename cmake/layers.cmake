# The engine and the game are each a stack of static libraries, one per folder. Each library
# sees only its own headers and those of the libraries it uses (a tree of links under
# build/layers/NAME), never src/ as a whole, so an include that runs the wrong way fails to
# compile. Every header is also compiled on its own inside its library, so a header cannot
# lean on what its includer happened to pull in. A library's PRIVATE_HEADERS (those that include
# its backend: Box2D, libsndfile, OpenAL) sit in a tree of their own, layers/private/NAME, that
# only the library itself and those naming it in SEES_BACKEND_OF see, as Box2D keeps its
# internal headers apart from its public ones.
set(SB_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(SB_PLATFORM ${CMAKE_SOURCE_DIR}/src/platform)
set(SB_GAME ${CMAKE_SOURCE_DIR}/src/game)
set_property(GLOBAL PROPERTY SB_LAYERS "")
set_property(GLOBAL PROPERTY SB_GAME_LAYERS "")

# sb_layer(PREFIX TREE ROOT TABLE NAME [FOLDERS f...] [FILES path...] [EXCLUDE path...] [USES lib...]
#          [BACKENDS target...] [PUBLIC_BACKENDS target...] [PRIVATE_HEADERS path...]
#          [SEES_BACKEND_OF lib...])
# Makes the library PREFIX+NAME of the files under ROOT that FOLDERS and FILES name, its tree
# of headers in layers/TREE+NAME; USES are other layers of the same stack, without the prefix.
# TABLE is the global property that keeps the stack's "layer: what it uses" lines.
function(sb_layer prefix treePrefix root table name)
  cmake_parse_arguments(F "" ""
    "FOLDERS;FILES;EXCLUDE;USES;BACKENDS;PUBLIC_BACKENDS;PRIVATE_HEADERS;SEES_BACKEND_OF" ${ARGN})
  set(files "")
  foreach(folder IN LISTS F_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    # browser_* files are the facility's backend in a web page (docs/web.md).
    if(NOT EMSCRIPTEN)
      list(FILTER found EXCLUDE REGEX "/browser_[^/]*$")
    endif()
    list(APPEND files ${found})
  endforeach()
  foreach(file IN LISTS F_FILES)
    list(APPEND files ${root}/${file})
  endforeach()
  foreach(file IN LISTS F_EXCLUDE)
    list(REMOVE_ITEM files ${root}/${file})
  endforeach()

  set(target ${prefix}${name})
  set(tree ${SB_LAYER_ROOT}/${treePrefix}${name})
  set(privateTree ${SB_LAYER_ROOT}/private/${treePrefix}${name})
  set(checks ${SB_LAYER_ROOT}/header_checks/${treePrefix}${name})
  file(REMOVE_RECURSE ${tree} ${privateTree})
  set(privateFiles "")
  foreach(file IN LISTS F_PRIVATE_HEADERS)
    list(APPEND privateFiles ${root}/${file})
  endforeach()
  set(sources "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${file})
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${file})
    else()
      set(into ${tree})
      if(file IN_LIST privateFiles)
        set(into ${privateTree})
      endif()
      get_filename_component(dir ${into}/${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${file} ${into}/${rel} SYMBOLIC)
      string(REPLACE "/" "_" check ${rel})
      file(CONFIGURE OUTPUT ${checks}/${check}.cpp CONTENT "#include \"${rel}\"\n")
      list(APPEND sources ${checks}/${check}.cpp)
    endif()
  endforeach()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${tree})
  if(privateFiles)
    target_include_directories(${target} PRIVATE ${privateTree})
  endif()
  foreach(peer IN LISTS F_SEES_BACKEND_OF)
    target_include_directories(${target} PRIVATE ${SB_LAYER_ROOT}/private/${treePrefix}${peer})
  endforeach()
  set(uses "")
  foreach(use IN LISTS F_USES)
    list(APPEND uses ${prefix}${use})
  endforeach()
  target_link_libraries(${target} PUBLIC ${uses} ${F_PUBLIC_BACKENDS} PRIVATE ${F_BACKENDS})
  string(JOIN " " usesText ${F_USES})
  set_property(GLOBAL APPEND PROPERTY ${table} "${name}: ${usesText}")
endfunction()

# sb_facility(NAME ...): an engine library sb_NAME; paths are relative to src/platform.
function(sb_facility name)
  sb_layer(sb_ "" ${SB_PLATFORM} SB_LAYERS ${name} ${ARGN})
endfunction()

# sb_game_layer(NAME ...): a game library sbgame_NAME; paths are relative to src/game.
function(sb_game_layer name)
  sb_layer(sbgame_ game_ ${SB_GAME} SB_GAME_LAYERS ${name} ${ARGN})
endfunction()

# A stack's layers as the build has them, one "layer: what it uses" a line, for the test that
# holds the docs' tables to them.
function(sb_write_layers table file)
  get_property(layers GLOBAL PROPERTY ${table})
  set(lines "")
  foreach(layer IN LISTS layers)
    string(APPEND lines "${layer}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
endfunction()
