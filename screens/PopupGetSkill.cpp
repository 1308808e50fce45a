/*
 * Plays the card-count reveal for one skill or a grid and carries out the random card draw. Init
 * and InitMulti open the panel and start a Pass per skill; Pass writes the starting level and
 * count, Step animates toward the level's threshold, and a level-up leads back into Pass with the
 * leftover cards. The state of that loop travels in a Reveal, whose shared copy carries level and
 * count between passes. GrantRandom changes and saves the player's data before RandomSkill shows
 * anything, so the animation never decides what is granted.
 */
#include "screens/PopupGetSkill.h"

#include <algorithm>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "screens/CvsInven.h"
#include "screens/ScreenViews.h"
#include "ui_kit/TweenTextEx.h"
#include "ui_kit/UIFade.h"

namespace {

using SkillPtr = std::shared_ptr<SSSkillData>;

using kelvaris::screens::Show;

using kelvaris::screens::Write;

std::string CountText(int32_t cnt, int32_t need) { return engine::text::Format("{0}/{1}", cnt, need); }

// An index past the end gives an empty Ref, so part lists shorter than the cell list are not read
// out of bounds. Pass and Step test the icon and the slider before using them.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : engine::Ref<T>();
}

// The reveal steps its own copy, so an entry handed in (even a live one) is never changed.
SkillPtr Copy(const SSSkillData& entry) {
  auto copy = std::make_shared<SSSkillData>();
  copy->CopyFrom(entry);
  return copy;
}

void RefreshMenuDots() {
  if (CvsInven* menu = CvsInven::ins.get()) menu->RefreshNoti();
}

}  // namespace

// The instance id is part of the key because tweens are killed by id: cell 0 of this panel should
// not share a key with cell 0 of another.
std::string PopupGetSkill::SliderTweenId(int32_t idx) const {
  return "GET_SKILL_SLD" + std::to_string(idx) + std::to_string(GetInstanceID());
}

std::string PopupGetSkill::CountTweenId(int32_t idx) const {
  return "GET_SKILL_CNT" + std::to_string(idx) + std::to_string(GetInstanceID());
}

void PopupGetSkill::Open() {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("kw_sfx_levelup", kSoundVolume);
  UIFade::SetActiveFx(*gameObject(), true);
  Show(_goClosePanel, false);
  gameObject()->SetActive(true);
}

void PopupGetSkill::Init(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt) {
  if (gameObject()->activeSelf()) return;
  if (!tempSkillData) {
    Debug::LogWarning("PopupGetSkill: no skill to show");
    return;
  }
  Open();
  Show(_oneRoot, true);
  Show(_multiRoot, false);
  // Position 0 is also the first grid cell's position, so a single reveal and that cell use the
  // same tween ids and either one's Pass kills what the other left running.
  Pass({Copy(*tempSkillData), addCnt, 0, _imgSkillIcon, _txtLevel, _txtCnt, _sld}, true);
  engine::Ref<PopupGetSkill> self(this);
  // The callback fires 3.35 seconds later and resolves the Ref again, since the panel may be
  // destroyed by then. This close does not run onCloseEvent; that belongs to the grid.
  engine::tween::NewSequence().SetTarget(gameObject()).InsertCallback(kCloseDelay, [self] {
    if (PopupGetSkill* popup = self.get()) UIFade::SetActiveFx(*popup->gameObject(), false);
  });
}

void PopupGetSkill::InitMulti(std::vector<std::shared_ptr<SSSkillData>> tempSkillDataList,
                              std::vector<int32_t> addCnt) {
  Open();
  // Cells are hidden first because an earlier reveal may have used more of them than this one
  // will.
  for (const auto& cell : _goCell) Show(cell, false);
  Show(_multiRoot, true);
  Show(_oneRoot, false);
  // Pairing stops at the shorter list: three skills with two counts give two cells, and no index
  // runs past either list.
  size_t shown = std::min(tempSkillDataList.size(), addCnt.size());
  if (shown != tempSkillDataList.size() || shown != addCnt.size()) {
    Debug::LogWarning("PopupGetSkill: " + std::to_string(tempSkillDataList.size()) + " skills with " +
                      std::to_string(addCnt.size()) + " card counts; " + std::to_string(shown) + " shown");
  }
  if (shown > _goCell.size()) {
    Debug::LogWarning("PopupGetSkill: " + std::to_string(shown) + " skills for " + std::to_string(_goCell.size()) +
                      " cells; the first " + std::to_string(_goCell.size()) + " are shown");
    shown = _goCell.size();
  }
  for (size_t i = 0; i < shown; ++i) {
    // A null entry keeps its position, so its cell stays hidden and the later skills do not move
    // up.
    if (!tempSkillDataList[i]) continue;
    Pass({Copy(*tempSkillDataList[i]), addCnt[i], static_cast<int32_t>(i), At(_imgSkillIconList, i), At(_txtLevelList, i),
          At(_txtCntList, i), At(_sldList, i)},
         true);
    Show(_goCell[i], true);
  }
  engine::Ref<PopupGetSkill> self(this);
  engine::tween::NewSequence().SetTarget(gameObject()).InsertCallback(kCloseDelay, [self] {
    PopupGetSkill* popup = self.get();
    if (!popup) return;
    UIFade::SetActiveFx(*popup->gameObject(), false);
    // Taken out first: the action may open another reveal with its own.
    std::function<void()> onClose = std::move(popup->onCloseEvent);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This comes
    // before the call, or an action that sets a new onCloseEvent would have it wiped.
    popup->onCloseEvent = nullptr;
    if (onClose) onClose();
  });
}

