# Floating point rounds the same on every CPU as far as our own code goes: no fused
# multiply-add contraction, which g++ applies by default on aarch64 (never on baseline
# x86-64), so a seeded match's state hash can match across the two.
add_compile_options(-ffp-contract=off)

# Our own targets build with every warning as an error; third-party headers come in
# as SYSTEM (see Dependencies.cmake) so their warnings never break the build.
function(sheep_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # The rest are g++'s own; clang (the fuzz build) would refuse them as unknown.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # -Wrestrict gives false alarms on std::string in g++ 12 at -O3 (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
    if(SHEEP_SANITIZE)
      # Sanitizer instrumentation misleads g++ 12's flow analysis into "may be used
      # uninitialized" reports inside libstdc++ (std::regex, std::function).
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()

# sheep_library(name SOURCES ... DEPS ... PRIVATE_DEPS ...): a static library of one
# subsystem. DEPS are what its headers expose (its users get them too); PRIVATE_DEPS are
# what only its sources use, so a third-party library never leaks upward.
function(sheep_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  add_dependencies(${name} sheep_include_layers)
  sheep_warnings(${name})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, so a
# new subsystem folder needs no edit elsewhere.
function(sheep_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT entries)
  foreach(entry ${entries})
    get_filename_component(dir ${entry} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# sheep_register_cases(target ENVIRONMENT ...): registers a GoogleTest binary's cases
# with ctest one by one, found by running it once built, so they run in parallel. Each
# case gets ENVIRONMENT (a list of NAME=VALUE) and LABELS, and a case that hangs fails
# after 5 minutes instead of holding the run for good. A parameterised case is named by
# its table row alone: a printed parameter (raw bytes and pointers, for a plain struct)
# would differ between builds. A file that ctest reads after the cases' own sets the
# properties: discovery's PROPERTIES would split a list value into separate words and
# break the property pairs after it.
function(sheep_register_cases target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;LABELS" ${ARGN})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_LIST ${target}_cases)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_case_properties.cmake)
  # Without the binary built, discovery registers one failing ${target}_NOT_BUILT test
  # and no list.
  file(WRITE ${file} "if(${target}_cases)\n  set_tests_properties(\${${target}_cases} PROPERTIES"
    " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==] TIMEOUT 300 LABELS [==[${ARG_LABELS}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# sheep_test(name SOURCES ... DEPS ...): one GoogleTest binary, its cases registered one
# by one (sheep_register_cases). Tests run from a temp working dir of their own and find
# assets through SHEEP_ASSET_ROOT.
function(sheep_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sheep_testing GTest::gtest_main GTest::gmock)
  sheep_warnings(${name})
  sheep_register_cases(${name} ENVIRONMENT "SHEEP_ASSET_ROOT=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# sheep_display_test(name SOURCES ... DEPS ... [SCREEN WxHxD]): a GoogleTest binary that
# needs a GL display. Its cases register one by one as sheep_test's do (label display),
# and each runs on an Xvfb server of its own (1280x720x24 unless SCREEN), so they run in
# parallel too.
function(sheep_display_test name)
  cmake_parse_arguments(ARG "" "SCREEN" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x720x24)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sheep_testing GTest::gtest_main)
  sheep_warnings(${name})
  # CMake 3.25 runs a target's cases, and the listing that finds them, behind its
  # emulator, which need not emulate anything (3.29 names this TEST_LAUNCHER): the
  # display comes before a cross build's own emulator.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tests/support/with_own_display.sh;${ARG_SCREEN};${CMAKE_CROSSCOMPILING_EMULATOR}")
  # SDL's silent sound driver: the sound server's client would write into HOME and TMPDIR.
  set(environment "SHEEP_ASSET_ROOT=${PROJECT_SOURCE_DIR}/assets;SHEEP_BUILD_DIR=${PROJECT_BINARY_DIR};SDL_AUDIODRIVER=dummy")
  if(SHEEP_SANITIZE AND sheep_gl_driver_preload)
    list(APPEND environment "LD_PRELOAD=${sheep_gl_driver_preload}")
  endif()
  sheep_register_cases(${name} ENVIRONMENT "${environment}" LABELS display)
endfunction()

# SDL loads the GL driver when a window opens and unloads it when the window closes;
# LeakSanitizer then finds the driver's globals gone and reports what they held as
# leaks it cannot even name. Under the sanitizers a display test keeps the driver loaded
# for the life of the process (preloaded), so what the driver keeps is still reachable.
if(SHEEP_SANITIZE)
  set(sheep_gl_driver_preload "")
  foreach(library libGL.so.1 libGLX_mesa.so.0 dri/swrast_dri.so)
    set(candidate /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/${library})
    if(EXISTS ${candidate})
      string(APPEND sheep_gl_driver_preload "${candidate}:")
    endif()
  endforeach()
endif()

# sheep_library_at_run_time(target imported prefix file): a library only some runs need.
# A phone build links it into the app (definition <prefix>_LINKED); the desktop takes
# only its headers and loads `file` when it is first needed (<prefix>_LIBRARY), so a
# start does not load it and all it brings (see engine/platform/SharedLibrary.h).
function(sheep_library_at_run_time target imported prefix file)
  if(SHEEP_PHONE)
    target_link_libraries(${target} PRIVATE ${imported})
    target_compile_definitions(${target} PRIVATE ${prefix}_LINKED=1)
  else()
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE ${prefix}_LIBRARY="${file}")
  endif()
endfunction()
