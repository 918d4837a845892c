#pragma once

#include <QString>

// An installation-conditions code of a study (the rules its panels are designed under).
class Icc
{
public:
    Icc() = default;
    explicit Icc(const QString &code) : m_code(code) {}

    QString code() const { return m_code; }
    bool isNull() const { return m_code.isEmpty(); }

private:
    QString m_code;
};
