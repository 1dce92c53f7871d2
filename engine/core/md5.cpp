#include "engine/core/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {
namespace {

// OpenSSL only fails here on allocation failure or when a FIPS-only provider refuses MD5;
// both are broken installations, not bad input, so they propagate.
void Check(int ok, const char* what) {
    if (ok != 1) throw std::runtime_error(std::string("MD5: ") + what + " failed in OpenSSL");
}

}  // namespace

Md5::Md5() : context(EVP_MD_CTX_new()) {
    if (context == nullptr) throw std::runtime_error("MD5: cannot allocate an OpenSSL digest context");
    Begin();
}

Md5::~Md5() {
    EVP_MD_CTX_free(context);
}

void Md5::Begin() {
    Check(EVP_DigestInit_ex(context, EVP_md5(), nullptr), "EVP_DigestInit_ex");
}

void Md5::Update(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    Check(EVP_DigestUpdate(context, bytes.data(), bytes.size()), "EVP_DigestUpdate");
}

void Md5::Update(std::string_view text) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Md5::Digest Md5::Finish() {
    Digest digest{};
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(context, digest.data(), &length), "EVP_DigestFinal_ex");
    if (length != digest.size()) throw std::runtime_error("MD5: OpenSSL returned a digest of the wrong size");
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
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

std::string Md5::HexOf(std::string_view text) {
    return ToHex(Compute(text));
}

}  // namespace engine
