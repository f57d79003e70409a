#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"

namespace
{
class Manager : public esDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        texts.push_back(std::u16string(text.GetString()));
        types.push_back(type);
        return 6;
    }
    int ShowString(WORD id, UINT type) override
    {
        ids.push_back(id);
        types.push_back(type);
        return 2;
    }
    std::vector<std::u16string> texts;
    std::vector<WORD> ids;
    std::vector<UINT> types;
};
} // namespace

TEST(DialogHook, MessagesReachTheRegisteredManagerOnly)
{
    esDialog dialog;
    EXPECT_EQ(dialog.Show(5u, 0), 0);
    EXPECT_EQ(esMsgBox(u"Hello", 64), 0);
    Manager manager;
    esDialog::Initialize(&manager);
    EXPECT_EQ(esMsgBox(u"Hello", 64), 6);
    EXPECT_EQ(esEnMsgBox(u"Again", 4), 6);
    EXPECT_EQ(esMsgBox((WORD)2597, 33), 2);
    EXPECT_EQ(dialog.Show(0x12345u, 1), 2) << "the number is cut to 16 bits";
    EXPECT_EQ(esMsgBox(static_cast<const WCHAR*>(nullptr), 0), 6);
    esDialog::Initialize(nullptr);
    EXPECT_EQ(esMsgBox(u"gone", 0), 0);
    EXPECT_EQ(manager.texts, (std::vector<std::u16string>{u"Hello", u"Again", u""}));
    EXPECT_EQ(manager.ids, (std::vector<WORD>{2597, 0x2345}));
    EXPECT_EQ(manager.types, (std::vector<UINT>{64, 4, 33, 1, 0}));
}
