#pragma once
// The offer panels' own grants by product, for a purchase that reaches the game without its panel (a
// restored or resumed purchase): each runs as the panel's purchase callback would.
#include <optional>
#include <string_view>

namespace kelvaris::screens {

// nullopt: pid is no offer with a grant of its own (hero 8 and the others are granted by the store grant
// alone). false: the offer's grant could not run (logged), so the purchase is not to be consumed.
std::optional<bool> GrantOffer(std::string_view pid);

}  // namespace kelvaris::screens
