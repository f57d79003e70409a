#pragma once
// The print layout: how the document's pages become printed sheets.
//
// The page list cuts the document into runs of pages sharing one master and builds a print group
// of print pages per run (esPageList::CreatePrintPages): a single G page, a twin paper, or two G
// pages on one sheet (two-per-sheet and booklet arrangements). The print manager then deals the
// print pages the print log admits onto print papers, one per sheet or columns x rows for an
// N-up sheet, never mixing two groups on one paper. The printing code asks the manager for each
// print paper and lets its print pages draw into the cells the print log computes.
//
// Ownership: the manager owns its groups and its print papers, a group owns its print pages, a
// print paper only points at them. Nothing here is copyable: the manager is rebuilt from the page
// list instead, so it never keeps pages of a master that was removed.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/znocopy.h"

class esRender;
class esMstPage;
class esBaseDoc;
class esPrintLog;
class esPrintManager;

// The content of one printed surface before N-up arrangement.
class esPrintPage
{
public:
    esPrintPage() = default;
    Z_NO_COPY(esPrintPage);
    virtual ~esPrintPage() {}

    // Draws into a render the printing code set up for the cell; flags go to OnPrintPage.
    virtual void Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags) = 0;
    // Whether the log admits the page (every page without a log).
    virtual int InPrintRange(const esPrintLog* log) const = 0;

    // 1 odd side, 0 even side, 255 not set.
    BYTE m_bySide = 255;

protected:
    // Draws G page gpage at its back-page place offset by (dx, dy); 0 when it has no page.
    static int DrawGPage(esRender* render, esMstPage* master, esBaseDoc* doc, int flags, int gpage, int dx, int dy);
};

class esPrintSinglePage : public esPrintPage
{
public:
    explicit esPrintSinglePage(int gpage) : m_nGPage(gpage) {}
    void Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags) override;
    int InPrintRange(const esPrintLog* log) const override;
    int m_nGPage;
};

// Two G pages printed on one sheet (-1: none); the log admits the sheet when it admits either.
class esPrintPagePair : public esPrintPage
{
public:
    int InPrintRange(const esPrintLog* log) const override;
    void SetGPage(int gpage, int first) { (first ? m_nFirstGPage : m_nSecondGPage) = gpage; }
    int m_nFirstGPage = -1;
    int m_nSecondGPage = -1;
};

// Two G pages on one sheet, side by side or one above the other.
class esPrintDoublePage : public esPrintPagePair
{
public:
    explicit esPrintDoublePage(int sideBySide) : m_bSideBySide(sideBySide) {}
    void Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags) override;
    int m_bSideBySide;
};

// A twin paper: both G pages lie on one P page, which draws them together.
class esPrintTwnPage : public esPrintPagePair
{
public:
    void Draw(esRender* render, esMstPage* master, esBaseDoc* doc, int flags) override;
};

// The print pages of one run of pages on one master, in sheet order.
class esPrintGroup
{
public:
    // Takes the non-null entries of pages, in order (the entries are owned from here on).
    esPrintGroup(esMstPage* master, std::vector<std::unique_ptr<esPrintPage>> pages);
    Z_NO_COPY(esPrintGroup);
    virtual ~esPrintGroup() {}

    // ORs 1 for each page of side 1 and 2 for each of side 0.
    void GetFlags(WORD& flags) const;
    // Deals the admitted pages onto new print papers of the manager.
    void BuildPapers(esPrintManager* manager, WORD cols, WORD rows, const esPrintLog* log);
    int GetPageCount() const { return (int)m_pages.size(); }
    esPrintPage* GetPage(int i) const { return (i >= 0 && i < GetPageCount()) ? m_pages[i].get() : nullptr; }
    esMstPage* GetMstPage() const { return m_pMasterPage; }

private:
    // Borrowed.
    esMstPage* m_pMasterPage;
    std::vector<std::unique_ptr<esPrintPage>> m_pages;
};

// One printed sheet: the print pages placed on it (borrowed from their group).
class epPrintPaper
{
public:
    // Capacity cols x rows, at least 1.
    epPrintPaper(WORD cols, WORD rows, esMstPage* master);
    Z_NO_COPY(epPrintPaper);

    // 0 when the paper is full.
    int AddPage(esPrintPage* page);
    // Null outside 0..count - 1.
    esPrintPage* GetPage(int i) const { return (i >= 0 && i < m_wPageCount) ? m_pages[i] : nullptr; }
    int GetPageCount() const { return m_wPageCount; }
    WORD GetCols() const { return m_wCols; }
    WORD GetRows() const { return m_wRows; }
    esMstPage* GetMstPage() const { return m_pMasterPage; }

private:
    WORD m_wCols;
    WORD m_wRows;
    WORD m_wPageCount;
    WORD m_wCapacity;
    esMstPage* m_pMasterPage;
    std::unique_ptr<esPrintPage*[]> m_pages;
};

class esPrintManager
{
public:
    esPrintManager() = default;
    Z_NO_COPY(esPrintManager);
    virtual ~esPrintManager() { Clear(); }

    // Appends the group (owned from here on).
    void Add(std::unique_ptr<esPrintGroup> group);
    // A new print paper after the others (owned from here on).
    void AddPaper(std::unique_ptr<epPrintPaper> paper);
    // Deals all groups onto print papers; a null log: one print page per paper, no range test.
    void BuildPrintPage(const esPrintLog* log);
    // The print papers first (they point into the groups), then the groups.
    void Clear();
    WORD GetFlags() const;
    // Null without groups or papers; index modulo the paper count, from the end with reverse.
    epPrintPaper* GetPrintPaper(int index, int reverse) const;
    int GetPaperCount() const { return (int)m_papers.size(); }
    // Draws print paper index (modulo the count; from the end with reverse order) on the printer
    // page that is open on hdc, as the printing code does: the printer's physical facts first,
    // then each print page into its cell (the first one into every cell with repeat), and the
    // sheet number. 0 when there is no such paper or its cells are too small.
    int PrintPaper(HDC hdc, esBaseDoc* doc, int index);
    int GetPageCount() const { return m_nPageCount; }
    int GetGroupCount() const { return (int)m_groups.size(); }
    esPrintGroup* GetGroup(int i) const { return (i >= 0 && i < GetGroupCount()) ? m_groups[i].get() : nullptr; }

private:
    int m_nPageCount = 0;
    std::vector<std::unique_ptr<esPrintGroup>> m_groups;
    std::vector<std::unique_ptr<epPrintPaper>> m_papers;
};
