#include "HelpWindow.h"

#include "ShellTexts.h"

#include "core/Desktop.h"
#include "core/Prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ostrapel {

using namespace ShellTexts;

HelpWindow::HelpWindow(Desktop& desktop, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop), prompts_(prompts), browser_(new QTextBrowser(this)),
      btnBrowser_(new QPushButton(HelpOpenInBrowser, this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(HelpCaption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    browser_->setObjectName(QStringLiteral("tbHelp"));
    browser_->setAccessibleName(HelpCaption);
    // links to other sites stay unfollowed: this window only shows the help file
    browser_->setOpenExternalLinks(false);
    btnBrowser_->setObjectName(QStringLiteral("btnOpenenInBrowser"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnBrowser_, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(HelpClose, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnSluiten"));
    close->setDefault(true);
    connect(btnBrowser_, &QPushButton::clicked, this, &HelpWindow::openInBrowser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(browser_, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(buttons);
    layout->addLayout(row);
    resize(760, 600);
}

void HelpWindow::showFile(const QString& path, const QString& topic) {
    path_ = path;
    QUrl url = QUrl::fromLocalFile(path);
    if (!topic.isEmpty()) url.setFragment(topic);
    // the same file only scrolls to the section
    browser_->setSource(url);
    if (topic.isEmpty()) browser_->verticalScrollBar()->setValue(0);
    if (!browser_->documentTitle().isEmpty()) setWindowTitle(browser_->documentTitle());
    show();
    raise();
    activateWindow();
    browser_->setFocus();
}

void HelpWindow::openInBrowser() {
    if (!desktop_.openUrl(QUrl::fromLocalFile(path_)))
        prompts_.warn(HelpNoBrowser.arg(QDir::toNativeSeparators(path_)));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ostrapel
