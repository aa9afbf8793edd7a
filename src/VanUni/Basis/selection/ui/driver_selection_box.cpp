/*
 * Creates the controls for choosing drivers by name range, card-number range, groups or an
 * explicit card list, and keeps their state consistent. The window places them with the Add...Row
 * calls and supplies the entries through Fill; the combos then carry names, sort keys and card IDs
 * as item data, which the pick, copy and key methods search instead of the visible text. User
 * input ends in the Changed callback. The explicit list lives in a string of IDs that is either
 * the box's own or one bound from outside. Card choosers and pickers are shared defaults that each
 * box copies when it is constructed.
 */
#include "driver_selection_box.h"

#include "activity_gathering.h"
#include "driver_selection_lists.h"
#include "fo_AbsBasis.h"
#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const QString kProperty = QStringLiteral("fSelectedFahrerIDs");
/** The card ID of a card-number entry, beside the number (Qt::UserRole). */
constexpr int kRoleID = Qt::UserRole + 1;

// The function-local static is created on first use, so a setter may run at any point of start-up
// without depending on the initialisation order of other files.
DriverSelectionBox::CardChooser &defaultChooser()
{
    static DriverSelectionBox::CardChooser chooser;
    return chooser;
}

template <class T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

DriverSelectionBox::CardPicker &defaultPicker()
{
    static DriverSelectionBox::CardPicker picker;
    return picker;
}

// The constructor does not take this picker by itself; code that wants it fetches it through
// WorkshopCardPicker.
DriverSelectionBox::CardPicker &workshopPicker()
{
    static DriverSelectionBox::CardPicker picker;
    return picker;
}

} // namespace

void DriverSelectionBox::SetDefaultCardPicker(CardPicker picker)
{
    defaultPicker() = std::move(picker);
}

DriverSelectionBox::CardPicker DriverSelectionBox::DefaultCardPicker()
{
    return defaultPicker();
}

void DriverSelectionBox::SetWorkshopCardPicker(CardPicker picker)
{
    workshopPicker() = std::move(picker);
}

DriverSelectionBox::CardPicker DriverSelectionBox::WorkshopCardPicker()
{
    return workshopPicker();
}

// Affects only boxes constructed afterwards, since existing ones hold their own copy.
void DriverSelectionBox::SetDefaultCardChooser(CardChooser chooser)
{
    defaultChooser() = std::move(chooser);
}

