/*
 * Builds a name from characters pressed in a paged grid and hands it to a callback. setUp() fixes
 * the list of offered characters and the starting name, then draws both; afterwards add() and
 * deleteLast() change the name and redraw its label, while turnPage() changes the page and
 * rebuilds the grid. Lengths are counted in whole UTF-8 characters through characters(), not in
 * bytes. finish() stores the characters used, so that the next picker offers them first, and then
 * closes and reports the name.
 */
#include "screens/character/NamePicker.h"

#include <algorithm>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/FrameSheets.h"
#include "ui/KeyHint.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

const eng::Color3B kInk(115, 67, 56);  // the naming screens' brown
const char* const kPanel = "bg_namepicker.png";
const char* const kCell = "button_monthday_2.png";
// The distance between cell centres, the same across and down; kGridTop is the height of the top
// row's centres.
constexpr float kCellStep = 88;
constexpr float kGridTop = 530;

// Length in bytes of the UTF-8 sequence that starts with this byte. Zero means that no sequence
// can start here, as with a continuation byte such as 0x80.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// A cell of the grid or of the page row: the date pickers' cell with its text.
MenuItemSpriteScale* cell(const std::string& text, float fontSize, eng::MenuCallback callback) {
    MenuItemSpriteScale* item = MenuItemSpriteScale::itemFromFrame(kCell, std::move(callback));
    eng::Label* label = eng::Label::create(text, "Helvetica-Bold", fontSize);
    label->setColor(kInk);
    label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(label, 1);
    return item;
}

}  // namespace

std::vector<std::string> NamePicker::characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // The sequence must fit in the text before its bytes are read, and the loop below stops at
        // the first byte that is not a continuation.
        bool whole = n > 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            // Skips a single byte rather than the announced length, so a good character right
            // after a broken one survives: 0xE4 followed by "A" gives just "A".
            ++i;
            continue;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<std::string> NamePicker::offered(const std::string& recent, const std::string& common) {
    std::vector<std::string> out;
    for (const std::string* source : {&recent, &common})
        for (const std::string& c : characters(*source)) {
            // Reading c[0] is fine because characters() never returns an empty piece.
            const unsigned char lead = static_cast<unsigned char>(c[0]);
            const bool blank = c.size() == 1 && (lead <= 0x20 || lead == 0x7f);
            // The save strings keep a name between separators of their own.
            const bool separator = c == ">" || c == "," || c == "=" || c == "/" || c == "|" || c == "\u3000";
            // The first occurrence wins, which gives the recent characters their place in front:
            // recent "BA" with common "ABC" offers B, A, C.
            if (blank || separator || std::find(out.begin(), out.end(), c) != out.end()) continue;
            out.push_back(c);
        }
    return out;
}

std::string NamePicker::remember(const std::string& used, const std::string& recent, size_t kept) {
    std::string out;
    size_t count = 0;
    // Going through offered() removes repeats and separators, so neither reaches the store. With
    // used "AB", recent "BCD" and kept 3 the result is "ABC": the oldest characters fall off the
    // end.
    for (const std::string& c : offered(used, recent)) {
        if (count == kept) break;
        out += c;
        ++count;
    }
    return out;
}

NamePicker* NamePicker::open(eng::Node* screen, const std::string& name, int maxLength, Done done) {
    auto* picker = eng::createObject<NamePicker>();
    if (!picker->setUp(name, maxLength, std::move(done))) return nullptr;
    screen->addChild(picker, kZ);
    // Keys and a controller start on the first character rather than on the close button, once the
    // picker's buttons take touches (from the next frame).
    picker->scheduleOnce(
        "focus",
        [picker](float) {
            eng::FocusNavigator& focus = eng::FocusNavigator::instance();
            // The grid is looked up when the callback runs, so a page turned in the meantime is
            // the one that gets the focus. The check for children matters because front() on an
            // empty list is undefined, and the list is empty when no characters are offered.
            if (focus.device() != eng::InputDevice::Pointer && !picker->grid_->getChildren().empty())
                focus.focusOn(static_cast<eng::MenuItem*>(picker->grid_->getChildren().front()));
        },
        0);
    return picker;
}

