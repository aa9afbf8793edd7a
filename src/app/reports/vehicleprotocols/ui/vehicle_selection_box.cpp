/*
 * Lets the user narrow down vehicles by three ranges, three groups and a hand-picked list of IDs,
 * and hands the choice out as values and print texts. Fill loads the range boxes with entries that
 * carry both a value and a vehicle ID: the value is what the selection gets, the ID is how a
 * picked vehicle is found again. The picked list is held as text in m_ids, and showList turns it
 * into the caption that ListeAktiv later tests. User changes end in changed(), which calls the
 * owner's Changed function. The default picker and chooser must be set before a box is
 * constructed.
 */
#include "vehicle_selection_box.h"

#include "fo_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "un_NationTexte.h"
#include "vehicle_selection.h"
#include "vehicle_selection_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Loading and saving share this key; under a different name, lists already stored would no longer
// be found.
const QString kProperty = QStringLiteral("fSelectedFEIDs");
/** The vehicle ID of an entry, beside its value (Qt::UserRole). */
constexpr int kRoleID = Qt::UserRole + 1;
/** The captions and names of the three ranges; the search column the picker opens with. */
struct Range
{
    const char *Caption, *Name, *Suchfeld;
};
// The index is the range number used throughout: 0 registration, 1 FE-Kennung, 2 search field.
// Name forms the object names, so "RegNr" gives cbRegNr, cbRegNrVon, cbRegNrBis and sbRegNrVonBis.
const Range kRanges[3] = {{"Kennzeichen", "RegNr", "Kennzeichen"},
                          {"FE-Kennung", "VIN", "Fahrzeugkennung"},
                          {"Suchfeld", "Matchcode", "Suchfeld"}};

// Returns the widget itself, so creating, naming and storing fit into one expression.
template <class T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A static inside the function exists from the first call on, which makes the setter usable even
// during static initialisation. Until it is set, the function object is empty.
VehicleSelectionBox::VehiclePicker &defaultPicker()
{
    static VehicleSelectionBox::VehiclePicker picker;
    return picker;
}

VehicleSelectionBox::VehicleChooser &defaultChooser()
{
    static VehicleSelectionBox::VehicleChooser chooser;
    return chooser;
}

} // namespace

void VehicleSelectionBox::SetDefaultPicker(VehiclePicker picker)
{
    defaultPicker() = std::move(picker);
}

VehicleSelectionBox::VehiclePicker VehicleSelectionBox::DefaultPicker()
{
    return defaultPicker();
}

void VehicleSelectionBox::SetDefaultChooser(VehicleChooser chooser)
{
    defaultChooser() = std::move(chooser);
}

