/*
 * Gives the edit flow its widgets. The constructor builds the button bar and puts the record
 * header over an empty panel that descendants fill; ApplyView copies the flow's view state into
 * these widgets. A click on bbAktion runs AktionAusfuehren, which after a successful save returns
 * through ApplyView and CloseWithOk to done. Any other call of done has to pass the flow's
 * CloseAllowed first.
 */
#include "fo_AbsCustomSubEdit.h"

#include "tu_hcomplib_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfoAbsCustomSubEdit::TfoAbsCustomSubEdit(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    // The button bar: the action button at the left, the rest free for descendants.
    auto *bar = SpeedPanel->layout() ? qobject_cast<QBoxLayout *>(SpeedPanel->layout()) : nullptr;
    // A box layout already on the panel is reused, because a Qt widget can hold only one layout.
    if (!bar)
        bar = new QHBoxLayout(SpeedPanel);
    paSpeichern = new QFrame(SpeedPanel);
    paSpeichern->setObjectName(QStringLiteral("paSpeichern"));
    auto *buttons = new QHBoxLayout(paSpeichern);
    buttons->setContentsMargins(0, 0, 0, 0);
    bbAktion = new QPushButton(paSpeichern);
    bbAktion->setObjectName(QStringLiteral("bbAktion"));
    // The button stays disabled and without text until the first ApplyView.
    bbAktion->setEnabled(false);
    bbSpeichern = new QPushButton(TranslateText(QStringLiteral("S&peichern")), paSpeichern);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Hidden for good: this button and bbLoeschen only hold the text and icon that ApplyView
    // copies to bbAktion. Hidden widgets take no room in the layout.
    bbSpeichern->hide();
    bbLoeschen = new QPushButton(TranslateText(QStringLiteral("&Löschen")), paSpeichern);
    bbLoeschen->setObjectName(QStringLiteral("bbLoeschen"));
    bbLoeschen->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    bbLoeschen->hide();
    buttons->addWidget(bbAktion);
    buttons->addWidget(bbSpeichern);
    buttons->addWidget(bbLoeschen);
    bar->insertWidget(0, paSpeichern);
    paKopfanzeige = new QFrame(SpeedPanel);
    paKopfanzeige->setObjectName(QStringLiteral("paKopfanzeige"));
    // Positions 0 and 1 put both panels before anything the bar already holds. The stretch of 1
    // lets this one take the spare width.
    bar->insertWidget(1, paKopfanzeige, 1);

    // The data area: the record header over the record's fields.
    auto *data = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout()) : nullptr;
    if (!data)
        data = new QVBoxLayout(paDaten);
    paSatzKopf = new QFrame(paDaten);
    paSatzKopf->setObjectName(QStringLiteral("paSatzKopf"));
    auto *head = new QHBoxLayout(paSatzKopf);
    // The stretch pushes the ID panel to the right edge.
    head->addStretch(1);
    Panel4 = new QFrame(paSatzKopf);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *idRow = new QHBoxLayout(Panel4);
    laSatzID = new QLabel(TranslateText(QStringLiteral("Satz-ID")), Panel4);
    laSatzID->setObjectName(QStringLiteral("laSatzID"));
    edID = new QLineEdit(Panel4);
    edID->setObjectName(QStringLiteral("edID"));
    // Qt keeps a child that was disabled itself disabled when its parent is enabled, so the ID
    // cannot be edited even in new and copy mode, where the header is enabled.
    edID->setEnabled(false);
    edID->setAlignment(Qt::AlignRight);
    idRow->addWidget(laSatzID);
    idRow->addWidget(edID);
    head->addWidget(Panel4);
    data->addWidget(paSatzKopf);
    paSatzDaten = new QFrame(paDaten);
    paSatzDaten->setObjectName(QStringLiteral("paSatzDaten"));
    data->addWidget(paSatzDaten, 1);

    connect(bbAktion, &QPushButton::clicked, this, [this]() { AktionAusfuehren(); });
}

void TfoAbsCustomSubEdit::ApplyView()
{
    const SubEditView &v = View();
    edID->setText(QString::number(v.ShownID));
    const QPushButton *look = v.ActionIsDelete ? bbLoeschen : bbSpeichern;
    bbAktion->setText(look->text());
    bbAktion->setIcon(look->icon());
    bbAktion->setEnabled(v.ActionEnabled);
    // Disabling a panel disables the widgets inside it, so one flag locks the whole header and the
    // next one all record fields.
    paSatzKopf->setEnabled(v.HeaderEnabled);
    paSatzDaten->setEnabled(v.DataEnabled);
}

void TfoAbsCustomSubEdit::CloseWithOk()
{
    // The flag takes done past the question about discarding input. It is reset afterwards so that
    // a later run of the same window asks again.
    m_closingWithOk = true;
    done(1);
    m_closingWithOk = false;
}

// Returning without the base call drops the result and keeps the window open with its input.
void TfoAbsCustomSubEdit::done(int result)
{
    // The close query: unsaved input in modes 0 to 2 asks "(027) Eingaben verwerfen?".
    if (!m_closingWithOk && !CloseAllowed())
        return;
    TfoAbsCustomSub::done(result);
}
