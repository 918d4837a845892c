#pragma once

#include "sumalswidgets_export.h"

class KorvoUser;
class QObject;
class SumalsPanelPlugin;
class SumalsStudyPlugin;
class SumalsUserPlugin;

// Look-ups of the report module's plug-in objects among the host's objects. Each gives null
// when there is none (or when given null); callers check.
namespace Exporter {

// The first SumalsUserPlugin among the user's plug-ins, else among the plug-ins of the user's
// contour and country. None while the user's plug-ins are being unloaded.
SUMALSWIDGETS_EXPORT SumalsUserPlugin* findUserPlugin(KorvoUser* user);

// The object itself when it is the plug-in; otherwise the first such plug-in among the
// plug-ins of the object or of its host ancestors, nearest first.
SUMALSWIDGETS_EXPORT SumalsPanelPlugin* findPanelPlugin(QObject* object);
SUMALSWIDGETS_EXPORT SumalsStudyPlugin* findStudyPlugin(QObject* object);

} // namespace Exporter
