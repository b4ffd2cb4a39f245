#include "tform1.h"

#include "common/accessibility.h"
#include "common/applicationtitle.h"
#include "common/designfonts.h"
#include "common/screencentring.h"
#include "noticebox.h"
#include "platform/compositing.h"
#include "radiogroup.h"
#include "tcoolform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>

namespace gorvenne {

namespace {
const QSize ClientSize(260, 247);
const QColor Aqua(0, 255, 255);
const QString Resources = QStringLiteral(":/gorvennesindrel/resources/");
} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    // On Linux the window itself is the task bar entry, so it carries the
    // application's title rather than a caption nobody sees.
    setWindowTitle(common::applicationTitle());
    // The program's window, to a screen reader as to the task bar.
    common::setAccessibleRole(staticMetaObject.className(), QAccessible::Window);
    // The controls sit on a picture: its layout does not mirror.
    setLayoutDirection(Qt::LeftToRight);
    // With a larger user font the whole balloon grows, controls and all.
    setFixedSize(common::designSize(ClientSize));
    setFont(common::designFont());

    CoolForm2 = new TCoolForm(this, windowSystemComposites());
    CoolForm2->setObjectName(QStringLiteral("CoolForm2"));
    CoolForm2->load(Resources + QStringLiteral("balloon.bmp"),
                    Resources + QStringLiteral("balloon.shape"), common::designScale());
    CoolForm2->setAccessibleName(tr("Balloon"));
    CoolForm2->setAccessibleDescription(tr("Drag it to move the window"));

    RadioGroup1 =
        new RadioGroup(QStringLiteral("Gorvenne Sindrel"),
                       {QStringLiteral("0 Salir"), QStringLiteral("1 Construyendo"),
                        QStringLiteral("2 Construyendo"), QStringLiteral("3 Existencialidad"),
                        QStringLiteral("4 Existencia")},
                       this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(common::designRect(QRect(48, 60, 153, 77)));
    QPalette aqua = RadioGroup1->palette();
    aqua.setColor(QPalette::Window, Aqua);
    RadioGroup1->setPalette(aqua);
    RadioGroup1->setAutoFillBackground(true);
    connect(RadioGroup1, &RadioGroup::clicked, this, &TForm1::RadioGroup1Click);

    BitBtn1 = new QPushButton(QStringLiteral("Ejercer"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(common::designRect(QRect(152, 96, 41, 17)));
    BitBtn1->setEnabled(false);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::LedButton2Click);

    // Tab order: the radio group, then the button.
    for (int i = 0; i + 1 < RadioGroup1->count(); ++i)
        setTabOrder(RadioGroup1->item(i), RadioGroup1->item(i + 1));
    setTabOrder(RadioGroup1->item(RadioGroup1->count() - 1), BitBtn1);
    RadioGroup1->item(0)->setFocus();
}

void TForm1::setChartPreviews(ChartPreview first, ChartPreview second)
{
    m_firstPreview = std::move(first);
    m_secondPreview = std::move(second);
}

void TForm1::setVisible(bool visible)
{
    if (visible && !m_placed) {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens.append(screen->geometry());
        common::placeWindow(this, common::centredOn(common::desktopRect(screens), size()));
        m_placed = true;
    }
    QWidget::setVisible(visible);
}

// Enter, on the keypad too, presses "Ejercer" as Space does on it: the
// window's default button, wherever the keyboard is.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (BitBtn1->isEnabled())
            BitBtn1->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::RadioGroup1Click()
{
    BitBtn1->setEnabled(true);
}

void TForm1::LedButton2Click()
{
    switch (RadioGroup1->itemIndex()) {
    case 0:
        close();
        break;
    case 1:
        NoticeBox::run(QStringLiteral("1) Hola, En Construcción"), this);
        break;
    case 2:
        NoticeBox::run(QStringLiteral("2) Hola, En Construcción"), this);
        break;
    case 3:
        if (m_firstPreview)
            m_firstPreview();
        break;
    case 4:
        if (m_secondPreview)
            m_secondPreview();
        break;
    default:
        break;
    }
}

// The selector is the program: closing it by any means ends the program,
// previews included, and every press still waiting in a preview returns.
void TForm1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace gorvenne
