#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "verification/verification_data_set.h"

namespace qv {
namespace {

struct NamedId {
    std::string name;
    int id = 0;
};

// The constants of text_ids.h as its source states them. A line that is neither a constant in
// the one form, a comment nor the file's frame fails the test, so no name escapes the checks.
std::vector<NamedId> HeaderConstants()
{
    std::ifstream file(QV_TEXT_IDS_HEADER);
    EXPECT_TRUE(file) << QV_TEXT_IDS_HEADER;
    const std::regex constant(R"(inline constexpr int (k\w+) = (\d+);( *//.*)?)");
    const std::regex frame(R"(|#pragma once|//.*|namespace qv \{|\}  // namespace qv)");
    std::vector<NamedId> ids;
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        std::smatch m;
        if (std::regex_match(line, m, constant)) {
            ids.push_back({m[1], std::stoi(m[2])});
        } else {
            EXPECT_TRUE(std::regex_match(line, frame)) << "line " << lineNo << ": " << line;
        }
    }
    return ids;
}

TEST(TextIds, TheHeaderIsReadAsTheCompilerReadsIt)
{
    const std::vector<NamedId> ids = HeaderConstants();
    ASSERT_GT(ids.size(), 200u);
    std::map<std::string, int> byName;
    for (const NamedId& n : ids) byName[n.name] = n.id;
    const std::pair<const char*, int> compiled[] = {
        {"kFontNameText", kFontNameText},   {"kPortErrorText", kPortErrorText},
        {"kHoldsKindText", kHoldsKindText}, {"kBenchmarkKindText", kBenchmarkKindText},
    };
    for (const auto& [name, id] : compiled) EXPECT_EQ(byName[name], id) << name;
}

TEST(TextIds, EveryNameIsAnIdOfTheTableInBothLanguages)
{
    const StringTable& table = StringTable::Builtin();
    for (const NamedId& n : HeaderConstants()) {
        EXPECT_TRUE(table.Contains(n.id)) << n.name << " = " << n.id;
        EXPECT_TRUE(table.Contains(n.id + StringTable::EnglishOffset)) << n.name << " = " << n.id;
    }
}

TEST(TextIds, NoIdHasTwoNamesAndNoNameTwoIds)
{
    std::map<int, std::string> names;
    std::map<std::string, int> ids;
    for (const NamedId& n : HeaderConstants()) {
        const auto [id, newId] = names.emplace(n.id, n.name);
        EXPECT_TRUE(newId) << n.id << " is " << id->second << " and " << n.name;
        const auto [name, newName] = ids.emplace(n.name, n.id);
        EXPECT_TRUE(newName) << n.name << " is " << name->second << " and " << n.id;
    }
}

// A series reached by adding a data kind to its first id holds a text for every kind, and no
// other name stands for one of its texts.
TEST(TextIds, SeriesByDataKindAreCompleteAndUnnamedBeyondTheirFirst)
{
    const StringTable& table = StringTable::Builtin();
    const std::vector<NamedId> named = HeaderConstants();
    for (const int first : {kHoldsKindText, kNotKindText}) {
        for (int kind = 0; kind < kDataKinds; ++kind) {
            EXPECT_TRUE(table.Contains(first + kind)) << first << " + " << kind;
            if (kind == 0) continue;
            for (const NamedId& n : named) EXPECT_NE(n.id, first + kind) << n.name;
        }
    }
}

}  // namespace
}  // namespace qv
