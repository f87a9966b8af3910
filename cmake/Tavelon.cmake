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

function(tavelon_library name)
  cmake_parse_arguments(A "" "" "DEPS;LIBS;SUBDIRS" ${ARGN})
  tavelon_sources(srcs ${A_SUBDIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS} tavelon_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_LIBS} tavelon_options)
  endif()
endfunction()

# One GoogleTest executable per test folder (with the subfolders it names,
# as its library does); a folder without tests adds none.
function(tavelon_tests name)
  cmake_parse_arguments(A "" "" "DEPS;SUBDIRS" ${ARGN})
  tavelon_sources(srcs ${A_SUBDIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main tavelon_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TAVELON_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