DriverSelectionBox::DriverSelectionBox(QWidget *parent) : QObject(parent), m_ids(&m_ownIds)
{
    // The window is looked up at the click and not here, because the parent may be placed in its
    // final window only later. The cast gives null when that window is no TfoAbsBasis.
    if (defaultChooser())
        ChooseCards = [chooser = defaultChooser(), parent](QString &ids, bool alle) {
            return chooser(qobject_cast<TfoAbsBasis *>(parent->window()), ids, alle);
        };
    if (defaultPicker())
        PickCard = [picker = defaultPicker(), parent](const QString &suchfeld) {
            return picker(qobject_cast<TfoAbsBasis *>(parent->window()), suchfeld);
        };
    const auto check = [parent](const char *name, const QString &text) {
        return named(new QCheckBox(text, parent), QString::fromLatin1(name));
    };
    const auto combo = [parent](const QString &name) { return named(new QComboBox(parent), name); };
    const auto picker = [parent](const char *name) {
        auto *b = named(new QToolButton(parent), QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(TranslateText("Fahrer auswählen"));
        return b;
    };
    cbName = check("cbName", TranslateText("Name"));
    cbNameVon = combo(QStringLiteral("cbNameVon"));
    cbNameBis = combo(QStringLiteral("cbNameBis"));
    sbNameVon = picker("sbNameVon");
    sbNameBis = picker("sbNameBis");
    cbKartenNr = check("cbKartenNr", TranslateText("Kartennummer"));
    cbKartenNrVon = combo(QStringLiteral("cbKartenNrVon"));
    cbKartenNrBis = combo(QStringLiteral("cbKartenNrBis"));
    sbKartenNrVon = picker("sbKartenNrVon");
    sbKartenNrBis = picker("sbKartenNrBis");
    const auto kopieren = [parent](const char *name) {
        auto *b = named(new QToolButton(parent), QString::fromLatin1(name));
        b->setText(QStringLiteral(">"));
        return b;
    };
    sbNameVonBis = kopieren("sbNameVonBis");
    sbKartenNrVonBis = kopieren("sbKartenNrVonBis");
    m_gruppen.Create(parent);
    cbGruppe = m_gruppen.Check;
    edGruppeVon = m_gruppen.Von;
    edGruppeBis = m_gruppen.Bis;
    // The row object is only a helper for creating the three widgets; their pointers are kept in
    // the members and the object itself ends with the constructor.
    SelectionListRow liste;
    liste.Create(parent, QStringLiteral("cbKartenAuswahl"), QStringLiteral("edKartenAuswahl"),
                 QStringLiteral("sbKartenAuswahl"));
    cbKartenAuswahl = liste.Check;
    edKartenAuswahl = liste.Text;
    sbKartenAuswahl = liste.Button;

    // The controls whose values are kept per user and form (the groups' keep theirs).
    KeepPerUser(
        {cbName, cbNameVon, cbNameBis, cbKartenNr, cbKartenNrVon, cbKartenNrBis, cbKartenAuswahl});

    for (QCheckBox *c :
         {cbName, cbKartenNr, cbGruppe[0], cbGruppe[1], cbGruppe[2], cbKartenAuswahl})
        connect(c, &QCheckBox::toggled, this, [this] {
            // The enabled states are brought up to date first, so that a Changed handler already
            // sees them.
            UpdateEnabled();
            changed();
        });
    for (QComboBox *c :
         {cbNameVon, cbNameBis, cbKartenNrVon, cbKartenNrBis, edGruppeVon[0], edGruppeBis[0],
          edGruppeVon[1], edGruppeBis[1], edGruppeVon[2], edGruppeBis[2]})
        connect(c, &QComboBox::currentTextChanged, this, [this] { changed(); });
    connect(sbKartenAuswahl, &QToolButton::clicked, this, [this] { sbKartenAuswahlClick(); });
    connect(sbNameVonBis, &QToolButton::clicked, this, [this] { sbNameVonBisClick(); });
    // The tags tell pick which combo to fill: 1 and 2 are the ends of the name range, 3 and 4
    // those of the card-number range.
    const std::pair<QToolButton *, int> pickerTags[] = {
        {sbNameVon, 1}, {sbNameBis, 2}, {sbKartenNrVon, 3}, {sbKartenNrBis, 4}};
    // The init capture copies the tag into the lambda, as a structured binding cannot be captured
    // directly before C++20.
    for (const auto &[button, tag] : pickerTags)
        connect(button, &QToolButton::clicked, this, [this, tag = tag] { pick(tag); });
    connect(sbKartenNrVonBis, &QToolButton::clicked, this, [this] { sbKartenNrVonBisClick(); });
    UpdateEnabled();
}

// Uses columns 0 to 3 of two grid rows and leaves `row` on the next free one: called with 4, it
// fills rows 4 and 5 and returns 6.
void DriverSelectionBox::AddRangeRows(QGridLayout *grid, int &row)
{
    grid->addWidget(cbName, row, 0);
    grid->addWidget(cbNameVon, row, 1);
    grid->addWidget(cbNameBis, row, 2);
    auto *namePicker = new QHBoxLayout();
    namePicker->addWidget(sbNameVon);
    namePicker->addWidget(sbNameBis);
    namePicker->addWidget(sbNameVonBis);
    grid->addLayout(namePicker, row++, 3);
    grid->addWidget(cbKartenNr, row, 0);
    grid->addWidget(cbKartenNrVon, row, 1);
    grid->addWidget(cbKartenNrBis, row, 2);
    auto *cardPicker = new QHBoxLayout();
    cardPicker->addWidget(sbKartenNrVon);
    cardPicker->addWidget(sbKartenNrBis);
    cardPicker->addWidget(sbKartenNrVonBis);
    grid->addLayout(cardPicker, row++, 3);
}

void DriverSelectionBox::AddGroupRows(QGridLayout *grid, int &row)
{
    m_gruppen.AddRows(grid, row);
}

void DriverSelectionBox::AddCardListRow(QGridLayout *grid, int &row)
{
    // Rebuilds the helper row from the kept pointers, in the order check box, text, button.
    SelectionListRow{cbKartenAuswahl, edKartenAuswahl, sbKartenAuswahl}.AddRow(grid, row);
}

void DriverSelectionBox::Fill(const DriverSelectionLists &lists)
{
    // Clearing and refilling changes the current text, which would call changed() while the lists
    // are half built. With the signals blocked, the window hears nothing of the new selection in
    // these four combos.
    const QSignalBlocker b1(cbNameVon), b2(cbNameBis), b3(cbKartenNrVon), b4(cbKartenNrBis);
    for (QComboBox *c : {cbNameVon, cbNameBis, cbKartenNrVon, cbKartenNrBis})
        c->clear();
    for (const DriverListEntry &e : lists.NachName)
        for (QComboBox *c : {cbNameVon, cbNameBis}) {
            // The entry "A;B" carries the list {A, B, name key} as its user data: elements 0 and 1
            // serve to compare names, element 2 is what NameKeyVon and NameKeyBis return. The ID
            // goes into a role of its own.
            c->addItem(e.Nachname + QLatin1Char(';') + e.Vorname,
                       QStringList{e.Nachname, e.Vorname, e.NachVorname});
            c->setItemData(c->count() - 1, e.ID, kRoleID);
        }
    for (const DriverListEntry &e : lists.NachKartennummer)
        for (QComboBox *c : {cbKartenNrVon, cbKartenNrBis}) {
            // The bare number is the user data, so findData can match a number without the surname
            // shown behind it.
            c->addItem(e.Kartennummer + QLatin1Char(';') + e.Nachname, e.Kartennummer);
            c->setItemData(c->count() - 1, e.ID, kRoleID);
        }
    m_gruppen.Fill(lists.Gruppen);
}

void DriverSelectionBox::FillSortOrders(QComboBox *box)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItems({TranslateText("nach Name"), TranslateText("nach Kartennummer"),
                   TranslateText("nach Personalnummer")});
    box->setCurrentIndex(0);
}

