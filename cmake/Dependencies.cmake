# Every third-party library comes from a Debian package (scripts/setup installs them),
# except Bullet, Recast/Detour and Box2D, which are built from Debian's source packages
# (cmake/ThirdParty.cmake).
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
# SQLite from its static archive, as the phone build links it (docs/android.md): every game
# run opens the store at its start, and the shared library's symbols (1,600, all bound at
# load) were a fifth of what the dynamic loader looked up in a headless start.
find_library(SHEEP_SQLITE3_ARCHIVE NAMES libsqlite3.a)
if(SHEEP_SQLITE3_ARCHIVE)
  set(SQLite3_LIBRARY ${SHEEP_SQLITE3_ARCHIVE})
endif()
find_package(SQLite3 REQUIRED)
if(SHEEP_SQLITE3_ARCHIVE)
  set_property(TARGET SQLite::SQLite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES m Threads::Threads ${CMAKE_DL_LIBS})
endif()
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
# utf8proc from its static archive too, as the phone links it: one library less for every
# start to open and map (about 4% of `sheep --help`'s wall time, perf stat -r 100).
find_library(SHEEP_UTF8PROC_ARCHIVE NAMES libutf8proc.a)
if(SHEEP_UTF8PROC_ARCHIVE)
  set_target_properties(PkgConfig::UTF8PROC PROPERTIES INTERFACE_LINK_LIBRARIES ${SHEEP_UTF8PROC_ARCHIVE})
endif()

# glm and nlohmann_json are header-only; pull them in as SYSTEM.
add_library(sheep_glm INTERFACE)
target_include_directories(sheep_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIRS})
target_compile_definitions(sheep_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)

include(cmake/ThirdParty.cmake)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(sheep_stb INTERFACE)
target_include_directories(sheep_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# SDL2's headers alone (engine/platform/SdlLibrary loads the library on first use), and
# the library linked, for a phone build and for tests that drive SDL themselves.
add_library(sheep_sdl2_headers INTERFACE)
target_include_directories(sheep_sdl2_headers SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
add_library(sheep_sdl2 INTERFACE)
target_link_libraries(sheep_sdl2 INTERFACE sheep_sdl2_headers ${SDL2_LIBRARIES})
