#include "tables/distinct_bytes.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

constexpr uint64_t kEmpty = ~uint64_t(0);

uint64_t HashBytes(std::string_view text)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull * (text.size() + 1);
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    if (at < text.size())
        std::memcpy(&tail, text.data() + at, text.size() - at);
    hash = (hash ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 29);
}

uint64_t Tag(uint64_t hash) { return hash >> 32 << 32; }

}  // namespace

DistinctBytes::DistinctBytes(size_t expected)
{
    size_t capacity = 64;
    while (capacity < expected * 2)
        capacity *= 2;
    m_slots.assign(capacity, kEmpty);
}

uint32_t DistinctBytes::Add(std::string_view text, bool* added)
{
    const uint64_t hash = HashBytes(text);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t slot = m_slots[at];
        if (slot == kEmpty) {
            const uint32_t number = uint32_t(m_ends.size());
            m_slots[at] = Tag(hash) | number;
            m_arena.append(text);
            m_ends.push_back(m_arena.size());
            if (m_ends.size() * 2 > m_slots.size())
                Grow();
            if (added)
                *added = true;
            return number;
        }
        if (Tag(slot) == Tag(hash) && Text(uint32_t(slot)) == text) {
            if (added)
                *added = false;
            return uint32_t(slot);
        }
    }
}

uint32_t DistinctBytes::Find(std::string_view text) const
{
    const uint64_t hash = HashBytes(text);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t slot = m_slots[at];
        if (slot == kEmpty)
            return npos;
        if (Tag(slot) == Tag(hash) && Text(uint32_t(slot)) == text)
            return uint32_t(slot);
    }
}

void DistinctBytes::Grow()
{
    std::vector<uint64_t> table(m_slots.size() * 2, kEmpty);
    const size_t mask = table.size() - 1;
    for (uint32_t number = 0; number < m_ends.size(); ++number) {
        const uint64_t hash = HashBytes(Text(number));
        size_t at = hash & mask;
        while (table[at] != kEmpty)
            at = (at + 1) & mask;
        table[at] = Tag(hash) | number;
    }
    m_slots.swap(table);
}

void ParallelRanges(size_t count, const std::function<void(size_t, size_t, size_t)>& work)
{
    const size_t threads = count < 20000 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    if (threads == 1) {
        work(0, count, 0);
        return;
    }
    std::vector<std::thread> pool;
    const size_t share = (count + threads - 1) / threads;
    for (size_t index = 0; index < threads; ++index) {
        const size_t begin = std::min(count, index * share), end = std::min(count, begin + share);
        pool.emplace_back([&work, begin, end, index] { work(begin, end, index); });
    }
    for (std::thread& thread : pool)
        thread.join();
}
