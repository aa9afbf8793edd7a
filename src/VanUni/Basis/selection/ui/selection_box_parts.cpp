/*
 * Creates, fills and reads the group ranges and the list row of a selection box, and moves the
 * chosen ID list between a window and its stored properties. Create has to run before the other
 * methods of either struct, because the control pointers are null until then and are used without
 * a check. The controls belong to the parent widget, so the structs delete nothing.
 * ReadSelectedIDs and WriteSelectedIDs address a value by the same user, form name and property
 * name.
 */
#include "selection_box_parts.h"

#include "fo_AbsBasis.h"
#include "propertiesdatei.h"
#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

template <class T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

void SelectionGroupRanges::Create(QWidget *parent)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        Check[i] = named(new QCheckBox(TranslateText(QStringLiteral("Gruppe ") + n), parent),
                         QStringLiteral("cbGruppe") + n);
        Von[i] = named(new QComboBox(parent), QStringLiteral("edGruppe%1Von").arg(n));
        Bis[i] = named(new QComboBox(parent), QStringLiteral("edGruppe%1Bis").arg(n));
        for (QComboBox *c : {Von[i], Bis[i]})
            c->setEditable(true);
        for (QWidget *w : std::initializer_list<QWidget *>{Check[i], Von[i], Bis[i]})
            w->setProperty("SaveProperty", true);
    }
}

void SelectionGroupRanges::AddRows(QGridLayout *grid, int &row) const
{
    for (std::size_t i = 0; i < 3; ++i) {
        grid->addWidget(Check[i], row, 0);
        grid->addWidget(Von[i], row, 1);
        // The row number advances once per range, with the last widget, so the caller's `row` ends
        // on the next free row.
        grid->addWidget(Bis[i], row++, 2);
    }
}

void SelectionGroupRanges::Fill(const std::array<QStringList, 3> &gruppen)
{
    for (std::size_t i = 0; i < 3; ++i) {
        for (QComboBox *c : {Von[i], Bis[i]}) {
            // Clearing and refilling would otherwise report value changes nobody made. The text is
            // saved first because clear() empties the edit field too, and it is put back even when
            // the new entries do not contain it.
            const QSignalBlocker b(c);
            const QString text = c->currentText();
            c->clear();
            c->addItems(gruppen[i]);
            c->setEditText(text);
        }
    }
}

QString SelectionGroupRanges::VonText(int i) const
{
    // Upper case comes before the cut because it can lengthen a text: a "ß" becomes "SS", so
    // cutting first could leave more than 20 letters.
    return Von[std::size_t(i)]->currentText().toUpper().left(20);
}

QString SelectionGroupRanges::BisText(int i) const
{
    return Bis[std::size_t(i)]->currentText().toUpper().left(20);
}

void SelectionGroupRanges::UpdateEnabled()
{
    for (std::size_t i = 0; i < 3; ++i) {
        Von[i]->setEnabled(Check[i]->isChecked());
        Bis[i]->setEnabled(Check[i]->isChecked());
    }
}

void SelectionListRow::Create(QWidget *parent, const QString &checkName, const QString &textName,
                              const QString &buttonName)
{
    Check = named(new QCheckBox(TranslateText("Auswahl"), parent), checkName);
    Text = named(new QLineEdit(TranslateText("Alle"), parent), textName);
    Text->setReadOnly(true);
    Button = named(new QToolButton(parent), buttonName);
    Button->setText(QStringLiteral("..."));
}

void SelectionListRow::AddRow(QGridLayout *grid, int &row) const
{
    grid->addWidget(Check, row, 0);
    grid->addWidget(Text, row, 1);
    grid->addWidget(Button, row++, 2, Qt::AlignLeft);
}

QString ReadSelectedIDs(TfoAbsBasis &form, const QString &property, const QString &current)
{
    TObjPropertiesDatei *store = form.GetPropertiesDatei();
    if (store->ReadProperty(QString(), form.RecBenutzer.Benutzer, property, form.FormularName()))
        return store->Rec.VString;
    return current;
}

void WriteSelectedIDs(TfoAbsBasis &form, const QString &property, const QString &ids)
{
    // Without a user, a serial number or a first display nothing is written, and the stored list
    // stays as it was.
    if (!form.ErstmalsAngezeigt || form.RecBenutzer.Benutzer.isEmpty() ||
        form.RecSystemEinstellungen.SerialNo.isEmpty())
        return;
    TRecProperties row;
    TObjPropertiesDatei::InitProperty(row);
    row.Benutzer = form.RecBenutzer.Benutzer;
    row.Formular = form.FormularName();
    row.Komponente = property;
    row.VString = ids;
    form.GetPropertiesDatei()->WriteProperty(row);
}
