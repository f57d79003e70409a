// The new-document dialog's tree, and the icons its trees share.
#include "app/dialogs/page/eptreelistctrl.h"

#include <winresource.h>

#include "app/dialogs/page/epdlgdoctype.h"
#include "base/zsystem.h"

namespace
{
constexpr int kIcon = 16;
constexpr int kIcons = 11; // room up to the page type's image
constexpr int kStripW = kIcon * kIcons;
constexpr COLORREF kTransparent = RGB(255, 0, 0);

struct PackedBitmap
{
    BITMAPINFOHEADER header;
    DWORD pixels[kStripW * kIcon];
};

// Draws the program's own icons into a top-down strip of COLORREF-ordered pixels.
class IconPainter
{
public:
    explicit IconPainter(DWORD* pixels) : m_px(pixels) {}
    void Fill(int icon, int l, int t, int r, int b, COLORREF c)
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) Put(icon, x, y, c);
    }
    void Frame(int icon, int l, int t, int r, int b, COLORREF c)
    {
        Fill(icon, l, t, r, t + 1, c);
        Fill(icon, l, b - 1, r, b, c);
        Fill(icon, l, t, l + 1, b, c);
        Fill(icon, r - 1, t, r, b, c);
    }
    void Put(int icon, int x, int y, COLORREF c)
    {
        if (x < 0 || y < 0 || x >= kIcon || y >= kIcon) return;
        // A 32-bit DIB keeps blue in the low byte.
        m_px[y * kStripW + icon * kIcon + x] = (DWORD)(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16));
    }

    // A sheet with its top-right corner folded over.
    void Sheet(int icon)
    {
        const COLORREF edge = RGB(96, 96, 96), paper = RGB(255, 255, 255);
        Fill(icon, 3, 1, 13, 15, paper);
        Frame(icon, 3, 1, 13, 15, edge);
        for (int i = 0; i < 4; ++i)
        {
            Fill(icon, 9 + i, 1, 13, 2 + i, kTransparent); // cut off the corner
            Put(icon, 9 + i, 1 + i, edge);                 // the fold's diagonal
        }
        Fill(icon, 9, 1, 10, 5, edge);
        Fill(icon, 9, 4, 13, 5, edge);
    }
    void Folder(int icon, bool open)
    {
        const COLORREF edge = RGB(160, 120, 20), body = RGB(250, 210, 90), light = RGB(255, 236, 160);
        Fill(icon, 1, 3, 7, 5, body); // the tab
        Frame(icon, 1, 3, 7, 5, edge);
        Fill(icon, 1, 4, 15, 14, body);
        Frame(icon, 1, 4, 15, 14, edge);
        if (open)
        {
            // The front leans forward, showing the inside.
            for (int y = 7; y < 14; ++y)
            {
                const int shift = (13 - y) / 2;
                Fill(icon, 2 + shift, y, 16 - (13 - y) / 3, y + 1, light);
                Put(icon, 1 + shift, y, edge);
            }
            Fill(icon, 4, 7, 16, 8, edge);
        }
    }

private:
    DWORD* m_px;
};

const PackedBitmap* TreeIconBitmap()
{
    static const PackedBitmap* packed = [] {
        auto* b = new PackedBitmap{};
        b->header.biSize = sizeof(BITMAPINFOHEADER);
        b->header.biWidth = kStripW;
        b->header.biHeight = -kIcon; // top-down
        b->header.biPlanes = 1;
        b->header.biBitCount = 32;
        b->header.biCompression = BI_RGB;
        b->header.biSizeImage = sizeof(b->pixels);
        IconPainter paint(b->pixels);
        for (int i = 0; i < kIcons; ++i) paint.Fill(i, 0, 0, kIcon, kIcon, kTransparent);
        paint.Sheet(kTreeImagePageType);
        paint.Sheet(kTreeImageTemplate);
        // A template: a sheet with a heading band and lines of text.
        paint.Fill(kTreeImageTemplate, 5, 6, 11, 8, RGB(60, 110, 200));
        for (int y = 9; y < 14; y += 2) paint.Fill(kTreeImageTemplate, 5, y, 11, y + 1, RGB(150, 150, 150));
        paint.Folder(kTreeImageCategory, false);
        paint.Folder(kTreeImageCategoryOpen, true);
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(IDB_DOCTYPE_TREE), b, sizeof(PackedBitmap)}};
        PlatformRegisterResources(nullptr, resources, 1);
        return b;
    }();
    return packed;
}
} // namespace

BEGIN_MESSAGE_MAP(epTreeListCtrl, CTreeCtrl)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL epTreeListCtrl::CreateTreeImages(CImageList& images)
{
    TreeIconBitmap();
    HBITMAP strip = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_DOCTYPE_TREE));
    if (!strip) return FALSE;
    const BOOL made = images.Create(kIcon, kIcon, ILC_COLOR16 | ILC_MASK, 10, 1) && images.Add(strip, kTransparent) >= 0;
    ::DeleteObject(strip);
    return made;
}

void epTreeListCtrl::SetUpTree(CTreeCtrl& tree, CImageList& images)
{
    tree.SetItemHeight((SHORT)zPixel(18));
    if (images.GetSafeHandle()) tree.SetImageList(&images, TVSIL_NORMAL);
}

void epTreeListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    HTREEITEM hit = HitTest(point);
    if (hit && hit == GetSelectedItem())
    {
        // The dialog lies above the tab page and the tab control.
        for (HWND up = ::GetParent(m_hWnd); up; up = ::GetParent(up))
            if (auto* dialog = dynamic_cast<epDlgDocType*>(CWnd::FromHandlePermanent(up)))
            {
                dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCTYPE_OK, BN_CLICKED), 0);
                break;
            }
    }
    CTreeCtrl::OnLButtonDblClk(flags, point);
}
