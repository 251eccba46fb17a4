#pragma once
// The picture help viewer: eleven pages "Help_GE1.bmp" ... "Help_GE11.bmp", stepped with
// "Next" and "Previous". The first page is built in; the others are read from the current
// directory, or else from the program's own directory where the build puts them.

#include <QDialog>

class Dialogs;
class QLabel;
class QPushButton;

class TForm_Help : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPages = 11;

    explicit TForm_Help(Dialogs& dialogs, QWidget* parent = nullptr);

    void BitBtn_NextClick();
    void BitBtn_PreviousClick();
    int HelpPage() const { return m_helpPage; }
    // Where page `page` is read from; empty when no such file exists.
    static QString pictureFile(int page);

    QPushButton* BitBtn_Previous;
    QPushButton* BitBtn_Next;
    QPushButton* BitBtn_Exit;
    QLabel* Image_Help;

private:
    void loadPage();
    void showPicture(const QPixmap& picture);

    Dialogs& m_dialogs;
    int m_helpPage = 1;
};
