// Plotvane Test: the dialog that adds a resource to a chart.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QDialog>
#include <memory>

namespace Vanechart {
class pvnRsrcCol;
} // namespace Vanechart

class ProgramContext;
class QLabel;
class QLineEdit;
class QPushButton;

// "Add Resource": a name and a colour, white at first. Ok hands both to the collection, which
// refuses a name it holds already with its own message; the dialog closes either way.
class frmAddResource : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddResource(ProgramContext &context, QWidget *parent = nullptr);
    ~frmAddResource() override;

    std::shared_ptr<Vanechart::pvnRsrcCol> Resources() const { return m_resources; }
    void setResources(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources);

    // The colour picColor shows, 0x00BBGGRR.
    Vanechart::ColorValue color() const { return m_color; }

public Q_SLOTS:
    // Ok: adds the resource and closes.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdColor_Click();
    void setColor(Vanechart::ColorValue color);

    ProgramContext &m_context;
    std::shared_ptr<Vanechart::pvnRsrcCol> m_resources;
    Vanechart::ColorValue m_color = 0x00FFFFFF;
    QLineEdit *txtName = nullptr;
    QLabel *picColor = nullptr;
};
