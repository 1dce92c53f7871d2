/*
 * Checks MD5 digests against published vectors, then checks that feeding the input in pieces or as
 * raw bytes gives the same digest as feeding it whole.
 */
#include "engine/core/md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Vector {
    std::string input;
    std::string digest;
};

// The test suite of RFC 1321, appendix A.5.
const std::vector<Vector> RFC_1321 = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, MatchesRfc1321TestSuite) {
    for (const Vector& v : RFC_1321) {
        EXPECT_EQ(Md5::HexOf(v.input), v.digest) << "input \"" << v.input << "\"";
    }
}

TEST(Md5, IncrementalUpdatesEqualOneShotAtEverySplit) {
    const std::string text = RFC_1321.back().input;
    Md5 md5;
    // The text is 80 bytes long and MD5 works in 64-byte blocks, so the splits fall before, on and
    // after a block edge. Splits 0 and 80 also pass an empty piece.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        md5.Update(std::string_view(text).substr(0, split));
        md5.Update(std::string_view(text).substr(split));
        // Finish starts over, so the same object serves every split.
        EXPECT_EQ(Md5::ToHex(md5.Finish()), RFC_1321.back().digest) << "split at " << split;
    }
}

TEST(Md5, DigestsRawBytesIncludingNul) {
    const std::vector<std::uint8_t> bytes = {'a', 0, 'b'};
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "a".
    const std::string text("a\0b", 3);
    EXPECT_EQ(Md5::Compute(bytes), Md5::Compute(text));
    EXPECT_NE(Md5::HexOf(text), Md5::HexOf("ab"));
    Md5::Digest abc = Md5::Compute(std::string_view("abc"));
    // First and last of the 16 bytes of the "abc" digest in the table above.
    EXPECT_EQ(abc[0], 0x90);
    EXPECT_EQ(abc[15], 0x72);
}

}  // namespace
}  // namespace engine
