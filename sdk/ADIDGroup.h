#pragma once
// One group of ad-unit ids from the mediation settings. The list order is the order in which the
// adapters load and prefer their units.
#include <string>
#include <vector>

namespace Zandrel {

struct ADIDGroup {
  std::string _bannerId;
  std::vector<std::string> _interstitialIds;
  std::vector<std::string> _rewardedAdIds;
};

}  // namespace Zandrel
