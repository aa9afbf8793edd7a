#include "fleetboard_pickers.h"

#include "driver_selection_box.h"
#include "tu_hcomplib_text.h"
#include "vehicle_selection_box.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;

/** Keeps buttons as enabled as the combo they belong to (and a pick button off without picker). */
class FollowEnabling final : public QObject
{
public:
    FollowEnabling(QComboBox *combo, QToolButton *button, bool usable)
        : QObject(button), m_button(button), m_usable(usable)
    {
        combo->installEventFilter(this);
        m_button->setEnabled(m_usable && combo->isEnabled());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_button->setEnabled(m_usable && static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    QToolButton *m_button;
    bool m_usable;
};

FleetboardPickers::DriverCardPicker &defaultDriverCards()
{
    static FleetboardPickers::DriverCardPicker picker;
    return picker;
}

FleetboardPickers::UserPicker &defaultUsers()
{
    static FleetboardPickers::UserPicker picker;
    return picker;
}

} // namespace

namespace FleetboardPickers {

namespace {

/** The zero date of the stored values: day 0, 30 December 1899, midnight. */
QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

/** A blank special text: the edit shows it while it holds its minimum. */
const QString kEmpty = QStringLiteral(" ");

} // namespace

void showNoDateEmpty(QDateTimeEdit *edit)
{
    edit->setMinimumDateTime(zeroDate());
    edit->setSpecialValueText(kEmpty);
}

void showTimeEmptyWithDate(QDateTimeEdit *date, QDateTimeEdit *time)
{
    const auto follow = [date, time] {
        const bool empty = date->date() <= zeroDate().date();
        time->setSpecialValueText(empty ? kEmpty : QString());
        if (empty)
            time->setTime(QTime(0, 0));
    };
    QObject::connect(date, &QDateTimeEdit::dateChanged, time, follow);
    follow();
}

void SetDefaultPickers(DriverCardPicker driverCards, UserPicker users)
{
    defaultDriverCards() = std::move(driverCards);
    defaultUsers() = std::move(users);
}

UserPicker DefaultUserPicker()
{
    return defaultUsers();
}

void fill(QComboBox *combo, const std::vector<FleetboardAuswahlEintrag> &entries, bool withKey)
{
    combo->clear();
    for (const FleetboardAuswahlEintrag &e : entries) {
        combo->addItem(withKey ? QStringLiteral("%1 %2").arg(e.Schluessel, e.Text) : e.Text,
                       e.Schluessel);
        combo->setItemData(combo->count() - 1, e.ID, kIdRole);
    }
}

bool positionOnId(QComboBox *combo, int id)
{
    const int i = id > 0 ? combo->findData(id, kIdRole) : -1;
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    return true;
}

std::function<int()> driverPicker(TfoAbsBasis &window)
{
    if (const DriverCardPicker cards = defaultDriverCards())
        return [cards, &window] { return cards(&window); };
    const DriverSelectionBox::CardPicker picker = DriverSelectionBox::DefaultCardPicker();
    if (!picker)
        return {};
    return [picker, &window] { return picker(&window, QStringLiteral("Nachname")); };
}

std::function<int()> vehiclePicker(TfoAbsBasis &window)
{
    const VehicleSelectionBox::VehiclePicker picker = VehicleSelectionBox::DefaultPicker();
    if (!picker)
        return {};
    return [picker, &window] { return picker(&window, TranslateText("Kennzeichen")); };
}

QHBoxLayout *rangeRow(QWidget *parent, QComboBox *combo, const QString &objectName,
                      const std::function<int()> &pick)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(combo, 1);
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(QStringLiteral("..."));
    new FollowEnabling(combo, button, bool(pick));
    QObject::connect(button, &QToolButton::clicked, combo, [combo, pick] {
        if (pick)
            positionOnId(combo, pick());
    });
    row->addWidget(button);
    return row;
}

QToolButton *copyButton(QWidget *parent, const QString &objectName, QComboBox *from, QComboBox *to)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(QStringLiteral(">>"));
    new FollowEnabling(from, button, true);
    QObject::connect(button, &QToolButton::clicked, to, [from, to] {
        const int i = to->findData(from->currentData());
        if (i >= 0)
            to->setCurrentIndex(i);
    });
    return button;
}

} // namespace FleetboardPickers
