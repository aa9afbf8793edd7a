// The terminal dialog's rules and record steps; its controls are made in fo_EditTerminal.cpp.
#include "fo_AuswahlComport.h"
#include "fo_EditTerminal.h"
#include "fo_EditTerminal_logic.h"
#include "fo_UebernDatenDownloadTerminal.h"
#include "sub_edit_result.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_Terminal.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_IndoorUebernahme.h"
#include "un_KienzleTABTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

// Takes the time of day out of a stored date value. Zero or less counts as not set and gives
// midnight, so a time field always receives a valid time.
QTime ZeitDes(double wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).time() : QTime(0, 0);
}

// The inverse of ZeitDes: milliseconds since midnight divided by those of a day. 06:00 is 21600000
// / 86400000 = 0.25. Midnight gives 0.0, the same value as a time that was not set.
double ZeitWert(const QTime &t)
{
    return t.msecsSinceStartOfDay() / 86400000.0;
}

// An unset date stays an empty text; converting 0 would show a date from the start of the calendar
// used.
QString DatumText(double wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString UhrText(double wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).toString(QStringLiteral("hh:mm:ss")) : QString();
}

// Sets the four fields from the address text in the order in which AdresseDer reads them back.
void showAddress(const std::array<QSpinBox *, 4> &felder, const QString &text)
{
    const std::array<int, 4> t = IpTeile(text);
    for (std::size_t i = 0; i < 4; ++i)
        felder[i]->setValue(t[i]);
}

QString AdresseDer(const std::array<QSpinBox *, 4> &felder)
{
    return IpText({felder[0]->value(), felder[1]->value(), felder[2]->value(), felder[3]->value()});
}

