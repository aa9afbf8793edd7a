#include "un_Signaturpruefung.h"

#include "settings_file.h"
#include "tu_hclasslib.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cerrno>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

// The European root public key of the first generation (key identifier FD 45 43 20 00 FF FF 01,
// modulus, exponent), as the EU publishes it.
constexpr char EuropaeischerRootKey[] =
    "FD45432000FFFF01E980763A444A95250A958782D1D54ACFC323D25F3946B816E92FCF9D"
    "32B42A2613D1A363B4E43532A026686329C89663CCC001F7278206B6AB65AD2871848A68"
    "0F6A57D8FDA1D782C9B5812903EA5B66E2A9BE1D85BDD0FDAE76A46088D71A6176B1F6A9"
    "8419100424DC56D0846AA3C84390D3517A0F1192DEDFF740924CDBA70000000000010001";

constexpr int ZertifikatLaenge = 194;
constexpr int SignaturLaenge = 128;
// The module's file in its folder, exactly as the build makes it.
constexpr char ModulDatei[] = "libVeritorVerifer.so";

using TVerifiySignature = std::int32_t (*)(const char *, const std::uint8_t *, const std::uint8_t *,
                                           const std::uint8_t *, const std::uint8_t *,
                                           std::uint32_t);
using TVerifySignatures = std::int32_t (*)(const char *, const std::uint8_t *, const std::uint8_t *,
                                           std::uint32_t, const std::uint8_t *const *,
                                           const std::uint8_t *const *, const std::uint32_t *,
                                           std::int32_t *);

const std::uint8_t *Bytes(QByteArrayView view)
{
    return reinterpret_cast<const std::uint8_t *>(view.data());
}

// A key text as the module takes it: the hexadecimal digits without blanks, upper case.
QByteArray NormalizeKey(const QString &text)
{
    QByteArray key = text.toLatin1();
    key.replace(' ', QByteArray());
    return key.trimmed().toUpper();
}

// Signature index -> image capacity of the EF, and which card types hold it (bit 1 << type).
struct TEFInfo
{
    int Capacity;
    unsigned Karten;
};
constexpr unsigned Fahrer = 1u << 1, Werkstatt = 1u << 2, Kontrolle = 1u << 3, Firma = 1u << 4;
constexpr unsigned Alle = Fahrer | Werkstatt | Kontrolle | Firma;
constexpr TEFInfo EFInfo[TCardSignatures::SignedEFCount] = {
    {11, Alle},                  // 0  EF 0501 Application_Identification
    {0, 0},                      // 1  (none)
    {0, 0},                      // 2  (none)
    {211, Alle},                 // 3  EF 0520 Identification
    {0, 0},                      // 4  (none)
    {53, Fahrer},                // 5  EF 0521 Driving_Licence_Info
    {1728, Fahrer | Werkstatt},  // 6  EF 0502 Events_Data
    {1152, Fahrer | Werkstatt},  // 7  EF 0503 Faults_Data
    {13780, Fahrer | Werkstatt}, // 8  EF 0504 Driver_Activity_Data
    {6202, Fahrer | Werkstatt},  // 9  EF 0505 Vehicles_Used
    {1121, Fahrer | Werkstatt},  // 10 EF 0506 Places
    {19, Fahrer | Werkstatt},    // 11 EF 0507 Current_Usage
    {46, Fahrer | Werkstatt},    // 12 EF 0508 Control_Activity_Data
    {280, Fahrer | Werkstatt},   // 13 EF 0522 Specific_Conditions
    {26778, Werkstatt},          // 14 EF 050A Calibration
    {23922, Firma},              // 15 EF 050D Company_Activity_Data
    {23922, Kontrolle},          // 16 EF 050C Controller_Activity_Data
};

} // namespace

// --- keys ---------------------------------------------------------------------------------

TSignatureKeys TSignatureKeys::Defaults()
{
    TSignatureKeys s;
    s.RootKey = QByteArray(EuropaeischerRootKey);
    return s;
}

