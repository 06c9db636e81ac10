#include "app/GameManager.h"

#include <cstdio>
#include <cstdlib>

#include "base/Clock.h"
#include "base/Log.h"
#include "data/CSVParse.h"
#include "foundation/BoPoint.h"
#include "foundation/StoreNotice.h"
#include "foundation/TueUtils.h"
#include "host/Quorin_android.h"
#include "platform/Plist.h"
#include "state/MonthRules.h"

namespace {

const size_t kAllColumns = static_cast<size_t>(-1);
const size_t kEndColumns = 21;

// The data rows of a table file as dictionaries keyed by the header (line 1; line 0 is free text).
// `firstKey`, when given, replaces header cell 0. Cells beyond the header, or beyond `maxColumns`
// columns, are dropped; a row longer than its header is logged once per file.
std::vector<StringArray> readTable(const std::string& file, StringArray& header, const char* firstKey,
                                   size_t maxColumns) {
    std::vector<StringArray> rows;
    CSVParse csv(nullptr, ";");
    csv.openFile(BoPoint::LB(file));
    header.clear();
    if (csv.lines.size() < 2) return rows;
    header = CSVParse::cells(csv.lines[1]);
    if (firstKey) header[0] = firstKey;
    if (header.size() > maxColumns) header.resize(maxColumns);
    size_t longRows = 0, firstLongLine = 0;
    for (size_t i = 2; i < csv.lines.size(); ++i) {
        StringArray cells = CSVParse::cells(csv.lines[i]);
        if (cells.size() > header.size()) {
            if (maxColumns == kAllColumns && longRows++ == 0) firstLongLine = i;
            cells.resize(header.size());
        }
        rows.push_back(std::move(cells));
    }
    if (longRows)
        eng::log(
            "%s: %zu rows have more cells than the header (first on line %zu); the extra cells are dropped",
            file.c_str(), longRows, firstLongLine + 1);
    return rows;
}

Dict makeRow(const StringArray& header, const StringArray& cells) {
    Dict row;
    for (size_t j = 0; j < cells.size() && j < header.size(); ++j) row.set(header[j], cells[j]);
    return row;
}

std::string idText(const std::string& cell) {
    return std::to_string(std::strtol(cell.c_str(), nullptr, 10));
}

}  // namespace

GameManager* GameManager::shareGameManager() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager() {
    player = eng::Ptr<Player>(new Player());
    player->release();  // the Ptr holds the one reference
    audio = eng::Ptr<GameAudio>(new GameAudio());
    audio->release();
    loadRewardTable();
    loadDYMArray();
    hostBridge = new Quorin_android();
    StoreNotice::install();
}

GameManager::~GameManager() {
    delete hostBridge;
}

// Tables

void GameManager::loadRewardTable() {
    rewardTable.clear();
    StringArray header;
    for (const StringArray& cells : readTable("reward.csv", header, nullptr, kAllColumns))
        rewardTable.set(idText(cells[0]), makeRow(header, cells));
}

void GameManager::loadDYMArray() {
    loadArraywithDYM(workbookTable, "workbook.csv");
    loadArraywithDYM(gooutTable, "goout.csv");
    loadArraywithDYM(celebrationTable, "celebration.csv");
}

void GameManager::loadArraywithDYM(std::vector<Dict>& array, const std::string& file) {
    array.clear();
    StringArray header;
    for (const StringArray& cells : readTable(file, header, "num", kAllColumns))
        array.push_back(makeRow(header, cells));
}

int GameManager::courseListEvent(const std::string& list, const std::string& course, int fallback) {
    eng::PlistValue events = eng::PlistValue::load(list + ".plist");
    int& last = lastVariants[list + "/" + course];
    srand48(static_cast<long>(eng::Clock::seconds()));
    const int id = MonthRules::pickVariant(events.get(course).asString(), last, lrand48());
    if (id == 0) return fallback;
    last = id;
    return id;
}

void GameManager::readEndEvent() {
    endTable.clear();
    StringArray header;
    for (StringArray cells : readTable("end.csv", header, "endID", kEndColumns)) {
        cells[0] = idText(cells[0]);
        endTable.push_back(makeRow(header, cells));
    }
}

void GameManager::readFromDataBase(const std::string& id) {
    long number = std::strtol(id.c_str(), nullptr, 10);
    if (number == 999 || number == 998) {
        currentReward.clear();
        return;
    }
    const Dict* row = rewardTable.get(id);
    if (!row) {
        // An unknown row gives no reward rather than the previous one again.
        eng::log("reward row %s not found", id.c_str());
        currentReward.clear();
        return;
    }
    for (const auto& [key, cell] : *row) currentReward.set(key, minORmax(cell));
}

std::string GameManager::minORmax(const std::string& text) {
    if (text.empty()) return "0";
    StringArray parts = TueUtils::split(text, "|");
    if (parts.size() != 2) return text;
    long long a = std::strtol(parts[0].c_str(), nullptr, 10);
    long long b = std::strtol(parts[1].c_str(), nullptr, 10);
    long long d = b - a;
    long long span = (d < 0 ? -d : d) + 1;
    srand48(static_cast<long>(eng::Clock::seconds()));
    long long r = lrand48();
    long long value = a + (d < 0 ? -1 : 1) * (r % span);
    char out[32];
    std::snprintf(out, sizeof out, "%lli", value);
    return out;
}

// Scene routing (goScene, moveToNextMonth) is in GameManagerRoutes.cpp; event overlays, the condition
// search and the change pop-ups in GameManagerEvents.cpp.

void GameManager::toggleSounds() {
    if (BoPoint::loadBoolFromXML("ismusic")) {
        BoPoint::saveBoolToXML(false, "ismusic");
        audio->stopMusic();
    } else {
        BoPoint::saveBoolToXML(true, "ismusic");
        audio->playMusci(1);
    }
}
