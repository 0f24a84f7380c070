#pragma once
// Distinct byte texts numbered in the order they first appear, copied into one arena. Sorting and grouping
// a million rows hash each row's text once; a slot keeps part of the hash beside the number, so a probe
// reads the arena only when the hashes agree.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DistinctBytes {
public:
    static constexpr uint32_t npos = 0xffffffffu;

    explicit DistinctBytes(size_t expected = 0);
    // The number of the text, added when new.
    uint32_t Add(std::string_view text, bool* added = nullptr);
    uint32_t Find(std::string_view text) const;
    std::string_view Text(uint32_t number) const
    {
        const size_t begin = number == 0 ? 0 : m_ends[number - 1];
        return std::string_view(m_arena).substr(begin, m_ends[number] - begin);
    }
    size_t Count() const { return m_ends.size(); }

private:
    void Grow();
    std::vector<uint64_t> m_slots;  // hash tag << 32 | number; all ones when empty
    std::string m_arena;
    std::vector<size_t> m_ends;
};

// Runs work(begin, end) over 0 .. count on up to four threads when count is large enough to pay for them.
void ParallelRanges(size_t count, const std::function<void(size_t, size_t, size_t)>& work);
