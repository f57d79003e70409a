// Chinese text where the window layer draws it: a message box, and a dialog's caption, button,
// list box, combo box and static in the template's Latin face. Every character an installed face
// has is drawn as a glyph of a face that has it, never as the missing-glyph box. The picture is
// saved for a person to look at.
#include "platform/gdi/include/gdi_textruns.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const char16_t kSaveAs[] = u"另存为";
const char16_t kFileType[] = u"文件(*.qrd)";
const char16_t kWorld[] = u"世界 abc";

#include "platform/user/tests/control_text_test.dlg.h"

INT_PTR CALLBACK FillLists(HWND dialog, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_INITDIALOG) return FALSE;
    for (LPCWSTR s : {kSaveAs, kFileType, kWorld})
    {
        SendDlgItemMessageW(dialog, 201, LB_ADDSTRING, 0, (LPARAM)s);
        SendDlgItemMessageW(dialog, 202, CB_ADDSTRING, 0, (LPARAM)s);
    }
    SendDlgItemMessageW(dialog, 202, CB_SETCURSEL, 1, 0);
    return TRUE;
}

// Saves the pictures side by side on white.
bool SaveSideBySide(const ui::Image& left, const ui::Image& right, const std::string& path)
{
    const int gap = 10;
    testsupport::DibSurface out(left.width() + gap + right.width(), std::max(left.height(), right.height()));
    out.Fill(0xFFFFFFFFu);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            out.Words()[y * out.width() + x] = left.Pixel(x, y);
    for (int y = 0; y < right.height(); ++y)
        for (int x = 0; x < right.width(); ++x)
            out.Words()[y * out.width() + left.width() + gap + x] = right.Pixel(x, y);
    return out.SavePng(path);
}

} // namespace

TEST(ControlText, ChineseInDialogsAndMessageBoxesIsDrawnFromFacesThatHaveIt)
{
    ui::Session session;
    PlatformTextRecording recording;
    HWND dialog = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, &FillLists, 0);
    ASSERT_NE(dialog, nullptr);
    SetWindowPos(dialog, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOW);
    ui::Image dialogPicture = session.Snapshot(dialog);
    ui::Image boxPicture;
    session.OnModal([](HWND) { return true; },
                    [&](HWND box)
                    {
                        boxPicture = session.Snapshot(box);
                        session.Key(VK_RETURN);
                    });
    EXPECT_EQ(IDOK, MessageBoxW(dialog, kWorld, kSaveAs, MB_OK));
    ASSERT_TRUE(dialogPicture.valid());
    ASSERT_TRUE(boxPicture.valid());
    EXPECT_TRUE(SaveSideBySide(dialogPicture, boxPicture, testsupport::OutputDir() + "/control-text-headless.png"));

    // No character a face has is drawn as the missing glyph.
    const PLATFORM_TEXT_DRAWN drawn = PlatformTextDrawn(recording.Runs());
    EXPECT_EQ(testsupport::U8(drawn.missing), "") << "drawn as the missing glyph, though a face has them";
    if (!drawn.uncovered.empty())
        std::printf("no installed face has \"%s\": its missing glyphs are not checked\n",
                    testsupport::U8(drawn.uncovered).c_str());
    // Caption, button and list item of the dialog, and the box's caption.
    EXPECT_GE(std::count(drawn.strings.begin(), drawn.strings.end(), kSaveAs), 4);
    // The list item and the combo box's choice.
    EXPECT_GE(std::count(drawn.strings.begin(), drawn.strings.end(), kFileType), 2);
    // The static, the list item and the box's text.
    EXPECT_GE(std::count(drawn.strings.begin(), drawn.strings.end(), kWorld), 3);
}

namespace
{
// Whether every line the static's text takes in its width has ink on the static's picture, and
// how many lines that is.
int CheckLinesInside(ui::Session& session, HWND dialog, HWND control, const char16_t* text)
{
    RECT inside{};
    GetClientRect(control, &inside);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageW(control, WM_GETFONT, 0, 0));
    RECT need{0, 0, inside.right, 0};
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SIZE line{};
    GetTextExtentPoint32W(dc, u"X", 1, &line);
    SelectObject(dc, old);
    DeleteDC(dc);
    const int lines = line.cy > 0 ? need.bottom / line.cy : 0;
    EXPECT_LE(need.bottom, inside.bottom) << "the control holds every line";
    ui::Image picture = session.Snapshot(control);
    EXPECT_TRUE(picture.valid());
    for (int k = 0; k < lines; ++k)
    {
        const RECT band{0, k * line.cy, inside.right, (k + 1) * line.cy};
        EXPECT_GT(picture.InkApart(band, 96), 0) << "line " << k << " of " << testsupport::U8(text);
    }
    // Right of the control, on its rows, the dialog shows its own background (the picture
    // starts at the window's corner, or at the client's when it is the client's size).
    RECT box{}, frame{}, client{};
    GetWindowRect(control, &box);
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &client);
    POINT clientOrigin{0, 0};
    ClientToScreen(dialog, &clientOrigin);
    ui::Image whole = session.Snapshot(dialog);
    const POINT origin = whole.width() == client.right ? clientOrigin : POINT{frame.left, frame.top};
    const RECT right{box.right - origin.x + 1, box.top - origin.y, clientOrigin.x + client.right - origin.x,
                     box.bottom - origin.y};
    if (right.right > right.left)
    {
        EXPECT_EQ(0, whole.InkApart(right, 96)) << testsupport::U8(text);
    }
    return lines;
}
} // namespace

// Text without spaces wraps inside a static and a message box, in any script: every line is on
// the control, nothing passes its right edge.
TEST(ControlText, TextWithoutSpacesWrapsInsideStaticsAndMessageBoxes)
{
    const char16_t* kSentences[] = {
        u"文字在页面之间连续排列的文档，适合教案、讲义和试卷，也适合课堂上的练习。",
        u"ภาษาไทยเขียนต่อกันโดยไม่เว้นวรรคระหว่างคำในประโยคเดียวกัน",
    };
    ui::Session session;
    for (const char16_t* sentence : kSentences)
    {
#include "platform/user/tests/control_text_test.dlg.h"
        HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        EXPECT_GE(CheckLinesInside(session, dialog, GetDlgItem(dialog, 300), sentence), 2)
            << testsupport::U8(sentence);

        int boxLines = 0;
        session.OnModal([](HWND) { return true; },
                        [&](HWND box)
                        {
                            HWND text = GetWindow(box, GW_CHILD);
                            WCHAR cls[16] = {};
                            while (text && (GetClassNameW(text, cls, 16) == 0 || std::u16string(cls) != u"Static"))
                                text = GetWindow(text, GW_HWNDNEXT);
                            ASSERT_NE(text, nullptr);
                            boxLines = CheckLinesInside(session, box, text, sentence);
                            session.Key(VK_RETURN);
                        });
        EXPECT_EQ(IDOK, MessageBoxW(dialog, sentence, u"Wrap", MB_OK));
        EXPECT_GE(boxLines, 2) << testsupport::U8(sentence);
        DestroyWindow(dialog);
    }
}

TEST(ControlText, ASentenceWithSpacesWrapsOntoTheLinesOfAShortStatic)
{
    ui::Session session;
    const char16_t kAdvice[] = u"Advice: start at frame 5 or later";
#include "platform/user/tests/control_text_test.dlg.h"
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_GE(CheckLinesInside(session, dialog, GetDlgItem(dialog, 300), kAdvice), 2);
    DestroyWindow(dialog);
}
