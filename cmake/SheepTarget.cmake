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

# sheep_test(name SOURCES ... DEPS ...): one GoogleTest binary, its cases registered
# with ctest one by one so they run in parallel. Tests run from a temp working dir
# of their own and find assets through SHEEP_ASSET_ROOT.
function(sheep_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sheep_testing GTest::gtest_main GTest::gmock)
  sheep_warnings(${name})
  # One variable only: discovery splits a list value into separate words, which would
  # break the property pairs after it. A case that hangs fails after 5 minutes instead
  # of holding the run for good. A parameterised case is named by its table row alone:
  # a printed parameter (raw bytes and pointers, for a plain struct) would differ
  # between builds.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SHEEP_ASSET_ROOT=${PROJECT_SOURCE_DIR}/assets" TIMEOUT 300)
endfunction()

# sheep_display_test(name SOURCES ... DEPS ... [SCREEN WxHxD]): a GoogleTest binary that
# needs a GL display, run whole inside its own Xvfb server (1280x720x24 unless SCREEN).
function(sheep_display_test name)
  cmake_parse_arguments(ARG "" "SCREEN" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x720x24)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sheep_testing GTest::gtest_main)
  sheep_warnings(${name})
  # -noreset: each test closes its window, and a server that resets when its last client
  # leaves can refuse the next test's connection while it does ("x11 not available").
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN} -noreset" $<TARGET_FILE:${name}>)
  # SDL's silent sound driver: the sound server's client would write into HOME and TMPDIR.
  set(environment "SHEEP_ASSET_ROOT=${PROJECT_SOURCE_DIR}/assets;SHEEP_BUILD_DIR=${PROJECT_BINARY_DIR};SDL_AUDIODRIVER=dummy")
  if(SHEEP_SANITIZE AND sheep_gl_driver_preload)
    list(APPEND environment "LD_PRELOAD=${sheep_gl_driver_preload}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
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
