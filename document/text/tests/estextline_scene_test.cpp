// Tab leaders loaded into the play scene: spans grouped as drawing groups them, the final span
// of a tab the indent absorbed left out, and the kind bits of a tab's code not hiding its leader.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"

namespace
{
// Stands in for a laid-out line: the records are filled by hand, so a tab's place and width are
// known without running a layout.
class SceneTabLine : public linetest::PlainLine
{
public:
    const tag_ZABC* GetLayoutRecords() const override
    {
        // There must be one record more than characters, the last closing the line. An empty line,
        // or text inserted without AddTabs, therefore gives null.
        return records.size() > (size_t)m_nLength ? records.data() : nullptr;
    }
    // Tabs 2000 wide from x 1000, each in its own format.
    void AddTabs(const std::vector<WORD>& fonts)
    {
        // Two tabs leave records at x 1000, 3000 and 5000, the last with width 0. A second call
        // would restart the records but not the text, so call this once per line.
        records.assign(1, tag_ZABC{1000, 0, 0});
        for (WORD w : fonts)
        {
            const WCHAR tab = 9;
            InsertString(&tab, 1, w, -1);
            records.back().w = 2000;
            records.push_back(tag_ZABC{records.back().x + 2000, 0, 0});
        }
    }
    std::vector<tag_ZABC> records;
};

struct Items
{
    int pens = 0, paths = 0, texts = 0, glyphs = 0;
};

// Looks at direct children only; anything nested deeper is not counted.
Items Count(const elfSubject* s)
{
    Items n;
    for (int i = 0; i < s->GetCount(); i++)
    {
        if (dynamic_cast<const elfPen*>(s->GetAt(i))) n.pens++;
        if (dynamic_cast<const elfPathGeometry*>(s->GetAt(i))) n.paths++;
        if (auto* t = dynamic_cast<const elfFixedText*>(s->GetAt(i)))
        {
            n.texts++;
            n.glyphs += t->GetCharCount();
        }
    }
    return n;
}
} // namespace

TEST(LineScene, TabLeadersLoadAsSpans)
{
    layouttest::TestSheet ts;
    ts.sheet.GetFont(0, 1.0f)->m_nHeight = 400;
    elfPage page(nullptr);
    page.SetStyleSheet(&ts.sheet);
    const WORD rule = ts.sheet.MakeExtraFont((WORD)0, 15), dots = ts.sheet.MakeExtraFont((WORD)0, 1);
    const WORD markedDots = ts.sheet.MakeExtraFont((WORD)0, 0x8001), plain = ts.sheet.MakeExtraFont((WORD)0, 0);
    struct Case
    {
        const char* what;
        std::vector<WORD> tabs;
        DWORD firstFlags;
        int pens, paths, texts;
    };
    // A drawn rule counts as one pen and one path, dots as one text. In the last case both tabs
    // form one span, so the flag on its first tab drops the second tab's rule too.
    const Case cases[] = {
        {"a rule over two tabs: one line", {rule, rule}, 0, 1, 1, 0},
        {"dots over three tabs: one series", {dots, dots, dots}, 0, 0, 0, 1},
        {"kind bits above the leader keep the dots", {markedDots}, 0, 0, 0, 1},
        {"no leader loads nothing", {plain, plain}, 0, 0, 0, 0},
        {"the indent absorbed the final span's first tab", {rule, rule}, 0x02000000, 0, 0, 0},
    };
    for (const Case& k : cases)
    {
        SceneTabLine line;
        line.AddTabs(k.tabs);
        line.ResetChrRelation(&ts.sheet);
        // The flag shares the field with the width: 2000 becomes 0x020007D0. AddTabs assigns the
        // width, so it has to run first.
        line.records[0].w |= k.firstFlags;
        // A fresh root per case keeps the counts apart.
        elfSubject* root = page.AddPage(nullptr, 0);
        // The return value is the index of the run's last tab, even when nothing was loaded.
        EXPECT_EQ(line.LoadPathTab(&page, root, 0, (int)k.tabs.size(), 0, 1200, 1.0f), (int)k.tabs.size() - 1)
            << k.what;
        const Items n = Count(root);
        EXPECT_EQ(n.pens, k.pens) << k.what;
        EXPECT_EQ(n.paths, k.paths) << k.what;
        EXPECT_EQ(n.texts, k.texts) << k.what;
        if (k.texts)
        {
            // The test metrics make every glyph 500 wide: one series over the whole run.
            const int inset = ts.sheet.GetFont(k.tabs[0], 1.0f)->GetFontHeight() / 10;
            // At a font height of 400 the inset is 40, so three tabs give 5920 / 500 = 11 glyphs;
            // a separate series per tab would give 3 each, 9 in all.
            EXPECT_EQ(n.glyphs, (2000 * (int)k.tabs.size() - 2 * inset) / 500) << k.what;
        }
    }
}
