// Plotvane Test: one name of a NameCollection.
#pragma once

#include <QString>

class NameElement
{
public:
    explicit NameElement(const QString &name = QString())
        : m_name(name)
    { }

    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The length in bytes of the file called Name, or -1 when it cannot be found out.
    qint32 FileSize() const;

private:
    QString m_name;
};
