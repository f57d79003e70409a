#pragma once
// What the resource tree tests stand on: the user's folders, the shipped data folder (its path
// without a trailing separator), a shown window to hold the tree, library files made there, and
// the root list a tree loads: a user root "Mine" with the libraries, then the read-only root
// "System" with its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxcmn.h>
#include <afxwin.h>

#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "document/core/ephost.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace panestest
{
class TreeHost : public CWnd
{
public:
    TreeHost() { CreateEx(0, AfxRegisterWndClass(0), u"tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0); }
    ~TreeHost() override { DestroyWindow(); }
};

template <class Tree> struct LibraryTree : ::testing::Test
{
    uitest::UserFolders folders;
    std::string data;
    TreeHost host;
    Tree tree;

    void SetUp() override
    {
        data = testsupport::U8(std::u16string(epGetDataPath(u"Data", 1).GetString()));
        ASSERT_FALSE(data.empty());
        if (data.back() == '/') data.pop_back();
    }
    void TearDown() override
    {
        if (tree.m_hWnd) tree.DestroyWindow();
    }
    // The tree shown in the host, with the roots of the saved list loaded.
    void Create()
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 280, 380), &host, 100));
        tree.LoadRoots();
    }
    std::u16string T(HTREEITEM item) { return std::u16string((LPCWSTR)tree.GetItemText(item)); }
    // The children's texts, each followed by a space.
    std::u16string Children(HTREEITEM parent)
    {
        std::u16string out;
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c)) out += T(c) + u" ";
        return out;
    }
    std::string Lib(const std::string& file, const char16_t* name)
    {
        const std::string path = data + "/" + file;
        EXPECT_TRUE(epStorage::CreateLibrary(zwstr(testsupport::U16(path).c_str()), name));
        return path;
    }
    void List(const std::vector<std::string>& mine, const std::vector<std::string>& readOnly = {})
    {
        epResRootList list;
        auto* user = new epResRoot;
        user->kind = 4;
        user->name = u"Mine";
        for (const auto& p : mine) user->NewLibrary(zwstr(testsupport::U16(p).c_str()), nullptr);
        list.Insert(user);
        auto* fixed = new epResRoot;
        fixed->kind = 1;
        fixed->name = u"System";
        for (const auto& p : readOnly) fixed->NewLibrary(zwstr(testsupport::U16(p).c_str()), nullptr);
        list.Insert(fixed);
        list.Save();
    }
};
} // namespace panestest
