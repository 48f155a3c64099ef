// The program's dialog templates: every window the shell builds from a table of controls.
//
// Positions and sizes are in dialog units, as the windows were designed; the shell converts them with
// the base units of the dialog font when it builds a window. Nothing here knows the toolkit.
#pragma once

#include <span>

// Template ids.
enum DialogTemplateId : unsigned {
    IDD_ABOUTBOX = 100,
    IDD_MAIN_WINDOW = 102,
    IDD_WORLD_PAGE = 131,
    IDD_VARIABLE_PAGE = 132,
    IDD_MACHINE_PAGE = 134,
    IDD_STATE_PAGE = 135,
    IDD_BRANCH_PAGE = 136,
    IDD_MACRO_PAGE = 137,
    IDD_OPERATION = 138,
    IDD_PRODUCT_TERM = 139,
    IDD_PRODUCT = 140,
    IDD_STATE_DOC_PAGE = 143,
    IDD_TARGET_SELECT = 144,
    IDD_RUN_PAGE = 145,
    IDD_VALUE = 146,
    IDD_OPTIONS_PAGE = 147,
    IDD_PROGRESS = 149,
    IDD_DOCUMENTATION_PAGE = 150,
};

// Control ids shared by the templates.
enum ControlId : unsigned {
    IDOK = 1,
    IDCANCEL = 2,
    IDC_TREE = 1000,
    IDC_STUB_ID = 1001,
    IDC_PAGE_AREA = 1002,
    IDC_NAME = 1003,
    IDC_COMMENT = 1004,
    IDC_TIMER = 1005,
    IDC_VALUE = 1006,
    IDC_PAGE_TITLE = 1007,
    IDC_GOTO_STATE = 1008,
    IDC_METHODS = 1009,
    IDC_OPERATION_LIST = 1010,
    IDC_REFERENCES = 1010,
    IDC_OPERATION_VARIABLE = 1013,
    IDC_OPERATION_METHOD = 1014,
    // Hidden statics that give the place of the first argument row of the operation editor.
    IDC_ARGUMENT_COMBO_PLACE = 1015,
    IDC_ARGUMENT_LABEL_PLACE = 1016,
    // The buttons below an object list that pages and editors edit in place.
    IDC_LIST_EDIT = 1017,
    IDC_LIST_ADD = 1018,
    IDC_LIST_DELETE = 1019,
    IDC_LIST_PROMOTE = 1020,
    IDC_LIST_DEMOTE = 1021,
    IDC_CONDITION_LIST = 1022,
    IDC_LEFT_OPERAND = 1023,
    IDC_OPERATOR = 1024,
    IDC_RIGHT_OPERAND = 1025,
    IDC_PRODUCT_LIST = 1026,
    IDC_NEW_DESIGN = 1027,
    IDC_LOAD_FROM_FILE = 1029,
    IDC_SAVE_AS = 1030,
    IDC_SAVE_TO_FILE = 1031,
    IDC_TARGET_FILES = 1031,
    IDC_RUN_PAUSE = 1032,
    IDC_RESTART = 1033,
    IDC_STEP_1MS = 1034,
    IDC_STEP_10MS = 1035,
    IDC_STEP_100MS = 1036,
    IDC_STEP_1S = 1037,
    IDC_RUN_LIST = 1038,
    IDC_EXIT = 1040,
    IDC_RUN_STATUS = 1041,
    IDC_EXPORT_IMAGE = 1042,
    IDC_TARGET_INTERFACE = 1043,
    IDC_PROGRESS_BAR = 1044,
    IDC_PROGRESS_TEXT1 = 1045,
    IDC_PROGRESS_TEXT2 = 1046,
    IDC_SELECT_TARGET = 1047,
    IDC_TARGET_NAME = 1048,
    IDC_FILE_SEPARATOR = 1049,
    IDC_CURRENT_FILE = 1050,
    IDC_TARGET_SEPARATOR = 1051,
    IDC_LINK = 1053,
    IDC_DOCUMENT_DIRECTORY = 1054,
    IDC_BROWSE_DIRECTORY = 1055,
    IDC_VERSION = 1056,
    IDC_HISTORY = 1057,
    IDC_LISTING = 1058,
    IDC_RUN_STATE = 1059,
    IDC_VALUE_EDITOR = 1060,
    IDC_READ_TARGET_REVISION = 1061,
    IDC_STATE_EDITOR = 1062,
    IDC_SPLITTER = 1065,
    IDC_ABOUT = 1066,
    // The operation editor's argument combos, made at run time: this id plus the argument's index.
    IDC_FIRST_ARGUMENT = 10000,
    // Labels and frames that no code addresses.
    IDC_STATIC = 0xFFFF,
};

