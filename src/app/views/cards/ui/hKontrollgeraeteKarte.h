#pragma once

#include <QFrame>
#include <QString>

#include <array>

class QLabel;

/**
 * Panel that draws the face of a tachograph card: the card kind as title, the numbered fields
 * of the card's front and a background colour by kind (1 driver, 2 workshop, 3 control,
 * 4 company card; any other kind an empty card).
 */
class TKontrollgeraeteKarte : public QFrame
{
    Q_OBJECT
public:
    explicit TKontrollgeraeteKarte(QWidget *parent = nullptr);

    /** Field indexes of the ten texts: 1, 2, 3, 4a, 4b, 4c, 4d, 5a, 5b, 8. */
    enum Feld { Nr1, Nr2, Nr3, Nr4a, Nr4b, Nr4c, Nr4d, Nr5a, Nr5b, Nr8, FeldAnzahl };

    int Kartenart() const { return m_kartenart; }
    void SetKartenartWert(int art) { m_kartenart = art; }
    QString Text(int feld) const { return m_texte[std::size_t(feld)]; }
    void SetText(int feld, const QString &text) { m_texte[std::size_t(feld)] = text; }

    /** Kind 1 and empty texts, then drawn. */
    void Leeren();
    /** Title, colour, field texts (trimmed) and hints of the current kind. */
    void SetKartenart();
    /** Kind 1 and empty texts, not drawn. */
    void LeereTexte();

    QLabel *laKarteTitel = nullptr;
    std::array<QLabel *, FeldAnzahl> edNr{};
    std::array<QLabel *, FeldAnzahl> laNr{};

private:
    int m_kartenart = 1;
    std::array<QString, FeldAnzahl> m_texte;
};