// Sets one skill's display to the state stored in its copy and then starts the step from there. It
// runs once per level shown: first from Init or InitMulti, then from the end of each step that
// levels up.
void PopupGetSkill::Pass(Reveal reveal, bool isFirst) {
  SSSkillData& copy = *reveal.copy;
  if (engine::ui::Image* icon = reveal.icon.get()) {
    icon->SetSprite(MNRes::ins ? MNRes::ins->GetSkillIcon(static_cast<eSkillType>(copy.skillType)) : nullptr);
  }
  // Tweens left from an earlier reveal would keep writing to the same bar and label, so both ids
  // are cleared before new tweens take them.
  engine::tween::Kill(SliderTweenId(reveal.idx));
  engine::tween::Kill(CountTweenId(reveal.idx));
  const int32_t beforeLv = copy.lv;
  const int32_t beforeCnt = copy.cnt;
  // The need belongs to the level being left: a skill at level 0 that needs 2 cards for level 1
  // starts as "0/2".
  const int32_t needCnt = copy.GetNeedCnt(beforeLv);
  if (engine::ui::Slider* slider = reveal.slider.get()) {
    slider->SetValue(needCnt > 0 ? static_cast<float>(beforeCnt) / static_cast<float>(needCnt) : 0.0f);
    // For types from 100 the bar is hidden, yet its value is still tweened, so the level steps run
    // as for other skills.
    slider->gameObject()->SetActive(copy.skillType < kFirstBarlessType);
  }
  Write(reveal.level, "Lv." + std::to_string(beforeLv));
  Write(reveal.count, CountText(beforeCnt, needCnt));
  // A level that needs no card would level up for ever; the pass ends at what it shows.
  if (needCnt <= 0) {
    Debug::LogError("PopupGetSkill: skill " + std::to_string(copy.skillType) + " needs " + std::to_string(needCnt) +
                    " cards at level " + std::to_string(beforeLv) + "; no count shown");
    return;
  }
  // Follow-up passes step at once; the first one holds the starting numbers for half a second.
  if (!isFirst) {
    Step(reveal, beforeLv, beforeCnt, needCnt);
    return;
  }
  engine::Ref<PopupGetSkill> self(this);
  // The delay carries the slider's id, so a new Pass for the same position also cancels a first
  // step that has not begun.
  engine::tween::NewSequence()
      .SetId(SliderTweenId(reveal.idx))
      .SetTarget(gameObject())
      .InsertCallback(kFirstPassDelay, [self, reveal, beforeLv, beforeCnt, needCnt] {
        if (PopupGetSkill* popup = self.get()) popup->Step(reveal, beforeLv, beforeCnt, needCnt);
      });
}

// Animates up to one level. With 0 of 2 cards and 6 to add, afterCnt is 6, the label stops at
// "2/2", the bar fills and 4 cards go on to the next pass. With needs of 3 and then 6, that pass
// leaves 1, and the last step ends at "1/6". Five steps take about 3 seconds with the first delay,
// which is inside the close delay.
void PopupGetSkill::Step(const Reveal& reveal, int32_t beforeLv, int32_t beforeCnt, int32_t needCnt) {
  const int32_t afterCnt = beforeCnt + reveal.addCnt;
  // Reaching the need exactly also levels up; the next pass then has 0 cards to add and rests at
  // zero of the new need.
  const bool isLvUp = afterCnt >= needCnt;
  const int32_t endCnt = isLvUp ? needCnt : afterCnt;
  TweenTextEx::DOTextInt(reveal.count.get(), beforeCnt, endCnt, kStepSeconds,
                         [needCnt](int32_t v) { return CountText(v, needCnt); })
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(true)
      .SetId(CountTweenId(reveal.idx));

  engine::ui::Slider* slider = reveal.slider.get();
  const float target = isLvUp ? 1.0f : static_cast<float>(afterCnt) / static_cast<float>(needCnt);
  // Without a bar the steps keep their timing.
  engine::tween::Tween bar = slider ? engine::tween::SliderValue(slider, target, kStepSeconds)
                                    : engine::tween::Tween(engine::tween::NewSequence().AppendInterval(kStepSeconds));
  bar.SetId(SliderTweenId(reveal.idx)).SetTarget(gameObject());
  // Without a level-up this is the last step, so the copy takes the cards now and no completion
  // handler is attached.
  if (!isLvUp) {
    reveal.copy->cnt += reveal.addCnt;
    return;
  }
  engine::Ref<PopupGetSkill> self(this);
  // The lambda holds the Reveal by value, which keeps the shared copy alive until the step ends.
  bar.OnComplete([self, reveal, beforeLv, afterCnt, needCnt] {
    PopupGetSkill* popup = self.get();
    if (!popup) return;
    Write(reveal.level, "Lv." + std::to_string(beforeLv + 1));
    if (engine::ui::Slider* s = reveal.slider.get()) s->SetValue(0.0f);
    // Pass reads its starting point from the copy, so level and count must be updated before it is
    // called. The leftover goes into addCnt, not into cnt, or it would be counted twice.
    reveal.copy->cnt = 0;
    reveal.copy->lv = beforeLv + 1;
    Reveal next = reveal;
    next.addCnt = afterCnt - needCnt;
    popup->Pass(std::move(next), false);
  });
}

