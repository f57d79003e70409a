#pragma once
// An icon set of the program: a document of the program's own format whose pages are icons.
// Each page names the button it belongs to by its slice name (a decimal context id) and holds
// its drawing on its fixed canvas, three times over: 16, 20 and 24 pixels wide at 800 document
// units per pixel, side by side from (1600, 1600). The set registers itself in the framework's
// image list, hands every button it has an icon for its image number, and makes one strip of
// cells on the first request, in the drawing that suits the screen's pixel density, each icon
// drawn into its cell on that cell's first draw; a change of the visual style makes the strip
// again from the file.
//
// Ownership: once registered the set belongs to the framework's image list, which deletes it at
// clean-up. The document is held while the page list or an icon not yet drawn needs it: the
// last icon drawn drops it.
#include <utility>
#include <vector>

#include "base/zstring.h"
#include "ui/frame/xbitmap.h"

class esCanvas;
class esDocPage;
class esDocument;

class epIconMap : public xBaseImage
{
public:
    // Nothing is read yet: no pages, image index -1, visual style -1.
    epIconMap(const WCHAR* path, int large, int alternative);
    ~epIconMap() override;

    // (Re)reads the document and its icon pages; 1 when a document was read. A set that is
    // already registered hands its image numbers out again.
    int Load();
    // Loads when no document is held, joins the image list and, with assign, gives the buttons
    // their image numbers: 1 on success. A set held already answers whether it has icons. A
    // set that fails before joining the list is its creator's to delete.
    int Register(int assign);
    // Stores the set's index and gives every button an icon names (set index << 16) | position,
    // as its large image for a large set and as its small one otherwise. Nothing for a negative
    // index.
    void AssignImageIds(int imageIndex);
    // The strip of all icons, built when missing or when the visual style changed; null when
    // the file cannot be read or holds no icon.
    xBitmap* GetBitmap() override;

    // The icon cell in pixels at the screen's density (doubled for a large set) and the drawing
    // it uses: 0, 1 or 2 for the 16, 20 or 24-pixel drawings.
    static int GetCellSize(int large, int* variant);

    int GetImageIndex() const { return m_nImageIndex; }
    int GetIconCount() const { return (int)m_pages.size(); }
    // The context id of the icon at position i; 0 outside the list.
    int GetIconId(int i) const { return i >= 0 && i < (int)m_pages.size() ? m_pages[i].second : 0; }
    esDocument* GetDocument() const { return m_pDocument; }

protected:
    // The canvas an icon page draws: the first of its canvas list, the page's fixed layer; null
    // when the page has none.
    virtual esCanvas* GetIconCanvas(esDocPage* page);

private:
    void ReleaseDocument();
    // Draws the icon at position index into its cell of the strip (the strip's own grid).
    void DrawIcon(int index, Gdiplus::Bitmap* strip);

    // (page, context id); the page pointers are valid only while the document is held.
    std::vector<std::pair<esDocPage*, int>> m_pages;
    int m_nImageIndex = -1;
    zwstr m_path;
    esDocument* m_pDocument = nullptr;
    int m_nVisualStyle = -1;
    // The icons of the strip drawn so far.
    int m_nDrawn = 0;
};
