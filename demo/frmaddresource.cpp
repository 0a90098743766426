// Plotvane Test: the dialog that adds a resource to a chart.
#include "frmaddresource.h"

#include "error.h"
#include "programcontext.h"
#include "programdialogs.h"
#include "pvnrsrccol.h"
#include "showerror.h"
#include "systemcolors.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmAddResource::frmAddResource(ProgramContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAddResource"));
    setWindowTitle(QStringLiteral("Add Resource"));
    setModal(true);
    setFixedSize(twipsToPixels(this, 4320), twipsToPixels(this, 2340));

    auto *label1 = new QLabel(QStringLiteral("Resource Name:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(this, 120, 240, 1455, 255));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(twipsRect(this, 1800, 240, 2295, 285));
    label1->setBuddy(txtName);

    auto *label2 = new QLabel(QStringLiteral("Resource Color:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twipsRect(this, 120, 720, 1455, 255));
    picColor = new QLabel(this);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColor->setGeometry(twipsRect(this, 1800, 720, 375, 375));
    picColor->setFrameShape(QFrame::Panel);
    picColor->setFrameShadow(QFrame::Sunken);
    picColor->setAutoFillBackground(true);
    setColor(m_color);

    auto *cmdColor = new QPushButton(QString(3, QChar(0x00B7)), this);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setGeometry(twipsRect(this, 2400, 840, 300, 200));
    cmdColor->setAutoDefault(false);
    cmdColor->setAccessibleName(QStringLiteral("Choose Color"));
    label2->setBuddy(cmdColor);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdButton(0)"));
    ok->setGeometry(twipsRect(this, 2040, 1680, 975, 375));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdButton(1)"));
    cancel->setGeometry(twipsRect(this, 3120, 1680, 975, 375));
    cancel->setAutoDefault(false);

    setTabOrder(txtName, cmdColor);
    setTabOrder(cmdColor, ok);
    setTabOrder(ok, cancel);

    connect(cmdColor, &QPushButton::clicked, this, &frmAddResource::cmdColor_Click);
    connect(ok, &QPushButton::clicked, this, &frmAddResource::accept);
    connect(cancel, &QPushButton::clicked, this, &frmAddResource::reject);
}

frmAddResource::~frmAddResource() = default;

void frmAddResource::setResources(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources)
{
    m_resources = resources;
}

void frmAddResource::setColor(Vanechart::ColorValue color)
{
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
    if (m_resources) {
        // A name held already is refused by the collection with its own message.
        try {
            m_resources->Add(txtName->text(), m_color);
        } catch (const Vanechart::Error &error) {
            ShowError(error, QStringLiteral("frmAddResource.cmdButton_Click"));
        }
    }
    QDialog::accept();
}
