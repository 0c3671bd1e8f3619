// The knowledge page and the link-notes dialog: each list fill and search.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "goals/DlogNews2Mubiao.h"
#include "knowledge/Frmff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {

// The largest category: a day log most days of ten years.
const bool category = Bench::add("知识管理 notes of a category", [] {
    Frmff* w = Bench::shown<Frmff>();
    return Bench::Step{nullptr, [w] { w->FillNotes(QStringLiteral("日志")); }};
});

Bench::Step search(bool inContent)
{
    Frmff* w = Bench::shown<Frmff>();
    return {[w, inContent] {
                w->Text1->setText(QStringLiteral("日志"));
                w->Combo1->setEditText(QStringLiteral("全部类别"));
                w->Check1->setChecked(inContent);
            },
            [w] { w->Command4_Click(); }};
}

const bool titles = Bench::add("知识管理 search titles in every category", [] { return search(false); });
const bool texts = Bench::add("知识管理 search titles and texts", [] { return search(true); });

// A goal of the generated data with no linked notes: every note is offered.
const bool unlinked = Bench::add("目标和知识关联 unlinked notes", [] {
    // The step owns the dialog: it goes with the step once the operation is timed.
    const std::shared_ptr<DlogNews2Mubiao> d = std::make_shared<DlogNews2Mubiao>();
    d->GoalId = 1010;
    d->load();
    return Bench::Step{nullptr, [d] { d->FillList(); }};
});

} // namespace
