/*
 * Checks that a widget's value can be saved into a SavedControlValue and restored from it, for
 * plain Qt widgets and for controls that implement SavedValueControl. A mark decides whether a
 * control takes part; saving gives an empty optional for an unsupported kind, and restoring
 * returns false for it. A null row is a valid input to restoring: it stands for a control without
 * a stored value. The tests also fix that change handlers run after a restore, with or without a
 * row.
 */
#include "savedvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A control of the kind the component library builds: it keeps its value in its own member.
class TestControl final : public QWidget, public SavedValueControl
{
public:
    bool SaveProperty() const override { return m_save; }
    void SetSaveProperty(bool on) override { m_save = on; }
    SavedControlValue SavedValue() const override
    {
        SavedControlValue v;
        v.VInteger = Value;
        return v;
    }
    // Counts the call even when the row is null and leaves Value alone then, so a test can tell
    // "called without a row" from "not called".
    void RestoreSavedValue(const SavedControlValue *stored) override
    {
        ++Restores;
        if (stored)
            Value = stored->VInteger;
    }
    // Differs from the 3 restored further down, so a restore that did nothing would be noticed.
    int Value = 7;
    int Restores = 0;

private:
    bool m_save = false;
};

} // namespace

TEST(SavedValues, MarkedByTheFlagOrTheDynamicProperty)
{
    TestControl control;
    EXPECT_FALSE(IsSavePropertyMarked(&control));
    control.setProperty("SaveProperty", true); // the interface decides, not the property
    EXPECT_FALSE(IsSavePropertyMarked(&control));
    control.SetSaveProperty(true);
    EXPECT_TRUE(IsSavePropertyMarked(&control));

    // A plain Qt widget has no SavedValueControl interface, so here the dynamic property is what
    // counts.
    QLineEdit edit;
    EXPECT_FALSE(IsSavePropertyMarked(&edit));
    edit.setProperty("SaveProperty", true);
    EXPECT_TRUE(IsSavePropertyMarked(&edit));
    EXPECT_FALSE(IsSavePropertyMarked(nullptr));
}

TEST(SavedValues, EachKindGivesAndTakesItsValue)
{
    // One row per kind of widget. The widget type is known only inside the row's functions, which
    // cast back to it, so make, edit and show of one row must agree on the type.
    struct Case
    {
        const char *kind;
        std::function<QWidget *()> make;     // designed state
        std::function<void(QWidget *)> edit; // what the user changes
        std::function<QString(QWidget *)> show;
        const char *designed;
        const char *edited;
    };
    // Builds the same three entries for both combo box rows. Only an editable box can hold a text
    // such as "frei" that is not in the list.
    const auto combo = [](bool editable) {
        auto *c = new QComboBox;
        c->setEditable(editable);
        c->addItems(
            {QStringLiteral("Fahrer"), QStringLiteral("Fahrzeug"), QStringLiteral("Karte")});
        return c;
    };
    const Case cases[] = {
        {"line edit", [] { return new QLineEdit(QStringLiteral("alt")); },
         [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("neu")); },
         [](QWidget *w) { return static_cast<QLineEdit *>(w)->text(); }, "alt", "neu"},
        {"check box", [] { return new QCheckBox; },
         [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(true); },
         [](QWidget *w) { return QString::number(static_cast<QCheckBox *>(w)->isChecked()); }, "0",
         "1"},
        {"radio button", [] { return new QRadioButton; },
         [](QWidget *w) { static_cast<QRadioButton *>(w)->setChecked(true); },
         [](QWidget *w) { return QString::number(static_cast<QRadioButton *>(w)->isChecked()); },
         "0", "1"},
        {"combo box by index", [&] { return combo(false); },
         [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(2); },
         [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }, "Fahrer", "Karte"},
        {"editable combo box by text", [&] { return combo(true); },
         [](QWidget *w) { static_cast<QComboBox *>(w)->setEditText(QStringLiteral("frei")); },
         [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }, "Fahrer", "frei"},
        {"date edit", [] { return new QDateEdit(QDate(2025, 3, 10)); },
         [](QWidget *w) { static_cast<QDateEdit *>(w)->setDate(QDate(2024, 2, 29)); },
         [](QWidget *w) {
             return static_cast<QDateEdit *>(w)->date().toString(QStringLiteral("dd.MM.yyyy"));
         },
         "10.03.2025", "29.02.2024"},
        {"spin box", [] { return new QSpinBox; },
         [](QWidget *w) { static_cast<QSpinBox *>(w)->setValue(42); },
         [](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); }, "0",
         "42"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The widgets have no parent, so the test owns them and must delete them itself.
        std::unique_ptr<QWidget> source(c.make());
        c.edit(source.get());
        const std::optional<SavedControlValue> saved = SaveControlValue(source.get());
        // Stops here on an empty optional, because the value is dereferenced below.
        ASSERT_TRUE(saved.has_value());

        // A second, fresh widget takes the value, so the edited state can only have come through
        // the saved row. For the spin box that is 0 when made and 42 after the restore.
        std::unique_ptr<QWidget> restored(c.make());
        ASSERT_TRUE(RestoreControlValue(restored.get(), &*saved));
        EXPECT_EQ(c.show(restored.get()), QString::fromUtf8(c.edited));

        // A third widget gets no row and must still show what it was made with, while the call
        // counts as handled.
        std::unique_ptr<QWidget> noRow(c.make());
        ASSERT_TRUE(RestoreControlValue(noRow.get(), nullptr));
        EXPECT_EQ(c.show(noRow.get()), QString::fromUtf8(c.designed)) << "no row: designed value";
    }

    // A label is not a supported kind: nothing is saved, and the restore reports false instead of
    // true.
    QLabel label;
    EXPECT_FALSE(SaveControlValue(&label).has_value());
    EXPECT_FALSE(RestoreControlValue(&label, nullptr));
}

