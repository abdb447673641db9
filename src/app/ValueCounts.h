// How many times each value came up, for figures over any number of games: the memory grows with
// the number of different values, not with the number of games, and the percentiles are the same
// as those of the sorted list of every value.
#pragma once

#include <cstdint>
#include <map>

namespace quartet {

struct Percentiles {
    int p10 = 0, p50 = 0, p90 = 0, max = 0;
};

class ValueCounts {
public:
    void Add(int value, std::int64_t times = 1);
    void Merge(const ValueCounts& other);
    std::int64_t Total() const { return total_; }
    // Nearest-rank percentiles; all zero when there is no value.
    Percentiles PercentilesOf() const;
    // The value at nearest rank `percent` (1 to 100); 0 when there is none.
    int At(int percent) const;
    // Value to count, ascending.
    const std::map<int, std::int64_t>& Counts() const { return counts_; }

private:
    std::map<int, std::int64_t> counts_;
    std::int64_t total_ = 0;
};

}  // namespace quartet
