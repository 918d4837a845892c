#include "KorvoObject.h"

#include <atomic>

namespace {
std::atomic<uniqueIDType> nextId{1};
}

KorvoObject::KorvoObject(QObject *parent)
    : QObject(parent)
    , m_id(nextId++)
{
}

KorvoObject::~KorvoObject() = default;