/** Enables the field with the fields' own (white) ground, or disables it on the button face. */
void Faerben(QWidget *w, bool an)
{
    w->setEnabled(an);
    const QPalette standard = QApplication::palette(w);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, standard.color(an ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

} // namespace

// Connects the finished controls in two layers: a general one that reports any input as a change,
// and a specific one that updates dependent controls. It is called once, at the end of the
// constructor; a second call would double the connections.
void TfoEditTerminal::verbinde()
{
    // The flag is needed because number, check and time fields also signal when the program sets
    // them; without it, merely showing a row would mark it as changed.
    const auto geaendert = [this] {
        if (!m_zeigeSatz)
            SatzGeaendert();
    };
    // textEdited comes from typing alone, so setText does not pass through here. The search goes
    // through all levels below paSatzDaten and thus reaches the fields inside group boxes.
    for (QLineEdit *e : paSatzDaten->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, geaendert);
    for (QSpinBox *s : paSatzDaten->findChildren<QSpinBox *>())
        connect(s, &QSpinBox::valueChanged, this, geaendert);
    for (QCheckBox *b : paSatzDaten->findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, geaendert);
    // activated is sent for a choice by the user, not for setCurrentIndex. The same holds for the
    // five list handlers connected below, which is why code that sets a list calls the handler
    // itself.
    for (QComboBox *c : paSatzDaten->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, geaendert);
    for (QTimeEdit *t : paSatzDaten->findChildren<QTimeEdit *>())
        connect(t, &QTimeEdit::timeChanged, this, geaendert);
    connect(cbTerminalTyp, &QComboBox::activated, this, [this] { cbTerminalTypChange(); });
    connect(cbVerbindungstyp, &QComboBox::activated, this, [this] { cbVerbindungstypChange(); });
    connect(cbIndoorAbrufMethode, &QComboBox::activated, this,
            [this] { cbIndoorAbrufMethodeChange(); });
    connect(cbCountryTable, &QComboBox::activated, this, [this] { cbCountryTableChange(); });
    connect(cbLanguageTable, &QComboBox::activated, this, [this] { zeigeSprachcode(); });
    // textChanged instead of textEdited, so the preview also follows texts set by the program.
    for (QLineEdit *e : edWelcomeScreenLine)
        connect(e, &QLineEdit::textChanged, this, [this] { zeigeWillkommen(); });
    // Switching from one button to another signals twice, once for the button going off and once
    // for the one going on. Just the second is used, so the preview is drawn once and with the new
    // alignment.
    connect(rgAusrichtung, &QButtonGroup::idToggled, this, [this, geaendert](int, bool an) {
        if (!an)
            return;
        zeigeWillkommen();
        geaendert();
    });
    connect(cbAutoDeleteLogFiles, &QCheckBox::toggled, this, [this] { zeigeLogFelder(); });
    connect(bbIndoorComPort, &QPushButton::clicked, this, [this] { edIndoorComPortButtonClick(); });
    connect(bbUebernahmeDownloadTerminal, &QPushButton::clicked, this,
            [this] { bbUebernahmeDownloadTerminalClick(); });
}

// From level 9000 the answer is yes without a look at the rights; below it, right 130, 30 is asked
// where an ACL exists.
bool TfoEditTerminal::rechtAendern() const
{
    return RecBenutzer.Stufe >= 9000 || !ACL || ACL->HatRecht(130, 30);
}

// Reads the number stored with the list row, not the row position, as the type numbers need not be
// consecutive.
int TfoEditTerminal::terminalTyp() const
{
    return cbTerminalTyp->currentData().toInt();
}

// Translates the button id into the stored value. Having no button checked gives id -1 and falls
// through to centred.
int TfoEditTerminal::ausrichtung() const
{
    return rgAusrichtung->checkedId() == 1   ? Ausrichtung::Links
           : rgAusrichtung->checkedId() == 2 ? Ausrichtung::Rechts
                                             : Ausrichtung::Zentriert;
}

// A value that is neither left nor right selects the centred button, so one button is checked
// afterwards in any case.
void TfoEditTerminal::setzeAusrichtung(int wert)
{
    const int id = wert == Ausrichtung::Links ? 1 : wert == Ausrichtung::Rechts ? 2 : 0;
    rgAusrichtung->button(id)->setChecked(true);
}

void TfoEditTerminal::BeforeExecute()
{
    bbUebernahmeDownloadTerminal->setEnabled(TABFileExists());
    // The lists are emptied first because this step may run again for the same dialog object; the
    // rows would otherwise pile up.
    cbTerminalTyp->clear();
    // The number goes into the row twice: in the text for the user and as data, which findData and
    // terminalTyp work with.
    for (const TerminalTypZeile &z : TerminalTypListe())
        cbTerminalTyp->addItem(
            QStringLiteral("%1 %2").arg(z.Nr).arg(TranslateText(QString::fromUtf8(z.Name))), z.Nr);
    cbVerbindungstyp->setCurrentIndex(0);
    cbIndoorSprachKz->clear();
    for (const IndoorSprache &s : IndoorSprachen(IndoorSprachOrdner))
        cbIndoorSprachKz->addItem(QStringLiteral("%1 %2").arg(s.Nr, s.Name), s.Nr);
    tsIndoor->verticalScrollBar()->setValue(0);
    // The right to change matters just when editing; the other modes leave the record editable at
    // this point.
    Bearbeitbar = Modus != smEdit || rechtAendern();
}

void TfoEditTerminal::ZeigeModus()
{
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smEdit) {
        FocusControl(edTerminalBez);
    } else if (Modus == smNew || Modus == smCopy) {
        FocusControl(edTerminal);
        // New and copied rows start with the first type and the first connection kind, and both
        // handlers are called by hand because setCurrentIndex does not trigger them.
        const TerminalVorgaben v = readTerminalDefaults();
        cbTerminalTyp->setCurrentIndex(0);
        cbVerbindungstyp->setCurrentIndex(0);
        cbTerminalTypChange();
        cbVerbindungstypChange();
        // Comes after cbTerminalTypChange, which may itself fill or clear the account for a new
        // row; in this order the defaults have the last word.
        edFTPBenutzer->setText(v.FTPBenutzer);
        edFTPPasswort->setText(v.FTPPasswort);
        if (Modus == smNew)
            showAddress(edIPAdresse, v.IPAdresse);
    }
    // Starts on the first page except when editing, where the page last used stays open.
    if (Modus != smEdit)
        rcDaten->setCurrentWidget(tsBasisdaten);
}

void TfoEditTerminal::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    // The initialised record is copied to m_gelesen because UebernehmeSatz starts from there;
    // otherwise hidden columns of an earlier row would end up in the new one.
    m_tabelle->InitSatz();
    *m_gelesen = m_tabelle->Rec;
    ZeigeSatz();
}

void TfoEditTerminal::LeseSatz()
{
    // The table object reads by its ID, so that is set first. An error is reported, and the record
    // is taken over in either case.
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
    if (m_tabelle->GetFehlercode() != 0)
        AddVerarbeitungsfehler(m_tabelle->GetFehlertext());
    *m_gelesen = m_tabelle->Rec;
}

// Replaces both vectors and both lists together, so that row i of a list stays element i of its
// vector. Pointers into the old vectors are invalid afterwards.
void TfoEditTerminal::fuelleLaenderUndSprachen()
{
    m_laender = TerminalLaender();
    m_sprachen = TerminalSprachen();
    cbCountryTable->clear();
    for (const TerminalLand &l : m_laender)
        cbCountryTable->addItem(l.Name, l.Code);
    cbLanguageTable->clear();
    for (const TerminalSprache &s : m_sprachen)
        cbLanguageTable->addItem(s.Name, s.Nr);
}