// Granting comes first, and the copies it returns hold the state before the grant, so the panel
// can still count up. The dots are refreshed afterwards because the draw sets the flag for new
// skills.
void PopupGetSkill::RandomSkill(int32_t cnt, bool thunder) {
  std::optional<Drawn> drawn = GrantRandom(cnt, thunder);
  if (!drawn) return;
  InitMulti(std::move(drawn->copies), std::move(drawn->counts));
  RefreshMenuDots();
}

// Splits cnt into random shares, one per type, and adds each to the player's data as it is drawn.
// A count of 0 skips the loop but still sets the flag, saves and returns an empty result.
std::optional<PopupGetSkill::Drawn> PopupGetSkill::GrantRandom(int32_t cnt, bool thunder) {
  if (cnt < 0) {
    Debug::LogWarning("PopupGetSkill: a draw of " + std::to_string(cnt) + " cards; nothing drawn");
    return std::nullopt;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupGetSkill: no player data for a draw of " + std::to_string(cnt) + " cards");
    return std::nullopt;
  }
  // Only types the player has an entry of can take cards, so every drawn card lands.
  std::vector<eSkillType> eligible;
  for (int32_t type = thunder ? kFirstThunderType : 0; type < kDrawTypes; ++type) {
    if (data->GetSkillData(static_cast<eSkillType>(type))) eligible.push_back(static_cast<eSkillType>(type));
  }
  // The test on cnt lets a draw of 0 succeed even when there is no eligible type.
  if (eligible.empty() && cnt > 0) {
    Debug::LogError("PopupGetSkill: the player has none of the skills to draw; " + std::to_string(cnt) +
                    " cards not drawn");
    return std::nullopt;
  }
  engine::Random& random = engine::Random::Default();
  Drawn drawn;
  std::vector<eSkillType> types;
  // Here cnt is what remains to be handed out, and copies, counts and types stay parallel: index i
  // means the same skill in each.
  while (cnt != 0) {
    // Once every eligible type has a share, the rest goes to one of them. Without this exit the
    // search below for an unused type would never end. No new copy is made, as the existing one
    // already holds the state before the draw.
    if (types.size() == eligible.size()) {
      const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(types.size())));
      drawn.counts[at] += cnt;
      data->AddSkillCnt(types[at], cnt);
      break;
    }
    // The upper bound of Range is exclusive, so a share of 10 cards is 1 to 9 and something is
    // left for a second type. One card is handled apart because Range(1, 1) would be an empty
    // range.
    const int32_t share = cnt == 1 ? 1 : random.Range(1, cnt);
    eSkillType type;
    // Redraws until the type is unused; the size test above guarantees that one is left.
    do {
      type = eligible[static_cast<size_t>(random.Range(0, static_cast<int>(eligible.size())))];
    } while (std::find(types.begin(), types.end(), type) != types.end());
    // The copy must be taken before AddSkillCnt, or the reveal would start from the state after
    // the grant.
    drawn.copies.push_back(Copy(*data->GetSkillData(type)));
    data->AddSkillCnt(type, share);
    drawn.counts.push_back(share);
    types.push_back(type);
    cnt -= share;
  }
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 1);
  // One save after the loop covers all the shares.
  data->SaveUserSkillDataLocal();
  return drawn;
}

// The list must be captured before the purchase is applied. The counts are sized from it, so
// InitMulti gets lists of equal length.
void PopupGetSkill::ThunderSkillPackBuy(std::vector<std::shared_ptr<SSSkillData>> before) {
  std::vector<int32_t> counts(before.size(), kThunderPackCards);
  InitMulti(std::move(before), std::move(counts));
  RefreshMenuDots();
}