TSignatureKeys TSignatureKeys::FromSettings(const QString &iniFile)
{
    TSignatureKeys s = Defaults();
    if (!QFileInfo::exists(iniFile))
        return s;
    const THVelmoraIni ini(QFileInfo(iniFile).absoluteFilePath());
    const QString section = QStringLiteral("Signaturpruefung");
    const QString root = ini.ReadString(section, QStringLiteral("ErcaRootKey"), QString());
    if (!root.trimmed().isEmpty())
        s.RootKey = NormalizeKey(root);
    const QString test = ini.ReadString(section, QStringLiteral("ErcaTestKey"), QString());
    if (!test.trimmed().isEmpty())
        s.TestKey = NormalizeKey(test);
    s.AllowTestKey = ini.ReadInteger(section, QStringLiteral("AllowTestKey"), 0) == 1;
    return s;
}

TSignatureKeys TSignatureKeys::FromSettings()
{
    // The same settings file as every other setting (another one when /INI= names it).
    return FromSettings(GetIniFileName());
}

// --- the module ---------------------------------------------------------------------------

// The modules loaded in this process, by folder. A module stays loaded until the process ends:
// loading it costs more than the checks of a whole file, and nothing in it needs a fresh start
// (it keeps no state that a later check could trip over).
struct VeritorModuleHandle
{
    void *Library = nullptr; // never closed
    TVerifiySignature Verify = nullptr;
    TVerifySignatures VerifyAll = nullptr; // null for a module without it
    QString ResolveFehler;                 // why the export is missing, when it is
};

namespace {

class TModulVerzeichnis
{
public:
    // Null when the folder has no loaded module yet.
    const VeritorModuleHandle *findEntry(const QString &basis)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_module.find(basis);
        return it == m_module.end() ? nullptr : it->second.get();
    }

    const VeritorModuleHandle *Aufnehmen(const QString &basis,
                                         std::unique_ptr<VeritorModuleHandle> handle)
    {
        const std::lock_guard lock(m_mutex);
        // Another thread may have loaded it meanwhile: keep the first and give the second load
        // back to the loader's reference count.
        auto &platz = m_module[basis];
        if (!platz)
            platz = std::move(handle);
        else if (handle->Library)
            dlclose(handle->Library);
        return platz.get();
    }

    /** The module loaded from a folder named absolutely, by that name; null when none yet. */
    const VeritorModuleHandle *findFolder(const QString &folder)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_folders.find(folder);
        return it == m_folders.end() ? nullptr : it->second;
    }

    void rememberFolder(const QString &folder, const VeritorModuleHandle *handle)
    {
        const std::lock_guard lock(m_mutex);
        m_folders.emplace(folder, handle);
    }

    /**
     * True the first time a folder's module fails to load in this process: the failure is told
     * once per run, not once for every signature that cannot be checked.
     */
    bool ErsterFehler(const QString &basis)
    {
        const std::lock_guard lock(m_mutex);
        return m_gemeldet.insert(basis).second;
    }

private:
    std::mutex m_mutex;
    std::set<QString> m_gemeldet;
    // Never unloaded.
    std::map<QString, std::unique_ptr<VeritorModuleHandle>> m_module;
    std::map<QString, const VeritorModuleHandle *> m_folders;
};

TModulVerzeichnis &ModulVerzeichnis()
{
    static TModulVerzeichnis verzeichnis;
    return verzeichnis;
}

} // namespace

TVeritorModule::TVeritorModule(QString ordner)
    : m_ordner(ordner.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(ordner))
{
}

TVeritorModule::~TVeritorModule() = default;
TVeritorModule::TVeritorModule(TVeritorModule &&) noexcept = default;
TVeritorModule &TVeritorModule::operator=(TVeritorModule &&) noexcept = default;

