#include "support/mutation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qorin::test {

namespace {
// Bytes that mean something to some reader: delimiters, quotes, escapes, line ends, high and zero bytes.
constexpr std::string_view special = "<>/\"'=&;[](){}*?%$#\\\n\r\t \0\x7f\x80\xff+-.,:!|0123456789";
}  // namespace

Mutator::Mutator(uint64_t seed, std::vector<std::string> samples) : random_(seed), samples_(std::move(samples))
{
    if (samples_.empty())
        samples_.emplace_back();
}

size_t Mutator::pick(size_t bound) { return bound ? std::uniform_int_distribution<size_t>(0, bound - 1)(random_) : 0; }

void Mutator::edit(std::string& text)
{
    size_t at = pick(text.size() + 1);
    switch (pick(8)) {
    case 0:  // flip a bit
        if (!text.empty())
            text[at % text.size()] ^= static_cast<char>(1u << pick(8));
        break;
    case 1:  // overwrite with a meaningful byte
        if (!text.empty())
            text[at % text.size()] = special[pick(special.size())];
        break;
    case 2:  // insert a meaningful byte
        text.insert(at, 1, special[pick(special.size())]);
        break;
    case 3: {  // delete a run
        size_t n = pick(16) + 1;
        text.erase(at, n);
        break;
    }
    case 4:  // cut off the end
        text.resize(at);
        break;
    case 5: {  // copy a run elsewhere
        if (text.empty())
            break;
        size_t from = pick(text.size()), n = pick(std::min<size_t>(64, text.size() - from)) + 1;
        text.insert(pick(text.size() + 1), text.substr(from, n));
        break;
    }
    case 6: {  // repeat a run many times: deep nesting, long lines
        if (text.empty())
            break;
        size_t from = pick(text.size()), n = pick(std::min<size_t>(8, text.size() - from)) + 1;
        std::string piece = text.substr(from, n), many;
        for (size_t i = 0, times = 200 + pick(2000); i < times; ++i)
            many += piece;
        text.insert(from, many);
        break;
    }
    default: {  // splice in part of another sample
        const std::string& other = samples_[pick(samples_.size())];
        size_t from = pick(other.size() + 1);
        text.insert(at, other.substr(from, pick(other.size() - from + 1)));
        break;
    }
    }
}

std::string Mutator::next()
{
    std::string text = samples_[pick(samples_.size())];
    for (size_t edits = pick(4) + 1; edits > 0; --edits)
        edit(text);
    return text;
}

static std::vector<MutationReader>& registry()
{
    static std::vector<MutationReader> readers;
    return readers;
}

bool register_mutation_reader(MutationReader reader)
{
    registry().push_back(std::move(reader));
    return true;
}

const std::vector<MutationReader>& mutation_readers() { return registry(); }

std::vector<std::string> mutation_samples(const std::string& folder, std::vector<std::string> texts)
{
    std::filesystem::path dir = std::filesystem::path(QORIN_MUTATION_SAMPLES) / folder;
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

}  // namespace qorin::test
