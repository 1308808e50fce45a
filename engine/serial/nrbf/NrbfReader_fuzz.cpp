// libFuzzer target for the binary-form reader (built with -DKELVARIS_FUZZ=ON and clang).
#include "engine/serial/testdata/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::serial::samples::FuzzNrbfReader(data, size);
  return 0;
}
