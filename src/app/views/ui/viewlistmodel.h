#pragma once

#include <QAbstractTableModel>

class ViewList;

/**
 * The list of a view as a report-style table: the caption column with the row's image, then
 * the sub-items; colours of the day views' markers and of the signature and note rows.
 */
class ViewListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /** How the cells are coloured. */
    enum Modus {
        Normal,
        Tagesansicht,          ///< grey midnight cells, yellow/red duration
        TagesansichtOhneKarte, ///< and red "Team" of rows with the card inserted
        Signaturzeile,         ///< a red cell in rows of a signature fault
        Bemerkungen,           ///< numbered notes on the button face
    };

    explicit ViewListModel(QObject *parent = nullptr);

    void SetListe(const ViewList *liste) { m_liste = liste; }
    /** Tells the views that the list changed (after a section or day was shown). */
    void Neu(Modus modus, int signaturSpalte = 2);
    Modus AktuellerModus() const { return m_modus; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ViewList *m_liste = nullptr;
    Modus m_modus = Normal;
    int m_signaturSpalte = 2;
};
