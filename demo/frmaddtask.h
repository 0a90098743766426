// Plotvane Test: the dialog that adds a task to a resource.
#pragma once

#include <QDialog>
#include <memory>

namespace Vanechart {
class pvnRsrcEl;
} // namespace Vanechart

class QLabel;
class QLineEdit;

// "Add Task": start, end and description of a new task of one resource. Ok checks the numbers
// and adds the task; input the chart refuses is reported and the dialog stays open with the
// texts as typed.
class frmAddTask : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddTask(QWidget *parent = nullptr);
    ~frmAddTask() override;

    std::shared_ptr<Vanechart::pvnRsrcEl> Resource() const { return m_resource; }
    // Shows the resource's name in lblResource.
    void setResource(const std::shared_ptr<Vanechart::pvnRsrcEl> &resource);

public Q_SLOTS:
    // Ok: adds the task and closes, or reports what is wrong and stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool ValidateInput();

    std::shared_ptr<Vanechart::pvnRsrcEl> m_resource;
    QLabel *lblResource = nullptr;
    QLineEdit *txtStart = nullptr;
    QLineEdit *txtEnd = nullptr;
    QLineEdit *txtDescription = nullptr;
};
