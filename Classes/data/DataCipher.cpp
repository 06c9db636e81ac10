/*
 * Converts between plain text and the Base64 text of a data file. encipher applies rc4 and then
 * base64Encode; decipher decodes first and then runs the same rc4, since XOR with the same
 * keystream restores the bytes. A true result from decipher says only that the Base64 decoded: the
 * key is not checked against the content.
 */
#include "data/DataCipher.h"

#include <cstdint>
#include <utility>

#ifndef SPROUT_DATA_KEY
#define SPROUT_DATA_KEY "SproutGarden2026"
#endif

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 byte, 64 for "=", -1 for bytes the decoder skips.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return 64;
    return -1;
}
}  // namespace

const char* DataCipher::defaultKey() {
    return SPROUT_DATA_KEY;
}

bool DataCipher::isValidKey(const std::string& key) {
    if (key.size() != 16) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

std::string DataCipher::rc4(const std::string& data, const std::string& key) {
    if (key.empty()) return data;
    uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    // A byte on purpose: the sums below wrap modulo 256 and so stay inside the table s. The same
    // holds for i in the second loop.
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + s[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(s[i], s[j]);
    }
    std::string out(data);
    uint8_t i = 0;
    j = 0;
    for (char& byte : out) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        byte = static_cast<char>(static_cast<uint8_t>(byte) ^ s[static_cast<uint8_t>(s[i] + s[j])]);
    }
    return out;
}

std::string DataCipher::base64Encode(const std::string& bytes, size_t lineLength) {
    std::string out;
    // Four characters for three bytes, plus room for line feeds and padding: 57 bytes fill one
    // line of the default 76 characters. This is only a size hint, as the string grows when it
    // needs more.
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 + 4);
    size_t column = 0;
    auto put = [&](char c) {
        out += c;
        if (lineLength && ++column == lineLength) {
            out += '\n';
            column = 0;
        }
    };
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Up to three bytes are packed into 24 bits and written as four 6-bit indexes; missing
        // bytes count as zero and show as "=". The single byte "M" (77) gives n = 0x4D0000 and
        // indexes 19 and 16, hence "TQ==".
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        size_t left = bytes.size() - i;
        if (left > 1) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) n |= static_cast<uint8_t>(bytes[i + 2]);
        put(kAlphabet[(n >> 18) & 63]);
        put(kAlphabet[(n >> 12) & 63]);
        put(left > 1 ? kAlphabet[(n >> 6) & 63] : '=');
        put(left > 2 ? kAlphabet[n & 63] : '=');
    }
    if (lineLength && column != 0) out += '\n';
    return out;
}

bool DataCipher::base64Decode(const std::string& text, std::string& out) {
    out.clear();
    std::string quads;
    quads.reserve(text.size());
    for (unsigned char c : text)
        if (base64Value(c) >= 0) quads += static_cast<char>(c);
    // Counted after the filtering, so line breaks do not matter. An empty text passes and decodes
    // to nothing.
    if (quads.size() % 4 != 0) return false;
    out.reserve(quads.size() / 4 * 3);
    for (size_t i = 0; i < quads.size(); i += 4) {
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            int v = base64Value(static_cast<unsigned char>(quads[i + k]));
            // "=" has the value 64, which would spill out of six bits, so it enters as zero. The
            // surplus bytes this produces are cut off after the loop.
            n = (n << 6) | static_cast<uint32_t>(v == 64 ? 0 : v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        out += static_cast<char>((n >> 8) & 0xff);
        out += static_cast<char>(n & 0xff);
    }
    if (!quads.empty()) {
        // "TQ==" has decoded to three bytes by now and loses two, leaving "M"; a single "=" at the
        // end costs one byte.
        if (quads[quads.size() - 2] == '=')
            out.resize(out.size() - 2);
        else if (quads.back() == '=')
            out.resize(out.size() - 1);
    }
    return true;
}

std::string DataCipher::encipher(const std::string& plain, const std::string& key) {
    return base64Encode(rc4(plain, key));
}

bool DataCipher::decipher(const std::string& fileText, const std::string& key, std::string& plain) {
    std::string bytes;
    if (!base64Decode(fileText, bytes)) {
        plain.clear();
        return false;
    }
    plain = rc4(bytes, key);
    return true;
}