bool TVeritorModule::Load()
{
    if (IsLoaded())
        return true;
    m_ladeFehlercode = 0;
    m_ladeFehlertext.clear();
    // A folder named absolutely always names the same file: the module loaded from it is found
    // by the folder's name, without the path worked out again for every new card object.
    const bool absoluteFolder = QDir::isAbsolutePath(m_ordner);
    if (absoluteFolder && (m_handle = ModulVerzeichnis().findFolder(m_ordner)))
        return true;
    // Only the given folder, and only the one file name: the loader is given the absolute path,
    // so it searches nowhere else and tries no variants of the name.
    const QString datei = QDir(m_ordner).absoluteFilePath(QLatin1String(ModulDatei));
    if ((m_handle = ModulVerzeichnis().findEntry(datei))) {
        if (absoluteFolder)
            ModulVerzeichnis().rememberFolder(m_ordner, m_handle);
        return true;
    }
    void *library = dlopen(QFile::encodeName(datei).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char *grund = dlerror();
        m_ladeFehlercode = QFileInfo::exists(datei) ? ELIBBAD : ENOENT;
        m_ladeFehlertext = QString::fromLocal8Bit(grund ? grund : "cannot load the module");
        if (ModulVerzeichnis().ErsterFehler(datei))
            qWarning().noquote() << "TVeritorModule: cannot load" << datei << ":"
                                 << m_ladeFehlertext
                                 << "(signatures are not checked while it is missing)";
        return false;
    }
    auto handle = std::make_unique<VeritorModuleHandle>();
    handle->Library = library;
    dlerror();
    handle->Verify = reinterpret_cast<TVerifiySignature>(dlsym(library, "verifiySignature"));
    if (!handle->Verify) {
        const char *grund = dlerror();
        handle->ResolveFehler =
            QString::fromLocal8Bit(grund ? grund : "verifiySignature: no such export");
    }
    handle->VerifyAll = reinterpret_cast<TVerifySignatures>(dlsym(library, "verifySignatures"));
    m_handle = ModulVerzeichnis().Aufnehmen(datei, std::move(handle));
    if (absoluteFolder)
        ModulVerzeichnis().rememberFolder(m_ordner, m_handle);
    return true;
}

void TVeritorModule::Unload()
{
    m_handle = nullptr;
}

bool TVeritorModule::IsLoaded() const
{
    return m_handle != nullptr;
}

TCheckOutcome TVeritorModule::Check(const QByteArray &keyText, QByteArrayView msZertifikat,
                                    QByteArrayView geraeteZertifikat, QByteArrayView signatur,
                                    QByteArrayView daten, QString *ausnahmeText)
{
    if (!IsLoaded()) {
        if (ausnahmeText)
            *ausnahmeText = QStringLiteral("VeritorVerifer not loaded");
        return TCheckOutcome::Failed;
    }
    if (!m_handle->Verify) {
        if (ausnahmeText)
            *ausnahmeText = m_handle->ResolveFehler;
        return TCheckOutcome::Failed;
    }
    // The module reads fixed sizes from the certificates and the signature: anything else is
    // refused here, before the call.
    if (msZertifikat.size() != ZertifikatLaenge || geraeteZertifikat.size() != ZertifikatLaenge ||
        signatur.size() != SignaturLaenge ||
        daten.size() > std::numeric_limits<std::uint32_t>::max())
        return TCheckOutcome::Invalid;
    // QByteArray keeps its text zero-terminated.
    const std::int32_t ergebnis = m_handle->Verify(
        keyText.constData(), Bytes(msZertifikat), Bytes(geraeteZertifikat), Bytes(signatur),
        daten.isEmpty() ? nullptr : Bytes(daten), std::uint32_t(daten.size()));
    return ergebnis != 0 ? TCheckOutcome::Valid : TCheckOutcome::Invalid;
}

