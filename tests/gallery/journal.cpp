// Gallery entries of journal/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "journal/DlgTiwen.h"
#include "journal/Dlgphoto.h"
#include "journal/DlogCeshi.h"
#include "journal/DlogCeyan.h"
#include "journal/DlogDayInfo.h"
#include "journal/DlogJRZ.h"
#include "journal/DlogShowRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmHG.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "journal/SelfTestStore.h"
#include "journal/renwu_tongji.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "ui/Windows.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A dream picture in the help folder, as Dlgphoto would have saved it.
QString dreamPicture()
{
    // The folder must exist before the save at the end, because QImage::save does not create
    // directories.
    DreamFiles::ensureFolder();
    // A new QImage has undefined pixels. The sky gradient fills the whole rectangle first, so none
    // of them remain.
    QImage picture(276, 236, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(110, 160, 220));
    sky.setColorAt(1, QColor(250, 220, 170));
    p.fillRect(picture.rect(), sky);
    p.setBrush(QColor(70, 120, 80));
    p.setPen(Qt::NoPen);
    // The hills are ellipses centred below the 236-pixel-high picture, so only their tops show:
    // this one has its centre at y 260 and a vertical radius of 90, and therefore starts at y 170.
    p.drawEllipse(QPoint(80, 260), 160, 90);
    p.drawEllipse(QPoint(230, 270), 140, 80);
    p.setBrush(QColor(255, 240, 150));
    p.drawEllipse(QPoint(210, 60), 26, 26);
    // Painting is finished before the picture is written out.
    p.end();
    // The name is fixed, so seeding again writes to the same file and does not add another. The
    // bare name is returned, without the folder.
    const QString name = QStringLiteral("20261201080000.bmp");
    picture.save(DreamFiles::folder() + QLatin1Char('/') + name, "BMP");
    return name;
}

// Guide answers of today, a dream, and three self-test runs.
GALLERY_SEED([] {
    // Read once and used for all the rows below, so they agree on the day.
    const QDate today = Clock::today();
    const QList<Guide> guides = JournalStore::guides(today);
    // With fewer than two guides for today no answers are saved, which keeps both index accesses
    // in range.
    if (guides.size() >= 2) {
        JournalStore::saveAnswer(
            guides[0].id, today,
            QStringLiteral("1. 回复客户关于报价的邮件\n2. 季度总结汇报的提纲\n3. 晚上陪孩子读书"));
        JournalStore::saveAnswer(guides[1].id, today, QStringLiteral("通过英语六级考试：今天背三十个单词。"));
    }
    // The second value is the direction, 0 for income and 1 for expense, and also picks the
    // amount. Two rows of 1200 and two of 35.5 make 2400 in and 71 out for today.
    for (const auto& money :
         {std::pair{"工资", 0}, std::pair{"稿费", 0}, std::pair{"午饭", 1}, std::pair{"打车", 1}})
        Seed::row(QStringLiteral("shouzhi"), {{QStringLiteral("yuanyin"), QString::fromUtf8(money.first)},
                                              {QStringLiteral("shouzhi"), money.second},
                                              {QStringLiteral("moneys"), money.second ? 35.5 : 1200},
                                              {QStringLiteral("addtime"), Db::dateText(today)}});
    // A journal day is stored as a note: ltype 日志, with a title made of the date text and 日志.
    Seed::row(QStringLiteral("fangfa"),
              {{QStringLiteral("title"), Db::dateText(today) + QStringLiteral("日志")},
               {QStringLiteral("content"),
                QStringLiteral("今日完成\n上午把季度总结的提纲写完了。\n\n明日计划\n和客户确认报价。")},
               {QStringLiteral("ltype"), QStringLiteral("日志")},
               {QStringLiteral("addtime"), Db::dateText(today)}});
    JournalStore::addDream(QStringLiteral("全家去海边旅行"), dreamPicture());
    const QList<SelfTestItem> items = SelfTestStore::items();
    const QDate runs[] = {today.addDays(-60), today.addDays(-30), today.addDays(-2)};
    // Shifting the grade by the run number makes the runs differ. Item 0 gets grade index 0, 1 and
    // 2 in the three runs, and item 1 gets 1, 2 and 0. A run is finished only after all of its
    // items are answered.
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < items.size(); ++i)
            SelfTestStore::answerItem(items[i].id, runs[r], SelfTestStore::Grades[(i + r) % 3]);
        SelfTestStore::finishRun(runs[r], QString(), true);
    }
})

