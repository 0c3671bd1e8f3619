/*
 * Draws one month as a grid of 42 cells and reports day clicks and month changes through two
 * signals. The month list, the year box and the buttons all lead to monthOrYearChanged, which
 * checks the year, stores the month in m_year and m_month, calls DrawMonth and emits MonthChange.
 * A press on a cell's day or lunar label reaches cellClicked through the event filter; it moves
 * m_value and emits DateClick. The fill colour stored on each cell doubles as its state, telling
 * today and the selected day apart. followDate brings the grid past midnight without emitting
 * anything.
 */
#include "today/UserControl1.h"

#include "platform/Seams.h"
#include "today/CalendarText.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

// Compared with as well as painted: cellClicked and followDate read a cell's state from its fill,
// so these two and white must all differ.
const QColor UserControl1::TodayFill(180, 180, 180);
const QColor UserControl1::SelectedFill(232, 234, 253);

namespace {

const QColor kBorder(23, 105, 179);
const QColor kWeekday(23, 105, 179);
const QColor kWeekend(255, 0, 0);
const QColor kCount(0, 66, 33);
const QColor kFestival(255, 0, 0);

// Six rows fit the home window's 3135 twips: the pitch shrinks from 480 to 415.
constexpr int kPitchX = 570;
constexpr int kPitchY = 415;
// The sixth row starts at 630 + 5 * 415 = 2705 and, with cells 430 high, ends at exactly 3135.
constexpr int kTop = 630;

// Controls of arrays and of the two alike tabs are named at run time.
template <typename T> T* at(T* w, const QString& name, int left, int top, int width, int height)
{
    Ui::place(Ui::named(w, name), left, top, width, height);
    return w;
}

// Style sheets are parsed anew on every change: a month change sets only the colours that differ.
void setTextColour(QLabel* label, const QColor& colour)
{
    if (label->property("colour").value<QColor>() == colour)
        return;
    label->setProperty("colour", colour);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

// The day and its lunar text stacked in a cell `pitch` pixels high, from the fonts' own heights: a
// whole lunar line at the bottom, above the next row's border, and the day's digits ending a pixel
// above the lunar strokes. Label boxes may overlap; their backgrounds are clear.
void layOutCell(QLabel* day, QLabel* lunar, int pitch)
{
    const int width = twips(585);
    const QFontMetricsF lunarMetrics(lunar->font());
    const QFontMetricsF dayMetrics(day->font());
    const int lunarBottom = pitch - 1;
    const int lunarHeight = std::min(lunarBottom, int(std::ceil(lunarMetrics.height())));
    lunar->setGeometry(0, lunarBottom - lunarHeight, width, lunarHeight);
    const qreal lunarBaseline = lunarBottom - lunarMetrics.descent();
    // top() is negative, counted up from the baseline. With a pitch of 28, a lunar descent of 3
    // and a top of -9, the baseline is 24 and the ink starts at 15; a day descent of 3 then gives
    // dayBottom 17, so the digits stand on 14.
    const qreal lunarInkTop =
        lunarBaseline + lunarMetrics.tightBoundingRect(QStringLiteral("廿九三十十一月")).top();
    const int dayBottom = std::min(lunarBottom, int(std::floor(lunarInkTop - 1 + dayMetrics.descent())));
    day->setGeometry(twips(150), 1, twips(330), std::max(1, dayBottom - 1));
}

const QStringList& weekNames()
{
    static const QStringList names{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                   QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                   QStringLiteral("周日")};
    return names;
}

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

enum class YearText { Year, Typing, NotShown };

// What the year box holds: a year the calendar draws (into `year`), a year still being typed (empty,
// or fewer than four digits), or anything else, which the calendar cannot show.
YearText readYear(const QString& text, int* year)
{
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (text.isEmpty() || (digits && text.size() < 4))
        return YearText::Typing;
    // Anything but four digits becomes 0, which lies below kFirstYear and so ends as NotShown: 202
    // is still being typed, while 20245 or 20a is refused. The caller's year is left alone unless
    // the result is Year, and monthOrYearChanged relies on that.
    const int y = digits && text.size() == 4 ? text.toInt() : 0;
    if (y < kFirstYear || y > kLastYear)
        return YearText::NotShown;
    *year = y;
    return YearText::Year;
}

} // namespace

UserControl1::UserControl1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UserControl1"));
    resize(twips(4065), twips(3135));
    QFont song(QStringLiteral("宋体"));

