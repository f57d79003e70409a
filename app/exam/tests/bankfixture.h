#pragma once
// What the bank tree's tests stand on: private user folders, the process-wide tree emptied
// before and after, the two bank lists, banks made through esQBank and list files written
// byte by byte; small readers of the bank dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/exam/epbanktree.h"
#include "app/tests/appfixture.h"
#include "base/zarchive.h"
#include "document/testing/questionrecord_fixture.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "platform/testing/uidriver.h"
#include <user_backend.h>

namespace banktest
{
using testsupport::U16;
using testsupport::U8;

inline std::string Bytes(const zMemory& m)
{
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}

inline esQItem* Item(int id, int iid, int type, int serial, const char16_t* title)
{
    auto* q = new esQItem();
    q->m_nID = id;
    q->m_nIID = iid;
    q->m_nType = type;
    q->m_nSerial = serial;
    q->m_strTitle = title;
    return q;
}

using Paragraphs = questionrecord::Paragraphs;

// One question entry as a document's copy writes it: the paragraph count, the sheet's version,
// the sheet and the paragraphs of the natures given (8 stem, 9 answer); head: the first is the
// question's head.
inline void WriteQuestion(zArchive& ar, const Paragraphs& paras, int head = 0)
{
    ar.WriteWord((WORD)paras.size());
    if (!paras.empty()) questionrecord::Write(ar, paras, head != 0);
}

// A bank row made from the paragraphs, as a document's copy gives them.
inline esQExam RealExam(const Paragraphs& paras, int head = 0)
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        WriteQuestion(ar, paras, head);
    }
    esQExam exam;
    esExamItem item;
    zArchive ar(&m, 1);
    EXPECT_EQ(ar.ReadWord(), (WORD)paras.size());
    EXPECT_EQ(item.LoadFromData(ar, (WORD)paras.size()), 1);
    EXPECT_EQ(item.MakeQExam(exam), 1);
    return exam;
}

// One stem paragraph of the text.
inline esQExam RealExam(const char16_t* text)
{
    return RealExam(Paragraphs{{8, text}});
}

// A bank row whose body is its text, which no question reader takes.
inline esQExam TextExam(const char16_t* text)
{
    esQExam exam;
    exam.m_strPlain = text;
    exam.m_body.WriteString(text);
    exam.Initialize();
    return exam;
}

// A tree control that loads a branch when it is first expanded, as the pane does.
class LoadingView : public xTreeView
{
public:
    using xTreeView::xTreeView;
    int OnEvent(const zqTreeMsg& msg) override
    {
        return msg.code == zqTreeMsg::Expanding ? LoadChildren(this, msg.item) : 1;
    }
};

// Private user folders, the bank tree emptied before and after, and the two lists.
struct BankFixture
{
    BankFixture() { epGetBankTree().RemoveAllChildrenItems(); }
    ~BankFixture()
    {
        view.CancelAllActive();
        epGetBankTree().RemoveAllChildrenItems();
    }
    std::string QBank() { return U8(std::u16string(privateList.GetDataFolder().GetString())); }
    // A bank file in the bank folder (or at an absolute path) with its subjects.
    std::u16string MakeBank(const std::string& name, const char16_t* title, int subjects = 0, const std::string& at = "")
    {
        const std::u16string path = at.empty() ? U16(QBank() + name) : U16(at);
        esQBank bank(zwstr(path.c_str()));
        EXPECT_EQ(bank.Create(7, title), 1);
        for (int i = 0; i < subjects; ++i)
        {
            esQSubject s;
            s.m_strName = u"Subject";
            esQItem item;
            EXPECT_EQ(bank.InsertSubject(&item, s), 1);
        }
        bank.Close();
        return path;
    }
    void WriteList(const std::string& file, const std::vector<std::u16string>& paths)
    {
        QBank(); // makes the bank folder
        zMemory m;
        zArchive ar(&m, 0);
        ar.WriteDWord((DWORD)paths.size());
        for (const auto& p : paths)
            ar << zwstr(p.c_str());
        folders.dir.Write("data/plumera/QBank/" + file, Bytes(m));
    }
    std::vector<int> TopGroups()
    {
        std::vector<int> groups;
        for (int i = 0; i < epGetBankTree().GetCount(); ++i)
        {
            xTreeItem* item = view.GetRootAt(i);
            groups.push_back(GetBankCaption(item) ? GetBankCaption(item)->GetGroup() : item->GetImageIndex1() * 100);
        }
        return groups;
    }

    uitest::UserFolders folders;
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    epSourceList privateList{u"QBank", u"$private.qdb"};
    epSourceList localList{u"QBank", u"$local.qdb"};
    LoadingView view{&epGetBankTree()};
};

// A bank: subject "Algebra" with folder "Later" (serial 7), folder "Early" (serial 3) and
// questions with serials 7 and 3, all inserted in a scrambled order.
struct FilledBank : BankFixture
{
    // realBodies: the questions' bodies are real stems (else their text, which no reader takes).
    explicit FilledBank(int fill = 1, int real = 0) : realBodies(real)
    {
        path = MakeBank("Filled.qdb", u"Filled");
        esQBank bank(zwstr(path.c_str()));
        esQSubject s;
        s.m_strName = u"Algebra";
        EXPECT_EQ(bank.InsertSubject(&subject, s), 1);
        AddQuestion(bank, 7, u"Seven");
        AddFolder(bank, 7, u"Later");
        AddQuestion(bank, 3, u"Three");
        AddFolder(bank, 3, u"Early");
        bank.Close();
        WriteList("$local.qdb", {path});
        if (!fill) return;
        FillBankTree(&view, privateList, localList);
        root = view.GetRootAt(3);
    }
    void AddFolder(esQBank& bank, int serial, const char16_t* title)
    {
        esQItem item;
        item.m_nPID = subject.m_nID;
        item.m_nSerial = serial;
        item.m_strTitle = title;
        EXPECT_EQ(bank.InsertFolder(&item), 1);
    }
    void AddQuestion(esQBank& bank, int serial, const char16_t* text)
    {
        const esQExam exam = realBodies ? RealExam(text) : TextExam(text);
        esQItem item;
        item.m_nPID = subject.m_nID;
        item.m_nSerial = serial;
        item.m_strTitle = exam.MakeTitle();
        EXPECT_EQ(bank.InsertExam(&item, exam), 1);
    }
    std::vector<std::u16string> Texts(xTreeItem* parent)
    {
        std::vector<std::u16string> texts;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            texts.emplace_back(parent->GetChild(i)->GetText().GetString());
        return texts;
    }
    int realBodies;
    std::u16string path;
    esQItem subject;
    xTreeItem* root = nullptr;
};
// The OnModal match of the dialog that holds a control of that id.
inline std::function<bool(HWND)> HoldingItem(int id)
{
    return [id](HWND dialog) { return ::GetDlgItem(dialog, id) != nullptr; };
}

// The whole text of a dialog's item.
inline std::u16string DlgItemText(HWND dialog, int id)
{
    const HWND item = ::GetDlgItem(dialog, id);
    std::u16string text((size_t)std::max(0, ::GetWindowTextLengthW(item)) + 1, u'\0');
    text.resize((size_t)::GetWindowTextW(item, text.data(), (int)text.size()));
    return text;
}
} // namespace banktest
