// Gallery entries of goals/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

// Roles with goals, for every window that offers a role or a goal.
GALLERY_SEED([] {
    const struct
    {
        const char* role;
        const char* goals[2];
    } roles[] = {
        {"部门经理", {"带领团队完成年度指标", "每月与组员单独谈话一次"}},
        {"父亲", {"每周陪孩子读两本书", "暑假全家旅行一次"}},
        {"自我成长", {"通过英语六级考试", "全年读完二十四本书"}},
    };
    for (const auto& r : roles) {
        const qint64 role =
            Seed::row(QStringLiteral("juese"), {{QStringLiteral("name"), QString::fromUtf8(r.role)}});
        for (const char* goal : r.goals) {
            Seed::row(QStringLiteral("mubiao"), {{QStringLiteral("title"), QString::fromUtf8(goal)},
                                                 {QStringLiteral("juese"), role},
                                                 {QStringLiteral("zhuangtai"), 0},
                                                 {QStringLiteral("progress"), 30},
                                                 {QStringLiteral("ksdate"), QStringLiteral("2026-01-01")},
                                                 {QStringLiteral("jsdate"), QStringLiteral("2026-12-31")}});
        }
    }
})
