// The vehicle dialog's pages beside the master data: the administrative dates and the origin
// of the row, the last calibration of the vehicle unit, and the structure path that
// "Erweiterte Gruppierung" shows.

#include "fo_FahrzeugUebersicht.h"

#include "HvbMain.h"
#include "fo_FahrzeugUebersicht_logic.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// A time stamp of 0 or less means "not set" and gives an empty text.
QString datumText(double wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                    : QString();
}

QLineEdit *anzeige(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// The edit starts with paSatzDaten as its parent, but the layout it is later added to moves it to
// its own page or group.
QDateTimeEdit *TfoEditFahrzeug::datumZeit(const char *name)
{
    auto *e = new SectionDateTimeEdit(paSatzDaten);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    // The minimum stands for "not set" (a time stamp of 0).
    e->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // Qt shows this text while the value equals the minimum. It has to be a space, since an empty
    // text would switch the feature off and 01.01.1900 would appear.
    e->setSpecialValueText(QStringLiteral(" "));
    connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { SatzGeaendert(); });
    return e;
}

// Creates the widgets that zeigeVerwaltung fills and uebernehmeVerwaltung reads, so it has to run
// before either of them. The fields are reached by position in m_herkunft and m_kalibrierung; the
// tables here and the value lists in zeigeVerwaltung must therefore keep the same order.
void TfoEditFahrzeug::baueVerwaltungsSeiten(QTabWidget *seiten)
{
    auto *verwaltung = new QWidget(seiten);
    verwaltung->setObjectName(QStringLiteral("tsVerwaltung"));
    seiten->addTab(verwaltung, Tr("Verwaltungsdaten"));
    auto *v = new QVBoxLayout(verwaltung);
    auto *aktuell = new QFormLayout;
    v->addLayout(aktuell);
    edAktDatum = datumZeit("edAktDatum");
    edAktKMStand = new QSpinBox(verwaltung);
    edAktKMStand->setObjectName(QStringLiteral("edAktKMStand"));
    // The spin box clamps to this range, so it also bounds the reading that uebernehmeVerwaltung
    // can write to the record.
    edAktKMStand->setRange(0, 99999999);
    connect(edAktKMStand, &QSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
    aktuell->addRow(Tr("Aktuelles Datum"), edAktDatum);
    aktuell->addRow(Tr("Aktueller KM-Stand"), edAktKMStand);
    paLtzDaten = new QGroupBox(Tr("Verwaltungsdaten"), verwaltung);
    paLtzDaten->setObjectName(QStringLiteral("paLtzDaten"));
    auto *ltz = new QFormLayout(paLtzDaten);
    // Adding these three edits to the group's layout makes them children of paLtzDaten, which lets
    // zeigeVerwaltung enable or disable them together.
    edLtzArchivDatum = datumZeit("edLtzArchivDatum");
    edLtzAktivitaet = datumZeit("edLtzAktivitaet");
    edLtzAusleseDatum = datumZeit("edLtzAusleseDatum");
    ltz->addRow(Tr("Ltz. Archivierung"), edLtzArchivDatum);
    ltz->addRow(Tr("Ltz. Aktivität"), edLtzAktivitaet);
    ltz->addRow(Tr("Ltz. Auslesung"), edLtzAusleseDatum);
    v->addWidget(paLtzDaten);
    // Creation and last change: display only.
    static const char *const herkunft[] = {"edErfDatum", "edErfBenutzer", "edErfGrund",
                                           "edUpdDatum", "edUpdBenutzer", "edUpdGrund"};
    auto *gbHerkunft = new QGroupBox(verwaltung);
    gbHerkunft->setObjectName(QStringLiteral("gbHerkunft"));
    // Disabling the group disables all fields inside it.
    gbHerkunft->setEnabled(false);
    auto *h = new QFormLayout(gbHerkunft);
    // Runs over the member array but reads the name table, and the rows below use indexes 0 to 5,
    // so both must have exactly six entries.
    for (std::size_t i = 0; i < m_herkunft.size(); ++i)
        m_herkunft[i] = anzeige(gbHerkunft, herkunft[i]);
    // Each row takes three neighbouring fields, date, user and reason: row 0 uses 0 to 2
    // (creation), row 1 uses 3 to 5 (last change).
    for (int zeile = 0; zeile < 2; ++zeile) {
        auto *reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel(Tr("am"), gbHerkunft));
        reihe->addWidget(m_herkunft[std::size_t(zeile * 3)]);
        reihe->addWidget(new QLabel(Tr("von Benutzer"), gbHerkunft));
        reihe->addWidget(m_herkunft[std::size_t(zeile * 3 + 1)]);
        reihe->addWidget(m_herkunft[std::size_t(zeile * 3 + 2)], 1);
        h->addRow(Tr(zeile == 0 ? "Neuanlage" : "Ltz. Änderung"), reihe);
    }
    v->addWidget(gbHerkunft);
    v->addStretch(1);

    auto *kal = new QWidget(seiten);
    kal->setObjectName(QStringLiteral("tsKalibrierung"));
    seiten->addTab(kal, Tr("Letzte Kalibrierung"));
    auto *k = new QFormLayout(kal);
    cbLtzKalGrund = new QComboBox(kal);
    cbLtzKalGrund->setObjectName(QStringLiteral("cbLtzKalGrund"));
    // The position of an entry is the stored purpose code, 0 to 4, which zeigeVerwaltung uses as
    // the index. Reordering the texts would show wrong reasons.
    for (const char *grund : {"reservierter Wert", "Aktivierung der FE", "Ersteinbau der FE",
                              "Einbau im derzeitigen Fahrzeug", "regelmäßige Nachprüfung"})
        cbLtzKalGrund->addItem(Tr(grund));
    cbLtzKalGrund->setEnabled(false);
    k->addRow(Tr("Kalibrierungsgrund"), cbLtzKalGrund);
    static const struct
    {
        const char *name, *titel;
    } felder[] = {{"edLtzKalWsName", "Werkstattname"},
                  {"edLtzKalWsAdresse", "Werkstattadresse"},
                  {"edLtzKalWsKartenNr", "Werkstattkarte"},
                  {"edLtzKalWegdrehzahl", "Wegdrehzahl"},
                  {"edLtzKalKontrGeraeteKonst", "Kontrollgerätekonstante"},
                  {"edLtzKalReifenumfang", "Radumfang in 1/8 mm"},
                  {"edLtzKalReifengroesse", "Reifengröße"},
                  {"edLtzKalZulKMH", "Zul. Höchstgeschwindigkeit"},
                  {"edLtzKalAltKMStand", "Alter KM-Stand"},
                  {"edLtzKalNeuKMStand", "Neuer KM-Stand"},
                  {"edLtzKalAltZeit", "Datum/Zeit (alt)"},
                  {"edLtzKalNeuZeit", "Datum/Zeit (neu)"},
                  {"edNextKalDatum", "Nächste Kalibrierung"}};
    // The table holds 13 fields, so m_kalibrierung must not be longer. A new field needs an entry
    // here and, at the same position, in the value list of zeigeVerwaltung.
    for (std::size_t i = 0; i < m_kalibrierung.size(); ++i) {
        m_kalibrierung[i] = anzeige(kal, felder[i].name);
        k->addRow(Tr(felder[i].titel), m_kalibrierung[i]);
    }
}

