#pragma once

#include <QWidget>

class QPushButton;

namespace ostrapel {

// What the main window shows while the database holds no collectivity: what
// to do first, with the buttons that do it.
class WelcomePanel : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePanel(QWidget* parent = nullptr);

    // The sample archives the button imports; none hides the button.
    void setSampleArchives(const QStringList& archives);
    const QStringList& sampleArchives() const { return samples_; }
    QPushButton* importButton() const { return btnImport_; }
    QPushButton* samplesButton() const { return btnSamples_; }

signals:
    void importRequested();
    void importSamplesRequested(const QStringList& archives);
    void helpRequested();

private:
    QPushButton* btnImport_;
    QPushButton* btnSamples_;
    QStringList samples_;
};

} // namespace ostrapel
