/*
 * Checks and stores a new language, then leaves the restart to the host or, when the host
 * declines, switches the texts and shows the title.
 */
#include "foundation/LanguageChoice.h"

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "host/Quorin_android.h"
#include "platform/UserDefault.h"

void LanguageChoice::choose(int language) {
    if (language != 1 && language != 2) {
        eng::log("language %d refused: 1 or 2", language);
        return;
    }
    if (language == BoPoint::Language()) return;
    eng::UserDefault::instance().setInt(kPrefKey, language);
    eng::log("language %d chosen", language);
    // The choice is already stored here, so it is kept when the host starts the game again.
    if (Quorin_android::shared().c2d_chooseLanguage(language)) return;
    BoPoint::setLanguage(language);
    ScreenRouter::instance().show(screen::kTitle);
}
