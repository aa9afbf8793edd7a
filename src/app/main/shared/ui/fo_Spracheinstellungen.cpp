/*
 * Lets the user choose a language and its date, time and decimal formats, and stores the choice.
 * Rows of the format lists count from 0 and the stored numbers from 1, so Setze subtracts one and
 * Uebernehmen adds it again. The flag m_geladen separates changes made by the code from those made
 * by the user. The enabled state of bbUebernehmen serves as the mark for unsaved changes, which
 * closeEvent reads to decide whether to ask.
 */
#include "fo_Spracheinstellungen.h"

#include "fo_Login_logic.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

QComboBox *Liste(QWidget *eltern, const char *name, const QStringList &eintraege)
{
    auto *box = new QComboBox(eltern);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(eintraege);
    return box;
}

// A number outside the list selects the first row. In the date list with its six entries, 3 gives
// row 2, while 0 and 7 both give row 0.
void Setze(QComboBox *box, int nummer)
{
    const int index = nummer - 1;
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

TfoSpracheinstellungen::TfoSpracheinstellungen(const WindowSession &session,
                                               THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection),
      m_logik(std::make_unique<TLoginLogik>(connection))
{
    setObjectName(QStringLiteral("TfoSpracheinstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA Spracheinstellungen [05070]"));
    auto *form = new QFormLayout(paDaten);
    cbSprache = Liste(paDaten, "cbSprache", {});
    // The position is what gets stored: "TT/MM/JJJJ" is 1 and "TT/JJJJ/MM" is 6. A new format
    // belongs at the end, since reordering would change the meaning of settings already saved.
    cbDatumFormat = Liste(paDaten, "cbDatumFormat",
                          {QStringLiteral("TT/MM/JJJJ"), QStringLiteral("JJJJ/MM/TT"),
                           QStringLiteral("MM/TT/JJJJ"), QStringLiteral("JJJJ/TT/MM"),
                           QStringLiteral("MM/JJJJ/TT"), QStringLiteral("TT/JJJJ/MM")});
    cbTrennerDatum = Liste(paDaten, "cbTrennerDatum",
                           {QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-")});
    cbTrennerZeit = Liste(paDaten, "cbTrennerZeit", {QStringLiteral(":")});
    cbTrennerDatumZeit =
        Liste(paDaten, "cbTrennerDatumZeit", {TranslateText(QStringLiteral("(Leerzeichen)"))});
    cbTrennerDezimal = Liste(
        paDaten, "cbTrennerDezimal",
        {TranslateText(QStringLiteral(",  (Komma)")), TranslateText(QStringLiteral(".  (Punkt)"))});
    form->addRow(TranslateText(QStringLiteral("Sprachcode/Land")), cbSprache);
    form->addRow(TranslateText(QStringLiteral("Format Datum")), cbDatumFormat);
    form->addRow(TranslateText(QStringLiteral("Trennzeichen Datum")), cbTrennerDatum);
    form->addRow(TranslateText(QStringLiteral("Trennzeichen Zeit")), cbTrennerZeit);
    form->addRow(TranslateText(QStringLiteral("Trennzeichen Datum/Zeit")), cbTrennerDatumZeit);
    form->addRow(TranslateText(QStringLiteral("Dezimalzeichen")), cbTrennerDezimal);
    bbUebernehmen = new QPushButton(TranslateText(QStringLiteral("Übernehmen")), SpeedPanel);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    // The window closes with result 1 only after a successful save; otherwise it stays open.
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] {
        if (Uebernehmen())
            done(1);
    });
    // Connected after the fixed lists are filled, because adding the first entry to a combo box
    // already changes its current index.
    connect(cbSprache, &QComboBox::currentIndexChanged, this,
            &TfoSpracheinstellungen::SpracheGewaehlt);
    for (QComboBox *box :
         {cbDatumFormat, cbTrennerDatum, cbTrennerZeit, cbTrennerDatumZeit, cbTrennerDezimal})
        connect(box, &QComboBox::currentIndexChanged, this, &TfoSpracheinstellungen::Geaendert);
}

// Defined here, where fo_Login_logic.h is included, so that the object held by m_logik is deleted
// with its complete type known.
TfoSpracheinstellungen::~TfoSpracheinstellungen() = default;

void TfoSpracheinstellungen::fillLists()
{
    // Clearing, filling and selecting all emit currentIndexChanged. Without this flag
    // SpracheGewaehlt would put the language's formats into the lists and enable the button before
    // the user did anything.
    m_geladen = false;
    m_logik->LadeSprachen();
    cbSprache->clear();
    // The rows keep the order of m_logik->Sprachen, since the other methods use the row directly
    // as an index into it. Sorting the box would select the wrong language.
    for (const TObjSprachauswahl &s : m_logik->Sprachen)
        cbSprache->addItem(s.Code.isEmpty() ? s.Name : s.Code + QStringLiteral(" - ") + s.Name);
    // Keeps the visible rows between 1 and 10: no languages give 1, 25 languages give 10.
    cbSprache->setMaxVisibleItems(std::min<int>(10, std::max<int>(1, cbSprache->count())));
    cbSprache->setCurrentIndex(m_logik->ZeigeAktuelleSprache());
    const QString system = QStringLiteral("System");
    // The formats come from the settings file, not from the selected language, because the user
    // may have saved others for it. A missing value counts as 1, the first row.
    Setze(cbDatumFormat, ReadIniInteger(system, QStringLiteral("DatumFormat"), 1));
    Setze(cbTrennerDatum, ReadIniInteger(system, QStringLiteral("TrennerDatum"), 1));
    Setze(cbTrennerZeit, ReadIniInteger(system, QStringLiteral("TrennerZeit"), 1));
    Setze(cbTrennerDatumZeit, ReadIniInteger(system, QStringLiteral("TrennerDatumZeit"), 1));
    Setze(cbTrennerDezimal, ReadIniInteger(system, QStringLiteral("TrennerDezimal"), 1));
    bbUebernehmen->setEnabled(false);
    m_geladen = true;
}

int TfoSpracheinstellungen::Execute()
{
    fillLists();
    return TfoAbsCustomSub::Execute();
}

void TfoSpracheinstellungen::SpracheGewaehlt(int index)
{
    // The index is -1 when the box has no selection, for example after clear().
    if (!m_geladen || index < 0 || index >= m_logik->Sprachen.size())
        return;
    const TObjSprachauswahl &s = m_logik->Sprachen.at(index);
    m_geladen = false; // the lists follow the language without counting as changes of their own
    Setze(cbDatumFormat, s.DatumFormat);
    Setze(cbTrennerDatum, s.TrennerDatum);
    Setze(cbTrennerZeit, s.TrennerZeit);
    Setze(cbTrennerDatumZeit, s.TrennerDatumZeit);
    Setze(cbTrennerDezimal, s.TrennerDezimal);
    m_geladen = true;
    // Has to be done here, because Geaendert ignored the list changes above while m_geladen was
    // false.
    bbUebernehmen->setEnabled(true);
}

void TfoSpracheinstellungen::Geaendert()
{
    if (m_geladen)
        bbUebernehmen->setEnabled(true);
}

bool TfoSpracheinstellungen::Uebernehmen()
{
    const int index = cbSprache->currentIndex();
    if (index < 0 || index >= m_logik->Sprachen.size())
        return false;
    tuEinstellungen(m_connection).SetUpdateTexteSprachen();
    // Works on a copy, so the language keeps its own formats in the list and selecting it again
    // brings them back.
    TObjSprachauswahl s = m_logik->Sprachen.at(index);
    s.DatumFormat = cbDatumFormat->currentIndex() + 1;
    s.TrennerDatum = cbTrennerDatum->currentIndex() + 1;
    s.TrennerZeit = cbTrennerZeit->currentIndex() + 1;
    s.TrennerDatumZeit = cbTrennerDatumZeit->currentIndex() + 1;
    s.TrennerDezimal = cbTrennerDezimal->currentIndex() + 1;
    const bool ok = TLoginLogik::SpeichereSprache(s);
    bbUebernehmen->setEnabled(false);
    return ok;
}

void TfoSpracheinstellungen::closeEvent(QCloseEvent *event)
{
    // Cancel keeps the window open, and No closes it without saving. Yes saves and sets the same
    // result 1 as the button. Uebernehmen has disabled the button by then, so a later close event
    // does not ask again.
    if (bbUebernehmen->isEnabled()) {
        const int antwort = ShowUserMessage(89, mtConfirmation, {mbYes, mbNo, mbCancel});
        if (antwort == mrCancel) {
            event->ignore();
            return;
        }
        if (antwort == mrYes && Uebernehmen())
            setResult(1);
    }
    TfoAbsCustomSub::closeEvent(event);
}
