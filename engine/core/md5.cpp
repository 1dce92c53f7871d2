/*
 * Feeds bytes to a libmd context held behind a pointer; the one-shot calls run a temporary object
 * through the same Update and Finish as incremental use.
 */
#include "engine/core/md5.h"

// libmd rather than OpenSSL: it is all the MD5 we need and it builds for every target we ship.
#include <md5.h>

namespace engine {

Md5::Md5() : context(std::make_unique<MD5Context>()) {
    Begin();
}

Md5::~Md5() = default;

void Md5::Begin() {
    MD5Init(context.get());
}

void Md5::Update(std::span<const std::uint8_t> bytes) {
    // An empty span may carry a null pointer, and skipping it leaves the digest unchanged.
    if (bytes.empty()) return;
    MD5Update(context.get(), bytes.data(), bytes.size());
}

void Md5::Update(std::string_view text) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Md5::Digest Md5::Finish() {
    Digest digest{};
    MD5Final(digest.data(), context.get());
    // MD5Final ends the running digest, so the context must be initialized again before the next
    // Update.
    Begin();
    return digest;
}

Md5::Digest Md5::Compute(std::span<const std::uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

Md5::Digest Md5::Compute(std::string_view text) {
    Md5 md5;
    md5.Update(text);
    return md5.Finish();
}

std::string Md5::ToHex(const Digest& digest) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        // High four bits first, so 0xAF becomes "af".
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

std::string Md5::HexOf(std::string_view text) {
    return ToHex(Compute(text));
}

}  // namespace engine
