#pragma once
// The nine pages of the main window, in their order. The link logic reads and writes their
// controls; tests build them without the window around them.

#include "StaticPage.h"
#include "pages/AdminPage.h"
#include "pages/AnchorPage.h"
#include "pages/CpaPage.h"
#include "pages/DiagPage.h"
#include "traffic/SentPage.h"

#include <QString>
#include <vector>

class MainPages {
public:
    MainPages();
    ~MainPages();
    MainPages(const MainPages&) = delete;
    MainPages& operator=(const MainPages&) = delete;

    StaticPage* Static;
    DiagPage* Diag;
    SentPage* Sent;
    QWidget* Received;
    QWidget* SdCard;
    CpaPage* Cpa;
    AnchorPage* Anchor;
    AdminPage* Admin;
    QWidget* Vdl;

    struct Entry {
        QWidget* page;
        QString caption;
    };
    // In the order of the page control; ownership passes to the page control once added.
    std::vector<Entry> entries() const;
    void releaseOwnership() { m_owned = false; }

private:
    bool m_owned = true;
};
