#include "WelcomePanel.h"

#include "ShellTexts.h"

#include "import/ImportCommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrapel {

using namespace ShellTexts;

WelcomePanel::WelcomePanel(QWidget* parent)
    : QWidget(parent), btnImport_(new QPushButton(ImportCommandTexts::ActionCaption, this)),
      btnSamples_(new QPushButton(WelcomeSamples, this)) {
    setObjectName(QStringLiteral("pnlWelkom"));
    setAccessibleName(WelcomeTitle);
    auto* title = new QLabel(WelcomeTitle, this);
    title->setObjectName(QStringLiteral("lblWelkom"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    auto* text = new QLabel(WelcomeText, this);
    text->setObjectName(QStringLiteral("lblWelkomTekst"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    btnImport_->setObjectName(QStringLiteral("btnWelkomImporteren"));
    btnImport_->setDefault(true);
    btnSamples_->setObjectName(QStringLiteral("btnWelkomVoorbeelden"));
    btnSamples_->setAccessibleDescription(WelcomeSamplesHint);
    btnSamples_->setToolTip(WelcomeSamplesHint);
    btnSamples_->hide();
    auto* help = new QPushButton(WelcomeHelp, this);
    help->setObjectName(QStringLiteral("btnWelkomHelp"));
    connect(btnImport_, &QPushButton::clicked, this, &WelcomePanel::importRequested);
    connect(btnSamples_, &QPushButton::clicked, this, [this] { emit importSamplesRequested(samples_); });
    connect(help, &QPushButton::clicked, this, &WelcomePanel::helpRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnImport_);
    buttons->addWidget(btnSamples_);
    buttons->addWidget(help);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(text);
    column->addSpacing(12);
    column->addLayout(buttons);
    auto* box = new QWidget(this);
    box->setLayout(column);
    box->setMaximumWidth(560);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addWidget(box, 3);
    middle->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(2);
    setFocusProxy(btnImport_);
    // the frame's size is the user's: wrapped text never makes it taller
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void WelcomePanel::setSampleArchives(const QStringList& archives) {
    samples_ = archives;
    btnSamples_->setVisible(!samples_.isEmpty());
}

} // namespace ostrapel
