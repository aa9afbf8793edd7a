#include "fo_ImportFE_logic.h"

#include "devicedownload.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

QString Fehler037(int code)
{
    return MessageText(37, {QString::number(code)});
}

QString Abgebrochen()
{
    return MessageText(67);
}

} // namespace

// ---------------------------------------------------------------------------------------------

VuDownloadFlow::VuDownloadFlow(TDTCOReader &reader, TDTGDaten &halter)
    : m_reader(reader), m_halter(halter)
{
    LastActivity = [](const QString &) { return 0.0; };
}

void VuDownloadFlow::ConnectProgress()
{
    m_reader.OnProgress = [this](std::uint8_t stufe, std::int32_t, const QString &gruppe,
                                 const QString &abschnitt, std::int32_t index,
                                 std::int32_t anzahl) {
        if (OnProgress)
            OnProgress(stufe, QStringLiteral("%1/%2").arg(gruppe, abschnitt), anzahl, index);
        return m_abbruch;
    };
}

QString VuDownloadFlow::ZeigeLeseFehler(int code, const QString &schritt) const
{
    QString text = Fehler037(code) + QLatin1Char('\n') + Tr(schritt.toUtf8().constData());
    if (code >= 1 && code <= 7)
        text += QLatin1Char('\n') + DeviceDownload::ReaderErrorText(code);
    return text;
}

bool VuDownloadFlow::LeseUebersicht()
{
    Fehlerliste.clear();
    Stufe = Reading;
    m_abbruch = false;
    LetzterFehler = -1;
    ConnectProgress();
    const bool ok = ReadWithRetries(
        m_reader, [this] { return m_reader.ReadOverview(); }, 3, LetzterFehler, m_abbruch);
    if (ok) {
        const TDTCOReader_DataOverview &o = m_reader.DataOverview();
        FahrzeugIdentNo = QString::fromLatin1(o.VehicleIdentificationNumber).left(17);
        LtzDownload =
            TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.VuDownloadActivityData.left(4)));
        const double beginn =
            TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.MinDownloadableTime));
        const double ende =
            TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.MaxDownloadableTime));
        EndDatum = BisDatumFE = BisDatumStamm = ende;
        VonDatumFE = LtzDownload;
        const double letzte = LastActivity(FahrzeugIdentNo.trimmed());
        FELtzAktivitaet = letzte > 0 ? std::floor(letzte) : 0;
        VonDatumStamm = letzte > 0 ? std::floor(letzte) : beginn;
    } else if (!m_abbruch && OnErrorDialog) {
        // (223) concerns a Windows synchronisation service and never applies here.
        OnErrorDialog(
            ZeigeLeseFehler(LetzterFehler, QStringLiteral("Auslesen Fahrzeugeinheit - Übersicht")));
    }
    if (m_abbruch)
        Fehlerliste = QStringList{Abgebrochen()};
    m_reader.OnProgress = nullptr;
    Stufe = ok && !m_abbruch ? ChooseBlocks : ReadyForOverview;
    return ok && !m_abbruch;
}

bool VuDownloadFlow::PruefeBloecke()
{
    Fehlerliste.clear();
    const bool block2 = Block2 && Zeitraum != Period::None;
    if (!block2 && !Block3 && !Block4 && !Block5)
        Fehlerliste << MessageText(171);
    return Fehlerliste.isEmpty();
}

double VuDownloadFlow::GetVonDatum() const
{
    switch (Zeitraum) {
    case Period::LastDays:
        return std::floor(EndDatum) - AnzTage + 1;
    case Period::FromVu:
        return VonDatumFE;
    case Period::FromMasterData:
    case Period::None:
        break;
    }
    return VonDatumStamm;
}

double VuDownloadFlow::GetBisDatum() const
{
    switch (Zeitraum) {
    case Period::LastDays:
        return std::floor(EndDatum);
    case Period::FromVu:
        return BisDatumFE;
    case Period::FromMasterData:
    case Period::None:
        break;
    }
    return BisDatumStamm;
}

bool VuDownloadFlow::LeseDaten()
{
    if (!PruefeBloecke())
        return false;
    Stufe = Reading;
    m_abbruch = false;
    LetzterFehler = -1;
    BlockierenderHinweis = false;
    ConnectProgress();
    const bool ok = DownloadWithRetries(m_reader, Block2, Block3, Block4, Block5, GetVonDatum(),
                                        GetBisDatum(), Arbeitsdatei, LetzterFehler, m_abbruch);
    m_reader.OnProgress = nullptr;
    if (m_abbruch) {
        Fehlerliste = QStringList{Abgebrochen()};
        Stufe = ReadyForOverview;
        return false;
    }
    if (!ok) {
        QString text;
        m_reader.GetErrorText(text);
        Fehlerliste << Fehler037(LetzterFehler) + QLatin1Char('\n') + text;
        Stufe = ReadyForOverview;
        return false;
    }
    Stufe = Loading;
    m_halter.Clear();
    const bool geladen =
        DeviceDownload::LoadVuFile(m_halter, Arbeitsdatei, DeviceDownload::OriginVu);
    if (geladen && DeviceDownload::VuSignatureFailures(m_halter) > 0)
        Fehlerliste << (DeviceDownload::VuSignatureAccepted(m_halter) ? MessageText(441)
                                                                      : MessageText(374));
    Stufe = ReadyForOverview;
    return geladen;
}

bool VuDownloadFlow::ArchivierungErlaubt() const
{
    return m_halter.HatDaten() && !m_halter.IsArchiviert() && !BlockierenderHinweis &&
           m_halter.StatusFE.Geladen && DeviceDownload::VuSignatureAccepted(m_halter);
}

// ---------------------------------------------------------------------------------------------

CardViaVuFlow::CardViaVuFlow(TDTCOReader &reader, TDTGDaten &halter)
    : m_reader(reader), m_halter(halter)
{
}

bool CardViaVuFlow::LeseKarte(bool undArchivieren)
{
    Fehlerliste.clear();
    m_halter.Clear();
    m_reader.OnProgress = [this](std::uint8_t, std::int32_t, const QString &, const QString &,
                                 std::int32_t, std::int32_t) { return Abbruch; };
    const bool ok = m_reader.DownloadCardToFile(Arbeitsdatei);
    m_reader.OnProgress = nullptr;
    if (!ok) {
        QString text;
        m_reader.GetErrorText(text);
        Fehlerliste << Fehler037(m_reader.ErrorCode()) + QLatin1Char('\n') + text;
        return false;
    }
    if (!QFileInfo::exists(Arbeitsdatei)) {
        Fehlerliste << MessageText(9);
        return false;
    }
    if (!DeviceDownload::LoadCardFile(m_halter, Arbeitsdatei, DeviceDownload::OriginCardFromVu))
        return false;
    if (undArchivieren && ArchivierungErlaubt())
        Archiviere();
    return true;
}

bool CardViaVuFlow::ArchivierungErlaubt() const
{
    return m_halter.StatusFK.Geladen && !m_halter.StatusFK.Archiviert &&
           DeviceDownload::CardSignatureAccepted(m_halter);
}

ArchiveResult CardViaVuFlow::Archiviere()
{
    if (!ArchivierungErlaubt())
        return ArchiveResult::Failed;
    return m_halter.Archiviere();
}

bool CardViaVuFlow::DispositionErlaubt() const
{
    return m_halter.StatusFK.Geladen && m_halter.StatusFK.Archiviert;
}
