// libFuzzer target: any bytes as the lobby answer, into the login merge (built with -DKELVARIS_FUZZ=ON).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "testing/LobbyMergeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kelvaris::testing::LobbyMergeFuzz fuzz;
  fuzz.Run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
