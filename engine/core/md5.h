// MD5 digests (RFC 1321) for name hashes and checksums; never for anything that needs security.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct MD5Context;

namespace engine {

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    // One-shot digests.
    [[nodiscard]] static Digest Compute(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Digest Compute(std::string_view text);
    // Lowercase hex of the digest of text, 32 characters.
    [[nodiscard]] static std::string HexOf(std::string_view text);
    [[nodiscard]] static std::string ToHex(const Digest& digest);

    // Incremental use: Update any number of times, then Finish; Finish starts a fresh digest.
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view text);
    [[nodiscard]] Digest Finish();

private:
    void Begin();

    std::unique_ptr<MD5Context> context;
};

}  // namespace engine
