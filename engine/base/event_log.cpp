/*
 * Turns what happens in a run into typed events, kept in memory for searches, written to a file as
 * JSON lines, or both. record() is the one way in: captured log lines and missing files pass
 * through it too. Searches start at the mark and compare script arguments with the fields by
 * position. The first file problem is kept as text until the next openFile() or reset(), so it can
 * still be read after the file is closed.
 */
#include "engine/base/event_log.h"

#include "engine/base/number_text.h"
#include "engine/base/output_file.h"

#include "engine/base/log.h"

#include <charconv>
#include <cmath>

namespace stage {

namespace {

std::string numberText(std::int64_t number) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

template <typename Float> std::string numberText(Float number) {
    char buffer[kNumberTextSize];
    return std::string(buffer, writeShortest(buffer, number));
}

bool parseNumber(std::string_view text, double& out) {
    return readNumber(text, out);
}

// The log that receives debug lines; one at a time.
EventLog* g_capturing = nullptr;

} // namespace

// Widening 0.3f directly gives about 0.3000000119; going through its shortest text "0.3" gives the
// double 0.3. If the text does not read back, the widened value stays.
EventValue::EventValue(float number) : m_value(static_cast<double>(number)) {
    std::string shortest = numberText(number);
    double widened = 0.0;
    if (parseNumber(shortest, widened))
        m_value = widened;
}

std::string EventValue::text() const {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t n) const { return numberText(n); }
        std::string operator()(double n) const { return numberText(n); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::vector<std::string>& list) const {
            std::string joined;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0)
                    joined += ',';
                joined += list[i];
            }
            return joined;
        }
    };
    return std::visit(Visitor{}, m_value);
}

bool EventValue::matches(std::string_view argument) const {
    double number = 0.0;
    if (const auto* integer = std::get_if<std::int64_t>(&m_value))
        return parseNumber(argument, number) && std::fabs(number - static_cast<double>(*integer)) <= 1e-4;
    if (const auto* real = std::get_if<double>(&m_value))
        return parseNumber(argument, number) && std::fabs(number - *real) <= 1e-4;
    return text() == argument;
}

void EventValue::write(JsonWriter& out) const {
    struct Visitor {
        JsonWriter& out;
        void operator()(const std::string& s) const { out.value(s); }
        void operator()(std::int64_t n) const { out.value(n); }
        void operator()(double n) const { out.value(n); }
        void operator()(bool b) const { out.value(b); }
        void operator()(const std::vector<std::string>& list) const {
            out.beginArray();
            for (const auto& item : list)
                out.value(item);
            out.endArray();
        }
    };
    std::visit(Visitor{out}, m_value);
}

// The first field of that name wins. The pointer leads into `fields` and lasts only while that
// vector is unchanged.
const EventValue* Event::field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name)
            return &f.value;
    return nullptr;
}

bool Event::matches(std::string_view kindName, const std::vector<std::string>& arguments) const {
    // Refusing surplus arguments here also keeps the index below within the fields.
    if (kind != kindName || arguments.size() > fields.size())
        return false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!fields[i].value.matches(arguments[i]))
            return false;
    return true;
}

std::string Event::toJson() const {
    JsonWriter out;
    out.beginObject().key("t").value(t).key("kind").value(kind);
    for (const auto& f : fields) {
        out.key(f.name);
        f.value.write(out);
    }
    out.endObject();
    return out.str();
}

EventLog::~EventLog() {
    // Capture ends first, so no later log line can reach a log that is being destroyed.
    captureLog(false);
    closeFile();
}

// The sink goes through g_capturing instead of holding this log, so a second log can take over.
// Switching off a log that is not the current one changes nothing, which keeps the newer log's
// capture running.
void EventLog::captureLog(bool enabled) {
    if (enabled) {
        g_capturing = this;
        setLogSink([](std::string_view tag, std::string_view text) {
            if (g_capturing)
                g_capturing->record("log", {{"tag", tag}, {"text", text}});
        });
    } else if (g_capturing == this) {
        g_capturing = nullptr;
        setLogSink({});
    }
}

void EventLog::setKeepInMemory(bool keep) {
    m_keepInMemory = keep;
    if (!keep) {
        m_events.clear();
        // clear() alone keeps the capacity; this asks for the memory back. The mark returns to 0
        // because it would otherwise lie past the end of the emptied list.
        m_events.shrink_to_fit();
        m_mark = 0;
    }
}

void EventLog::record(std::string_view kind, std::initializer_list<EventField> fields) {
    // With neither memory nor file to take it, the event is not even built.
    if (!m_keepInMemory && !m_file)
        return;
    Event event;
    // Microseconds are plenty for a 1/60 s clock and keep the lines short (0.016667, not 0.01666666...).
    event.t = std::round(m_time * 1e6) / 1e6;
    event.kind = kind;
    event.fields.assign(fields.begin(), fields.end());
    // After a failure the file object stays, but no more lines are written; the stored problem
    // makes closeFile() return false.
    if (m_file && !m_file->failed()) {
        std::string line = event.toJson();
        line += '\n';
        // Each line reaches the file at once, so a run that dies still leaves its events.
        if (!m_file->write(line) || !m_file->flush())
            m_fileProblem = m_file->problem();
    }
    // This comes last because the move empties the event that the JSON line is made from.
    if (m_keepInMemory)
        m_events.push_back(std::move(event));
}

bool EventLog::recordMissingFile(std::string_view name) {
    if (m_missingFiles.contains(name))
        return false;
    // The name is remembered even when record() drops the event, so it is reported once either way
    // until reset().
    m_missingFiles.emplace(name);
    record("missing-file", {{"name", name}});
    return true;
}

// The result points into m_events, so a later record(), reset() or setKeepInMemory(false) can
// leave it dangling.
const Event* EventLog::find(std::string_view kind, const std::vector<std::string>& arguments) const {
    for (std::size_t i = m_mark; i < m_events.size(); ++i)
        if (m_events[i].matches(kind, arguments))
            return &m_events[i];
    return nullptr;
}

std::size_t EventLog::count(std::string_view kind) const {
    std::size_t n = 0;
    for (std::size_t i = m_mark; i < m_events.size(); ++i)
        if (m_events[i].kind == kind)
            ++n;
    return n;
}

bool EventLog::openFile(const std::string& path) {
    closeFile();
    m_fileProblem.clear();
    m_file = std::make_unique<OutputFile>();
    if (m_file->open(path, OutputFile::Kind::Stream))
        return true;
    // The reason is copied before the file object that holds it goes. Without a file object,
    // record() treats the log as having no file.
    m_fileProblem = m_file->problem();
    m_file.reset();
    return false;
}

bool EventLog::closeFile() {
    // Closing again repeats the last outcome, so it still returns false after a failed open or
    // write.
    if (!m_file)
        return m_fileProblem.empty();
    // commit() runs even after a failed write, but the earlier problem is kept as the likelier
    // cause.
    if (!m_file->commit() && m_fileProblem.empty())
        m_fileProblem = m_file->problem();
    m_file.reset();
    return m_fileProblem.empty();
}

void EventLog::reset() {
    closeFile();
    // Closing can set a problem of its own, so the text is cleared afterwards. Log capture is left
    // as it was.
    m_fileProblem.clear();
    m_events.clear();
    m_missingFiles.clear();
    m_mark = 0;
    m_time = 0.0;
    m_keepInMemory = true;
}

} // namespace stage
