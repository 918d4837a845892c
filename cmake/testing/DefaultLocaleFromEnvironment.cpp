// Linked into a test program whose ctest environment names SUMALS_DEFAULT_LOCALE: the
// application's default locale (QLocale::setDefault) becomes that locale as soon as the
// application object exists, before any test runs. So one process can run with a system
// locale (LC_ALL) and a default locale that differ, as in a host whose interface language is
// not the system's.

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

void setDefaultLocaleFromEnvironment()
{
    const QByteArray name = qgetenv("SUMALS_DEFAULT_LOCALE");
    if (name.isEmpty())
        return;
    const QLocale locale(QString::fromLatin1(name));
    // An unknown name gives the C locale; a test that meant another one must not pass on it.
    if (locale == QLocale::c() && name != "C") {
        std::fprintf(stderr, "SUMALS_DEFAULT_LOCALE: unknown locale %s\n", name.constData());
        std::exit(2);
    }
    QLocale::setDefault(locale);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setDefaultLocaleFromEnvironment)
