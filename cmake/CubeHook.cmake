# Shared build settings and the three helpers every folder uses:
#   cubehook_library(NAME SOURCES ... DEPS ...)   one static library per src/ folder
#   cubehook_test(NAME [GL] SOURCES ... DEPS ...) a GoogleTest binary, discovered by CTest
#   cubehook_bench(NAME SOURCES ... DEPS ...)     a Google Benchmark binary, run by `make bench`
#   cubehook_executable(NAME SOURCES ... DEPS ...) a program (the player, tools)

include(GoogleTest)

add_library(cubehook_options INTERFACE)
target_compile_options(cubehook_options INTERFACE -Wall -Wextra)
if(CUBEHOOK_WERROR)
  target_compile_options(cubehook_options INTERFACE -Werror)
endif()
if(CUBEHOOK_SANITIZE)
  target_compile_options(cubehook_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(cubehook_options INTERFACE -fsanitize=address,undefined)
endif()
# Floats keep IEEE semantics everywhere: never -ffast-math, -Ofast or flush-to-zero.

function(cubehook_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC cubehook_options ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  set_target_properties(${name} PROPERTIES CUBEHOOK_LIBRARY ON)
endfunction()

# Component classes, start-up hooks and asset kinds register themselves from static initialisers in the .cpp file
# that defines them. A plain static link drops every object file that nothing references, and with it those
# registrations (a scene then names an "unknown" component). Executables therefore take the project's libraries
# whole: every library in the closure of `deps` is linked with --whole-archive.
function(cubehook_link_whole target)
  set(closure "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(NOT TARGET ${lib} OR lib IN_LIST closure)
      continue()
    endif()
    get_target_property(isProject ${lib} CUBEHOOK_LIBRARY)
    if(NOT isProject)
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(libDeps ${lib} LINK_LIBRARIES)
    if(libDeps)
      list(APPEND queue ${libDeps})
    endif()
  endwhile()
  if(closure)
    set(files "")
    foreach(lib IN LISTS closure)
      string(APPEND files " $<TARGET_FILE:${lib}>")
    endforeach()
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${files} -Wl,--no-whole-archive")
  endif()
endfunction()

function(cubehook_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cubehook_options ${ARG_DEPS})
  cubehook_link_whole(${name} ${ARG_DEPS})
endfunction()

# GL: the binary renders through Mesa; it gets the leak-checker support for the GL driver (tests/common).
function(cubehook_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/TestEnvironment.cpp)
  if(ARG_GL)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/GlLeakSupport.cpp)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE cubehook_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  cubehook_link_whole(${name} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    CUBEHOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CUBEHOOK_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  # The SDL drivers for a machine without display or sound card are set by tests/common/TestEnvironment.cpp.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

function(cubehook_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE cubehook_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  cubehook_link_whole(${name} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    CUBEHOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CUBEHOOK_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  set_property(GLOBAL APPEND PROPERTY CUBEHOOK_BENCHES ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench-bin)
endfunction()
