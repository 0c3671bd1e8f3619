/*
 * Lays out the boxes of one goods, turns their text into a Goods and puts refusals into words.
 * checked() belongs before a save and stops at the first failing test; report() belongs after it
 * and translates the store's answer. The store tests category and name again inside its
 * transaction, so a save may still be refused after checked() has passed.
 */
#include "stock/GoodsForm.h"

#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

namespace {
const QString kNoCategory = QStringLiteral("请选择商品类别，如还没有商品类别，请添加商品类别！");
const QString kNoName = QStringLiteral("商品名称不能为空！");
QString categoryGone()
{
    return Ui::goneText(QStringLiteral("商品类别"));
}
} // namespace

GoodsForm::GoodsForm(const char* name, const QString& title, const QString& saveCaption)
{
    Ui::setUpDialog(this, name, title, 6300, 3780);
    StockUi::label(QStringLiteral("商品名称："), this, 240, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1440, 240, 2400, 330);
    StockUi::label(QStringLiteral("商品类别："), this, 240, 780);
    Combo1 = placed(new QComboBox(this), "Combo1", 1440, 720, 2400, 330);
    Ui::makeTypedIdChoice(Combo1);
    StockUi::label(QStringLiteral("平均成本："), this, 240, 1260);
    Text2 = placed(new QLineEdit(this), "Text2", 1440, 1200, 1500, 330);
    StockUi::label(QStringLiteral("元/人民币(平均单位进货成本)"), this, 3060, 1260, 3100);
    StockUi::label(QStringLiteral("商品数量："), this, 240, 1740);
    Text3 = placed(new QLineEdit(this), "Text3", 1440, 1680, 1500, 330);
    StockUi::label(QStringLiteral("商品备注："), this, 240, 2220);
    Text4 = placed(new QLineEdit(this), "Text4", 1440, 2160, 4500, 330);
    Command1 = placed(new QPushButton(saveCaption, this), "Command1", 1440, 2820, 1500, 420);
}

// Tests run in the order category, quantity, cost, name, and only the first failure is shown, so
// the user gets one message at a time.
std::optional<Goods> GoodsForm::checked()
{
    const std::optional<double> quantity = StockUi::number(Text3->text());
    const QString costRefused = costRefusal();
    const Ui::TypedChoice category = Ui::typedChoice(Combo1);
    if (category.gone) {
        msgInfo(categoryGone(), this);
    } else if (category.name == QStringLiteral("未选择")) {
        msgInfo(kNoCategory, this);
    } else if (!quantity) {
        msgInfo(QStringLiteral("库存数量只能输入数字！"), this);
    } else if (!costRefused.isEmpty()) {
        msgInfo(costRefused, this);
    } else if (Text1->text().isEmpty()) {
        msgInfo(kNoName, this);
    } else {
        // The quantity has parsed by now, so the 0 that shown() falls back to cannot stand in for
        // a mistyped one.
        return shown();
    }
    return std::nullopt;
}

QString GoodsForm::costRefusal() const
{
    const QString notNumber = QStringLiteral("平均成本价只能输入数字！");
    // A stored average cost is the plain mean of unit costs and may hold more decimals; it passes as
    // long as the box still shows it. What the user types is a money amount.
    if (Text2->text() == m_storedCost)
        return StockUi::number(Text2->text()) ? QString() : notNumber;
    return MoneyText::refusal(StockUi::money(Text2->text()), notNumber);
}

Goods GoodsForm::shown() const
{
    Goods g;
    g.spmc = Text1->text();
    g.splb = Ui::typedChoice(Combo1).name;
    g.spsl = StockUi::number(Text3->text()).value_or(0);
    g.cbj = StockUi::number(Text2->text()).value_or(0);
    g.bz = Text4->text();
    return g;
}

// An id lets the store find a picked category even if it was renamed meanwhile; 0 makes it look up
// the typed name instead.
qint64 GoodsForm::categoryId() const
{
    return Ui::typedChoice(Combo1).id;
}

bool GoodsForm::report(GoodsSave result)
{
    switch (result) {
    case GoodsSave::Done:
        return true;
    case GoodsSave::NoCategory:
        msgInfo(kNoCategory, this);
        break;
    // Comes only for a category picked by id and deleted before the save; a typed name that
    // matches none comes back as NoCategory.
    case GoodsSave::CategoryGone:
        Ui::markChoiceGone(Combo1);
        msgInfo(categoryGone(), this);
        break;
    case GoodsSave::EmptyName:
        msgInfo(kNoName, this);
        break;
    // The store compares without regard to case and after trimming, so "Tea" and " tea" clash
    // within one category.
    case GoodsSave::Duplicate:
        msgInfo(QStringLiteral("该类别中已经有这个商品名称！"), this);
        break;
    case GoodsSave::Gone:
        msgInfo(Ui::goneText(QStringLiteral("商品")), this);
        break;
    case GoodsSave::ChangedSinceShown:
        msgInfo(Ui::changedSinceShownText(QStringLiteral("商品")), this);
        break;
    }
    return false;
}
