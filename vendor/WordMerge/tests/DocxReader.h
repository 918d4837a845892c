#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads a produced .docx back as a user sees it: the text of its paragraphs and table rows, the
// merge fields still in it, and the raw bytes of any part.
class DocxReader
{
public:
    explicit DocxReader(const QString& path);

    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    QStringList partNames() const { return m_names; }
    QByteArray part(const QString& name) const { return m_parts.value(name); }

    // Every paragraph of the main document (those in tables included), in document order; a
    // page break reads "\f", a line break "\n", a tab "\t".
    QStringList paragraphs(const QString& partName = QStringLiteral("word/document.xml")) const;
    // The paragraphs joined by " / ": a whole document in one comparable line.
    QString text(const QString& partName = QStringLiteral("word/document.xml")) const;
    int tableCount() const;
    // The rows of the n-th table in document order, the cells of a row joined by " | ".
    QStringList tableRows(int table) const;
    // The names of the MERGEFIELDs left in the main document.
    QStringList remainingFields() const;

private:
    QString m_error;
    QStringList m_names;
    QMap<QString, QByteArray> m_parts;
};
