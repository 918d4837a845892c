#pragma once

#include "AbstractExporter.h"
#include "SumalSettings.h"

#include <QHash>
#include <QString>

#include <memory>

class ExporterDialog;
class QMenu;
class QWidget;

namespace SumalsTest {
class KeyTranslator;
class SampleStudy;
}

// Demo step: the export window as the host opens it, over the sample study's material tables.
//
// menu() gives the host's "Export" menu, one entry per format and scope, each opening the
// window with the system's file dialogs. writeAll() runs every format and scope through the
// same windows without a screen: the demo answers the file dialogs and presses the export
// button, as a user would. saveScreenshot() keeps a picture of one window.
class ExportWindowDemo
{
public:
    ExportWindowDemo(SumalsTest::SampleStudy &sample, QWidget *hostWindow);
    ~ExportWindowDemo();

    // Owned by the host window.
    QMenu *menu();
    // Writes into folder one file per format and scope (and, for CSV, one file per panel in its
    // subfolder "per-panel"); false, after a message on stderr, when one is missing.
    bool writeAll(const QString &folder);
    // With panelMenu, the picture is of the window's panel chooser, opened.
    bool saveScreenshot(Exporter::Format format, Exporter::Type type, const QString &file, bool panelMenu = false);

private:
    ExporterDialog *openWindow(Exporter::Format format, Exporter::Type type);

    SumalsTest::SampleStudy &m_sample;
    QWidget *m_hostWindow;
    SumalSettings m_options;
    std::unique_ptr<SumalsTest::KeyTranslator> m_windowTexts;
    std::unique_ptr<SumalsTest::KeyTranslator> m_exporterTexts;
};
