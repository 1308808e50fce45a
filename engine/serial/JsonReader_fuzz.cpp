// libFuzzer target for the JSON record reader (built with -DKELVARIS_FUZZ=ON and clang).
#include "engine/serial/testdata/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::serial::samples::FuzzJsonReader(data, size);
  return 0;
}
