#include "shell/DataExchange.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "platform/Host.h"
#include "res/Strings.h"
#include "shell/DialogBuilder.h"
#include "shell/QtText.h"

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Blanks, an optional sign, decimal digits, blanks; clamped into the int range.
std::optional<int> ParseWholeNumber(TextView text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    const std::size_t digitsStart = at;
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (text[at] - u'0');
    }
    if (at == digitsStart)
        return std::nullopt;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at != text.size())
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The characters that a multi-line edit takes for the end of a line: it keeps none of them, and CR LF
// ends one line as well.
bool EndsLineInEdit(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1';
}

// A text as a multi-line edit shows it, each line break as a line feed, and where each of its
// characters starts in the text; one more place marks the text's end.
struct ShownText {
    Text text;
    std::vector<std::size_t> starts;
};

ShownText AsShown(TextView stored) {
    ShownText shown;
    for (std::size_t at = 0; at < stored.size();) {
        shown.starts.push_back(at);
        const char16_t c = stored[at++];
        if (!EndsLineInEdit(c)) {
            shown.text += c;
            continue;
        }
        shown.text += u'\n';
        if (c == u'\r' && at < stored.size() && stored[at] == u'\n')
            ++at;
    }
    shown.starts.push_back(stored.size());
    return shown;
}

// The characters as they were set or typed: the edit's plain text would turn a no-break space into a
// space. Only the breaks between the edit's paragraphs become line feeds.
QString MultiLineText(const QPlainTextEdit& edit) {
    return edit.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString ControlText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return MultiLineText(*edit);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

void SetControlText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    }
}

}  // namespace

QWidget* CDataExchange::PrepareControl(unsigned id) const {
    return failed_ ? nullptr : FindControl(dialog_, id);
}

void CDataExchange::Fail(unsigned id, const Text& message) {
    failed_ = true;
    kv::ShowMessage(message, kv::MessageIcon::Exclamation);
    if (QWidget* control = FindControl(dialog_, id))
        control->setFocus();
}

// Only the part between what the user left alone at the start and at the end is taken from the edit:
// everything else keeps its stored characters, even those that the edit shows as a line break.
Text StoredMultiLineText(TextView edited, const Text& stored) {
    const ShownText shown = AsShown(stored);
    const std::size_t shorter = std::min(edited.size(), shown.text.size());
    std::size_t head = 0;
    while (head < shorter && edited[head] == shown.text[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           edited[edited.size() - 1 - tail] == shown.text[shown.text.size() - 1 - tail])
        ++tail;
    Text result = stored.substr(0, shown.starts[head]);
    result += kv::ReplaceAll(edited.substr(head, edited.size() - head - tail), u"\n", u"\r\n");
    result += stored.substr(shown.starts[shown.text.size() - tail]);
    return result;
}

void DDX_Text(CDataExchange& dx, unsigned id, Text& value) {
    QWidget* control = dx.PrepareControl(id);
    if (!control)
        return;
    if (!dx.SaveAndValidate()) {
        SetControlText(control, kv::ToQString(value));
        return;
    }
    const Text edited = kv::FromQString(ControlText(control));
    value = qobject_cast<QPlainTextEdit*>(control) ? StoredMultiLineText(edited, value) : edited;
}

void DDX_Text(CDataExchange& dx, unsigned id, int& value) {
    QWidget* control = dx.PrepareControl(id);
    if (!control)
        return;
    if (!dx.SaveAndValidate()) {
        SetControlText(control, kv::ToQString(kv::FormatInt(value)));
        return;
    }
    const std::optional<int> parsed = ParseWholeNumber(kv::FromQString(ControlText(control)));
    if (!parsed) {
        dx.Fail(id, LoadText(IDS_ENTER_INTEGER));
        return;
    }
    value = *parsed;
}

void DDV_MinMaxInt(CDataExchange& dx, unsigned id, int value, int min, int max) {
    if (dx.Failed() || !dx.SaveAndValidate() || (value >= min && value <= max))
        return;
    Text message = kv::ReplaceAll(LoadText(IDS_ENTER_INTEGER_BETWEEN), u"%1", kv::FormatInt(min));
    dx.Fail(id, kv::ReplaceAll(message, u"%2", kv::FormatInt(max)));
}

void DDX_CBIndex(CDataExchange& dx, unsigned id, int& index) {
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareControl(id));
    if (!combo)
        return;
    if (dx.SaveAndValidate())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}
