/*
 * Builds an empty reference list, which setReferences() later replaces as a whole.
 */
#include "StudyReferenceManager.h"

StudyReferenceManager::StudyReferenceManager(QObject *parent)
    : QObject(parent)
{
}

StudyReferenceManager::~StudyReferenceManager() = default;
