/*
 * Holds the mails as shared pointers in list order and starts out empty.
 */
#pragma once
// The earlier edition's post box.
#include <memory>
#include <vector>

#include "data/player/legacy/PostData.h"
#include "engine/serial/Fields.h"

struct UserPostBox {
  std::vector<std::shared_ptr<PostData>> userPostBox;

  KELVARIS_SERIAL(UserPostBox, ExactKeys, KELVARIS_FIELD(userPostBox))
};
