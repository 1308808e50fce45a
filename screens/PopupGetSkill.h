#pragma once
// The lobby's skill-card reward panel. It shows one skill or a grid of skills, each counting its cards
// up from where they stood before the grant and stepping through every level-up, and fades out 3.35 s
// after it opened. The random draw grants its cards at the call; every other entry shows cards its
// caller granted already, so closing early never loses a card.
//
//   PopupGetSkill::Instance->RandomSkill(10, false);  // 10 cards over at least two skills, saved now
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SSSkillData;
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class PopupGetSkill : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetSkill> Instance;

  static constexpr float kCloseDelay = 3.35f;
  static constexpr float kFirstPassDelay = 0.5f;
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kSoundVolume = 1.5f;
  static constexpr int32_t kThunderPackCards = 50;
  // Skill types 0..15 are drawn; a thunder draw takes 12..15 only.
  static constexpr int32_t kDrawTypes = 16;
  static constexpr int32_t kFirstThunderType = 12;
  // Passive and event skills (types from 100) show no card bar.
  static constexpr int32_t kFirstBarlessType = 100;

  // Runs once when a grid reveal closes, then is cleared.
  std::function<void()> onCloseEvent;

  engine::Ref<engine::SceneObject> _oneRoot;
  engine::Ref<engine::SceneObject> _multiRoot;
  engine::Ref<engine::ui::Image> _imgSkillIcon;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Text> _txtCnt;
  engine::Ref<engine::ui::Slider> _sld;
  // The grid's cells by position, with their parts.
  std::vector<engine::Ref<engine::SceneObject>> _goCell;
  std::vector<engine::Ref<engine::ui::Image>> _imgSkillIconList;
  std::vector<engine::Ref<engine::ui::Text>> _txtLevelList;
  std::vector<engine::Ref<engine::ui::Text>> _txtCntList;
  std::vector<engine::Ref<engine::ui::Slider>> _sldList;
  engine::Ref<engine::SceneObject> _goClosePanel;

  // The reveals animate copies of the entries they are handed; the entries themselves never change.
  // One skill as it stood before addCnt cards were granted; ignored while the panel is open.
  void Init(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt);
  // Several skills (element i with count i), already granted. A list longer than the grid shows its
  // first cells; lists of different lengths show the shorter length (logged).
  void InitMulti(std::vector<std::shared_ptr<SSSkillData>> tempSkillDataList, std::vector<int32_t> addCnt);
  // Draws cnt cards over the eligible skill types (0..15, or 12..15 with thunder), grants and saves
  // them, then shows them. Below 0 draws nothing (logged); 0 opens an empty grid.
  void RandomSkill(int32_t cnt, bool thunder);
  // What a random draw gave: each drawn type's entry as it was before, and its cards.
  struct Drawn {
    std::vector<std::shared_ptr<SSSkillData>> copies;
    std::vector<int32_t> counts;
  };
  // The draw of RandomSkill without the showing: grants the cards, raises the skill dot and stores the
  // skill record. Empty (logged) when nothing could be drawn.
  static std::optional<Drawn> GrantRandom(int32_t cnt, bool thunder);

  // Shows the thunder skill pack's cards, which the purchase grant applied: the entries of types
  // 12..15 as they were before it, 50 cards each.
  void ThunderSkillPackBuy(std::vector<std::shared_ptr<SSSkillData>> before);

  // The id of the tweens of cell position idx's bar (and of its pass's delay).
  std::string SliderTweenId(int32_t idx) const;

 private:
  struct Reveal {
    std::shared_ptr<SSSkillData> copy;
    int32_t addCnt = 0;
    int32_t idx = 0;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::ui::Slider> slider;
  };

  void Open();
  void Pass(Reveal reveal, bool isFirst);
  void Step(const Reveal& reveal, int32_t beforeLv, int32_t beforeCnt, int32_t needCnt);
  std::string CountTweenId(int32_t idx) const;
};
