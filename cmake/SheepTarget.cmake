# Our own targets build with every warning as an error; third-party headers come in
# as SYSTEM (see Dependencies.cmake) so their warnings never break the build.
function(sheep_warnings target)
  # -Wrestrict gives false alarms on std::string in g++ 12 at -O3 (GCC bug 105329).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-restrict)
  if(SHEEP_SANITIZE)
    # Sanitizer instrumentation misleads g++ 12's flow analysis into "may be used
    # uninitialized" reports inside libstdc++ (std::regex, std::function).
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# sheep_library(name SOURCES ... DEPS ...): a static library of one subsystem.
function(sheep_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A module folder with no sources yet: an empty interface target keeps links valid.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  sheep_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY SHEEP_LIBRARIES ${name})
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
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SHEEP_ASSET_ROOT=${PROJECT_SOURCE_DIR}/assets;SHEEP_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
