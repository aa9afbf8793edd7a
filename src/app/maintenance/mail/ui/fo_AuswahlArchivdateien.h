#pragma once

#include "fr_AbsBasis.h"

#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class THvbConnection;
namespace ArchiveMail {
struct TObjDatei;
}

/**
 * Window that selects the tenant's archive files by period, scope and chosen drivers or
 * vehicles and hands the marked ones to the e-mail window (mode 0) or copies them into a data
 * archive directory (mode 1).
 */
class TfoAuswahlArchivdateien : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoAuswahlArchivdateien(const WindowSession &session, THvbConnection *connection,
                                     int mode, QWidget *parent = nullptr);
    ~TfoAuswahlArchivdateien() override;

    int Execute() override;
    /** Prepares the window for its mode and the tenant (Execute runs it before showing). */
    void Init();
    void SetZeitraum(const QDate &von, const QDate &bis);
    void SetUmfang(int umfang);
    void SetAuswahl(const QString &fahrerIDs, const QString &fahrzeugIDs);
    void SetDatenarchiv(const QString &directory);
    /**
     * Runs the record selection of drivers (`fahrer`) or vehicles over this window on the
     * chosen IDs `ids` (all marked when empty); true when taken, with the new IDs in `ids`.
     * Set by the opener; without it the selection buttons choose nothing.
     */
    std::function<bool(bool fahrer, QString &ids)> OnStammsatzauswahl;
    /** Runs the e-mail window with the marked files (replaced by tests). */
    std::function<void(class TfoEMailVersand &)> OnEMailVersand;

    void bbDateienAuswaehlenClick();
    void bbSendenAnEmailEmpfaengerClick();
    void bbSendenAnDatenarchivClick();
    /** Marks all files (true) or none. */
    void AlleMarkieren(bool on);
    int MarkierteAnzahl() const;
    const std::vector<ArchiveMail::TObjDatei> &Dateien() const { return m_dateien; }

protected:
    /** The chosen drivers and vehicles as kept for the user. */
    void AfterPropertiesLoaded() override;
    void FormClose() override;

private:
    void cbUmfangChange();
    void ListeLeeren();
    void UpdateMarkiert();
    void KopiereInDatenarchiv();
    void Auswahlknopf(bool fahrer);
    QString UmfangZeile() const;

    THvbConnection *m_connection;
    int m_mode;
    int m_archivierungsort = 0;
    QString m_fahrerIDs, m_fahrzeugIDs;
    bool m_abbrechen = false;
    std::vector<ArchiveMail::TObjDatei> m_dateien;

    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QComboBox *cbUmfang = nullptr;
    QLineEdit *cbKartenAuswahl = nullptr;
    QLineEdit *cbFEAuswahl = nullptr;
    QPushButton *bbKartenauswahl = nullptr;
    QPushButton *bbFEAuswahl = nullptr;
    QTreeWidget *lvDateien = nullptr;
    QLineEdit *edDatenarchiv = nullptr;
    QLabel *laCopyStatus = nullptr;
    QProgressBar *pbCopyProgress = nullptr;
    QPushButton *bbSendenAnEmailEmpfaenger = nullptr;
    QPushButton *bbDateienAuswaehlen = nullptr;
    QPushButton *bbSendenAnDatenarchiv = nullptr;
    QPushButton *bbKopierenAbbrechen = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *laPanel1 = nullptr;
    QLabel *laPanel2 = nullptr;
    QWidget *gbDatenarchiv = nullptr;
    QLabel *laUmfang = nullptr;
    QLabel *laDatumVon = nullptr;
    QLabel *laDatumBis = nullptr;
};
