// Copying a text's content into a new line through the text maker, re-fonted by a font
// exchanger when one is given (the outline pane's headings).
#include "document/formula/estemplates.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/esfontexchanger.h"
#include "document/text/estextline.h"
#include "document/text/estextmaker.h"

namespace
{
// The last code fed, across nested boxed texts.
struct TextContentFeed
{
    WCHAR previous = 0;
    // Set at a tab that IsTab accepts; it ends the feed at every nesting level.
    bool stopped = false;
};

// Feeds one text's characters to the maker, skipping leading blanks and reducing runs of spaces
// and tabs to the first of them: a, tab, space, b arrives as a, tab, b.
void FeedTextContent(esText* text, esTextMaker* maker, esFontExchanger* exchanger, TextContentFeed& feed)
{
    const int n = text->length();
    int i = 0;
    while (i < n && text->GetAt(i) <= 32 && text->GetAt(i) != ES_CHR_OBJECT) i++;
    for (; i < n && !feed.stopped; i++)
    {
        const WCHAR c = text->GetAt(i);
        if (c == 9)
        {
            if (exchanger && text->IsTab(exchanger->GetSheet(), i, 0x8000))
            {
                feed.stopped = true;
                return;
            }
            if (feed.previous == 32) continue;
            maker->AppendChr(9, exchanger ? exchanger->MakeFont(32, text->m_wFont) : text->m_wFont);
            // The tab is remembered as a space so that a blank following it is dropped.
            feed.previous = 32;
            continue;
        }
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = text->GetChrObj(i);
            if (!obj) continue;
            if (obj->isKindOf(esTmplBox::ID()))
            {
                esEquBox* box = static_cast<esTmplBox*>(obj)->box(0);
                // A box holding exactly one line is dissolved into the surrounding text; with
                // several lines the whole object is cloned below.
                if (box && box->GetFirst() && box->GetFirst() == box->GetLast())
                {
                    // Sharing the same feed lets blanks collapse across the box's edge and lets a
                    // stop inside it end the outer loop too.
                    FeedTextContent(box->GetFirst(), maker, exchanger, feed);
                    continue;
                }
            }
            if (esChrObj* copy = obj->Clone(text, exchanger))
            {
                maker->AppendObj(copy);
                feed.previous = 8;
            }
            continue;
        }
        if (c < 32) continue;
        if (c == 32 && feed.previous == 32) continue;
        const WORD font = text->GetFontAt(i);
        maker->AppendChr(c, exchanger ? exchanger->MakeFont(c, font) : font);
        feed.previous = c;
    }
}
} // namespace

void esText::GetTextContent(esTextMaker* maker, esFontExchanger* exchanger)
{
    if (!maker) return;
    TextContentFeed feed;
    FeedTextContent(this, maker, exchanger, feed);
}

// Replaces this line's content with a copy of the source's, preceded by its bullet text when head
// is set. Copying a line onto itself is refused because the clearing would destroy the source.
void esTextLine::CopyTextFrom(esTextLine* source, int head, esFontExchanger* exchanger)
{
    if (!source || source == this) return;
    ClearAllContent(1);
    m_wFont = exchanger ? exchanger->GetLineFont() : source->m_wFont;
    // The maker unlinks and re-marks its first line: it builds on a loose line of its own.
    esTextLine* scratch = new esTextLine();
    esTextMaker maker(scratch);
    if (head && source->isKindOf(esPara::ID()))
    {
        const esLineHead* lineHead = static_cast<esPara*>(source)->GetLineHead();
        const esBullet* bullet = lineHead ? lineHead->GetBullet() : nullptr;
        if (bullet && bullet->IsValid())
        {
            const WORD headFont = bullet->GetFontIdx();
            // The face stays 0xFFFF unless the exchanger has a sheet and that sheet yields the
            // bullet's font.
            WORD face = 0xFFFF;
            if (exchanger && exchanger->GetSheet())
                if (const esFont* f = exchanger->GetSheet()->GetFont(headFont, 1.0f)) face = f->m_wFontID;
            const zwstr& text = bullet->GetString();
            for (int k = 0; k < text.GetLength(); k++)
            {
                const WCHAR c = text[k];
                if (c < 32) continue;
                // Without an exchanger the bullet's characters take the source line's own font,
                // not the bullet's.
                maker.AppendChr(c, exchanger ? exchanger->MakeFontEx(c, face) : source->m_wFont);
            }
        }
    }
    source->GetTextContent(&maker, exchanger);
    esTextLine* built = maker.TakeLine();
    // The old content is already cleared at this point, so without a built line this one stays
    // empty.
    if (!built) return;
    // The content moves over first, which leaves the built line as a shell to delete.
    TransferFrom(built);
    delete built;
}
