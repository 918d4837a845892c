/*
 * Builds an empty row whose lifetime follows the QObject parent, when one is given.
 */
#include "ReferenceRow.h"

ReferenceRow::ReferenceRow(QObject *parent)
    : QObject(parent)
{
}

ReferenceRow::~ReferenceRow() = default;
