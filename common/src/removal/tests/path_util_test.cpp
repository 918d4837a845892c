#include "removal/path_util.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

struct DigestCase {
    const char* name;
    std::string input;
    const char* hex;
};

std::string counting_bytes(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class Blake3Hex : public testing::TestWithParam<DigestCase> {};

TEST_P(Blake3Hex, IsTheStandardDigestInLowercaseHex)
{
    EXPECT_EQ(blake3_hex(GetParam().input), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Blake3Hex,
    testing::Values(
        DigestCase{"empty", "", "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
        DigestCase{"abc", "abc", "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"},
        // Three chunks of the standard test input (byte i is i mod 251): the tree of chunks.
        DigestCase{"three_chunks", counting_bytes(3000),
                   "5fade288bf27444bee55ba2babb98c3c922c1e84c2e445e7d1f6da24756f5060"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
