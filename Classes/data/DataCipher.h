#pragma once
// The encoding of the game's data files: RC4 over the plain text, then standard Base64 (RFC 4648
// alphabet, "=" padding). The game's reader and the sprout-data tool share this one implementation.
#include <string>

class DataCipher {
  public:
    // The build's data key (CMake cache variable SPROUT_DATA_KEY, 16 ASCII characters).
    static const char* defaultKey();
    // True for a usable data key: exactly 16 printable ASCII characters.
    static bool isValidKey(const std::string& key);

    // RC4 keystream XORed over `data`, from a fresh state (enciphers and deciphers alike).
    // The key bytes repeat over the key schedule; an empty key leaves the data unchanged.
    static std::string rc4(const std::string& data, const std::string& key);

    // Base64 text of `bytes`, broken into lines of `lineLength` characters by "\n" (0: one line).
    // A non-empty result always ends with "\n" when lines are wrapped.
    static std::string base64Encode(const std::string& bytes, size_t lineLength = 76);
    // Decodes Base64 text, skipping every byte outside the alphabet and "=" (line breaks among them).
    // False when the number of alphabet and "=" bytes is not a multiple of four.
    static bool base64Decode(const std::string& text, std::string& out);

    // A data file's text for a plain text, and back.
    static std::string encipher(const std::string& plain, const std::string& key);
    static bool decipher(const std::string& fileText, const std::string& key, std::string& plain);
};
