#pragma once
// The growth plan (`chengzhang`, the row keyed "Merrowind") and the guide rows (`xiangdao`) it shows:
// the mottos of the plan days and the growth challenges, with the editor's writes.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct GrowthPlan
{
    bool started = false; // a missing row, an empty state or an empty start day: not started
    QDate start;
};

// The two kinds of guide rows the editor keeps.
enum class GuideKind { Motto, Challenge };

struct GuideRow
{
    qint64 id = 0;
    QString title;
    QString content;
    qint64 paixu = 0;
    bool done = false; // challenges only
};

namespace GrowthStore {

constexpr int PlanDays = 361;
constexpr int FirstMottoKey = 57; // the motto of plan day d has paixu d + 57

GrowthPlan plan();
// Starts the plan (again) on `day`, adding the plan row when it is missing. Challenges keep their flags.
void startPlan(const QDate& day);
// Day number of the plan on `today` (negative before its start day).
qint64 planDay(const GrowthPlan& plan, const QDate& today);
inline qint64 daysLeft(qint64 planDay)
{
    return PlanDays - planDay;
}
// Content of the first motto with this key, or nullopt when there is none.
std::optional<QString> motto(qint64 paixu);

// Every role's text in id order, each followed by two carriage returns.
QString missionText();

// Guide rows of a kind in paixu order (id last).
QList<GuideRow> guideRows(GuideKind kind);
qint64 addGuide(GuideKind kind, const QString& title, const QString& content, qint64 paixu); // open
// Title, content and order of row `id`; its kind and done flag stay. False when the row is gone.
bool updateGuide(qint64 id, const QString& title, const QString& content, qint64 paixu);
void deleteGuide(qint64 id);

// Challenge flags.
void reopenChallenges();
void setChallengeDone(qint64 id, bool done);

} // namespace GrowthStore
