// The reader fuzz corpus, replayed on every run, and the seeds it starts from. The seeds written by
// our writers double as the stored format: a change in their bytes must be deliberate, since older
// stored values have to keep reading. Set KELVARIS_WRITE_SERIAL_CORPUS=1 to rewrite them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/serial/testdata/FuzzTargets.h"
#include "engine/serial/testdata/StreamBuilder.h"

using namespace engine::serial;
using namespace engine::serial::samples;
namespace fs = std::filesystem;

namespace {

using Seeds = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The path starts at the source directory given by the build, so the result does not depend on
// where the test is run, and rewriting changes the files in the source tree.
fs::path CorpusDir(const char* form) { return fs::path(KELVARIS_SOURCE_DIR) / "engine/serial/testdata" / form; }

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
// vector, which then shows up as a mismatch with a seed that has bytes.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Feeds both ok_everything.bin and ok_everything.json, so a changed value here changes two stored
// seeds. Fields not set keep their defaults, which puts absent optionals and empty lists into the
// seeds too.
Everything SampleEverything() {
  Everything e;
  e.flag = true;
  e.i64 = -5;
  e.u64 = 18446744073709551615ULL;
  e.f32 = 1.5f;
  e.f64 = 0.1;
  e.tierByName = Tier::Gold;
  e.text = "text";
  e.maybeText = "text";
  e.ints = {1, 2};
  e.texts = {"a", "b"};
  e.tiers = {Tier::Silver};
  e.maybePoint = Point{1, 2};
  e.sharedPoint = std::make_shared<Point>(Point{3, 4});
  e.points = {{5, 6}};
  e.jsonText = R"({"a":1})";
  e.extra = Json::parse(R"({"b":[true,null]})");
  return e;
}

Seeds NrbfSeeds() {
  std::vector<uint8_t> truncated = nrbf::Write(MakeProfile());
  // Cuts into the end of the stream, taking the closing record with it, so the reader runs out of
  // bytes.
  truncated.resize(truncated.size() - 10);
  std::vector<uint8_t> version = nrbf::Write(Point{1, 2});
  // Offset 9 follows the record type byte and two four-byte ids (1 + 4 + 4), which makes it the
  // low byte of the major version; the format's value there is 1.
  version[9] = 2;
  StreamBuilder nullRun;
  // An array with id 1 and length 2, followed by a run of 3 nulls: one more than the array has
  // room for.
  nullRun.Header(1).Rec(nrbf::RecordType::ArraySingleObject).I32(1).I32(2);
  nullRun.Rec(nrbf::RecordType::ObjectNullMultiple256).U8(3).End();
  StreamBuilder dangling;
  // The header names object 7 as the root, but the stream ends without defining it.
  dangling.Header(7).End();
  return {
      {"ok_profile.bin", nrbf::Write(MakeProfile())},
      {"ok_bag.bin", nrbf::Write(MakeBag(12))},
      {"ok_bag_250.bin", nrbf::Write(MakeBag(250))},
      {"ok_skills.bin", nrbf::Write(MakeSkillBook())},
      {"ok_everything.bin", nrbf::Write(SampleEverything())},
      {"ok_item_list.bin", nrbf::Write(MakeBag(7)._itemType1)},
      {"ok_null_root.bin", nrbf::Write(std::shared_ptr<Point>())},
      {"ok_other_forms.bin", OtherFormsStream()},
      {"ok_chain.bin", ChainStream(5, false)},
      {"bad_cycle.bin", ChainStream(3, true)},
      {"bad_truncated.bin", truncated},
      {"bad_version.bin", version},
      {"bad_null_run.bin", nullRun.bytes},
      {"bad_dangling_root.bin", dangling.bytes},
  };
}

// The first four seeds come from ToJson and follow the writer; the others are fixed text. "[1,2]"
// is valid JSON but its root is no object, and in the last seed the byte C3 needs a continuation
// byte, which 28 is not.
Seeds JsonSeeds() {
  return {
      {"ok_profile.json", Bytes(ToJson(MakeProfile()))},
      {"ok_bag.json", Bytes(ToJson(MakeBag(6)))},
      {"ok_skills.json", Bytes(ToJson(MakeSkillBook()))},
      {"ok_everything.json", Bytes(ToJson(SampleEverything()))},
      {"ok_answer.json", Bytes(R"({"CODE":200,"Msg":"ok","data":{"UID":5,"nickName":null,"heroes":null,"gold":"12"}})")},
      {"ok_legacy.json", Bytes(R"({"uid":3,"Token":"ignored","token":"t"})")},
      {"bad_syntax.json", Bytes(R"({"uid":1,)")},
      {"bad_numbers.json", Bytes("[1,2]")},
      {"bad_deep.json", Bytes(std::string(300, '[') + std::string(300, ']'))},
      {"bad_utf8.json", Bytes("{\"text\":\"\xc3\x28\"}")},
  };
}

void CheckSeeds(const char* form, const Seeds& seeds) {
  fs::path dir = CorpusDir(form);
  // Only the presence of the variable counts, so setting it to 0 rewrites the files as well. The
  // comparison below still runs afterwards and checks what was written.
  if (std::getenv("KELVARIS_WRITE_SERIAL_CORPUS") != nullptr) {
    fs::create_directories(dir);
    for (const auto& [name, bytes] : seeds) {
      // The temporary stream is closed at the end of this statement, so the bytes are in the file
      // before the loop below reads it.
      std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  for (const auto& [name, bytes] : seeds) {
    EXPECT_EQ(ReadFile(dir / name), bytes) << (dir / name) << " differs from what the writer makes now";
  }
}

TEST(SerialCorpusTest, SeedsMatchTheWriters) {
  CheckSeeds("nrbf", NrbfSeeds());
  CheckSeeds("json", JsonSeeds());
}

// Every file of the corpus (seeds and anything a fuzz run added) goes through the fuzz bodies:
// no crash, a stable round trip for whatever reads; seeds named ok_ read as some sample type,
// seeds named bad_ as none.
TEST(SerialCorpusTest, ReplaysTheCorpusThroughTheReaders) {
  // Both bodies return how many sample types could read the input, which is what the name checks
  // below rely on.
  struct Form {
    const char* dir;
    int (*body)(const uint8_t*, std::size_t);
  } forms[] = {{"nrbf", &FuzzNrbfReader}, {"json", &FuzzJsonReader}};
  for (const auto& form : forms) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(CorpusDir(form.dir))) {
      if (!entry.is_regular_file()) continue;
      std::vector<uint8_t> bytes = ReadFile(entry.path());
      int read = form.body(bytes.data(), bytes.size());
      std::string name = entry.path().filename().string();
      // Files with neither prefix, such as those a fuzz run adds, are still run through the body
      // but nothing is expected of the count.
      if (name.starts_with("ok_")) {
        EXPECT_GT(read, 0) << name;
      } else if (name.starts_with("bad_")) {
        EXPECT_EQ(read, 0) << name;
      }
      ++files;
    }
    // Keeps an almost empty directory from passing unnoticed. The JSON list above has exactly 10
    // seeds, so dropping one means lowering this bound or adding another file.
    EXPECT_GE(files, 10) << form.dir;
  }
}

}  // namespace
