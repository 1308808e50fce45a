/*
 * Maps a store product id to the static Grant of the offer panel class that sells it and hands
 * that result back unchanged; an id that matches none of the comparisons gives nullopt.
 */
#include "screens/OfferGrants.h"

#include "framework/Util.h"
#include "screens/PopupGrowPack1.h"
#include "screens/PopupPetPack.h"
#include "screens/PopupSkillPack.h"
#include "screens/PopupThunderPack.h"
#include "screens/PopupWingPack.h"

namespace kelvaris::screens {

std::optional<bool> GrantOffer(std::string_view pid) {
  if (pid == Util::kelvaris_growpack_100) return PopupGrowPack1::Grant();
  if (pid == Util::kelvaris_thunderpack_100) return PopupThunderPack::Grant();
  if (pid == Util::kelvaris_petpack_100) return PopupPetPack::Grant();
  if (pid == Util::kelvaris_skillpack_100) return PopupSkillPack::Grant();
  if (pid == Util::kelvaris_wing_8_100) return PopupWingPack::Grant();
  return std::nullopt;
}

}  // namespace kelvaris::screens
