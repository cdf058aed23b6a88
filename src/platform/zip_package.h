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

struct zip;
struct zip_source;

namespace qv::platform {

// No part of a package the tool reads comes near this size inflated; a larger one is refused
// before it is inflated, so that a small archive cannot claim the memory of the machine.
inline constexpr std::size_t kZipPartMax = std::size_t{32} << 20;

class ZipPackage {
public:
    // The archive in `bytes`; nullptr when they hold no valid ZIP archive (`error` says why).
    static std::unique_ptr<ZipPackage> Open(std::string bytes, std::string& error);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Entry names match without regard to letter case, as part names of a package do.
    bool Contains(std::string_view name) const;
    // The entry's content, a replacement included; false when it is missing, damaged or larger
    // than kZipPartMax.
    bool Read(std::string_view name, std::string& content, std::string& error) const;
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
};

}  // namespace qv::platform
