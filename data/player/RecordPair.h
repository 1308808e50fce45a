#pragma once
// The field-by-field copy between a working copy and its saved form. Each working copy lists its
// fields once as (working member, saved member) links; Import and Export both walk that list, and
// a link between members of different types does not compile.
//
//   constexpr auto kLinks = kelvaris::records::Links(
//       kelvaris::records::Link(&SSBattleData::wave, &BattleData::_wave), ...);
//   kelvaris::records::ToWorking(kLinks, saved, working);   // Import
//   kelvaris::records::ToSaved(kLinks, working, saved);     // Export
//
// Scalars, texts and lists of plain values only; lists of entry records convert entry by entry.
#include <tuple>

namespace kelvaris::records {

template <class Working, class Saved, class M>
struct MemberLink {
  M Working::*working;
  M Saved::*saved;
};

template <class Working, class Saved, class M>
constexpr MemberLink<Working, Saved, M> Link(M Working::*working, M Saved::*saved) {
  return {working, saved};
}

template <class... L>
constexpr std::tuple<L...> Links(L... links) {
  return std::tuple<L...>(links...);
}

template <class Tuple, class Saved, class Working>
void ToWorking(const Tuple& links, const Saved& saved, Working& working) {
  std::apply([&](const auto&... l) { ((working.*(l.working) = saved.*(l.saved)), ...); }, links);
}

template <class Tuple, class Working, class Saved>
void ToSaved(const Tuple& links, const Working& working, Saved& saved) {
  std::apply([&](const auto&... l) { ((saved.*(l.saved) = working.*(l.working)), ...); }, links);
}

}  // namespace kelvaris::records

// A link between members of the same name; needs the aliases Working and Saved in scope.
#define KELVARIS_LINK(member) ::kelvaris::records::Link(&Working::member, &Saved::member)
