#pragma once

#include <cstdint>

namespace platform::runcode {

// The ticks between inputs of one symbol in one state go as a Rice code
// whose order follows their mean so far, and so the player's own rhythm.
class GapCoder {
public:
    void start(std::uint64_t firstGap) { sum_ = firstGap; }
    int order() const
    {
        int k = 0;
        while ((count_ << k) < sum_)
            ++k;
        return k;
    }
    // The mean of the last few dozen gaps: the older half of what the sum
    // holds is let go at every 32nd.
    void add(std::uint64_t gap)
    {
        sum_ += gap;
        if (++count_ == 32) {
            sum_ /= 2;
            count_ /= 2;
        }
    }

private:
    std::uint64_t sum_ = 0;
    std::uint64_t count_ = 1;
};

} // namespace platform::runcode
