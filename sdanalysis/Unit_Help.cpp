/*
 * Shows numbered help pictures one at a time in a dialog. The constructor builds the controls and
 * puts up the first picture from the program's resources. After that the two step buttons move the
 * page number, keep it between 1 and kPages, and call loadPage, which looks up the file and passes
 * the picture to showPicture for scaling. A page that cannot be read leaves the old picture in
 * place.
 */
#include "Unit_Help.h"

#include "DataFiles.h"
#include "Dialogs.h"
#include "FontScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TForm_Help::TForm_Help(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Help"));
    const FontScale::Factors f = FontScale::factorsOf(*this);
    const QSize client = f.size({670, 529});
    BitBtn_Previous = new QPushButton(QStringLiteral("<  Previous"), this);
    BitBtn_Previous->setGeometry(8, 6, 100, 28);
    BitBtn_Previous->setEnabled(false);
    BitBtn_Next = new QPushButton(QStringLiteral("Next  >"), this);
    BitBtn_Next->setGeometry(114, 6, 100, 28);
    BitBtn_Exit = new QPushButton(QStringLiteral("&Exit"), this);
    BitBtn_Exit->setGeometry(562, 6, 100, 28);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(8, 42, 654, 479);
    frame->setAutoFillBackground(true);
    QPalette sky = frame->palette();
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    frame->setPalette(sky);
    Image_Help = new QLabel(frame);
    Image_Help->setGeometry(12, 12, 629, 454);
    Image_Help->setAlignment(Qt::AlignCenter);
    // The built-in copy is used only here. Stepping back to page 1 goes through loadPage and needs
    // the file like the other pages.
    showPicture(QPixmap(QStringLiteral(":/help/Help_GE1.bmp")));

    FontScale::apply(*this);
    // As designed where the screen has room; on a smaller one the page scrolls.
    FontScale::scrollWhenSmaller(*this, client, f.size({240, 120}));
    setMaximumSize(client);
    resize(FontScale::fitScreen(*this, client));

    connect(BitBtn_Next, &QPushButton::clicked, this, &TForm_Help::BitBtn_NextClick);
    connect(BitBtn_Previous, &QPushButton::clicked, this, &TForm_Help::BitBtn_PreviousClick);
    connect(BitBtn_Exit, &QPushButton::clicked, this, &QDialog::accept);
}

QString TForm_Help::pictureFile(int page)
{
    return DataFiles::find(QStringLiteral("Help_GE%1.bmp").arg(page));
}

void TForm_Help::BitBtn_NextClick()
{
    // From page 10, Next gives 11, which reaches kPages and disables the button. Previous is
    // enabled each time, since a step forward leaves a page behind.
    ++m_helpPage;
    BitBtn_Previous->setEnabled(true);
    if (m_helpPage >= kPages) {
        m_helpPage = kPages;
        BitBtn_Next->setEnabled(false);
    }
    loadPage();
}

void TForm_Help::BitBtn_PreviousClick()
{
    // The mirror case: from page 2 the number drops to 1 and Previous is disabled.
    --m_helpPage;
    BitBtn_Next->setEnabled(true);
    if (m_helpPage <= 1) {
        m_helpPage = 1;
        BitBtn_Previous->setEnabled(false);
    }
    loadPage();
}

void TForm_Help::loadPage()
{
    const QString name = QStringLiteral("Help_GE%1.bmp").arg(m_helpPage);
    const QString path = pictureFile(m_helpPage);
    QPixmap picture;
    // A missing file and one that Qt cannot read as a picture end in the same message.
    if (path.isEmpty() || !picture.load(path)) {
        // The previous picture stays; page number and buttons have already moved on.
        m_dialogs.error(QStringLiteral("Error"), QStringLiteral("Cannot open file \"%1\".").arg(name));
        return;
    }
    showPicture(picture);
}

void TForm_Help::showPicture(const QPixmap& picture)
{
    // Fits the picture inside the label without distortion: one of 1258 by 454 in a label of 629
    // by 454 becomes 629 by 227.
    Image_Help->setPixmap(picture.scaled(Image_Help->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
