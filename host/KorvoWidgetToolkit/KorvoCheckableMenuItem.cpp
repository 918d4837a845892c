#include "KorvoCheckableMenuItem.h"

#include <QCheckBox>
#include <QHBoxLayout>

KorvoCheckableMenuItem::KorvoCheckableMenuItem(const QString &text, int id, bool checked, QWidget *parent)
    : QWidget(parent)
    , m_checkBox(new QCheckBox(text, this))
    , m_id(id)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(m_checkBox);
    m_checkBox->setChecked(checked);
    // clicked, unlike QCheckBox::toggled, comes from the user alone.
    connect(m_checkBox, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT toggled(m_id, on); });
}

QString KorvoCheckableMenuItem::text() const
{
    return m_checkBox->text();
}

bool KorvoCheckableMenuItem::isChecked() const
{
    return m_checkBox->isChecked();
}

void KorvoCheckableMenuItem::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}