// Copies the current record into the widgets and changes nothing in it. It must run before
// uebernehmeVerwaltung, which writes back whatever the widgets hold, including the fields this
// user cannot edit.
void TfoEditFahrzeug::zeigeVerwaltung()
{
    const TRecFahrzeuge &r = m_tabelle->Rec;
    const auto setze = [](QDateTimeEdit *e, double wert) {
        // An unset time is shown as the minimum, which appears blank and which
        // uebernehmeVerwaltung turns back into 0.
        e->setDateTime(wert > 0 ? DateTimeToQDateTime(wert) : e->minimumDateTime());
    };
    setze(edAktDatum, r.AktDatum);
    edAktKMStand->setValue(r.AktKMStand);
    setze(edLtzArchivDatum, r.LtzArchivDatum);
    setze(edLtzAktivitaet, r.LtzAktivitaet);
    setze(edLtzAusleseDatum, r.LtzAusleseDatum);
    // The last dates are the administrators' to correct.
    paLtzDaten->setEnabled(RecBenutzer.Stufe >= 9000);
    const QString herkunft[] = {datumText(r.ErfDatum),           r.ErfBenutzer.trimmed(),
                                HerkunftText(r.ErfGrund, false), datumText(r.UpdDatum),
                                r.UpdBenutzer.trimmed(),         HerkunftText(r.UpdGrund, true)};
    for (std::size_t i = 0; i < m_herkunft.size(); ++i)
        m_herkunft[i]->setText(herkunft[i]);
    // A purpose outside the five entries, such as 7, selects entry 0, "reservierter Wert".
    cbLtzKalGrund->setCurrentIndex(r.LtzKalGrund >= 0 && r.LtzKalGrund <= 4 ? r.LtzKalGrund : 0);
    // Without a card number the whole field stays empty, so that no issuing nation stands there
    // alone.
    const QString karte = r.LtzKalWsKartenNr.trimmed().isEmpty()
                              ? QString()
                              : GetNationText(r.LtzKalWsKartenMitgliedsstaat) +
                                    QStringLiteral(" / ") + r.LtzKalWsKartenNr.trimmed();
    // In the order of the field table in baueVerwaltungsSeiten; the loop below pairs value and
    // field by index alone.
    const QString werte[] = {r.LtzKalWsName.trimmed(),
                             r.LtzKalWsAdresse.trimmed(),
                             karte,
                             QString::number(r.LtzKalWegdrehzahl),
                             QString::number(r.LtzKalKontrGeraeteKonst),
                             QString::number(r.LtzKalReifenumfang),
                             r.LtzKalReifengroesse.trimmed(),
                             QString::number(r.LtzKalZulKMH),
                             QString::number(r.LtzKalAltKMStand),
                             QString::number(r.LtzKalNeuKMStand),
                             datumText(r.LtzKalAltZeit),
                             datumText(r.LtzKalNeuZeit),
                             datumText(r.NextKalDatum)};
    for (std::size_t i = 0; i < m_kalibrierung.size(); ++i)
        m_kalibrierung[i]->setText(werte[i]);
}

