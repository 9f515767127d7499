# Shared build settings and the three helpers every folder uses:
#   cubehook_library(NAME SOURCES ... DEPS ...)   one static library per src/ folder
#   cubehook_test(NAME SOURCES ... DEPS ...)      a GoogleTest binary, discovered by CTest
#   cubehook_bench(NAME SOURCES ... DEPS ...)     a Google Benchmark binary, run by `make bench`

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
endfunction()

function(cubehook_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE cubehook_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CUBEHOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CUBEHOOK_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1")
endfunction()

function(cubehook_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE cubehook_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    CUBEHOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CUBEHOOK_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  set_property(GLOBAL APPEND PROPERTY CUBEHOOK_BENCHES ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench-bin)
endfunction()
