# Each subsystem is one static library built from the sources of its own
# folder and of the subfolders it names (SUBDIRS: a family of files that
# reads better apart, such as one converter's). Sources are globbed so that
# adding a file needs no build-file edit; the dependencies between
# subsystems stay spelled out in each folder.

# The .cpp files of the current folder and of its SUBDIRS.
function(tavelon_sources out)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARGN})
    file(GLOB sub_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${sub_srcs})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Test code in the release tree: what is tested is the libraries, built at
# -O2; the tests' own scripts of lambdas took a third longer to compile at
# -O2 than at -Og and gain nothing from it. (-Og keeps __OPTIMIZE__, so the
# precompiled header built at -Og serves them.) In the sanitizer tree the
# libraries stay at -Og and the test code compiles at -O0, the cheapest.
function(tavelon_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Og>)
  set_target_properties(${target} PROPERTIES TAVELON_SANITIZE_OPTIMISE -O0)
endfunction()

# The standard headers nearly every file includes, and GoogleTest for the
# tests, are parsed once per tree instead of once per file. A header of ours
# never goes in: a change to it would rebuild everything. For every target
# of the release and sanitizer trees; the fuzz tree reads each source with
# the headers it includes itself, one by one, so that a source which forgot
# an #include fails there (make fuzz runs before every landing).
option(TAVELON_PCH "Precompile the standard headers" ON)
set(tavelon_std_headers <algorithm> <array> <cstdint> <cstring> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
if(TAVELON_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The threads library's and SDL's flags give -pthread (which defines
  # _REENTRANT) to every target that links them; giving it everywhere (it
  # changes nothing on glibc) lets all targets share one precompiled header,
  # which GCC refuses when a macro differs and clang when -pthread does.
  target_compile_options(tavelon_options INTERFACE -pthread)
  add_library(tavelon_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(tavelon_test_pch PRIVATE GTest::gtest tavelon_options)
  tavelon_test_optimisation(tavelon_test_pch)
  target_precompile_headers(tavelon_test_pch PRIVATE ${tavelon_std_headers} <gtest/gtest.h>)
endif()
if(TAVELON_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT TAVELON_FUZZ)
  # With the standard headers precompiled, GCC 12 inlines std::string
  # differently and reports its known false out-of-bounds copies inside it
  # (string concatenation and resizing). The sanitizer tree checks bounds
  # for real.
  target_compile_options(tavelon_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow
                                                   -Wno-stringop-overread -Wno-restrict>)
  add_library(tavelon_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(tavelon_pch PRIVATE tavelon_options)
  target_precompile_headers(tavelon_pch PRIVATE ${tavelon_std_headers})
endif()

# Gives `target` the shared precompiled headers (`kind`: library or test).
function(tavelon_use_pch target kind)
  if(kind STREQUAL "test" AND TARGET tavelon_test_pch)
    target_precompile_headers(${target} REUSE_FROM tavelon_test_pch)
  elseif(NOT kind STREQUAL "test" AND TARGET tavelon_pch)
    target_precompile_headers(${target} REUSE_FROM tavelon_pch)
  endif()
endfunction()

# Most sources are small and most of their compile is the headers they
# include, so a folder's sources are compiled in batches of eight, each
# batch one file that includes them (CMake's unity build): the headers are
# read once a batch. The files of a batch share one scope, so two sources
# of a folder must not both define a file-scope helper (in an unnamed
# namespace or static) of the same name. A source whose helpers take names
# that others of its folder use, as each of a family of like files does, is
# named in ALONE and compiled on its own; so is a hot source whose inlining
# GCC cuts in a batch (a batch is one unit, and GCC stops inlining when it
# has grown a large unit by a share: the search engine's posting cursor). The fuzz tree batches only the
# test programs: it reads the other sources one by one, so that one which
# relies on an #include of another in its batch fails there.
# -DTAVELON_UNITY=OFF compiles every source alone.
option(TAVELON_UNITY "Compile each folder's sources in batches" ON)
function(tavelon_batches target kind)
  if(NOT TAVELON_UNITY OR (kind STREQUAL "library" AND TAVELON_FUZZ))
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # GCC takes every source of a batch for a header, and a header's class
  # that holds a type of an unnamed namespace for a fault; a source's own
  # class that does is not one.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if(ARGN)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

function(tavelon_library name)
  cmake_parse_arguments(A "" "" "DEPS;LIBS;SUBDIRS;ALONE" ${ARGN})
  tavelon_sources(srcs ${A_SUBDIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS} tavelon_options)
    tavelon_use_pch(${name} library)
    tavelon_batches(${name} library ${A_ALONE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_LIBS} tavelon_options)
  endif()
endfunction()

# One GoogleTest executable per test folder (with the subfolders it names,
# as its library does); a folder without tests adds none. Each holds the
# guard that fails a test leaving the program's environment changed.
# The guard is compiled once for all the test programs.
add_library(tavelon_environment_guard OBJECT ${PROJECT_SOURCE_DIR}/tests/support/ground/environmentguard.cpp)
target_link_libraries(tavelon_environment_guard PRIVATE GTest::gtest tavelon_options)
target_include_directories(tavelon_environment_guard PRIVATE ${PROJECT_SOURCE_DIR}/tests)
tavelon_test_optimisation(tavelon_environment_guard)
tavelon_use_pch(tavelon_environment_guard test)

function(tavelon_tests name)
  cmake_parse_arguments(A "" "SHARDS" "DEPS;SUBDIRS;ALONE" ${ARGN})
  tavelon_sources(srcs ${A_SUBDIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} $<TARGET_OBJECTS:tavelon_environment_guard>)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main tavelon_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tavelon_test_optimisation(${name})
  tavelon_use_pch(${name} test)
  tavelon_batches(${name} test ${A_ALONE})
  # Each test on its own, by name (ctest -R), for the one at hand...
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TAVELON_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS each)
  # ...and all of them in a few processes, for the whole run (make test,
  # which leaves out the label `each`): a test program's start and exit cost
  # a third of a processor-second under the sanitizers, once for every test
  # when each runs alone. The environment guard fails a test that leaves
  # the process changed for the next. The larger programs have more shards,
  # started first (COST), so that no long shard is left running alone at
  # the end on a machine of two cores.
  if(NOT A_SHARDS)
    set(A_SHARDS 4)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.shard${shard} COMMAND ${name})
    set_tests_properties(${name}.shard${shard} PROPERTIES
      ENVIRONMENT "TAVELON_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}"
      COST ${A_SHARDS})
  endforeach()
endfunction()
