#pragma once

#include "KorvoStandardPaths.h"
#include "SumalTablePrintConfig.h"

#include <QByteArray>
#include <QHash>

// The print configuration of the report tables of one settings file: a table configuration per
// table id and whether factory-assembled products are printed with their composition.
class SumalPrintConfig
{
public:
    explicit SumalPrintConfig(KorvoStandardPaths::KorvoSettingsFile settingsFile = KorvoStandardPaths::ReportViewsSettingsFile)
        : m_settingsFile(settingsFile) {}

    KorvoStandardPaths::KorvoSettingsFile settingsFile() const { return m_settingsFile; }

    // The configuration of the table; a default one when none is stored.
    SumalTablePrintConfig value(const QByteArray &tableId) const { return m_tables.value(tableId); }
    void insert(const QByteArray &tableId, const SumalTablePrintConfig &config) { m_tables.insert(tableId, config); }
    bool contains(const QByteArray &tableId) const { return m_tables.contains(tableId); }

    bool decomposeFactoryReferences() const { return m_decompose; }
    void setDecomposeFactoryReferences(bool decompose) { m_decompose = decompose; }

    bool operator==(const SumalPrintConfig &other) const = default;

private:
    KorvoStandardPaths::KorvoSettingsFile m_settingsFile;
    QHash<QByteArray, SumalTablePrintConfig> m_tables;
    bool m_decompose = false;
};
