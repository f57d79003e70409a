#pragma once
// Characters that the document has already placed, one position each, as one DirectWrite glyph
// run. The run's baseline origin is the first character's position; every glyph is placed by its
// offset from there (all advances are 0), so the run draws the characters exactly where the
// model put them. An optional transform (a narrowed or widened font) applies about the origin.
//
// A run is empty until Create succeeds and then does not change. Made and drawn on the thread
// that draws the show.
#include <dwrite.h>

#include <memory>
#include <vector>

#include "document/player/direct2d/d2dmatrix.h"

class DWFont;
class D2DRenderTarget;
class D2DBrush;

class DWGlyphRun
{
public:
    DWGlyphRun();
    // Holds a reference to the font face: never copied.
    DWGlyphRun(const DWGlyphRun&) = delete;
    DWGlyphRun& operator=(const DWGlyphRun&) = delete;
    virtual ~DWGlyphRun();

    // Builds the run from one UTF-16 unit per character and the characters' baseline positions;
    // the transform may be null. Returns IsValid: 0 without a font face or when the face cannot
    // map the characters. Called once per run: callers test IsValid first.
    int Create(DWFont* font, const unsigned short* chars, const D2D_POINT_2F* positions, unsigned count,
               const D2D_MATRIX_3X2_F* transform);
    // 1 once the run has its font face.
    int IsValid() const { return m_run.fontFace ? 1 : 0; }

    // The glyphs with the brush at the baseline origin, under the run's transform (applied first)
    // when it has one; the target's transform is left as it was.
    void Draw(D2DRenderTarget* target, D2DBrush* brush);

    const DWRITE_GLYPH_RUN* GetDrawGlyphRun() const { return &m_run; }
    operator const DWRITE_GLYPH_RUN*() const { return &m_run; }
    D2D_POINT_2F GetOrigin() const { return m_origin; }
    const D2DMatrix* GetTransform() const { return m_pTransform.get(); }

private:
    DWRITE_GLYPH_RUN m_run;
    std::vector<UINT16> m_indices;
    std::vector<FLOAT> m_advances;
    std::vector<DWRITE_GLYPH_OFFSET> m_offsets;
    DWRITE_MEASURING_MODE m_mode = DWRITE_MEASURING_MODE_NATURAL;
    D2D_POINT_2F m_origin{0, 0};
    std::unique_ptr<D2DMatrix> m_pTransform;
};
