#include "platform/zip_package.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace qv::platform {
namespace {

std::string ErrorText(zip_error_t& error)
{
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::unique_ptr<ZipPackage> ZipPackage::Open(std::string bytes, std::string& error)
{
    std::unique_ptr<ZipPackage> package(new ZipPackage);
    package->bytes_ = std::move(bytes);
    if (!package->Attach(error)) return nullptr;
    return package;
}

ZipPackage::~ZipPackage() { Detach(); }

bool ZipPackage::Attach(std::string& error)
{
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The library gets its own copy to own: when it builds the archive again it can keep parts
    // of the old buffer in the new one and frees them later.
    void* copy = std::malloc(bytes_.size() == 0 ? 1 : bytes_.size());
    if (copy != nullptr) std::memcpy(copy, bytes_.data(), bytes_.size());
    source_ = copy == nullptr ? nullptr : zip_source_buffer_create(copy, bytes_.size(), 1, &zerror);
    if (source_ == nullptr) {
        std::free(copy);
        if (copy == nullptr) zip_error_set(&zerror, ZIP_ER_MEMORY, 0);
        error = ErrorText(zerror);
        return false;
    }
    archive_ = zip_open_from_source(source_, ZIP_CHECKCONS, &zerror);
    if (archive_ == nullptr) {
        zip_source_free(source_);
        source_ = nullptr;
        error = ErrorText(zerror);
        return false;
    }
    zip_error_fini(&zerror);
    zip_source_keep(source_);  // the archive's close writes into it; Build reads it back
    return true;
}

void ZipPackage::Detach()
{
    if (archive_ != nullptr) zip_discard(archive_);
    if (source_ != nullptr) zip_source_free(source_);
    archive_ = nullptr;
    source_ = nullptr;
}

long long ZipPackage::Locate(std::string_view name) const
{
    return zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_NOCASE);
}

bool ZipPackage::Contains(std::string_view name) const
{
    const std::string key(name);
    if (replaced_.contains(key)) return true;
    return !removed_.contains(key) && Locate(name) >= 0;
}

bool ZipPackage::Read(std::string_view name, std::string& content, std::string& error) const
{
    if (const auto it = replaced_.find(std::string(name)); it != replaced_.end()) {
        content = it->second;
        return true;
    }
    const long long index = Locate(name);
    zip_stat_t stat;
    if (index < 0 || removed_.contains(std::string(name)) ||
        zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        error = "the part " + std::string(name) + " is missing";
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        error = "the part " + std::string(name) + " cannot be read: " + zip_strerror(archive_);
        return false;
    }
    content.resize(stat.size);
    const zip_int64_t n = content.empty() ? 0 : zip_fread(file, content.data(), content.size());
    const bool complete = n == static_cast<zip_int64_t>(content.size());
    if (!complete) error = "the part " + std::string(name) + " is damaged: " + zip_file_strerror(file);
    zip_fclose(file);
    if (!complete) content.clear();
    return complete;
}

void ZipPackage::Replace(std::string_view name, std::string content)
{
    removed_.erase(std::string(name));
    replaced_[std::string(name)] = std::move(content);
}

void ZipPackage::Remove(std::string_view name)
{
    replaced_.erase(std::string(name));
    removed_.insert(std::string(name));
}

bool ZipPackage::Build(std::string& error)
{
    bool staged = true;
    for (const auto& [name, content] : replaced_) {
        zip_source_t* data = zip_source_buffer(archive_, content.data(), content.size(), 0);
        const long long index = Locate(name);
        staged = data != nullptr &&
                 (index >= 0 ? zip_file_replace(archive_, static_cast<zip_uint64_t>(index), data, 0) == 0
                             : zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8) >= 0);
        if (!staged) {
            zip_source_free(data);
            break;
        }
    }
    for (const auto& name : removed_) {
        const long long index = Locate(name);
        if (!staged || index < 0) continue;
        staged = zip_delete(archive_, static_cast<zip_uint64_t>(index)) == 0;
    }
    if (!staged || zip_close(archive_) != 0) {
        error = zip_strerror(archive_);
        Detach();
        std::string ignored;
        Attach(ignored);  // the bytes are unchanged, so this succeeds as it did before
        return false;
    }
    archive_ = nullptr;

    std::string built;
    zip_stat_t stat;
    bool read = zip_source_stat(source_, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
                zip_source_open(source_) == 0;
    if (read) {
        built.resize(stat.size);
        read = zip_source_read(source_, built.data(), built.size()) == static_cast<zip_int64_t>(built.size());
        zip_source_close(source_);
    }
    if (!read) error = zip_error_strerror(zip_source_error(source_));
    Detach();
    if (read) {
        bytes_ = std::move(built);
        replaced_.clear();
        removed_.clear();
    }
    // On a failed read the old bytes are attached again and the changes stay pending.
    std::string reopenError;
    return Attach(reopenError) && read;
}

}  // namespace qv::platform
