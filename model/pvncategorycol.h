// Plotvane chart model: the chart's categories, named colours for tasks.
#pragma once

#include "vanechartglobal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace Vanechart {

class pvnCategoryEl;

// Ordered, name-keyed categories. An index that reads as a number (also a text such as " 2.4 ")
// selects by position, rounded half to even; any other text selects by key, case-insensitively.
class VANECHART_EXPORT pvnCategoryCol : public QObject
{
    Q_OBJECT
public:
    static std::shared_ptr<pvnCategoryCol> create();
    ~pvnCategoryCol() override;

    // Appends a category; throws Error 457 when the name exists in any letter case.
    std::shared_ptr<pvnCategoryEl> Add(const QString &Name, ColorValue Color = 0xFF0000);
    void Clear();
    qint32 Count() const;
    // A number (not rounded) tests 1 <= Index <= Count; a missing (invalid) index is false;
    // a text compares with the names.
    bool Exists(const QVariant &Index = QVariant()) const;
    // Throw Error 9 when nothing is selected.
    std::shared_ptr<pvnCategoryEl> Item(const QVariant &Index) const;
    std::shared_ptr<pvnCategoryEl> operator[](const QVariant &Index) const { return Item(Index); }
    void Remove(const QVariant &Index);

    // Library-internal: a task's category text as a position. A numeric text comes back as its
    // rounded value whatever it is (Error 6 outside 16 bits); a name as its position; else 0.
    qint16 CategoryIndex(const QString &Category) const;

Q_SIGNALS:
    void Added();
    void Removed();

private:
    pvnCategoryCol();
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
