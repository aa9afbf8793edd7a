/*
 * Provides the "von" and "bis" boxes for drivers, and optionally vehicles, and turns their
 * selection into a ReorgRange. Fill loads both boxes of a pair with the same entries in the same
 * order and stores the ID and key values as item data. Range reads the key values back, the
 * pickers find an entry by its ID, and the copy buttons rely on equal indexes. User changes are
 * reported through the Changed callback, while Fill works silently. Without vehicles the vehicle
 * pointers stay null, and cbRegNrVon serves as the test for that.
 */
#include "reorg_range_controls.h"

#include "driver_selection_box.h"
#include "fo_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "un_NationTexte.h"
#include "vehicle_selection_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QToolButton>

namespace {

// The tag is stored as a dynamic property: 1 for the "von" picker, 2 for the "bis" picker and 0
// for the copy button.
QToolButton *button(QWidget *parent, const char *name, const QString &text, int tag)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setProperty("Tag", tag);
    return b;
}

QComboBox *box(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Together with the size policy below, this derives the width from 24 characters instead of
    // the longest entry, so a long name cannot widen the window.
    c->setMinimumContentsLength(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    KeepPerUser({c}); // the ranges are kept per user
    return c;
}

} // namespace

ReorgRangeControls::ReorgRangeControls(TfoAbsBasis *window, QWidget *parent, bool mitFahrzeug)
    : QObject(parent), m_window(window)
{
    cbNameVon = box(parent, "cbNameVon");
    cbNameBis = box(parent, "cbNameBis");
    sbNameVon = button(parent, "sbNameVon", QStringLiteral("..."), 1);
    sbNameBis = button(parent, "sbNameBis", QStringLiteral("..."), 2);
    sbNameVonBis = button(parent, "sbNameVonBis", QStringLiteral(">>"), 0);
    for (QToolButton *b : {sbNameVon, sbNameBis})
        b->setToolTip(TranslateText("Fahrer auswählen"));
    // Visibility is decided once, here. A default picker registered later does not bring the
    // buttons back.
    const bool picker = bool(DriverSelectionBox::DefaultCardPicker());
    sbNameVon->setVisible(picker);
    sbNameBis->setVisible(picker);
    connect(sbNameVon, &QToolButton::clicked, this, [this] { pickDriver(cbNameVon); });
    connect(sbNameBis, &QToolButton::clicked, this, [this] { pickDriver(cbNameBis); });
    connect(sbNameVonBis, &QToolButton::clicked, this, [this] {
        // Copying the index is enough because Fill gives both boxes identical lists; an empty
        // "von" (-1) empties "bis" too. If the index really changes, the box's own signal has
        // already called changed(), so Changed can run twice for one click and must tolerate that.
        cbNameBis->setCurrentIndex(cbNameVon->currentIndex());
        changed();
    });
    // Unlike a click signal, this one also fires when code sets the index, which is why Fill has
    // to block it.
    for (QComboBox *c : {cbNameVon, cbNameBis})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    if (!mitFahrzeug)
        return;
    cbRegNrVon = box(parent, "cbRegNrVon");
    cbRegNrBis = box(parent, "cbRegNrBis");
    sbRegNrVon = button(parent, "sbRegNrVon", QStringLiteral("..."), 1);
    sbRegNrBis = button(parent, "sbRegNrBis", QStringLiteral("..."), 2);
    sbRegNrVonBis = button(parent, "sbRegNrVonBis", QStringLiteral(">>"), 0);
    for (QToolButton *b : {sbRegNrVon, sbRegNrBis}) {
        b->setToolTip(TranslateText("Fahrzeuge auswählen"));
        b->setVisible(bool(VehicleSelectionBox::DefaultPicker()));
    }
    connect(sbRegNrVon, &QToolButton::clicked, this, [this] { pickVehicle(cbRegNrVon); });
    connect(sbRegNrBis, &QToolButton::clicked, this, [this] { pickVehicle(cbRegNrBis); });
    connect(sbRegNrVonBis, &QToolButton::clicked, this, [this] {
        cbRegNrBis->setCurrentIndex(cbRegNrVon->currentIndex());
        changed();
    });
    for (QComboBox *c : {cbRegNrVon, cbRegNrBis})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { changed(); });
}

void ReorgRangeControls::changed() const
{
    // Calling an empty std::function would throw, so the callback may be left unset.
    if (Changed)
        Changed();
}

// Uses five columns starting at `column`, with the copy button between the two pairs: column 1
// occupies 1 to 5. Labels are not included.
void ReorgRangeControls::AddDriverRow(QGridLayout *grid, int row, int column)
{
    grid->addWidget(cbNameVon, row, column);
    grid->addWidget(sbNameVon, row, column + 1);
    grid->addWidget(sbNameVonBis, row, column + 2);
    grid->addWidget(cbNameBis, row, column + 3);
    grid->addWidget(sbNameBis, row, column + 4);
}

namespace {

// Places the widgets side by side from column 0, so the order of the list alone fixes the columns;
// eight widgets fill columns 0 to 7.
void criterion(QGridLayout *grid, int row, std::initializer_list<QWidget *> spalten)
{
    int c = 0;
    for (QWidget *w : spalten)
        grid->addWidget(w, row, c++);
}

} // namespace

void ReorgRangeControls::AddDriverCriterion(QGridLayout *grid, int row, QWidget *box, QLabel *von,
                                            QLabel *bis)
{
    criterion(grid, row, {box, von, cbNameVon, sbNameVon, sbNameVonBis, bis, cbNameBis, sbNameBis});
}

void ReorgRangeControls::AddVehicleCriterion(QGridLayout *grid, int row, QWidget *box, QLabel *von,
                                             QLabel *bis)
{
    criterion(grid, row,
              {box, von, cbRegNrVon, sbRegNrVon, sbRegNrVonBis, bis, cbRegNrBis, sbRegNrBis});
}