bool NamePicker::setUp(const std::string& name, int maxLength, Done done) {
    const float width = 600, top = 784;
    if (!initPanel(kPanel, kPriority, eng::Vec2(width - 36, top))) return false;
    closesOnTapOutside = false;
    maxLength_ = maxLength;
    done_ = std::move(done);
    const eng::PlistValue& file = Plists::get(BoPoint::LB(kCommonFile));
    const std::string common = file.get("characters").asString();
    if (common.empty()) eng::log("name picker: %s holds no characters", BoPoint::LB(kCommonFile).c_str());
    // Must come before showPage(), which reads this list. It is not changed again while the picker
    // is open, so page numbers stay valid.
    offered_ = offered(eng::UserDefault::instance().getString(kRecentKey), common);
    // Cuts a starting name that is too long and drops broken bytes: with a limit of 2, "ABC"
    // starts as "AB". deleteLast() counts on the name holding whole characters.
    for (const std::string& c : characters(name))
        if (static_cast<int>(characters(name_).size()) < maxLength_) name_ += c;

    eng::Sprite* plate = FrameSheets::frame("button_name.png");
    plate->setPosition(260, 700);
    panel_->addChild(plate, 1);
    nameLabel_ = eng::Label::create("", "Helvetica", 34);
    nameLabel_->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(nameLabel_);
    pageLabel_ = eng::Label::create("", "Helvetica-Bold", 28);
    pageLabel_->setColor(kInk);
    pageLabel_->setPosition(width / 2, 612);
    panel_->addChild(pageLabel_, 1);

    MenuItemSpriteScale* erase = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_delete.png"),
                                                                    [this](eng::Ref*) { deleteLast(); });
    erase->setPosition(500, 700);
    MenuItemSpriteScale* previous = cell("<", 36, [this](eng::Ref*) { turnPage(-1); });
    previous->setPosition(150, 612);
    MenuItemSpriteScale* next = cell(">", 36, [this](eng::Ref*) { turnPage(1); });
    next->setPosition(450, 612);
    MenuItemSpriteScale* finished =
        MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_done.png"), [this](eng::Ref*) { finish(); });
    finished->setPosition(width / 2, 76);
    eng::Menu* menu = eng::Menu::create(erase, previous, next, finished);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPriority - 1);
    panel_->addChild(menu, 2);

    // Under the panel, what the keys and buttons do here.
    KeyHint* hint = KeyHint::create("",
                                    {{KeyHint::Action::Press, BoPoint::caption("pickerChoose", "选字")},
                                     {KeyHint::Action::Back, BoPoint::caption("pickerDelete", "删除")},
                                     {KeyHint::Action::TabNext, BoPoint::caption("pickerPage", "翻页")},
                                     {KeyHint::Action::Menu, BoPoint::caption("pickerDone", "完成")}},
                                    22, eng::Color3B::white());
    const float panelBottom = panel_->getPositionY() - panel_->getContentSize().height / 2;
    // Keeps the hint 30 below the panel but never lower than 20: a panel bottom at 60 gives 30,
    // one at 10 gives 20.
    hint->setPosition(BoPoint::windowSize().width / 2, std::max(20.0f, panelBottom - 30));
    addChild(hint, 3);

    // Both calls write to labels, so they have to follow the creation of nameLabel_ and
    // pageLabel_.
    showName();
    showPage();
    return true;
}

int NamePicker::pageCount() const {
    // Rounds up, with at least one page: 60 characters give 2 pages, 61 give 3, and none still
    // gives 1, which keeps the modulo in turnPage() away from zero.
    return std::max(1, (static_cast<int>(offered_.size()) + kPerPage - 1) / kPerPage);
}

void NamePicker::showName() {
    nameLabel_->setString(name_);
}

void NamePicker::showPage() {
    // The grid is replaced as a whole. Only setUp() and turnPage() come here, not add(), so
    // pressing a cell does not remove the menu it belongs to.
    if (grid_) grid_->removeFromParent();
    std::vector<eng::MenuItem*> cells;
    const size_t first = static_cast<size_t>(page_) * kPerPage;
    for (size_t k = 0; k < static_cast<size_t>(kPerPage) && first + k < offered_.size(); ++k) {
        // A copy, which the button's lambda keeps for itself.
        const std::string character = offered_[first + k];
        MenuItemSpriteScale* item = cell(character, 40, [this, character](eng::Ref*) { add(character); });
        const int column = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
        // Columns are centred on 300, the middle of the panel. Cell 7 is in column 1 of row 1, so
        // it sits at 300 - 1.5 * 88 = 168 and 530 - 88 = 442.
        item->setPosition(300 + (column - (kColumns - 1) / 2.0f) * kCellStep, kGridTop - row * kCellStep);
        cells.push_back(item);
    }
    grid_ = eng::Menu::createWithArray(cells);
    grid_->setPosition(0, 0);
    grid_->setTouchPriority(kPriority - 1);
    panel_->addChild(grid_, 2);
    pageLabel_->setString(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
}

void NamePicker::add(const std::string& character) {
    GameAudio::shared().playEffect(31);
    // A full name ignores the press, though the sound has already played.
    if (static_cast<int>(characters(name_).size()) >= maxLength_) return;
    name_ += character;
    showName();
}

void NamePicker::deleteLast() {
    GameAudio::shared().playEffect(31);
    const std::vector<std::string> chars = characters(name_);
    if (chars.empty()) return;
    // Cuts off as many bytes as the last character has, since cutting one byte would leave a
    // broken sequence: a name ending in a three-byte character gets three bytes shorter.
    name_.resize(name_.size() - chars.back().size());
    showName();
}

void NamePicker::turnPage(int direction) {
    GameAudio::shared().playEffect(31);
    const int n = pageCount();
    // Wraps at both ends. In C++ the remainder of a negative number is not positive, so n is added
    // before the second modulo: from page 0 of 3 a step back gives -1, then 2. A direction of 0
    // also steps back.
    page_ = ((page_ + (direction > 0 ? 1 : -1)) % n + n) % n;
    showPage();
}

void NamePicker::finish() {
    // A second press while the panel is closing would otherwise report the name twice.
    if (isClosing()) return;
    if (!name_.empty()) {
        eng::UserDefault& prefs = eng::UserDefault::instance();
        // At most one page of characters is kept. An empty name leaves the store as it was but is
        // still reported to the callback.
        prefs.setString(kRecentKey, remember(name_, prefs.getString(kRecentKey), kPerPage));
    }
    // Callback and name are copied before close(), so the call after it does not depend on the
    // picker's members.
    Done done = done_;
    const std::string name = name_;
    close();
    if (done) done(name);
}

void NamePicker::keyBackClicked() {
    // Closing this way neither calls done_ nor stores anything. From "AB" it takes three presses:
    // two delete, the third closes.
    if (name_.empty()) {
        close();
        return;
    }
    deleteLast();
}

void NamePicker::keyMenuClicked() {
    finish();
}

bool NamePicker::keyTabClicked(int direction) {
    turnPage(direction);
    return true;
}
