#include "uplang_forms.h"

#include "LngWriter.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

/** A base form that declares a label and a button. */
class TfoProbeBasis : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QLabel *laName MEMBER laName)
    Q_PROPERTY(QPushButton *bbOK MEMBER bbOK)

public:
    explicit TfoProbeBasis(QWidget *parent = nullptr) : QDialog(parent)
    {
        auto *layout = new QVBoxLayout(this);
        laName = new QLabel(QStringLiteral("Name:"), this);
        laName->setObjectName(QStringLiteral("laName"));
        layout->addWidget(laName);
        bbOK = new QPushButton(QStringLiteral("&Speichern"), this);
        bbOK->setObjectName(QStringLiteral("bbOK"));
        bbOK->setToolTip(QStringLiteral("Eingaben\r\nspeichern"));
        layout->addWidget(bbOK);
    }

    QLabel *laName = nullptr;
    QPushButton *bbOK = nullptr;
};

/** A form derived from it with controls of its own. */
class TfoProbeKunde : public TfoProbeBasis
{
    Q_OBJECT
    Q_PROPERTY(QGroupBox *gbAdresse MEMBER gbAdresse)

public:
    explicit TfoProbeKunde(QWidget *parent = nullptr) : TfoProbeBasis(parent)
    {
        setWindowTitle(QStringLiteral("Kunde [01010]"));
        gbAdresse = new QGroupBox(QStringLiteral("Adresse"), this);
        gbAdresse->setObjectName(QStringLiteral("gbAdresse"));
        auto *inner = new QVBoxLayout(gbAdresse);
        laOrt = new QLabel(QStringLiteral("Ort:"), gbAdresse);
        inner->addWidget(laOrt);
        cbArt = new QComboBox(gbAdresse);
        cbArt->addItems({QStringLiteral("Privat"), QStringLiteral("Firma")});
        inner->addWidget(cbArt);
        layout()->addWidget(gbAdresse);
    }

    QGroupBox *gbAdresse = nullptr;
    QLabel *laOrt = nullptr;
    QComboBox *cbArt = nullptr;
};

namespace {

class TranslateFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("lng/826")));
        SetLanguageIni(m_dir.filePath(QStringLiteral("drovana.ini")));
        SetLanguageDir(Folder());
        SetLanguageCode(QStringLiteral("826"));
    }
    void TearDown() override
    {
        SetLanguageCode(QString());
        SetLanguageDir(QString());
        SetLanguageIni(m_dir.filePath(QStringLiteral("fehlt.ini")));
    }
    QString Folder() const { return m_dir.filePath(QStringLiteral("lng/826")); }
    void WriteForms(const LngWriter &w) const
    {
        ASSERT_TRUE(w.Write(QDir(Folder()).filePath(QStringLiteral("FORM826.LNG"))));
        SetLanguageCode(QStringLiteral("826")); // a new file: forget what was read
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TranslateFormTest, TranslatesAFormItsAncestorsLabelsAndAMessage)
{
    LngWriter forms;
    forms.Add(QStringLiteral("TFOPROBEKUNDE|Kunde [01010]"), QStringLiteral("Customer [01010]"));
    forms.Add(QStringLiteral("TFOPROBEBASIS|Name:"), QStringLiteral("Name (base):"));
    forms.Add(QStringLiteral("TFOPROBEBASIS|&Speichern"), QStringLiteral("&Save"));
    forms.Add(QStringLiteral("TFOPROBEBASIS|Eingaben\\r\\nspeichern"),
              QStringLiteral("Save\\r\\nentries"));
    forms.Add(QStringLiteral("TFOPROBEKUNDE|Adresse"), QStringLiteral("Address"));
    forms.Add(QStringLiteral("TFOPROBEKUNDE|Ort:"), QStringLiteral("Town:"));
    forms.Add(QStringLiteral("TFOPROBEKUNDE|Privat\\r\\nFirma\\r\\n"),
              QStringLiteral("Private\\r\\nCompany\\r\\n"));
    WriteForms(forms);
    LngWriter texts;
    texts.Add(QStringLiteral("(027) Eingaben verwerfen?"), QStringLiteral("(027) Discard input?"));
    ASSERT_TRUE(texts.Write(QDir(Folder()).filePath(QStringLiteral("TEXT826.LNG"))));

    TfoProbeKunde form;
    TranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Customer [01010]"));
    EXPECT_EQ(form.laName->text(), QStringLiteral("Name (base):")); // the ancestor's key
    EXPECT_EQ(form.bbOK->text(), QStringLiteral("&Save"));
    EXPECT_EQ(form.bbOK->toolTip(), QStringLiteral("Save\r\nentries"));
    EXPECT_EQ(form.gbAdresse->title(), QStringLiteral("Address"));
    EXPECT_EQ(form.laOrt->text(), QStringLiteral("Town:"));
    EXPECT_EQ(form.cbArt->itemText(0), QStringLiteral("Private"));
    EXPECT_EQ(form.cbArt->itemText(1), QStringLiteral("Company"));
    EXPECT_EQ(MessageText(27), QStringLiteral("(027) Discard input?"));
}

TEST_F(TranslateFormTest, TheLastClassLevelWithATranslationWins)
{
    const struct
    {
        const char *why;
        std::vector<std::pair<const char *, const char *>> entries;
        const char *expected;
    } cases[] = {
        {"only the ancestor's key", {{"TFOPROBEBASIS|Name:", "Surname:"}}, "Surname:"},
        {"only the form's own key", {{"TFOPROBEKUNDE|Name:", "Name (own):"}}, "Name (own):"},
        {"both: the form's key of the ancestor's result",
         {{"TFOPROBEBASIS|Name:", "Surname:"}, {"TFOPROBEKUNDE|Surname:", "Family name:"}},
         "Family name:"},
        {"none", {}, "Name:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        LngWriter forms;
        for (const auto &[key, tr] : c.entries)
            forms.Add(QString::fromLatin1(key), QString::fromLatin1(tr));
        forms.Add(QStringLiteral("ZZZ|x"), QStringLiteral("y")); // never an empty file
        WriteForms(forms);
        TfoProbeKunde form;
        TranslateForm(&form);
        EXPECT_EQ(form.laName->text(), QString::fromLatin1(c.expected));
    }
}

TEST_F(TranslateFormTest, TestModeShowsTheKeysOfEmptyTranslations)
{
    QFile ini(m_dir.filePath(QStringLiteral("drovana.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SYSTEM]\r\nLNGTEST=1\r\n");
    ini.close();
    SetLanguageIni(ini.fileName());
    SetLanguageDir(Folder());
    LngWriter forms;
    forms.Add(QStringLiteral("TFOPROBEKUNDE|Ort:"), QString());
    WriteForms(forms);
    TfoProbeKunde form;
    TranslateForm(&form);
    EXPECT_EQ(form.laOrt->text(), QStringLiteral("ORT:"));
    EXPECT_EQ(form.laName->text(), QStringLiteral("Name:")); // no entry: stays German
}

#include "uplang_formsTest.moc"
