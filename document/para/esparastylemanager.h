#pragma once
// A working copy of a style sheet's paragraph styles for the style managers: a private sheet of
// its own, one model box per position class (belong 0 to 6), and a snapshot against which it
// tells whether the user changed anything. The document's sheet is touched only by ConvertTo.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"

class esStyleSheet;

class esParaStyleManager
{
public:
    static constexpr int kBoxes = 7;

    explicit esParaStyleManager(int mode);
    ~esParaStyleManager();
    Z_NO_COPY(esParaStyleManager);

    esStyleSheet* GetStyleSheet() const { return m_pSheet.get(); }
    int GetMode() const { return m_nMode; }
    // Null outside 0 to 6.
    esParaModelBox* GetModelBox(int belong) const;

    // The boxes emptied, the sheet's exam style and automatic headings copied, and one model per
    // template of the sheet (its style and font taken into the private sheet) in the box of its
    // belong; belong 7 is left out. With showTags each style takes its kind's automatic
    // heading, else none.
    void LoadFrom(const esStyleSheet* sheet, int showTags);
    // As LoadFrom, taking only the exam question templates (belong 2).
    void LoadExamFrom(const esStyleSheet* sheet, int showTags);
    void SaveState();
    // 1 when the models differ from the last SaveState.
    int IsModified() const;
    // The model the private sheet makes for the word from the best-graded model of the word's
    // box; owned by the sheet (valid until its next model operation). Null for a belong above 6.
    const esParaModel* GetMatchingModel(const ESCOMPOS& word);
    // Boxes 0 to 6 in order, each model in its box's order.
    void EnumParaModels(const std::function<void(esParaModel*)>& fn) const;
    // Every model's style and font taken into the target; the models then refer to it.
    void ConvertTo(esStyleSheet* target);
    // 0: the program's built-in models; 1: those of the global sheet.
    void Reset(int fromGlobal, int showTags);
    void Clear();
    // The file read whole into a scratch sheet, then loaded; 0 with the models unchanged when it
    // cannot be read.
    int ResetFromFile(const zwstr& path, int showTags);
    // The models as templates of a scratch sheet with the automatic headings, written as a
    // paragraph-style file; 1 on success.
    int SaveToFile(const zwstr& path) const;
    // The automatic heading the private sheet gives a word's style: GetAutoHead with showTags,
    // else 0; the style is changed in place.
    void ApplyAutoHead(esParaModel* model, int showTags);

private:
    struct Snapshot
    {
        int belong;
        WORD style, font, autoHead;
        short leading, spacing, margin;
        DWORD compos;
        int selected;
        bool operator==(const Snapshot&) const = default;
    };
    std::vector<Snapshot> Take() const;
    void AddModel(esParaModel* model, int showTags);
    // onlyBelong -1 takes every template.
    void LoadTemplates(const esStyleSheet* sheet, int showTags, int onlyBelong);

    int m_nMode;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::unique_ptr<esParaModelBox> m_boxes[kBoxes];
    std::vector<Snapshot> m_saved;
};