void TVeritorModule::CheckAll(const QByteArray &keyText, QByteArrayView msCertificate,
                              QByteArrayView equipmentCertificate,
                              std::span<const CheckBlock> blocks,
                              std::vector<TCheckOutcome> &outcomes, std::vector<QString> &texts)
{
    const std::size_t first = outcomes.size();
    outcomes.resize(first + blocks.size(), TCheckOutcome::Invalid);
    texts.resize(outcomes.size());
    // Without the export of many blocks (or a usable module), each block is one call.
    if (!IsLoaded() || !m_handle->Verify || !m_handle->VerifyAll ||
        msCertificate.size() != ZertifikatLaenge ||
        equipmentCertificate.size() != ZertifikatLaenge) {
        for (std::size_t i = 0; i < blocks.size(); ++i)
            outcomes[first + i] = Check(keyText, msCertificate, equipmentCertificate,
                                        blocks[i].Signature, blocks[i].Data, &texts[first + i]);
        return;
    }
    // Blocks of the wrong size are refused here, as Check refuses them; the others go in one
    // call.
    std::vector<std::size_t> place;
    std::vector<const std::uint8_t *> signatures;
    std::vector<const std::uint8_t *> data;
    std::vector<std::uint32_t> lengths;
    place.reserve(blocks.size());
    signatures.reserve(blocks.size());
    data.reserve(blocks.size());
    lengths.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].Signature.size() != SignaturLaenge ||
            blocks[i].Data.size() > std::numeric_limits<std::uint32_t>::max())
            continue;
        place.push_back(first + i);
        signatures.push_back(Bytes(blocks[i].Signature));
        data.push_back(blocks[i].Data.isEmpty() ? nullptr : Bytes(blocks[i].Data));
        lengths.push_back(std::uint32_t(blocks[i].Data.size()));
    }
    std::vector<std::int32_t> results(place.size(), 0);
    if (!place.empty() &&
        m_handle->VerifyAll(keyText.constData(), Bytes(msCertificate), Bytes(equipmentCertificate),
                            std::uint32_t(place.size()), signatures.data(), data.data(),
                            lengths.data(), results.data()) == 0) {
        // The module answered nothing (it ran out of memory): one call each.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            outcomes[first + i] = Check(keyText, msCertificate, equipmentCertificate,
                                        blocks[i].Signature, blocks[i].Data, &texts[first + i]);
        return;
    }
    for (std::size_t k = 0; k < place.size(); ++k)
        outcomes[place[k]] = results[k] != 0 ? TCheckOutcome::Valid : TCheckOutcome::Invalid;
}

// --- key choice ---------------------------------------------------------------------------

TKeySelection::TKeySelection(TSignatureKeys schluessel) : m_schluessel(std::move(schluessel)) {}

const TSignatureKeys &TKeySelection::Keys() const
{
    if (!m_schluessel)
        m_schluessel = TSignatureKeys::FromSettings();
    return *m_schluessel;
}

TCheckOutcome TKeySelection::Check(TVeritorModule &modul, QByteArrayView msZertifikat,
                                   QByteArrayView geraeteZertifikat, QByteArrayView signatur,
                                   QByteArrayView daten, QString *ausnahmeText)
{
    const TSignatureKeys &schluessel = Keys();
    const bool testErlaubt = schluessel.AllowTestKey && !schluessel.TestKey.isEmpty();
    const auto mit = [&](const QByteArray &key) {
        return modul.Check(key, msZertifikat, geraeteZertifikat, signatur, daten, ausnahmeText);
    };
    if (m_erca == ErcaUnbekannt) {
        TCheckOutcome ausgang = mit(schluessel.RootKey);
        if (ausgang == TCheckOutcome::Valid) {
            m_erca = ErcaRootKey;
            return ausgang;
        }
        if (ausgang == TCheckOutcome::Failed || !testErlaubt)
            return ausgang;
        ausgang = mit(schluessel.TestKey);
        if (ausgang == TCheckOutcome::Valid)
            m_erca = ErcaTestKey;
        return ausgang;
    }
    // Data that verified under the test key count only while the test key is allowed.
    if (m_erca == ErcaTestKey && testErlaubt)
        return mit(schluessel.TestKey);
    return mit(schluessel.RootKey);
}

