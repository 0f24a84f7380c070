#pragma once
// Seeded mutation of sample inputs, for feeding damaged text to every reader of outside input.
// The same seed gives the same inputs, so a failure names its seed and round and can be replayed.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qorin::test {

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<std::string> samples);
    // The next damaged input: one to four edits of a sample, sometimes spliced with another, sometimes a
    // piece repeated hundreds of times to reach deep nesting and long lines.
    std::string next();

private:
    size_t pick(size_t bound);
    void edit(std::string& text);
    std::mt19937_64 random_;
    std::vector<std::string> samples_;
};

struct MutationReader {
    std::string name;
    std::vector<std::string> samples;
    std::function<void(std::string_view)> read;
};

// Registers a reader; tests/robustness runs every registered reader over its mutated samples.
bool register_mutation_reader(MutationReader reader);
const std::vector<MutationReader>& mutation_readers();

// Samples of a reader: the files of tests/robustness/samples/FOLDER plus the given texts.
std::vector<std::string> mutation_samples(const std::string& folder, std::vector<std::string> texts = {});

}  // namespace qorin::test

// One line per reader, in tests/robustness/readers.cpp:
//   QORIN_MUTATION_READER(ini, mutation_samples("ini"), [](std::string_view text) { ... });
#define QORIN_MUTATION_READER(id, samples, ...)                                                                        \
    [[maybe_unused]] static const bool qorin_mutation_reader_##id =                                                    \
        ::qorin::test::register_mutation_reader({#id, samples, __VA_ARGS__})
