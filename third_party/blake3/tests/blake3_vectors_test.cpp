// BLAKE3 as this project builds it, against b3sum: the digests of the library's test inputs
// (byte i is i % 251) at every level of the run-time dispatch that this processor supports,
// from the portable code up to AVX-512, so that each variant's assembly is checked and not only
// the one the dispatch picks here.
#include <blake3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The dispatch's state, visible in the library's testing build: the processor's features as a
// C enum (the size of unsigned int), the detected ones cached after the first call.
extern "C" {
extern unsigned g_cpu_features;
unsigned get_cpu_features(void);
}

namespace {

struct Digest {
    std::size_t length;
    const char* hex;
};

const Digest b3sum_digests[] = {
#include "b3sum_digests.inc"
};

// The feature bits of the library's dispatch.
constexpr unsigned sse2 = 1u << 0, ssse3 = 1u << 1, sse41 = 1u << 2, avx = 1u << 3, avx2 = 1u << 4,
                   avx512f = 1u << 5, avx512vl = 1u << 6, undetected = 1u << 30;

struct Level {
    const char* name;
    unsigned features;
};

const Level levels[] = {
    {"portable", 0},
    {"sse2", sse2},
    {"sse41", sse2 | ssse3 | sse41},
    {"avx2", sse2 | ssse3 | sse41 | avx | avx2},
    {"avx512", sse2 | ssse3 | sse41 | avx | avx2 | avx512f | avx512vl},
};

std::vector<std::uint8_t> test_input(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// The digest of the input given to the hasher in pieces of at most `piece` bytes.
std::string hex_digest(const std::vector<std::uint8_t>& input, std::size_t piece)
{
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    for (std::size_t at = 0; at < input.size(); at += piece)
        blake3_hasher_update(&hasher, input.data() + at, std::min(piece, input.size() - at));
    std::uint8_t digest[BLAKE3_OUT_LEN];
    blake3_hasher_finalize(&hasher, digest, BLAKE3_OUT_LEN);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

class Blake3Dispatch : public testing::TestWithParam<Level> {
protected:
    void TearDown() override { g_cpu_features = undetected; }
};

TEST_P(Blake3Dispatch, DigestsOfTheTestInputsAreThoseOfB3sum)
{
    g_cpu_features = undetected;
    const unsigned detected = get_cpu_features();
    const Level level = GetParam();
    if ((detected & level.features) != level.features)
        GTEST_SKIP() << "this processor has no " << level.name;
    g_cpu_features = level.features;

    for (const Digest& expected : b3sum_digests) {
        SCOPED_TRACE("input of " + std::to_string(expected.length) + " bytes");
        const std::vector<std::uint8_t> input = test_input(expected.length);
        // All at once (whole chunks go through the many-chunk variant), and in pieces that
        // leave partial chunks in the hasher between updates.
        EXPECT_EQ(hex_digest(input, std::max<std::size_t>(input.size(), 1)), expected.hex);
        EXPECT_EQ(hex_digest(input, 1000), expected.hex);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Blake3Dispatch, testing::ValuesIn(levels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
