#pragma once

#include "wordmerge_export.h"

#include <QString>

#include <memory>

namespace WordMerge {

class MailMerge;

// A Word document (.docx) loaded from a file, merged in memory and saved as .docx. Saving
// copies every part of the package that the merge did not change byte for byte.
class WORDMERGE_EXPORT Document
{
public:
    // Throws MergeError when the file cannot be read, is no Word document or lies beyond the
    // reading limits of the package.
    explicit Document(const QString& path);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    MailMerge& mailMerge();

    // Writes the document to `path`, which must end in ".docx"; the file is replaced only once
    // the whole package has been written. Throws MergeError on failure.
    void save(const QString& path) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace WordMerge
