#pragma once
// Answer boxes: a mini text whose characters between two break marks (code 8) are a fill-in
// answer, set in its own given font, optionally lowered, underlined and widened to a minimum
// width. The brackets and other characters outside the answer take the sheet's answer-box font.
#include <functional>
#include "document/style/esfont.h"
#include "document/text/esminitext.h"

class esCharEx;

class esAnswerBox : public esBaseMiniText
{
public:
    // Lays the text out in the sheet's answer-box font (kind 6) of fontIndex at zoom, the answer
    // in answerFont. The box's unit is its height / 5: half a unit of margin at each end, a
    // space one unit wide; answers of the true and false marks are lowered by half a unit when
    // the exam style asks. Answers (width, height); (0, 0) for an empty text.
    SIZE RecalcLayout(eg_gui::GDC* dc, esStyleSheet* sheet, eGivenFont answerFont, WORD fontIndex, float zoom);
    // The runs with their baseline at (x, y); the answer only with showAnswer. Nothing for a box
    // not laid out or of no width.
    void Draw(esRender* render, int x, int y, WORD fontIndex, float zoom, int showAnswer);
    // The runs outside the answer as scene text: the answer never reaches the scene. Always a
    // zero ABC.
    ABC Load(elfPage* page, elfSubject* subject, int x, int y, WORD fontIndex, float zoom);
    // The line under the answer span (first mark to the cell after the last), one pen width
    // below the descent; nothing without a pair of marks.
    void DrawUnderLine(esRender* render, esFont* font, int x, int y);
    void LoadUnderLine(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    // A filled marker in the font colour standing on (x, y), 3/4 of the font height tall.
    static void DrawTriangle(esRender* render, esFont* font, int x, int y);
    static void LoadTriangle(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    // Every cell after the n-th mark moves right by n x extra; the new total width.
    int InflateWidth(int extra);
    // Centres the answer in a blank at least minimum wide; the new total width (minimum for an
    // empty box).
    int AdjustMidWith(int minimum);
    // The box as plain text inside host's line, spaced from its neighbours; markText writes
    // each mark's text (mark number from 0) and answers the last character it wrote (below 32
    // for none).
    void GetTextEx(zArchive& ar, esCharEx* host, const std::function<WCHAR(int)>& markText) const;

    eGivenFont GetGivenFontID() const { return m_answerFont; }
    int GetAnswerLowering() const { return m_nAnswerLowering; }

protected:
    // The first break mark and the last one after it; 0 without two.
    int GetBreakPos(int& first, int& last) const;

private:
    // The glyph runs with their baseline at (x, y): emit gets the run's glyphs, positions,
    // count, face and whether it is inside the answer.
    void CollectRuns(int x, int y,
                     const std::function<void(const WORD*, const Gdiplus::PointF*, int, WORD, int)>& emit) const;

    eGivenFont m_answerFont = (eGivenFont)0;
    int m_nAnswerLowering = 0;
};
