/*
 * Fills a sample study with a small price list, a manufacturer-to-brand map and two sets of
 * discounts, so that tests start from known rows and values. setUp writes the price list to the
 * user's reference manager and the brands to the user plug-in, then builds the default and current
 * settings locally and hands them to the user and study plug-ins. codes flattens column 0 of a
 * model into one string, which lets a test compare row order at once.
 */
#include "DiscountFixture.h"

#include "DiscountSettings.h"
#include "KorvoUser.h"
#include "SampleStudy.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"

#include <QAbstractItemModel>
#include <QDate>

namespace DiscountFixture {

void setUp(SumalsTest::SampleStudy &sample)
{
    UserReferenceManager *prices = sample.user()->referenceManager();
    prices->setPriceListFamily(QStringLiteral("pro"));
    // Counted from today, so the price list is still valid whenever the tests run.
    prices->setPriceListValidity(QDate::currentDate().addDays(30));
    // The empty code, the mixed case and "B2", which the next manufacturer repeats, give the
    // models something to drop, sort and merge.
    prices->setDiscountFamilyCodesForFabricant(QStringLiteral("Acme Industrie"), {"b10", "B2", ""});
    prices->setDiscountFamilyCodesForFabricant(QStringLiteral("Acme Lighting"), {"a1", "B2"});
    prices->setDiscountFamilyCodesForFabricant(QStringLiteral("Zed Works"), {"z1"});

    SumalsUserPlugin *user = sample.userPlugin();
    user->setFamilyDiscount({"Acme", "Borel"});
    user->setFamilyDiscountMap({{"Acme Industrie", "Acme"}, {"Acme Lighting", "Acme"},
                                {"Borel SA", "Borel"}, {"Zed Works", "Zed"}});

    DiscountSettings defaults;
    defaults.setUser(sample.user());
    defaults.setBrandDiscountType(QStringLiteral("Acme"), DiscountSettings::FamilyDiscount);
    defaults.setBrandGlobalDiscount(QStringLiteral("Acme"), 5.0);
    defaults.setBrandFamilyDiscounts(QStringLiteral("Acme"), {{"B2", 10.0}, {"a1", 20.0}});
    user->applyDefaultDiscount(defaults);

    DiscountSettings current;
    current.setUser(sample.user());
    current.setBrandDiscountType(QStringLiteral("Acme"), DiscountSettings::FamilyDiscount);
    current.setBrandGlobalDiscount(QStringLiteral("Acme"), 7.0);
    // Leaves out a1, which has a default of 20, so one row has a default but no current value.
    current.setBrandFamilyDiscounts(QStringLiteral("Acme"), {{"B2", 12.5}});
    current.setBrandDiscountType(QStringLiteral("Borel"), DiscountSettings::GlobalDiscount);
    current.setBrandGlobalDiscount(QStringLiteral("Borel"), 3.0);
    sample.studyPlugin()->applyCurrentDiscountSettings(current);
}

QString codes(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts.join(u' ');
}

} // namespace DiscountFixture
