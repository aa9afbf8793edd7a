#include "control_card_choice.h"

#include "HvbMain.h"
#include "fo_AbsBasis.h"
#include "fo_KartenUebersicht.h"
#include "fo_Kontrollkarten_logic.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QToolButton>

void ControlCardChoice::Build(QWidget *owner)
{
    cbKartenNr = new QCheckBox(TranslateText(QStringLiteral("Kartennummer")), owner);
    cbKartenNr->setObjectName(QStringLiteral("cbKartenNr"));
    edKartenNr = new QComboBox(owner);
    edKartenNr->setObjectName(QStringLiteral("edKartenNr"));
    sbKartenNr = new QToolButton(owner);
    sbKartenNr->setObjectName(QStringLiteral("sbKartenNr"));
    sbKartenNr->setText(QStringLiteral("..."));
    QObject::connect(cbKartenNr, &QCheckBox::toggled, owner, [this](bool an) {
        edKartenNr->setEnabled(an);
        sbKartenNr->setEnabled(an);
        if (an)
            edKartenNr->setFocus();
    });
}

void ControlCardChoice::UpdateEnabled()
{
    edKartenNr->setEnabled(cbKartenNr->isChecked());
    sbKartenNr->setEnabled(cbKartenNr->isChecked());
}

void ControlCardChoice::Fill(THvbConnection *connection, const TfoAbsBasis &window, int umfang,
                             bool behalten)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString vorher = edKartenNr->currentData().toString();
    const QSignalBlocker sperre(edKartenNr);
    edKartenNr->clear();
    for (const KontrollkartenEintrag &e :
         KontrollkartenListe(connection, window.Mandant ? window.Mandant->Rec.Mandant : 0, umfang,
                             window.AccessList))
        edKartenNr->addItem(QStringLiteral("%1  %2").arg(e.Kartennummer, e.Nachname),
                            e.Kartennummer);
    const int i = behalten ? edKartenNr->findData(vorher) : -1;
    edKartenNr->setCurrentIndex(i >= 0 ? i : edKartenNr->count() > 0 ? 0 : -1);
    QApplication::restoreOverrideCursor();
}

bool ControlCardChoice::Pick(TfoAbsBasis &window, int kartentyp, THvbConnection *connection)
{
    const int id =
        chooseCard(window, kartentyp == 4 ? 4 : 3, 0, QStringLiteral("Kartennummer"), connection);
    if (id <= 0)
        return false;
    tuKarten karte(connection);
    karte.ID = id;
    karte.ReadSatz();
    const int i = edKartenNr->findData(karte.Rec.Kartennummer.trimmed());
    if (i >= 0)
        edKartenNr->setCurrentIndex(i);
    return true;
}

QString ControlCardChoice::Kartennummer() const
{
    return edKartenNr->currentData().toString();
}

QComboBox *BuildControlCardScope(QWidget *owner)
{
    auto *umfang = new QComboBox(owner);
    umfang->setObjectName(QStringLiteral("cbUmfang"));
    umfang->addItems({TranslateText(QStringLiteral("Alle Karten")),
                      TranslateText(QStringLiteral("nur Kontrollkarten")),
                      TranslateText(QStringLiteral("nur Unternehmerkarten"))});
    return umfang;
}

bool ShowControlCardTimeZone(TfoAbsBasis &window, THvbConnection *connection)
{
    tuEinstellungen einstellungen(connection);
    const bool lokal =
        einstellungen
            .GetEinstellungenAllgemein(window.Mandant ? window.Mandant->Rec.Mandant : 0,
                                       window.RecBenutzer.Benutzer)
            .Ortszeit;
    window.SetStatusText(lokal ? TranslateText(QStringLiteral("Zeiten in lokaler Zeit"))
                               : TranslateText(QStringLiteral("Zeiten in UTC-Zeit")),
                         1);
    return lokal;
}

int ControlCardScope(int kartentyp)
{
    return kartentyp == 3 ? 1 : kartentyp == 4 ? 2 : 0;
}

bool CheckControlCard(TfoAbsBasis &window, THvbConnection *connection,
                      const KontrollkartenAuswahl &auswahl, QWidget *feld, int &idKarte)
{
    window.ClearFehler();
    idKarte = 0;
    for (const QString &f : checkControlCardSelection(connection, auswahl, &idKarte))
        window.AddFehler(f, feld);
    return window.KeineFehler();
}