// Only for controls created with mitFahrzeug; otherwise the widgets do not exist.
void ReorgRangeControls::AddVehicleRow(QGridLayout *grid, int row, int column)
{
    grid->addWidget(cbRegNrVon, row, column);
    grid->addWidget(sbRegNrVon, row, column + 1);
    grid->addWidget(sbRegNrVonBis, row, column + 2);
    grid->addWidget(cbRegNrBis, row, column + 3);
    grid->addWidget(sbRegNrBis, row, column + 4);
}

void ReorgRangeControls::Fill(const std::vector<ReorgDriverEntry> &drivers,
                              const std::vector<ReorgVehicleEntry> &vehicles)
{
    // Clearing and refilling would otherwise report a change for each step. The caller gets no
    // Changed call from Fill and has to update whatever depends on the range itself.
    const QSignalBlocker b1(cbNameVon), b2(cbNameBis);
    cbNameVon->clear();
    cbNameBis->clear();
    for (const ReorgDriverEntry &d : drivers) {
        // The positions matter: 0 is the ID for selectId, 1 and 2 are the names for Range. A
        // driver with ID 7 named Meier, Anna is stored as "7", "Meier", "Anna".
        const QVariant data = QStringList{QString::number(d.ID), d.Nachname, d.Vorname};
        const QString text = ReorgRange::NameText(d.Nachname, d.Vorname);
        cbNameVon->addItem(text, data);
        cbNameBis->addItem(text, data);
    }
    cbNameVon->setCurrentIndex(drivers.empty() ? -1 : 0);
    // Qt makes the first added item current, so "bis" has to be emptied explicitly.
    cbNameBis->setCurrentIndex(-1);
    if (!cbRegNrVon)
        return;
    const QSignalBlocker b3(cbRegNrVon), b4(cbRegNrBis);
    cbRegNrVon->clear();
    cbRegNrBis->clear();
    for (const ReorgVehicleEntry &v : vehicles) {
        // Only the displayed text is trimmed; the data below keeps RegNr as delivered, so Range
        // returns the unchanged value. "AB 12 " with the nation text "D" is shown as "AB 12 (D)".
        const QString text = v.RegNr.trimmed() + QStringLiteral(" (") +
                             GetNationText(v.RegLand).trimmed() + QLatin1Char(')');
        const QVariant data = QStringList{QString::number(v.ID), v.RegNr};
        cbRegNrVon->addItem(text, data);
        cbRegNrBis->addItem(text, data);
    }
    cbRegNrVon->setCurrentIndex(vehicles.empty() ? -1 : 0);
    cbRegNrBis->setCurrentIndex(-1);
}

ReorgRange ReorgRangeControls::Range(ReorgRange::Kind kind) const
{
    ReorgRange r;
    r.Art = kind;
    // With nothing selected the data is an empty list, and value() then returns an empty string
    // instead of failing. An open "bis" therefore arrives as empty names.
    const QStringList von = cbNameVon->currentData().toStringList();
    const QStringList bis = cbNameBis->currentData().toStringList();
    r.VonNachname = von.value(1);
    r.VonVorname = von.value(2);
    r.BisNachname = bis.value(1);
    r.BisVorname = bis.value(2);
    // The values of both pairs are filled in regardless of `kind`; the receiver has to go by Art
    // to know which ones count.
    if (cbRegNrVon) {
        r.VonRegNr = cbRegNrVon->currentData().toStringList().value(1);
        r.BisRegNr = cbRegNrBis->currentData().toStringList().value(1);
    }
    return r;
}

QString ReorgRangeControls::VonNameText() const
{
    return cbNameVon->currentText();
}

QString ReorgRangeControls::BisNameText() const
{
    return cbNameBis->currentText();
}

void ReorgRangeControls::SetDriverEnabled(bool on)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbNameVon, cbNameBis, sbNameVon, sbNameBis, sbNameVonBis})
        w->setEnabled(on);
}

// Does nothing in a window without vehicles, so callers need not check first.
void ReorgRangeControls::SetVehicleEnabled(bool on)
{
    if (!cbRegNrVon)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{cbRegNrVon, cbRegNrBis, sbRegNrVon,
                                                       sbRegNrBis, sbRegNrVonBis})
        w->setEnabled(on);
}

bool ReorgRangeControls::selectId(QComboBox *box, int id)
{
    // Data that is missing or not a number converts to 0, so an id of 0 could match such an entry;
    // the callers pass only positive ids. If nothing matches, the current selection stays.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toStringList().value(0).toInt() == id) {
            box->setCurrentIndex(i);
            return true;
        }
    return false;
}

void ReorgRangeControls::pickDriver(QComboBox *box)
{
    const auto picker = DriverSelectionBox::DefaultCardPicker();
    if (!picker)
        return;
    // A result of 0 or less counts as no choice. So does a driver who is not in the list, for
    // example ID 9 when only 3 and 7 were loaded: the box stays as it was and nothing is reported.
    const int id = picker(m_window, QStringLiteral("Nachname"));
    // Picking the entry that is already selected emits no index signal, so the explicit call makes
    // sure the choice is still reported.
    if (id > 0 && selectId(box, id))
        changed();
}

// Works like pickDriver, with the vehicle picker and the vehicle IDs stored by Fill.
void ReorgRangeControls::pickVehicle(QComboBox *box)
{
    const auto picker = VehicleSelectionBox::DefaultPicker();
    if (!picker)
        return;
    const int id = picker(m_window, QStringLiteral("Kennzeichen"));
    if (id > 0 && selectId(box, id))
        changed();
}