// Fills the controls from m_gelesen. From here to the last line changes are not reported, so a
// return in between would leave the dialog deaf to input. The type is set early, because its
// handler enables pages and may preset fields that the lines after it then overwrite with the
// row's values.
void TfoEditTerminal::ZeigeSatz()
{
    const TRecTerminal &r = *m_gelesen;
    m_zeigeSatz = true;
    edTerminal->setText(r.Terminal);
    edTerminalBez->setText(r.TerminalBez);
    // An unknown type gives position -1, thus no selection, and terminalTyp then answers 0.
    cbTerminalTyp->setCurrentIndex(cbTerminalTyp->findData(r.TerminalTyp));
    cbTerminalTypChange();
    showAddress(edIPAdresse, r.IPAdresse);
    // A kind outside the three list rows is pulled to the nearest one: 5 becomes 2, -1 becomes 0.
    cbVerbindungstyp->setCurrentIndex(std::clamp(r.VerbindungsTyp, 0, 2));
    cbVerbindungstypChange();
    cbRouterWarten->setChecked(r.RouterWarten == 1);
    edFTPBenutzer->setText(r.FTPBenutzer);
    edFTPPasswort->setText(r.FTPPasswort);
    edFTPPfad->setText(r.FTPPfad);
    // The field starts at 1, so a stored 0 would show as port 1; the standard port is put in
    // instead.
    edFTPPort->setValue(r.FTPPort > 0 ? r.FTPPort : StandardFtpPort);
    edRASVerbindung->setText(r.RASVerbindung);
    edRASTelNr->setText(r.RASTelNr);
    edRASBenutzer->setText(r.RASBenutzer);
    edRASPasswort->setText(r.RASPasswort);
    edAbrufZeit1->setTime(ZeitDes(r.AbrufZeit1));
    edAbrufZeit2->setTime(ZeitDes(r.AbrufZeit2));
    edAbrufIntervall->setValue(r.AbrufIntervall);
    edLtzAbruf->setText(DatumText(r.LtzAbruf));
    edLtzAbrufZeit->setText(UhrText(r.LtzAbruf));
    edErfDatum->setText(DatumText(r.ErfDatum));
    edErfBenutzer->setText(r.ErfBenutzer);
    edUpdDatum->setText(DatumText(r.UpdDatum));
    edUpdBenutzer->setText(r.UpdBenutzer);
    fuelleLaenderUndSprachen();
    cbCountryTable->setCurrentIndex(cbCountryTable->findData(r.TALandID));
    cbLanguageTable->setCurrentIndex(cbLanguageTable->findData(r.TASpracheID));
    // Looked up after the lists were refilled, since the pointer leads into m_laender. It stays
    // null for an unknown country.
    const TerminalLand *land = nullptr;
    for (const TerminalLand &l : m_laender)
        if (l.Code == r.TALandID)
            land = &l;
    // The row's own separator comes first, then that of its country; with neither, the field stays
    // empty. The thousands separator below follows the same rule.
    edTrennerDezimal->setText(r.TrennerDezimal.isEmpty() && land ? land->Dezimal
                                                                 : r.TrennerDezimal);
    edTrennerTausender->setText(r.TrennerTausender.isEmpty() && land ? land->Tausender
                                                                     : r.TrennerTausender);
    edMachineGroupID->setValue(r.TAGruppenID);
    edMachineID->setValue(r.TATerminalID);
    setzeAusrichtung(r.AdressAusricht);
    const QString texte[] = {r.AdressText1, r.AdressText2, r.AdressText3, r.AdressText4};
    for (std::size_t i = 0; i < 4; ++i)
        edWelcomeScreenLine[i]->setText(texte[i]);
    // Both pages get the same zone, so the zone is still right if the user switches between the
    // DataSpeed and the indoor type.
    const int zone = ZeitzonenIndex(r.ZeitzoneBias);
    cbZeitzone->setCurrentIndex(zone);
    cbIndoorZeitzone->setCurrentIndex(zone);
    // Exactly 60 selects "+1"; any other value shows as "0".
    const int plus = r.ZeitzoneSommerzeit == 60 ? 1 : 0;
    cbSommerzeit->setCurrentIndex(plus);
    cbIndoorSommerzeitDelta->setCurrentIndex(plus);
    // One flag bit serves three boxes. Just the box of the row's type shows it, the other two are
    // unticked.
    const bool keineS = (r.TAFLAGS & TerminalFlags::KeineSDateien) != 0;
    cbDSSystemFilesNotUseful->setChecked(r.TerminalTyp == TerminalTypen::DataSpeed && keineS);
    cbIndoorSystemFilesNotUseful->setChecked(r.TerminalTyp == TerminalTypen::Indoor && keineS);
    cbFTPSystemFilesNotUseful->setChecked(r.TerminalTyp == TerminalTypen::FTPServer && keineS);
    cbWhitelist->setChecked((r.TAFLAGS & TerminalFlags::Whitelist) != 0);
    cbMoveFilesToMemStick->setChecked((r.TAFLAGS & TerminalFlags::DateienVerschieben) != 0);
    cbDownloadkeyAccessAllCards->setChecked((r.TAFLAGS & TerminalFlags::TuerJedeKarte) != 0);
    edDoorOpenerActivationTime->setValue(std::clamp(r.TuerAktivierZeit, 0, 6));
    cbAutoDeleteLogFiles->setChecked(r.LogAutoLoeschen == 1);
    ednLogfilesToBeKept->setValue(r.LogAnzBehalten);
    cbExportLogFiles->setChecked(r.LogExport == 1);
    // For other types the indoor columns are neither shown nor taken back by UebernehmeSatz, so
    // they keep the values that were read.
    if (r.TerminalTyp == TerminalTypen::Indoor)
        zeigeIndoor(r);
    // Called explicitly because signals come just with a real change: if the new row has the same
    // texts and ticks as the last one, nothing else would refresh the dependent fields.
    zeigeSprachcode();
    zeigeWillkommen();
    zeigeLogFelder();
    m_zeigeSatz = false;
}

