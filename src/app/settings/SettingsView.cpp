/*
 * Builds the Settings content as one fixed-width column of rows and keeps it in step with the
 * model. Tile and switch clicks write straight to prefs, and the scope control is bound to its
 * pref. refresh() reads those values back into the controls inside observer_.track, and observer_
 * calls refresh() with each Transaction it is given. The other-accounts switch also rewrites
 * model_.extraUsers. showEvent queries Full Disk Access again each time the view is shown.
 */
#include "app/settings/SettingsView.h"

#include "app/settings/AccessStatus.h"
#include "app/settings/Divider.h"
#include "app/settings/Switch.h"
#include "app/settings/ThemeTile.h"
#include "app/ScreenTexts.h"
#include "core/classify/Words.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "style/Color.h"
#include "style/controls/Segmented.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace nookly {

// A line of plain text in the interface font; names are never markup.
class TextLine : public QWidget {
public:
    TextLine(QString text, double size, std::optional<Color> color, QWidget* parent = nullptr)
        : QWidget(parent), text_(std::move(text)), size_(size), color_(color)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is fixed to the font's line height, rounded up, so a row's height never
        // depends on its text.
        setFixedHeight(int(std::ceil(QFontMetricsF(uiFont(size_)).height())));
    }
    void setText(const QString& text)
    {
        text_ = text;
        update();
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override
    {
        // Asks for the whole text's width. minimumSizeHint gives 0, so a layout may make the line
        // narrower, and paintEvent then elides the text.
        return {int(std::ceil(QFontMetricsF(uiFont(size_)).horizontalAdvance(text_))), height()};
    }
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFont font = uiFont(size_);
        painter.setFont(font);
        // With no colour given, the palette's WindowText is used.
        painter.setPen(color_ ? color_->resolve() : palette().color(QPalette::WindowText));
        // Cut with a trailing ellipsis to the current width.
        const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width());
        painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), shown);
    }

private:
    QString text_;
    double size_;
    std::optional<Color> color_;
};

namespace {

// Stacks the title over the detail with 2 px between them and no margins, so the pair centres as
// one block in its row.
QWidget* twoLines(TextLine* title, TextLine* detail, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(title);
    column->addWidget(detail);
    return box;
}

// Adds a row with 14 px above and below to the column and returns it. The column's layout owns it.
QHBoxLayout* row(QVBoxLayout* column)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 14, 0, 14);
    layout->setSpacing(8);
    column->addLayout(layout);
    return layout;
}

// Indexed like tiles_, labels and previews: 0 is auto (the split preview), 1 is light, 2 is dark.
// These strings are the values stored in the "theme" pref.
const char* const kThemes[] = {"auto", "light", "dark"};

} // namespace

