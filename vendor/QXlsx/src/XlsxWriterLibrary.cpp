/*
 * Loads libxlsxwriter at run time and hands out a table of pointers to its functions. The first
 * call of instance() builds the one LoadedLibrary, and later calls get the same outcome, a failure
 * included. The table is given out only when each listed function was resolved.
 */
#include <QXlsx/XlsxWriterLibrary.h>

#include <QLibrary>

namespace QXlsx {

namespace {

struct LoadedLibrary
{
    XlsxWriterLibrary functions;
    QString error;
    bool loaded = false;

    LoadedLibrary()
    {
        // Leaked on purpose: the functions stay callable until the process ends.
        auto *library = new QLibrary(QStringLiteral(QXLSX_XLSXWRITER_NAME), QXLSX_XLSXWRITER_VERSION);
        // Where the platform supports it, the library then prefers its own symbols to same-named
        // ones already in the process.
        library->setLoadHints(QLibrary::DeepBindHint);
        if (!library->load()) {
            error = QStringLiteral("cannot load libxlsxwriter: %1").arg(library->errorString());
            return;
        }
#define QXLSX_RESOLVE_FUNCTION(name)                                                        \
        functions.name = reinterpret_cast<decltype(functions.name)>(library->resolve(#name)); \
        if (!functions.name) {                                                              \
            error = QStringLiteral("libxlsxwriter has no %1").arg(QLatin1String(#name));    \
            return;                                                                         \
        }
        QXLSX_XLSXWRITER_FUNCTIONS(QXLSX_RESOLVE_FUNCTION)
#undef QXLSX_RESOLVE_FUNCTION
        loaded = true;
    }
};

} // namespace

const XlsxWriterLibrary *XlsxWriterLibrary::instance(QString *error)
{
    // Initialised once, even if several threads make the first call together.
    static const LoadedLibrary library;
    if (!library.loaded && error)
        *error = library.error;
    return library.loaded ? &library.functions : nullptr;
}

} // namespace QXlsx
