#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace ostrapel {

class Desktop;
class Prompts;

// The help file in a window of the program's own: it opens on every desktop,
// with or without a browser, and hands the file to one on request.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(Desktop& desktop, Prompts& prompts, QWidget* parent = nullptr);

    // Shows the file at the section `topic` (an anchor of the file), or at its top.
    void showFile(const QString& path, const QString& topic = {});
    QTextBrowser* browser() const { return browser_; }
    QPushButton* browserButton() const { return btnBrowser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openInBrowser();

    Desktop& desktop_;
    Prompts& prompts_;
    QTextBrowser* browser_;
    QPushButton* btnBrowser_;
    QString path_;
};

} // namespace ostrapel
