#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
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

// `text` with its comments and the insides of its string and character literals blanked out
// (a quote after a letter or digit is a digit separator).
std::string CodeOnly(const std::string& text)
{
    std::string code;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            i = std::min(text.find('\n', i), text.size()) - 1;  // the line end stays
        } else if (text.compare(i, 2, "/*") == 0) {
            i = std::min(text.find("*/", i), text.size()) + 1;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            code += {c, c};
        } else {
            code += c;
        }
    }
    return code;
}

// The code of every .h and .cpp file of src/ but the header, by path.
std::map<std::string, std::string> SourceCode()
{
    const std::filesystem::path header = QV_TEXT_IDS_HEADER;
    std::map<std::string, std::string> code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(header.parent_path().parent_path())) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        if (std::filesystem::equivalent(path, header)) continue;
        std::ifstream file(path);
        code[path.string()] = CodeOnly({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
    }
    return code;
}

// A list of text ids is an array whose name ends in TextIds or Texts. It writes as a number only
// an id of the table that the header leaves unnamed and that no other list writes; every other
// id it takes by its name.
TEST(TextIds, ListsWriteAsNumbersOnlyTheIdsNoOtherPlaceShows)
{
    const StringTable& table = StringTable::Builtin();
    std::map<int, std::string> named;
    for (const NamedId& n : HeaderConstants()) named[n.id] = n.name;

    const std::regex list(R"((\w+Text(?:Id)?s)\s*(?:\[[^\]]*\])?\s*=\s*\{([^;]*)\};)");
    const std::regex subscript(R"(\[[^\]]*\])");
    const std::regex number(R"(\b\d+\b)");
    std::set<std::string> lists;
    std::map<int, std::string> listOf;
    for (const auto& [path, code] : SourceCode()) {
        for (std::sregex_iterator m(code.begin(), code.end(), list), end; m != end; ++m) {
            const std::string where = (*m)[1].str() + " in " + path;
            lists.insert((*m)[1]);
            const std::string entries = std::regex_replace((*m)[2].str(), subscript, "");
            std::set<int> ids;
            for (std::sregex_iterator n(entries.begin(), entries.end(), number); n != end; ++n)
                ids.insert(std::stoi(n->str()));
            for (const int id : ids) {
                EXPECT_TRUE(table.Contains(id)) << id << ", " << where;
                EXPECT_TRUE(table.Contains(id + StringTable::EnglishOffset)) << id << ", " << where;
                EXPECT_FALSE(named.contains(id)) << id << " is " << named[id] << ", " << where;
                const auto [other, first] = listOf.emplace(id, where);
                EXPECT_TRUE(first) << id << " in " << other->second << " and " << where;
            }
        }
    }
    // The scan sees the lists of the link, of the pages and of the windows.
    for (const char* name : {"PipeMaterialTextIds", "OutputKindTextIds", "SendPatternTextIds", "ErrorBitTextIds",
                             "kParityTexts", "kKindTexts"})
        EXPECT_TRUE(lists.contains(name)) << name;
}

TEST(TextIds, NoTextIsTakenByItsNumber)
{
    const std::regex numberedText(R"(\bText\(\s*\d)");
    for (const auto& [path, code] : SourceCode()) EXPECT_FALSE(std::regex_search(code, numberedText)) << path;
}

}  // namespace
}  // namespace qv
