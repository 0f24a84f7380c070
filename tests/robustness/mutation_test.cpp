// Runs every registered reader over damaged copies of its samples. A reader must answer with its own error:
// an escaping exception, a sanitizer report or a round slower than the limit fails the test, naming the seed
// and round so that QORIN_MUTATION_SEED and QORIN_MUTATION_ROUNDS can replay it.

#include "support/mutation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>

namespace {

// A hang shows as a round far beyond any reader's real cost. The sanitizers make reading some thirty times
// dearer, which puts the largest explorer answers near two seconds, so they get more.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kRoundLimit = std::chrono::seconds(10);
#else
constexpr auto kRoundLimit = std::chrono::seconds(2);
#endif

uint64_t env_number(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class ReaderTest : public testing::Test {
public:
    explicit ReaderTest(const qorin::test::MutationReader& reader) : reader_(reader) { }

    void TestBody() override
    {
        const uint64_t seed = env_number("QORIN_MUTATION_SEED", 20261228);
        const uint64_t rounds = env_number("QORIN_MUTATION_ROUNDS", 3000);
        const auto limit = kRoundLimit;
        for (const auto& sample : reader_.samples)
            ASSERT_NO_THROW(reader_.read(sample)) << "an undamaged sample failed";
        qorin::test::Mutator mutator(seed, reader_.samples);
        for (uint64_t round = 0; round < rounds; ++round) {
            std::string input = mutator.next();
            auto start = std::chrono::steady_clock::now();
            try {
                reader_.read(input);
            } catch (const std::exception& e) {
                FAIL() << "seed " << seed << " round " << round << ": exception escaped: " << e.what();
            } catch (...) {
                FAIL() << "seed " << seed << " round " << round << ": unknown exception escaped";
            }
            auto spent = std::chrono::steady_clock::now() - start;
            ASSERT_LT(spent, limit) << "seed " << seed << " round " << round << ": " << input.size() << " bytes";
        }
    }

private:
    const qorin::test::MutationReader& reader_;
};

TEST(Mutator, SameSeedGivesSameInputs)
{
    qorin::test::Mutator a(7, {"<a b=\"c\">text</a>", "key = value"});
    qorin::test::Mutator b(7, {"<a b=\"c\">text</a>", "key = value"});
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(a.next(), b.next());
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (const auto& reader : qorin::test::mutation_readers())
        testing::RegisterTest("Mutation", reader.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
            [&reader]() -> testing::Test* { return new ReaderTest(reader); });
    return RUN_ALL_TESTS();
}
