/*
 * Edits a parameter's catalogue row using the controls, checks and table operations of
 * TextEditFormBase. The constructor adds three selection lists and the layout, ZeigeSatz turns
 * stored values into list positions, and UebernehmeSatz stores the positions again.
 */
#include "fo_EditUAParameter.h"

#include "C1050C.h"
#include "c0150c.h"
#include "settings_file.h"
#include "texts_edit.h"
#include "tu_hcomplib_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TfoEditUAParameter::TfoEditUAParameter(const WindowSession &session, QWidget *parent,
                                       THvbConnection *connection)
    : TextEditFormBase(session, parent, connection, SatzartParameter)
{
    setObjectName(QStringLiteral("foEditUAParameter"));
    setWindowTitle(
        TranslateText(QStringLiteral("DRO|VANA Verwaltung Überwachungsartenparameter [05062]")));
    laKopf->setText(TranslateText(QStringLiteral("Überwachungsartenparameter")));
    // The list is filled in the order given, so the first item gets index 0. Aenderungen reacts to
    // the user's choice only, not to setCurrentIndex.
    const auto liste = [this](const char *name, std::initializer_list<const char *> items) {
        auto *box = new QComboBox(m_felder);
        box->setObjectName(QString::fromLatin1(name));
        for (const char *item : items)
            box->addItem(TranslateText(QString::fromUtf8(item)));
        Aenderungen(box);
        return box;
    };
    // The item index of each list is the stored value.
    cbKZTyp = liste("cbKZTyp", {"Zeit/Dauer", "Anzahl"});
    // Choosing "wochenbezogen" stores 1, which the rule set editor shows as "Woche". Reordering
    // the items would change the meaning of rows already stored.
    cbTYPPruefung = liste("cbTYPPruefung", {"tagesbezogen", "wochenbezogen"});
    cbTYPToleranz = liste("cbTYPToleranz", {"keine Auswirkung auf Sollwert der Vorschrift",
                                            "erhöht den Sollwert der Vorschrift",
                                            "vermindert den Sollwert der Vorschrift"});
    auto *form = new QFormLayout(m_felder);
    const auto zeile = [&](const char *label, QWidget *w) {
        form->addRow(TranslateText(QString::fromUtf8(label)), w);
    };
    zeile("Nr.", edTextNr);
    zeile("Text", edText);
    zeile("Typ", cbKZTyp);
    zeile("Prüfung ", cbTYPPruefung);
    zeile("Toleranz", cbTYPToleranz);
    form->addRow(QString(), cbKZAktiv);
}

void TfoEditUAParameter::ZeigeSatz()
{
    const TRecTexte &r = Logik().Rec;
    edTextNr->SetValue(r.TextNr);
    edText->setText(r.Text);
    // The limit comes from the box itself: value 2 is valid for the three tolerance entries, but
    // falls back to 0 in a list of two.
    const auto index = [](QComboBox *box, int value) {
        box->setCurrentIndex(value >= 0 && value < box->count() ? value : 0);
    };
    index(cbKZTyp, r.KZTyp);
    index(cbTYPPruefung, r.TYPPruefung);
    index(cbTYPToleranz, r.TYPToleranz);
    index(cbKZAZG, r.KZAZG);
    cbKZAktiv->SetProgChecked(r.KZAktiv == 1);
}

void TfoEditUAParameter::UebernehmeSatz()
{
    TRecTexte &r = Logik().Rec;
    r.Satzart = Satzart();
    // Catalogue rows carry no rule-set kind, which matches the 0 that the base class presets for
    // new rows.
    r.UATyp = 0;
    r.Sprachcode = GetLanguageNumber();
    r.TextNr = edTextNr->Value();
    r.Text = edText->text();
    r.KZTyp = cbKZTyp->currentIndex();
    r.TYPPruefung = cbTYPPruefung->currentIndex();
    r.TYPToleranz = cbTYPToleranz->currentIndex();
    // The hidden box hands back the value set in ZeigeSatz.
    r.KZAZG = cbKZAZG->currentIndex();
    r.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
}
