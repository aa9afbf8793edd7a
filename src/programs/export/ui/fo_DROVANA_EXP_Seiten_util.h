#pragma once

// Helpers the selection pages of the export program's main window share: texts, list entries,
// and the range rows (check box, from and to lists with their search and copy buttons).

#include "C1050C.h"
#include "c1010c.h"
#include "tu_hcomplib_text.h"
#include "un_ExpAuswahl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>

#include <functional>

namespace ExpSeiten {

inline QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

inline QString Wert(const THValComboBox *box, const QString &feld)
{
    if (!box || box->currentIndex() < 0 || box->GetRecordCount() == 0 || box->FieldIndex(feld) < 0)
        return {};
    return const_cast<THValComboBox *>(box)->GetValueAt(feld, box->currentIndex()).GetAsString();
}

inline QToolButton *Knopf(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

/** A sort list: fields Wert and Text. */
inline void InitSortierung(THValComboBox *box)
{
    box->Clear();
    box->AddField(QStringLiteral("Wert"), ftInteger);
    box->AddField(QStringLiteral("Text"), ftString);
    box->SetVisibleFields(QStringLiteral("Text"));
    box->SetTextField(QStringLiteral("Text"));
}

inline void SortierungEintrag(THValComboBox *box, int wert, const char *text)
{
    box->Append();
    box->FieldByName(QStringLiteral("Wert")).SetAsInteger(wert);
    box->FieldByName(QStringLiteral("Text")).SetAsString(Tr(text));
}

/** Locates the entry; a value the list lacks leaves the entry that was selected. */
inline void Finde(THValComboBox *box, const QStringList &felder, const QVariantList &werte)
{
    const int vorher = box->currentIndex();
    if (!box->Locate(felder, werte))
        box->setCurrentIndex(vorher);
}

inline int Eintrag(int index, int anzahl)
{
    return index >= 0 && index < anzahl ? index : 0;
}

inline ExportTextRange Bereich(const QCheckBox *an, const THValComboBox *von,
                               const THValComboBox *bis, const QString &feld)
{
    return {an && an->isChecked(), Wert(von, feld), Wert(bis, feld)};
}

inline ExportNameRange Namen(const QCheckBox *an, const THValComboBox *von,
                             const THValComboBox *bis)
{
    return {an && an->isChecked(), Wert(von, QStringLiteral("Nachname")),
            Wert(von, QStringLiteral("Vorname")), Wert(bis, QStringLiteral("Nachname")),
            Wert(bis, QStringLiteral("Vorname"))};
}

/** One range row: check box, from box with search button, to box with search and copy. */
struct RangeRow
{
    QCheckBox *box = nullptr;
    THValComboBox *von = nullptr;
    THValComboBox *bis = nullptr;
    QToolButton *sbVon = nullptr;
    QToolButton *sbBis = nullptr;
    QToolButton *sbVonBis = nullptr;

    /** The lists and buttons follow the box, now and at each change, then `geaendert` runs. */
    void followBox(QObject *context, const std::function<void()> &geaendert) const
    {
        const RangeRow r = *this;
        const auto schalten = [r] {
            for (QWidget *w :
                 std::initializer_list<QWidget *>{r.von, r.bis, r.sbVon, r.sbBis, r.sbVonBis})
                w->setEnabled(r.box->isChecked());
        };
        schalten();
        QObject::connect(box, &QCheckBox::toggled, context, [schalten, geaendert] {
            schalten();
            geaendert();
        });
    }
};

/** The object names of a range row's controls. */
struct RangeNames
{
    QString box, von, bis, sbVon, sbBis, sbVonBis;
};

inline RangeRow buildRangeRow(QWidget *parent, QGridLayout *raster, int zeile, const char *caption,
                              const RangeNames &namen)
{
    RangeRow r;
    r.box = new QCheckBox(Tr(caption), parent);
    r.box->setObjectName(namen.box);
    r.von = new THValComboBox(parent);
    r.bis = new THValComboBox(parent);
    r.von->setObjectName(namen.von);
    r.bis->setObjectName(namen.bis);
    r.sbVon = Knopf(parent, namen.sbVon, QStringLiteral("..."));
    r.sbBis = Knopf(parent, namen.sbBis, QStringLiteral("..."));
    r.sbVonBis = Knopf(parent, namen.sbVonBis, QStringLiteral(">"));
    raster->addWidget(r.box, zeile, 0);
    raster->addWidget(r.von, zeile, 1);
    raster->addWidget(r.sbVon, zeile, 2);
    raster->addWidget(r.bis, zeile, 3);
    raster->addWidget(r.sbBis, zeile, 4);
    raster->addWidget(r.sbVonBis, zeile, 5);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    return r;
}

} // namespace ExpSeiten