    Combo1 = at(new QComboBox(this), QStringLiteral("Combo1"), 30, 30, 1125, 300);
    Combo1->addItems({QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                      QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                      QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                      QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")});
    Text1 = at(new QLineEdit(this), QStringLiteral("Text1"), 1200, 30, 1005, 285);
    Command1 = at(new QPushButton(QStringLiteral("∧"), this), QStringLiteral("Command1"), 2220, 30, 315, 285);
    Command2 = at(new QPushButton(QStringLiteral("∨"), this), QStringLiteral("Command2"), 2580, 30, 345, 285);
    Ui::repeatable(Command1); // a year a click
    Ui::repeatable(Command2);
    Command3 =
        at(new QPushButton(QStringLiteral("今日"), this), QStringLiteral("Command3"), 3120, 0, 735, 315);

    for (int c = 0; c < 7; ++c) {
        auto* head = at(new QLabel(weekNames().at(c), this), QStringLiteral("Label2_%1").arg(c),
                        30 + kPitchX * c, 360, 585, 285);
        head->setAlignment(Qt::AlignCenter);
        head->setStyleSheet(
            QStringLiteral("background: rgb(224,224,224); border: 1px solid rgb(44,123,154);"));
        Label2[size_t(c)] = head;
    }
    for (int i = 0; i < CellCount; ++i) {
        const int left = 30 + kPitchX * (i % 7);
        const int top = kTop + kPitchY * (i / 7);
        auto* cell = at(new QFrame(this), QStringLiteral("Shape1_%1").arg(i), left, top, 585, kPitchY + 15);
        Shape1[size_t(i)] = cell;
        fill(i, Qt::white);
        auto* count = at(new QLabel(cell), QStringLiteral("Label4_%1").arg(i), 30, 0, 195, 165);
        setTextColour(count, kCount);
        QFont small = count->font();
        small.setPointSizeF(7);
        count->setFont(small);
        auto* day = Ui::named(new QLabel(cell), QStringLiteral("Label1_%1").arg(i));
        day->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        song.setPointSizeF(10.5);
        day->setFont(song);
        setTextColour(day, i % 7 >= 5 ? kWeekend : kWeekday);
        auto* lunar = Ui::named(new QLabel(cell), QStringLiteral("Label3_%1").arg(i));
        lunar->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QFont lunarFont = lunar->font();
        lunarFont.setPointSizeF(7.5);
        lunar->setFont(lunarFont);
        // Taken as the difference of two converted positions, not as twips(kPitchY), so it matches
        // where the next row really starts after rounding.
        const int pitch = twips(kTop + kPitchY * (i / 7 + 1)) - twips(top);
        layOutCell(day, lunar, pitch);
        Label4[size_t(i)] = count;
        Label1[size_t(i)] = day;
        Label3[size_t(i)] = lunar;
        day->installEventFilter(this);
        lunar->installEventFilter(this);
    }

    // Connected only after the list is filled and the cells exist: addItems on an empty combo box
    // moves its index from -1 to 0, which would start a drawing too early.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { monthOrYearChanged(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { monthOrYearChanged(); });

    Command3_Click();
}

QString UserControl1::Ri(int index) const
{
    return index >= 0 && index < CellCount ? Label1[size_t(index)]->text() : QString();
}

QString UserControl1::Nian() const
{
    return Text1->text();
}

// Wraps a week round either way: -1 gives 6, 周日, and 7 gives 0, 周一. A negative remainder, as for
// -8, gives an empty text.
QString UserControl1::curweek(int column) const
{
    const int r = (column + 7) % 7;
    return r < 0 ? QString() : weekNames().at(r);
}

QString UserControl1::CurMonth() const
{
    return Combo1->currentIndex() < 0 ? QString() : QString::number(Combo1->currentIndex() + 1);
}

void UserControl1::SetRwNum(int index, const QString& count)
{
    if (index < 0 || index >= CellCount)
        return;
    Label4[size_t(index)]->setText(count.toDouble() == 0 ? QString() : count);
}

QString UserControl1::GetRwNum(int index) const
{
    return index >= 0 && index < CellCount ? Label4[size_t(index)]->text() : QString();
}

bool UserControl1::shownMonth(int* year, int* month) const
{
    if (m_year == 0)
        return false;
    *year = m_year;
    *month = m_month;
    return true;
}

void UserControl1::Command3_Click()
{
    const QDate today = Clock::today();
    {
        // One drawing for both changes.
        QSignalBlocker blockYear(Text1);
        QSignalBlocker blockMonth(Combo1);
        Text1->setText(QString::number(today.year()));
        Combo1->setCurrentIndex(today.month() - 1);
    }
    // The box now holds a full year, so this redraws and emits MonthChange even if the month is
    // unchanged, which also wipes the clicked day's fill. m_value is set only after that signal.
    monthOrYearChanged();
    m_value = today;
    m_clicked = false;
}

bool UserControl1::followDate()
{
    const QDate today = Clock::today();
    const bool follow = !m_clicked && m_value != today;
    // The two dates can part: paging to another month after midnight updates m_drawnToday but not
    // m_value, so follow has to be checked too.
    if (m_year == 0 || (today == m_drawnToday && !follow))
        return false;
    // Drawn on 31 May with no click, the grid turns to June on 1 June. Had the user paged to
    // March, the grid would stay there and only m_value would move.
    if (follow && m_year == m_value.year() && m_month == m_value.month()) {
        // The grid showed the old day's month: it shows today's.
        const QSignalBlocker blockYear(Text1);
        const QSignalBlocker blockMonth(Combo1);
        Text1->setText(QString::number(today.year()));
        Combo1->setCurrentIndex(today.month() - 1);
        // With the signals blocked monthOrYearChanged does not run, so the shown month is set by
        // hand.
        m_year = today.year();
        m_month = today.month();
    }
    if (follow)
        m_value = today;
    DrawMonth(m_year, m_month);
    for (int i = 0; i < CellCount && !follow; ++i) {
        // The drawing took the clicked day's mark away.
        if (m_year == m_value.year() && m_month == m_value.month() && Ri(i).toInt() == m_value.day() &&
            fillOf(i) != TodayFill)
            fill(i, SelectedFill);
    }
    return follow;
}

// Both count from the year shown, whatever is being typed in the box.
void UserControl1::Command1_Click()
{
    // The text change runs monthOrYearChanged. From 2100 this writes 2101, which is refused and
    // put back to 2100.
    Text1->setText(QString::number(m_year + 1));
}

void UserControl1::Command2_Click()
{
    Text1->setText(QString::number(m_year - 1));
}

void UserControl1::monthOrYearChanged()
{
    if (Combo1->currentIndex() < 0)
        return;
    // While a year is being typed, or after one the calendar cannot show, it stays on the year shown.
    int year = m_year;
    // Leaves year at m_year unless a full year in range was read, so a new month is drawn in the
    // year shown.
    const YearText typed = readYear(Text1->text(), &year);
    if (typed == YearText::NotShown)
        refuseYear();
    const int month = Combo1->currentIndex() + 1;
    if (typed != YearText::Year && month == m_month)
        return;
    // Stored before the signal so that a host asking shownMonth in its handler gets the new month.
    m_year = year;
    m_month = month;
    DrawMonth(year, month);
    emit MonthChange();
}

void UserControl1::refuseYear()
{
    msgInfo(QStringLiteral("日历只能显示%1年至%2年，“%3”不能显示！")
                .arg(kFirstYear)
                .arg(kLastYear)
                .arg(Text1->text()),
            this);
    // Putting the year back without blocking would run monthOrYearChanged again and emit
    // MonthChange for a month already drawn.
    const QSignalBlocker block(Text1);
    Text1->setText(QString::number(m_year));
}

// Repaints the days without emitting and leaves the count labels alone, so the counts of the month
// before stay until the host writes new ones. Each cell becomes white or today's grey, so a
// selected fill is lost here.
void UserControl1::DrawMonth(int year, int month)
{
    const QDate today = Clock::today();
    m_drawnToday = today;
    for (int i = 0; i < CellCount; ++i) {
        const int day = CalendarText::dayInCell(year, month, i);
        if (day == 0) {
            fill(i, Qt::white);
            Label1[size_t(i)]->clear();
            Label3[size_t(i)]->clear();
            continue;
        }
        const QDate date(year, month, day);
        fill(i, date == today ? TodayFill : QColor(Qt::white));
        Label1[size_t(i)]->setText(QString::number(day));
        const CalendarCellText text = CalendarText::cellText(date);
        Label3[size_t(i)]->setText(text.text);
        setTextColour(Label3[size_t(i)], text.festival ? kFestival : kBorder);
    }
}

void UserControl1::cellClicked(int index)
{
    if (index < 0 || index >= CellCount || Ri(index).isEmpty() || m_year == 0)
        return;
    // Finds the earlier choice by its fill; today's cell is not matched and keeps its grey.
    for (int i = 0; i < CellCount; ++i) {
        if (fillOf(i) == SelectedFill)
            fill(i, Qt::white);
    }
    if (fillOf(index) != TodayFill)
        fill(index, SelectedFill);
    m_value = QDate(m_year, m_month, Ri(index).toInt());
    m_clicked = true;
    // Last, so that the host reads the new Value() in its handler.
    emit DateClick();
}

void UserControl1::fill(int index, const QColor& colour)
{
    QFrame* cell = Shape1[size_t(index)];
    if (fillOf(index) == colour && !cell->styleSheet().isEmpty())
        return;
    cell->setProperty("fill", colour);
    // The name selector keeps the background and border on the frame; a bare rule would pass to
    // the labels inside.
    cell->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; }")
                            .arg(cell->objectName(), colour.name(), kBorder.name()));
}

QColor UserControl1::fillOf(int index) const
{
    return Shape1[size_t(index)]->property("fill").value<QColor>();
}

bool UserControl1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < CellCount; ++i) {
            if (watched == Label1[size_t(i)] || watched == Label3[size_t(i)]) {
                cellClicked(i);
                // Any mouse button counts, and the press goes no further.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
