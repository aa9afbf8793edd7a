#pragma once

// Binding of the signature check module: the card side (signed EFs of a card image) and the
// vehicle-unit side (signed blocks of a download) load the module by name from the program's
// folder, pick the European key and keep the failed checks as results. A failed check never
// stops loading: the data stay usable and the results are listed for the user.

#include "un_DTCO_types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/** Which European key verified last: 0 not yet known, 1 root key, 2 test key. */
enum : std::uint8_t { ErcaUnbekannt = 0, ErcaRootKey = 1, ErcaTestKey = 2 };

/** One failed or impossible check of a card EF. */
struct TCardSignaturPruefergebnis
{
    /** Kinds of a card result. */
    enum : std::uint8_t { Ungueltig = 1, Fehlt = 2, NichtLadbar = 3, Ausnahme = 4 };

    std::uint8_t EFIndex = 0; // signature index of the EF, 0..16
    std::uint8_t Art = 0;
    std::int32_t Code = 0; // system error code of a failed module load (kind 3)
    QString Text;          // message of an exception during the check (kind 4)
};

/** One failed or impossible check of a vehicle-unit block. */
struct TDTCOSignaturPruefergebnis
{
    /** Kinds of a vehicle-unit result. */
    enum : int { Ungueltig = 1, NichtLadbar = 2, Ausnahme = 3 };

    int Block = 0; // 0 overview, 1 activities of one day, 2 events and faults, 3 speed, 4 technical
    TDTCODateTime Tag = 0; // the day of an activities block, else 0
    int Art = 0;
    std::int32_t Code = 0; // system error code of a failed module load (kind 2)
    QString Text;          // message of an exception during the check (kind 3)
};

/**
 * The European public keys as 288-digit hexadecimal texts (key identifier, modulus, exponent).
 * They are settings: section `Signaturpruefung` of the suite's settings file, keys
 * `ErcaRootKey` and `ErcaTestKey`; data that verify only under the test key count as valid
 * only while `AllowTestKey` is 1.
 */
struct TSignatureKeys
{
    QByteArray RootKey;
    QByteArray TestKey;
    bool AllowTestKey = false;

    /** The built-in values: the European root key (FD 45 43 20 00 FF FF 01), no test key. */
    static TSignatureKeys Defaults();
    /** The keys of an INI file; a key missing there keeps its built-in value. */
    static TSignatureKeys FromSettings(const QString &iniFile);
    /** The keys of the suite's settings file (GetIniFileName: "drovana.ini" of the program). */
    static TSignatureKeys FromSettings();
};

/** Outcome of one call of the module. */
enum class TCheckOutcome { Valid, Invalid, Failed };

/** One block of a check of many: its 128-byte signature and its signed bytes. */
struct CheckBlock
{
    QByteArrayView Signature;
    QByteArrayView Data;
};

/** The module file of one folder, loaded once for the life of the process. */
struct VeritorModuleHandle;

/**
 * The signature check module, loaded by name (VeritorVerifer) from one folder: the program's
 * own folder unless another is given. No search path and no current folder are used. The first
 * successful load in the process keeps the module loaded until the process ends; later loads
 * from the same folder use it, so checking many files costs one load.
 */
class TVeritorModule final
{
public:
    explicit TVeritorModule(QString ordner = {});
    ~TVeritorModule();
    TVeritorModule(const TVeritorModule &) = delete;
    TVeritorModule &operator=(const TVeritorModule &) = delete;
    TVeritorModule(TVeritorModule &&) noexcept;
    TVeritorModule &operator=(TVeritorModule &&) noexcept;

    /** Loads the module; false with LadeFehlercode and LadeFehlertext when it cannot. */
    bool Load();
    /** Lets go of the module; the process keeps it loaded for the next user. */
    void Unload();
    bool IsLoaded() const;
    /** System error code of the last failed load (ENOENT when the file is missing). */
    std::int32_t LoadErrorCode() const { return m_ladeFehlercode; }
    QString LoadErrorText() const { return m_ladeFehlertext; }
    QString Folder() const { return m_ordner; }

