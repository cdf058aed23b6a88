#include "platform/workbook.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_writer.h"
#include "platform/ooxml_text.h"
#include "platform/text.h"
#include "platform/workbook_parts.h"

namespace qv::platform {
namespace workbook_detail {
namespace {

constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// A relationship type names its kind in its last segment (".../officeDocument"), in the
// transitional and the strict namespace alike.
bool HasType(pugi::xml_node relationship, std::string_view kind)
{
    const std::string_view type = relationship.attribute("Type").value();
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

// Whether the relationship names a part of the package, not something outside it.
bool IsInternal(pugi::xml_node relationship)
{
    return !SameName(relationship.attribute("TargetMode").value(), "External");
}

// Whether the relationship is one of the workbook's calculation chains.
bool IsChainRelationship(pugi::xml_node relationship)
{
    return HasType(relationship, "calcChain") && IsInternal(relationship);
}

// The first internal relationship of kind `kind` in `rels`, or an empty node.
pugi::xml_node RelationshipOf(const pugi::xml_document& rels, std::string_view kind)
{
    for (auto rel : rels.document_element().children("Relationship"))
        if (HasType(rel, kind) && IsInternal(rel)) return rel;
    return {};
}

// The part that the first internal relationship of kind `kind` in `rels` names, or "".
std::string TargetOf(const pugi::xml_document& rels, std::string_view source, std::string_view kind)
{
    const auto rel = RelationshipOf(rels, kind);
    return rel ? ooxml::ResolvePartName(source, rel.attribute("Target").value()) : "";
}

// Whether the root element `root` is the element `name` of the spreadsheet namespace
// (transitional or strict), declared on the root itself as a root's namespace must be.
bool IsSpreadsheetRoot(pugi::xml_node root, std::string_view name)
{
    const std::string_view qualified = root.name();
    const auto colon = qualified.find(':');
    const auto local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
    const auto declaration =
        colon == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(qualified.substr(0, colon));
    const std::string_view space = root.attribute(declaration.c_str()).value();
    return local == name && (space == "http://schemas.openxmlformats.org/spreadsheetml/2006/main" ||
                             space == "http://purl.oclc.org/ooxml/spreadsheetml/main");
}

// The relationship id of a <sheet>: its attribute r:id, whatever prefix the file gives it.
std::string_view RelationshipId(pugi::xml_node sheet)
{
    for (auto attribute : sheet.attributes()) {
        const std::string_view name = attribute.name();
        if (name.ends_with(":id")) return attribute.value();
    }
    return {};
}

bool ReadPart(Book& book, const std::string& part, pugi::xml_document& doc, std::string& error)
{
    std::string xml;
    return book.Read(part, xml, error) && ParsePart(doc, xml, error);
}

// Reads the package's structure: which part is the workbook, its sheets and where they are.
bool LoadStructure(Book& book, std::string& error)
{
    if (!book.package->Contains(kContentTypesPart)) {
        error = "it has no content types";
        return false;
    }
    pugi::xml_document rootRels;
    if (!ReadPart(book, "_rels/.rels", rootRels, error)) return false;
    book.workbookPart = TargetOf(rootRels, "", "officeDocument");
    if (book.workbookPart.empty()) {
        error = "it names no main document";
        return false;
    }
    if (!ReadPart(book, book.workbookPart, book.workbook, error)) return false;
    const auto root = book.workbook.document_element();
    if (std::string_view(root.name()) != "workbook") {
        error = "its main document is no workbook";
        return false;
    }
    book.workbookRelsPart = ooxml::RelationshipsPartName(book.workbookPart);
    if (!ReadPart(book, book.workbookRelsPart, book.workbookRels, error)) return false;
    book.stylesPart = TargetOf(book.workbookRels, book.workbookPart, "styles");
    book.sharedStringsPart = TargetOf(book.workbookRels, book.workbookPart, "sharedStrings");
    std::map<std::string_view, std::string> worksheets;  // by relationship id; the last of an id counts
    for (auto rel : book.workbookRels.document_element().children("Relationship")) {
        if (IsChainRelationship(rel))
            book.calcChainParts.push_back(ooxml::ResolvePartName(book.workbookPart, rel.attribute("Target").value()));
        if (!HasType(rel, "worksheet")) continue;
        const std::string_view id = rel.attribute("Id").value();
        worksheets[id] = ooxml::ResolvePartName(book.workbookPart, rel.attribute("Target").value());
    }
    for (auto sheet : root.child("sheets").children("sheet")) {
        const auto part = worksheets.find(RelationshipId(sheet));
        book.sheets.push_back({sheet.attribute("name").value(), part == worksheets.end() ? "" : part->second, nullptr});
        book.sheetsByName.emplace(NameKey(book.sheets.back().name), book.sheets.size() - 1);
    }
    return true;
}

// The failure text when two sheets are stored in one part: each would overwrite the other's
// cells when saved. "" when every sheet has a part of its own.
std::string SheetsSharingAPart(const Book& book)
{
    std::map<std::string, const std::string*> sheetOfPart;
    for (const auto& entry : book.sheets) {
        if (entry.partName.empty()) continue;
        const auto [first, added] = sheetOfPart.emplace(NameKey(entry.partName), &entry.name);
        if (!added)
            return book.Damaged("its sheets " + Quoted(*first->second) + " and " + Quoted(entry.name),
                                "are stored in one part, " + entry.partName);
    }
    return "";
}

// Whether the save can drop the calculation chains by deleting their parts, with the chains' own
// relationships parts: each part a chain relationship names must be a calculation chain, and
// none of the package's own parts nor one that a relationship other than the chains names; no
// relationship that stays may name a chain's relationships part either. Fails the book
// otherwise. A chain that names no part of the package has nothing to delete.
bool CheckCalculationChains(Book& book)
{
    std::vector<std::string> parts;             // the parts that are there, each once, in order
    std::map<std::string, std::string> chains;  // the same, by NameKey
    for (const auto& part : book.calcChainParts)
        if (book.package->Contains(part) && chains.emplace(NameKey(part), part).second) parts.push_back(part);
    if (parts.empty()) return true;
    std::map<std::string, std::string> chainRels;  // the chains' relationships parts that are there, by NameKey
    for (const auto& chain : parts)
        if (const auto rels = ooxml::RelationshipsPartName(chain); book.package->Contains(rels))
            chainRels.emplace(NameKey(rels), rels);
    // The chain `name` is, if any.
    const auto chainNamed = [&](std::string_view name) -> const std::string* {
        const auto found = chains.find(NameKey(name));
        return found == chains.end() ? nullptr : &found->second;
    };
    const auto usedOtherwise = [&](const std::string& chain) {
        return book.Fail(
            book.Damaged("its calculation chain", "names " + chain + ", a part it uses for something else"));
    };
    if (const auto* chain = chainNamed(kContentTypesPart)) return usedOtherwise(*chain);
    for (const auto& name : book.package->Names()) {
        const auto folder = ooxml::RelationshipsFolder(name);
        if (!folder) continue;
        if (const auto* chain = chainNamed(name)) return usedOtherwise(*chain);
        // A chain's relationships go with it, whatever they name; they need not even be readable.
        if (chainRels.contains(NameKey(name))) continue;
        const bool own = SameName(name, book.workbookRelsPart);
        pugi::xml_document read;
        std::string why;
        if (!own && !ReadPart(book, name, read, why)) return book.Fail(book.Damaged("the part " + name + ":", why));
        for (auto rel : (own ? book.workbookRels : read).document_element().children("Relationship")) {
            // The save drops every chain relationship with the parts they name.
            if ((own && IsChainRelationship(rel)) || !IsInternal(rel)) continue;
            const auto target = ooxml::ResolvePartName(*folder, rel.attribute("Target").value());
            if (const auto* chain = chainNamed(target)) return usedOtherwise(*chain);
            if (const auto rels = chainRels.find(NameKey(target)); rels != chainRels.end())
                return book.Fail(book.Damaged("the relationships of its calculation chain,",
                                              rels->second + ", are a part it uses for something else"));
        }
    }
    for (const auto& chain : parts) {
        pugi::xml_document doc;
        std::string why;
        if (!ReadPart(book, chain, doc, why)) return book.Fail(book.Damaged("its calculation chain:", why));
        if (!IsSpreadsheetRoot(doc.document_element(), "calcChain"))
            return book.Fail(book.Damaged("its calculation chain " + chain, "is no calculation chain"));
    }
    return true;
}

// Makes the spreadsheet program recalculate every formula when it opens the workbook, so that
// no formula shows a result from before the cells were set. False when that was set already.
bool RequestFullCalculation(pugi::xml_document& workbook)
{
    auto root = workbook.document_element();
    auto calcPr = root.child("calcPr");
    if (!calcPr) {
        // calcPr stands after the defined names, before these elements (in this order).
        static constexpr std::string_view kFollowers[] = {
            "oleSize",       "customWorkbookViews", "pivotCaches",       "smartTagPr", "smartTagTypes",
            "webPublishing", "fileRecoveryPr",      "webPublishObjects", "extLst"};
        pugi::xml_node follower;
        for (auto child : root.children())
            if (!follower && std::ranges::find(kFollowers, std::string_view(child.name())) != std::end(kFollowers))
                follower = child;
        calcPr = follower ? root.insert_child_before("calcPr", follower) : root.append_child("calcPr");
    }
    if (calcPr.attribute("fullCalcOnLoad").as_bool()) return false;
    AttributeOf(calcPr, "fullCalcOnLoad").set_value("1");
    return true;
}

// Drops the calculation chains: they list the formula cells, and one of them is a value now.
// The spreadsheet program builds its chain again. A chain's own relationships part goes with it:
// left behind, it would be the relationships of a part that is not there.
bool RemoveCalculationChains(Book& book, std::string& error)
{
    std::vector<std::string> parts;
    std::set<std::string> overridden;  // how the content types name them, by NameKey
    for (const auto& chain : book.calcChainParts) {
        if (!book.package->Contains(chain)) continue;
        for (const auto& part : {chain, ooxml::RelationshipsPartName(chain)})
            if (book.package->Contains(part)) {
                parts.push_back(part);
                overridden.insert(NameKey("/" + part));
            }
    }
    if (!parts.empty()) {
        pugi::xml_document types;
        if (!ReadPart(book, std::string(kContentTypesPart), types, error)) return false;
        auto overrides = types.document_element();
        for (auto entry = overrides.child("Override"); entry;) {
            const auto next = entry.next_sibling("Override");
            if (overridden.contains(NameKey(entry.attribute("PartName").value()))) overrides.remove_child(entry);
            entry = next;
        }
        book.package->Replace(kContentTypesPart, PartText(types));
        for (const auto& part : parts) book.package->Remove(part);
    }
    auto rels = book.workbookRels.document_element();
    for (auto rel = rels.child("Relationship"); rel;) {
        const auto next = rel.next_sibling("Relationship");
        if (IsChainRelationship(rel)) rels.remove_child(rel);
        rel = next;
    }
    book.package->Replace(book.workbookRelsPart, PartText(book.workbookRels));
    book.calcChainParts.clear();
    return true;
}

}  // namespace

bool ParsePart(pugi::xml_document& doc, const std::string& xml, std::string& error)
{
    // Each tag may make an element and end a text, each "=" may make an attribute: some 40 bytes
    // of memory each once parsed, while a part of a full report counts under 300,000.
    constexpr std::size_t kMaxMarkup = 2'500'000;
    const auto tags = static_cast<std::size_t>(std::ranges::count(xml, '<'));
    if (2 * tags + static_cast<std::size_t>(std::ranges::count(xml, '=')) > kMaxMarkup) {
        error = "its XML is too large to be read";
        return false;
    }
    const auto result = doc.load_buffer(xml.data(), xml.size(),
                                        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                                        pugi::encoding_utf8);
    if (!result) error = std::string("its XML is not readable (") + result.description() + ")";
    return static_cast<bool>(result);
}

std::string BeyondLimits(std::string_view xml, std::initializer_list<ElementLimit> limits)
{
    // One pass over the tags counts every limit's elements.
    std::vector<std::size_t> counts(limits.size(), 0);
    for (auto at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        auto tag = xml.substr(at + 1, xml.find_first_of(" \t\r\n/>", at + 1) - at - 1);
        if (const auto colon = tag.find(':'); colon != std::string_view::npos) tag.remove_prefix(colon + 1);
        std::size_t i = 0;
        for (const auto& limit : limits) {
            if (tag == limit.name) ++counts[i];
            ++i;
        }
    }
    std::size_t i = 0;
    for (const auto& limit : limits) {
        if (counts[i++] > limit.max) return "more than " + std::to_string(limit.max) + " " + std::string(limit.what);
    }
    return "";
}

std::string PartText(const pugi::xml_document& doc)
{
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

pugi::xml_attribute AttributeOf(pugi::xml_node node, const char* name)
{
    const auto attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

std::string RichText(pugi::xml_node element)
{
    std::string text = element.child("t").text().get();
    for (auto run : element.children("r")) text += run.child("t").text().get();
    return ooxml::UnescapeCellText(text);
}

bool Book::Read(const std::string& name, std::string& content, std::string& why)
{
    ZipError failure;
    if (package->Read(name, content, failure)) return true;
    if (failure.tooLarge) Fail(TooLarge(failure.text));
    why = std::move(failure.text);
    return false;
}

bool Book::Fail(std::string message)
{
    if (error.empty()) error = std::move(message);
    return false;
}

std::string Book::Damaged(std::string_view what, std::string_view why) const
{
    return "The workbook " + Quoted(path) + " is damaged: " + std::string(what) + " " + std::string(why) + ".";
}

std::string Book::TooLarge(std::string_view what) const
{
    return "The workbook " + Quoted(path) + " is too large to be read: " + std::string(what) + ".";
}

std::optional<unsigned> Book::MarkedFormat(unsigned format)
{
    if (Failed()) return std::nullopt;
    if (stylesPart.empty()) return format;
    if (!stylesLoaded) {
        std::string why;
        if (!ReadPart(*this, stylesPart, styles, why)) {
            Fail(Damaged("its styles:", why));
            return std::nullopt;
        }
        cellXfs = styles.document_element().child("cellXfs");
        for (auto xf : cellXfs.children("xf")) cellFormats.push_back(xf);
        stylesLoaded = true;
    }
    if (format >= cellFormats.size()) return format;
    if (cellFormats[format].attribute("quotePrefix").as_bool()) return format;
    if (const auto it = quotedFormats.find(format); it != quotedFormats.end()) return it->second;

    auto marked = cellXfs.append_copy(cellFormats[format]);
    AttributeOf(marked, "quotePrefix").set_value("1");
    cellFormats.push_back(marked);
    AttributeOf(cellXfs, "count").set_value(static_cast<unsigned>(cellFormats.size()));
    stylesChanged = true;
    const auto index = static_cast<unsigned>(cellFormats.size() - 1);
    quotedFormats[format] = index;
    return index;
}

const std::vector<std::string>* Book::SharedStrings()
{
    if (sharedStrings) return &*sharedStrings;
    if (Failed()) return nullptr;
    if (sharedStringsPart.empty()) {
        Fail(Damaged("a cell names a shared text, but there are", "none"));
        return nullptr;
    }
    pugi::xml_document doc;
    std::string xml, why;
    if (!Read(sharedStringsPart, xml, why)) {
        Fail(Damaged("its shared texts:", why));
        return nullptr;
    }
    if (const auto beyond = BeyondLimits(xml, {{"si", kMaxSharedStrings, "shared texts"}}); !beyond.empty()) {
        Fail(TooLarge("it holds " + beyond));
        return nullptr;
    }
    if (!ParsePart(doc, xml, why)) {
        Fail(Damaged("its shared texts:", why));
        return nullptr;
    }
    sharedStrings.emplace();
    for (auto item : doc.document_element().children("si")) sharedStrings->push_back(RichText(item));
    return &*sharedStrings;
}

}  // namespace workbook_detail

using workbook_detail::Book;
using workbook_detail::Quoted;

Workbook::Workbook(std::unique_ptr<Book> book) : book_(std::move(book)) {}
Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::Open(const std::string& path, std::string& error)
{
    std::string bytes;
    if (const auto failure = ReadWholeFile(path, bytes)) {
        error = "The workbook " + Quoted(path) + " cannot be opened: " + failure.message() + ".";
        return nullptr;
    }
    auto book = std::make_unique<Book>();
    book->path = path;
    ZipError why{"the file is empty"};  // an empty archive to the ZIP library
    if (!bytes.empty()) book->package = ZipPackage::Open(std::move(bytes), why);
    const auto notAWorkbook = [&] {
        return Quoted(path) + " is not a workbook (an Office Open XML .xlsx file): " + why.text + ".";
    };
    if (!book->package) {
        error = why.tooLarge ? book->TooLarge(why.text) : notAWorkbook();
        return nullptr;
    }
    if (!workbook_detail::LoadStructure(*book, why.text)) {
        error = book->Failed() ? book->error : notAWorkbook();  // a part too large has failed the book
        return nullptr;
    }
    error = workbook_detail::SheetsSharingAPart(*book);
    if (!error.empty()) return nullptr;
    if (!workbook_detail::CheckCalculationChains(*book)) {
        error = book->error;
        return nullptr;
    }
    return std::unique_ptr<Workbook>(new Workbook(std::move(book)));
}

std::optional<Worksheet> Workbook::Sheet(std::string_view name)
{
    Book& book = *book_;
    if (book.Failed()) return std::nullopt;
    const auto found = book.sheetsByName.find(NameKey(name));
    if (found == book.sheetsByName.end()) {
        book.Fail("The workbook " + Quoted(book.path) + " has no sheet named " + Quoted(name) + ".");
        return std::nullopt;
    }
    auto& entry = book.sheets[found->second];
    if (!entry.part) {
        auto part = std::make_unique<workbook_detail::SheetPart>();
        part->name = entry.name;
        part->partName = entry.partName;
        std::string xml, why;
        if (entry.partName.empty()) why = "its part is not named";
        if (!why.empty() || !book.Read(entry.partName, xml, why)) {
            book.Fail(book.Damaged("the sheet " + Quoted(entry.name) + ":", why));
            return std::nullopt;
        }
        const auto beyond =
            workbook_detail::BeyondLimits(xml, {{"row", kMaxSheetRows, "rows"}, {"c", kMaxSheetCells, "cells"}});
        if (!beyond.empty()) {
            book.Fail(book.TooLarge("the sheet " + Quoted(entry.name) + " holds " + beyond));
            return std::nullopt;
        }
        if (!part->Load(xml, why)) {
            book.Fail(book.Damaged("the sheet " + Quoted(entry.name) + ":", why));
            return std::nullopt;
        }
        entry.part = std::move(part);
    }
    return Worksheet(book, *entry.part);
}

bool Workbook::Save()
{
    Book& book = *book_;
    if (book.Failed()) return false;
    for (auto& entry : book.sheets)
        if (entry.part && entry.part->changed) book.package->Replace(entry.partName, entry.part->Text());
    if (book.stylesChanged) book.package->Replace(book.stylesPart, workbook_detail::PartText(book.styles));
    if (book.cellsWritten && workbook_detail::RequestFullCalculation(book.workbook))
        book.package->Replace(book.workbookPart, workbook_detail::PartText(book.workbook));
    std::string why;
    const auto cannotSave = [&](std::string_view reason) {
        return book.Fail("The workbook " + Quoted(book.path) + " cannot be saved: " + std::string(reason) + ".");
    };
    if (book.formulaReplaced && !book.calcChainParts.empty() && !workbook_detail::RemoveCalculationChains(book, why))
        return book.Fail(book.Damaged("its content types:", why));
    if (!book.package->Build(why)) return cannotSave(why);
    if (const auto failure = WriteWholeFile(book.path, book.package->Bytes())) return cannotSave(failure.message());
    for (auto& entry : book.sheets)
        if (entry.part) entry.part->changed = false;
    book.stylesChanged = false;
    book.formulaReplaced = false;
    return true;
}

const std::string& Workbook::Error() const { return book_->error; }

}  // namespace qv::platform
