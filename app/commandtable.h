#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// What the user sees of one command: its menu text, its status-bar prompt, its tooltip, its
// accelerators and its toolbar image.
struct CommandInfo
{
    int id = 0;
    QString menuText;
    QString prompt;
    QString tooltip;
    QList<QKeySequence> keys;
    QString icon;     // toolbar image name, empty for none
};

// Every command of the menus, accelerators and toolbar, in resource order.
const QList<CommandInfo> &commandTable();
// The entry of a command, or null for a number that names none.
const CommandInfo *findCommand(int id);
