// The maintenance page's transactions: the writes of Setting in their order, the read of the
// counts and the test block, and TEST Cancel.

#include <exception>
#include <string>

#include "context.h"
#include "link/blocks/maintenance_block.h"
#include "pages/maintenance/maintenance_page.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// The word that switches the test mode: the on value goes out with Set when TEST_MODECheck is
// ticked, and the off value goes out with TEST Cancel when the box is clear but one of the two
// test texts is filled.
constexpr std::uint8_t kTestModeOn = 1;
constexpr std::uint8_t kTestModeOff = 0;

// What a number entry's register can hold: the counts are unsigned words, the rest signed.
constexpr std::int32_t kCountMin = 0;
// Only the calibration count entry uses 0..65535, written as an unsigned word; every other number
// entry is held to -32768..32767 and written as a signed word.
constexpr std::int32_t kCountMax = 65535;
constexpr std::int32_t kWordMin = -32768;
constexpr std::int32_t kWordMax = 32767;

}  // namespace

// Registers the writes in the order Setting sends them: AO calibration, AO check, DO contact,
// total pulses, test mode on, input data, tracking time, then test mode off. Each entry's due is
// asked at send time, so only the ticked and filled groups reach the converter.
void Form7::AddWrites()
{
    namespace T = MaintenanceTestBlock;
    SettingsFrame& f = frame_;
    // Builds a data producer that reads the entry's number through the frame, with item naming the
    // entry, and turns it into the word's bytes within min..max; the text box is captured by
    // reference and read only when the write is sent.
    const auto number = [this](ui::TextBox& text, int item, std::int32_t min, std::int32_t max) {
        return [this, &text, item, min, max] { return WordBytes(frame_.NumberIn(text, item), min, max); };
    };
    // A producer for a fixed word whose first byte is 0 and whose second byte is the given value;
    // the test-mode on and off writes use it.
    const auto word = [](std::uint8_t value) { return [value] { return WriteData{0, value}; }; };

    f.AddWrite({.item = {kAdjustmentItem},
                .due = [this] { return AdjustmentDue(); },
                .addressNow = [this] {
                    // The address is chosen when the write is sent, not when it is registered, so
                    // it follows the point selected at that moment: index 0 gives the 4 mA count
                    // and any other index gives the 20 mA count.
                    return ADJUSTMENTCombo.ListIndex() == k4mAPoint ? AoAdjustCounts::ADJUSTMENT_4MA.address
                                                                    : AoAdjustCounts::ADJUSTMENT_20MA.address;
                },
                .data = number(ADJUSTMENText, kAdjustmentItem, kCountMin, kCountMax),
                .kind = WriteKind::UnsignedWord});
    f.AddWrite({.item = {kCheckItem},
                .due = [this] {
                    // Due only when no calibration write is due, so a single Set never sends both
                    // the calibration count and the AO check value.
                    return Ticked(AO_Check) && !AdjustmentDue() && AO_DEFINITIONCheck.Value() && Filled(AO_DEFINITIONText);
                },
                .address = T::AO_DEFINITION.address,
                .data = number(AO_DEFINITIONText, kCheckItem, kWordMin, kWordMax),
                .kind = WriteKind::Word});
    // Writes the selected list index of OUTPUT_DOCombo as the contact state, for example 0 for the
    // first entry.
    f.AddWrite({.item = {kDoCheckItem},
                .due = [this] { return DoCheckDue(); },
                .address = T::OUTPUT_DO.address,
                .data = [this] { return ListWord(OUTPUT_DOCombo); },
                .kind = WriteKind::Word});
    f.AddWrite({.item = {kTotalPulseItem, kCheckItem},
                .due = [this] {
                    return Ticked(chkDO) && !DoCheckDue() && SEKISAN_PULSEOption.Value() && Filled(SEKISAN_PULSEText);
                },
                .address = T::SEKISAN_PULSE.address,
                .data = number(SEKISAN_PULSEText, kTotalPulseItem, kWordMin, kWordMax),
                .kind = WriteKind::Word});
    // Registered before the input data and tracking time writes, so the converter is in the test
    // mode before it receives them.
    f.AddWrite({.item = {kTestModeItem},
                .due = [this] { return Ticked(TEST_MODECheck); },
                .address = T::TEST_MODE.address,
                .data = word(kTestModeOn),
                .kind = WriteKind::Word});
    f.AddWrite({.item = {kInputDataItem},
                .due = [this] { return Ticked(TEST_MODECheck) && Filled(INPUT_DATAText); },
                .address = T::INPUT_DATA.address,
                .data = number(INPUT_DATAText, kInputDataItem, kWordMin, kWordMax),
                .kind = WriteKind::Word});
    f.AddWrite({.item = {kTrackingTimeItem},
                .due = [this] { return Ticked(TEST_MODECheck) && Filled(TRACKING_TIMEText); },
                .address = T::TRACKING_TIME.address,
                .data = number(TRACKING_TIMEText, kTrackingTimeItem, kWordMin, kWordMax),
                .kind = WriteKind::Word});
    // "TEST MODETEST Cancel": the two texts run together.
    f.AddWrite({.item = {.item = kTestModeItem, .subItem = kTestCancelItem, .beforeSubItem = ""},
                .due = [this] { return !Ticked(TEST_MODECheck) && (Filled(INPUT_DATAText) || Filled(TRACKING_TIMEText)); },
                .address = T::TEST_MODE.address,
                .data = word(kTestModeOff),
                .kind = WriteKind::Word});
}

