#pragma once
// Fill-in templates (`zidong`): a kind, category, reason and amount kept to fill the income or
// expense tab again. At most one per kind, category and reason. All functions throw DbError.

#include "finance/PostingStore.h"

#include <QList>
#include <QString>

struct FillTemplate
{
    qint64 id = 0;
    int shouzhi = Finance::Income;
    QString leixing;
    QString yuanyin;
    qint64 cents = 0;
};

namespace TemplateStore {

// The templates of `kind`: all of them by category and reason, or those of one category (its name
// case and all) by reason.
QList<FillTemplate> templates(int kind);
QList<FillTemplate> templates(int kind, const QString& category);
// Adds the template unless one of that kind, category and reason exists (whose amount then stays);
// names are compared case and all.
// True when it was added.
bool remember(const FillTemplate& t);
bool deleteTemplate(qint64 id); // false when it was gone

// Adds the record (PostingStore::addCheckedRecord, with `picks`) and, with `keep`, remembers `kept`
// under the category the record was filed under, in the same transaction; a refused record
// remembers nothing.
RecordSave addRecordKeeping(const MoneyRecord& r, bool keep, const FillTemplate& kept,
                            const RecordPicks& picks = {});

} // namespace TemplateStore
