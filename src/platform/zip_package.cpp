/*
 * Keeps a ZIP archive in memory with libzip so that its entries can be read, replaced, added or
 * removed before it is written again. Load opens the bytes in place and indexes entry numbers by
 * NameKey, so lookups match names regardless of case. Replace and Remove record changes in
 * replaced_ and removed_ under the archive's own spelling, and Contains, Names and Read consult
 * those before the archive. Build writes a new archive that copies untouched entries still
 * compressed and deflates the replacements, then reloads from it and clears the changes. Open
 * counts entries on the raw bytes, and Read counts inflated bytes against the per-part and total
 * bounds.
 */
#include "platform/zip_package.h"

#include <zip.h>

#include <string_view>

#include "platform/text.h"

namespace qv::platform {
namespace {

std::string ErrorText(zip_error_t& error)
{
    // The message is copied before zip_error_fini releases the error.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Adds `content` as the entry `name`, deflated fast: a written part compresses a little less
// well than with the library's default, in a fifth of the time.
bool AddContent(zip_t* archive, const std::string& name, const std::string& content)
{
    // With freep 0, libzip reads the buffer without freeing it, so `content` must live until the
    // archive is closed; Build keeps it in replaced_ until then.
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (data == nullptr) return false;
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that the archive did not take is still the caller's to free.
        zip_source_free(data);
        return false;
    }
    // Level 1 is the fastest deflate.
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) == 0;
}

// Adds entry `index` of `source` as it is stored there, without inflating it.
bool CopyEntry(zip_t* archive, zip_t* source, zip_uint64_t index, const char* name)
{
    // ZIP_FL_COMPRESSED takes the raw compressed data; offset 0 with length -1 takes the whole
    // entry.
    zip_source_t* data = zip_source_zip(archive, source, index, ZIP_FL_COMPRESSED, 0, -1);
    if (data == nullptr) return false;
    if (zip_file_add(archive, name, data, ZIP_FL_ENC_UTF_8) >= 0) return true;
    zip_source_free(data);
    return false;
}

// The most entries any reading of the archive in `bytes` can find: every entry its central
// directory lists starts with this signature. Counted on the bytes, before the library builds its
// index of the entries.
std::size_t CentralHeaders(std::string_view bytes)
{
    constexpr std::string_view kSignature("PK\1\2", 4);
    std::size_t count = 0;
    // Every occurrence counts, even inside entry data, so the count is never below the number of
    // central headers.
    for (auto at = bytes.find(kSignature); at != std::string_view::npos; at = bytes.find(kSignature, at + 1)) ++count;
    return count;
}

// Whole megabytes, rounded down: 33,554,432 bytes gives "32 MB".
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The archive in `bytes`, read where they are; nullptr when they hold none.
zip_t* OpenArchive(const std::string& bytes, std::string& error)
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The buffer is read in place, so `bytes` must outlive the archive; the package keeps them in
    // bytes_.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerror);
    // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it.
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror);
    if (archive == nullptr) {
        zip_source_free(source);
        error = ErrorText(zerror);
        return nullptr;
    }
    zip_error_fini(&zerror);
    return archive;
}

}  // namespace

std::unique_ptr<ZipPackage> ZipPackage::Open(std::string bytes, ZipError& error, const ZipBounds& bounds)
{
    // This check comes before libzip builds its index of the entries.
    if (CentralHeaders(bytes) > bounds.entries) {
        error = {"it holds more than " + std::to_string(bounds.entries) + " parts", true};
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ZipPackage> package(new ZipPackage);
    package->bounds_ = bounds;
    error.tooLarge = false;
    // The bytes move to the heap so that their address stays fixed while the archive reads them.
    if (!package->Load(std::make_unique<const std::string>(std::move(bytes)), error.text)) return nullptr;
    return package;
}

ZipPackage::~ZipPackage()
{
    if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipPackage::Load(std::unique_ptr<const std::string> bytes, std::string& error)
{
    zip_t* archive = OpenArchive(*bytes, error);
    if (archive == nullptr) return false;
    // The library finds names regardless of case only by going through every entry.
    std::map<std::string, long long> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // emplace keeps the first index when two names share a NameKey.
        if (name != nullptr) entries.emplace(NameKey(name), i);
    }
    // The old archive is discarded only after the new one has opened, so a failed Load leaves the
    // package as it was.
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = archive;
    bytes_ = std::move(bytes);
    entries_ = std::move(entries);
    return true;
}

long long ZipPackage::Locate(std::string_view name) const
{
    const auto it = entries_.find(NameKey(name));
    return it == entries_.end() ? -1 : it->second;
}

std::string ZipPackage::EntryName(std::string_view name) const
{
    const long long index = Locate(name);
    const char* stored = index < 0 ? nullptr : zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0);
    // A name not in the archive is returned as given, and that is how a new entry is keyed.
    return stored != nullptr ? std::string(stored) : std::string(name);
}