enum class ControlKind {
    Static,
    Edit,
    PushButton,
    DefaultPushButton,
    CheckBox,
    GroupBox,
    ComboBox,
    ListView,
    TreeView,
    ProgressBar,
    Icon,
    // A button that its dialog paints (the page title).
    OwnerDrawButton,
};

// Control styles; a control takes the ones that make sense for its kind. Lists and trees always show
// their selection, so no style asks for it.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_DISABLED = 1u << 0,
    CS_HIDDEN = 1u << 1,
    CS_BORDER = 1u << 2,
    CS_SUNKEN = 1u << 3,
    CS_CENTER = 1u << 4,           // text centred horizontally
    CS_CENTER_VERTICAL = 1u << 5,  // text centred vertically, one line
    CS_RIGHT = 1u << 6,            // text right-aligned
    CS_MULTILINE = 1u << 7,
    CS_READONLY = 1u << 8,
    CS_VSCROLL = 1u << 9,
    CS_HSCROLL = 1u << 10,
    CS_DROPDOWN_LIST = 1u << 12,  // a combo box without an edit field
    CS_SINGLE_SELECTION = 1u << 13,
    CS_TREE_LINES = 1u << 15,    // buttons and lines, also at the root
    CS_NUMBER = 1u << 16,        // an edit that takes only digits from the keyboard
    CS_SORT = 1u << 17,          // a combo box that keeps its items sorted by text
    CS_AUTO_HSCROLL = 1u << 18,  // a multi-line edit whose long lines scroll sideways instead of wrapping

    CS_PATH_ELLIPSIS = 1u << 19,  // a static that shortens a path too long for it in the middle
    CS_ETCHED_HORZ = 1u << 20,    // a static drawn as an etched horizontal line
};

// Window styles of a whole template.
enum DialogStyle : unsigned {
    DS_NONE = 0,
    DS_CHILD = 1u << 0,  // a page inside another window; otherwise a top-level window
    DS_CAPTION = 1u << 1,
    DS_SYSMENU = 1u << 2,
    DS_RESIZABLE = 1u << 3,
    DS_MINMAX_BOXES = 1u << 4,
    DS_MODAL_FRAME = 1u << 5,
    DS_CENTERED = 1u << 6,     // centred on the screen when opened
    DS_VISIBLE = 1u << 7,      // shown as soon as it is initialised
    DS_CLIENT_EDGE = 1u << 8,  // a sunken edge around the client area
};

// A control of a template. The text is the control's caption, with "&" before a letter that Alt
// reaches ("&&" for an ampersand); for a combo box it lists the items, one to a line; for an icon it
// names the picture ("app.png").
struct ControlTemplate {
    unsigned id;
    ControlKind kind;
    const char16_t* text;
    int x;
    int y;
    int width;
    int height;
    unsigned style;
};

struct DialogTemplate {
    unsigned id;
    const char16_t* caption;
    int width;  // client area, in dialog units
    int height;
    unsigned style;
    std::span<const ControlTemplate> controls;  // in creation (and tab) order
};

// The template with that id, or nullptr.
const DialogTemplate* FindDialogTemplate(unsigned id);
