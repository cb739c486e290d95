// Small San Andreas PC GXT files for tests: a TABL list, MAIN with its TKEY and TDAT, and mission
// tables if asked for. Texts are given in the file's 8-bit bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelvaro::test {

struct GxtEntry {
    std::string key;
    std::string text;
};

struct GxtContents {
    std::vector<GxtEntry> main;
    bool sorted = true;                               // TKEY in ascending hash order, as the game needs
    std::vector<std::string> missionTables;           // names of further tables after MAIN
    std::vector<std::vector<GxtEntry>> missionTexts;  // their keys and texts, sorted; empty when not given
};

std::string GxtBytes(const GxtContents& contents);

}  // namespace kelvaro::test
