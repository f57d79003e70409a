// The character count dialog.
#include "app/dialogs/text/epdlgcharcount.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <string>

namespace
{
#include "app/dialogs/text/epdlgcharcount.dlg.h"

// Shows text statistics as one block of lines in a single text control. The constructor takes the
// counters and the page and frame numbers, Lines pairs each with its caption, and Text joins the
// pairs for OnInitDialog to display. Nothing is counted here beyond two sums, the total of the
// character classes and that total less the spaces.
void RegisterCharCountTemplate()
{
    epRegisterDialogTemplate(IDD_CHARCOUNT, kCharCountTemplate);
}
} // namespace

epDlgCharCount::epDlgCharCount(const esCharInfo& info, int pages, int frames, CWnd* parent)
    : epModalDialog(IDD_CHARCOUNT, parent), m_info(info), m_nPages(pages), m_nFrames(frames)
{
    RegisterCharCountTemplate();
}

// The total is the sum of the character classes, so 120 characters with 20 spaces among them show
// 100 without spaces. The counters from index 8 on are separate figures and stay out of the sum.
std::vector<std::pair<std::u16string, int>> epDlgCharCount::Lines() const
{
    const int* n = m_info.m_nCount;
    int characters = 0;
    for (int i = esCharInfo::LATIN; i <= esCharInfo::OTHER; i++)
        characters += n[i];
    // Captions come in the interface language; the rows are the shell's dialog texts.
    auto in = [](const char16_t* caption) { return std::u16string(PlatformDialogText(caption)); };
    std::vector<std::pair<std::u16string, int>> lines = {
        {in(u"Characters"), characters},
        {in(u"Without spaces"), characters - n[esCharInfo::SPACE]},
        {in(u"Letters and digits"), n[esCharInfo::LATIN]},
        {in(u"Ideographs"), n[esCharInfo::IDEOGRAPH]},
        {in(u"Hangul"), n[esCharInfo::HANGUL]},
        {in(u"Kana"), n[esCharInfo::KANA]},
        {in(u"Spaces"), n[esCharInfo::SPACE]},
        {in(u"Other characters"), n[esCharInfo::OTHER]},
        {in(u"Paragraphs"), n[8]},
        {in(u"Lines"), n[9]},
        {in(u"Tables"), n[10]},
        {in(u"Drawings"), n[11]},
        {in(u"Questions"), n[12]},
        {in(u"Text frames"), m_nFrames},
    };
    // Zero pages still gives a line; a negative number alone leaves it out.
    if (m_nPages >= 0) lines.push_back({in(u"Pages"), m_nPages});
    return lines;
}

std::u16string epDlgCharCount::Text() const
{
    std::u16string text;
    for (const auto& [caption, number] : Lines())
    {
        // The break goes before every line but the first, so the text does not end with an empty
        // line.
        if (!text.empty()) text += u"\n";
        const std::string digits = std::to_string(number);
        // std::to_string yields plain ASCII digits, so widening them one by one gives the same
        // characters in UTF-16.
        text += caption + u": " + std::u16string(digits.begin(), digits.end());
    }
    return text;
}

BOOL epDlgCharCount::OnInitDialog()
{
    xDialog::OnInitDialog();
    const std::u16string text = Text();
    SetDlgItemText(IDC_CHARCOUNT_TEXT, text.c_str());
    return TRUE;
}
