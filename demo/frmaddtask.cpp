// Plotvane Test: the dialog that adds a task to a resource.
#include "frmaddtask.h"

#include "dialogcontrols.h"
#include "numerictext.h"
#include "twips.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/UiServices>

namespace {

// Every message of this dialog, from the number checks and from the chart's refusals, goes through
// the program's UiServices as a warning box titled "Error!".
void warn(const QString &text)
{
    Vanechart::UiServices::current()->messageBox(
        text, Vanechart::UiServices::Icon::Warning, QStringLiteral("Error!"));
}

} // namespace

frmAddTask::frmAddTask(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAddTask"));
    setWindowTitle(QStringLiteral("Add Task"));
    setModal(true);
    // Fixed at 4440 by 2640 twips, about 3.1 by 1.8 inches; unlike frmAddResource, this dialog
    // needs no program context.
    setFixedSize(twipsToPixels(this, 4440), twipsToPixels(this, 2640));

    const auto label = [this](const char *name, const QString &text, const QRect &rect) {
        return addLabel(this, name, text, rect);
    };
    const auto textBox
        = [this](const char *name, const QRect &rect) { return addTextBox(this, name, rect); };
    // The etched separator under the resource: a grey line with a white one below it.
    const auto line = [this](const char *name, const QColor &color, double top) {
        // Each separator is a plain widget one pixel high and 4300 twips wide from the left edge,
        // filled with its palette's Window colour.
        auto *widget = new QWidget(this);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(0, twipsToPixels(this, top), twipsToPixels(this, 4300), 1);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };

    QLabel *label5
        = label("Label5", QStringLiteral("Resource:"), twipsRect(this, 120, 240, 855, 255));
    lblResource = label("lblResource", QString(), twipsRect(this, 1200, 240, 3135, 255));
    line("Line1(0)", QColor(0x80, 0x80, 0x80), 600);
    // 15 twips below the grey line, a pixel at 96 dpi (1440 / 96 = 15), so the white line lies
    // just under it.
    line("Line1(1)", Qt::white, 615);
    QLabel *label1 = label("Label1", QStringLiteral("Start:"), twipsRect(this, 120, 840, 855, 255));
    txtStart = textBox("txtStart", twipsRect(this, 1200, 840, 1215, 285));
    QLabel *label2 = label("Label2", QStringLiteral("End:"), twipsRect(this, 120, 1200, 855, 255));
    txtEnd = textBox("txtEnd", twipsRect(this, 1200, 1200, 1215, 285));
    QLabel *label3
        = label("Label3", QStringLiteral("Description:"), twipsRect(this, 120, 1560, 855, 255));
    txtDescription = textBox("txtDescription", twipsRect(this, 1200, 1560, 3135, 285));
    label1->setBuddy(txtStart);
    label2->setBuddy(txtEnd);
    label3->setBuddy(txtDescription);
    // Read from txtStart's placed x, so it must come after the text boxes are created; the
    // captions are fitted against an edge 30 twips left of them.
    const int textLeft = txtStart->x() - twipsToPixels(this, 30);
    for (QLabel *caption : { label5, label1, label2, label3 })
        fitLabel(caption, textLeft);

    QPushButton *ok = addButton(
        this, "cmdButton(0)", QStringLiteral("Ok"), twipsRect(this, 2280, 2160, 975, 375));
    ok->setDefault(true);
    QPushButton *cancel = addButton(
        this, "cmdButton(1)", QStringLiteral("Cancel"), twipsRect(this, 3360, 2160, 975, 375));

    // lblResource is left out of the tab chain; Tab runs through the three texts and then the two
    // buttons.
    setTabOrder(txtStart, txtEnd);
    setTabOrder(txtEnd, txtDescription);
    setTabOrder(txtDescription, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &frmAddTask::accept);
    connect(cancel, &QPushButton::clicked, this, &frmAddTask::reject);
}

frmAddTask::~frmAddTask() = default;

void frmAddTask::setResource(const std::shared_ptr<Vanechart::pvnRsrcEl> &resource)
{
    m_resource = resource;
    // A null resource clears the name; Ok then still checks the numbers and closes without adding
    // a task.
    lblResource->setText(resource ? resource->Name() : QString());
}

void frmAddTask::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool frmAddTask::ValidateInput()
{
    // Checks stop at the first failure, so one warning shows at a time: start "5" and end "3" pass
    // both number checks and fail the order check, while equal values pass since only end < start
    // is refused.
    const std::optional<double> start = numericValue(txtStart->text());
    if (!start) {
        warn(QStringLiteral("Start has to be a number"));
        return false;
    }
    const std::optional<double> end = numericValue(txtEnd->text());
    if (!end) {
        warn(QStringLiteral("End has to be a number"));
        return false;
    }
    if (*end < *start) {
        warn(QStringLiteral("Start has to be less than ot equal to End"));
        return false;
    }
    return true;
}

void frmAddTask::accept()
{
    // Invalid input keeps the dialog open with the texts as typed.
    if (!ValidateInput())
        return;
    if (m_resource) {
        // A task the chart refuses (one overlapping another of the resource) is reported with
        // the chart's own words; the texts stay for the user to correct.
        try {
            // The texts are parsed again; the optionals hold values because ValidateInput just
            // accepted these same texts.
            m_resource->Tasks()->Add(*numericValue(txtStart->text()), *numericValue(txtEnd->text()),
                txtDescription->text());
        } catch (const Vanechart::Error &error) {
            warn(error.description());
            // Returning before QDialog::accept keeps the dialog open.
            return;
        }
    }
    QDialog::accept();
}
