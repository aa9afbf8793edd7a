/*
 * Lets the user choose scope, order, card and period, collects the matching control activities
 * into a string grid and hands that grid to the print window. Execute prepares the controls from
 * the card kind and number set by the opener, so both must be set before it is called. Printing
 * first checks the chosen card, which also yields its ID, then reads the rows, copies them below
 * the header row and describes the selection for the report. The local-time setting found in
 * Execute applies to both the reading and the printing.
 */
#include "fo_DTCOKontrollkarten.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_Drucken.h"
#include "fo_KartenUebersicht.h"
#include "fo_Kontrollkarten_logic.h"
#include "main_connection.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Both ends of the period are made here and start at the same moment, today at 00:00:00, so a
// useful period needs at least one of them edited.
QDateTimeEdit *Zeitfeld(QWidget *owner, const char *name)
{
    auto *e = new SectionDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), owner);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    return e;
}

} // namespace

TfoDTCOKontrollkartenDruck::TfoDTCOKontrollkartenDruck(const WindowSession &session,
                                                       QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foDTCOKontrollkartenDruck"));
    setWindowTitle(Tr("DRO|VANA Drucken Kontrollkarten [05081]"));
    CaptionStart = windowTitle();
    bbDruck = new QPushButton(Tr("Anzeige/Druck..."), SpeedPanel);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    // Goes in front of the last item of the speed panel's layout, which keeps its place at the
    // end.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(bar->count() - 1, bbDruck);
    connect(bbDruck, &QPushButton::clicked, this, [this] { bbDruckClick(); });

    auto *v = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                : new QVBoxLayout(paDaten);
    auto *gbAuswahl = new QGroupBox(Tr("Auswahl"), paDaten);
    auto *a = new QGridLayout(gbAuswahl);
    cbUmfang = BuildControlCardScope(gbAuswahl);
    cbSortierung = new QComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->addItems(KontrollkartenDruckSortierungen());
    m_karte.Build(gbAuswahl);
    cbDatum = new QCheckBox(Tr("Zeitraum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edVon = Zeitfeld(gbAuswahl, "edVon");
    edBis = Zeitfeld(gbAuswahl, "edBis");
    a->addWidget(new QLabel(Tr("Umfang"), gbAuswahl), 0, 0);
    a->addWidget(cbUmfang, 0, 1, 1, 2);
    a->addWidget(new QLabel(Tr("Sortierung"), gbAuswahl), 1, 0);
    a->addWidget(cbSortierung, 1, 1, 1, 2);
    a->addWidget(m_karte.cbKartenNr, 2, 0);
    a->addWidget(m_karte.edKartenNr, 2, 1);
    a->addWidget(m_karte.sbKartenNr, 2, 2);
    a->addWidget(cbDatum, 3, 0);
    auto *zeitraum = new QHBoxLayout;
    zeitraum->addWidget(new QLabel(Tr("von"), gbAuswahl));
    zeitraum->addWidget(edVon, 1);
    zeitraum->addWidget(new QLabel(Tr("bis"), gbAuswahl));
    zeitraum->addWidget(edBis, 1);
    a->addLayout(zeitraum, 3, 1, 1, 2);
    a->setColumnStretch(1, 1);
    v->addWidget(gbAuswahl);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(28);
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, Qt::lightGray);
    p.setColor(QPalette::WindowText, Qt::black);
    paStatus->setPalette(p);
    v->addWidget(paStatus);
    v->addStretch(1);

    // Refills the card list but keeps the chosen card if it is still listed, so changing scope or
    // order does not needlessly lose the user's choice.
    const auto fuelle = [this] {
        m_karte.Fill(m_connection, *this, cbUmfang->currentIndex(), true);
    };
    connect(cbUmfang, &QComboBox::activated, this, fuelle);
    connect(cbSortierung, &QComboBox::activated, this, fuelle);
    // The fields are enabled before edVon gets the focus, as a disabled field would refuse it.
    connect(cbDatum, &QCheckBox::toggled, this, [this](bool an) {
        edVon->setEnabled(an);
        edBis->setEnabled(an);
        if (an)
            edVon->setFocus();
    });
    // The result of the picker is not needed: this window holds no counts that a new choice would
    // make stale.
    connect(m_karte.sbKartenNr, &QToolButton::clicked, this,
            [this] { m_karte.Pick(*this, Kartentyp, m_connection); });
    resize(620, 300);
}

// The grid's type is only declared in the header; the unique_ptr can delete it only here, where
// the type is complete.
TfoDTCOKontrollkartenDruck::~TfoDTCOKontrollkartenDruck() = default;

int TfoDTCOKontrollkartenDruck::Execute()
{
    // Setting the index in code does not emit activated, so the cards are not filled by this line
    // but by the Fill call further down.
    cbUmfang->setCurrentIndex(ControlCardScope(Kartentyp));
    m_karte.UpdateEnabled();
    edVon->setEnabled(cbDatum->isChecked());
    edBis->setEnabled(cbDatum->isChecked());
    paStatus->setText(Tr("Auswahl eingeben und Daten prüfen"));
    m_lokal = ShowControlCardTimeZone(*this, m_connection);
    m_karte.Fill(m_connection, *this, cbUmfang->currentIndex(), true);
    // Preselects the opener's card, which is possible only after Fill because the number is looked
    // up among the entries' data. A number outside the scope's list is not found; list and box
    // then stay as they are. Ticking the box is what limits the print to that card.
    if (!Kartennummer.trimmed().isEmpty()) {
        const int i = m_karte.edKartenNr->findData(Kartennummer.trimmed());
        if (i >= 0) {
            m_karte.edKartenNr->setCurrentIndex(i);
            m_karte.cbKartenNr->setChecked(true);
        }
    }
    return TfoAbsCustomSub::Execute();
}

// Looks up the chosen card and leaves its ID in m_idKarte for bbDruckClick. With the box unticked
// the number stays empty, whatever the list shows. The period is not part of this check.
bool TfoDTCOKontrollkartenDruck::CheckPlausibilitaet()
{
    KontrollkartenAuswahl a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Umfang = cbUmfang->currentIndex();
    if (m_karte.cbKartenNr->isChecked())
        a.Kartennummer = m_karte.Kartennummer();
    return CheckControlCard(*this, m_connection, a, m_karte.edKartenNr, m_idKarte);
}

void TfoDTCOKontrollkartenDruck::bbDruckClick()
{
    if (!CheckPlausibilitaet())
        return;
    KontrollkartenDruckAuswahl a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Umfang = cbUmfang->currentIndex();
    a.Sortierung = cbSortierung->currentIndex();
    // The ID comes from the check just made. Without the tick it is not passed on, and the member
    // keeps its default.
    if (m_karte.cbKartenNr->isChecked())
        a.IdKarte = m_idKarte;
    if (cbDatum->isChecked())
        a.Zeitraum = {
            {QDateTimeToDateTime(edVon->dateTime()), QDateTimeToDateTime(edBis->dateTime())}};
    // Cut back to the header row before reading, so after an error or an empty result Grid()
    // offers no data rows of an earlier collection.
    m_grid->SetColCount(8);
    m_grid->SetRowCount(1);
    m_grid->SetFixedRows(1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    const auto zeilen = readControlCardPrint(m_connection, a, m_lokal, &fehler);
    // Restored before the result is examined, so that both early returns and their messages come
    // with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!zeilen) {
        AddFehler(fehler, nullptr, true);
        return;
    }
    if (zeilen->empty()) {
        AddFehler(MessageText(111), nullptr, true);
        return;
    }
    // Row 0 belongs to the header, so three records need four rows, and record 0 goes to grid row
    // 1. Each record must supply at least eight values, one for each column.
    m_grid->SetRowCount(int(zeilen->size()) + 1);
    for (int r = 0; r < int(zeilen->size()); ++r)
        for (int c = 0; c < 8; ++c)
            m_grid->SetCells(c, r + 1, (*zeilen)[std::size_t(r)][std::size_t(c)]);
    // Stands in the report for a criterion whose box is unticked, so that the reader sees it was
    // not limited.
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    TRecAuswahl auswahl;
    auswahl.Kriterium(1).Caption = Tr("Sortierung");
    auswahl.Kriterium(1).Wert = cbSortierung->currentText();
    auswahl.Kriterium(3).Caption = Tr("Kartennummer");
    auswahl.Kriterium(3).Wert = m_karte.cbKartenNr->isChecked() ? m_karte.Kartennummer() : keine;
    auswahl.Kriterium(14).Caption = Tr("Zeitraum");
    auswahl.Kriterium(14).Wert =
        cbDatum->isChecked() ? QStringLiteral("%1 %2 - %3 %4")
                                   .arg(edVon->date().toString(QStringLiteral("dd.MM.yyyy")),
                                        edVon->time().toString(QStringLiteral("hh:mm:ss")),
                                        edBis->date().toString(QStringLiteral("dd.MM.yyyy")),
                                        edBis->time().toString(QStringLiteral("hh:mm:ss")))
                             : keine;
    // The flag must match the one the rows were read with, so the same m_lokal is used for both.
    printGrid(*this, m_grid.get(), auswahl, m_lokal ? 1 : 0, DruckTyp::ControlCards);
}
