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

class Blake3Hex : public testing::TestWithParam<DigestCase> {};

TEST_P(Blake3Hex, IsTheStandardDigestInLowercaseHex)
{
    EXPECT_EQ(blake3_hex(GetParam().input), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Blake3Hex,
    testing::Values(
        DigestCase{"empty", "", "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
        DigestCase{"abc", "abc", "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