bool ZipPackage::Contains(std::string_view name) const
{
    const std::string entry = EntryName(name);
    return replaced_.contains(entry) || (!removed_.contains(entry) && Locate(name) >= 0);
}

std::vector<std::string> ZipPackage::Names() const
{
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
        // Replaced entries are skipped here and listed after the archive's own, together with new
        // ones.
        if (name != nullptr && !removed_.contains(name) && !replaced_.contains(name)) names.emplace_back(name);
    }
    for (const auto& [name, content] : replaced_) names.push_back(name);
    return names;
}

bool ZipPackage::Read(std::string_view name, std::string& content, ZipError& error)
{
    error.tooLarge = false;
    const std::string entry = EntryName(name);
    // A pending replacement takes precedence over the archive and is not counted against the
    // bounds.
    if (const auto it = replaced_.find(entry); it != replaced_.end()) {
        content = it->second;
        return true;
    }
    const long long index = Locate(name);
    zip_stat_t stat;
    if (index < 0 || removed_.contains(entry) ||
        zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        error.text = "the part " + std::string(name) + " is missing";
        return false;
    }
    if (stat.size > bounds_.part) {
        error = {"the part " + std::string(name) + " holds more than " + Megabytes(bounds_.part), true};
        return false;
    }
    // Subtracting inflated_ rather than adding avoids overflow, and inflated_ never exceeds the
    // total: with 60 MB of a 64 MB bound already read, a 5 MB part is refused.
    if (stat.size > bounds_.read - inflated_) {
        error = {"its parts hold more than " + Megabytes(bounds_.read), true};
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        error.text = "the part " + std::string(name) + " cannot be read: " + zip_strerror(archive_);
        return false;
    }
    // The size is counted before reading, so a part that fails to inflate still counts against the
    // total.
    inflated_ += stat.size;
    content.resize(stat.size);
    // An empty entry needs no read.
    const zip_int64_t n = content.empty() ? 0 : zip_fread(file, content.data(), content.size());
    const bool complete = n == static_cast<zip_int64_t>(content.size());
    if (!complete) error.text = "the part " + std::string(name) + " is damaged: " + zip_file_strerror(file);
    zip_fclose(file);
    if (!complete) content.clear();
    return complete;
}

void ZipPackage::Replace(std::string_view name, std::string content)
{
    const std::string entry = EntryName(name);
    // An entry is in at most one of replaced_ and removed_.
    removed_.erase(entry);
    replaced_[entry] = std::move(content);
}

void ZipPackage::Remove(std::string_view name)
{
    const std::string entry = EntryName(name);
    replaced_.erase(entry);
    removed_.insert(entry);
}

bool ZipPackage::Build(std::string& error)
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    // An empty in-memory buffer to write the new archive into; ZIP_TRUNCATE starts the archive
    // empty.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    zip_t* built = target == nullptr ? nullptr : zip_open_from_source(target, ZIP_TRUNCATE, &zerror);
    if (built == nullptr) {
        zip_source_free(target);
        error = ErrorText(zerror);
        return false;
    }
    zip_error_fini(&zerror);
    zip_source_keep(target);  // read back after the archive is closed into it

    bool added = true;
    std::set<std::string> done;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // The loop stops at the first entry that cannot be added.
    for (zip_int64_t i = 0; added && i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr || removed_.contains(name)) continue;
        const auto replacement = replaced_.find(name);
        added = replacement != replaced_.end() ? AddContent(built, name, replacement->second)
                                               : CopyEntry(built, archive_, static_cast<zip_uint64_t>(i), name);
        // done records the replaced entries already written, so the loop below adds only the new
        // ones.
        done.insert(name);
    }
    // New entries follow the archive's entries, in name order.
    for (const auto& [name, content] : replaced_)
        if (added && !done.contains(name)) added = AddContent(built, name, content);

    std::string bytes;
    if (added && zip_close(built) == 0) {
        zip_stat_t stat;
        // After zip_close, the buffer holds the written archive, which is read back whole.
        if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(target) == 0) {
            bytes.resize(stat.size);
            added = zip_source_read(target, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size());
            zip_source_close(target);
        } else {
            added = false;
        }
        if (!added) error = zip_error_strerror(zip_source_error(target));
    } else {
        // If adding failed, the unfinished archive is discarded instead of closed.
        error = zip_strerror(built);
        zip_discard(built);
        added = false;
    }
    // Releases the reference kept by zip_source_keep.
    zip_source_free(target);
    if (!added) return false;

    // The package reopens on the new bytes; if that fails, the old archive and the pending changes
    // remain.
    if (!Load(std::make_unique<const std::string>(std::move(bytes)), error)) return false;
    replaced_.clear();
    removed_.clear();
    return true;
}

}  // namespace qv::platform