VehicleSelectionBox::VehicleSelectionBox(QWidget *parent, bool mitSuchfeld)
    : QObject(parent), m_suchfeld(mitSuchfeld)
{
    // The default is copied into the box, so a later SetDefaultPicker reaches only boxes
    // constructed after it. Without a default PickVehicle stays empty and UpdateEnabled keeps the
    // picker buttons off.
    if (defaultPicker())
        PickVehicle = [picker = defaultPicker(), parent](const QString &suchfeld) {
            // The window is looked up at the click and not at construction, so the parent may be
            // placed into its window later. The cast gives null when the top window is no
            // TfoAbsBasis.
            return picker(qobject_cast<TfoAbsBasis *>(parent->window()), suchfeld);
        };
    if (defaultChooser())
        ChooseVehicles = [chooser = defaultChooser(), parent](QString &ids, bool alle) {
            return chooser(qobject_cast<TfoAbsBasis *>(parent->window()), ids, alle);
        };
    for (int r = 0; r < 3; ++r) {
        const QString name = QString::fromLatin1(kRanges[r].Name);
        m_check[std::size_t(r)] = named(new QCheckBox(TranslateText(kRanges[r].Caption), parent),
                                        QStringLiteral("cb") + name);
        m_von[std::size_t(r)] = named(new QComboBox(parent), QStringLiteral("cb%1Von").arg(name));
        m_bis[std::size_t(r)] = named(new QComboBox(parent), QStringLiteral("cb%1Bis").arg(name));
        for (int s = 0; s < 2; ++s) {
            auto *b = named(new QToolButton(parent),
                            QStringLiteral("sb%1%2").arg(name, s ? QStringLiteral("Bis")
                                                                 : QStringLiteral("Von")));
            b->setText(QStringLiteral("..."));
            b->setToolTip(TranslateText("Fahrzeuge auswählen"));
            // The buttons lie in pairs, from and to, at 2 * r + s. The tag given to pick is one
            // higher: the "to" button of range 1 has index 3 and tag 4.
            m_picker[std::size_t(2 * r + s)] = b;
            connect(b, &QToolButton::clicked, this, [this, r, s] { pick(2 * r + s + 1); });
        }
        m_copy[std::size_t(r)] =
            named(new QToolButton(parent), QStringLiteral("sb%1VonBis").arg(name));
        m_copy[std::size_t(r)]->setText(QStringLiteral(">"));
        connect(m_copy[std::size_t(r)], &QToolButton::clicked, this, [this, r] { copyVonBis(r); });
    }
    m_gruppen.Create(parent);
    m_liste.Create(parent, QStringLiteral("cbFahrzeugAuswahl"), QStringLiteral("edFahrzeugAuswahl"),
                   QStringLiteral("sbFahrzeugAuswahl"));
    // The field only displays what showList writes. Since ListeAktiv decides by this text, typing
    // in it must not be possible.
    m_liste.Text->setEnabled(false);
    connect(m_liste.Button, &QToolButton::clicked, this, [this] { chooseList(); });

    // The search field range is marked for saving only when it is offered. The ID list is not a
    // widget value and goes through SaveSelectedIDs instead.
    for (int r = 0; r < 3; ++r) {
        if (r == 2 && !m_suchfeld)
            continue;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m_check[std::size_t(r)], m_von[std::size_t(r)], m_bis[std::size_t(r)]})
            w->setProperty("SaveProperty", true);
    }
    m_liste.Check->setProperty("SaveProperty", true);

    // Enabling comes before the notification, so the owner's Changed function already finds the
    // controls in their new state.
    for (QCheckBox *c : {m_check[0], m_check[1], m_check[2], m_gruppen.Check[0], m_gruppen.Check[1],
                         m_gruppen.Check[2], m_liste.Check})
        connect(c, &QCheckBox::toggled, this, [this] {
            UpdateEnabled();
            changed();
        });
    for (QComboBox *c :
         {m_von[0], m_bis[0], m_von[1], m_bis[1], m_von[2], m_bis[2], m_gruppen.Von[0],
          m_gruppen.Bis[0], m_gruppen.Von[1], m_gruppen.Bis[1], m_gruppen.Von[2], m_gruppen.Bis[2]})
        connect(c, &QComboBox::currentTextChanged, this, [this] { changed(); });
    // The unused range is hidden and not left out, so loops over all three ranges need no null
    // checks. Its pickers have the indexes 4 and 5, from 2 * 2 + 0 and 2 * 2 + 1.
    if (!m_suchfeld) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_check[2], m_von[2], m_bis[2],
                                                           m_picker[4], m_picker[5], m_copy[2]})
            w->hide();
    }
    // No toggled signal has come yet, so the starting state is set directly.
    UpdateEnabled();
}

void VehicleSelectionBox::AddRangeRows(QGridLayout *grid, int &row)
{
    // A hidden search field range gets no grid cells. `row` moves on by three or two: starting at
    // 2 it ends at 5 with the search field and at 4 without.
    for (int r = 0; r < (m_suchfeld ? 3 : 2); ++r) {
        grid->addWidget(m_check[std::size_t(r)], row, 0);
        grid->addWidget(m_von[std::size_t(r)], row, 1);
        grid->addWidget(m_bis[std::size_t(r)], row, 2);
        auto *knoepfe = new QHBoxLayout();
        knoepfe->addWidget(m_picker[std::size_t(2 * r)]);
        knoepfe->addWidget(m_picker[std::size_t(2 * r + 1)]);
        knoepfe->addWidget(m_copy[std::size_t(r)]);
        grid->addLayout(knoepfe, row++, 3);
    }
}

