// The INI layer on any file content, names and value. Reads deliver at most 254 characters and
// a NUL; a name a line cannot hold is refused; what is written reads back as the value on one
// line without blanks around it, in memory and from the saved file, and leaves other keys alone.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/ini_file.h"
#include "platform/text.h"
#include "support/checks.h"

namespace {

using qv::platform::IniFile;
using qv::platform::kIniValueMax;
using qv::platform::SameName;
using qv::fuzz::Require;
using qv::fuzz::ScratchFile;

struct Value {
    std::string text;
    int count;  // characters, as the read reports them
};

// The value as a read gives it, with its count checked.
Value Read(const IniFile& file, std::string_view section, std::string_view key, std::string_view def)
{
    std::string buffer;
    const int count = file.ReadString(section, key, def, buffer);
    Require(!buffer.empty() && buffer.back() == '\0');
    buffer.pop_back();
    Require(count >= 0 && count <= kIniValueMax && static_cast<std::size_t>(count) <= buffer.size());
    Require((count == 0) == buffer.empty());
    return {buffer, count};
}

// A written value as it reads back before the cut to 254 characters: up to its first NUL, line
// breaks as blanks, no blanks or tabs around it.
std::string OnOneLine(std::string value)
{
    value.resize(std::min(value.size(), value.find('\0')));
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A value read back is the written one, or its first 254 characters.
bool ReadsBack(const Value& read, const std::string& written)
{
    return read.text == written || (read.count == kIniValueMax && written.starts_with(read.text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(40);
    const std::string key = in.ConsumeRandomLengthString(40);
    const std::string value = in.ConsumeRandomLengthString(400);
    const std::string otherSection = in.ConsumeRandomLengthString(40);
    const std::string otherKey = in.ConsumeRandomLengthString(40);
    const std::string content = in.ConsumeRemainingBytesAsString();

    // Through a file, which Save leaves alone when nothing changed.
    {
        std::ofstream(ScratchFile("fuzz.ini"), std::ios::binary | std::ios::trunc) << content;
    }
    IniFile file = IniFile::Load(ScratchFile("fuzz.ini"));
    const std::string other = Read(file, otherSection, otherKey, "default").text;
    file.ReadInt(section, key, -1);
    try {
        file.WriteString(section, key, value);
    } catch (const std::invalid_argument&) {
        return 0;  // a name no line could hold
    }
    const std::string expected = OnOneLine(value);
    Require(ReadsBack(Read(file, section, key, "default"), expected));
    if (!(SameName(section, otherSection) && SameName(key, otherKey)))
        Require(Read(file, otherSection, otherKey, "default").text == other);

    Require(file.Save(ScratchFile("fuzz.ini")));
    Require(ReadsBack(Read(IniFile::Load(ScratchFile("fuzz.ini")), section, key, "default"), expected));

    file.WriteString(section, key, std::nullopt);
    Read(file, section, key, "default");
    return 0;
}