SettingsView::SettingsView(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), observer_([this](const Transaction&) { refresh(); })
{
    setFixedWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 14, 32, 18);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed-size constraint takes the content's own width, narrower than
    // the window's: the strut holds the content at the full width.
    column->addStrut(560 - 32 - 32);

    column->addWidget(new TextLine(QStringLiteral("Appearance"), 13, Color::ink2, this));
    column->addSpacing(14);
    auto* tilesRow = new QHBoxLayout;
    tilesRow->setSpacing(18);
    const QString labels[] = {words().matchSystem, QStringLiteral("Light"), QStringLiteral("Dark")};
    // nullopt gives the split preview, false the light one and true the dark one.
    const std::optional<bool> previews[] = {std::nullopt, false, true};
    for (int i = 0; i < 3; ++i) {
        tiles_[i] = new ThemeTile(labels[i], previews[i], this);
        tilesRow->addWidget(tiles_[i], 1, Qt::AlignVCenter);
        const QString value = QString::fromLatin1(kThemes[i]);
        connect(tiles_[i], &QAbstractButton::clicked, this,
                [this, value] { model_.prefs().set(QStringLiteral("theme"), value); });
    }
    column->addLayout(tilesRow);

    column->addSpacing(26);
    column->addWidget(new Divider(1, this));
    column->addSpacing(4);

    auto* scanRow = row(column);
    scanRow->addWidget(new TextLine(QStringLiteral("Scan"), 14, std::nullopt, this), 1, Qt::AlignVCenter);
    scope_ = new Segmented<QString>(
        {{QStringLiteral("mac"), words().wholeComputer}, {QStringLiteral("me"), QStringLiteral("Just me")}},
        model.prefs().bindText(QStringLiteral("scope"), QStringLiteral("mac")), false, false, {}, this);
    scanRow->addWidget(scope_, 0, Qt::AlignVCenter);
    column->addWidget(new Divider(0.6, this));

    auto* accountsRow = row(column);
    accounts_ = new TextLine({}, 12, Color::ink2, this);
    accountsRow->addWidget(twoLines(new TextLine(QStringLiteral("Other accounts"), 14, std::nullopt, this),
                                    accounts_, this),
                           1, Qt::AlignVCenter);
    others_ = new Switch(this);
    others_->setAccessibleName(QStringLiteral("Other accounts"));
    accountsRow->addWidget(others_, 0, Qt::AlignVCenter);
    // Stores the flag, then rebuilds extraUsers from model_.users. Every name except the user's
    // own (compared case-insensitively) goes in when the switch is on, and none goes in when it is
    // off.
    connect(others_, &QAbstractButton::clicked, this, [this](bool on) {
        model_.prefs().set(QStringLiteral("others"), on);
        QSet<QString> everyone;
        if (on)
            for (const QString& name : model_.users)
                if (name.toLower() != userName().toLower())
                    everyone.insert(name);
        // Replaces the whole set: switching off empties it, and switching on includes every other
        // account.
        model_.extraUsers = everyone;
    });
    column->addWidget(new Divider(0.6, this));

    auto* accessRow = row(column);
    accessRow->addWidget(twoLines(new TextLine(QStringLiteral("Full Disk Access"), 14, std::nullopt, this),
                                  new TextLine(QStringLiteral("Lets every folder be measured"), 12, Color::ink2,
                                               this),
                                  this),
                         1, Qt::AlignVCenter);
    status_ = new AccessStatus(this);
    accessRow->addWidget(status_, 0, Qt::AlignVCenter);
    // Where no grant guards the folders there is no list of grants to open.
    if (Platform::current().fullDiskAccessGate) {
        accessRow->addSpacing(6);
        // The button exists only behind the gate. Otherwise openAccess_ stays null, which
        // openAccessButton() returns.
        openAccess_ = new QPushButton(QStringLiteral("Open\u2026"), this);
        openAccess_->setFont(uiFont(11));
        connect(openAccess_, &QPushButton::clicked, this, [this] { model_.openAccessSettings(); });
        accessRow->addWidget(openAccess_, 0, Qt::AlignVCenter);
    }

    // The first refresh fills the controls and starts tracking their sources.
    refresh();
}

QString SettingsView::accountLineText() const
{
    return accounts_->text();
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read again on every show, so the status reflects a grant given while the window was hidden.
    model_.access = model_.services().hasFullDiskAccess();
}

void SettingsView::refresh()
{
    // Drops what the observer held before the reads are tracked again.
    observer_.clear();
    observer_.track([&] {
        const QString theme = model_.prefs().text(QStringLiteral("theme"), QStringLiteral("auto"));
        for (int i = 0; i < 3; ++i)
            tiles_[i]->setChosen(theme == QLatin1String(kThemes[i]));
        others_->setChecked(model_.prefs().flag(QStringLiteral("others"), false));
        status_->setOn(model_.access());
    });
    // Set outside track, so the observer does not watch model_.users or the user name read here.
    accounts_->setText(accountLine(model_.users, userName(), words().passwordNote));
}

} // namespace nookly
