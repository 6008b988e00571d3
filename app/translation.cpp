/*
 * Picks the interface language from the system's first UI language and, for English, puts two
 * translators on the application, which owns them.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool englishInterface()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.constFirst()).language() == QLocale::English;
}

void installInterfaceTranslation()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || !englishInterface())
        return;
    // Qt's own texts for its dialogs; the shell installs its Chinese ones for every other language.
    auto *qt = new QTranslator(application);
    if (qt->load(QStringLiteral("qtbase_en"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Qt asks the translator installed last first, so ours goes in after Qt's and wins where both
    // know a text.
    auto *ours = new QTranslator(application);
    if (ours->load(QStringLiteral(":/i18n/vorn_en.qm")))
        QCoreApplication::installTranslator(ours);
}
