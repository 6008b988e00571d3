#pragma once

// The command numbers of the menus, accelerators and toolbar; the framework's own commands
// keep their usual values so that the prompt table reads like the resource script.
enum CommandId : int {
    ID_SEPARATOR = 0,

    ID_VIEW_GRID_COLOR = 32772,
    ID_VIEW_MOVE_LEFT = 32775,
    ID_VIEW_MOVE_RIGHT = 32776,
    ID_VIEW_MOVE_UP = 32779,
    ID_VIEW_MOVE_DOWN = 32780,
    ID_VOLUME_COMPUTE = 32782,
    ID_FILE_EXPORT = 32783,
    ID_FILE_IMPORT_POINTS = 32784,
    ID_EDIT_PASTE_POINTS = 32785,
    ID_FILE_EXPORT_BOOK = 32790,
    ID_EDIT_COPY_ALL_POINTS = 32795,
    ID_FORM_DRAW = 32796,
    ID_FILE_NEW_ROAD = 32800,
    ID_ROAD_IMPORT_GROUND = 32801,
    ID_ROAD_IMPORT_DESIGN = 32802,
    ID_ROAD_PASTE_DESIGN = 32803,
    ID_ROAD_VOLUME_SETTINGS = 32804,
    ID_ROAD_SHEETS = 32805,
    ID_ROAD_EARTHWORK_TABLE = 32806,
    ID_ROAD_MASS_HAUL = 32807,

    ID_FILE_NEW = 0xE100,
    ID_FILE_OPEN = 0xE101,
    ID_FILE_CLOSE = 0xE102,
    ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104,
    ID_FILE_PRINT_SETUP = 0xE106,
    ID_FILE_PRINT = 0xE107,
    ID_FILE_PRINT_PREVIEW = 0xE109,
    ID_FILE_MRU_FILE1 = 0xE110,
    ID_FILE_MRU_LAST = 0xE11F,

    ID_EDIT_COPY = 0xE122,
    ID_EDIT_CUT = 0xE123,
    ID_EDIT_PASTE = 0xE125,
    ID_EDIT_UNDO = 0xE12B,
    ID_EDIT_REDO = 0xE12C,

    ID_WINDOW_NEW = 0xE130,
    ID_WINDOW_ARRANGE = 0xE131,
    ID_WINDOW_CASCADE = 0xE132,
    ID_WINDOW_TILE_HORZ = 0xE133,

    ID_APP_EXIT = 0xE141,
    ID_HELP = 0xE146,

    ID_NEXT_PANE = 0xE150,
    ID_PREV_PANE = 0xE151,

    ID_VIEW_TOOLBAR = 0xE800,
    ID_VIEW_STATUS_BAR = 0xE801,

    ID_INDICATOR_CAPS = 0xE700,
    ID_INDICATOR_NUM = 0xE701,
    ID_INDICATOR_SCRL = 0xE702,
};

// Resource sets: 128 the main window's (menu without a document, accelerators, toolbar,
// application icon, title), 129 the document type's (menu with a document, icon, doc string).
enum ResourceId : int {
    IDR_MAINFRAME = 128,
    IDR_SECTIONTYPE = 129,
};