// A bound string is used in place and not copied, so it must outlive the box or be unbound with
// null, which returns to the box's own string.
void DriverSelectionBox::BindSelectedIDs(QString *ids)
{
    m_ids = ids ? ids : &m_ownIds;
    ShowSelectedIDs();
}

void DriverSelectionBox::ShowSelectedIDs()
{
    bool ok = false;
    // An empty list and an unreadable one both count as "Alle". The text is also read back as
    // state by KartenAuswahlAktiv and sbKartenAuswahlClick, so all three places must use the same
    // translated words.
    const bool liste = !ParseSelectedIDs(*m_ids, &ok).empty() && ok;
    edKartenAuswahl->setText(liste ? TranslateText("laut Auswahl") : TranslateText("Alle"));
}

void DriverSelectionBox::LoadSelectedIDs(TfoAbsBasis &form)
{
    *m_ids = ReadSelectedIDs(form, kProperty, *m_ids);
    bool ok = false;
    ParseSelectedIDs(*m_ids, &ok);
    if (!ok)
        m_ids->clear(); // anything but IDs: all cards, as shown
    ShowSelectedIDs();
}

void DriverSelectionBox::SaveSelectedIDs(TfoAbsBasis &form) const
{
    WriteSelectedIDs(form, kProperty, *m_ids);
}

void DriverSelectionBox::sbKartenAuswahlClick()
{
    if (!ChooseCards)
        return;
    // The chooser works on a copy, so a cancelled choice leaves the stored IDs untouched.
    QString ids = *m_ids;
    const bool alle = edKartenAuswahl->text() == TranslateText("Alle");
    if (ChooseCards(ids, alle)) {
        bool ok = false;
        // A result that does not parse as IDs is stored as an empty string, which means all cards.
        ParseSelectedIDs(ids, &ok);
        *m_ids = ok ? ids : QString();
        changed();
    }
    ShowSelectedIDs();
}

bool DriverSelectionBox::SelectCard(int kartenId)
{
    // Narrows the range to one card by setting both ends to it. A card that is not in the list
    // gives false and changes nothing; the check box of the range is left as it is.
    const int i = cbKartenNrVon->findData(kartenId, kRoleID);
    if (i < 0)
        return false;
    cbKartenNrVon->setCurrentIndex(i);
    cbKartenNrBis->setCurrentIndex(cbKartenNrBis->findData(kartenId, kRoleID));
    return true;
}

