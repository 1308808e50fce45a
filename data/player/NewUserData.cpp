/*
 * Copies the whole struct first, so a new field is carried over unless it is reset here.
 */
#include "data/player/NewUserData.h"

NewUserData NewUserData::GetDuplicated() const {
  NewUserData copy = *this;
  copy.legacyUid = 0;
  copy.forceChanged = false;
  return copy;
}