void VehicleSelectionBox::AddGroupRows(QGridLayout *grid, int &row)
{
    m_gruppen.AddRows(grid, row);
}

void VehicleSelectionBox::AddListRow(QGridLayout *grid, int &row)
{
    m_liste.AddRow(grid, row);
}

void VehicleSelectionBox::Fill(const VehicleSelectionLists &lists)
{
    // The blockers last until the method returns, so neither clearing nor filling the range boxes
    // reports a changed selection. Each range uses the slots 2 * r and 2 * r + 1.
    std::array<std::unique_ptr<QSignalBlocker>, 6> block;
    for (std::size_t r = 0; r < 3; ++r) {
        block[2 * r] = std::make_unique<QSignalBlocker>(m_von[r]);
        block[2 * r + 1] = std::make_unique<QSignalBlocker>(m_bis[r]);
        m_von[r]->clear();
        m_bis[r]->clear();
    }
    // The value goes to the default data role and the ID to the role after it. addItem appends, so
    // count() - 1 is the entry just added.
    const auto add = [](QComboBox *c, const QString &text, const QString &wert, int id) {
        c->addItem(text, wert);
        c->setItemData(c->count() - 1, id, kRoleID);
    };
    for (const VehicleListEntry &e : lists.NachRegNr) {
        // The text with the nation is for display only. The stored value is the bare registration,
        // and that is what the selection compares and prints.
        const QString text = e.RegNr + QLatin1Char(';') + GetNationText(e.RegLand);
        add(m_von[0], text, e.RegNr, e.ID);
        add(m_bis[0], text, e.RegNr, e.ID);
    }
    for (const VehicleListEntry &e : lists.NachVIN) {
        const QString text =
            e.VIN + QLatin1Char(';') + e.RegNr + QLatin1Char(';') + GetNationText(e.RegLand);
        add(m_von[1], text, e.VIN, e.ID);
        add(m_bis[1], text, e.VIN, e.ID);
        // Vehicles without a search field are not offered in its range.
        if (e.Matchcode.trimmed().isEmpty())
            continue;
        // The two boxes show different texts here, the "to" box only the search field. Their
        // values are equal, which is what copyVonBis relies on.
        add(m_von[2],
            e.Matchcode + QLatin1Char(';') + e.RegNr + QLatin1Char(';') + GetNationText(e.RegLand),
            e.Matchcode, e.ID);
        add(m_bis[2], e.Matchcode, e.Matchcode, e.ID);
    }
    m_gruppen.Fill(lists.Gruppen);
}

void VehicleSelectionBox::LoadSelectedIDs(TfoAbsBasis &form)
{
    m_ids = ReadSelectedIDs(form, kProperty, m_ids);
    bool ok = false;
    ParseFahrzeugIDs(m_ids, &ok);
    if (!ok)
        m_ids.clear(); // anything but IDs: all vehicles, as shown
    showList();
}

void VehicleSelectionBox::SaveSelectedIDs(TfoAbsBasis &form) const
{
    WriteSelectedIDs(form, kProperty, m_ids);
}

void VehicleSelectionBox::showList()
{
    bool ok = false;
    // ParseFahrzeugIDs stands left of `&&`, so `ok` is set before it is tested. Only a valid list
    // with at least one ID counts as a selection; otherwise the caption says "Alle".
    const bool liste = !ParseFahrzeugIDs(m_ids, &ok).empty() && ok;
    m_liste.Text->setText(liste ? TranslateText("laut Auswahl") : TranslateText("Alle"));
}

