// Plotvane Test: a chart window, the content of one MDI sub-window, holding one chart control
// named Plotvane1. It owns its file name, shows the control's events in the main window's status
// line and asks whether to save a modified chart before it closes.
#pragma once

#include <QWidget>
#include <memory>

namespace Vanechart {
class MemoryPropertyBag;
class Plotvane;
} // namespace Vanechart

class frmMDI;

class frmChild : public QWidget
{
    Q_OBJECT

public:
    explicit frmChild(frmMDI &mdi, QWidget *parent = nullptr);
    ~frmChild() override;

    Vanechart::Plotvane *Plotvane1() const { return m_plotvane; }

    // Setting the name makes it the caption.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name);
    bool Dirty() const;
    // Sets FileName, then reads the file into the control; true when it was read.
    bool OpenFile(const QString &sFileName);
    // Has the control write the file, then sets FileName; true when it was written. A file that
    // was not written leaves FileName and the caption as they were.
    bool SaveFile(const QString &sFileName);
    // Asks whether to save a modified chart (and saves it on Yes); true when the window may
    // close.
    bool QueryClose();
    // Closes the window without asking: the question was answered already.
    void closeConfirmed();
    // Marks the window modified (or not) to follow the control's Dirty.
    void updateModified();
    // Undoes (or redoes) the chart's last step and tells the status line which; nothing
    // without one.
    void undoStep(bool undo);
    // Lays the hidden window out at its size now, as it will show: the control takes the client
    // area before a chart is read into it, so that the chart is drawn at the size it shows at
    // and the window's first frame shows it.
    void layOutBeforeShowing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectEvents();

    frmMDI &m_mdi;
    // The settings the form keeps for its control; empty, so the control starts with defaults.
    std::unique_ptr<Vanechart::MemoryPropertyBag> m_bag;
    Vanechart::Plotvane *m_plotvane = nullptr;
    QString m_fileName;
    bool m_closeConfirmed = false;
};
