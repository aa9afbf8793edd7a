/*
 * Offers a vehicle status input as off, a status text or a litre amount, and converts between
 * these controls and a status record. SetStatus keeps the record it gets and shows it; GetStatus
 * combines that kept record with the current controls. The text list has to be filled by
 * LeseStatusTexte before SetStatus, because a bound text is found by its ID among the list
 * entries. Changes by the user reach OnChange through geaendert, which m_laden mutes while the
 * controls are being loaded.
 */
#include "fr_KfzStatusAuswahl.h"

#include "HvbMain.h"
#include "fo_KfzStatus_logic.h"
#include "main_connection.h"
#include "tu_hcomplib_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

TfrKfzStatusAuswahl::TfrKfzStatusAuswahl(QWidget *parent, THvbConnection *connection)
    : QGroupBox(parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("frKfzStatusAuswahl"));
    auto *g = new QGridLayout(this);
    rbAus = new QRadioButton(TranslateText(QStringLiteral("aus")), this);
    rbAus->setObjectName(QStringLiteral("rbAus"));
    rbAls = new QRadioButton(TranslateText(QStringLiteral("als")), this);
    rbAls->setObjectName(QStringLiteral("rbAls"));
    rbKraftstoff = new QRadioButton(TranslateText(QStringLiteral("Kraftstoffverbrauch")), this);
    rbKraftstoff->setObjectName(QStringLiteral("rbKraftstoff"));
    cbKfzStatus = new QComboBox(this);
    cbKfzStatus->setObjectName(QStringLiteral("cbKfzStatus"));
    edLiter = new QSpinBox(this);
    edLiter->setObjectName(QStringLiteral("edLiter"));
    edLiter->setRange(0, 999);
    g->addWidget(rbAus, 0, 0);
    g->addWidget(rbAls, 1, 0);
    g->addWidget(cbKfzStatus, 1, 1, 1, 2);
    g->addWidget(rbKraftstoff, 2, 0);
    g->addWidget(edLiter, 2, 1);
    g->addWidget(new QLabel(TranslateText(QStringLiteral("Liter")), this), 2, 2);
    rbAus->setChecked(true);
    // The clicked signal comes only from user action, not from setChecked, so code that checks a
    // button must call anwenden itself, as SetStatus does.
    for (QRadioButton *b : {rbAus, rbAls, rbKraftstoff})
        connect(b, &QRadioButton::clicked, this, [this] {
            anwenden();
            geaendert();
        });
    connect(cbKfzStatus, &QComboBox::currentIndexChanged, this, [this] { geaendert(); });
    connect(edLiter, &QSpinBox::valueChanged, this, [this] { geaendert(); });
    anwenden();
}

void TfrKfzStatusAuswahl::LeseStatusTexte()
{
    // Clearing and refilling the list emits currentIndexChanged; the flag keeps that from being
    // reported as a change.
    m_laden = true;
    cbKfzStatus->clear();
    cbKfzStatus->addItem(TranslateText(QStringLiteral("Keine Auswahl")), 0);
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(KfzStatusAuswahlSQL());
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(AktuelleSprachnummer());
    if (q.Open())
        for (; !q.Eof(); q.Next())
            cbKfzStatus->addItem(
                q.FieldByName(QStringLiteral("Kuerzel")).AsString().trimmed() +
                    QStringLiteral("  ") +
                    q.FieldByName(QStringLiteral("StatusBez")).AsString().trimmed(),
                q.FieldByName(QStringLiteral("ID")).AsInteger());
    cbKfzStatus->setCurrentIndex(0);
    m_laden = false;
}

void TfrKfzStatusAuswahl::SetStatus(const TRecKfzStatusRef &status)
{
    m_laden = true;
    m_status = status;
    if (status.Typ == 1) {
        // findData returns -1 for an ID that is not in the list, and index 0 is "Keine Auswahl",
        // so an unknown ID is shown as no selection.
        const int i = cbKfzStatus->findData(status.ID_KfzStatus);
        cbKfzStatus->setCurrentIndex(i > 0 ? i : 0);
        rbAls->setChecked(true);
    } else if (status.Typ == 2) {
        edLiter->setValue(status.Liter);
        rbKraftstoff->setChecked(true);
    } else {
        rbAus->setChecked(true);
    }
    anwenden();
    m_laden = false;
}

TRecKfzStatusRef TfrKfzStatusAuswahl::GetStatus() const
{
    const int wahl = rbAls->isChecked()          ? StatusAls
                     : rbKraftstoff->isChecked() ? StatusKraftstoff
                                                 : StatusAus;
    // An unfilled list has no current data, which toInt turns into 0, the same ID as "Keine
    // Auswahl".
    return StatusAusWahl(m_status, Tag, wahl, cbKfzStatus->currentData().toInt(), edLiter->value());
}

void TfrKfzStatusAuswahl::SetAktiv(bool aktiv)
{
    m_aktiv = aktiv;
    for (QRadioButton *b : {rbAus, rbAls, rbKraftstoff})
        b->setEnabled(aktiv);
    anwenden();
}

void TfrKfzStatusAuswahl::anwenden()
{
    // The list and the litres each need both the enabled frame and their own button, so this must
    // run after either changes.
    cbKfzStatus->setEnabled(m_aktiv && rbAls->isChecked());
    edLiter->setEnabled(m_aktiv && rbKraftstoff->isChecked());
}

void TfrKfzStatusAuswahl::geaendert()
{
    if (!m_laden && OnChange)
        OnChange();
}
