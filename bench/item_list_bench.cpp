// The equipment list filled for a type of 250 owned items (a mid-game storage): the ordered copy, the
// equipped item to the front and a pooled cell per item. A fill has to stay small next to a 16.7 ms frame,
// and once the pool and the reused copy have grown it allocates nothing of its own; the item record's save
// at its end is measured apart (save_bench), so here it is only counted.
#include <benchmark/benchmark.h>

#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupItem.h"
#include "testing/ItemStorage.h"
#include "testing/LobbyFixture.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::LobbyFixture;

void BM_ItemListFill250(benchmark::State& state) {
  LobbyFixture lobby({.makeData = kelvaris::testing::CountedItemSaves::Make});
  kelvaris::testing::OwnMixedItems(lobby.data(), 0, 250);
  PopupItem* screen = lobby.menu()->_popupItem.get();
  screen->gameObject()->SetActive(true);
  lobby.Frames(1);
  ItemInfoList* list = screen->_itemInfoList.get();
  // The first fill grows the pool to 250 cells and the ordered copy to 250 entries.
  list->Init(0, false, nullptr);
  list->Init(0, false, nullptr);
  const long before = AllocationCount().load();
  for (auto _ : state) list->Init(0, false, nullptr);
  state.counters["allocs_per_fill"] =
      static_cast<double>(AllocationCount().load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ItemListFill250)->Unit(benchmark::kMicrosecond);

}  // namespace
