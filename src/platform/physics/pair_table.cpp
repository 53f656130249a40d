/*
 * Stores pair counts in a vector sorted by (first, second). Each access by pair first puts the two
 * pointers in a fixed order, so (a, b) and (b, a) reach the same entry, then finds its place by
 * binary search.
 */
#include "platform/physics/pair_table.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace sb {

namespace {
std::pair<const Collider2D*, const Collider2D*> Ordered(const Collider2D* a, const Collider2D* b) {
  // std::less gives a total order even for pointers to unrelated objects, which the built-in <
  // does not promise.
  return std::less<const Collider2D*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

bool PairTable::Holds(std::vector<Entry>::iterator it, const Collider2D* first, const Collider2D* second) const {
  // The lower bound may be the end or the next larger pair, so a match has to be confirmed before
  // the entry is used.
  return it != m_entries.end() && it->first == first && it->second == second;
}

std::vector<PairTable::Entry>::iterator PairTable::LowerBound(const Collider2D* first, const Collider2D* second) {
  const std::less<const Collider2D*> less;
  return std::lower_bound(m_entries.begin(), m_entries.end(), std::pair{first, second},
                          [&](const Entry& e, const std::pair<const Collider2D*, const Collider2D*>& key) {
                            return less(e.first, key.first) || (e.first == key.first && less(e.second, key.second));
                          });
}

int& PairTable::At(const Collider2D* a, const Collider2D* b) {
  const auto [first, second] = Ordered(a, b);
  auto it = LowerBound(first, second);
  // Inserting at the lower bound keeps the array sorted. The returned reference holds only until
  // the next insertion or removal.
  if (!Holds(it, first, second)) it = m_entries.insert(it, Entry{first, second, 0});
  return it->count;
}

int* PairTable::Find(const Collider2D* a, const Collider2D* b) {
  const auto [first, second] = Ordered(a, b);
  auto it = LowerBound(first, second);
  return Holds(it, first, second) ? &it->count : nullptr;
}

bool PairTable::Erase(const Collider2D* a, const Collider2D* b) {
  const auto [first, second] = Ordered(a, b);
  auto it = LowerBound(first, second);
  if (!Holds(it, first, second)) return false;
  m_entries.erase(it);
  return true;
}

void PairTable::Forget(const Collider2D& collider) {
  std::erase_if(m_entries, [&](const Entry& e) { return e.first == &collider || e.second == &collider; });
}

}  // namespace sb
