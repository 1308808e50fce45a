/*
 * Keeps one registered blocker that static calls reach through ins, so callers need no pointer;
 * the ad wait is a sequence under a shared id, which a hide kills and which otherwise hides the
 * blocker itself and floats a message.
 */
#include "flow/CvsLoading.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"

void CvsLoading::Awake() {
  if (CvsLoading* other = ins.get(); other && other != this) {
    Debug::LogWarning("CvsLoading: a second blocker in the scene; the later one is used");
  }
  ins = this;
  gameObject()->SetActive(false);
}

void CvsLoading::SetActive(bool active) {
  CvsLoading* blocker = ins.get();
  if (!blocker) return;
  // Comes before the root check, so a blocker without a root still has its time-out cancelled.
  if (!active) engine::tween::Kill(kAdTimeOutId);
  engine::SceneObject* root = blocker->_goRoot.get();
  if (!root) {
    Debug::LogError("CvsLoading: the blocker has no root to show or hide");
    return;
  }
  root->SetActive(active);
}

void CvsLoading::WaitForAd() {
  SetActive(true);
  engine::tween::NewSequence()
      .InsertCallback(kAdTimeOutSeconds,
                      [] {
                        SetActive(false);
                        auto lang = LanguageManager::Instance();
                        MNRes::ShowSimpleAleart(lang ? lang->GetText("Ad_load_fail") : std::string());
                      })
      .SetId(kAdTimeOutId);
}
