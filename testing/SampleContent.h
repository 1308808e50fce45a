#pragma once
// The sample content files of the repository, for tests that need real tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/spec/ServerSpecData.h"
#include "engine/serial/Json.h"

namespace kelvaris::testing {

// The text of content/<name>; "" when it is missing.
inline std::string ReadContent(const std::string& name) {
  std::ifstream in(std::string(KELVARIS_SOURCE_DIR) + "/content/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sample spec document, parsed; a parse failure fails the calling test.
inline ServerSpecData SampleSpec() {
  ServerSpecData doc;
  auto status = engine::serial::FromJson(ReadContent("kelvaris-ss-spec-1.json"), doc);
  EXPECT_TRUE(status) << status.message();
  return doc;
}

}  // namespace kelvaris::testing
