# Shared build settings for our own targets.
add_library(kelvaris_options INTERFACE)
target_compile_options(kelvaris_options INTERFACE
  -Wall -Wextra -Werror -fwrapv -ffp-contract=off)
if(KELVARIS_DEBUG_OPTIONS)
  target_compile_definitions(kelvaris_options INTERFACE KELVARIS_DEBUG_OPTIONS=1)
endif()
if(KELVARIS_SANITIZE)
  target_compile_options(kelvaris_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kelvaris_options INTERFACE -fsanitize=address,undefined)
endif()

# kelvaris_collect(<src-var> <test-var> <folder>): sources and tests of one folder.
# Tests sit beside the code as Name_test.cpp; fuzz targets as Name_fuzz.cpp.
function(kelvaris_collect src_var test_var folder)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(_tests ${_all})
  list(FILTER _tests INCLUDE REGEX ".*_test\\.cpp$")
  set(_src ${_all})
  list(FILTER _src EXCLUDE REGEX ".*_(test|fuzz)\\.cpp$")
  # Without the debug options, the debug panel and the options it lists are not built at all.
  if(NOT KELVARIS_DEBUG_OPTIONS)
    list(FILTER _src EXCLUDE REGEX ".*/(DebugPanel|DebugOptions)[^/]*\\.cpp$")
    list(FILTER _tests EXCLUDE REGEX ".*/(DebugPanel|DebugOptions)[^/]*\\.cpp$")
  endif()
  set(${src_var} ${_src} PARENT_SCOPE)
  set(${test_var} ${_tests} PARENT_SCOPE)
endfunction()

# kelvaris_test_binary(<name> <sources> <libs...>): one GoogleTest binary registered with ctest.
function(kelvaris_test_binary name sources)
  list(REMOVE_ITEM sources "")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KELVARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KELVARIS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