void TKeySelection::CheckAll(TVeritorModule &modul, QByteArrayView msCertificate,
                             QByteArrayView equipmentCertificate,
                             std::span<const CheckBlock> blocks,
                             std::vector<TCheckOutcome> &outcomes, std::vector<QString> &texts)
{
    outcomes.clear();
    texts.assign(blocks.size(), QString());
    // Until a key has verified, each block is checked on its own: its outcome decides the key
    // of the next. From then on every block takes that key.
    std::size_t i = 0;
    for (; i < blocks.size() && m_erca == ErcaUnbekannt; ++i)
        outcomes.push_back(Check(modul, msCertificate, equipmentCertificate, blocks[i].Signature,
                                 blocks[i].Data, &texts[i]));
    if (i == blocks.size())
        return;
    const TSignatureKeys &keys = Keys();
    const bool testAllowed = keys.AllowTestKey && !keys.TestKey.isEmpty();
    const QByteArray &key = m_erca == ErcaTestKey && testAllowed ? keys.TestKey : keys.RootKey;
    texts.resize(i); // the module's checks append to both
    modul.CheckAll(key, msCertificate, equipmentCertificate, blocks.subspan(i), outcomes, texts);
}

// --- card side ----------------------------------------------------------------------------

TCardSignatures::TCardSignatures() = default;

TCardSignatures::TCardSignatures(TSignatureKeys schluessel, QString modulOrdner)
    : m_wahl(std::move(schluessel)), m_modul(std::move(modulOrdner))
{
}

void TCardSignatures::ClearSignedEFTable()
{
    m_tabelle = {};
}

void TCardSignatures::SetSignedEF(int index, const QByteArray *data, const QByteArray *signatur,
                                  std::uint16_t laenge)
{
    if (index < 0 || index >= SignedEFCount)
        return;
    TEintrag &e = m_tabelle[std::size_t(index)];
    if (data && laenge != 0) {
        e.Daten = *data;
        e.Laenge = laenge;
        e.HatDaten = true;
    }
    if (signatur) {
        e.Signatur = *signatur;
        e.HatSignatur = true;
    }
}

std::uint16_t TCardSignatures::SignedEFLength(int index) const
{
    return index >= 0 && index < SignedEFCount ? m_tabelle[std::size_t(index)].Laenge : 0;
}

bool TCardSignatures::PruefeSignatur(int index, QByteArrayView data, QByteArrayView signatur,
                                     std::uint16_t laenge, QByteArrayView caZertifikat,
                                     QByteArrayView cardZertifikat)
{
    const auto efIndex = std::uint8_t(index);
    if (!m_modul.Load()) {
        AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::NichtLadbar, QString(),
                                 m_modul.LoadErrorCode());
        return false;
    }
    // The signed bytes are the registered length of the image; a length beyond the image is
    // not signed data of this EF and counts as invalid.
    bool gueltig = false;
    if (laenge <= data.size()) {
        QString text;
        const TCheckOutcome ausgang = m_wahl.Check(m_modul, caZertifikat, cardZertifikat, signatur,
                                                   data.first(laenge), &text);
        if (ausgang == TCheckOutcome::Failed)
            AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::Ausnahme, text, 0);
        else if (ausgang == TCheckOutcome::Invalid)
            AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::Ungueltig, QString(), 0);
        gueltig = ausgang == TCheckOutcome::Valid;
    } else {
        AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::Ungueltig, QString(), 0);
    }
    return gueltig;
}

