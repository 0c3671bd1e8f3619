#pragma once
// The growth plan (`chengzhang`, the row keyed "Merrowind"). The mottos of its days and its challenges
// are guide entries (GuideContentStore).

#include <QDate>
#include <QString>

struct GrowthPlan
{
    bool started = false; // a missing row, an empty state or an empty start day: not started
    QDate start;
};

namespace GrowthStore {

constexpr int PlanDays = 361;
constexpr int FirstMottoKey = 57; // the motto of plan day d is the maxim numbered d + 57

GrowthPlan plan();
// Starts the plan (again) on `day`, adding the plan row when it is missing. Challenges keep their flags.
void startPlan(const QDate& day);
// Day number of the plan on `today` (negative before its start day).
qint64 planDay(const GrowthPlan& plan, const QDate& today);
inline qint64 daysLeft(qint64 planDay)
{
    return PlanDays - planDay;
}

// Every role's text in id order, each followed by two carriage returns.
QString missionText();

} // namespace GrowthStore
