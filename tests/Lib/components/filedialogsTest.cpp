// The file edit's "…" browser lists the files of each type, whatever the case of their names.
#include "C1060C.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/** The names the dialog's file list shows, once its folder has been read. */
QStringList Listed(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QElapsedTimer t;
    t.start();
    QStringList names;
    // The file system model reads the folder in a thread of its own.
    while (t.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        if (!names.isEmpty() && t.elapsed() > 500)
            break;
    }
    names.sort();
    return names;
}

} // namespace

TEST(THDateiEdit, ItsBrowserListsEachTypesFilesWhateverTheirCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name :
         {"C_20250912_1130_DRIVER.DDD", "c_20250901_0800_other.ddd", "C_20250801_0700_THIRD.DDD",
          "M_20220907_1009_5104JNL.DDD", "liesmich.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    THDateiEdit edit;
    // The card import's filter, in the form of the Windows common dialogs.
    edit.Filter = QStringLiteral(
        "Fahrerdateien(C*.DDD,*.C1B,C*.TGD,*.CRD)|C*.DDD;*.C1B;C*.TGD;*.CRD|Alle "
        "DTG-Dateien(*.DDD,*.C1B,C*.TGD,*.CRD)|*.DDD;*.C1B;C*.TGD;*.CRD|Alle Dateien(*.*)|*.*");
    edit.InitialDir = dir.path();
    QStringList types, driver, tachograph, all;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < combo->count(); ++i)
                    types << combo->itemText(i);
            driver = Listed(*dialog);
            dialog->selectNameFilter(dialog->nameFilters().value(1));
            tachograph = Listed(*dialog);
            dialog->selectNameFilter(dialog->nameFilters().value(2));
            all = Listed(*dialog);
            dialog->reject();
        }
    });
    edit.ButtonClicked();
    // The types as the user reads them: one entry each, the descriptions as written.
    EXPECT_EQ(types, (QStringList{QStringLiteral("Fahrerdateien(C*.DDD,*.C1B,C*.TGD,*.CRD)"),
                                  QStringLiteral("Alle DTG-Dateien(*.DDD,*.C1B,C*.TGD,*.CRD)"),
                                  QStringLiteral("Alle Dateien(*.*)")}));
    EXPECT_EQ(driver, (QStringList{QStringLiteral("C_20250801_0700_THIRD.DDD"),
                                   QStringLiteral("C_20250912_1130_DRIVER.DDD"),
                                   QStringLiteral("c_20250901_0800_other.ddd")}));
    EXPECT_EQ(tachograph, (QStringList{QStringLiteral("C_20250801_0700_THIRD.DDD"),
                                       QStringLiteral("C_20250912_1130_DRIVER.DDD"),
                                       QStringLiteral("M_20220907_1009_5104JNL.DDD"),
                                       QStringLiteral("c_20250901_0800_other.ddd")}));
    EXPECT_EQ(all.size(), 5) << all.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(edit.FileName().isEmpty()) << "cancelled: the edit stays empty";
}
