#pragma once
// A count per unordered pair of colliders, in a sorted array: pairs in touch are few, and
// once the array has grown to the busiest moment nothing more is allocated.
#include <vector>

namespace sb {

class Collider2D;

class PairTable {
 public:
  PairTable() { m_entries.reserve(64); }
  // The pair's count, made at 0 when the pair is new.
  int& At(const Collider2D* a, const Collider2D* b);
  // Null when the pair is absent.
  int* Find(const Collider2D* a, const Collider2D* b);
  // False when the pair was absent.
  bool Erase(const Collider2D* a, const Collider2D* b);
  // Removes every pair the collider is part of.
  void Forget(const Collider2D& collider);

 private:
  struct Entry {
    const Collider2D* first;
    const Collider2D* second;
    int count;
  };
  std::vector<Entry>::iterator LowerBound(const Collider2D* first, const Collider2D* second);
  bool Holds(std::vector<Entry>::iterator it, const Collider2D* first, const Collider2D* second) const;
  std::vector<Entry> m_entries;  // by (first, second), first < second
};

}  // namespace sb