TEST(SavedValues, AComboFilledFromDataKeepsTheStoredEntryNotItsPlace)
{
    // Stored while the list was Alpha, Beta; a driver added since moves Beta to index 2.
    SavedControlValue stored;
    stored.VString = QStringLiteral("Beta;Berta");
    stored.VInteger = 1;
    QComboBox combo;
    combo.addItems(
        {QStringLiteral("Alpha;Anna"), QStringLiteral("Aal;Adam"), QStringLiteral("Beta;Berta")});
    // Index 1 now holds "Aal;Adam", so the stored text has to win over the stored index:
    // "Beta;Berta" is found at index 2.
    ASSERT_TRUE(RestoreControlValue(&combo, &stored));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Beta;Berta"));
    // The entry is gone: the stored place is taken as before.
    combo.removeItem(2);
    // Only "Alpha;Anna" and "Aal;Adam" are left. The text is not found, so the stored index 1
    // selects "Aal;Adam".
    ASSERT_TRUE(RestoreControlValue(&combo, &stored));
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(SavedValues, HandlersRunOnceAfterRestoringRowOrNot)
{
    QCheckBox box;
    // Qt does not emit clicked when setChecked is called from code, so a recorded signal shows
    // that the restore itself triggers the handler.
    QSignalSpy clicked(&box, &QCheckBox::clicked);
    SavedControlValue on;
    on.VBoolean = true;
    RestoreControlValue(&box, &on);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_TRUE(clicked.at(0).at(0).toBool());
    RestoreControlValue(&box, nullptr);
    // The spy keeps adding up: one signal from the restore with a row and one from the restore
    // without.
    EXPECT_EQ(clicked.size(), 2);

    QComboBox combo;
    QSignalSpy activated(&combo, &QComboBox::activated);
    RestoreControlValue(&combo, nullptr); // an empty list restores nothing, the handler runs
    EXPECT_EQ(activated.size(), 1);

    TestControl control;
    SavedControlValue v;
    v.VInteger = 3;
    RestoreControlValue(&control, &v);
    RestoreControlValue(&control, nullptr);
    // The second restore had no row, so the 3 from the first one stays, yet both calls reached the
    // control.
    EXPECT_EQ(control.Value, 3);
    EXPECT_EQ(control.Restores, 2);
    EXPECT_EQ(SaveControlValue(&control)->VInteger, 3);
}
