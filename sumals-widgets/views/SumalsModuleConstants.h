#pragma once

// Constants of the report module, built when the library loads and never changed afterwards.
// The same translation unit registers the library's host objects, metatypes and settings key
// with the host (see SumalsRegistration.cpp).

#include "KorvoSettings.h"
#include "sumalswidgets_export.h"

#include <QHash>
#include <QString>

// Translation keys of the discount models' column titles, by column.
SUMALSWIDGETS_EXPORT extern const QHash<int, const char *> discountColumnTextIds;

// Prefix of an assembled product's reference (tested with a case-sensitive startsWith).
SUMALSWIDGETS_EXPORT extern const QString assembledProductReferencePrefix;
// Text shown for a missing value.
SUMALSWIDGETS_EXPORT extern const QString missingValuePlaceholder;
// Settings key prefixes of the export window's saved column choice (panel and study scope).
SUMALSWIDGETS_EXPORT extern const QString panelExportColumnsKeyPrefix;
SUMALSWIDGETS_EXPORT extern const QString studyExportColumnsKeyPrefix;
// Settings key prefix of a panel view's chosen grouping in the view menu.
SUMALSWIDGETS_EXPORT extern const QString panelViewGroupSelectedKeyPrefix;
// Settings keys of the study view menu: prefix of the chosen grouping, and keep-panel-order.
SUMALSWIDGETS_EXPORT extern const QString studyViewGroupSelectedKeyPrefix;
SUMALSWIDGETS_EXPORT extern const QString studyKeepPanelOrderKey;

// Registered settings key "printDecomposeFactoryReferencesVisible" (settings file 25). The host
// owns the record.
SUMALSWIDGETS_EXPORT extern const KorvoSettings::KeyRegistration *const printDecomposeFactoryReferencesVisibleKey;