void TfoEditTerminal::zeigeIndoor(const TRecTerminal &r)
{
    // Splits the stored id at the hyphens; each byte is shown as two upper-case hex digits, so 10
    // appears as 0A.
    const std::array<int, 6> mac = MacTeile(r.IndoorMacAdresse, QLatin1Char('-'));
    for (std::size_t i = 0; i < 6; ++i)
        edIndoorMacAdresse[i]->setText(QString::asprintf("%2.2X", unsigned(mac[i])));
    cbIndoorSommerzeit->setChecked(r.ZeitSchema == 1);
    edIndoorMaxTageArchiv->setValue(r.IndoorMaxTageArchiv);
    edIndoorMinSpeicherFrei->setValue(r.IndoorMinSpeicherFrei);
    cbIndoorSprachKz->setCurrentIndex(cbIndoorSprachKz->findData(r.IndoorSprachKz));
    cbIndoorAbrufMethode->setCurrentIndex(std::clamp(r.IndoorAbrufMethode, 0, 2));
    // Needed after setting the list by program, to enable the serial or the TCP/IP fields for the
    // row's method.
    cbIndoorAbrufMethodeChange();
    edIndoorComPort->setValue(r.IndoorComPort);
    showAddress(edIndoorIPAdresse, r.IndoorIPAdresse);
    showAddress(edIndoorSubnetMaske, r.IndoorSubnetMaske);
    showAddress(edIndoorGateway, r.IndoorGateway);
    // The names cross here: the current port comes from CtrlPort, and IndoorTCPDatenport holds the
    // new one. uebernehmeIndoor writes them back the same way round.
    edIndoorTCPDatenport->setValue(r.CtrlPort);
    edIndoorTCPDatenportNeu->setValue(r.IndoorTCPDatenport);
    edIndoorGPRSAccessPoint->setText(r.IndoorGPRSAccessPoint);
    edIndoorGPRSBenutzer->setText(r.IndoorGPRSBenutzer);
    edIndoorGPRSPasswort->setText(r.IndoorGPRSPasswort);
    edIndoorGPRSHostAdresse->setText(r.IndoorGPRSHostAdresse);
    edIndoorGPRSHostPort->setValue(r.IndoorGPRSHostPort);
    edIndoorGPRSDnsServer->setText(r.IndoorGPRSDnsServer);
    edIndoorGPRSAccessVon->setTime(ZeitDes(r.IndoorGPRSAccessVon));
    edIndoorGPRSAccessBis->setTime(ZeitDes(r.IndoorGPRSAccessBis));
    cbIndoorMoveFilesToMemStick->setChecked((r.TAFLAGS & TerminalFlags::DateienVerschieben) != 0);
    // Box i shows bit i. A value of 5, binary 101, ticks the first and the third box.
    for (std::size_t i = 0; i < 6; ++i)
        cbIndoorDisplayOption[i]->setChecked((r.IndoorDisplayOptions & (1 << i)) != 0);
    edIndoorDisplayDuration->setValue(r.IndoorDisplayDuration);
    edIndoorDisplayNextDL->setValue(r.IndoorDisplayNextDL);
}

