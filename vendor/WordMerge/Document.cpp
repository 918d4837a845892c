/*
 * Loads a .docx package, offers its main text, headers and footers for merging, and writes the
 * result back. The constructor follows relationships from the package root to the main part, then
 * from there to headers and footers, and parses each into the parts list. MailMerge works on that
 * same list by reference and flags the parts it changes. Saving serializes only the flagged parts
 * into a copy of the package. A MergeError raised on the way gains the file path as context.
 */
#include "Document.h"

#include "MailMerge.h"
#include "MergeError.h"
#include "Package.h"
#include "StoryPart.h"
#include "WordXml.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace WordMerge {

namespace {

const QString rootRelationships = QStringLiteral("_rels/.rels");
const QString relationshipTypeBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

struct Relationship
{
    QString type;
    QString target;
};

QString localName(const QDomNode& node)
{
    return node.nodeName().section(QLatin1Char(':'), -1);
}

QDomDocument parsePart(const Package& package, const QString& name)
{
    try {
        return WordXml::parse(package.data(name));
    } catch (const MergeError& error) {
        throw error.withContext(QStringLiteral("part %1").arg(name));
    }
}

// The internal relationships of the part `source`, with their targets as part names.
QList<Relationship> relationships(const Package& package, const QString& source)
{
    const QFileInfo info(source);
    const QString folder = info.path() == QLatin1String(".") ? QString() : info.path();
    // For "word/document.xml" this gives "word/_rels/document.xml.rels"; an empty source stands
    // for the package itself.
    const QString relsName = source.isEmpty() ? rootRelationships
                                              : (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
                                                    + QStringLiteral("_rels/") + info.fileName() + QStringLiteral(".rels");
    QList<Relationship> list;
    // A part without a relationships file has no relationships, which is not an error.
    if (!package.contains(relsName))
        return list;
    const QDomDocument rels = parsePart(package, relsName);
    for (QDomNode node = rels.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || localName(node) != QLatin1String("Relationship"))
            continue;
        const QDomElement element = node.toElement();
        if (element.attribute(QStringLiteral("TargetMode")) == QLatin1String("External"))
            continue;
        QString target = element.attribute(QStringLiteral("Target"));
        // A leading slash means a path from the package root. Other targets start at the source's
        // folder: "header1.xml" named by "word/document.xml" becomes "word/header1.xml", and
        // cleanPath() resolves "..".
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                     : QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
        list.append({element.attribute(QStringLiteral("Type")), target});
    }
    return list;
}

bool hasType(const Relationship& relationship, const char* type)
{
    return relationship.type == relationshipTypeBase + QLatin1String(type);
}

} // namespace

struct Document::Private
{
    Package package;
    // Declared before mailMerge, which refers to it, so that the list is destroyed after its user.
    QList<StoryPart> parts;
    std::unique_ptr<MailMerge> mailMerge;
};

Document::Document(const QString& path)
    : d(std::make_unique<Private>())
{
    // The list is still empty here, but MailMerge keeps a reference and so sees the parts appended
    // below. Plain new is needed because the constructor is private and make_unique is no friend.
    d->mailMerge.reset(new MailMerge(d->parts));
    try {
        d->package = Package::read(path);
        QString mainPart;
        for (const Relationship& relationship : relationships(d->package, QString())) {
            // With several matches the last one wins.
            if (hasType(relationship, "officeDocument"))
                mainPart = relationship.target;
        }
        if (mainPart.isEmpty() || !d->package.contains(mainPart))
            throw MergeError(QStringLiteral("not a Word document: no main document part"));
        // The main part goes first, so each merge call handles it before the headers and footers.
        d->parts.append({mainPart, parsePart(d->package, mainPart)});
        // Each part is read once, however many relationships name it: a few kilobytes of
        // relationships to one large header would otherwise hold thousands of copies of it.
        QSet<QString> read{mainPart};
        for (const Relationship& relationship : relationships(d->package, mainPart)) {
            if ((hasType(relationship, "header") || hasType(relationship, "footer")) && d->package.contains(relationship.target)
                && !read.contains(relationship.target)) {
                read.insert(relationship.target);
                d->parts.append({relationship.target, parsePart(d->package, relationship.target)});
            }
        }
    } catch (const MergeError& error) {
        throw error.withContext(QStringLiteral("load %1").arg(QDir::toNativeSeparators(path)));
    }
}

// Defaulted here, where Private is complete; the header only declares it.
Document::~Document() = default;

MailMerge& Document::mailMerge()
{
    return *d->mailMerge;
}

void Document::save(const QString& path) const
{
    const QString context = QStringLiteral("save %1").arg(QDir::toNativeSeparators(path));
    // Checked before any work and outside the try block, hence the explicit context.
    if (QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) != 0)
        throw MergeError(QStringLiteral("only .docx files can be written")).withContext(context);
    try {
        // Changes go into a copy, so the loaded package stays as read and the document can be
        // merged and saved again.
        Package out = d->package;
        for (const StoryPart& part : d->parts) {
            if (part.changed)
                out.setData(part.name, WordXml::serialize(part.dom));
        }
        const QByteArray bytes = out.toZip();
        QSaveFile file(path);
        // QSaveFile replaces the target only in commit(). A failed open or a short write skips
        // that step and leaves an existing file as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw MergeError(file.errorString());
    } catch (const MergeError& error) {
        throw error.withContext(context);
    }
}

} // namespace WordMerge
