#include "ui_kit/STweenGroup.h"

namespace {

// By index and through a copied handle: a component begun here may change the list. A group that
// reaches itself again through the list is skipped the second time.
template <class Fn>
void ForEach(const std::vector<engine::Ref<STween>>& list, bool& busy, Fn fn) {
  if (busy) return;
  busy = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::Ref<STween> t = list[i];
    if (STween* s = t.get()) fn(*s);
  }
  busy = false;
}

}  // namespace

void STweenGroup::Begin() {
  ForEach(stweens, busy_, [](STween& s) { s.Begin(); });
}

void STweenGroup::Restore() {
  ForEach(stweens, busy_, [](STween& s) { s.Restore(); });
}