void VehicleSelectionBox::chooseList()
{
    if (!ChooseVehicles)
        return;
    // The chooser works on a copy, so m_ids keeps its content when the choice is not confirmed.
    // The second argument tells it whether all vehicles are currently selected.
    QString ids = m_ids;
    if (ChooseVehicles(ids, m_liste.Text->text() == TranslateText("Alle"))) {
        bool ok = false;
        ParseFahrzeugIDs(ids, &ok);
        // A result that does not parse as IDs is replaced by an empty list.
        m_ids = ok ? ids : QString();
        changed();
    }
    showList();
}

void VehicleSelectionBox::pick(int tag)
{
    if (!PickVehicle)
        return;
    // Undoes the numbering of the buttons: tag 5 gives (5 - 1) / 2 = 2 and is odd, so it means the
    // "from" box of the search field; tag 6 is its "to" box.
    const int range = (tag - 1) / 2;
    const int id = PickVehicle(TranslateText(kRanges[range].Suchfeld));
    // Zero or a negative ID means that no vehicle was picked.
    if (id <= 0)
        return;
    QComboBox *c = tag % 2 ? m_von[std::size_t(range)] : m_bis[std::size_t(range)];
    // The search goes by ID because several vehicles can share a value. A vehicle that is not
    // offered, such as one without a search field in range 2, leaves the box as it was.
    const int i = c->findData(id, kRoleID);
    if (i >= 0)
        c->setCurrentIndex(i);
    changed();
}

void VehicleSelectionBox::copyVonBis(int range)
{
    QComboBox *von = m_von[std::size_t(range)];
    QComboBox *bis = m_bis[std::size_t(range)];
    // The match is by value and not by text or position: "Tour 1;AB 12;D" in the "from" box finds
    // "Tour 1" in the other. If several entries have that value, the first one is taken.
    const int i = bis->findData(von->currentData());
    if (i >= 0)
        bis->setCurrentIndex(i);
    changed();
}

bool VehicleSelectionBox::ListeAktiv() const
{
    // isHidden tells whether the box itself was hidden; isVisible would also be false while its
    // page or window is not showing. A checked box with the caption "Alle" does not restrict
    // anything and so does not count.
    return !m_liste.Check->isHidden() && m_liste.Check->isChecked() &&
           m_liste.Text->text() == TranslateText("laut Auswahl");
}

bool VehicleSelectionBox::RegNrAktiv() const
{
    return m_check[0]->isChecked();
}

void VehicleSelectionBox::PresetVehicle(int range, int id)
{
    // Switches on just the wanted range and turns groups and list off below, so that no earlier
    // criterion narrows the result. A range outside 0 to 2 leaves every criterion off.
    for (std::size_t r = 0; r < 3; ++r)
        m_check[r]->setChecked(int(r) == range);
    for (QCheckBox *c : m_gruppen.Check)
        c->setChecked(false);
    if (m_liste.Check)
        m_liste.Check->setChecked(false);
    if (range < 0 || range > 2)
        return;
    for (QComboBox *c : {m_von[std::size_t(range)], m_bis[std::size_t(range)]}) {
        const int i = c->findData(id, kRoleID);
        // An ID that is not in the box falls back to the first entry, and an empty box to no
        // entry.
        c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
    }
    // Boxes that already had the right state sent no signal, so the enabling is brought up to date
    // here.
    UpdateEnabled();
}

bool VehicleSelectionBox::VINAktiv() const
{
    return m_check[1]->isChecked();
}

bool VehicleSelectionBox::MatchcodeAktiv() const
{
    // The hidden check box can still be set from code, for example by PresetVehicle, so its state
    // counts only when the range is offered.
    return m_suchfeld && m_check[2]->isChecked();
}

// The ends are copied even for criteria that are switched off, so a reader of the structure has to
// look at the flag before using them.
void VehicleSelectionBox::FillSelection(VehicleRangeSelection &a) const
{
    a.RegNr = RegNrAktiv();
    a.RegNrVon = RegNrVon();
    a.RegNrBis = RegNrBis();
    a.VIN = VINAktiv();
    a.VINVon = VINVon();
    a.VINBis = VINBis();
    a.FahrzeugAuswahl = ListeAktiv();
    a.SelectedFEIDs = SelectedIDs();
    for (std::size_t i = 0; i < 3; ++i) {
        a.Gruppe[i] = GruppeAktiv(int(i));
        a.GruppeVon[i] = GruppeVon(int(i));
        a.GruppeBis[i] = GruppeBis(int(i));
    }
}

