#pragma once
// Traditional Chinese variants of the localised content: every picture source, table, event script,
// plist and sheet list is written again under its "_ft" name ("x.png" -> "x_ft.png"), its text
// converted from Simplified to Traditional Chinese with OpenCC. The variants form a second source tree
// that the content build renders and packs like the first.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/PhraseTable.h"

namespace assets {

class Traditional {
  public:
    Traditional();
    ~Traditional();

    // False (with `error`) when OpenCC or its conversion table is not available.
    bool open(std::string& error);
    // The words Taiwan writes otherwise than the converter does (a PhraseTable file), applied after it.
    // A missing file means no such words; a malformed one is false with `error`.
    bool loadTaiwanWords(const std::filesystem::path& file, std::string& error);

    // The text with every Simplified Chinese character or phrase in its Traditional form; anything else
    // (markup, ASCII, numbers) as it was. A few phrases take the game's own wording instead, and the
    // Taiwan words are applied last.
    std::string convert(const std::string& text) const;

    // "x.png" -> "x_ft.png", "x.png.svg" -> "x_ft.png.svg", "dh_1_*.png" -> "dh_1_*_ft.png": "_ft"
    // goes before the first ".", as the game's language hook expects.
    static std::string variantName(const std::string& name);
    // Whether a name is already a variant ("x_ft.png").
    static bool isVariant(const std::string& name);

    // Writes the variant tree into `mirror` (art/, tables/, events/, plists/, sheets/) from the source
    // content/ and the generator outputs; files are rewritten only when their text changes, and
    // variants that are no longer made are removed. A variant whose name a source already has (a
    // hand-made "_ft" picture) is not made. Returns the number of failures, each reported on stderr.
    int writeTree(const std::filesystem::path& source, const std::vector<std::filesystem::path>& generated,
                  const std::filesystem::path& mirror) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    tools::PhraseTable taiwan_;
};

}  // namespace assets
