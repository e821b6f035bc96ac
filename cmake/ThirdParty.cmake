# Bullet, Recast/Detour and Box2D, built from the source packages that scripts/setup
# unpacks into build-deps/source (cmake/third_party/sources.txt names them), with the
# flags of cmake/third_party/CMakeLists.txt: the same float rounding on every CPU.
# They are built once for each toolchain, when a build folder is first configured, into
# build-deps/<processor>-<compiler>-<key>/, and every build folder of that toolchain
# links from there (release and sanitizer alike: they are not ours to sanitize), so
# neither a second build folder nor an incremental build compiles them again.
# Gives sheep_bullet, sheep_recast and sheep_box2d.
set(SHEEP_THIRD_PARTY_SOURCES "${PROJECT_SOURCE_DIR}/build-deps/source" CACHE PATH
  "The unpacked source packages of Bullet, Recast/Detour and Box2D (scripts/setup)")
set(SHEEP_THIRD_PARTY_PREFIX "${PROJECT_SOURCE_DIR}/build-deps" CACHE PATH
  "Where those libraries are built, one folder for each toolchain")

# Sets <package>_source for each package of sources.txt and sheep_third_party_lib, the
# folder of the built libraries; builds them first when that folder has none.
function(sheep_third_party_build)
  set(recipe "${PROJECT_SOURCE_DIR}/cmake/third_party")
  file(STRINGS "${recipe}/sources.txt" lines REGEX "^[^#]")
  set(arguments)
  set(identity "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_COMPILER}")
  foreach(line ${lines})
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 package)
    list(GET fields 2 folder)
    set(tree "${SHEEP_THIRD_PARTY_SOURCES}/${folder}")
    if(NOT EXISTS "${tree}/debian/changelog")
      message(FATAL_ERROR "${tree}: the source package ${package} is not unpacked there; run scripts/setup")
    endif()
    set(${package}_source "${tree}" PARENT_SCOPE)
    list(APPEND arguments "-DSHEEP_SOURCE_${package}=${tree}")
    string(APPEND identity " ${line}")
  endforeach()
  # What else decides the machine code: the target and sysroot, and the recipe itself.
  foreach(variable CMAKE_TOOLCHAIN_FILE SHEEP_ARM64_SYSROOT ANDROID_ABI ANDROID_PLATFORM ANDROID_STL)
    if(${variable})
      list(APPEND arguments "-D${variable}=${${variable}}")
      string(APPEND identity " ${variable}=${${variable}}")
    endif()
  endforeach()
  file(SHA256 "${recipe}/CMakeLists.txt" recipe_hash)
  string(SHA256 key "${identity} ${recipe_hash}")
  string(SUBSTRING "${key}" 0 12 key)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}-${CMAKE_CXX_COMPILER_ID}-${CMAKE_CXX_COMPILER_VERSION}-${key}" name)
  set(prefix "${SHEEP_THIRD_PARTY_PREFIX}/${name}")
  set(sheep_third_party_lib "${prefix}/lib" PARENT_SCOPE)
  # A folder deleted since configuring makes the next build configure (and build it) again.
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${prefix}/built")

  # Two build folders configured at once build it once.
  file(MAKE_DIRECTORY "${SHEEP_THIRD_PARTY_PREFIX}")
  file(LOCK "${prefix}.lock" GUARD FUNCTION TIMEOUT 3600)
  if(EXISTS "${prefix}/built")
    return()
  endif()
  file(REMOVE_RECURSE "${prefix}")
  set(jobs "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
  if(NOT jobs)
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  message(STATUS "Building Bullet, Recast/Detour and Box2D from source into ${prefix} (${jobs} jobs)")
  # CMAKE_CXX_FLAGS empty: no flag from the environment (CXXFLAGS) that the key does not hold.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${recipe}" -B "${prefix}/build" -G "${CMAKE_GENERATOR}"
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_CXX_FLAGS=
      -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
      "-DCMAKE_ARCHIVE_OUTPUT_DIRECTORY=${prefix}/lib" ${arguments}
    OUTPUT_FILE "${prefix}.configure.log" ERROR_FILE "${prefix}.configure.log" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Configuring the build of Bullet, Recast/Detour and Box2D failed; see ${prefix}.configure.log")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build "${prefix}/build" -j ${jobs}
    OUTPUT_FILE "${prefix}.build.log" ERROR_FILE "${prefix}.build.log" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Building Bullet, Recast/Detour and Box2D failed; see ${prefix}.build.log")
  endif()
  file(TOUCH "${prefix}/built")
endfunction()
sheep_third_party_build()

# name INCLUDE folder... LIBRARIES library...: an interface target over the built static
# libraries, in link order, then sheep_math: they call atan2f, asinf and acosf, which the
# link sends there (engine/math/CMakeLists.txt).
function(sheep_third_party_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBRARIES" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDE})
  foreach(library ${ARG_LIBRARIES})
    target_link_libraries(${name} INTERFACE "${sheep_third_party_lib}/lib${library}.a")
  endforeach()
  target_link_libraries(${name} INTERFACE sheep_math)
endfunction()

sheep_third_party_target(sheep_bullet
  INCLUDE "${bullet_source}/src"
  LIBRARIES BulletDynamics BulletCollision LinearMath)
sheep_third_party_target(sheep_recast
  INCLUDE "${recastnavigation_source}/Recast/Include" "${recastnavigation_source}/Detour/Include"
          "${recastnavigation_source}/DetourCrowd/Include"
  LIBRARIES DetourCrowd Detour Recast)
sheep_third_party_target(sheep_box2d
  INCLUDE "${box2d_source}/include"
  LIBRARIES box2d)
