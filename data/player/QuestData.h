#pragma once
// The progress of one quest toward its row's value. The row is kept, not serialised.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/serial/Fields.h"
#include "online/QuestMetaData.h"

class QuestData {
 public:
  int32_t id = 0;
  int32_t cur = 0;
  bool rewarded = false;

  QuestData() = default;
  // Keeps the row and takes its id.
  explicit QuestData(std::shared_ptr<const QuestMetaData> metaData)
      : id(metaData ? metaData->id : 0), metaData_(std::move(metaData)) {}

  int32_t Cur() const { return cur; }
  // The row's value; 0 without a row.
  int32_t Max() const { return metaData_ ? metaData_->value : 0; }
  // Divided as floats: a value of 0 gives infinity for progress and NaN for none, never a failure.
  float Rate() const { return static_cast<float>(cur) / static_cast<float>(Max()); }
  bool IsDone() const { return cur >= Max(); }
  bool IsRewarded() const { return rewarded; }
  const std::shared_ptr<const QuestMetaData>& MetaData() const { return metaData_; }
  void UpdateSpecData() {}

  KELVARIS_SERIAL(QuestData, KELVARIS_FIELD(id), KELVARIS_FIELD(cur), KELVARIS_FIELD(rewarded))

 private:
  std::shared_ptr<const QuestMetaData> metaData_;
};