// All four must hold: the AO group ticked, calibration chosen, a point selected and a count typed.
bool Form7::AdjustmentDue() const
{
    return Ticked(AO_Check) && ADJUSTMENT.Value() && Chosen(ADJUSTMENTCombo) && Filled(ADJUSTMENText);
}

bool Form7::DoCheckDue() const { return Ticked(chkDO) && OUTPUT_DOOption.Value() && Chosen(OUTPUT_DOCombo); }

// Reads the calibration counts only in calibration mode. Both counts are kept in the page state,
// but the entry shows only the count for the selected point. The test block is then read, and only
// the groups that are chosen update their entries.
void Form7::ReadFields()
{
    namespace T = MaintenanceTestBlock;
    if (Ticked(AO_Check) && ADJUSTMENT.Value()) {
        if (const auto counts = frame_.ReadBlock(AoAdjustCounts::kBlock)) {
            state_.Count4mAText = std::to_string(counts->Word(AoAdjustCounts::ADJUSTMENT_4MA));
            state_.Count20mAText = std::to_string(counts->Word(AoAdjustCounts::ADJUSTMENT_20MA));
            // With no point selected (index -1), neither branch runs: the counts are stored but
            // the entry keeps its text.
            const int point = ADJUSTMENTCombo.ListIndex();
            if (point == k4mAPoint) ADJUSTMENText.SetText(state_.Count4mAText);
            if (point == k20mAPoint) ADJUSTMENText.SetText(state_.Count20mAText);
        }
    }
    // The test block is read whatever the ticks are; if this read fails, the counts read above
    // stay shown and no test entry changes.
    const auto tests = frame_.ReadBlock(T::kBlock);
    if (!tests) return;
    // The AO check is shown whenever it is the choice, ticked or not.
    if (AO_DEFINITIONCheck.Value()) AO_DEFINITIONText.SetText(std::to_string(tests->Int(T::AO_DEFINITION)));
    if (Ticked(chkDO)) {
        if (OUTPUT_DOOption.Value()) {
            // A state other than ON (0) and OFF (1) has no entry: the list shows none.
            SettingsFrame::ShowChoice(OUTPUT_DOCombo, tests->Int(T::OUTPUT_DO));
        } else if (SEKISAN_PULSEOption.Value()) {
            SEKISAN_PULSEText.SetText(std::to_string(tests->Int(T::SEKISAN_PULSE)));
        }
    }
    // The test-mode entries are filled from the converter only while the test mode is ticked;
    // otherwise they keep what the user typed.
    if (Ticked(TEST_MODECheck)) {
        INPUT_DATAText.SetText(std::to_string(tests->Int(T::INPUT_DATA)));
        TRACKING_TIMEText.SetText(std::to_string(tests->Int(T::TRACKING_TIME)));
    }
}

void Form7::ReleaseParameter_Click()
{
    try {
        // The transaction is begun and the stop request cleared before the port check.
        frame_.BeginTransaction(kTestCancelStartText);
        cx_.monitor.gStopRequest = 0;
        if (!frame_.PortOpened()) return;
        // Only the exchange counts for the release itself; the read after it tells whether the
        // converter has left the test mode. A read that fails tells nothing and asks nothing.
        bool cancelled = WriteRegister(cx_.link, ReleaseCommand.address, 0, CommModeNormal, Echo::Ignored);
        if (cancelled)
            if (const auto after = ReadField(cx_.link, ReleaseCommand)) cancelled = after->Int(ReleaseCommand) == 0;
        // Reached when the write fails or the read-back gives a nonzero value. The pointer is
        // reset first so the message box does not show a busy cursor.
        if (!cancelled) {
            cx_.windows.SetMousePointer(ui::MousePointer::Default);
            cx_.dialogs.MsgBox(cx_.Text(kTestModeItem) + cx_.Text(kNotCancelledText), {.icon = ui::MsgIcon::Critical});
        }
        frame_.EndTransaction(kTestCancelEndText);
    } catch (const std::exception& fault) {
        frame_.Failed(fault);
    }
}

}  // namespace qv
