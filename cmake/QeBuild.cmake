# Shared build settings and the helpers every folder uses.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Asserts stay on in every build we ship to CI; "Develop" is an optimised build without NDEBUG.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Develop CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_DEVELOP "-O2" CACHE STRING "")
set(CMAKE_C_FLAGS_DEVELOP "-O2" CACHE STRING "")

# Libraries and executables land side by side so "name.dll" lookups beside the executable work.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH ${CMAKE_BINARY_DIR}/bin)

# ccache shared across clones: paths are made relative to the source root and the
# working folder is not hashed, so a fresh clone elsewhere still hits the cache. Headers
# changed during a compile are not cached (no include-time sloppiness): a concurrent edit
# must never leave an object that belongs to other header text.
find_program(QE_CCACHE ccache)
if(QE_CCACHE)
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros ${QE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
endif()

find_program(QE_MOLD mold)
if(QE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Golden values in tests depend on no fused multiply-add being introduced.
add_compile_options(-ffp-contract=off)

if(QE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  set(CMAKE_CXX_FLAGS_DEVELOP "-O1" CACHE STRING "" FORCE)
endif()

# Warnings for our own code. Under the sanitizer g++ 12 reports false positives, so they
# are shown there but not fatal.
function(qe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NOT QE_SANITIZE)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(qe_unity target)
  if(QE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # In a unity file every .cpp is "included", so g++ flags anonymous-namespace types used
    # inside named types of the same .cpp as if they crossed a header: not a real hazard.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The repository root is the include root: includes read "platform/basekit/...", "simcore/engine/...".
set(QE_ROOT ${CMAKE_SOURCE_DIR})

find_package(PkgConfig REQUIRED)
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(ZLIB REQUIRED)
find_package(RapidJSON QUIET)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

# Sources of a folder, found again at build time so new files need no CMake edit.
function(qe_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One subsystem folder = one object library. The deliverable links the object libraries in
# a fixed order, so self-registering statics survive linking and construct in a stable order.
function(qe_subsystem name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  qe_sources(_src ${dir})
  if(NOT _src)
    # A folder that has no code yet contributes nothing.
    set(QE_SUBSYSTEM_EMPTY TRUE PARENT_SCOPE)
    return()
  endif()
  set(QE_SUBSYSTEM_EMPTY FALSE PARENT_SCOPE)
  add_library(${name} OBJECT ${_src})
  target_include_directories(${name} PUBLIC ${QE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  qe_warnings(${name})
  qe_unity(${name})
endfunction()

# A shared library must resolve every symbol it uses at link time (not under the sanitizer,
# whose runtime comes with the executable).
if(NOT QE_SANITIZE)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>)
endif()
