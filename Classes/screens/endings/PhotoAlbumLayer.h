#pragma once
// The photo album, opened from the title: three pages (story pictures, holidays, endings) of thumbnails
// for what was seen in any playthrough and locked placeholders for the rest. A thumbnail opens the full
// picture (which can be saved as a PNG or shared); a locked ending explains in a pop-up what the child needs
// for it, unless it is one of the hidden endings.
#include <string>
#include <vector>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "host/Quorin_android.h"
#include "ui/ScreenOf.h"
#include "widgets/ScrollView.h"

namespace eng {
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng
class BoScrollview;
class MaskLayercolor;
class Player;

class PhotoAlbumLayer : public ScreenOf<PhotoAlbumLayer>, public eng::ScrollViewDelegate {
  public:
    bool init() override;

    void keyBackClicked() override;
    // The tab keys go round the album's three pages as their tabs stand.
    bool keyTabClicked(int direction) override;

    void onPhotoAlbum(eng::Ref* sender);
    void onBigPhoto(eng::Ref* sender);
    void onCloseBigPhoto(eng::Ref* sender);
    void onCloseHideAlert(eng::Ref* sender);
    void onBackTobeagnLayer(eng::Ref* sender);
    // The big photo's save button: the picture as a PNG in the player's pictures folder.
    void onSavePhoto(eng::Ref* sender);
    // The big photo's share button: the host shares the picture (Quorin_android::c2d_goShare).
    void onSharePhoto(eng::Ref* sender);
    static constexpr int kShareBadgeTag = 3001;

    // Per id of a page, the id when `unlocked` holds it, else "0".
    static StringArray pageList(const StringArray& ids, const StringArray& unlocked);
    static bool isHiddenEnding(int id);
    // The lines a locked ending's pop-up lists for its end-table row: the attribute lines first, then
    // the person and course lines. `attributeNames` maps attribute keys to display names, `people` are
    // the person names in the order of the favour keys, `courses` the course names by course id from 1,
    // `places` the outing places' names by place number.
    struct Conditions {
        StringArray attributeLines;
        StringArray otherLines;
    };
    static Conditions conditionsFor(const Dict& row, const Dict& attributeNames, const StringArray& people,
                                    const StringArray& courses, const Dict& places = Dict());
    // Where the save button writes (PhotoFiles::picturesFolder).
    static std::string picturesFolder();

    int page() const { return page_; }
    const StringArray& pageIds(int page) const { return lists_[page - 1]; }
    BoScrollview* listView() const { return listView_; }
    eng::Menu* bigPhoto() const { return bigPhoto_; }
    MaskLayercolor* alert() const { return alert_; }

  private:
    eng::Sprite* openAlert();  // the pop-up frame; returns its panel
    void showConditions(int endingId, eng::Sprite* panel);

    Player* player_ = nullptr;
    eng::Size winSize_;
    BoScrollview* listView_ = nullptr;
    eng::Sprite* pageBg_ = nullptr;
    eng::Sprite* waveBar_ = nullptr;
    eng::Sprite* wave_ = nullptr;
    eng::Sprite* waveTips_ = nullptr;
    eng::MenuItem* tabs_[3] = {nullptr, nullptr, nullptr};
    eng::Menu* bigPhoto_ = nullptr;
    MaskLayercolor* alert_ = nullptr;
    StringArray lists_[3];
    StringArray endingIds_;
    int page_ = 0;
    bool leaving_ = false;
};
extern template class ScreenOf<PhotoAlbumLayer>;
