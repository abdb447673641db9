// Counting values and reading percentiles off the counts.
#include "app/ValueCounts.h"

#include <algorithm>

namespace quartet {

void ValueCounts::Add(int value, std::int64_t times) {
    counts_[value] += times;
    total_ += times;
}

void ValueCounts::Merge(const ValueCounts& other) {
    for (const auto& [value, times] : other.counts_) Add(value, times);
}

int ValueCounts::At(int percent) const {
    if (total_ == 0) return 0;
    // ceil(total * percent / 100) without the product, which could pass 64 bits.
    const std::int64_t rank =
        std::clamp<std::int64_t>(total_ / 100 * percent + (total_ % 100 * percent + 99) / 100, 1, total_);
    std::int64_t seen = 0;
    for (const auto& [value, times] : counts_) {
        seen += times;
        if (seen >= rank) return value;
    }
    return counts_.rbegin()->first;
}

Percentiles ValueCounts::PercentilesOf() const {
    if (total_ == 0) return {};
    return {At(10), At(50), At(90), counts_.rbegin()->first};
}

}  // namespace quartet