void DriverSelectionBox::pick(int tag)
{
    if (!PickCard || tag < 1 || tag > 4)
        return;
    // The search field follows the combo pair, and a result of 0 or less counts as no choice.
    const int id = PickCard(tag <= 2 ? QStringLiteral("Nachname") : QStringLiteral("Kartennummer"));
    if (id <= 0)
        return;
    if (tag <= 2) {
        // The first entry of the card's surname and first names (a name may hold more cards).
        QComboBox *ziel = tag == 1 ? cbNameVon : cbNameBis;
        const int karte = ziel->findData(id, kRoleID);
        if (karte < 0)
            return;
        const QStringList name = ziel->itemData(karte).toStringList();
        // If entries 4 and 5 are two cards of the same person and the picker returned the card of
        // entry 5, entry 4 is selected, since a name range depends on the name and not on the
        // card.
        for (int i = 0; i < ziel->count(); ++i) {
            const QStringList n = ziel->itemData(i).toStringList();
            if (n.value(0) == name.value(0) && n.value(1) == name.value(1)) {
                ziel->setCurrentIndex(i);
                break;
            }
        }
    } else {
        QComboBox *ziel = tag == 3 ? cbKartenNrVon : cbKartenNrBis;
        const int karte = ziel->findData(id, kRoleID);
        if (karte < 0)
            return;
        // Goes from the ID to the card number and then to the first entry with that number, the
        // same rule as for names.
        ziel->setCurrentIndex(ziel->findData(ziel->itemData(karte)));
    }
    // Called explicitly because the combo emits no text change when the chosen entry was already
    // current; otherwise the callback may run twice.
    changed();
}

void DriverSelectionBox::sbNameVonBisClick()
{
    // Copies the lower end of the range to the upper end by comparing surname and first name. The
    // first match wins, and without a match the upper end stays.
    const QStringList von = cbNameVon->currentData().toStringList();
    for (int i = 0; i < cbNameBis->count(); ++i) {
        const QStringList bis = cbNameBis->itemData(i).toStringList();
        if (bis.value(0) == von.value(0) && bis.value(1) == von.value(1)) {
            cbNameBis->setCurrentIndex(i);
            break;
        }
    }
    changed();
}

void DriverSelectionBox::sbKartenNrVonBisClick()
{
    // A missing number gives -1, which would clear the selection if it were set, hence the check.
    const int i = cbKartenNrBis->findData(cbKartenNrVon->currentData());
    if (i >= 0)
        cbKartenNrBis->setCurrentIndex(i);
    changed();
}

bool DriverSelectionBox::KartenAuswahlAktiv() const
{
    // isHidden is true only for a control hidden itself, so a row on a tab page not shown at the
    // moment still counts, while a row the window has hidden does not.
    return !cbKartenAuswahl->isHidden() && cbKartenAuswahl->isChecked() &&
           edKartenAuswahl->text() == TranslateText("laut Auswahl");
}

QString DriverSelectionBox::NameKeyVon() const
{
    // Without a current entry the data is an empty list, and value(2) then gives an empty string.
    return cbNameVon->currentData().toStringList().value(2);
}

QString DriverSelectionBox::NameKeyBis() const
{
    return cbNameBis->currentData().toStringList().value(2);
}

QString DriverSelectionBox::GruppeVon(int i) const
{
    return m_gruppen.VonText(i);
}

QString DriverSelectionBox::GruppeBis(int i) const
{
    return m_gruppen.BisText(i);
}

// Runs at construction and at each toggle of a check box. A window that sets PickCard or
// ChooseCards later must call it again, or the buttons keep their old state until the next toggle.
void DriverSelectionBox::UpdateEnabled()
{
    const std::pair<QCheckBox *, std::vector<QWidget *>> bereiche[] = {
        {cbName, {cbNameVon, cbNameBis}},
        {cbKartenNr, {cbKartenNrVon, cbKartenNrBis}},
    };
    for (const auto &[check, controls] : bereiche)
        for (QWidget *w : controls)
            w->setEnabled(check->isChecked());
    m_gruppen.UpdateEnabled();
    // The pickers open the card overview the window hands in; without one they stay off.
    for (QToolButton *b : {sbNameVon, sbNameBis})
        b->setEnabled(cbName->isChecked() && bool(PickCard));
    for (QToolButton *b : {sbKartenNrVon, sbKartenNrBis})
        b->setEnabled(cbKartenNr->isChecked() && bool(PickCard));
    sbKartenAuswahl->setEnabled(cbKartenAuswahl->isChecked() && bool(ChooseCards));
    // The copy buttons need no callback, because they work on the filled combos alone.
    sbNameVonBis->setEnabled(cbName->isChecked());
    sbKartenNrVonBis->setEnabled(cbKartenNr->isChecked());
}

void DriverSelectionBox::changed() const
{
    if (Changed)
        Changed();
}

bool DriverSelectionBox::isChecked(const QCheckBox *box)
{
    return box->isChecked();
}

QVariant DriverSelectionBox::currentData(const QComboBox *box)
{
    return box->currentData();
}
