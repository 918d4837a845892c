/*
 * Hands the parent to QObject; a new costing counts one transport at no amount.
 */
#include "CostingTransport.h"

CostingTransport::CostingTransport(QObject *parent)
    : QObject(parent)
{
}

CostingTransport::~CostingTransport() = default;
