#pragma once
// The tree of the new-document dialog's lists: a double click on the item that is already
// selected presses the dialog's OK, as choosing and confirming in one gesture.
#include <afxcmn.h>

// The trees' icons: bitmap 133 holds 16 x 16 images side by side, red marking the transparent
// pixels. Page types show image 10; categories 7, and 8 while selected; templates 1.
constexpr UINT IDB_DOCTYPE_TREE = 133;
constexpr int kTreeImageTemplate = 1;
constexpr int kTreeImageCategory = 7;
constexpr int kTreeImageCategoryOpen = 8;
constexpr int kTreeImagePageType = 10;

class epTreeListCtrl : public CTreeCtrl
{
public:
    epTreeListCtrl() = default;

    // Makes `images` the trees' image list from bitmap 133; FALSE when it could not be made.
    static BOOL CreateTreeImages(CImageList& images);
    // Gives the tree the image list and the dialog's row height (18 pixels at 96 dpi).
    static void SetUpTree(CTreeCtrl& tree, CImageList& images);

protected:
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