void VehicleSelectionBox::FillSortOrders(QComboBox *box)
{
    // Refilling happens without signals and so does not count as a changed selection. The entries'
    // order defines the sort numbers 0 to 2 that are passed on as an index.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems({TranslateText("nach Kennzeichen"), TranslateText("nach FE-Kennung"),
                   TranslateText("nach Suchfeld (Matchcode)")});
    box->setCurrentIndex(0);
}

QString VehicleSelectionBox::RegNrVon() const
{
    // Reads the stored value and not the visible text, so "AB 12;D" yields "AB 12". Without a
    // current entry the result is empty.
    return m_von[0]->currentData().toString();
}

QString VehicleSelectionBox::RegNrBis() const
{
    return m_bis[0]->currentData().toString();
}

QString VehicleSelectionBox::VINVon() const
{
    return m_von[1]->currentData().toString();
}

QString VehicleSelectionBox::VINBis() const
{
    return m_bis[1]->currentData().toString();
}

QString VehicleSelectionBox::MatchcodeVon() const
{
    return m_von[2]->currentData().toString();
}

QString VehicleSelectionBox::MatchcodeBis() const
{
    return m_bis[2]->currentData().toString();
}

bool VehicleSelectionBox::GruppeAktiv(int i) const
{
    return m_gruppen.Check[std::size_t(i)]->isChecked();
}

QString VehicleSelectionBox::GruppeVon(int i) const
{
    return m_gruppen.VonText(i);
}

QString VehicleSelectionBox::GruppeBis(int i) const
{
    return m_gruppen.BisText(i);
}

QString VehicleSelectionBox::RangeText(int range) const
{
    if (!m_check[std::size_t(range)]->isChecked())
        return QString();
    // Uses the bare values as well, so a range prints as "AB 12 - CD 34" without nation or further
    // columns.
    return m_von[std::size_t(range)]->currentData().toString() + QStringLiteral(" - ") +
           m_bis[std::size_t(range)]->currentData().toString();
}

QString VehicleSelectionBox::GruppeText(int i) const
{
    if (!GruppeAktiv(i))
        return QString();
    return GruppeVon(i) + QStringLiteral(" - ") + GruppeBis(i);
}

QString VehicleSelectionBox::ListText() const
{
    // Depends only on the check box, unlike ListeAktiv: a checked list without chosen vehicles
    // prints as "Alle".
    return m_liste.Check->isChecked() ? m_liste.Text->text() : QString();
}

QString VehicleSelectionBox::Caption(int range) const
{
    return m_check[std::size_t(range)]->text();
}

QString VehicleSelectionBox::GruppeCaption(int i) const
{
    return m_gruppen.Check[std::size_t(i)]->text();
}

QString VehicleSelectionBox::ListCaption() const
{
    return m_liste.Check->text();
}

void VehicleSelectionBox::UpdateEnabled()
{
    for (std::size_t r = 0; r < 3; ++r) {
        const bool an = m_check[r]->isChecked();
        m_von[r]->setEnabled(an);
        m_bis[r]->setEnabled(an);
        m_copy[r]->setEnabled(an);
        // A picker button needs both its range switched on and a function to call. A function
        // assigned later shows in the buttons only after the next call of this method.
        m_picker[2 * r]->setEnabled(an && bool(PickVehicle));
        m_picker[2 * r + 1]->setEnabled(an && bool(PickVehicle));
    }
    m_gruppen.UpdateEnabled();
    m_liste.Button->setEnabled(m_liste.Check->isChecked() && bool(ChooseVehicles));
}

void VehicleSelectionBox::changed() const
{
    // Changed is empty until an owner assigns it; changes before that, such as during
    // construction, go unreported.
    if (Changed)
        Changed();
}
