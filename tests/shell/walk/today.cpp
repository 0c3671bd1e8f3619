// The walk's windows of today/: the home window's four task lists, the home page's guide contents and
// the mottoes; and the task card's 完成 that other windows' steps use.

#include "Walk.h"

#include "shell/ShellHarness.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskCodes.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/GuideContentStore.h"
#include "today/HomeStore.h"
#include "today/UserControl1.h"
#include "ui/AppState.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace Walk {

// The task card on the task, 完成 (the card's finish), the card closed.
bool finishOnCard(qint64 task)
{
    // A task id of 0, or one whose row has left renwu, ends the step here, before the shared card
    // mode is touched; the caller learns from false that nothing was clicked.
    if (!task || storedRow("renwu", task).isEmpty())
        return false;
    // The mode belongs to the whole application and could still hold what an earlier step set, so
    // it is put to 0 before the card opens.
    appState().TaskCardMode = 0;
    Frmts2* card = Frmts2::open(task);
    if (!card)
        return false;
    // The card pointer is used again after this click, so deferred deletions must wait until
    // settle, below the last use.
    click(card->Command2);
    if (card->isVisible())
        card->close();
    ShellHarness::settle();
    return true;
}

namespace {

// 增加任务 on the home window: a title typed, 确定.
bool addOnHome()
{
    // find does not create the window: the home window has to be open already, and a hidden one
    // counts as absent.
    auto* home = Windows::find<Frmmain>();
    if (!home || !home->isVisible())
        return false;
    click(home->Command1);
    dlogaddrw* d = Windows::find<dlogaddrw>();
    if (!d || !d->isVisible())
        return false;
    // The serial number goes into the title so that tasks added by different steps can be told
    // apart in the list.
    typeText(d->Text1, QStringLiteral("新增任务%1").arg(typedSerial()));
    click(d->OKButton);
    // The dialog may stay open after 确定, and then it is closed here so that it does not stand in
    // the way of the next step. The result true means that the step was carried out, not that a
    // row was stored.
    if (d->isVisible())
        d->close();
    return true;
}

// 今日安排: thirty tasks in each of its four lists, differing in title, category, role and goal.
void seedDay(Ids& ids)
{
    // Has to come first: the loop reads role1, role2, goal1 and goal2 out of ids.
    seedGoals(ids);
    const QStringList categories{"工作", "生活", "学习"};
    for (const QString& c : categories)
        ensureRow("rwtype", {{"rwtype", c}});
    for (int i = 1; i <= 30; ++i) {
        // Role and goal share one number and alternate with i, while the category goes round in
        // threes, so six rows in a row cover each pairing of category and role. Row 1 gets role 2
        // and 生活, row 2 role 1 and 学习, row 6 role 1 and 工作.
        const int r = 1 + i % 2;
        // zhongyao and jinpo run through their four combinations every four rows: 1/0, 0/1, 1/1,
        // 0/0 for rows 1 to 4. The last day runs from 14 (rows 10, 20, 30) to 23 (rows 9, 19, 29),
        // so it needs no padding to two digits.
        const QVariantMap common{{"rwtype", categories[i % 3]},
                                 {"juese", ids.value(QStringLiteral("role%1").arg(r))},
                                 {"mubiao", ids.value(QStringLiteral("goal%1").arg(r))},
                                 {"xuhao", i},
                                 {"zhongyao", i % 2},
                                 {"jinpo", (i / 2) % 2},
                                 {"type1", 0},
                                 {"myday", 5},
                                 {"lastday", QStringLiteral("2026-12-%1").arg(14 + i % 10)}};
        // Four separate copies: each insert below adds the fields of one list without reaching the
        // other three.
        QVariantMap schedule = common, todo = common, delegated = common, closed = common;
        // The time grows with i and no two rows share one: row 1 is at 06:10, row 2 at 06:20, row
        // 3 at 07:30, row 6 at 08:00 and row 30 at 16:00. Both parts are padded to two digits, so
        // the times also sort correctly as text.
        schedule.insert({{"title", QStringLiteral("日程%1").arg(i)},
                         {"grop", 5},
                         {"zhuangtai", 0},
                         {"weipai", "I"},
                         {"today", "2026-12-13"},
                         {"intime", QStringLiteral("%1:%2:00")
                                        .arg(6 + i / 3, 2, 10, QLatin1Char('0'))
                                        .arg(i % 6 * 10, 2, 10, QLatin1Char('0'))}});
        // A task of this list gets no today and no intime, unlike those of the schedule.
        todo.insert(
            {{"title", QStringLiteral("待办%1").arg(i)}, {"grop", 6}, {"zhuangtai", 0}, {"weipai", "I"}});
        // weipai holds a different name in each row here, where the other three lists have "I".
        delegated.insert({{"title", QStringLiteral("委托%1").arg(i)},
                          {"grop", 4},
                          {"zhuangtai", 0},
                          {"weipai", QStringLiteral("张%1").arg(i)}});
        // Same group and day as the schedule rows; what sets these apart is zhuangtai, which
        // alternates between 2 and 1 instead of 0. paytime runs from 60 to 1800.
        closed.insert({{"title", QStringLiteral("完成%1").arg(i)},
                       {"grop", 5},
                       {"zhuangtai", 1 + i % 2},
                       {"weipai", "I"},
                       {"today", "2026-12-13"},
                       {"paytime", 60 * i}});
        for (const QVariantMap& row : {schedule, todo, delegated, closed})
            Seed::row("renwu", row);
    }
}

// One of 今日安排's lists: 删除任务 deletes the highlighted task; a card, 增加任务, the other program and
// the day's roll-over change the tasks meanwhile.
Walked dayList(int tab)
{
    // Without a home window the description goes back empty. The lambdas below keep plain pointers
    // to the window and its list, so the result may be used only while that window lives.
    Walked k;
    auto* home = Windows::find<Frmmain>();
    if (!home)
        return k;
    home->SSTab1->setCurrentIndex(tab);
    QTreeWidget* list = home->listOf(tab);
    k.window = home;
    k.list = list;
    View v;
    v.table = "renwu";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("任务名称", list, 1, "title")};
    k.views = {v};
    k.remove = home->Command2;
    // Setting a tab widget to the tab it already shows does nothing, so the refill goes to another
    // tab and back: to 1 from tab 0, to 0 from the others.
    k.refill = [home, tab] {
        home->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
        home->SSTab1->setCurrentIndex(tab);
    };
    k.walksView = true;
    k.rollsOver = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    // 任务卡片 完成 has to stay the first entry, because the closed list drops it by position further
    // down.
    k.elsewhere = {{"任务卡片 完成", [list](qint64) { return finishOnCard(highlightedOrAnother(list)); }},
                   {"增加任务", [](qint64) { return addOnHome(); }}};
    // One string shared by the actions and the check, held by a shared pointer because both
    // outlive this call. Reading it through exchange empties it, so a complaint is reported once
    // and does not spoil the steps after it.
    const auto wrong = std::make_shared<QString>();
    k.holds = [wrong] { return std::exchange(*wrong, QString()); };
    k.moves = homeTaskActions(tab, wrong);
    switch (tab) {
    case Frmmain::ScheduleTab:
        k.chosen = {chosenBox("显示所有日期", home->Check1)};
        // Calendar day and check box are read each time the rows are asked for, so the expected
        // list moves with both.
        k.listed = [home] {
            return idsIn(HomeStore::schedule(home->MonthView1->Value(), home->Check1->isChecked()));
        };
        break;
    case Frmmain::TodoTab: {
        // The filter last run: the boxes as 筛选 (or the tab's own fill) read them.
        const auto boxes = [home] {
            // 全部任务 leaves the category at its default. An entry without data gives 0 for role or
            // goal, since an empty QVariant converts to 0.
            TodoFilter f;
            if (home->Combo1->currentText() != QStringLiteral("全部任务"))
                f.category = home->Combo1->currentText();
            f.role = home->Combo2->currentData().toLongLong();
            f.goal = home->Combo3->currentData().toLongLong();
            return f;
        };
        // Kept apart from the boxes, because a box can be changed without 筛选 being clicked; the
        // list then still has to match the earlier filter.
        const auto run = std::make_shared<TodoFilter>(boxes());
        k.chosen = {chosenBox("任务类别", home->Combo1), chosenBox("角色", home->Combo2),
                    chosenBox("目标", home->Combo3)};
        k.listed = [run] { return idsIn(HomeStore::todo(*run)); };
        // Replaces the general refill set above. Coming back to the tab fills the list from the
        // boxes as they stand, including a pick that was not run, so the remembered filter has to
        // be renewed too.
        k.refill = [home, run, boxes] {
            home->SSTab1->setCurrentIndex(0);
            home->SSTab1->setCurrentIndex(1);
            *run = boxes();
        };
        const auto pickIn = [](QComboBox* box) {
            if (box->count() < 2)
                return false;
            // Makes sure that the choice really changes. With 4 entries and serial 6 the index is
            // 2; if 2 is already chosen it becomes 3, and from 3 it would wrap round to 0. A box
            // with fewer than two entries has nothing else to offer and was turned away above.
            int i = typedSerial() % box->count();
            if (i == box->currentIndex())
                i = (i + 1) % box->count();
            pick(box, i);
            return true;
        };
        // The first three steps pick a value, click 筛选 and then renew the remembered filter. The
        // two "not run" steps leave it alone, so the list is expected to stay as it was.
        k.chooses = {{"任务类别 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo1))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"角色 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo2))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"目标 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo3))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"任务类别 picked, not run", [home, pickIn](qint64) { return pickIn(home->Combo1); }},
                     {"角色 picked, not run", [home, pickIn](qint64) { return pickIn(home->Combo2); }}};
        break;
    }
    case Frmmain::DelegatedTab:
        k.listed = [] { return idsIn(HomeStore::delegated()); };
        break;
    case Frmmain::ClosedTab:
        // The day is asked for at each call and not stored, because the walk can roll over to
        // another day.
        k.listed = [] { return idsIn(HomeStore::closedOn(Clock::today())); };
        k.elsewhere.removeFirst(); // a closed task has no card to finish
        break;
    }
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {0, "首页内容管理", -1,
     [](Ids&) {
         // The 格言编辑 walk fills the same table, so whatever is there is cleared before the four
         // known entries go in.
         Db::exec(QStringLiteral("delete from xiangdao"));
         const QStringList kinds = GuideContentStore::kinds();
         // The remainder keeps the index inside the list however many kinds there are. The order
         // numbers 10 to 40 leave gaps between neighbours.
         for (int i = 1; i <= 4; ++i)
             Seed::row("xiangdao", {{"title", QStringLiteral("g%1").arg(i)},
                                    {"content", QStringLiteral("c%1").arg(i)},
                                    {"ltype", kinds[i % kinds.size()]},
                                    {"paixu", 10 * i},
                                    {"imageurl", QStringLiteral("http://p/%1.png").arg(i)}});
     },
     [](const Ids&) {
         auto* w = Windows::get<FrmAddXiangdao>();
         w->show();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "xiangdao";
         v.held = [w] { return heldId(w->ListView1); };
         v.boxes = {lineBox("标题", w->Text1, "title"),
                    choiceBox("类型", w->Combo1, "ltype", [] { return GuideContentStore::kinds(); }),
                    textBox("内容", w->RichTextBox1, "content"), numberBox("排序", w->Text2, "paixu"),
                    lineBox("图片URL", w->Text3, "imageurl")};
         // The boxes are changed before v is copied into k.views; a change to v after that copy
         // would be lost.
         for (Box& b : v.boxes)
             b.form = true;
         // Index 3 is 排序 by its place in the list above, so a box inserted before it moves the
         // index. Both an empty text and 0 count as idle there.
         v.boxes[3].idle = [](const QString& t) { return t.isEmpty() || t == QLatin1String("0"); };
         k.views = {v};
         k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
         k.refill = [w] { w->FillGuideList(); };
         k.renumbered = {"paixu"}; // an entry's new order number moves its neighbours
         k.elsewhere = {
             {"格言编辑 删除 an entry of its kind", [](qint64 held) {
                  const QString motto = GuideContentStore::kinds().value(1);
                  // The held entry is taken if it is of the second kind, otherwise the first
                  // stored entry of that kind. With nothing held (0) no column is read, and if
                  // there is no such entry the title stays empty.
                  QString title = held && Seed::column("xiangdao", held, "ltype").toString() == motto
                                      ? Seed::column("xiangdao", held, "title").toString()
                                      : QString();
                  if (title.isEmpty())
                      title = valuesOf(QStringLiteral("select title from xiangdao where ltype = ?"), {motto})
                                  .value(0);
                  auto* d = new DlogGeYan;
                  // p refers into the dialog's own pages, so the dialog has to live until
                  // deleteInManager has used the list and button.
                  const DlogGeYan::Page& p = d->pages[0];
                  return deleteInManager(d, p.list, p.remove, title);
              }}};
         return k;
     }},
    {1, "今日日程表", 0, seedDay, [](const Ids&) { return dayList(Frmmain::ScheduleTab); }},
    {2, "待办任务", 0, seedDay, [](const Ids&) { return dayList(Frmmain::TodoTab); }},
    {3, "委托任务", 0, seedDay, [](const Ids&) { return dayList(Frmmain::DelegatedTab); }},
    {4, "本日回顾", 0, seedDay, [](const Ids&) { return dayList(Frmmain::ClosedTab); }},
    {17, "格言编辑", -1,
     [](Ids&) {
         Db::exec(QStringLiteral("delete from xiangdao"));
         // The entries go in through the store's own adding function, all of the motto kind, with
         // order numbers 10, 20, 30 and 40.
         for (int i = 1; i <= 4; ++i)
             GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i),
                                           QStringLiteral("c%1").arg(i), 10 * i);
     },
     [](const Ids&) {
         auto* w = new DlogGeYan;
         // The dialog is created without a parent, so closing it is what frees it. The pointers
         // collected below are valid no longer than that.
         w->setAttribute(Qt::WA_DeleteOnClose);
         w->show();
         const DlogGeYan::Page& p = w->pages[0];
         Walked k;
         k.window = w;
         k.list = p.list;
         View v;
         v.table = "xiangdao";
         // Copies the list pointer itself, because the reference p ends with this function while
         // the lambda is called later.
         v.held = [list = p.list] { return heldId(list); };
         v.boxes = {lineBox("标题", p.title, "title"), numberBox("排序", p.order, "paixu"),
                    richBox("内容", p.content, "content")};
         for (Box& b : v.boxes)
             b.form = true;
         k.views = {v};
         k.add = p.save, k.modify = p.modify, k.remove = p.remove;
         // The list is filled again by leaving the first tab and coming back to it.
         k.refill = [w] {
             w->SSTab1->setCurrentIndex(1);
             w->SSTab1->setCurrentIndex(0);
         };
         k.elsewhere = {{"首页内容管理 修改 the entry's title", [](qint64 held) {
                             auto* f = Windows::get<FrmAddXiangdao>();
                             f->show();
                             // The other window has to list the held entry; if it does not, the
                             // step reports false and changes nothing.
                             QTreeWidgetItem* row = ReportRows::rowOf(f->ListView1, held);
                             if (!row)
                                 return false;
                             // The row is highlighted before the title is set, so that 修改 has an
                             // entry to work on and the new title is the last thing put in the
                             // box. The id in the title makes it different for each entry.
                             ListInput::click(f->ListView1, row);
                             f->Text1->setText(QStringLiteral("首页%1").arg(held));
                             click(f->Command2);
                             return true;
                         }}};
         return k;
     }},
};

} // namespace
} // namespace Walk
