#include "desktop/window_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/main_window.h"
#include "sim_context.h"
#include "ui/controls.h"

namespace qv {
namespace {

bool Names(const ui::Form& form, std::string_view control, ui::ControlKind kind)
{
    const ui::Control* c = form.FindControl(std::string(control));
    return c != nullptr && c->Kind() == kind;
}

// The table names buttons, menus and timers by text; each must be a control of its window, so
// a spelling mistake cannot silently turn the lock's or IsCommFree's rule off.
TEST(WindowTable, EveryControlTheTableNamesExistsOnItsWindow)
{
    sim::SimContext sim;
    Context& cx = sim.ctx;
    cx.app.gLangOffset = 5000;
    cx.app.gFontName = "Arial";
    cx.app.gEdition = "R713";
    const MDIForm1& main = cx.forms.Get<MDIForm1>();
    std::set<std::string_view> forms, buttons;
    for (const WindowRow& row : WindowTable()) {
        SCOPED_TRACE(std::string(row.form));
        EXPECT_TRUE(forms.insert(row.form).second);
        if (!row.pageButton.empty()) {
            EXPECT_TRUE(Names(main, row.pageButton, ui::ControlKind::CommandButton));
            EXPECT_TRUE(buttons.insert(row.pageButton).second);
            EXPECT_NE(row.kind, WindowKind::Dialog);
        }
        if (!row.menu.empty()) {
            EXPECT_TRUE(Names(main, row.menu, ui::ControlKind::Menu));
        }
        EXPECT_FALSE(row.pageButton.empty() && row.menu.empty() && row.openedBy.empty()) << "nothing opens the window";
        if (!row.openedBy.empty()) {
            // "Form6.cmdVeri": a button of a window that the table opens.
            const std::string_view opener = row.openedBy;
            const std::size_t dot = opener.find('.');
            ASSERT_NE(dot, std::string_view::npos);
            const WindowRow* page = FindWindowRow(opener.substr(0, dot));
            ASSERT_TRUE(page != nullptr && page->load != nullptr);
            EXPECT_TRUE(Names(page->load(cx), opener.substr(dot + 1), ui::ControlKind::CommandButton));
            EXPECT_EQ(FindOpenedByRow(opener), &row);
        }
        if (row.store != StoreUse::None && row.prepare) {
            EXPECT_TRUE(row.load) << "its store cannot be saved";
        }
        const WindowOpener open = row.load ? row.load : row.prepare;
        if (!open) continue;  // the tool does not have the window yet
        const ui::Form& window = open(cx);
        EXPECT_EQ(window.Name(), row.form);
        if (!row.keptEnabled.empty()) {
            EXPECT_TRUE(Names(window, row.keptEnabled, ui::ControlKind::CommandButton));
        }
        if (!row.cycleTimer.empty()) {
            EXPECT_TRUE(Names(window, row.cycleTimer, ui::ControlKind::Timer));
        }
    }
}

}  // namespace
}  // namespace qv