// Collects the input into the record that is checked and saved. It changes neither m_gelesen nor
// the controls, so it can run repeatedly, as it does before each check and before the transfer
// from the download service.
void TfoEditTerminal::UebernehmeSatz()
{
    // Starting from the row as read keeps the columns that have no control here.
    TRecTerminal r = *m_gelesen;
    const int typ = terminalTyp();
    r.Terminal = edTerminal->text().trimmed().toUpper();
    r.TerminalBez = edTerminalBez->text();
    r.TerminalTyp = typ;
    r.IPAdresse = AdresseDer(edIPAdresse);
    r.VerbindungsTyp = cbVerbindungstyp->currentIndex();
    r.FTPBenutzer = edFTPBenutzer->text();
    r.FTPPasswort = edFTPPasswort->text();
    r.FTPPfad = edFTPPfad->text();
    r.FTPPort = edFTPPort->value();
    r.RASVerbindung = edRASVerbindung->text();
    r.RASTelNr = edRASTelNr->text();
    r.RASBenutzer = edRASBenutzer->text();
    r.RASPasswort = edRASPasswort->text();
    r.RouterWarten = cbRouterWarten->isChecked() ? 1 : 0;
    r.AbrufZeit1 = ZeitWert(edAbrufZeit1->time());
    r.AbrufZeit2 = ZeitWert(edAbrufZeit2->time());
    r.AbrufIntervall = edAbrufIntervall->value();
    r.AdressAusricht = ausrichtung();
    QString *texte[] = {&r.AdressText1, &r.AdressText2, &r.AdressText3, &r.AdressText4};
    // The line is trimmed before it is cut, so leading blanks do not use up the 32 characters; the
    // alignment is stored separately.
    for (std::size_t i = 0; i < 4; ++i)
        *texte[i] = edWelcomeScreenLine[i]->text().trimmed().left(32);
    r.TALandID = cbCountryTable->currentIndex() >= 0 ? cbCountryTable->currentData().toInt() : 0;
    // The position is used as an index into m_sprachen, which holds as long as list and vector are
    // filled together. With no selection, number and ISO id become 0.
    const int sprache = cbLanguageTable->currentIndex();
    r.TASpracheID = sprache >= 0 ? m_sprachen[std::size_t(sprache)].Nr : 0;
    r.TASpracheISOID = sprache >= 0 ? SprachIsoId(m_sprachen[std::size_t(sprache)].Code) : 0;
    r.TAGruppenID = edMachineGroupID->value();
    r.TATerminalID = edMachineID->value();
    const bool indoor = typ == TerminalTypen::Indoor;
    // A type other than DataSpeed and indoor reads the box on the FTP page.
    QCheckBox *sDateien = typ == TerminalTypen::DataSpeed ? cbDSSystemFilesNotUseful
                          : indoor                        ? cbIndoorSystemFilesNotUseful
                                                          : cbFTPSystemFilesNotUseful;
    // The bits are replaced one after the other on top of the flags as read, so each step has to
    // build on the result of the one before; bits without a box keep their value.
    int flags = MitBit(r.TAFLAGS, TerminalFlags::Whitelist, cbWhitelist->isChecked());
    flags = MitBit(flags, TerminalFlags::DateienVerschieben,
                   (indoor ? cbIndoorMoveFilesToMemStick : cbMoveFilesToMemStick)->isChecked());
    flags = MitBit(flags, TerminalFlags::TuerJedeKarte, cbDownloadkeyAccessAllCards->isChecked());
    r.TAFLAGS = MitBit(flags, TerminalFlags::KeineSDateien, sDateien->isChecked());
    r.TuerAktivierZeit = edDoorOpenerActivationTime->value();
    r.LogAutoLoeschen = cbAutoDeleteLogFiles->isChecked() ? 1 : 0;
    r.LogAnzBehalten = ednLogfilesToBeKept->value();
    r.LogExport = cbExportLogFiles->isChecked() ? 1 : 0;
    // Zone and summer time come from the page of the chosen type; the other page's lists may hold
    // older choices.
    r.ZeitzoneBias = ZeitzonenBias((indoor ? cbIndoorZeitzone : cbZeitzone)->currentIndex());
    r.ZeitzoneSommerzeit =
        (indoor ? cbIndoorSommerzeitDelta : cbSommerzeit)->currentIndex() == 1 ? 60 : 0;
    // The column takes a single character.
    r.TrennerDezimal = edTrennerDezimal->text().left(1);
    r.TrennerTausender = edTrennerTausender->text().left(1);
    if (indoor)
        uebernehmeIndoor(r);
    m_tabelle->Rec = r;
}