template <typename T> QWidget* shown()
{
    // The window comes from Windows and is not created here. The result is a plain QWidget
    // pointer, so callers that need its members cast it back to the T they asked for.
    T* w = Windows::get<T>();
    Windows::bringUp(w);
    return w;
}

FrmToday* journal()
{
    return FrmToday::showDefault();
}

} // namespace

GALLERY_ENTRY(FrmToday, "FrmToday", [] {
    FrmToday* w = journal();
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
    // setCurrentItem does not emit itemClicked, so the click handler is called by hand to load the
    // chosen row.
    w->ListView1_ItemClick();
    return w;
})
GALLERY_ENTRY(DlogAddTiwen, "DlogAddTiwen", [] {
    journal()->Command1->click();
    return Windows::find<DlogAddTiwen>();
})
GALLERY_ENTRY(DlogModTiwen, "DlogModTiwen", [] {
    FrmToday* w = journal();
    // Picks the second guide, and runs the click handler before the button, so that the edit
    // dialog opens for a chosen row.
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1));
    w->ListView1_ItemClick();
    w->Command2->click();
    return Windows::find<DlogModTiwen>();
})
GALLERY_ENTRY(DlogShowRZ, "DlogShowRZ", [] {
    journal()->Command4->click();
    return Windows::find<DlogShowRZ>();
})
// The journal opens it modal; the gallery shows it over the journal instead.
GALLERY_ENTRY(Dlgphoto, "Dlgphoto", [] {
    auto* dialog = new Dlgphoto(journal());
    // The dialog is shown without blocking, so nobody waits to delete it afterwards; closing it
    // does.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
})
GALLERY_ENTRY(DlogJRZ, "DlogJRZ", [] {
    auto* w = static_cast<DlogJRZ*>(shown<DlogJRZ>());
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
    w->ListView1_ItemClick();
    // Set after the handler has run, so that this text is what stays in the box.
    w->RichTextBox1->setPlainText(QStringLiteral("上午把季度总结的提纲写完了，下午和客户确认了报价。"));
    return w;
})
GALLERY_ENTRY(DlogCeyan, "DlogCeyan", [] { return shown<DlogCeyan>(); })
GALLERY_ENTRY(DlogCeshi, "DlogCeshi", [] {
    // The test window is reached through the button of DlogCeyan, so that window has to be shown
    // first.
    static_cast<DlogCeyan*>(shown<DlogCeyan>())->Command3->click();
    return Windows::find<DlogCeshi>();
})
GALLERY_ENTRY(FrmAddCeshi, "FrmAddCeshi", [] {
    auto* w = static_cast<FrmAddCeshi*>(shown<FrmAddCeshi>());
    w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
    // As in the journal, selecting a row in code is not a click, so the handler is called to fill
    // the form.
    w->ListView1_Click();
    return w;
})
GALLERY_ENTRY(DlogDayInfo, "DlogDayInfo-tasks", [] { return DlogDayInfo::showDay(Clock::today()); })
GALLERY_ENTRY(DlogDayInfo, "DlogDayInfo-money", [] {
    DlogDayInfo* w = DlogDayInfo::showDay(Clock::today());
    // Tab 1 holds the money of the day, for which the seed block added four rows dated today; the
    // tasks entry leaves the window on the tab it opens with.
    Gallery::clickTab(w->SSTab1, 1);
    return w;
})
GALLERY_ENTRY(DlogDayInfo, "DlogDayInfo-log", [] {
    DlogDayInfo* w = DlogDayInfo::showDay(Clock::today());
    Gallery::clickTab(w->SSTab1, 2);
    return w;
})
GALLERY_ENTRY(FrmHG, "FrmHG", [] {
    // Opened by the day window's own button, so it starts from today's date window as it does for
    // the user.
    DlogDayInfo::showDay(Clock::today())->Command1->click();
    return Windows::find<FrmHG>();
})
GALLERY_ENTRY(renwu_tongji, "renwu_tongji", [] {
    DlogDayInfo::showDay(Clock::today())->Command2->click();
    return Windows::find<renwu_tongji>();
})
