/*
 * Reads the table files into dictionaries keyed by column name, resolves reward cells to numbers
 * and hands event queries to EventConditions. Rows come from readTable as plain cells and makeRow
 * pairs them with the header. The constructor fills the reward, event and talk tables, while the
 * ending table stays empty until readEndEvent runs. Reward rows are found by id text; the other
 * tables keep file order, which the event search depends on.
 */
#include "state/Catalog.h"

#include <cstdio>
#include <cstdlib>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "data/CSVParse.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "state/EventConditions.h"

namespace {

// Larger than a header can be, so it cuts nothing; readTable also takes it as the sign that
// overlong rows are worth logging.
const size_t kAllColumns = static_cast<size_t>(-1);
const size_t kEndColumns = 25;

// The data rows of a table file as dictionaries keyed by the header (line 1; line 0 is free text).
// `firstKey`, when given, replaces header cell 0. Cells beyond the header, or beyond `maxColumns`
// columns, are dropped; a row longer than its header is logged once per file.
std::vector<StringArray> readTable(const std::string& file, StringArray& header, const char* firstKey,
                                   size_t maxColumns) {
    std::vector<StringArray> rows;
    CSVParse csv(nullptr, ";");
    const bool opened = csv.openFile(BoPoint::LB(file));
    header.clear();
    // A table cut short ends inside a row: that row's cells may be cut too, so it is not read.
    if (csv.endedInsideLine && csv.lines.size() > 2) {
        eng::log("%s: the file ends inside line %zu (cut short?); that row is not read", file.c_str(),
                 csv.lines.size());
        csv.lines.pop_back();
    }
    if (csv.lines.size() < 2) {
        if (opened) eng::log("%s: no header line; the table reads as empty", file.c_str());
        return rows;
    }
    header = CSVParse::cells(csv.lines[1]);
    if (firstKey) header[0] = firstKey;
    if (header.size() > maxColumns) header.resize(maxColumns);
    size_t longRows = 0, firstLongLine = 0;
    for (size_t i = 2; i < csv.lines.size(); ++i) {
        StringArray cells = CSVParse::cells(csv.lines[i]);
        if (cells.size() > header.size()) {
            // Under a column cap the extra cells are dropped on purpose, so only an uncapped table
            // counts its long rows.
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
    // A short row leaves its last keys out: with three header names and two cells, the third key
    // is absent, not stored as empty text.
    for (size_t j = 0; j < cells.size() && j < header.size(); ++j) row.set(header[j], cells[j]);
    return row;
}

std::string idText(const std::string& cell) {
    // Normalises the id, so "007" is stored under "7"; text that does not start with a number
    // becomes "0".
    return std::to_string(std::strtol(cell.c_str(), nullptr, 10));
}

bool isNoReward(const std::string& id) {
    const long number = std::strtol(id.c_str(), nullptr, 10);
    return number == 999 || number == 998;
}

}  // namespace

Catalog& Catalog::shared() {
    static Catalog* catalog = new Catalog();
    return *catalog;
}

Catalog::Catalog() {
    loadRewardTable();
    loadDYMArray();
}

void Catalog::loadRewardTable() {
    rewardTable.clear();
    StringArray header;
    for (const StringArray& cells : readTable("reward.csv", header, nullptr, kAllColumns))
        rewardTable.set(idText(cells[0]), makeRow(header, cells));
}

void Catalog::loadDYMArray() {
    loadArraywithDYM(workbookTable, "workbook.csv");
    loadArraywithDYM(gooutTable, "goout.csv");
    loadArraywithDYM(celebrationTable, "celebration.csv");
    loadArraywithDYM(talkTable, "talk.csv");
}

// Header cell 0 is renamed "num" because EventConditions reads the event number under that key,
// whatever the file calls it.
void Catalog::loadArraywithDYM(std::vector<Dict>& array, const std::string& file) {
    array.clear();
    StringArray header;
    for (const StringArray& cells : readTable(file, header, "num", kAllColumns))
        array.push_back(makeRow(header, cells));
}

void Catalog::readEndEvent() {
    // Clearing first makes a repeated read replace the rows; pointers and references into the old
    // ones no longer hold.
    endTable.clear();
    StringArray header;
    for (StringArray cells : readTable("end.csv", header, "endID", kEndColumns)) {
        cells[0] = idText(cells[0]);
        endTable.push_back(makeRow(header, cells));
    }
}

// The id must be spelled as idText writes it: "7" can find a row stored under "7", "007" cannot.
// Ranges are drawn anew on each call, so a caller that shows a reward and then pays it has to keep
// the one record.
Dict Catalog::reward(const std::string& id) const {
    Dict record;
    if (isNoReward(id)) return record;
    const Dict* row = rewardTable.get(id);
    if (!row) {
        eng::log("reward row %s not found", id.c_str());
        return record;
    }
    for (const auto& [key, cell] : *row) record.set(key, minORmax(cell));
    return record;
}

std::string Catalog::minORmax(const std::string& text) {
    if (text.empty()) return "0";
    StringArray parts = TueUtils::split(text, "|");
    if (parts.size() != 2) return text;
    long long a = std::strtol(parts[0].c_str(), nullptr, 10);
    long long b = std::strtol(parts[1].c_str(), nullptr, 10);
    long long d = b - a;
    // The +1 makes both ends reachable and keeps the divisor above zero. For "10|20" span is 11,
    // and r = 25 gives 10 + 25 % 11 = 13. For "5|2" the steps go down: span is 4, and r = 7 gives
    // 5 - 7 % 4 = 2.
    long long span = (d < 0 ? -d : d) + 1;
    long long r = eng::Random::gameSeededNow().next();
    long long value = a + (d < 0 ? -1 : 1) * (r % span);
    char out[32];
    std::snprintf(out, sizeof out, "%lli", value);
    return out;
}

int Catalog::checkEventwithDYM(int kind, int place, int course, const Player& player) const {
    switch (kind) {
        case 1:
            return EventConditions::search(workbookTable, player, place, course);
        case 2:
            return EventConditions::search(gooutTable, player, place, course);
        case 3:
            return EventConditions::search(celebrationTable, player, place, course);
        default:
            return 0;
    }
}
