#pragma once
// The base of a test's stand-in for the program's dialog manager: the library's message boxes
// go to the test's object while it lives, and whatever manager was in place comes back after;
// and the stand-in that records each message.
#include <string>
#include <vector>

#include "base/znocopy.h"
#include "document/exam/esdialog.h"

namespace estest
{
// Installs itself as the dialog manager for its lifetime and gives the previous one back after.
class ScopedDialogManager : public esDialogManager
{
public:
    ScopedDialogManager() : m_old(esDialog::m_pDM) { esDialog::Initialize(this); }
    ~ScopedDialogManager() override { esDialog::Initialize(m_old); }
    Z_NO_COPY(ScopedDialogManager);

private:
    esDialogManager* m_old;
};

// The dialog manager alone, keeping each message asked for: its number (0 for one asked by
// text), its text (empty for one asked by number) and its type. Every message is answered
// `answer`, IDOK unless the test sets another.
class RecordingMessages : public ScopedDialogManager
{
public:
    struct Shown
    {
        WORD number;
        std::u16string text;
        UINT type;
    };

    int ShowText(const zwstr& text, UINT type) override
    {
        shown.push_back({0, std::u16string(text.GetString()), type});
        return answer;
    }
    int ShowString(WORD number, UINT type) override
    {
        shown.push_back({number, u"", type});
        return answer;
    }
    // The numbers of the messages, in the order asked.
    std::vector<WORD> Numbers() const
    {
        std::vector<WORD> numbers;
        for (const Shown& s : shown)
            numbers.push_back(s.number);
        return numbers;
    }

    std::vector<Shown> shown;
    int answer = IDOK;
};
} // namespace estest
