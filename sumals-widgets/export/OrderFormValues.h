#pragma once

#include "QStringWithArgsDeferedTranslation.h"

#include <QList>
#include <QString>
#include <QVariant>

class KorvoUser;
class SumalsStudyPlugin;
class UserReferenceManager;

// The texts the order forms merge, shared by the order-form exporters and their data sources.
namespace Exporter::OrderFormValues {

// A value as the template receives it: the text passed through the translation (context
// "QObject") with itself as the key, so translation keys come out translated and any other
// text unchanged.
QVariant merged(const QString& text);

// "???" for an amount that is zero within 1e-12, else the amount in the system locale with two
// decimals.
QString priceText(double amount);

// tr("IDS_TARIF_ET_SYMBOLE_MONETAIRE") filled with the price text and the currency of the
// price list of the study plug-in's user (an empty text when there is none).
QString pricedField(double amount, const SumalsStudyPlugin* studyPlugin);

// The warnings as texts, empty ones dropped, one per line, with a line break before and after;
// an empty text when there is none.
QString warningsText(const QList<QStringWithArgsDeferedTranslation>& warnings);

// tr(key) with every place marker filled by one multi-argument arg(), so that a value holding
// "%2" is never filled again. Without a translation the key comes back as it is.
QString translatedWithArgs(const char* key, const QString& first);
QString translatedWithArgs(const char* key, const QString& first, const QString& second);

// The study plug-in of both order forms: the first one among all descendants of the user's
// study; null without a user, a study or a plug-in.
SumalsStudyPlugin* studyPluginOf(KorvoUser* user);

// The price list of the study plug-in's user; null without a plug-in or a user.
const UserReferenceManager* priceListOf(const SumalsStudyPlugin* studyPlugin);

} // namespace Exporter::OrderFormValues