void TfoEditTerminal::uebernehmeIndoor(TRecTerminal &r) const
{
    std::array<int, 6> mac{};
    // Hex text to number; an empty field converts to 0. "0A" gives 10.
    for (std::size_t i = 0; i < 6; ++i)
        mac[i] = edIndoorMacAdresse[i]->text().toInt(nullptr, 16);
    r.IndoorMacAdresse = MacText(mac);
    r.IndoorIPAdresse = AdresseDer(edIndoorIPAdresse);
    r.IndoorSubnetMaske = AdresseDer(edIndoorSubnetMaske);
    r.IndoorGateway = AdresseDer(edIndoorGateway);
    r.IndoorMaxTageArchiv = edIndoorMaxTageArchiv->value();
    r.IndoorMinSpeicherFrei = edIndoorMinSpeicherFrei->value();
    r.IndoorSprachKz = cbIndoorSprachKz->currentData().toString();
    r.IndoorGPRSAccessPoint = edIndoorGPRSAccessPoint->text();
    r.IndoorGPRSHostAdresse = edIndoorGPRSHostAdresse->text();
    r.IndoorGPRSDnsServer = edIndoorGPRSDnsServer->text();
    r.IndoorGPRSBenutzer = edIndoorGPRSBenutzer->text();
    r.IndoorGPRSPasswort = edIndoorGPRSPasswort->text();
    r.IndoorGPRSHostPort = edIndoorGPRSHostPort->value();
    r.IndoorGPRSAccessVon = ZeitWert(edIndoorGPRSAccessVon->time());
    r.IndoorGPRSAccessBis = ZeitWert(edIndoorGPRSAccessBis->time());
    r.IndoorAbrufMethode = cbIndoorAbrufMethode->currentIndex();
    r.IndoorComPort = edIndoorComPort->value();
    r.IndoorTCPDatenport = edIndoorTCPDatenportNeu->value();
    r.CtrlPort = edIndoorTCPDatenport->value();
    r.ZeitSchema = cbIndoorSommerzeit->isChecked() ? 1 : 0;
    // Works on the stored value, so bits beyond the six boxes are not lost.
    int optionen = r.IndoorDisplayOptions;
    for (std::size_t i = 0; i < 6; ++i)
        optionen = MitBit(optionen, 1 << i, cbIndoorDisplayOption[i]->isChecked());
    r.IndoorDisplayOptions = optionen;
    r.IndoorDisplayDuration = edIndoorDisplayDuration->value();
    r.IndoorDisplayNextDL = edIndoorDisplayNextDL->value();
}

// Refills the record, checks it and attaches each refusal to its field. Every refusal is
// collected, not just the first, so the user sees them together.
bool TfoEditTerminal::PruefeSatz()
{
    ClearFehler();
    // Deleting needs no valid input, and the record is not refilled from the controls.
    if (Modus == smDelete)
        return true;
    UebernehmeSatz();
    TerminalPruefEingaben e;
    e.NameGeprueft = Modus == smNew || Modus == smCopy;
    // Reads the state of the page that cbTerminalTypChange set, so the handler must have run for
    // the chosen type.
    e.DataSpeedSeite = rcKonfiguration->isEnabled();
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const QString name = m_tabelle->Rec.Terminal;
    // The table is asked just for a name that is neither empty nor contains a dot. A result of 0
    // means the name was found and is therefore taken. An edited row is not looked up, as it would
    // find itself.
    if (e.NameGeprueft && !name.isEmpty() && !name.contains(QLatin1Char('.')))
        e.NameVorhanden = m_tabelle->PruefeTerminalNr(mandant, name) == 0;
    QWidget *erstes = nullptr;
    for (const TerminalPruefung &p : checkTerminal(m_tabelle->Rec, e)) {
        // The check names a field by its object name, so the names given when building the
        // controls must match those in checkTerminal.
        QWidget *feld = findChild<QWidget *>(p.Feld);
        AddFehler(p.Text, feld);
        if (!erstes)
            erstes = feld;
    }
    // The field of the first refusal is shown and focused, on whichever page it lies.
    if (erstes)
        FocusControl(erstes);
    return KeineFehler();
}

