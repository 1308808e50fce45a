// Replays lobby answers through the fuzz target's body: malformed texts end as errors, readable server
// records are taken. The fuzz build (-DKELVARIS_FUZZ=ON) runs the same body on generated inputs.
#include <gtest/gtest.h>

#include <string>

#include "testing/LobbyMergeFuzz.h"

namespace {

TEST(LobbyMergeFuzzTest, AnswersOfAnyShapeEndInAnErrorOrMergedRecords) {
  kelvaris::testing::LobbyMergeFuzz fuzz(false);
  const struct {
    const char* text;
    int merged;
  } cases[] = {
      {"", 0},
      {"\x89PNG\r\n", 0},
      {"[1,2]", 0},
      {R"({"code":200})", 0},
      {R"({"code":200,"data":null})", 0},
      {R"({"code":200,"data":{"UserData":null,"nickname":"n"}})", 1},
      {R"({"code":200,"data":{"UserData":{"user":{"level":"high"},"battle":7}}})", 0},  // unreadable records
      {R"({"code":200,"data":{"UserData":{"user":{"uid":77,"level":40,"lastSaveTime":9},"battle":{"_wave":300,"lastSaveTime":9}}}})", 1},
      {R"({"code":500,"data":{"UserData":{"user":{"uid":77,"level":41},"battle":{"_wave":12},"item":[],"pet":{"_myPet":[{"_idx":"x"}]}}}})", 0},
      // a readable battle record beside no user record is merged, not replaced by a new player's
      {R"({"code":199,"data":{"UserData":{"us2222222222222er":{"mid":77},"battle":{"_wave":300,"lastSaveTime":9}},"nickname":"n"}})", 1},
      {R"({"code":200,"data":{"UserData":{"user":{"level":1e308},"purchases":{"id":1}}}})", 0},  // a list that is none
      {R"({"code":200,"data":{"UserData":{"user":{"uid":77,"level":5,"heroes":[-1,99999],"lan":""},"time":{"lastSaveTime":-1}}}})", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(fuzz.Run(c.text), c.merged) << c.text;
}

}  // namespace
