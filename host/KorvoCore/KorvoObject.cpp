/*
 * Gives objects process-wide ids from an atomic counter and finds their user by walking up the
 * parents.
 */
#include "KorvoObject.h"

#include "KorvoUser.h"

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

KorvoUser *KorvoObject::user() const
{
    if (m_user)
        return m_user;
    // The nearest match wins, whether an ancestor is a user itself or has one set.
    for (QObject *ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto *user = qobject_cast<KorvoUser *>(ancestor))
            return user;
        if (const auto *object = qobject_cast<const KorvoObject *>(ancestor); object && object->m_user)
            return object->m_user;
    }
    return nullptr;
}
