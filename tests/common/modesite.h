// Test support: a container site fixed in run-time or design mode.
#pragma once

#include <Vanechart/ChartFont>
#include <Vanechart/ControlSite>

#include <QStringList>

namespace Vanechart {

// The library's default font as ambient font; property changes are recorded by name.
class ModeSite : public ControlSite
{
public:
    explicit ModeSite(bool userMode)
        : m_userMode(userMode)
    { }
    bool UserMode() const override { return m_userMode; }
    std::shared_ptr<ChartFont> AmbientFont() const override { return ChartFont::create(); }
    void PropertyChanged(const QString &name) override { changed << name; }

    QStringList changed;

private:
    bool m_userMode;
};

} // namespace Vanechart