    /**
     * One call of "verifiySignature". Arguments of the wrong size are refused here
     * (Ungueltig) without calling; a missing export is Ausnahme with its text.
     */
    TCheckOutcome Check(const QByteArray &keyText, QByteArrayView msZertifikat,
                        QByteArrayView geraeteZertifikat, QByteArrayView signatur,
                        QByteArrayView daten, QString *ausnahmeText);

    /**
     * Check for each of `blocks` under one key and the same certificates, appended to
     * `outcomes` (and `texts`, the exception texts) as one call of Check each would give them;
     * in one call of "verifySignatures" where the module has it.
     */
    void CheckAll(const QByteArray &keyText, QByteArrayView msCertificate,
                  QByteArrayView equipmentCertificate, std::span<const CheckBlock> blocks,
                  std::vector<TCheckOutcome> &outcomes, std::vector<QString> &texts);

private:
    QString m_ordner;
    const VeritorModuleHandle *m_handle = nullptr;
    std::int32_t m_ladeFehlercode = 0;
    QString m_ladeFehlertext;
};

/**
 * The key choice: with choice 0 the root key is tried first (choice 1 when it verifies),
 * then the test key when it is allowed (choice 2); with choice 1 only the root key, with 2 only
 * the test key (any other value counts as 1). The result of the last call decides.
 */
class TKeySelection final
{
public:
    /** The keys of the suite's settings file, read at the first check (each object anew). */
    TKeySelection() = default;
    explicit TKeySelection(TSignatureKeys schluessel);

    TCheckOutcome Check(TVeritorModule &modul, QByteArrayView msZertifikat,
                        QByteArrayView geraeteZertifikat, QByteArrayView signatur,
                        QByteArrayView daten, QString *ausnahmeText);

    /**
     * Check of each block in turn, as one call each would give them (`outcomes` and `texts`
     * in the order of the blocks): once a key has verified, the rest go to the module together.
     */
    void CheckAll(TVeritorModule &modul, QByteArrayView msCertificate,
                  QByteArrayView equipmentCertificate, std::span<const CheckBlock> blocks,
                  std::vector<TCheckOutcome> &outcomes, std::vector<QString> &texts);

    std::uint8_t ErcaSchluessel() const { return m_erca; }
    void SetErcaSchluessel(std::uint8_t erca) { m_erca = erca; }
    const TSignatureKeys &Keys() const;

private:
    // Empty until the keys of the settings are read.
    mutable std::optional<TSignatureKeys> m_schluessel;
    std::uint8_t m_erca = ErcaUnbekannt;
};

/**
 * The card side: the signed-EF table of a card image (17 entries indexed by the signature
 * index of the EF), the check of every entry with the card's certificates (EF C108 as the
 * Member State certificate, EF C100 as the card certificate), the length correction and the
 * results. Held by the card reader object, which registers each EF as it reads it.
 */
class TCardSignatures final
{
public:
    static constexpr int SignedEFCount = 17;

    /**
     * The keys of the suite's settings file (read at the first check, so that a card object
     * whose signatures are never checked, or are given other keys, does not read them) and
     * the module of the program's folder.
     */
    TCardSignatures();
    /** `modulOrdner` empty: the program's folder. */
    explicit TCardSignatures(TSignatureKeys schluessel, QString modulOrdner = {});

    /** Empties the signed-EF table. */
    void ClearSignedEFTable();
    /**
     * Registers an EF: `data` is its whole image (up to its capacity) and is taken with the
     * length only when given and the length is not 0; the signature only when given.
     */
    void SetSignedEF(int index, const QByteArray *data, const QByteArray *signatur,
                     std::uint16_t laenge);
    /** The registered length of an entry (0 when none). */
    std::uint16_t SignedEFLength(int index) const;

    /** Forgets the key choice (a card file is loaded or a card selected for reading). */
    void ResetKeySelection() { m_wahl.SetErcaSchluessel(ErcaUnbekannt); }
    std::uint8_t ErcaSchluessel() const { return m_wahl.ErcaSchluessel(); }

