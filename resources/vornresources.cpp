#include "vornresources.h"

#include <QtGlobal>

void initVornResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(vorn);
        return true;
    }();
    Q_UNUSED(done);
}

QString helpGuideRelativePath()
{
    return QStringLiteral(VORN_HELP_RELATIVE_DIR "/index.html");
}