void TCardSignatures::PruefeSignaturen(QByteArrayView caZertifikat, QByteArrayView cardZertifikat)
{
    ClearSignaturPruefergebnisse();
    // Without the card's certificates no signed EF can verify: each one is a result of its own,
    // as a vehicle-unit block without certificates is, so that an unchecked card never passes
    // for a verified one.
    const bool zertifikate = !caZertifikat.isEmpty() && !cardZertifikat.isEmpty();
    // Each EF as PruefeSignatur checks it, in their order; those that go to the module are
    // checked together, so that the module hashes their data side by side.
    struct Step
    {
        int index;
        std::uint8_t kind; // the result without the module (0 with the module's check)
        std::int32_t code;
        bool checked;
    };
    std::vector<Step> steps;
    std::vector<CheckBlock> blocks;
    steps.reserve(SignedEFCount);
    blocks.reserve(SignedEFCount);
    for (int i = 0; i < SignedEFCount; ++i) {
        const TEintrag &e = m_tabelle[std::size_t(i)];
        if (!e.HatDaten || e.Laenge == 0)
            continue;
        if (e.HatSignatur && !zertifikate) {
            steps.push_back({i, TCardSignaturPruefergebnis::Ungueltig, 0, false});
        } else if (e.HatSignatur) {
            if (!m_modul.Load()) {
                steps.push_back(
                    {i, TCardSignaturPruefergebnis::NichtLadbar, m_modul.LoadErrorCode(), false});
            } else if (e.Laenge > e.Daten.size()) {
                // a length beyond the image is not signed data of this EF
                steps.push_back({i, TCardSignaturPruefergebnis::Ungueltig, 0, false});
            } else {
                steps.push_back({i, 0, 0, true});
                blocks.push_back({e.Signatur, QByteArrayView(e.Daten).first(e.Laenge)});
            }
        } else {
            steps.push_back({i, TCardSignaturPruefergebnis::Fehlt, 0, false});
        }
    }
    std::vector<TCheckOutcome> outcomes;
    std::vector<QString> texts;
    if (!blocks.empty())
        m_wahl.CheckAll(m_modul, caZertifikat, cardZertifikat, blocks, outcomes, texts);
    std::size_t next = 0;
    for (const Step &step : steps) {
        const auto efIndex = std::uint8_t(step.index);
        if (!step.checked) {
            AddSignaturPruefergebnis(efIndex, step.kind, QString(), step.code);
            continue;
        }
        const std::size_t k = next++;
        if (outcomes[k] == TCheckOutcome::Failed)
            AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::Ausnahme, texts[k], 0);
        else if (outcomes[k] == TCheckOutcome::Invalid)
            AddSignaturPruefergebnis(efIndex, TCardSignaturPruefergebnis::Ungueltig, QString(), 0);
    }
}

void TCardSignatures::PruefeAlleSignaturen(QByteArrayView caZertifikat,
                                           QByteArrayView cardZertifikat)
{
    PruefeSignaturen(caZertifikat, cardZertifikat);
    if (HatUngueltigeSignaturen()) {
        KorrigiereSignaturLaengen();
        PruefeSignaturen(caZertifikat, cardZertifikat);
    }
}

void TCardSignatures::KorrigiereSignaturLaengen()
{
    const TEintrag &ef0501 = m_tabelle[0];
    const QByteArrayView application =
        ef0501.HatDaten ? QByteArrayView(ef0501.Daten) : QByteArrayView();
    for (const TCardSignaturPruefergebnis &r : m_ergebnisse) {
        if (r.Art != TCardSignaturPruefergebnis::Ungueltig &&
            r.Art != TCardSignaturPruefergebnis::Ausnahme)
            continue;
        const int laenge = StructureLength(r.EFIndex, application);
        TEintrag &e = m_tabelle[r.EFIndex];
        if (laenge > 0 && laenge <= Capacity(r.EFIndex) && laenge != e.Laenge)
            e.Laenge = std::uint16_t(laenge);
    }
}

bool TCardSignatures::HatUngueltigeSignaturen() const
{
    for (const TCardSignaturPruefergebnis &r : m_ergebnisse)
        if (r.Art == TCardSignaturPruefergebnis::Ungueltig ||
            r.Art == TCardSignaturPruefergebnis::Ausnahme)
            return true;
    return false;
}

void TCardSignatures::AddSignaturPruefergebnis(std::uint8_t efIndex, std::uint8_t art,
                                               const QString &text, std::int32_t code)
{
    m_ergebnisse.push_back({efIndex, art, code, text});
}

const TCardSignaturPruefergebnis &TCardSignatures::GetSignaturPruefergebnis(int position) const
{
    Q_ASSERT(position >= 0 && position < GetSignaturfehlerAnzahl());
    return m_ergebnisse[std::size_t(position)];
}

int TCardSignatures::Capacity(int index)
{
    return index >= 0 && index < SignedEFCount ? EFInfo[index].Capacity : 0;
}

