#pragma once
// The fields of one purchase or sale, shared by the entry and the modify dialogs of both: category
// and goods, quantity, unit price, account, supplier or customer (in the entry dialogs picked from
// the names typed before or from the contacts of a relation category), day and note, with the six
// checks of a save and the messages of a refused one.

#include "contacts/ContactStore.h"
#include "stock/TradeStore.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// What tells the four dialogs apart.
struct TradeFormTexts
{
    const char* name;
    QString title;
    QString saveCaption;
    bool entry;           // the entry dialog: the party source box and the end button
    const char* dateName; // object name of the date box
    QStringList labels;   // category, goods, quantity, price, account, party, day, note
    QString accountFirst; // the account box's "choose" entry
    QString partyFirst;   // what the party box may not hold
    bool partyMayBeEmpty;
    bool trimNumbers;    // the quantity and price boxes are trimmed of blanks after the checks
    QString sourceFirst; // the party source's first entry: the names typed before
    QString partyHint;   // beside (entry: under) the party box
    QString goodsHint;   // beside the goods box
    QString footHint;    // under the buttons
    QString endCaption;
    QStringList messages; // of the six checks, in order
    QString record;       // how a message names one: 采购单, 销售单
};

// One purchase or sale as the boxes hold it after the checks.
struct TradeEntry
{
    QString splb;
    QString spmc;
    double quantity = 0;
    double price = 0;
    QString account;
    QString party;
    QDate day;
    QString note;
};

class TradeForm : public QDialog
{
    Q_OBJECT
public:
    static TradeFormTexts purchaseTexts(bool entry);
    static TradeFormTexts saleTexts(bool entry);
    // Said after a change or delete of the purchase or sale posted as `reason` found no finance
    // record of its own: its money was not reversed.
    static QString postingNotFound(const QString& reason);
    using SaveChange =
        std::function<TradeSave(const TradeEntry& shown, const TradeEntry& typed, bool* postingMissing)>;

    void Combo1_Click(); // category choice: the goods box lists the category's goods
    void Combo5_Click(); // party source choice

    QComboBox* Combo1;           // category
    QComboBox* Combo2;           // goods
    QLineEdit* Text1;            // quantity
    QLineEdit* Text2;            // unit price
    QComboBox* Combo3;           // account
    QComboBox* Combo5 = nullptr; // party source (entry dialogs)
    QComboBox* Combo4;           // supplier or customer, typed or picked
    QDateEdit* Dtp1;
    QLineEdit* Text3; // note
    QPushButton* Command1;
    QPushButton* Command2 = nullptr; // ends the entry (entry dialogs, after the first save)
    QLabel* Label12 = nullptr;

protected:
    explicit TradeForm(const TradeFormTexts& texts);
    // The names typed into earlier purchases or sales, each with its row's id. Throws DbError.
    virtual QList<Ui::IdChoice> partyNames() = 0;
    // Fills the boxes for a new entry.
    void loadEntry();
    // Fills the boxes with a stored row: its own values first, then every choice.
    void loadRow(const TradeEntry& row);
    // The stored row the modify dialogs show, as stored now (nullopt when it is gone). Throws DbError.
    virtual std::optional<TradeEntry> storedRow() { return std::nullopt; }
    // The modify dialogs' save, after the six checks: `save` gets the row as shown and as the user
    // changed it (only the boxes changed since they were shown); after a save, or when the row is gone,
    // the dialog closes. A save refused because a field typed here changed elsewhere shows the stored
    // value and keeps the rest of what was typed. `reason` names the row's posting.
    void saveChange(int kind, const QString& category, const QString& message, const QString& reason,
                    const SaveChange& save);
    // The entry after the six checks, or nullopt after the message of the first failing one.
    std::optional<TradeEntry> checked();
    // The goods and account the boxes show, by id: a save writes their present names.
    TradePicks picks() const;
    // Runs `save`, then shows `message` when the finance category of `kind` was missing (the save
    // added it); true when it was done, otherwise after the message of a refused or failed save.
    bool post(int kind, const QString& category, const QString& message,
              const std::function<TradeSave()>& save);
    static Purchase purchaseOf(const TradeEntry& e);
    static Sale saleOf(const TradeEntry& e);
    static TradeEntry entryOf(const Purchase& p);
    static TradeEntry entryOf(const Sale& s);
    static QString purchaseCategoryMissing();
    static QString saleCategoryMissing();
    bool reportGone() { return report(TradeSave::Gone); }
    // After a save in the entry dialog: "继续添加" and the end button.
    void savedEntry();

private:
    bool report(TradeSave result);
    // After a modify dialog's save of `sent` answered `result` (Done or ChangedSinceShown): false when
    // refused, also when it was withheld for a box typed back over a change made elsewhere (the boxes
    // then show the stored row, and the refusal is said).
    bool answerChange(const Ui::Edits<TradeEntry>& sent, RecordEdits::Result result);
    // A change announced elsewhere: the boxes the user left alone show the row as stored now.
    void follow();
    // The account box: the entry dialogs' "choose" entry, or the modify dialogs' own account `own`
    // while it exists, then every account.
    void fillAccounts(const QString& own);
    QList<Ui::IdChoice> accountEntries(const QString& own);                    // throws DbError
    void fillRelationCategories(const QList<ContactStore::Named>& categories); // the party source box
    bool listsRelationCategories(const QList<ContactStore::Named>& categories) const;
    // Accounts or relation categories changed elsewhere: the box lists them as stored now and keeps
    // showing what it showed.
    void followAccounts();
    void followRelationCategories();
    // Goods or categories changed elsewhere: the category box, and the goods box while it lists the
    // goods of a category, list them as stored now, each showing what it showed.
    void followGoods();
    // The party box of the entry dialogs: the names typed before or the contacts of the chosen
    // relation category as stored now; the text it shows stays.
    void followParties();

    TradeFormTexts m_texts;
    bool m_holdsRow = false;             // a modify dialog with its row loaded
    bool m_entrySaved = false;           // an entry dialog whose boxes show the picks of its last save
    bool m_goodsListed = false;          // the goods box lists the goods of the category shown
    Ui::ShownRecord<TradeEntry> m_shown; // what the boxes showed of it
};
