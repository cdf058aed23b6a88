// The system page's read: the system block whatever is ticked, the SPEC code and the
// version texts when ticked, then the all-settings listing when it is asked for (never in the
// read-back of Set).

#include <algorithm>

#include "context.h"
#include "desktop/converter_units.h"
#include "desktop/status_bar.h"
#include "link/blocks/system_block.h"
#include "link/blocks/version_text_block.h"
#include "link/number_text.h"
#include "link/system_lists.h"
#include "pages/system/system_page.h"
#include "resources/text_ids.h"

namespace qv {

void Form6::ReadFields()
{
    if (const auto data = frame_.ReadBlock(SystemSettingBlock::kBlock)) ShowSystemBlock(*data);
    if (Ticked(SPEC)) ReadSpecCode();
    if (Ticked(chkVersionInfo)) ReadVersionTexts();
    if (!frame_.ReadBackMode() && Ticked(Read_All_Set_Data)) RunListing();
}

void Form6::ShowSystemBlock(const BlockData& data)
{
    namespace B = SystemSettingBlock;
    AppState& app = cx_.app;
    // A value without a list entry shows no choice and leaves the status bar as it was.
    if (Ticked(UNIT_SYSTEM)) {
        const std::int32_t unitSystem = data.Int(B::UNIT_SYSTEM);
        frame_.ShowChoice(UNIT_SYSTEMCombo, unitSystem);
        app.gUnitFlag = static_cast<std::int16_t>(unitSystem);
        if (unitSystem == 0 || unitSystem == 1) ShowUnitSystem(cx_);
        // Every read of the unit system, changed or not, brings the units up to date.
        frame_.ReadUnit(UnitWord::RangeKind);
        frame_.ReadUnit(UnitWord::RangeUnit);
        frame_.ReadUnit(UnitWord::TotalUnit);
        ClearLengthUnitLabels(cx_);
        ClearRangeUnitLabels(cx_);
        ClearTotalUnitLabels(cx_);
    }
    if (Ticked(LANGUAGE)) {
        const std::int32_t language = data.Int(B::LANGUAGE);
        frame_.ShowChoice(LANGUAGECombo, language);
        app.gConvLang = static_cast<std::int16_t>(language);
        ShowConverterLanguage(cx_);
    }
    if (Ticked(IDNUM_CONFIGCheck)) IDNUM_CONFIGText.SetText(FormatNumber(data.Int(B::ID_NUMBER), "0000"));
}

void Form6::ReadSpecCode()
{
    const auto data = ReadField(cx_.link, SpecCode);
    if (!data) {
        frame_.NoteFailure();
        return;
    }
    const auto known = std::ranges::find(SpecCodes, data->Int(SpecCode));
    SPEC_Combo.SetListIndex(known == SpecCodes.end() ? -1 : static_cast<int>(known - SpecCodes.begin()));
}

void Form6::ReadVersionTexts()
{
    namespace V = VersionTextBlock;
    if (const auto data = frame_.ReadBlock(V::VERSION.Block())) CONTROL_BOARDText.SetText(data->Text(V::VERSION));
    if (const auto data = frame_.ReadBlock(V::TYPE.Block())) txtType.SetText(data->Text(V::TYPE));
}

void Form6::RunListing()
{
    const std::string readFailure = listing_.ReadAll(cx_);
    if (!readFailure.empty()) frame_.NoteFailure(readFailure);
    // The file is named by the entry as it stands once the reads are done.
    const std::string fileFailure = ALL_FileSave(FileName.Text());
    if (fileFailure.empty()) {
        ShowStatusLine(cx_, cx_.Text(kStoreEndText));
        return;
    }
    frame_.NoteFailure(fileFailure);
    ShowStatusLine(cx_, cx_.Text(kStoreFailedText) + " " + fileFailure);
}

}  // namespace qv
