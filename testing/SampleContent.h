#pragma once
// The sample content files of the repository, for tests and benchmarks that need real tables.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/spec/LanguageMetaData.h"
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

// The sample spec document, parsed. A document that does not parse throws: a test case reports it as
// its failure, a benchmark stops.
inline ServerSpecData SampleSpec() {
  ServerSpecData doc;
  auto status = engine::serial::FromJson(ReadContent("kelvaris-ss-spec-1.json"), doc);
  if (!status) throw std::runtime_error("the sample spec document does not parse: " + status.message());
  return doc;
}

// The sample English text rows, parsed; throws as SampleSpec does.
inline std::vector<LanguageMetaData> SampleTexts() {
  std::vector<LanguageMetaData> rows;
  auto status = engine::serial::FromJson(ReadContent("kelvaris-ss-EN-1.json"), rows);
  if (!status) throw std::runtime_error("the sample text rows do not parse: " + status.message());
  return rows;
}

}  // namespace kelvaris::testing