int TCardSignatures::StructureLength(int index, QByteArrayView ef0501)
{
    // EF 0501 (Annex IB, Application_Identification): card type, structure version, then for
    // driver and workshop cards events and faults per type, activity structure length,
    // vehicle, place and calibration record counts; for control and company cards the number
    // of activity records. Multi-byte values are big-endian.
    if (index < 0 || index >= SignedEFCount || ef0501.size() < 1)
        return 0;
    const int typ = quint8(ef0501[0]);
    if (typ < 1 || typ > 4 || !(EFInfo[index].Karten & (1u << typ)))
        return 0;
    const auto byte = [&](int at) { return at < ef0501.size() ? int(quint8(ef0501[at])) : -1; };
    const auto word = [&](int at) {
        return byte(at) < 0 || byte(at + 1) < 0 ? -1 : byte(at) << 8 | byte(at + 1);
    };
    const auto mal = [](int n, int size, int plus) { return n < 0 ? 0 : n * size + plus; };
    switch (index) {
    case 0:
        return typ == 1 ? 10 : typ == 2 ? 11 : 5;
    case 3:
        return typ == 1 ? 143 : typ == 4 ? 139 : 211;
    case 5:
        return 53;
    case 6:
        return mal(byte(3), 144, 0);
    case 7:
        return mal(byte(4), 48, 0);
    case 8:
        return mal(word(5), 1, 4);
    case 9:
        return mal(word(7), 31, 2);
    case 10:
        return mal(byte(9), 10, 1);
    case 11:
        return 19;
    case 12:
        return 46;
    case 13:
        return typ == 1 ? 280 : 10;
    case 14:
        return mal(byte(10), 105, 3);
    case 15:
    case 16:
        return mal(word(3), 46, 2);
    default:
        return 0;
    }
}

// --- vehicle-unit side --------------------------------------------------------------------

TDTCOSignatures::TDTCOSignatures() = default;

TDTCOSignatures::TDTCOSignatures(TSignatureKeys schluessel, QString modulOrdner)
    : m_wahl(std::move(schluessel)), m_modul(std::move(modulOrdner))
{
}

TDTCOSignatures::~TDTCOSignatures()
{
    m_modul.Unload();
}

void TDTCOSignatures::StartFile()
{
    m_msZertifikat.clear();
    m_vuZertifikat.clear();
    m_wahl.SetErcaSchluessel(ErcaUnbekannt);
    ClearSignaturPruefergebnisse();
}

void TDTCOSignatures::SetCertificates(const QByteArray &msZertifikat,
                                      const QByteArray &vuZertifikat)
{
    m_msZertifikat = msZertifikat;
    m_vuZertifikat = vuZertifikat;
}

void TDTCOSignatures::PruefeSignatur(int block, QByteArrayView daten, QByteArrayView signatur,
                                     TDTCODateTime tag)
{
    if (!m_signaturPruefung)
        return;
    if (!m_modul.Load()) {
        AddSignaturPruefergebnis(block, TDTCOSignaturPruefergebnis::NichtLadbar, QString(),
                                 m_modul.LoadErrorCode(), tag);
        return;
    }
    // Without certificates of this file the block cannot verify; the module is not asked.
    if (m_msZertifikat.isEmpty() || m_vuZertifikat.isEmpty()) {
        AddSignaturPruefergebnis(block, TDTCOSignaturPruefergebnis::Ungueltig, QString(), 0, tag);
        return;
    }
    QString text;
    const TCheckOutcome ausgang =
        m_wahl.Check(m_modul, m_msZertifikat, m_vuZertifikat, signatur, daten, &text);
    if (ausgang == TCheckOutcome::Failed)
        AddSignaturPruefergebnis(block, TDTCOSignaturPruefergebnis::Ausnahme, text, 0, tag);
    else if (ausgang == TCheckOutcome::Invalid)
        AddSignaturPruefergebnis(block, TDTCOSignaturPruefergebnis::Ungueltig, QString(), 0, tag);
}

void TDTCOSignatures::AddSignaturPruefergebnis(int block, int art, const QString &text,
                                               std::int32_t code, TDTCODateTime tag)
{
    m_ergebnisse.push_back({block, tag, art, code, text});
}

const TDTCOSignaturPruefergebnis &TDTCOSignatures::GetSignaturPruefergebnis(int position) const
{
    Q_ASSERT(position >= 0 && position < GetSignaturPruefergebnisAnzahl());
    return m_ergebnisse[std::size_t(position)];
}
