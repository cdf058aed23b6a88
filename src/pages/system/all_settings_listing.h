#pragma once
// The all-settings listing of the system page: every settings block of the converter read in
// turn and written one setting a line into a CSV text file of 81 lines (a title line, then
// seven sections, each a heading and its lines).
//
// The listing keeps one record of texts per section while the page is loaded: its value texts,
// which every read overwrites (emptied when its request fails), and its unit texts, which some
// sections write only after a good read, so a failed read keeps the units of an earlier one.
// The reads also keep the tool's unit state current, as the other pages' reads do.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "link/register_block.h"

namespace qv {

struct Context;

class AllSettingsListing {
public:
    AllSettingsListing();

    // The seven reads in their order, none stopping the run. The first failure text of the run,
    // "" when every request succeeded.
    std::string ReadAll(Context& cx);

    // The file's lines without their line ends, from the records as they stand.
    std::vector<std::string> Lines(const Context& cx) const;

    // A section's record.
    struct Record {
        std::vector<std::string> values;
        std::vector<std::string> units;
    };

private:
    void ReadAllSystem(Context& cx);
    void ReadAllProcess(Context& cx);
    void ReadAllRange(Context& cx);
    void ReadAllTotal(Context& cx);
    void ReadAllStatus(Context& cx);
    void ReadAllDisplay(Context& cx);
    void ReadAllTdelta(Context& cx);
    // Notes the failure of the transaction just made when it is the first of the run.
    void Failed(const Context& cx);

    // The sections in the order of the file (they are read in another order).
    enum SectionId { kProcess, kRange, kTotal, kStatus, kDisplay, kSystem, kTdelta, kSectionCount };
    // A section's one block read; a failure is noted and empties the section's values.
    std::optional<BlockData> ReadSection(Context& cx, const RegisterBlock& block, SectionId section);
    std::array<Record, kSectionCount> records_;
    std::string firstFailure_;
};

}  // namespace qv
