/*
 * Defines the interface's virtual destructor out of line, within the library.
 */
#include "IMailMergeDataSource.h"

namespace WordMerge {

IMailMergeDataSource::~IMailMergeDataSource() = default;

} // namespace WordMerge