// Writes m_tabelle->Rec, so UebernehmeSatz has to have run before. Client, dates and users are set
// here because the controls do not supply them.
void TfoEditTerminal::InsertSatz()
{
    TRecTerminal &r = m_tabelle->Rec;
    r.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    r.ErfDatum = Now();
    // Copied instead of calling Now() again, so both dates of a new row are identical.
    r.UpdDatum = r.ErfDatum;
    r.ErfBenutzer = RecBenutzer.Benutzer;
    r.UpdBenutzer = RecBenutzer.Benutzer;
    // Clears an ID that LeseSatz may have left, for example that of the row being copied.
    m_tabelle->ID = 0;
    m_tabelle->InsertSatz();
    TakeSaveResult(*this, *m_tabelle);
    if (!Gespeichert)
        return;
    // Taken over just after a successful save, so a failed insert leaves the dialog's SatzID as it
    // was.
    SatzID = m_tabelle->ID;
}

void TfoEditTerminal::UpdateSatz()
{
    TRecTerminal &r = m_tabelle->Rec;
    r.UpdDatum = Now();
    r.UpdBenutzer = RecBenutzer.Benutzer;
    // Works on the record that is written next and must therefore stay ahead of UpdateSatz.
    ExporteZuruecksetzen(r);
    m_tabelle->ID = SatzID;
    m_tabelle->UpdateSatz();
    TakeSaveResult(*this, *m_tabelle);
}

void TfoEditTerminal::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    TakeSaveResult(*this, *m_tabelle);
}

// Adapts pages and presets to the chosen type. It runs on a choice by the user and also from
// ZeigeModus and ZeigeSatz, so presets depend on the mode and do not belong to the type alone.
void TfoEditTerminal::cbTerminalTypChange()
{
    const int typ = terminalTyp();
    const TerminalSeiten s = SeitenDesTyps(typ);
    const bool neu = Modus == smNew || Modus == smCopy;
    edFTPPfad->setEnabled(s.ServerPfad);
    if (typ == TerminalTypen::DataSpeed) {
        if (neu) {
            const TerminalVorgaben v = readTerminalDefaults();
            // Just empty fields are preset; an account already typed survives the change of type.
            if (edFTPBenutzer->text().isEmpty())
                edFTPBenutzer->setText(v.FTPBenutzer);
            if (edFTPPasswort->text().isEmpty())
                edFTPPasswort->setText(v.FTPPasswort);
        }
    } else if (typ == TerminalTypen::FTPServer && neu) {
        // An FTP server has its own account, so the presets of the terminals are removed from a
        // new row.
        edFTPBenutzer->clear();
        edFTPPasswort->clear();
    } else if (typ == TerminalTypen::Indoor && Modus == smNew) {
        // These presets are for a new row and not for a copy, which would lose its copied indoor
        // settings. The first language is chosen as a fallback; further down "DE" replaces it
        // where the list has it.
        cbIndoorSprachKz->setCurrentIndex(cbIndoorSprachKz->count() > 0 ? 0 : -1);
        edIndoorMaxTageArchiv->setValue(30);
        edIndoorMinSpeicherFrei->setValue(32);
        showAddress(edIndoorSubnetMaske, QStringLiteral("255.255.255.0"));
        showAddress(edIndoorGateway, QStringLiteral("0.0.0.0"));
        cbIndoorSommerzeit->setChecked(true);
        edIndoorTCPDatenport->setValue(8000);
        edIndoorTCPDatenportNeu->setValue(0);
        cbIndoorAbrufMethode->setCurrentIndex(2);
        cbIndoorAbrufMethodeChange();
        const int de = cbIndoorSprachKz->findData(QStringLiteral("DE"));
        if (de >= 0)
            cbIndoorSprachKz->setCurrentIndex(de);
    }
    // When editing, the account returns to the stored one, so trying out another type and going
    // back does not lose it.
    if (!neu && typ != TerminalTypen::Indoor) {
        edFTPBenutzer->setText(m_gelesen->FTPBenutzer);
        edFTPPasswort->setText(m_gelesen->FTPPasswort);
    }
    rcDaten->setTabEnabled(rcDaten->indexOf(tsFTP), s.FTP);
    rcDaten->setTabEnabled(rcDaten->indexOf(rcKonfiguration), s.DataSpeed);
    rcDaten->setTabEnabled(rcDaten->indexOf(tsIndoor), s.Indoor);
    // The pages' enabled state is what the checks read, also before the window is shown.
    tsFTP->setEnabled(s.FTP);
    rcKonfiguration->setEnabled(s.DataSpeed);
    tsIndoor->setEnabled(s.Indoor);
}

