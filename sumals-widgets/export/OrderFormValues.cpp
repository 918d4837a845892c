/*
 * Turns amounts, warnings and translation keys into the texts that go into the order forms, and
 * finds the study plug-in and price list they depend on. pricedField() combines the others:
 * priceListOf() leads from the plug-in to the currency, priceText() formats the amount, and
 * translatedWithArgs() puts both into the translated pattern.
 */
#include "OrderFormValues.h"

#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "SumalsModuleConstants.h"
#include "SumalsStudyPlugin.h"
#include "UserReferenceManager.h"

#include <QLocale>
#include <QObject>

#include <cmath>

namespace Exporter::OrderFormValues {

namespace {
constexpr double zeroAmount = 1e-12;
}

QVariant merged(const QString& text)
{
    return QObject::tr(text.toUtf8().constData());
}

QString priceText(double amount)
{
    // Only amounts that are zero up to rounding noise get the placeholder: 0.004 is above the
    // limit and prints as a zero with two decimals.
    if (std::abs(amount) <= zeroAmount)
        return missingValuePlaceholder;
    return QLocale::system().toString(amount, 'f', 2);
}

QString pricedField(double amount, const SumalsStudyPlugin* studyPlugin)
{
    const UserReferenceManager* prices = priceListOf(studyPlugin);
    const QString currency = prices ? prices->priceListCurrency().value_or(QString()) : QString();
    return translatedWithArgs("IDS_TARIF_ET_SYMBOLE_MONETAIRE", priceText(amount), currency);
}

QString warningsText(const QList<QStringWithArgsDeferedTranslation>& warnings)
{
    QStringList texts;
    for (const QStringWithArgsDeferedTranslation& warning : warnings) {
        const QString text = warning.toString();
        if (!text.isEmpty())
            texts.append(text);
    }
    if (texts.isEmpty())
        return QString();
    // Two warnings "A" and "B" give "\nA\nB\n".
    return QLatin1Char('\n') + texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString translatedWithArgs(const char* key, const QString& first)
{
    const QString text = QObject::tr(key);
    // QString::arg() logs a warning when the text has no place marker, so an untranslated key
    // skips it.
    return text.contains(u'%') ? text.arg(first) : text;
}

QString translatedWithArgs(const char* key, const QString& first, const QString& second)
{
    const QString text = QObject::tr(key);
    return text.contains(u'%') ? text.arg(first, second) : text;
}

SumalsStudyPlugin* studyPluginOf(KorvoUser* user)
{
    KorvoStudy* study = user ? user->study() : nullptr;
    // findChild() searches recursively, unlike the upward walk of findStudyPlugin().
    return study ? study->findChild<SumalsStudyPlugin*>() : nullptr;
}

const UserReferenceManager* priceListOf(const SumalsStudyPlugin* studyPlugin)
{
    // The host knows the user of its objects, wherever it keeps the study.
    const KorvoUser* user = studyPlugin ? studyPlugin->user() : nullptr;
    return user ? user->referenceManager() : nullptr;
}

} // namespace Exporter::OrderFormValues
