#pragma once
// A table of word replacements applied longest match first. Its text has one entry a line: "FROM TO"
// (a space or a tab apart) replaces FROM with TO, "FROM FROM" keeps a word whole so that a shorter
// entry inside it does not apply (nor a banned word), "!WORD" names a word that must not appear at all; blank
// lines and lines starting with "#" are skipped.
#include <map>
#include <string>
#include <vector>

namespace tools {

class PhraseTable {
  public:
    // False (with a message naming the line) for a line that is neither of the forms.
    bool parse(const std::string& text, std::string& error);
    bool empty() const { return replace_.empty() && banned_.empty(); }

    // The text with every entry applied: at each position the longest FROM starting there is written
    // as its TO and the scan goes on after it.
    std::string apply(const std::string& text) const;

    // What the table finds wrong in a text: each FROM that `apply` would change and each banned word
    // outside a kept word, once each, in the order met.
    std::vector<std::string> findings(const std::string& text) const;

  private:
    // The longest FROM that starts at `at`, or nullptr.
    const std::pair<const std::string, std::string>* match(const std::string& text, size_t at) const;

    std::map<std::string, std::string> replace_;
    std::vector<std::string> banned_;
    size_t longest_ = 0;
};

}  // namespace tools
