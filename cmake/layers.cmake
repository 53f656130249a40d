# The engine is one static library per facility. Each library sees only its own headers and
# those of the libraries it uses (a tree of links under build/layers/NAME), never src/ as a
# whole, so an include that runs the wrong way fails to compile. Every header is also compiled
# on its own inside its library, so a header cannot lean on what its includer happened to pull in.
set(SB_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(SB_PLATFORM ${CMAKE_SOURCE_DIR}/src/platform)
set_property(GLOBAL PROPERTY SB_LAYERS "")

# sb_facility(NAME [FOLDERS f...] [FILES path...] [EXCLUDE path...] [USES lib...]
#             [BACKENDS target...] [PUBLIC_BACKENDS target...])
# Paths are relative to src/platform; USES are other facilities, without the sb_ prefix.
function(sb_facility name)
  cmake_parse_arguments(F "" "" "FOLDERS;FILES;EXCLUDE;USES;BACKENDS;PUBLIC_BACKENDS" ${ARGN})
  set(files "")
  foreach(folder IN LISTS F_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${SB_PLATFORM}/${folder}/*.h ${SB_PLATFORM}/${folder}/*.cpp)
    # browser_* files are the facility's backend in a web page (docs/web.md).
    if(NOT EMSCRIPTEN)
      list(FILTER found EXCLUDE REGEX "/browser_[^/]*$")
    endif()
    list(APPEND files ${found})
  endforeach()
  foreach(file IN LISTS F_FILES)
    list(APPEND files ${SB_PLATFORM}/${file})
  endforeach()
  foreach(file IN LISTS F_EXCLUDE)
    list(REMOVE_ITEM files ${SB_PLATFORM}/${file})
  endforeach()

  set(tree ${SB_LAYER_ROOT}/${name})
  set(checks ${SB_LAYER_ROOT}/header_checks/${name})
  file(REMOVE_RECURSE ${tree})
  set(sources "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${file})
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${file})
    else()
      get_filename_component(dir ${tree}/${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${file} ${tree}/${rel} SYMBOLIC)
      string(REPLACE "/" "_" check ${rel})
      file(CONFIGURE OUTPUT ${checks}/${check}.cpp CONTENT "#include \"${rel}\"\n")
      list(APPEND sources ${checks}/${check}.cpp)
    endif()
  endforeach()

  add_library(sb_${name} STATIC ${sources})
  target_include_directories(sb_${name} PUBLIC ${tree})
  set(uses "")
  foreach(use IN LISTS F_USES)
    list(APPEND uses sb_${use})
  endforeach()
  target_link_libraries(sb_${name} PUBLIC ${uses} ${F_PUBLIC_BACKENDS} PRIVATE ${F_BACKENDS})
  string(JOIN " " usesText ${F_USES})
  set_property(GLOBAL APPEND PROPERTY SB_LAYERS "${name}: ${usesText}")
endfunction()

# The layers as the build has them, one "facility: what it uses" a line, for the test that
# holds docs/engine.md to them.
function(sb_write_layers file)
  get_property(layers GLOBAL PROPERTY SB_LAYERS)
  set(lines "")
  foreach(layer IN LISTS layers)
    string(APPEND lines "${layer}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
endfunction()
