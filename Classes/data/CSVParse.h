#pragma once
// Reads an enciphered data file (Base64 over RC4, see DataCipher) and cuts its text into lines.
//
//   CSVParse* csv = new CSVParse(nullptr, ";");
//   csv->openFile(BoPoint::LB("reward.csv"));
//   for (const std::string& line : csv->lines) { StringArray cells = CSVParse::cells(line); ... }
//   delete csv;
//
// Lines end at carriage returns; empty lines vanish. A line feed after a carriage return is not a
// separator, so with CR LF line ends every line after the first starts with "\n" (numbers read from
// the first cell skip it).
#include <istream>
#include <string>

#include "data/OrderedDict.h"

class CSVParse {
  public:
    // The stream is not used; the separator is kept but cells are always cut at ",".
    explicit CSVParse(std::istream* stream = nullptr, const std::string& separator = ";");

    // Empties `lines` and fills it from the file. A missing file, or one that is not Base64, leaves
    // `lines` empty, logs one line naming the file and returns false.
    bool openFile(const std::string& name);
    // Same for file text already in memory; `nameForLog` names it in the log line.
    bool openText(const std::string& fileText, const std::string& nameForLog);

    // The key used to decipher (the build's data key unless changed).
    void setKey(const std::string& key) { key_ = key; }

    // The plain text cut into lines at byte 13, dropping empty lines (and the lone line feed that
    // follows the last CR LF). The text ends at its first zero byte.
    static StringArray splitLines(const std::string& plain);
    // The cell rule: split at every ",", empty cells kept, no quoting.
    static StringArray cells(const std::string& line);

    const std::string& separator() const { return separator_; }

    StringArray lines;
    // True when the text did not end with a line end: a file cut short inside its last line.
    bool endedInsideLine = false;

  private:
    std::string separator_;
    std::string key_;
};
