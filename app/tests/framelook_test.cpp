// The look commands: a style switch between two styles above 0 passes through style 0 and is
// told twice; the commands change the style, the icon bits and the texture bits with their
// check marks.
#include "app/tests/docfixture.h"

#include "app/shell/epcommandids.h"
#include "app/shell/epframecommands_look.h"
#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xvisualmanager.h"

#include <vector>

using doctest::DocFixture;

// Checks the style switch first as a bare function whose two callbacks are recorded, then through
// commands sent to the frame. The look lives in one visual manager shared by the whole process, so
// the second test runs in a fixture that saves style and flags on construction and puts them back
// on destruction. SendMessage returns only after the command is handled, so the new state can be
// read at once.
TEST(VisualStyleSwitch, BetweenTwoStylesAboveZeroItPassesThroughZero)
{
    const struct
    {
        int from, to;
        std::vector<int> steps;
    } cases[] = {
        {1, 2, {0, 2}},
        {0, 2, {2}},
        {2, 0, {0}},
        {2, 1, {0, 1}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> switched;
        int told = 0;
        const int steps =
            epSwitchVisualStyle(c.from, c.to, [&](int s) { switched.push_back(s); }, [&] { ++told; });
        EXPECT_EQ(switched, c.steps) << c.from << " to " << c.to;
        EXPECT_EQ(told, (int)c.steps.size()) << "each step is told";
        EXPECT_EQ(steps, (int)c.steps.size());
    }
}

namespace
{
// Stands in for a menu item during an update; -1 means the handler has not set that value yet,
// which differs from both 0 and 1.
class RecordingUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = -1;
    int checked = -1;
};

class FrameLook : public DocFixture
{
protected:
    FrameLook() : style(esVisualManager::GetVisualStyle()), flags(xVisualManager::GetInstance()->GetVisualFlags()) {}
    ~FrameLook() override
    {
        xVisualManager* vm = xVisualManager::GetInstance();
        vm->SwitchTo(style);
        // Bits 4 and 5 hold the texture choice: flags of 0x25 give 2.
        vm->SetTextureOption((flags >> 4) & 3);
        // SetIconOption toggles, so only bits that differ from the saved ones may be touched:
        // saved 0b101 against 0b110 now toggles bits 0 and 1.
        for (DWORD bit = 0; bit < 3; ++bit)
            if (((vm->GetVisualFlags() ^ flags) >> bit) & 1) vm->SetIconOption(bit);
    }
    int style;
    DWORD flags;
};
} // namespace

TEST_F(FrameLook, TheCommandsChangeTheLookAndCheckTheCurrentChoice)
{
    frame->SendMessage(WM_COMMAND, epcmd::kVisualStyle3, 0);
    // Commands count from 1, styles from 0.
    EXPECT_EQ(esVisualManager::GetVisualStyle(), 2);
    RecordingUI ui;
    ui.m_nID = epcmd::kVisualStyle3;
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 1);
    ui.m_nID = epcmd::kVisualStyle2;
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 0);
    frame->SendMessage(WM_COMMAND, epcmd::kVisualStyle1, 0);
    EXPECT_EQ(esVisualManager::GetVisualStyle(), 0);

    xVisualManager* vm = xVisualManager::GetInstance();
    const DWORD before = vm->GetVisualFlags();
    frame->SendMessage(WM_COMMAND, epcmd::kIconOption2, 0);
    // Offered only with a background picture; then bit 1 toggles.
    const bool offered = vm->GetBackroundImage() != nullptr;
    EXPECT_EQ((vm->GetVisualFlags() ^ before) & 0xF, offered ? 2u : 0u);
    // This second toggle undoes an accepted command, or makes the first change if the command was
    // refused.
    vm->SetIconOption(1);
    EXPECT_EQ((vm->GetVisualFlags() ^ before) & 0xF, offered ? 0u : 2u) << "the option itself toggles bit 1";
    ui.m_nID = epcmd::kIconOption2;
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, (int)((vm->GetVisualFlags() >> 1) & 1));
    EXPECT_EQ(ui.enabled != 0, offered);

    frame->SendMessage(WM_COMMAND, epcmd::kTexture3, 0);
    EXPECT_EQ((vm->GetVisualFlags() >> 4) & 3, 2u);
    ui.m_nID = epcmd::kTexture3;
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 1);
    ui.m_nID = epcmd::kTexture1;
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.checked, 0);
}
