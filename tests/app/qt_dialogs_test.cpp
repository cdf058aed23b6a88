#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "qt_dialogs.h"

namespace qv::qt {
namespace {

class QtMessageBox : public ::testing::Test {
protected:
    // Shows `text` in a message box and answers it at once; the box as it was shown.
    struct Seen {
        QString text;
        QString title;
        Qt::TextFormat format = Qt::AutoText;
    };
    Seen ShowAndAnswer(const std::string& text)
    {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen = {box->text(), box->windowTitle(), box->textFormat()};
            box->accept();
        });
        QtDialogs().MsgBox(text);
        return seen;
    }
};

// Message texts come from files and the converter as well as from the string table: they are
// shown exactly as they stand, never read as markup.
TEST_F(QtMessageBox, ShowsTheTextAsItStandsUnderTheProductTitle)
{
    const std::string text = "<b>C:\\settings.ini</b> cannot be read";
    const Seen seen = ShowAndAnswer(text);
    EXPECT_EQ(seen.text, QString::fromStdString(text));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, "Quorvane2");
}

}  // namespace
}  // namespace qv::qt
