#pragma once

// What the reorganisation windows share beside their ranges: the translated texts and labels,
// and the run controls below the criteria (protocol, status line with progress, the buttons).

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

/** The text in the user's language. */
QString ReorgText(const char *text);
/** A label with the translated text and the object name. */
QLabel *ReorgLabel(QWidget *parent, const char *name, const char *text);

/** The protocol, the hidden status line and the buttons "Daten auswählen", start and cancel. */
struct ReorgRunControls
{
    QPlainTextEdit *edProtokoll = nullptr;
    QFrame *paStatus = nullptr;
    QLabel *paStatusText = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;

    /** Adds protocol and status line to `layout` of `page`, the buttons to `buttonPanel`. */
    void Build(QWidget *page, QVBoxLayout *layout, QWidget *buttonPanel);
};
