// The texts of an engineering symbol that arrives on a canvas with its links or is edited by the
// creation loop: a dimension's number is asked for in the dimension text dialog, which opens on
// the value the symbol shows, its sign read as the tag; objects placed without links ask nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/dialogs/function/epdlgbztext.h"
#include "app/tests/canvasview.h"
#include "document/canvas/esshapedime.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/segments/esdimseg.h"
#include "document/segments/essegradius.h"
#include "platform/testing/uidriver.h"

namespace
{
// The radius dimension's tool.
constexpr WORD kRadiusTool = 0x8808;

class SymbolTexts : public viewtest::CanvasView
{
protected:
    SymbolTexts() { ShowCanvasAround(POINT{3000, 3000}); }
    // A radius dimension drawn with its tool from the centre outwards.
    esShapeBase* DrawRadius()
    {
        if (!agent->BeginCreateShape(kRadiusTool)) return nullptr;
        const POINT from = Doc(POINT{3000, 3000}), to = Doc(POINT{6000, 3000});
        CreateDragUntil(from, to, [this] { return Radius() != nullptr; });
        agent->SetActiveTool(0, 1);
        return Radius();
    }
    esShapeBase* Radius()
    {
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_RADIUS) return s;
        return nullptr;
    }
};
} // namespace

TEST_F(SymbolTexts, TheDimensionTextDialogOpensOnTheShownValue)
{
    ASSERT_NE(view, nullptr);
    esShapeBase* radius = DrawRadius();
    ASSERT_NE(radius, nullptr) << "the radius tool made no dimension";
    zwstr shown;
    ASSERT_TRUE(static_cast<esDimBase*>(radius->GetSeg())->GetValueInfo(doc->GetStyleSheet(), shown));
    ASSERT_FALSE(shown.IsEmpty());
    int tag = -1;
    std::u16string value;
    session.OnModal(IDD_BZTEXT, [&](HWND dialog) {
        for (int i = 0; i < 4; i++)
            if (::IsDlgButtonChecked(dialog, IDC_BZTEXT_TAG + i) == BST_CHECKED) tag = i;
        value = session.Edit(IDC_BZTEXT_VALUE).Text();
        session.Click(IDCANCEL);
    });
    agent->EditSymbolTexts(radius);
    session.ExpectModalsDone();
    epDlgBZText reference(nullptr);
    reference.SetText(shown.GetString());
    EXPECT_EQ(tag, reference.GetTag()) << "the value's sign did not choose the tag";
    EXPECT_EQ(zwstr(value.c_str()), reference.GetValue());
}

// A symbol arriving with its links asks for its texts; without links it does not, and other
// objects never do.
TEST_F(SymbolTexts, OnlyLinkedArrivalsAskForTheTexts)
{
    ASSERT_NE(view, nullptr);
    int asked = 0;
    esSnapManager manager;
    for (int link : {0, 1})
    {
        auto* copy = new esShapeDime(&manager, kRadiusTool, 0);
        ASSERT_NE(copy->GetSeg(), nullptr);
        if (link)
            session.OnModal(IDD_BZTEXT, [&](HWND) {
                asked++;
                session.Click(IDOK);
            });
        ASSERT_TRUE(agent->OnBeginModify(0x8000000));
        agent->AddObjectsToCanvas(Canvas(), copy, 2, link);
        agent->OnEndModify(1, 0);
        session.ExpectModalsDone();
        EXPECT_EQ(asked, link) << "link " << link;
    }
}
