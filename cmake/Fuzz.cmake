# Optional libFuzzer targets: every engine/**/Name_fuzz.cpp (engine only) and data/**/Name_fuzz.cpp (the
# game library) becomes the program fuzz_Name. Configure with clang, optimised and with sanitizers, so
# each target runs thousands of inputs a second:
#   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DKELVARIS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   -DKELVARIS_SANITIZE=ON -DKELVARIS_BENCH=OFF -DKELVARIS_TESTS=OFF
# Run:  build/fuzz/fuzz_LobbyMerge -max_total_time=60
# Run:  build/fuzz/fuzz_NrbfReader engine/serial/testdata/nrbf
# Without libFuzzer the corpus is still replayed by the normal tests (SerialCorpusTest).
option(KELVARIS_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(NOT KELVARIS_FUZZ)
  return()
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
]] KELVARIS_HAS_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT KELVARIS_HAS_LIBFUZZER)
  message(WARNING "KELVARIS_FUZZ: the compiler has no -fsanitize=fuzzer; no fuzz targets built")
  return()
endif()

# clang 14 cannot lay out the function sanitizer's prologue data for optimised coroutines ("Cannot
# represent a difference across sections"); the rest of UBSan stays on.
if(KELVARIS_SANITIZE)
  target_compile_options(kelvaris_options INTERFACE -fno-sanitize=function)
endif()

# Coverage feedback needs our code instrumented, not only the target's own file.
target_compile_options(kelvaris_options INTERFACE -fsanitize=fuzzer-no-link)
target_link_options(kelvaris_options INTERFACE -fsanitize=fuzzer-no-link)
# One program per target file, linked against the library it exercises.
function(kelvaris_fuzz_targets folder library)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*_fuzz.cpp)
  foreach(_file IN LISTS _sources)
    get_filename_component(_name ${_file} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" _name ${_name})
    add_executable(fuzz_${_name} ${_file})
    target_link_libraries(fuzz_${_name} PRIVATE ${library})
    target_compile_definitions(fuzz_${_name} PRIVATE KELVARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_options(fuzz_${_name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()

kelvaris_fuzz_targets(engine kelvaris_engine)
kelvaris_fuzz_targets(data kelvaris_game)
