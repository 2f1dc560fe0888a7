#pragma once

// Two bodies of the body list, by index, the lower first: the key of a pair record.

namespace corvel {

struct BodyPair {
  int first = 0;   // index of the body that comes first in the list
  int second = 0;  // index of the later body; always above first
};

inline bool operator<(const BodyPair& a, const BodyPair& b) {
  return a.first < b.first || (a.first == b.first && a.second < b.second);
}
inline bool operator==(const BodyPair& a, const BodyPair& b) { return a.first == b.first && a.second == b.second; }

// Position of the record of pair (j, k), j < k, among n bodies: the pairs of every earlier j
// come first, then those of j in order of k.
inline long pairIndex(int j, int k, int n) {
  return static_cast<long>(j) * (2L * n - j - 1) / 2 + (k - j - 1);
}

}  // namespace corvel
