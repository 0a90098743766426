// Plotvane Test: the dialog that adds a resource to a chart.
#include "frmaddresource.h"

#include "dialogcontrols.h"
#include "programcontext.h"
#include "programdialogs.h"
#include "showerror.h"
#include "twips.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/SystemColors>

frmAddResource::frmAddResource(ProgramContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAddResource"));
    setWindowTitle(QStringLiteral("Add Resource"));
    setModal(true);
    setFixedSize(twipsToPixels(this, 4320), twipsToPixels(this, 2340));

    QLabel *label1 = addLabel(
        this, "Label1", QStringLiteral("Resource Name:"), twipsRect(this, 120, 240, 1455, 255));
    txtName = addTextBox(this, "txtName", twipsRect(this, 1800, 240, 2295, 285));
    label1->setBuddy(txtName);

    QLabel *label2 = addLabel(
        this, "Label2", QStringLiteral("Resource Color:"), twipsRect(this, 120, 720, 1455, 255));
    picColor = addLabel(this, "picColor", QString(), twipsRect(this, 1800, 720, 375, 375));
    picColor->setFrameShape(QFrame::Panel);
    picColor->setFrameShadow(QFrame::Sunken);
    picColor->setAutoFillBackground(true);
    // Paints the swatch with the white that m_color starts as, after auto-fill is on, so the
    // palette's Window colour is what fills it.
    setColor(m_color);

    QPushButton *cmdColor = addButton(
        this, "cmdColor", QString(3, QChar(0x00B7)), twipsRect(this, 2400, 840, 300, 200));
    cmdColor->setAccessibleName(QStringLiteral("Choose Color"));
    // The caption points at the button rather than the swatch, since picColor is a label and takes
    // no input.
    label2->setBuddy(cmdColor);

    QPushButton *ok = addButton(
        this, "cmdButton(0)", QStringLiteral("Ok"), twipsRect(this, 2040, 1680, 975, 375));
    // Enter in txtName presses Ok.
    ok->setDefault(true);
    QPushButton *cancel = addButton(
        this, "cmdButton(1)", QStringLiteral("Cancel"), twipsRect(this, 3120, 1680, 975, 375));

    setTabOrder(txtName, cmdColor);
    setTabOrder(cmdColor, ok);
    setTabOrder(ok, cancel);

    connect(cmdColor, &QPushButton::clicked, this, &frmAddResource::cmdColor_Click);
    // Ok goes to the overridden accept, so the resource is added before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &frmAddResource::accept);
    connect(cancel, &QPushButton::clicked, this, &frmAddResource::reject);
}

frmAddResource::~frmAddResource() = default;

void frmAddResource::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmAddResource::setResources(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources)
{
    // Left null, Ok closes without adding anything.
    m_resources = resources;
}

void frmAddResource::setColor(Vanechart::ColorValue color)
{
    // m_color and the swatch change together, so color() names what picColor shows.
    m_color = color;
    QPalette palette = picColor->palette();
    palette.setColor(QPalette::Window, Vanechart::SystemColors::color(color));
    picColor->setPalette(palette);
}

void frmAddResource::cmdColor_Click()
{
    // A dismissed colour dialog keeps the colour shown, rather than turning it black.
    if (const std::optional<Vanechart::ColorValue> color = m_context.dialogs().chooseColor(this))
        setColor(*color);
}

void frmAddResource::accept()
{
    // Without a collection there is nothing to add to, and Ok only closes.
    if (m_resources) {
        // A name held already is refused by the collection with its own message.
        try {
            m_resources->Add(txtName->text(), m_color);
        } catch (const Vanechart::Error &error) {
            // After the message, control falls through to QDialog::accept, so the caller gets
            // Accepted even for a refused name.
            ShowError(error, QStringLiteral("frmAddResource.cmdButton_Click"));
        }
    }
    QDialog::accept();
}