    /**
     * Checks one EF with the certificates; loads the module at the first check (a failed load
     * is tried again at the next). A failure adds a result and returns false.
     */
    bool PruefeSignatur(int index, QByteArrayView data, QByteArrayView signatur,
                        std::uint16_t laenge, QByteArrayView caZertifikat,
                        QByteArrayView cardZertifikat);
    /**
     * Empties the results and checks every registered EF once; without both certificates
     * (empty views) every signed EF is a result of kind 1 and the module is not asked.
     */
    void PruefeSignaturen(QByteArrayView caZertifikat, QByteArrayView cardZertifikat);
    /** Checks, corrects the lengths of invalid EFs from EF 0501 and checks once more. */
    void PruefeAlleSignaturen(QByteArrayView caZertifikat, QByteArrayView cardZertifikat);
    /** For each invalid EF, registers the structural length that EF 0501 gives, if it differs. */
    void KorrigiereSignaturLaengen();
    /** A result of kind 1 or 4 exists. */
    bool HatUngueltigeSignaturen() const;

    void AddSignaturPruefergebnis(std::uint8_t efIndex, std::uint8_t art, const QString &text,
                                  std::int32_t code);
    void ClearSignaturPruefergebnisse() { m_ergebnisse.clear(); }
    const TCardSignaturPruefergebnis &GetSignaturPruefergebnis(int position) const;
    int GetSignaturfehlerAnzahl() const { return int(m_ergebnisse.size()); }

    /** Capacity of the image of an EF by signature index (0 for indices without an EF). */
    static int Capacity(int index);
    /** Structural length of an EF by signature index from the image of EF 0501; 0 if none. */
    static int StructureLength(int index, QByteArrayView ef0501);

private:
    struct TEintrag
    {
        QByteArray Daten;
        QByteArray Signatur;
        std::uint16_t Laenge = 0;
        bool HatDaten = false;
        bool HatSignatur = false;
    };
    std::array<TEintrag, SignedEFCount> m_tabelle;
    std::vector<TCardSignaturPruefergebnis> m_ergebnisse;
    TKeySelection m_wahl;
    TVeritorModule m_modul;
};

/**
 * The vehicle-unit side: the certificates of the file's overview block, the checks of the
 * signed blocks and their results. The module is loaded at the first check (and stays loaded
 * for the process); when it cannot be loaded, the next block tries again.
 */
class TDTCOSignatures final
{
public:
    /**
     * The keys of the suite's settings file (read at the first check, so that a model whose
     * signatures are never checked, or are given other keys, does not read them) and the module
     * of the program's folder.
     */
    TDTCOSignatures();
    /** `modulOrdner` empty: the program's folder. */
    explicit TDTCOSignatures(TSignatureKeys schluessel, QString modulOrdner = {});
    ~TDTCOSignatures();

    /**
     * A new file is loaded: forgets the certificates, the key choice and the results, so
     * that a file without its own overview is never checked with a previous file's.
     */
    void StartFile();
    /** The Member State and vehicle-unit certificates of the overview just read. */
    void SetCertificates(const QByteArray &msZertifikat, const QByteArray &vuZertifikat);

    bool SignaturPruefung() const { return m_signaturPruefung; }
    void SetSignaturPruefung(bool an) { m_signaturPruefung = an; }

    /**
     * Checks one block (block index 0..4, its signed bytes and 128-byte signature; `tag` the
     * day of an activities block, else 0). Does nothing while the check is switched off. A
     * block without certificates of its file is invalid (kind 1).
     */
    void PruefeSignatur(int block, QByteArrayView daten, QByteArrayView signatur,
                        TDTCODateTime tag);

    std::uint8_t ErcaSchluessel() const { return m_wahl.ErcaSchluessel(); }
    void AddSignaturPruefergebnis(int block, int art, const QString &text, std::int32_t code,
                                  TDTCODateTime tag);
    void ClearSignaturPruefergebnisse() { m_ergebnisse.clear(); }
    const TDTCOSignaturPruefergebnis &GetSignaturPruefergebnis(int position) const;
    int GetSignaturPruefergebnisAnzahl() const { return int(m_ergebnisse.size()); }

private:
    QByteArray m_msZertifikat;
    QByteArray m_vuZertifikat;
    std::vector<TDTCOSignaturPruefergebnis> m_ergebnisse;
    TKeySelection m_wahl;
    TVeritorModule m_modul;
    bool m_signaturPruefung = true;
};
