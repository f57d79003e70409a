#pragma once
// A string laid out in a rectangle with its alignment, kept as a byte record (its colour and its
// text) and drawn through a text layout (Direct2D) or string drawing (GDI+). Labels of formula
// templates and text segments make it. Included by elfscene.h.
#include "document/scene/elfgeometry.h"

#include <memory>
#include <vector>

class DWTextLayout;

class elfString : public elfBufferContent
{
public:
    ELF_ITEM_IDENTITY(elfString, elfBufferContent)
    // Record codes.
    enum : BYTE
    {
        cmd_string_color = 1,
        cmd_string_text = 2,
    };
    // Alignment byte: horizontal in bits 0-1, vertical in bits 4-5.
    enum : BYTE
    {
        alignment_horz_left = 0,
        alignment_horz_center = 1,
        alignment_horz_right = 2,
        alignment_vert_top = 0,
        alignment_vert_center = 16,
        alignment_vert_bottom = 32,
    };
    // The most units a string keeps.
    static constexpr int kMaxText = 4096;

    elfString();
    // Records the text (at most kMaxText units), the rectangle and the alignment when count > 0.
    elfString(const WORD* text, int count, const RECT* rect, BYTE alignment);
    ~elfString() override;
    // Records the colour; the last one recorded colours the text.
    void SetTextColor(DWORD colour);

    // What the record holds (a later text replaces an earlier one); ok is 0 for a record with a
    // code it does not know.
    struct Content
    {
        int ok = 1;
        DWORD colour = 0xFF01;
        std::vector<WORD> text;
        D2D_RECT_F rect{0, 0, 0, 0};
        BYTE alignment = 0;
    };
    Content Read() const;
    DWORD GetTextColor() const { return Read().colour; }
    std::vector<WORD> GetText() const { return Read().text; }
    int GetCharCount() const { return (int)Read().text.size(); }
    BYTE GetAlign() const { return Read().alignment; }

    // Direct2D: the layout at the rectangle's top left in the pass's font; nothing without one.
    // GDI+: the text in its rectangle, moved down a tenth of the font's size, near, centre or far
    // each way; nothing without the pass's font.
    ELF_RENDER_OVERRIDES;
    // Hit through its laid-out text only: never before the layout was made on a frame.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;

protected:
    // Makes the layout from the record; 0 without a font, with a layout already, or when the
    // record holds no text or a code it does not know.
    int CreateResource(D2DDevice* device, DWFont* font);

private:
    std::unique_ptr<DWTextLayout> m_pLayout;
    DWORD m_crText = 0xFF01;
    D2D_POINT_2F m_origin{0, 0};
    elfTextInk m_ink;
};
