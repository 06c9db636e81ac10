#pragma once
// The naming screens' on-screen character picker, for a controller (or anyone who asks for it): the
// characters of names given before first, then the pack's common name characters, a page of them at a
// time. A character pressed joins the name at the top; the delete button or the back key takes the last
// one off (the back key closes the picker once the name is empty); done or the menu key gives the name
// back; the tab keys turn the pages.
#include <functional>
#include <string>
#include <vector>

#include "ui/ModalPanel.h"

namespace eng {
class Label;
class Menu;
}  // namespace eng

class NamePicker : public ModalPanel {
  public:
    using Done = std::function<void(const std::string& name)>;
    static constexpr int kColumns = 6, kRows = 5, kPerPage = kColumns * kRows;
    static constexpr int kZ = 200;
    static constexpr int kPriority = -140;
    // The store's key for the characters of names given before, the latest first.
    static constexpr const char* kRecentKey = "recentNameCharacters";
    static constexpr const char* kCommonFile = "nameCharacters.plist";

    // Opens over `screen` with `name` to start from; `done` hears the name when it is done.
    static NamePicker* open(eng::Node* screen, const std::string& name, int maxLength, Done done);

    // `text` split into its characters (UTF-8 sequences; a broken byte is left out).
    static std::vector<std::string> characters(const std::string& text);
    // The characters offered, in order: `recent` first, then `common`, each once; blanks, control
    // characters and the save strings' separators left out.
    static std::vector<std::string> offered(const std::string& recent, const std::string& common);
    // The characters of `used` put before those of `recent`, each once, at most `kept` of them.
    static std::string remember(const std::string& used, const std::string& recent, size_t kept);

    const std::string& name() const { return name_; }
    int page() const { return page_; }
    int pageCount() const;
    const std::vector<std::string>& offered() const { return offered_; }

    void add(const std::string& character);
    void deleteLast();
    void finish();
    void turnPage(int direction);

    void keyBackClicked() override;
    void keyMenuClicked() override;
    bool keyTabClicked(int direction) override;
    const char* className() const override { return "NamePicker"; }

  private:
    bool setUp(const std::string& name, int maxLength, Done done);
    void showPage();
    void showName();

    std::vector<std::string> offered_;
    std::string name_;
    int maxLength_ = 7;
    int page_ = 0;
    Done done_;
    eng::Label* nameLabel_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::Menu* grid_ = nullptr;
};