// Takes over only the two current values and the three last dates; the origin and calibration
// fields are display only and are not read back. It changes the record in memory and does not save
// it. The last dates are written for users below level 9000 too, but their disabled edits still
// hold what was loaded.
void TfoEditFahrzeug::uebernehmeVerwaltung()
{
    TRecFahrzeuge &r = m_tabelle->Rec;
    const auto wert = [](const QDateTimeEdit *e) {
        // The reverse of the display: 01.01.1900 00:00 becomes 0, anything later the real time
        // stamp.
        return e->dateTime() > e->minimumDateTime() ? QDateTimeToDateTime(e->dateTime()) : 0.0;
    };
    r.AktDatum = wert(edAktDatum);
    r.AktKMStand = edAktKMStand->value();
    r.LtzAusleseDatum = wert(edLtzAusleseDatum);
    r.LtzArchivDatum = wert(edLtzArchivDatum);
    r.LtzAktivitaet = wert(edLtzAktivitaet);
}

// Shows the four grouping fields either from the vehicle's place in the structure or from its own
// values. The own texts are read from the edits before these are overwritten, so the edits must
// already hold the record's values when this is called.
void TfoEditFahrzeug::zeigeStrukturPfad()
{
    QLineEdit *edits[] = {edAbteilung, edKostenstelle, edHauptgruppe, edUntergruppe};
    std::array<QString, 4> eigene;
    for (std::size_t i = 0; i < eigene.size(); ++i)
        eigene[i] = edits[i]->text();
    QStringList pfad;
    TRecEinstellungenSV sv;
    // Without an active structure, or for a new vehicle, the path stays empty and the settings
    // keep their defaults; the group then remains open for input.
    if (Struktur && Struktur->IsStrukturverwaltungAktiv() && Modus != smNew) {
        pfad = Struktur->GetStrukturPfad(3, RecBenutzer.ID, SatzID);
        sv = Struktur->Einstellungen();
    }
    const auto felder = StrukturGruppierung(pfad, sv, m_gruppierungLabels, eigene);
    // The flag marks the texts set below as loading, not as input by the user. Its former value is
    // restored instead of false, so a call from within a running load does not end that load's
    // marking early.
    const bool laden = m_laden;
    m_laden = true;
    // Label, edit and field belong together by index, in the order department, cost centre, main
    // group, subgroup.
    for (std::size_t i = 0; i < felder.size(); ++i) {
        laGruppierung[i]->setText(felder[i].Label);
        laGruppierung[i]->setVisible(felder[i].Sichtbar);
        edits[i]->setVisible(felder[i].Sichtbar);
        edits[i]->setText(felder[i].Text);
    }
    m_laden = laden;
    // The structure decides these fields while the vehicle belongs to it.
    gbErweiterteGruppierung->setEnabled(pfad.isEmpty());
}
