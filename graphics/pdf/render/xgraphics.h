#pragma once
// The PDF back end of the renderer: drawing between the start and the end of a page becomes
// content-stream operators of that page; a GDI+ graphics object on the device context answers
// what PDF cannot (text measurement, clip queries, modes, state identifiers).
#include "base/znocopy.h"
#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/render/xpdfrenderer.h"
#include "graphics/render/egrender.h"

namespace eg_pdf
{
class pdfPage;
class pdfContent;
class XGraphics;
class XFont_Metrics;

// One XGraphics::Save: the world transform then, and the GDI+ state value. The content writer
// finds the PDF state saved with it by its address.
class XGraphicsState
{
public:
    XGraphicsState(XGraphics* owner, int id, const XMatrix& transform)
        : m_transform(transform), m_pOwner(owner), m_id(id), m_pNext(nullptr)
    {
    }
    virtual ~XGraphicsState() = default;
    Z_NO_COPY(XGraphicsState);

    XMatrix m_transform;
    XGraphics* m_pOwner;
    int m_id;
    XGraphicsState* m_pNext;
};

class XGraphicsStateStack
{
public:
    explicit XGraphicsStateStack(XGraphics* owner) : m_pOwner(owner) {}
    ~XGraphicsStateStack();
    Z_NO_COPY(XGraphicsStateStack);

    void Push(XGraphicsState* state);
    // Pops down to the state with the id and hands it to the caller, deleting the newer ones;
    // null, with nothing popped, when no state has the id.
    XGraphicsState* PopTo(int id);
    int GetCount() const { return m_nCount; }

private:
    int m_nCount = 0;
    XGraphics* m_pOwner;
    XGraphicsState* m_pHead = nullptr;
};

class XGraphics : public eg_gi::IEsRenderer
{
public:
    // A null device context leaves the renderer without a GDI+ object (IsNull).
    XGraphics(HDC hdc, float sx, float sy);
    ~XGraphics() override;
    Z_NO_COPY(XGraphics);

    // Opens a new content stream on the page (mode 1 before the others, 2 replacing them,
    // else after them) and resets the transform; returns 1.
    int OpenPage(pdfPage* page, int contentMode, int unit);
    // The writer of the open page; null when none is open.
    XPdfRenderer* GetWriter() const { return m_pRenderer; }
    // Stores the page's operators and forgets the page; returns 1.
    int ClosePage();
    pdfPage* GetPage() const { return m_pPage; }

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    EG_RENDERER_OVERRIDES;
    int FillPath(eg_gi::IEsBrush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                 eg_gi::IEsGeometry* geometry) override;

    // The metafile's source rectangle drawn into a bitmap of 609.6 pixels per inch of the
    // destination (dw, dh in logical units), at most 4096 pixels on its long side; null when
    // the destination is under two pixels.
    static Gdiplus::Bitmap* RenderMetafileToBitmap(Gdiplus::Image* image, int sx, int sy, int sw, int sh, int dw,
                                                   int dh);

private:
    void PassTransform();
    void ClearPageState();
    int DrawPicture(Gdiplus::Image* image, const Gdiplus::RectF& dest, int sx, int sy, int sw, int sh);

    XPdfRenderer* m_pRenderer;
    pdfContent* m_pContent;
    int m_unit;
    XGraphicsStateStack m_stateStack;
    XMatrix m_transform;
    Gdiplus::Graphics* m_pGraphics;
    pdfPage* m_pPage;
};

class XPen : public eg_gi::IEsPen
{
public:
    explicit XPen(eg_gi::eg_pen* source) : IEsPen(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

class XBrush : public eg_gi::IEsBrush
{
public:
    explicit XBrush(eg_gi::eg_brush* source) : IEsBrush(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    // The writer reads the source brush itself when it writes a fill.
    void Update(eg_gi::IEsRenderer*) override {}
    void CreateSolid(eg_gi::IEsRenderer*) override {}
    void CreateHatch(eg_gi::IEsRenderer*) override {}
    void CreateTexture(eg_gi::IEsRenderer*) override {}
    void CreateLinearGradient(eg_gi::IEsRenderer*) override {}
    void CreateGradient(eg_gi::IEsRenderer*) override {}
};

class XImage : public eg_gi::IEsImage
{
public:
    explicit XImage(eg_gi::eg_image* source) : IEsImage(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

class XPath : public eg_gi::IEsGeometry
{
public:
    explicit XPath(eg_gi::eg_path* source) : IEsGeometry(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

// A GDI+ font for measuring, whose metrics are written back into the font source; every font
// is written as a Unicode (Type0) font.
class XFont : public eg_gi::IEsFont
{
public:
    XFont(eg_gi::IEsRenderer* renderer, eg_gi::eg_win_font* source);
    ~XFont() override;
    Z_NO_COPY(XFont);

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer* renderer) override;
    Gdiplus::Font* GetGdiFont() const { return m_pGdiFont; }
    const XPdfFontOptions& GetOptions() const { return m_options; }
    int IsVertical() const { return m_bVertical; }
    WORD GetEmHeight() const { return m_emHeight; }
    WORD GetCellAscent() const { return m_cellAscent; }
    WORD GetCellDescent() const { return m_cellDescent; }
    // The descriptor's metrics, read once; null for a face the font code cannot embed.
    const XFont_Metrics* LoadMetrics();

private:
    XPdfFontOptions m_options;
    int m_bVertical = 0;
    WORD m_emHeight = 0;
    WORD m_cellAscent = 0;
    WORD m_cellDescent = 0;
    XFont_Metrics* m_pMetrics = nullptr; // owned
    Gdiplus::Font* m_pGdiFont;
};
} // namespace eg_pdf
