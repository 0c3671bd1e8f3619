#pragma once
// Windows of other parts of the program that the home window opens. Each is bound at start-up; an
// unbound one does nothing.

#include <QDate>
#include <functional>

class QWidget;

struct HomeRoutes
{
    std::function<void()> showJournal;        // FrmToday, the morning journal
    std::function<void()> showSelfTestReview; // DlogCeyan
    std::function<void(QDate)> showDayReview; // DlogDayInfo on a day, all four parts refilled
    std::function<void()> showLogWizard;      // DlogJRZ
    std::function<void(qint64)> showGuide;    // FrmPG on a challenge

    static HomeRoutes& instance();
};
