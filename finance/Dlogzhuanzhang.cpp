/*
 * Moves an amount from one account to another and lists the transfers of the current month. Both
 * account boxes hold the same accounts with their ids, and a transfer is sent to `PostingStore` by
 * id and in whole cents. The input is checked here first; the store then decides on matters of the
 * accounts themselves, such as the balance. A successful transfer reloads the list and sets
 * `m_changed`, which makes `done` announce the new balances when the dialog closes. Changes
 * announced by the hub refill the boxes and the list while it is open.
 */
#include "finance/Dlogzhuanzhang.h"

#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using FinanceUi::label;
using Ui::placed;

// The first fill uses `ZzList`, which selects the top row. Later refreshes call `addTransferRows`
// inside `refillKeepingView`, so the user's place in the list is not lost.
Dlogzhuanzhang::Dlogzhuanzhang(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogzhuanzhang", QStringLiteral("转帐管理"), 7800, 5520);
    label(QStringLiteral("转出帐号："), this, 120, 270)->setObjectName(QStringLiteral("Label1"));
    Combo1 = placed(new QComboBox(this), "Combo1", 1140, 240, 2100, 330);
    label(QStringLiteral("转入帐号："), this, 3480, 270)->setObjectName(QStringLiteral("Label2"));
    Combo2 = placed(new QComboBox(this), "Combo2", 4500, 240, 2100, 330);
    label(QStringLiteral("转帐金额："), this, 120, 750)->setObjectName(QStringLiteral("Label3"));
    Text1 = placed(new QLineEdit(this), "Text1", 1140, 720, 2100, 330);
    Command1 = placed(new QPushButton(QStringLiteral("转帐"), this), "Command1", 3480, 690, 1200, 390);
    Command1->setAutoDefault(false);
    Frame1 = placed(new QGroupBox(QStringLiteral("当月转帐记录"), this), "Frame1", 120, 1260, 7560, 4140);
    ListView1 = placed(new QTreeWidget(Frame1), "ListView1", 120, 300, 7320, 3720);
    Ui::makeReportList(ListView1,
                       {QStringLiteral("转帐说明"), QStringLiteral("转帐帐户"), QStringLiteral("转帐金额"),
                        QStringLiteral("转帐日期")},
                       {1600, 2200, 1600, 1600});
    connect(Command1, &QPushButton::clicked, this, &Dlogzhuanzhang::Command1_Click);
    move(DialogPlace::dialogPosition());
    guarded(
        [this] {
            fillAccounts();
            ZzList();
        },
        this);
    // Accounts and transfers written elsewhere show while the dialog is open; the accounts picked stay
    // picked by their id, one deleted meanwhile marked so a transfer says it is gone.
    const auto follow = [this] {
        Ui::whenShown(this, "money", [this] {
            guarded(
                [this] {
                    fillAccounts();
                    ReportRows::refillKeepingView(ListView1, [this] { addTransferRows(); });
                },
                this);
        });
    };
    connect(&hub(), &RefreshHub::moneyChanged, this, follow);
    connect(&hub(), &RefreshHub::financeChanged, this, follow);
}

void Dlogzhuanzhang::fillAccounts()
{
    QList<Ui::IdChoice> accounts;
    // The id travels with each name as the entry's data, so `Command1_Click` does not depend on
    // names, which may change or repeat.
    for (const Account& a : PostingStore::accounts())
        accounts.append({a.zhname, a.id});
    // Both boxes offer every account, so the same one can be picked twice; `transfer` answers that
    // with `SameAccount`.
    Ui::refillIdChoices(Combo1, accounts);
    Ui::refillIdChoices(Combo2, accounts);
}

void Dlogzhuanzhang::addTransferRows()
{
    // The list starts at day 1 of the current month: on the 17th it covers the 1st onwards. The
    // date is read on every fill, so a dialog left open into a new month shows that month after
    // its next refill.
    const QDate today = Clock::today();
    ListView1->clear();
    for (const TransferRow& r : FinanceStore::transfersSince(QDate(today.year(), today.month(), 1)))
        ReportRows::add(ListView1, r.id, {r.yuanyin, r.zhname, Money::text(r.cents), displayDate(r.addtime)});
}

void Dlogzhuanzhang::ZzList()
{
    addTransferRows();
    ReportRows::selectFirst(ListView1);
}

void Dlogzhuanzhang::Command1_Click()
{
    // The checks run from coarse to fine, each with its own message: empty, not a number, then not
    // a usable amount. Each puts the cursor back into the box and returns before anything is
    // written.
    const QString amount = Text1->text();
    if (amount.isEmpty()) {
        msgInfo(QStringLiteral("请输入转帐金额！"), this);
        Text1->setFocus();
        return;
    }
    if (!IsNumberText(amount)) {
        msgInfo(QStringLiteral("转帐金额只能输入数字或者小数点！"), this);
        Text1->setFocus();
        return;
    }
    // Turns the text into whole cents, so "12.50" becomes 1250 and no rounding can creep in.
    // `cents` is used only after the verdict is `Amount`.
    const MoneyText::Reading reading = MoneyText::read(amount, false);
    if (reading.verdict != MoneyText::Verdict::Amount) {
        const QString notAmount = QStringLiteral("转帐金额必须是一个不小于零的数字，最多两位小数！");
        msgInfo(MoneyText::refusal(reading, notAmount, notAmount), this);
        Text1->setFocus();
        return;
    }
    const qint64 cents = reading.cents;
    // An index of -1 means no account is picked, as when there are none at all; there would be no
    // id to read below.
    if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) {
        msgInfo(QStringLiteral("没有可以转帐的帐户，请先在帐户管理中新增帐户！"), this);
        return;
    }
    const qint64 out = Combo1->currentData().toLongLong();
    const qint64 in = Combo2->currentData().toLongLong();
    guarded(
        [&] {
            // Every result but `Done` shows its message and leaves the lambda, so the flag and the
            // list stay as they were and the typed amount can be corrected.
            switch (PostingStore::transfer(out, in, cents)) {
            case TransferResult::SameAccount:
                msgInfo(QStringLiteral("转出帐户和转入帐户不能是一个帐户"), this);
                return;
            case TransferResult::NoAccount:
                msgInfo(QStringLiteral("转出帐户或转入帐户已经不存在！"), this);
                return;
            case TransferResult::NotEnough:
                msgInfo(QStringLiteral("转出帐户金额没有那么多的钱！"), this);
                return;
            case TransferResult::OutUnreadable:
                // The two unreadable results are kept apart so that the message can name the
                // account whose balance is at fault.
                msgInfo(QStringLiteral("转出帐户“%1”的余额无法读取，不能转帐！").arg(Combo1->currentText()),
                        this);
                return;
            case TransferResult::InUnreadable:
                msgInfo(QStringLiteral("转入帐户“%1”的余额无法读取，不能转帐！").arg(Combo2->currentText()),
                        this);
                return;
            case TransferResult::Done:
                break;
            }
            // Reached only after `Done`. The flag is set before the list is reloaded, so the
            // transfer is still announced on closing if the reload fails.
            m_changed = true;
            ZzList();
            Ui::textSaved(this); // Esc may close the dialog again: nothing typed would be lost
        },
        this);
}

// One signal covers all transfers made while the dialog was open, and none is sent if none
// succeeded.
void Dlogzhuanzhang::done(int result)
{
    // The finance window shows the new balances.
    if (m_changed)
        emit hub().moneyChanged();
    QDialog::done(result);
}
