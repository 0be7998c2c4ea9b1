# Helpers shared by the project's folders.

# duskfront_library(<name> [DEPS <targets>...])
# One static library made of every .cpp below the calling folder.
function(duskfront_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
endfunction()

# duskfront_tests(<folder> [DEPS <targets>...])
# One GoogleTest program made of every .cpp in tests/<folder>, registered with CTest.
function(duskfront_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} duskfront_testsupport GTest::gmock GTest::gtest)
  # Tests that read files of the source tree (shipped tables, golden pictures)
  # find it here: __FILE__ may be relative, e.g. under a compiler cache.
  target_compile_definitions(${target} PRIVATE DUSKFRONT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endfunction()

# duskfront_game_library(<folder>): the static library of one game folder,
# made of every .cpp below it; it sees foundation and engine.
function(duskfront_game_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${folder} STATIC ${sources})
  target_include_directories(${folder} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${folder} PUBLIC foundation engine)
endfunction()
