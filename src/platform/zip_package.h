#pragma once
// A ZIP archive held in memory. Entries are read, replaced or removed by name, and the archive
// is then built anew: the entries left alone are copied as they were, still compressed, and
// every entry keeps its place.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

namespace qv::platform {

// What a package may hold at most. A package beyond its bounds is refused before its entries are
// listed or the part is inflated, so that a small archive cannot claim the memory or the time of
// the machine. The defaults lie far above a full report (18 entries, 1 MB of parts) and above
// the workbook benchmark's 20,000 sheets (20,004 entries, 10 MB of parts).
struct ZipBounds {
    std::size_t entries = 65'535;             // as many as an archive lists without its 64-bit extension
    std::size_t part = std::size_t{32} << 20;  // one part, inflated
    std::size_t read = std::size_t{64} << 20;  // the parts read, together
};

// Why an archive or one of its entries cannot be read: `text` for the user, and whether the
// package lies beyond its bounds rather than being damaged.
struct ZipError {
    std::string text;
    bool tooLarge = false;
};

class ZipPackage {
public:
    // The archive in `bytes`; nullptr when they hold no valid ZIP archive or more entries than
    // `bounds` allow (`error` says which).
    static std::unique_ptr<ZipPackage> Open(std::string bytes, ZipError& error, const ZipBounds& bounds = {});
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Entry names match without regard to letter case, as part names of a package do.
    bool Contains(std::string_view name) const;
    // The names of the entries as the archive spells them, changes included.
    std::vector<std::string> Names() const;
    // The entry's content, a replacement included; false when it is missing or damaged, or when
    // inflating it would go beyond the bounds.
    bool Read(std::string_view name, std::string& content, ZipError& error);
    // Replaces (or adds) and removes entries; the changes take effect in Build.
    void Replace(std::string_view name, std::string content);
    void Remove(std::string_view name);

    // Builds the archive with the changes; afterwards the package is that archive. False when
    // it could not be built (`error` says why): the package and its changes stay as they were.
    bool Build(std::string& error);
    // The archive as last opened or built.
    const std::string& Bytes() const { return *bytes_; }

private:
    ZipPackage() = default;
    // The name of the entry `name` as the archive spells it; `name` itself for a new entry.
    std::string EntryName(std::string_view name) const;
    long long Locate(std::string_view name) const;

    // The archive in `bytes`, and its entries indexed; false when the bytes hold no archive.
    bool Load(std::unique_ptr<const std::string> bytes, std::string& error);

    std::unique_ptr<const std::string> bytes_;  // read by archive_ in place
    zip* archive_ = nullptr;
    std::map<std::string, long long> entries_;  // the index of the first entry of each NameKey
    std::map<std::string, std::string> replaced_;
    std::set<std::string> removed_;
    ZipBounds bounds_;
    std::size_t inflated_ = 0;  // the bytes of the entries read, inflated
};

}  // namespace qv::platform