void TfoEditTerminal::cbVerbindungstypChange()
{
    const int art = cbVerbindungstyp->currentIndex();
    cbRouterWarten->setEnabled(art == 1);
    // The option makes sense for a router alone; the tick is removed so that it is not saved
    // unseen with another kind.
    if (art != 1)
        cbRouterWarten->setChecked(false);
    rcDaten->setTabEnabled(rcDaten->indexOf(tsRAS), art == 2);
    tsRAS->setEnabled(art == 2);
    // ZeigeSatz calls this handler as well, and showing a row must not count as a change.
    if (!m_zeigeSatz)
        SatzGeaendert();
}

void TfoEditTerminal::cbIndoorAbrufMethodeChange()
{
    const int methode = cbIndoorAbrufMethode->currentIndex();
    Faerben(edIndoorComPort, methode == 1);
    bbIndoorComPort->setEnabled(methode == 1);
    // The three addresses are arrays of the same type, so one loop over their addresses reaches
    // the twelve fields.
    for (const auto *gruppe : {&edIndoorIPAdresse, &edIndoorSubnetMaske, &edIndoorGateway})
        for (QSpinBox *s : *gruppe)
            Faerben(s, methode == 2);
    Faerben(edIndoorTCPDatenport, methode == 2);
    Faerben(edIndoorTCPDatenportNeu, methode == 2);
}

// A chosen country brings its language and both separators. While a row is shown, the row's own
// values must win, hence the early return.
void TfoEditTerminal::cbCountryTableChange()
{
    if (m_zeigeSatz)
        return;
    const int i = cbCountryTable->currentIndex();
    if (i < 0 || i >= int(m_laender.size()))
        return;
    const TerminalLand &l = m_laender[std::size_t(i)];
    // Setting the list by program does not trigger its handler, so the code field is refreshed in
    // the next step.
    cbLanguageTable->setCurrentIndex(SpracheDesCodes(m_sprachen, l.Sprache));
    zeigeSprachcode();
    edTrennerDezimal->setText(l.Dezimal);
    edTrennerTausender->setText(l.Tausender);
}

// A position outside the vector, such as -1 for no selection, empties the field.
void TfoEditTerminal::zeigeSprachcode()
{
    const int i = cbLanguageTable->currentIndex();
    edShowLanguageID->setText(i >= 0 && i < int(m_sprachen.size())
                                  ? m_sprachen[std::size_t(i)].Code.toUpper()
                                  : QString());
}

void TfoEditTerminal::zeigeWillkommen()
{
    QStringList zeilen;
    for (QLineEdit *e : edWelcomeScreenLine)
        zeilen << WillkommensZeile(e->text(), ausrichtung());
    mmPreviewWelcomeScreen->setPlainText(zeilen.join(QLatin1Char('\n')));
}

// Disabling leaves the number in the field, and UebernehmeSatz still saves it.
void TfoEditTerminal::zeigeLogFelder()
{
    ednLogfilesToBeKept->setEnabled(cbAutoDeleteLogFiles->isChecked());
}

void TfoEditTerminal::edIndoorComPortButtonClick()
{
    TfoAuswahlComport auswahl(session(), this);
    // Start value for the selection; the port in the field is replaced just when the selection is
    // confirmed.
    int port = 1;
    if (auswahl.Execute(port)) {
        edIndoorComPort->setValue(port);
        // Reported explicitly, because the field sends no signal when the chosen port equals the
        // one it already shows.
        SatzGeaendert();
    }
}

// Puts the chosen device entry into the controls. Nothing is written to the table here: the values
// reach the record with the next UebernehmeSatz and the table on saving.
void TfoEditTerminal::bbUebernahmeDownloadTerminalClick()
{
    TfoUebernDatenDownloadTerminal auswahl(session(), this);
    const TDownloadTerminalDeviceItem *eintrag = nullptr;
    if (!auswahl.Execute(eintrag))
        return;
    // Collects the current input first, so the entry is laid over what the user has typed and not
    // over the row as read.
    UebernehmeSatz();
    TRecTerminal r = m_tabelle->Rec;
    const IndoorUebernahme u = takeIndoorEntry(*eintrag, r);
    m_zeigeSatz = true;
    edTerminalBez->setText(r.TerminalBez);
    showAddress(edIPAdresse, r.IPAdresse);
    zeigeIndoor(r);
    // zeigeIndoor does not touch the zone lists, so they are set from the result of the transfer.
    cbIndoorZeitzone->setCurrentIndex(u.Zeitzone);
    cbIndoorSommerzeitDelta->setCurrentIndex(u.SommerzeitDelta);
    m_zeigeSatz = false;
    // One report for the whole transfer, after the flag has held back those of the single fields.
    SatzGeaendert();
}
