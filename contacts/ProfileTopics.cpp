/*
 * Supplies the fixed set of profile topics as one flat list of strings that is built once and then
 * shared. A caller gets a read-only reference to that same list on each call, so there is nothing
 * to load and nothing to release. The groups exist only as comments between the entries: a caller
 * sees plain positions, with personal data at 0 to 4, schooling at 5 to 14 and military service
 * from 15 on.
 */
#include "contacts/ProfileTopics.h"

// The reference stays good until static objects are destroyed at program exit, so a caller may
// keep it. A caller that wants its own changeable list takes a copy, which Qt shares until one
// side is modified.
const QStringList& profileTopics()
{
    // Built on the first call; C++ guarantees that this happens once even if several threads
    // arrive together. Adding an entry in the middle moves every later one: a sixth personal topic
    // would push 是否服过兵役？ from position 15 to 16. The groups add up as 5+10+3+9+9+7+4+6+14+4+8 =
    // 79, the count the header states, so change both together.
    static const QStringList topics{
        // Personal data
        QStringLiteral("出生年月日"),
        QStringLiteral("出生地"),
        QStringLiteral("籍贯"),
        QStringLiteral("身高、体重"),
        QStringLiteral("外貌特征（如秃头、戴眼镜等）"),
        // Schooling
        QStringLiteral("高中校名及毕业年份"),
        QStringLiteral("大学校名"),
        QStringLiteral("大学毕业年份"),
        QStringLiteral("所学专业及学位"),
        QStringLiteral("大学时代获得的荣誉"),
        QStringLiteral("大学时参加的社团或组织"),
        QStringLiteral("大学时代擅长的运动"),
        QStringLiteral("是否读过研究生或进修课程？"),
        QStringLiteral("如果没有上过大学，是否介意学历？"),
        QStringLiteral("对母校的感情如何？"),
        // Military service
        QStringLiteral("是否服过兵役？"),
        QStringLiteral("服役时的军种及军衔"),
        QStringLiteral("对服役经历的态度"),
        // Marriage and children
        QStringLiteral("婚姻状况"),
        QStringLiteral("配偶姓名"),
        QStringLiteral("配偶的教育程度"),
        QStringLiteral("配偶的兴趣与活动"),
        QStringLiteral("结婚纪念日"),
        QStringLiteral("子女的姓名与年龄"),
        QStringLiteral("子女就读的学校"),
        QStringLiteral("子女的兴趣与特长"),
        QStringLiteral("对子女教育的看法"),
        // Career and professional memberships
        QStringLiteral("现在的工作单位及职务"),
        QStringLiteral("以前的工作单位及职务"),
        QStringLiteral("在单位里的地位与前途"),
        QStringLiteral("对目前工作的态度"),
        QStringLiteral("办公室的布置与风格"),
        QStringLiteral("参加的专业协会或行业团体"),
        QStringLiteral("在协会或团体中担任的职务"),
        QStringLiteral("获得的专业资格与证书"),
        QStringLiteral("工作上最得意的成就"),
        // Dealings with our own firm
        QStringLiteral("与我们公司往来的历史"),
        QStringLiteral("与我们公司是否有过不愉快？"),
        QStringLiteral("对我们公司产品或服务的评价"),
        QStringLiteral("他（她）单位里还有谁与我们来往？"),
        QStringLiteral("与我们来往时最关心的问题"),
        QStringLiteral("他（她）认识我们公司的哪些人？"),
        QStringLiteral("与我们来往时最在意的事情"),
        // Career goals
        QStringLiteral("近期的事业目标"),
        QStringLiteral("长期的事业目标"),
        QStringLiteral("更关心单位的前途还是个人的前途？"),
        QStringLiteral("对未来最大的担忧是什么？"),
        // Clubs, community, beliefs and sensitive matters
        QStringLiteral("参加的俱乐部或社团"),
        QStringLiteral("参与的社区或公益活动"),
        QStringLiteral("宗教信仰"),
        QStringLiteral("政治面貌"),
        QStringLiteral("对哪些话题特别敏感？"),
        QStringLiteral("不宜在他（她）面前谈论的事情"),
        // Health, habits, tastes and interests
        QStringLiteral("健康状况"),
        QStringLiteral("是否吸烟？"),
        QStringLiteral("是否喝酒？喜欢什么酒？"),
        QStringLiteral("对别人吸烟、喝酒的态度"),
        QStringLiteral("喜欢在哪里吃午餐"),
        QStringLiteral("喜欢的菜式与餐馆"),
        QStringLiteral("不喜欢别人请他（她）吃什么？"),
        QStringLiteral("嗜好与娱乐"),
        QStringLiteral("喜欢读的书"),
        QStringLiteral("喜欢的度假方式"),
        QStringLiteral("车子厂牌"),
        QStringLiteral("喜欢的话题"),
        QStringLiteral("喜欢观看的体育比赛"),
        QStringLiteral("收藏的爱好"),
        // Character, pride and personal goals
        QStringLiteral("他（她）的性格特点"),
        QStringLiteral("最引以为荣的事情"),
        QStringLiteral("个人的长期目标"),
        QStringLiteral("个人的近期目标"),
        // Ethics and competition
        QStringLiteral("与他（她）来往时面临的最大道德问题"),
        QStringLiteral("他（她）认为我们对他（她）负有什么义务？"),
        QStringLiteral("与他（她）来往是否会与我或公司的利益冲突？"),
        QStringLiteral("他（她）是否看重别人的意见？"),
        QStringLiteral("他（她）是否以自我为中心？"),
        QStringLiteral("他（她）是否讲道德、守信用？"),
        QStringLiteral("我们的竞争对手是谁？与他（她）的关系如何？"),
        QStringLiteral("与他（她）来往中我们有什么竞争优势？"),
    };
    // Returns the static itself, not a copy, and const keeps callers from altering the list for
    // each other.
    return topics;
}
